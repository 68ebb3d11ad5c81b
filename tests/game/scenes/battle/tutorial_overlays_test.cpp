// The HUD's tutorial overlays: the five controller hints (their layout,
// texts by language, the hands' slides, the blinking prompt, the closing
// banner's timeline) and the how-to-play pages (their buttons per page, the
// cached pictures of the device language, the closing animation).
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/app/FontPath.h"
#include "game/data/LabelText.h"
#include "tests/game/scenes/battle/TutorialFixture.h"

using eng::Point;

namespace {

// Every test here starts in a running battle whose HUD shows no overlay, and drives the overlays
// by calling the HUD's create, move, close and delete methods directly. Time passes only through
// engine().step(n), at 60 frames a second, so a test's frame counts add up to a position on an
// animation's timeline.
class TutorialOverlays : public battletest::TutorialTest {
protected:
    // The order matters: the HUD exists only once the battle has started, and its children are
    // counted last, when input is back, so that the count is a settled baseline. A test that ends
    // with getChildrenCount() equal to it has shown that an overlay left no node behind.
    void SetUp() override {
        startBattle();
        untilInputReturns();
        h = hud();
        counters = h->getChildrenCount();
    }

    // Gives five values, the main label first and then its shadows, so one comparison with a
    // vector of five equal numbers proves that the text and its outlines change together. The
    // closing banner's line is shown and hidden this way, by opacity.
    static std::vector<int> opacitiesOf(const ImageLabel* l) {
        std::vector<int> out{l->m_Label->getOpacity()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->getOpacity());
        return out;
    }
    // The same five labels in the same order, but by their visible flag, which is what the tap
    // prompt's blinking switches. Opacity and visibility are independent, so a check of one says
    // nothing about the other.
    static std::vector<bool> visibilityOf(const ImageLabel* l) {
        std::vector<bool> out{l->m_Label->isVisible()};
        for (eng::Label* s : l->m_Shadow) out.push_back(s->isVisible());
        return out;
    }
    // The tolerance absorbs the rounding that builds up when a move is advanced frame by frame;
    // exact equality would be too strict for the sliding hands.
    static void expectAt(const eng::Node* node, Point p) {
        EXPECT_NEAR(node->getPositionX(), p.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), p.y, 1e-3);
    }
    // Fills the texture slots of the how-to-play pages for the language set at that moment. Call
    // it before creating the pages; a test that leaves it out gets the behaviour without cached
    // pictures.
    void loadPages() { ImageLoading::get_instance()->TutoHelpSceneTexLoad(); }
    // Page n lies in slot 59 + n, so page 1 is slot 60 and page 5 is slot 64. A slot is null until
    // the pages are loaded.
    eng::Texture* slot(int n) { return ImageLoading::get_instance()->m_Texture[n]; }

    InGameInterface* h = nullptr;
    size_t counters = 0;  // the HUD's children before any overlay
};

// --- controller hints --------------------------------------------------------------------

