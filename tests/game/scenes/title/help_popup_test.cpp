// The how-to-play popup: its pages, the arrows' ring, closing and reopening.
#include <string>
#include <vector>

#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;

namespace {

// Window points of the title's how-to-play button and of the popup's
// elements (the popup's origin lies at (54, 10) on a 568 x 320 window).
const Point kHowToPlayButton(254, 35);
// Popup points become window points by adding the origin: the arrows at (20, 150) and (440, 150)
// give (74, 160) and (494, 160). The back button stands on its bottom edge at (230, 5), window
// (284, 15), so this point lies 22 above that edge.
const Point kBack(284, 37);
const Point kPrevious(74, 160);
const Point kNext(494, 160);

class HelpPopup : public titletest::TitleFixture {
protected:
    MainScene* title = nullptr;
    // A plain pointer to the shared builder, which goes stale when the builder is released; a test
    // that replaces the builder has to renew it.
    CommonInterface* popups = nullptr;

    void SetUp() override {
        title = startLaterTitle();
        engine().step(30);  // input is back
        popups = CommonInterface::get_instance();
        // Forgets the sounds played while the title started, so a test hears only its own.
        audio().clear();
    }
    // Waits until the table stands at full scale, because the element points above hold only then.
    void open() {
        tap(kHowToPlayButton);
        engine().step(24);  // popped in
    }
    std::string page() const { return imageOf(popups->m_HelpPageImage); }
    // True only when all five page slots are filled. It is not the opposite of noPageLoaded():
    // with some slots filled and others empty, both return false.
    bool pagesLoaded() const {
        for (int slot = 60; slot <= 64; ++slot)
            if (!ImageLoading::get_instance()->m_Texture[slot]) return false;
        return true;
    }
    // Children of the title that show `image`.
    size_t onTitle(const char* image) const {
        size_t n = 0;
        for (eng::Node* child : title->getChildren()) {
            // Children that are no sprites cast to null, and a sprite without a texture is passed
            // over before its source name is asked for.
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (sprite && sprite->getTexture() && sprite->getTexture()->getSourceName() == image) ++n;
        }
        return n;
    }
    bool noPageLoaded() const {
        for (int slot = 60; slot <= 64; ++slot)
            if (ImageLoading::get_instance()->m_Texture[slot]) return false;
        return true;
    }
};

}  // namespace

TEST_F(HelpPopup, TheButtonLoadsThePagesAndOpensTheTableOverTheTitle) {
    EXPECT_TRUE(noPageLoaded());
    tap(kHowToPlayButton);
    EXPECT_EQ(title->m_PopupState, PS_HOWTOPLAY);
    EXPECT_TRUE(pagesLoaded());
    ASSERT_NE(popups->m_HelpBg, nullptr);
    eng::Sprite* bg = popups->m_HelpBg->m_Sprite;
    EXPECT_EQ(popups->m_Parent, title);
    EXPECT_EQ(bg->getParent(), title);
    EXPECT_EQ(imageOf(popups->m_HelpBg), "table_background.png");
    // The window's centre. With the origin at (54, 10) the table is 460 x 300, so the children at
    // x = 230 sit on its middle line.
    EXPECT_EQ(bg->getPosition(), Point(284, 160));
    EXPECT_EQ(bg->getLocalZOrder(), 100);
    EXPECT_LT(bg->getScale(), 1.0f);  // popping in
    engine().step(24);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.0f);

    struct Element {
        const char* what;
        ImageDraw* holder;
        const char* image;
        Point position;
        Point anchor;
        int z;
        bool flipped;
    };
    const Element elements[] = {
        {"title", popups->m_HelpTitle, "title_howtoplay.png", Point(230, 265), Point(0.5f, 0.5f), 102, false},
        {"previous", popups->m_HelpPageArrow[0], "arrow.png", Point(20, 150), Point(0.5f, 0.5f), 102, false},
        {"next", popups->m_HelpPageArrow[1], "arrow.png", Point(440, 150), Point(0.5f, 0.5f), 102, true},
        {"page", popups->m_HelpPageImage, "howtoplay_01.png", Point(230, 170), Point(0.5f, 0.5f), 101, false},
        {"back", popups->m_HelpBackButton, "button_back.png", Point(230, 5), Point(0.5f, 0), 102, false},
    };
    // The exact count catches an extra child that the table of elements would not mention.
    ASSERT_EQ(bg->getChildrenCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Element& e = elements[i];
        SCOPED_TRACE(e.what);
        ASSERT_NE(e.holder, nullptr);
        eng::Sprite* s = e.holder->m_Sprite;
        EXPECT_EQ(s->getParent(), bg);
        EXPECT_EQ(imageOf(e.holder), e.image);
        EXPECT_EQ(s->getPosition(), e.position);
        EXPECT_EQ(s->getAnchorPoint(), e.anchor);
        EXPECT_EQ(s->getLocalZOrder(), e.z);
        EXPECT_EQ(s->isFlippedX(), e.flipped);
        EXPECT_EQ(s->getOpacity(), 255);
    }
}

