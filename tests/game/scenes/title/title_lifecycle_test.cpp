// The title's start: what init builds and loads, the intro of the first
// title of a run, the finished logo of later ones, when input comes back,
// and the tear-down before a battle.
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "game/app/AppGlobals.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/TitleGlobals.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;

namespace {

class TitleStart : public titletest::TitleFixture {
protected:
    // Counts the recorded Java calls whose method name matches exactly, whatever their arguments.
    // The record keeps growing until java().clear(), so a test that wants the calls of one title
    // start clears it just before that start.
    int calls(const std::string& method) {
        int n = 0;
        for (const eng::JavaCall& c : java().calls())
            if (c.method == method) ++n;
        return n;
    }
};

// The centre of the start button in design points, the same position that the placement table
// below expects for it.
const Point kStartButton(284, 90);

}  // namespace

// No frame is stepped after the start, so every value here is what init itself left behind, and
// the frame counter still reads 0.
TEST_F(TitleStart, FirstTitleBuildsTheScreenAndTheIntroWithInputOff) {
    MainScene* title = startTitle();
    ASSERT_NE(title, nullptr);
    // Init has already used up the flag by now. That makes the intro a matter of the first title
    // only: the next init finds the flag off and builds the finished logo instead.
    EXPECT_FALSE(d_isLogoEffect);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_TRUE(title->isKeyboardEnabled());
    EXPECT_TRUE(title->isScheduled(&MainScene::callEveryFrame));
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_EQ(title->m_FrameCount, 0);
    EXPECT_EQ(title->m_CommonInterface, CommonInterface::get_instance());

    struct Placed {
        const char* what;
        const ImageDraw* holder;
        const char* image;
        Point anchor;
        Point position;
        int opacity;
        int z;
    };
    // The layers matter as much as the places. The cover at 1000 lies above both intro cards at
    // 999, so darkening it hides the change of cards, and the cards lie above the counters at 800
    // and the buttons at 1. The lower buttons stand 60 points apart, from 134 to 434, and the
    // second band strip begins 600 points left of the first.
    const Placed placed[] = {
        {"background", title->m_TitleBackground, "title_background.png", {0.5f, 1}, {284, 320}, 255, 0},
        {"band strip 1", title->m_TopLoop[0], "title_toploop.png", {0, 1}, {0, 320}, 255, 1},
        {"band strip 2", title->m_TopLoop[1], "title_toploop.png", {0, 1}, {-600, 320}, 255, 1},
        {"intro cover", title->m_IntroCover, "black.png", {0.5f, 0.5f}, {284, 160}, 0, 1000},
        {"maker logo", title->m_IntroLogo, "logo.png", {0.5f, 0.5f}, {284, 160}, 255, 999},
        {"presents card", title->m_IntroPresent, "present.png", {0.5f, 0.5f}, {284, 160}, 0, 999},
        {"gold icon", title->m_GoldIcon, "icon_gold.png", {0.5f, 0.5f}, {20, 288}, 255, 800},
        {"bucks icon", title->m_BuckIcon, "icon_buck.png", {0.5f, 0.5f}, {20, 308}, 255, 800},
        {"start", title->m_StartGameButton, "button_startgame.png", {0.5f, 0.5f}, {284, 90}, 255, 1},
        {"music", title->m_MusicButton, "button_music.png", {0.5f, 0.5f}, {134, 35}, 255, 1},
        {"effects", title->m_FxButton, "button_fx.png", {0.5f, 0.5f}, {194, 35}, 255, 1},
        {"how to play", title->m_HowToPlayButton, "button_howtoplay.png", {0.5f, 0.5f}, {254, 35}, 255, 1},
        {"shop", title->m_ShopButton, "button_shop.png", {0.5f, 0.5f}, {314, 35}, 255, 1},
        {"game services", title->m_GameCenterButton, "button_gamecenterand.png", {0.5f, 0.5f}, {374, 35}, 255, 1},
        {"more games", title->m_MoreGamesButton, "button_moregames.png", {0.5f, 0.5f}, {434, 35}, 255, 1},
    };
    // A fresh store: music and effects on.
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.what);
        // A null holder or sprite ends the test here, because the lines after it dereference both.
        ASSERT_NE(p.holder, nullptr);
        ASSERT_NE(p.holder->m_Sprite, nullptr);
        EXPECT_EQ(imageOf(p.holder), p.image);
        EXPECT_EQ(p.holder->m_Sprite->getParent(), title);
        EXPECT_EQ(p.holder->m_Sprite->getAnchorPoint(), p.anchor);
        EXPECT_EQ(p.holder->m_Sprite->getPosition(), p.position);
        EXPECT_EQ(opacityOf(p.holder), p.opacity);
        EXPECT_EQ(p.holder->m_Sprite->getLocalZOrder(), p.z);
    }
    // The six commanders stand 70 points apart: k = 0 gives x = 109 and k = 5 gives 109 + 350 =
    // 459. Each starts on the image of its kind that ends in 1, one layer above the band strips.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(imageOf(title->m_TitleCommander[k]), "title_" + std::string(titletest::kTitleKinds[k]) + "1.png");
        EXPECT_EQ(title->m_TitleCommander[k]->m_Sprite->getPosition(), Point(109 + 70 * k, 276));
        EXPECT_EQ(title->m_TitleCommander[k]->m_Sprite->getLocalZOrder(), 2);
    }
    // The logo comes with the intro's second step.
    EXPECT_EQ(title->m_LogoUpper, nullptr);
    EXPECT_EQ(title->m_LogoSecondWord, nullptr);
    // The loading image and its tip belong to the way into a battle, so a fresh title must hold
    // null for both.
    EXPECT_EQ(title->m_LoadingImage, nullptr);
    EXPECT_EQ(title->m_LoadingTip, nullptr);
}