TEST_F(TutorialOverlays, EachHintStandsWhereItBelongs) {
    // What one sprite of a hint should look like right after its creation, before any frame runs.
    // An empty initializer leaves shown false, which is how the table says that a hint has no
    // hand.
    struct Part {
        bool shown;
        const char* image;
        Point anchor;
        Point position;
        int opacity;
        float rotation;
    };
    // One row per hint. The text fields count only when text is true; row picks a line of
    // LabelInfo, which holds three languages per row.
    struct Case {
        int hint;
        Part picture;
        Part hand;
        bool text;
        int row;
        Point textAnchor;
        Point textPosition;
        int textOpacity;
    };
    const Point mid(0.5f, 0.5f);
    const Point bottom(0.5f, 0);
    // Hints 1 and 2 pair an arrow with a hand and have no text, while 3 to 5 have a picture and a
    // text but no hand. Hint 5 starts at x = -516, which is 800 points left of its resting place
    // at 284, and its text starts at opacity 0 because it appears only once the banner has
    // arrived.
    const Case cases[] = {
        {1, {true, "tuto_arrow.png", mid, Point(284, 160), 255, -90},
         {true, "tuto_hand.png", bottom, Point(184, 90), 255, 0}, false, 0, Point(), Point(), 0},
        {2, {true, "tuto_arrow.png", mid, Point(384, 160), 255, 0},
         {true, "tuto_hand.png", bottom, Point(304, 260), 255, 90}, false, 0, Point(), Point(), 0},
        {3, {true, "tuto4.png", bottom, Point(474, 120), 255, 0}, {}, true, 7, bottom, Point(464, 100), 255},
        {4, {true, "tuto5.png", mid, Point(154, 210), 255, 0}, {}, true, 7, mid, Point(134, 180), 255},
        {5, {true, "tuto6.png", mid, Point(-516, 160), 200, 0}, {}, true, 8, mid, Point(284, 160), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hint " + std::to_string(c.hint));
        h->CreateControllTutorial(c.hint);
        // An assertion rather than an expectation, since the next lines dereference the picture.
        ASSERT_NE(h->m_TutoImage, nullptr);
        eng::Sprite* picture = h->m_TutoImage->m_Sprite;
        EXPECT_EQ(imageOf(h->m_TutoImage), c.picture.image);
        EXPECT_EQ(picture->getParent(), h);
        EXPECT_EQ(picture->getLocalZOrder(), 10);
        EXPECT_EQ(picture->getAnchorPoint(), c.picture.anchor);
        expectAt(picture, c.picture.position);
        EXPECT_EQ(picture->getOpacity(), c.picture.opacity);
        EXPECT_FLOAT_EQ(picture->getRotation(), c.picture.rotation);

        EXPECT_EQ(h->m_TutoHand != nullptr, c.hand.shown);
        if (c.hand.shown) {
            eng::Sprite* hand = h->m_TutoHand->m_Sprite;
            EXPECT_EQ(imageOf(h->m_TutoHand), c.hand.image);
            EXPECT_EQ(hand->getParent(), h);
            EXPECT_EQ(hand->getLocalZOrder(), 10);
            EXPECT_EQ(hand->getAnchorPoint(), c.hand.anchor);
            expectAt(hand, c.hand.position);
            EXPECT_FLOAT_EQ(hand->getRotation(), c.hand.rotation);
        }

        EXPECT_EQ(h->m_TutoText != nullptr, c.text);
        if (c.text) {
            const ImageLabel* text = h->m_TutoText;
            // Index 1 within a row is English, the language these tests start in: row 7 gives
            // entry 7 * 3 + 1 = 22 and row 8 gives entry 25.
            EXPECT_EQ(textOf(text), LabelInfo[c.row * 3 + 1]);
            // The main label and the first and last shadow stand for the set; parent, order,
            // anchor, font and size have to agree between them for the outline to fit the text.
            for (const eng::Label* l : {text->m_Label, text->m_Shadow[0], text->m_Shadow[3]}) {
                EXPECT_EQ(l->getParent(), h);
                EXPECT_EQ(l->getLocalZOrder(), 10);
                EXPECT_EQ(l->getAnchorPoint(), c.textAnchor);
                EXPECT_EQ(l->getFontName(), FontPath[1]);
                EXPECT_FLOAT_EQ(l->getFontSize(), 16);
            }
            expectAt(text->m_Label, c.textPosition);
            EXPECT_EQ(opacitiesOf(text), std::vector<int>(5, c.textOpacity));
            EXPECT_EQ(text->m_Label->getColor(), eng::Color3B(254, 222, 0));
            EXPECT_EQ(text->m_Shadow[1]->getColor(), eng::Color3B(0, 0, 0));  // the outlines stay black
        }
        h->DeleteControllTutorial();
        // Checked inside the loop, so a node left behind is reported under the hint that left it,
        // and the next hint starts from a HUD without overlays.
        EXPECT_EQ(h->getChildrenCount(), counters);
    }
}

TEST_F(TutorialOverlays, HintTextsAreInTheDeviceLanguageAndItsFont) {
    struct Case {
        const char* language;
        int index;
    };
    // The index is both the column within a LabelInfo row and the entry of FontPath, so text and
    // font must switch together. For Japanese, row 7 gives entry 7 * 3 + 2 = 23. French has no
    // column of its own and falls back to English.
    const Case cases[] = {{"ko", 0}, {"en", 1}, {"ja", 2}, {"fr", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the hint is created, because the text and font are checked
        // straight after creation with no frame in between.
        eng::DeviceLanguage::setCurrent(c.language);
        for (int hint : {3, 4, 5}) {
            SCOPED_TRACE("hint " + std::to_string(hint));
            h->CreateControllTutorial(hint);
            const int row = hint == 5 ? 8 : 7;
            EXPECT_EQ(textOf(h->m_TutoText), LabelInfo[row * 3 + c.index]);
            EXPECT_EQ(h->m_TutoText->m_Label->getFontName(), FontPath[c.index]);
            h->DeleteControllTutorial();
        }
    }
}

TEST_F(TutorialOverlays, TheHandsSlideTwoHundredPointsASecondAndJumpBack) {
    struct Case {
        int hint;
        Point along;  // per second
    };
    // Hint 1's hand moves right and hint 2's moves down, y pointing up. Half a second is 30 frames
    // and 100 points: the first hand goes from x = 184 to 284, the second from y = 260 to 160.
    for (const Case& c : {Case{1, Point(200, 0)}, Case{2, Point(0, -200)}}) {
        SCOPED_TRACE("hint " + std::to_string(c.hint));
        h->CreateControllTutorial(c.hint);
        eng::Sprite* hand = h->m_TutoHand->m_Sprite;
        // Taken before the first step, as the later positions are all measured from it.
        const Point start = hand->getPosition();
        engine().step(30);
        expectAt(hand, start + c.along * 0.5f);
        engine().step(15);
        expectAt(hand, start + c.along * 0.75f);
        // Back at the start after each second, and sliding again.
        engine().step(45);
        expectAt(hand, start + c.along * 0.5f);
        // 600 frames are ten whole one-second rounds, so the hand must be at the same point of its
        // slide again; a drift per round would add up and show here.
        engine().step(600);
        expectAt(hand, start + c.along * 0.5f);
        h->DeleteControllTutorial();
    }
}

// A blink lasts 30 frames, hidden for the first half and visible for the second. The checks fall
// on frames 10, 20, 40 and 340, which are 10, 20, 10 and 10 frames into their blinks, well away
// from the switches at 15 and 30.
TEST_F(TutorialOverlays, TheTapPromptBlinksOnAllFiveLabelsEveryHalfSecond) {
    for (int hint : {3, 4}) {
        SCOPED_TRACE("hint " + std::to_string(hint));
        h->CreateControllTutorial(hint);
        const ImageLabel* text = h->m_TutoText;
        engine().step(10);  // the first half of a blink: hidden
        EXPECT_EQ(visibilityOf(text), std::vector<bool>(5, false));
        engine().step(10);
        EXPECT_EQ(visibilityOf(text), std::vector<bool>(5, true));
        engine().step(20);  // the next blink
        EXPECT_EQ(visibilityOf(text), std::vector<bool>(5, false));
        engine().step(300);
        EXPECT_EQ(visibilityOf(text), std::vector<bool>(5, false));
        // The picture stays put.
        expectAt(h->m_TutoImage->m_Sprite, hint == 3 ? Point(474, 120) : Point(154, 210));
        h->DeleteControllTutorial();
    }
}

// The steps add up on one timeline from the hint's creation: the slide in ends at frame 30, the
// line shows until frame 150, and the slide out ends at frame 180. Checks sit a frame before and
// after the first two borders, so they don't depend on which side the border frame itself falls.
TEST_F(TutorialOverlays, TheClosingBannerSlidesInShowsItsLineForTwoSecondsAndSlidesOut) {
    h->CreateControllTutorial(5);
    eng::Sprite* banner = h->m_TutoImage->m_Sprite;
    const ImageLabel* text = h->m_TutoText;
    const std::vector<int> hidden(5, 0);
    const std::vector<int> shown(5, 255);
    // In over 0.5 s, slowly at first: progress t^(1 / 0.3).
    engine().step(15);
    // Frame 15 is half of the slide's time but only about a tenth of its way: 0.5^(1 / 0.3) is
    // about 0.099, so the banner has moved some 79 of 800 points and stands near x = -437.
    EXPECT_NEAR(banner->getPositionX(), -516 + 800 * std::pow(0.5, 1 / 0.3), 0.01);
    EXPECT_EQ(opacitiesOf(text), hidden);
    engine().step(14);
    EXPECT_LT(banner->getPositionX(), 284);
    EXPECT_EQ(opacitiesOf(text), hidden);
    engine().step(2);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 284);
    EXPECT_EQ(opacitiesOf(text), shown);
    // The line shows at once and goes at once, 2 s later.
    engine().step(118);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 284);
    EXPECT_EQ(opacitiesOf(text), shown);
    engine().step(2);
    EXPECT_EQ(opacitiesOf(text), hidden);
    // Out over 0.5 s from 2.5 s on, fast at first: progress t^0.3.
    EXPECT_NEAR(banner->getPositionX(), 284 + 800 * std::pow(1 / 30.0, 0.3), 0.01);
    engine().step(14);
    EXPECT_NEAR(banner->getPositionX(), 284 + 800 * std::pow(0.5, 0.3), 0.01);
    engine().step(20);
    // Frame 185 lies past the end of the slide, so the banner rests at 284 + 800 = 1084.
    EXPECT_FLOAT_EQ(banner->getPositionX(), 1084);
    // It stays off screen on the right until the hint is removed.
    engine().step(120);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 1084);
    EXPECT_EQ(banner->getOpacity(), 200);
    // The animation only moves the banner away and does not free it; taking it off the HUD is left
    // to DeleteControllTutorial.
    ASSERT_NE(h->m_TutoImage, nullptr);
    h->DeleteControllTutorial();
    EXPECT_EQ(h->getChildrenCount(), counters);
}