TEST_F(HelpPopup, TheArrowsStepThroughTheFivePagesInARing) {
    open();
    // The file names count from 1 and the index from 0, so index 4 goes with howtoplay_05.png.
    struct Step {
        Point arrow;
        const char* page;
        int index;
    };
    const Step steps[] = {
        {kPrevious, "howtoplay_05.png", 4},  // from page 1 back to page 5
        {kNext, "howtoplay_01.png", 0},      // and from page 5 on to page 1
        {kNext, "howtoplay_02.png", 1},     {kNext, "howtoplay_03.png", 2}, {kNext, "howtoplay_04.png", 3},
        {kNext, "howtoplay_05.png", 4},     {kNext, "howtoplay_01.png", 0}, {kPrevious, "howtoplay_05.png", 4},
        {kPrevious, "howtoplay_04.png", 3},
    };
    // Taken before the first press, to show that turning a page changes the picture of this sprite
    // and does not build a new one.
    eng::Sprite* pageSprite = popups->m_HelpPageImage->m_Sprite;
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        SCOPED_TRACE(testing::Message() << "press " << i);
        // The effects add up over presses, so without this the second press would find two clicks.
        audio().clear();
        tap(steps[i].arrow);
        EXPECT_EQ(page(), steps[i].page);
        EXPECT_EQ(popups->m_HelpPage, steps[i].index);
        EXPECT_EQ(audio().effects(), std::vector<std::string>({"button1.wav"}));  // the press click only
        EXPECT_EQ(popups->m_HelpPageImage->m_Sprite, pageSprite);  // the same sprite, where it was
        EXPECT_EQ(pageSprite->getPosition(), Point(230, 170));
        EXPECT_EQ(pageSprite->getLocalZOrder(), 101);
    }
    EXPECT_EQ(title->m_PopupState, PS_HOWTOPLAY);
}

TEST_F(HelpPopup, AnArrowPressedAndReleasedOverTheOtherOneDoesNothing) {
    open();
    // Down and up are sent apart here, because the press has to begin on one arrow and end on the
    // other.
    engine().touchDown(kPrevious);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_HELP_LEFT);
    EXPECT_FLOAT_EQ(popups->m_HelpPageArrow[0]->m_Sprite->getScale(), 1.1f);
    engine().touchUp(kNext);
    // Long enough for the pressed arrow to shrink back from 1.1 to 1.
    engine().step(13);
    EXPECT_EQ(popups->m_HelpPage, 0);
    EXPECT_EQ(page(), "howtoplay_01.png");
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_FLOAT_EQ(popups->m_HelpPageArrow[0]->m_Sprite->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popups->m_HelpPageArrow[1]->m_Sprite->getScale(), 1.0f);
}

