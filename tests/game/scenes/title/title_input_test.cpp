// The title screen's own buttons and the back key's exit question.
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/TitleGlobals.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;
using Strings = std::vector<std::string>;

namespace {

const Point kStart(284, 90);
const Point kMusic(134, 35);
const Point kFx(194, 35);
const Point kShop(314, 35);
const Point kMoreGames(434, 35);

class TitleInput : public titletest::TitleFixture {
protected:
    MainScene* title = nullptr;
    void SetUp() override {
        title = startLaterTitle();
        engine().step(30);  // input is back
        audio().clear();
        java().clear();
    }
    float scaleOf(const ImageDraw* d) const { return d->m_Sprite->getScale(); }
};

}  // namespace

TEST_F(TitleInput, EachButtonGrowsWhilePressedWithAClickAndRecordsItsId) {
    struct Case {
        const char* what;
        Point at;
        ImageDraw* MainScene::*button;
        int id;
    };
    const Case cases[] = {
        {"start", kStart, &MainScene::m_StartGameButton, TB_STARTGAME},
        {"how to play", Point(254, 35), &MainScene::m_HowToPlayButton, TB_HOWTOPLAY},
        {"shop", kShop, &MainScene::m_ShopButton, TB_SHOP},
        {"game services", Point(374, 35), &MainScene::m_GameCenterButton, TB_GAMECENTER},
        {"more games", kMoreGames, &MainScene::m_MoreGamesButton, TB_MOREGAMES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio().clear();
        engine().touchDown(c.at);
        engine().step();
        EXPECT_EQ(title->m_TouchButton, c.id);
        EXPECT_FLOAT_EQ(scaleOf(title->*c.button), 1.1f);
        EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));
        // Released elsewhere: nothing happens but the shrink back.
        engine().touchUp(Point(560, 200));
        engine().step();
        EXPECT_EQ(title->m_TouchButton, TB_NONE);
        engine().step(12);
        EXPECT_FLOAT_EQ(scaleOf(title->*c.button), 1.0f);
    }
    EXPECT_TRUE(java().lines().empty());
}

TEST_F(TitleInput, PressOnStartReleasedOnShopOpensNothingAndBothEndAtScaleOne) {
    engine().touchDown(kStart);
    engine().touchUp(kShop);
    engine().step(13);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    EXPECT_FLOAT_EQ(scaleOf(title->m_StartGameButton), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(title->m_ShopButton), 1.0f);
}

TEST_F(TitleInput, MoreGamesOpensTheLinkOnlyWhenPressedAndReleasedOnIt) {
    tap(kMoreGames);
    EXPECT_EQ(java().lines(), Strings({"JniopenURL()V"}));
    leaveOut("JniopenURL", "()V");
    java().clear();
    tap(kMoreGames);
    EXPECT_TRUE(java().lines().empty());
}

TEST_F(TitleInput, MusicSwitchTurnsTheTrackOffAndOnAtTouchDownWithAClick) {
    engine().touchDown(kMusic);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_NONE);  // no id, no growth
    EXPECT_FLOAT_EQ(scaleOf(title->m_MusicButton), 1.0f);
    EXPECT_EQ(isMusic, 1);
    EXPECT_EQ(DataManager::get_instance()->MusicStateLoad(), 1);
    EXPECT_EQ(imageOf(title->m_MusicButton), "button_musicoff.png");
    EXPECT_EQ(audio().lines(), Strings({"playEffect button1.wav pitch=1 pan=0 gain=1", "stopMusic keep"}));
    engine().touchUp(kMusic);
    engine().step();

    audio().clear();
    tap(kMusic);
    EXPECT_EQ(isMusic, 0);
    EXPECT_EQ(DataManager::get_instance()->MusicStateLoad(), 0);
    EXPECT_EQ(imageOf(title->m_MusicButton), "button_music.png");
    EXPECT_EQ(audio().lines(), Strings({"playEffect button1.wav pitch=1 pan=0 gain=1", "playMusic bgm1.mp3 loop"}));
}

TEST_F(TitleInput, EffectsSwitchTogglesWithoutAnyClick) {
    tap(kFx);
    EXPECT_EQ(isSound, 1);
    EXPECT_EQ(DataManager::get_instance()->SoundStateLoad(), 1);
    EXPECT_EQ(imageOf(title->m_FxButton), "button_fxoff.png");
    tap(kFx);
    EXPECT_EQ(isSound, 0);
    EXPECT_EQ(imageOf(title->m_FxButton), "button_fx.png");
    EXPECT_TRUE(audio().lines().empty());
    // With effects off the buttons press silently.
    tap(kFx);
    engine().touchDown(kStart);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_STARTGAME);
    EXPECT_TRUE(audio().lines().empty());
}

TEST_F(TitleInput, BackOpensTheExitQuestionAndBackAgainClosesItWithAShortLock) {
    CommonInterface* popups = CommonInterface::get_instance();
    engine().keyRelease(eng::KeyCode::Enter);
    engine().step();
    EXPECT_EQ(popups->m_PopupBg, nullptr);

    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    EXPECT_EQ(title->m_PopupState, PS_EXIT);
    ASSERT_NE(popups->m_PopupBg, nullptr);
    EXPECT_EQ(popups->m_PopupBg->m_Sprite->getParent(), title);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
    EXPECT_NE(popups->m_PopupYes, nullptr);

    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(12);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(18);  // 0.5 s after the key
    EXPECT_TRUE(input()->isEnabled());
}