TEST_F(TutorialOverlays, RemovingTheClosingBannerAtTwoSecondsTakesItWhileItsLineShows) {
    h->CreateControllTutorial(5);
    // The sprite and the label are remembered here because the HUD's own pointers are null after
    // the removal. From then on they serve only to be looked for in the tree.
    eng::Sprite* banner = h->m_TutoImage->m_Sprite;
    eng::Label* line = h->m_TutoText->m_Label;
    // Frame 120 is inside the window from 30 to 150 in which the line shows, so the removal cuts
    // off an animation that still has its fade and slide out ahead.
    engine().step(120);
    EXPECT_EQ(line->getOpacity(), 255);
    h->DeleteControllTutorial();
    EXPECT_FALSE(inTree(h, banner));
    EXPECT_FALSE(inTree(h, line));
    EXPECT_EQ(h->m_TutoImage, nullptr);
    EXPECT_EQ(h->m_TutoText, nullptr);
    // Runs to frame 240, past frames 150 and 180 where the line would have gone and the slide
    // would have ended, so a leftover action would have had its turn.
    engine().step(120);  // nothing of its animation runs on
    EXPECT_EQ(h->getChildrenCount(), counters);
}

TEST_F(TutorialOverlays, OnlyHintsOneToFiveAreShownAndRemovingNoHintDoesNothing) {
    // The values just outside both ends of the range, 0 and 6, plus a negative and a large one.
    // Each must leave the HUD without a node and with null holders.
    for (int hint : {-1, 0, 6, 100}) {
        SCOPED_TRACE(hint);
        h->CreateControllTutorial(hint);
        EXPECT_EQ(h->m_TutoImage, nullptr);
        EXPECT_EQ(h->m_TutoHand, nullptr);
        EXPECT_EQ(h->m_TutoText, nullptr);
        EXPECT_EQ(h->getChildrenCount(), counters);
    }
    h->DeleteControllTutorial();
    EXPECT_EQ(h->getChildrenCount(), counters);
    // A hint's elements all go, and a second removal finds nothing.
    h->CreateControllTutorial(1);
    // Two nodes, the arrow and the hand, as hint 1 has no text.
    EXPECT_EQ(h->getChildrenCount(), counters + 2);
    h->DeleteControllTutorial();
    h->DeleteControllTutorial();
    EXPECT_EQ(h->m_TutoImage, nullptr);
    EXPECT_EQ(h->m_TutoHand, nullptr);
    EXPECT_EQ(h->getChildrenCount(), counters);
}