// The back button and the back key close the same way: the state at once,
// a 0.2 s shrink, the page textures freed at its start, and no input lock.
TEST_F(HelpPopup, BackButtonAndBackKeyCloseAndFreeThePagesWithoutALock) {
    struct Case {
        const char* what;
        bool key;
    };
    for (const Case& c : {Case{"back button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.what);
        // The page index outlives a close. Without this reset the second case would start from
        // index 1, and its tap on the next arrow would show howtoplay_03.png instead of page 2.
        popups->m_HelpPage = 0;
        open();
        tap(kNext);
        if (c.key) {
            engine().keyRelease(eng::KeyCode::Back);
            engine().step();
        } else {
            tap(kBack);
        }
        EXPECT_EQ(title->m_PopupState, PS_NONE);
        EXPECT_TRUE(input()->isEnabled());
        // The slots are emptied while the page sprite is still on screen, so the sprite has to
        // keep its picture without them.
        EXPECT_TRUE(noPageLoaded());
        ASSERT_NE(popups->m_HelpBg, nullptr);  // shrinking away, the page still drawn
        EXPECT_EQ(page(), "howtoplay_02.png");
        // The 0.2 s shrink takes 12 frames; the first passed with the tap or the key's own step,
        // which leaves 11.
        engine().step(11);
        EXPECT_EQ(popups->m_HelpBg, nullptr);
        EXPECT_EQ(popups->m_HelpPageImage, nullptr);
        EXPECT_EQ(popups->m_HelpBackButton, nullptr);
        EXPECT_EQ(popups->m_HelpPageArrow[0], nullptr);
        EXPECT_EQ(popups->m_HelpPageArrow[1], nullptr);
        EXPECT_EQ(popups->m_HelpTitle, nullptr);
        // Cleared handles alone would not prove that the table left the scene, so the title's
        // children are searched too.
        EXPECT_EQ(onTitle("table_background.png"), 0u);
        // The title answers again at once.
        tap(kHowToPlayButton);
        EXPECT_EQ(title->m_PopupState, PS_HOWTOPLAY);
        // Closes the popup while it is still popping in, then lets the shrink run out, so the next
        // case starts with nothing open.
        engine().keyRelease(eng::KeyCode::Back);
        engine().step(13);
    }
}

// The picture shown and the stored index part ways here: opening puts up page 1 but leaves
// m_HelpPage at 2, so the next arrow goes to index 3, which is page 4.
TEST_F(HelpPopup, ReopenedItShowsPageOneButTheArrowsGoOnFromTheLastPage) {
    open();
    tap(kNext);
    tap(kNext);  // page 3
    tap(kBack);
    engine().step(12);
    open();
    EXPECT_EQ(page(), "howtoplay_01.png");
    EXPECT_EQ(popups->m_HelpPage, 2);
    tap(kNext);
    EXPECT_EQ(page(), "howtoplay_04.png");
}

TEST_F(HelpPopup, AfterANewBuilderThePagesStartAtOneAgain) {
    open();
    tap(kNext);
    tap(kNext);
    tap(kBack);
    // Lets the shrink end, so the builder is released with no popup still closing.
    engine().step(12);
    // A battle releases the builder and makes a new one.
    CommonInterface::releaseinstance();
    // The title keeps its own pointer to the builder, so both it and the fixture's have to move to
    // the new one. The page index lives in the builder and starts at 0 again, hence page 2 after
    // one press.
    title->m_CommonInterface = popups = CommonInterface::get_instance();
    open();
    tap(kNext);
    EXPECT_EQ(page(), "howtoplay_02.png");
}

TEST_F(HelpPopup, TheButtonOpensNoSecondPopupWhileTheFirstIsClosing) {
    open();
    tap(kBack);
    // The state is already PS_NONE at this point, so it cannot hold back a second popup; the table
    // that is still shrinking is what shows one is there.
    ImageDraw* closing = popups->m_HelpBg;
    tap(kHowToPlayButton);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_EQ(popups->m_HelpBg, closing);
    // The close emptied the slots at its start, so a filled one here would come from the refused
    // press.
    EXPECT_TRUE(noPageLoaded());
    engine().step(12);
    EXPECT_EQ(popups->m_HelpBg, nullptr);
    EXPECT_EQ(onTitle("table_background.png"), 0u);
}

TEST_F(HelpPopup, PagesAlreadyLoadedAreKeptWhenItOpens) {
    ImageLoading* textures = ImageLoading::get_instance();
    textures->HelpSceneTexLoad();
    // The pointer is kept for comparison: a reload on opening would put another texture in the
    // slot.
    eng::Texture* first = textures->m_Texture[60];
    open();
    EXPECT_EQ(textures->m_Texture[60], first);
}

TEST_F(HelpPopup, CreateAndDeleteKeepToTheirPopup) {
    eng::Layer* other = eng::Layer::create();
    title->addChild(other);
    // Called directly, without the title's button, so only the builder's own checks are at work.
    popups->CreateHelpPopup(title);
    ImageDraw* bg = popups->m_HelpBg;
    popups->CreateHelpPopup(other);  // open already: only the parent changes
    EXPECT_EQ(popups->m_HelpBg, bg);
    EXPECT_EQ(popups->m_Parent, other);
    // The new parent is merely recorded; the table already built stays a child of the title.
    EXPECT_EQ(bg->m_Sprite->getParent(), title);
    popups->DeleteHelpPopup();
    // No frame has passed since the delete, which unlike a close removes the popup at once without
    // a shrink.
    EXPECT_EQ(popups->m_HelpBg, nullptr);
    popups->DeleteHelpPopup();  // nothing open: nothing happens
    popups->CloseHelpPopup();
    // More than the 12 frames of a shrink, so anything the idle close had set going would have run
    // by now.
    engine().step(20);
    EXPECT_EQ(popups->m_HelpBg, nullptr);
}