TEST_F(TitleStart, CountersShowTheStoredGoldAndBucksInTheEnglishFont) {
    // A Japanese device is set before the start so that a font picked by language would show up as
    // a mismatch. The counters must keep the same font whatever the device speaks.
    eng::DeviceLanguage::setCurrent("ja");
    // The amounts have to be stored before the title starts, since the labels are read without a
    // further frame or refresh.
    DataManager::get_instance()->GSave(1234);
    DataManager::get_instance()->CSave(56);
    MainScene* title = startTitle();
    struct Counter {
        const char* what;
        const ImageLabel* label;
        const char* text;
        Point position;
    };
    const Counter counters[] = {{"gold", title->m_GoldLabel, "1234 G", {40, 285}},
                                {"bucks", title->m_BuckLabel, "56 B", {40, 305}}};
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.label->m_Label, nullptr);
        EXPECT_EQ(textOf(c.label), c.text);
        EXPECT_EQ(c.label->m_Label->getFontName(), "fonts/orbitron-black.otf");
        EXPECT_FLOAT_EQ(c.label->m_Label->getFontSize(), 17.0f);
        EXPECT_EQ(c.label->m_Label->getAnchorPoint(), Point(0, 0.5f));
        EXPECT_EQ(c.label->m_Label->getPosition(), c.position);
        EXPECT_EQ(c.label->m_Label->getLocalZOrder(), 800);
        // A label is drawn with shadow copies of its text, and each copy has to carry the same
        // string or an old amount would show behind the new one.
        for (eng::Label* shadow : c.label->m_Shadow) EXPECT_EQ(shadow->getString(), c.text);
    }
}