// --- how-to-play pages -------------------------------------------------------------------

TEST_F(TutorialOverlays, ThePagesOpenAtPageOneWithOnlyTheNextArrow) {
    // Loaded first so that the page takes its texture from the cache; the check against slot 60
    // below depends on it.
    loadPages();
    h->m_HowtoPageIndex = 3;  // not the pages' to change
    h->CreateTutorialHowtoPlay();
    EXPECT_EQ(h->m_HowtoPageIndex, 3);
    ASSERT_NE(h->m_HowtoPage, nullptr);
    eng::Sprite* page = h->m_HowtoPage->m_Sprite;
    EXPECT_EQ(page->getParent(), h);
    EXPECT_EQ(page->getTexture(), slot(60));
    EXPECT_EQ(page->getLocalZOrder(), 1);
    EXPECT_EQ(page->getAnchorPoint(), Point(0.5f, 0.5f));
    expectAt(page, Point(284, 160));
    EXPECT_EQ(page->getOpacity(), 255);

    // The holders are read from the HUD when the table is built, so the table has to come after
    // the pages are created. All three buttons exist from the start, and a button that page 1
    // doesn't allow is merely at opacity 0.
    struct Button {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point anchor;
        Point position;
        int opacity;
        bool flipped;
        // The box follows from anchor and size: the start button, 100 wide and anchored at its
        // bottom centre on (230, 5), covers x from 180 to 280. The page is centred on x = 284 and
        // 460 wide, so its left edge is at 54 and the next arrow's centre at 440 lies at 494 in
        // the window.
        eng::Rect box;  // in the page's coordinates
    };
    const Button buttons[] = {
        {"start", h->m_HowtoStartButton, "button_start.png", Point(0.5f, 0), Point(230, 5), 0, false,
         eng::Rect(180, 5, 100, 44)},
        {"previous", h->m_HowtoLeftArrow, "arrow.png", Point(0.5f, 0.5f), Point(20, 150), 0, false,
         eng::Rect(-30, 75, 100, 150)},
        {"next", h->m_HowtoRightArrow, "arrow.png", Point(0.5f, 0.5f), Point(440, 150), 255, true,
         eng::Rect(390, 75, 100, 150)},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.what);
        ASSERT_NE(b.holder, nullptr);
        eng::Sprite* s = b.holder->m_Sprite;
        EXPECT_EQ(imageOf(b.holder), b.image);
        EXPECT_EQ(s->getParent(), page);
        EXPECT_EQ(s->getLocalZOrder(), 1);
        EXPECT_EQ(s->getAnchorPoint(), b.anchor);
        expectAt(s, b.position);
        EXPECT_EQ(s->getOpacity(), b.opacity);
        EXPECT_EQ(s->isFlippedX(), b.flipped);
        const eng::Rect box = s->getBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, b.box.origin.x);
        EXPECT_FLOAT_EQ(box.origin.y, b.box.origin.y);
        EXPECT_FLOAT_EQ(box.size.width, b.box.size.width);
        EXPECT_FLOAT_EQ(box.size.height, b.box.size.height);
    }
    // A texture rectangle that begins at -50 reaches beyond the picture's left edge, so an arrow's
    // box comes out wider than what is drawn.
    EXPECT_FLOAT_EQ(h->m_HowtoLeftArrow->m_Sprite->getTextureRect().origin.x, -50);
    EXPECT_FLOAT_EQ(h->m_HowtoRightArrow->m_Sprite->getTextureRect().origin.x, -50);
    EXPECT_EQ(h->getChildrenCount(), counters + 1);  // the buttons are on the page
}

TEST_F(TutorialOverlays, EachPageShowsItsPictureAndTheButtonsItAllows) {
    loadPages();
    h->CreateTutorialHowtoPlay();
    // The expected opacities of the three buttons on a page. The previous arrow is hidden on page
    // 1, and on page 5 the next arrow gives way to the start button.
    struct Case {
        int page;
        int previous;
        int next;
        int start;
    };
    // Forwards to the last page, then back one.
    const Case cases[] = {{2, 255, 255, 0}, {3, 255, 255, 0}, {4, 255, 255, 0},
                          {5, 255, 0, 255}, {4, 255, 255, 0}, {1, 0, 255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        // Takes the number of the page to show, not a direction, so the last case can go from page
        // 4 straight to page 1.
        h->MoveTutorialHowtoPlay(c.page);
        EXPECT_EQ(h->m_HowtoPage->m_Sprite->getTexture(), slot(59 + c.page));
        EXPECT_EQ(imageOf(h->m_HowtoPage), "tutohow0" + std::to_string(c.page) + "_en.png");
        EXPECT_EQ(h->m_HowtoLeftArrow->m_Sprite->getOpacity(), c.previous);
        EXPECT_EQ(h->m_HowtoRightArrow->m_Sprite->getOpacity(), c.next);
        EXPECT_EQ(h->m_HowtoStartButton->m_Sprite->getOpacity(), c.start);
        // The page keeps the pictures' size, which the touch test relies on.
        EXPECT_FLOAT_EQ(h->m_HowtoPage->m_Sprite->getBoundingBox().size.width, 460);
    }
}

TEST_F(TutorialOverlays, ThePagesShowThePicturesOfTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* suffix;
    };
    // The pictures' suffixes differ from the language codes for Korean and Japanese, and a
    // language without pictures, German here, gets the English ones.
    const Case cases[] = {{"ko", "kr"}, {"en", "en"}, {"ja", "jp"}, {"de", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        eng::DeviceLanguage::setCurrent(c.language);
        // After the language is set, because the pictures are chosen when they are loaded. Each
        // round ends by dropping both the pages and the cache, so the next language starts from
        // empty slots.
        loadPages();
        h->CreateTutorialHowtoPlay();
        EXPECT_EQ(imageOf(h->m_HowtoPage), std::string("tutohow01_") + c.suffix + ".png");
        h->MoveTutorialHowtoPlay(3);
        EXPECT_EQ(imageOf(h->m_HowtoPage), std::string("tutohow03_") + c.suffix + ".png");
        h->DeleteTutorialHowtoPlay();
        ImageLoading::get_instance()->TutoHelpSceneTexDelete();
    }
}

TEST_F(TutorialOverlays, WithoutCachedPagesThePageKeepsThePictureItWasMadeFrom) {
    // The precondition of this test: nothing has filled the cache. Moving to page 2 then finds no
    // picture to switch to and keeps the one on show, while the buttons still follow the page
    // number, as the previous arrow's opacity proves.
    ASSERT_EQ(slot(60), nullptr);
    h->CreateTutorialHowtoPlay();
    EXPECT_EQ(imageOf(h->m_HowtoPage), "tutohow01_en.png");
    h->MoveTutorialHowtoPlay(2);
    EXPECT_EQ(imageOf(h->m_HowtoPage), "tutohow01_en.png");
    EXPECT_EQ(h->m_HowtoLeftArrow->m_Sprite->getOpacity(), 255);
}

TEST_F(TutorialOverlays, ClosingThePagesSwellsAndShrinksThemAndThenRemovesThem) {
    loadPages();
    h->CreateTutorialHowtoPlay();
    // The page and one of its buttons are kept for the tree checks at the end, when the HUD's
    // holders are already null.
    eng::Sprite* page = h->m_HowtoPage->m_Sprite;
    eng::Sprite* start = h->m_HowtoStartButton->m_Sprite;
    h->CloseTutorialHowtoPlay();
    // The checks fall on frames 3 and 9 for the scale, then on 11 and 13, either side of the
    // removal. Closing is therefore not immediate: the holders stay valid while the animation
    // runs.
    engine().step(3);
    EXPECT_NEAR(page->getScale(), 1.1, 1e-4);
    engine().step(6);
    EXPECT_NEAR(page->getScale(), 0.6, 1e-4);
    engine().step(2);
    ASSERT_NE(h->m_HowtoPage, nullptr);
    engine().step(2);
    EXPECT_EQ(h->m_HowtoPage, nullptr);
    EXPECT_EQ(h->m_HowtoLeftArrow, nullptr);
    EXPECT_EQ(h->m_HowtoRightArrow, nullptr);
    EXPECT_EQ(h->m_HowtoStartButton, nullptr);
    EXPECT_FALSE(inTree(h, page));
    EXPECT_FALSE(inTree(h, start));
    EXPECT_EQ(h->getChildrenCount(), counters);
    // Nothing is left to close or remove.
    h->CloseTutorialHowtoPlay();
    // With the pages gone, both calls must do nothing, so a caller needn't know whether the
    // closing animation has already finished.
    h->DeleteTutorialHowtoPlay();
    EXPECT_EQ(h->getChildrenCount(), counters);
}

#ifdef SQUAD_ASSET_DIR
// Every image the tutorial's overlays load by name is in the game's pack.
TEST(TutorialAssetsTest, EveryImageTheTutorialOverlaysLoadIsInThePack) {
    namespace fs = std::filesystem;
    // Seven pictures with fixed names; the loop below adds five pages in three languages, which
    // makes 22 names. A picture that the overlays start loading by name has to be added here to be
    // covered.
    std::vector<std::string> names = {"tuto_arrow.png", "tuto_hand.png", "tuto4.png", "tuto5.png",
                                      "tuto6.png",      "button_start.png", "arrow.png"};
    for (const char* lang : {"kr", "en", "jp"})
        for (int n = 1; n <= 5; ++n) names.push_back("tutohow0" + std::to_string(n) + "_" + lang + ".png");
    // An expectation per name, so one run lists every missing picture instead of stopping at the
    // first.
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / name)) << name;
}
#endif

}  // namespace