// Maker logo to 0.5 s, black by 1.0 s, presents card from 1.0 s to 2.0 s,
// black by 2.5 s, then the logo assembles; input back at 4.7 s.
TEST_F(TitleStart, IntroPlaysItsTimelineAndGivesInputBackAfterFourPointSevenSeconds) {
    MainScene* title = startTitle();
    // Frames are counted from the title's start at 60 a second, and the other three numbers are
    // the opacities expected at that frame.
    struct Moment {
        int frame;
        int cover;    // -1: the cover is gone
        int logo;
        int present;
    };
    // The cover darkens over frames 30 to 60, clears by 90, waits until 120 and darkens again by
    // 150. Frame 45 is halfway, 127.5 or about 128, and frame 149 is 29/30 of the way, about 247.
    // The two cards do not fade: they change places at frame 60, when the cover is fully opaque.
    const Moment intro[] = {
        {1, 0, 255, 0},     {30, 0, 255, 0},  {45, 128, 255, 0}, {60, 255, 0, 255},
        {75, 128, 0, 255},  {90, 0, 0, 255},  {120, 0, 0, 255},  {135, 128, 0, 255},
        {149, 247, 0, 255}, {150, -1, -1, -1},
    };
    int at = 0;
    for (const Moment& m : intro) {
        SCOPED_TRACE(testing::Message() << "frame " << m.frame);
        // Only the difference is stepped, as the moments are absolute: going from 30 to 45 takes
        // 15 frames. The table must therefore stay in ascending order.
        engine().step(m.frame - at);
        at = m.frame;
        EXPECT_FALSE(input()->isEnabled());
        // At frame 150 all three intro holders are null, so this row checks just that and skips
        // the opacity checks, which would dereference them.
        if (m.cover < 0) {
            EXPECT_EQ(title->m_IntroCover, nullptr);
            EXPECT_EQ(title->m_IntroLogo, nullptr);
            EXPECT_EQ(title->m_IntroPresent, nullptr);
            continue;
        }
        ASSERT_NE(title->m_IntroCover, nullptr);
        // The cover gets a tolerance of 1 because its midpoints fall on 127.5 and may round either
        // way. The cards hold exactly 0 or 255 and are compared exactly.
        EXPECT_NEAR(opacityOf(title->m_IntroCover), m.cover, 1);
        EXPECT_EQ(opacityOf(title->m_IntroLogo), m.logo);
        EXPECT_EQ(opacityOf(title->m_IntroPresent), m.present);
        EXPECT_EQ(title->m_LogoUpper, nullptr);
    }

    // Step 2 at 2.5 s: the assembling logo.
    ASSERT_NE(title->m_LogoFirstWord, nullptr);
    EXPECT_EQ(imageOf(title->m_LogoUpper), "titlelogo_quarnvex.png");
    EXPECT_EQ(title->m_LogoUpper->m_Sprite->getPosition(), Point(284, 215));
    EXPECT_EQ(imageOf(title->m_LogoFirstWord), "titlelogo_vorlesk.png");
    // The second word is already in place but invisible and tinted black, ready to take over from
    // the first word later on.
    EXPECT_EQ(opacityOf(title->m_LogoSecondWord), 0);
    EXPECT_EQ(title->m_LogoSecondWord->m_Sprite->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(title->m_LogoFlash->m_Sprite->getPosition(), Point(284, 179));
    // Start values of the slide. By 4.1 s the bar grows from 246 to 406, while N moves 120 points
    // to the right, A 40 and E 80, so each letter covers its own distance in the same time.
    EXPECT_FLOAT_EQ(title->m_LogoBar->m_Sprite->getScaleX(), 246.0f);
    EXPECT_EQ(title->m_LogoLetterN->m_Sprite->getPosition(), Point(224, 159));
    EXPECT_EQ(title->m_LogoLetterA->m_Sprite->getPosition(), Point(264, 159));
    EXPECT_EQ(title->m_LogoLetterE->m_Sprite->getPosition(), Point(344, 159));

    // 1.0 s later the letters start to slide, 0.6 s later all are home.
    engine().step(60);
    // Frame 210, or 3.5 s: the letters have waited for the whole second and are only now about to
    // move.
    EXPECT_EQ(title->m_LogoLetterN->m_Sprite->getPosition(), Point(224, 159));
    engine().step(36);  // 4.1 s
    EXPECT_EQ(title->m_LogoLetterN->m_Sprite->getPosition(), Point(344, 159));
    EXPECT_EQ(title->m_LogoLetterA->m_Sprite->getPosition(), Point(304, 159));
    EXPECT_EQ(title->m_LogoLetterE->m_Sprite->getPosition(), Point(424, 159));
    EXPECT_FLOAT_EQ(title->m_LogoBar->m_Sprite->getScaleX(), 406.0f);
    // The first word has turned fully black by the frame in which the second word appears. As the
    // second word starts out black too, one can replace the other on the dark bar without a
    // visible jump; the second word then brightens to white by 4.3 s.
    EXPECT_EQ(title->m_LogoFirstWord->m_Sprite->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(opacityOf(title->m_LogoSecondWord), 255);  // at 4.1 s at once
    engine().step(12);  // 4.3 s
    EXPECT_EQ(title->m_LogoSecondWord->m_Sprite->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(opacityOf(title->m_LogoFlash), 0);
    engine().step(12);  // 4.5 s
    EXPECT_EQ(opacityOf(title->m_LogoFlash), 255);
    // The steps since the start add up to 150 + 60 + 36 + 12 + 12 + 11 = 281 frames, one short of
    // 4.7 s. Checking both sides of frame 282 pins the moment at which input returns to a single
    // frame.
    engine().step(11);  // 4.68 s
    EXPECT_FALSE(input()->isEnabled());
    engine().step(1);  // 4.7 s
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(opacityOf(title->m_LogoFlash), 0);
    // The first word, the letters and the spent flash stay.
    EXPECT_NE(title->m_LogoFirstWord, nullptr);
    EXPECT_NE(title->m_LogoLetterN, nullptr);
}

TEST_F(TitleStart, NoTouchAndNoBackKeyReachTheFirstTitleBeforeTheIntroEnds) {
    MainScene* title = startTitle();
    // Frame 200 is about 3.3 s, in the middle of the logo's assembly, when the title is already
    // visible but must not react yet.
    engine().step(200);
    engine().touchDown(kStartButton);
    engine().keyRelease(eng::KeyCode::Back);
    engine().step(81);  // 4.68 s
    // Checked 81 frames after the events, so this also shows that they were dropped and not kept
    // back for later: no button is held, the start button has its normal size and the back key has
    // opened no popup.
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_FLOAT_EQ(title->m_StartGameButton->m_Sprite->getScale(), 1.0f);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_EQ(CommonInterface::get_instance()->m_PopupBg, nullptr);

    engine().step(1);
    // The same touch at the same point now presses the button and enlarges it to 1.1. That proves
    // the earlier silence came from the disabled input and not from a point that misses the
    // button.
    engine().touchDown(kStartButton);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_STARTGAME);
    EXPECT_FLOAT_EQ(title->m_StartGameButton->m_Sprite->getScale(), 1.1f);
}

TEST_F(TitleStart, LaterTitleShowsTheFinishedLogoAndTakesInputAfterHalfASecond) {
    startTitle();
    // 300 frames run past the intro's end at frame 282, so input is on again before the second
    // entry. The disabled input checked below is then the doing of the new title.
    engine().step(300);
    MainScene* title = enterAgain();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(title->m_IntroCover, nullptr);
    EXPECT_EQ(title->m_IntroLogo, nullptr);
    EXPECT_EQ(title->m_IntroPresent, nullptr);
    // The first word, the flash and the loose letters serve only the assembly, so a title without
    // the intro never creates them.
    EXPECT_EQ(title->m_LogoFirstWord, nullptr);
    EXPECT_EQ(title->m_LogoFlash, nullptr);
    EXPECT_EQ(title->m_LogoLetterA, nullptr);
    EXPECT_EQ(title->m_LogoLetterN, nullptr);
    EXPECT_EQ(title->m_LogoLetterE, nullptr);
    struct Placed {
        const char* what;
        const ImageDraw* holder;
        const char* image;
        Point position;
        int z;
    };
    // These are the values the intro ends on: the same upper line position and the same bar width
    // of 406. A player must not be able to tell an assembled logo from one built at once.
    const Placed logo[] = {{"upper line", title->m_LogoUpper, "titlelogo_quarnvex.png", {284, 215}, 3},
                           {"second word", title->m_LogoSecondWord, "titlelogo_olts.png", {284, 159}, 4},
                           {"bar", title->m_LogoBar, "titlelogo_blackbar.png", {284, 159}, 2}};
    for (const Placed& p : logo) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.holder, nullptr);
        EXPECT_EQ(imageOf(p.holder), p.image);
        EXPECT_EQ(p.holder->m_Sprite->getPosition(), p.position);
        EXPECT_EQ(p.holder->m_Sprite->getLocalZOrder(), p.z);
        EXPECT_EQ(opacityOf(p.holder), 255);
        EXPECT_EQ(p.holder->m_Sprite->getColor(), eng::Color3B::WHITE);
    }
    EXPECT_FLOAT_EQ(title->m_LogoBar->m_Sprite->getScaleX(), 406.0f);
    EXPECT_FLOAT_EQ(title->m_LogoBar->m_Sprite->getScaleY(), 1.0f);

    // Half a second is 30 frames, so input is still off after 29 steps and on after one more.
    engine().step(29);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(1);
    EXPECT_TRUE(input()->isEnabled());
}

// In both stores 0 means on and 1 means off. The music state decides the music button's image and
// whether the track starts; the sound state changes only the effects button, as the equal audio
// lines for sound 0 and 1 show.
TEST_F(TitleStart, SwitchImagesAndTheTitleTrackFollowTheStoredStates) {
    struct Case {
        int music, sound;
        const char* musicImage;
        const char* fxImage;
        Strings audio;
    };
    const Case cases[] = {
        {0, 0, "button_music.png", "button_fx.png", {"stopMusic keep", "playMusic bgm1.mp3 loop"}},
        {1, 0, "button_musicoff.png", "button_fx.png", {}},
        {0, 1, "button_music.png", "button_fxoff.png", {"stopMusic keep", "playMusic bgm1.mp3 loop"}},
        {1, 1, "button_musicoff.png", "button_fxoff.png", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music state " << c.music << ", sound state " << c.sound);
        // Both states must be stored before createScene, because init reads them into the globals
        // and picks the images from them. Clearing the audio log afterwards leaves just the lines
        // of this init.
        DataManager::get_instance()->MusicStateSave(c.music);
        DataManager::get_instance()->SoundStateSave(c.sound);
        audio().clear();
        eng::Scene* scene = MainScene::createScene();
        // The scene is built but never run, so the title is taken from it as its first child and
        // no frame can disturb the result.
        auto* title = static_cast<MainScene*>(scene->getChildren()[0]);
        EXPECT_EQ(isMusic, c.music);
        EXPECT_EQ(isSound, c.sound);
        EXPECT_EQ(imageOf(title->m_MusicButton), c.musicImage);
        EXPECT_EQ(imageOf(title->m_FxButton), c.fxImage);
        EXPECT_EQ(audio().lines(), c.audio);
        // Nothing runs or replaces this scene, so the test tears the title down itself before the
        // next case builds another.
        title->Deinit();
    }
}

TEST_F(TitleStart, AsksForFriendsOnlyOnceACommanderIsAboveLevelOne) {
    struct Case {
        const char* what;
        int levels[8];
        bool asks;
    };
    // One commander above level 1 is enough, and all eight kinds count, including the last. Eight
    // commanders at exactly level 1 are not enough, which fixes the comparison as greater than 1.
    const Case cases[] = {
        {"new player", {0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"every kind at level 1", {1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"first kind at level 2", {2, 0, 0, 0, 0, 0, 0, 0}, true},
        {"only the hitman above 1", {1, 0, 0, 0, 0, 0, 0, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager* data = DataManager::get_instance();
        for (int k = 0; k < 8; ++k) data->CLVSave(k, c.levels[k]);
        // The slots are filled with a non-zero value first. Otherwise the zeros checked below
        // could simply be those of a store that was never written.
        for (int slot = 0; slot < 4; ++slot) data->FriendListInfoSave(12021, slot);
        java().clear();
        eng::Scene* scene = MainScene::createScene();
        EXPECT_EQ(calls("PvpDataLoad"), c.asks ? 1 : 0);
        // Every title start empties the four slots, asked or not.
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(data->FriendListInfoLoad(slot), 0) << slot;
        static_cast<MainScene*>(scene->getChildren()[0])->Deinit();
    }
}

TEST_F(TitleStart, SubmitsTheCodeOfTheCommanderThatStandsForThePlayer) {
    struct Case {
        int levels[8];
        int code;
    };
    // The code is level * 100 + the kind's number from 1. Each of the first six kinds is compared
    // with the one before it, and the last that has a higher level is chosen; if none has, it is
    // the first kind. In the second row 9 beats 5 and then 4 beats 3, so kind 4 wins with 4 * 100
    // + 4 = 404. A first kind stored as 0 counts as level 1, giving 101.
    const Case cases[] = {
        {{5, 1, 2, 0, 0, 0, 9, 9}, 203},  // neighbours only: the level 2 sniper
        {{5, 9, 3, 4, 1, 1, 1, 1}, 404},  // not the maximum: the level 4 scout
        {{1, 3, 2, 1, 1, 1, 20, 1}, 302}, // kinds 7 and 8 are not looked at
        {{3, 3, 3, 3, 3, 3, 3, 3}, 301},  // all equal: the first kind
        {{0, 0, 0, 0, 0, 0, 0, 0}, 101},  // the first kind is never locked
        {{1, 1, 1, 1, 1, 12, 0, 0}, 1206},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DataManager* data = DataManager::get_instance();
        for (int k = 0; k < 8; ++k) data->CLVSave(k, c.levels[k]);
        java().clear();
        eng::Scene* scene = MainScene::createScene();
        const Strings lines = java().lines();
        // Without two lines the index size() - 2 would wrap around, so a shorter log stops the
        // test here.
        ASSERT_GE(lines.size(), 2u);
        // The support query has to come directly before the submission, and the pair must be the
        // last Java calls that init makes.
        EXPECT_EQ(lines[lines.size() - 2], "isGPGSupported()Z");
        EXPECT_EQ(lines.back(), "submitScoreToLeaderboard4(I)V " + std::to_string(c.code));
        static_cast<MainScene*>(scene->getChildren()[0])->Deinit();
    }
}

TEST_F(TitleStart, LoadsTheThreeQuestsAndTheTitleTexturesAndSeedsFromTheClock) {
    startLaterTitle();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_GE(quest_data[slot].kind, 1) << slot;
        EXPECT_LE(quest_data[slot].kind, 39) << slot;
    }
    ImageLoading* textures = ImageLoading::get_instance();
    // All 60 texture slots are filled by the start; the tear-down test checks that the same 60 are
    // null again.
    for (int s = 0; s < 60; ++s) EXPECT_NE(textures->m_Texture[s], nullptr) << s;
    // The seed is the clock's second: the draws after init are those after srand(now).
    const int afterInit = eng::rand();
    eng::srand(static_cast<long>(kStartTime));
    for (int i = 0; i < 3; ++i) eng::rand();  // the three quest draws of a fresh store
    EXPECT_EQ(afterInit, eng::rand());
}

TEST_F(TitleStart, DeinitLeavesAnEmptyTitleWhetherOrNotTheIntroRan) {
    struct Case {
        const char* what;
        bool intro;
        int frames;
    };
    // The frame counts lie past the point where input returns in each case: 300 is more than 282,
    // and 40 is more than 30.
    const Case cases[] = {{"first title, intro over", true, 300}, {"later title", false, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the flag by hand picks the path that the next init takes, whatever the previous
        // case left in it.
        d_isLogoEffect = c.intro;
        // The first case finds no running scene and starts one. The second enters over the first
        // case's emptied title, and enterAgain counts as one of its frames, so one fewer is
        // stepped.
        if (engine().director()->getRunningScene()) {
            enterAgain();
            engine().step(c.frames - 1);
        } else {
            startTitle();
            engine().step(c.frames);
        }
        MainScene* title = runningTitle();
        ASSERT_NE(title, nullptr);
        // As the road to the battle leaves them.
        title->m_LoadingImage = new ImageDraw(title, "black.png", Point(0.5f, 0.5f), 255, Point(284, 160), 1000);
        title->m_LoadingTip = new ImageLabel(title, "tip", FontPath[1], 12, Point(0.5f, 0.5f), 255, Point(284, 40), 1001);
        // Makes sure that there is something to remove, as the check for 0 children would
        // otherwise prove nothing.
        ASSERT_GT(title->getChildrenCount(), 0u);

        title->Deinit();
        EXPECT_EQ(title->getChildrenCount(), 0u);
        EXPECT_FALSE(title->isScheduled(&MainScene::callEveryFrame));
        // The list includes the first word, the flash and the letters, which outlive the intro and
        // so are still set in the first case. In the second case they were null from the
        // beginning.
        ImageDraw* const draws[] = {title->m_TitleBackground, title->m_TopLoop[0], title->m_TopLoop[1],
                                    title->m_LogoUpper, title->m_LogoFirstWord, title->m_LogoSecondWord,
                                    title->m_LogoFlash, title->m_LogoBar, title->m_LogoLetterA,
                                    title->m_LogoLetterN, title->m_LogoLetterE, title->m_GoldIcon,
                                    title->m_BuckIcon, title->m_StartGameButton, title->m_MusicButton,
                                    title->m_FxButton, title->m_HowToPlayButton, title->m_ShopButton,
                                    title->m_GameCenterButton, title->m_MoreGamesButton, title->m_LoadingImage};
        for (ImageDraw* d : draws) EXPECT_EQ(d, nullptr);
        for (ImageDraw* d : title->m_TitleCommander) EXPECT_EQ(d, nullptr);
        EXPECT_EQ(title->m_GoldLabel, nullptr);
        EXPECT_EQ(title->m_BuckLabel, nullptr);
        EXPECT_EQ(title->m_LoadingTip, nullptr);
        for (int s = 0; s < 60; ++s) EXPECT_EQ(ImageLoading::get_instance()->m_Texture[s], nullptr) << s;
        // The emptied title is still in the running scene, so an unchanged counter after three
        // frames shows that its per-frame callback has really stopped.
        const int frames = title->m_FrameCount;
        engine().step(3);
        EXPECT_EQ(title->m_FrameCount, frames);
    }
}

TEST_F(TitleStart, TouchListenerComesWithTheStageAndGoesWithIt) {
    startLaterTitle();
    EXPECT_EQ(input()->listenerCount(eng::EventListener::Type::TouchOneByOne), 1u);
    engine().director()->replaceScene(eng::Scene::create());
    // The step lets the director carry out the change of scene before the listeners are counted
    // again.
    engine().step();
    EXPECT_EQ(input()->listenerCount(eng::EventListener::Type::TouchOneByOne), 0u);
}
