// The title screen's own buttons and the back key's exit question.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/GLView.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/data/DataManager.h"
#include "game/data/LabelText.h"
#include "game/scenes/title/CommonInterface.h"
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
        DrawHandle MainScene::*button;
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

TEST_F(TitleInput, WithEffectsOffTheMusicSwitchMakesNoClick) {
    tap(kFx);
    tap(kMusic);
    EXPECT_EQ(isMusic, 1);
    tap(kMusic);
    EXPECT_EQ(isMusic, 0);
    EXPECT_EQ(audio().lines(), Strings({"stopMusic keep", "playMusic bgm1.mp3 loop"}));
}

// --- the popup states and the back key ----------------------------------------

namespace {

// Window points of the message popup's buttons (its origin lies at
// (122, 78) on a 568 x 320 window) and of the title's popup buttons.
const Point kMessageNo(177, 103);
const Point kMessageYes(391, 103);
const Point kMessageOk(284, 103);
const Point kHowToPlay(254, 35);
const Point kGameServices(374, 35);
const Point kHelpBack(284, 37);

class TitleStates : public TitleInput {
protected:
    CommonInterface* popups = nullptr;
    void SetUp() override {
        TitleInput::SetUp();
        popups = CommonInterface::get_instance();
    }
    void back() {
        engine().keyRelease(eng::KeyCode::Back);
        engine().step();
    }
    // The message state `state` with message `type` open over the title, as
    // the popup that asks the question sets it up.
    void showMessage(int state, int type) {
        title->m_PopupState = state;
        popups->CreatePopup(title, type);
        engine().step(24);
    }
    // Waits out a closing popup and a short lock.
    void settle() { engine().step(30); }
};

}  // namespace

TEST_F(TitleStates, TheBackKeyActsOncePerStateAsItsTableSays) {
    struct Case {
        const char* what;
        int state;
        int message;  // -1: no message; the state's popup is opened by its button or key
        int after;
        bool locks;
    };
    const Case cases[] = {
        {"title screen", PS_NONE, -1, PS_EXIT, false},
        {"exit question", PS_EXIT, -1, PS_NONE, true},
        {"how to play", PS_HOWTOPLAY, -1, PS_NONE, false},
        {"game services", PS_GAMECENTER, -1, PS_NONE, false},
        {"shop", PS_SHOP, -1, PS_NONE, true},
        {"not enough gold", PS_NO_GOLD, PM_NOT_ENOUGH_GOLD, PS_COMMANDER_SELECT, true},
        {"not enough bucks", PS_NO_CASH, PM_NOT_ENOUGH_CASH, PS_SHOP, true},
        {"play alone", PS_PLAY_ALONE, PM_PLAY_ALONE, PS_FRIEND, false},
        {"feature notice", PS_FEATURE_NOTICE, PM_MUD, PS_COMMANDER_SELECT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.message >= 0) {
            showMessage(c.state, c.message);
        } else if (c.state == PS_EXIT) {
            back();
            engine().step(24);
        } else if (c.state == PS_HOWTOPLAY) {
            tap(kHowToPlay);
        } else if (c.state == PS_GAMECENTER) {
            tap(kGameServices);
        } else if (c.state == PS_SHOP) {
            tap(kShop);
        }
        ASSERT_EQ(title->m_PopupState, c.state);

        back();
        EXPECT_EQ(title->m_PopupState, c.after);
        EXPECT_EQ(input()->isEnabled(), !c.locks);
        engine().step(11);
        if (c.state == PS_NONE) {
            // The exit question opened and stays.
            ASSERT_NE(popups->m_PopupBg, nullptr);
            EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
            EXPECT_TRUE(input()->isEnabled());
            popups->DeletePopup();
        } else {
            // What the state showed has shrunk away; a lock lasts 0.5 s.
            EXPECT_EQ(popups->m_PopupBg, nullptr);
            EXPECT_EQ(popups->m_HelpBg, nullptr);
            EXPECT_EQ(popups->m_GCBg, nullptr);
            EXPECT_EQ(popups->m_ShopBg, nullptr);
            EXPECT_EQ(input()->isEnabled(), !c.locks);
            engine().step(18);
            EXPECT_TRUE(input()->isEnabled());
        }
        title->m_PopupState = PS_NONE;  // back to the title for the next case
    }
}

// Every popup stands on the middle of the window, and a touch reaches its
// buttons where they are drawn whatever the window's height: here 426
// points, for the table, the small table and the message popup.
TEST_F(TitleStates, OnATallerWindowEachPopupsButtonsAnswerWhereTheyAreDrawn) {
    engine().director()->getOpenGLView()->setFrameSize(1136, 852);
    title = enterAgain();
    engine().step(30);
    ASSERT_FLOAT_EQ(DeviceWH::WH().y, 426.0f);
    // The window point at the middle of what `button` shows.
    auto drawnAt = [](const DrawHandle& button) {
        const eng::Rect box = button.Sprite()->getBoundingBox();
        return button.Sprite()->getParent()->convertToWorldSpace(Point(box.getMidX(), box.getMidY()));
    };
    struct Case {
        const char* what;
        const DrawHandle* opener;  // null: the back key
        int state;
        const DrawHandle* back;
    };
    const Case cases[] = {
        {"how to play", &title->m_HowToPlayButton, PS_HOWTOPLAY, &popups->m_HelpBackButton},
        {"game services", &title->m_GameCenterButton, PS_GAMECENTER, &popups->m_GCBackButton},
        {"exit question", nullptr, PS_EXIT, &popups->m_PopupNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.opener)
            tap(drawnAt(*c.opener));
        else
            back();
        engine().step(24);  // popped in
        ASSERT_EQ(title->m_PopupState, c.state);
        const Point at = drawnAt(*c.back);
        engine().touchDown(at);
        engine().step();
        EXPECT_EQ(title->m_TouchButton, TB_NO);
        engine().touchUp(at);
        engine().step();
        EXPECT_EQ(title->m_PopupState, PS_NONE);
        settle();
    }
}

TEST_F(TitleStates, TheExitQuestionsYesEndsTheProgramAndLeavesTheQuestionUp) {
    back();
    engine().step(24);
    engine().touchDown(kMessageYes);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_YES);
    EXPECT_FALSE(engine().director()->isEndRequested());
    engine().touchUp(kMessageYes);
    engine().step();
    EXPECT_TRUE(engine().director()->isEndRequested());
    EXPECT_EQ(title->m_PopupState, PS_EXIT);
    engine().step(12);
    EXPECT_NE(popups->m_PopupBg, nullptr);
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(TitleStates, TheExitQuestionsNoReturnsToTheTitleWithAShortLock) {
    back();
    engine().step(24);
    tap(kMessageNo);
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_FALSE(engine().director()->isEndRequested());
    engine().step(11);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    engine().step(18);
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(TitleStates, NoPressedAndReleasedOverYesDoesNothingAndBothShrinkBack) {
    back();
    engine().step(24);
    engine().touchDown(kMessageNo);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_NO);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_PopupNo), 1.1f);
    engine().touchUp(kMessageYes);
    engine().step(13);
    EXPECT_EQ(title->m_PopupState, PS_EXIT);
    EXPECT_FALSE(engine().director()->isEndRequested());
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_FLOAT_EQ(scaleOf(popups->m_PopupNo), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(popups->m_PopupYes), 1.0f);
}

TEST_F(TitleStates, TheSingleOkButtonAnswersAsNo) {
    struct Case {
        const char* what;
        int state;
        int message;
        int after;
    };
    const Case cases[] = {
        {"not enough bucks", PS_NO_CASH, PM_NOT_ENOUGH_CASH, PS_SHOP},
        {"feature notice", PS_FEATURE_NOTICE, PM_FIELD_WIDEST, PS_COMMANDER_SELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showMessage(c.state, c.message);
        audio().clear();
        engine().touchDown(kMessageOk);
        engine().step();
        EXPECT_EQ(title->m_TouchButton, TB_NO);
        EXPECT_EQ(audio().effects(), Strings({"button1.wav"}));
        engine().touchUp(kMessageOk);
        engine().step();
        EXPECT_EQ(title->m_PopupState, c.after);
        EXPECT_FALSE(input()->isEnabled());
        settle();
        EXPECT_EQ(popups->m_PopupBg, nullptr);
        title->m_PopupState = PS_NONE;
    }
}

TEST_F(TitleStates, TheTwoButtonMessagesNoReturnsBelowWithALock) {
    struct Case {
        const char* what;
        int state;
        int message;
        int after;
    };
    const Case cases[] = {
        {"not enough gold", PS_NO_GOLD, PM_NOT_ENOUGH_GOLD, PS_COMMANDER_SELECT},
        {"play alone", PS_PLAY_ALONE, PM_PLAY_ALONE, PS_FRIEND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showMessage(c.state, c.message);
        tap(kMessageNo);
        EXPECT_EQ(title->m_PopupState, c.after);
        EXPECT_FALSE(input()->isEnabled());
        settle();
        EXPECT_EQ(popups->m_PopupBg, nullptr);
        title->m_PopupState = PS_NONE;
    }
}

// A message still shrinking away refuses the next one; the title then stays
// where it was instead of waiting in the question's state with no buttons.
TEST_F(TitleStates, AnExitQuestionThatCannotOpenLeavesTheTitleAsItWas) {
    popups->CreatePopup(title, PM_NOT_ENOUGH_CASH);
    engine().step(24);
    popups->ClosePopup();
    back();
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_EQ(popups->m_PopupYes, nullptr);  // still the closing OK message
    engine().step(11);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    engine().touchDown(kStart);  // the title screen answers
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_STARTGAME);
    engine().touchUp(Point(560, 200));
    engine().step();
    back();
    EXPECT_EQ(title->m_PopupState, PS_EXIT);
    EXPECT_EQ(popups->m_PopupText->m_Label->getString(), "Exit Game?");
}

TEST_F(TitleStates, AnExitQuestionWhoseImageIsMissingLeavesTheTitleAsItWas) {
    std::remove((engine().assetRoot() + "/yesno_background.png").c_str());
    back();
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_EQ(popups->m_PopupBg, nullptr);
    engine().touchDown(kShop);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_SHOP);
}

// A touch-up lost to an input lock leaves no id behind: the next touch,
// started beside every button, does not close the exit question when it
// ends on the no button (whose id the lost press had recorded).
TEST_F(TitleStates, ATouchUpLostToALockLeavesNoIdForTheNextTouch) {
    back();
    engine().step(24);
    engine().touchDown(kMessageNo);
    engine().step();
    ASSERT_EQ(title->m_TouchButton, TB_NO);
    back();  // closes the question and locks input; the finger is still down
    ASSERT_FALSE(input()->isEnabled());
    engine().touchUp(kMessageNo);  // lost to the lock
    engine().step();
    settle();
    ASSERT_TRUE(input()->isEnabled());

    back();  // the question again
    engine().step(24);
    ASSERT_EQ(title->m_PopupState, PS_EXIT);
    engine().touchDown(Point(560, 300));
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
    engine().touchUp(kMessageNo);
    engine().step();
    EXPECT_EQ(title->m_PopupState, PS_EXIT);
    EXPECT_TRUE(input()->isEnabled());
    engine().step(12);
    EXPECT_NE(popups->m_PopupBg, nullptr) << "the question stays open";
}

// The id recorded in one state is judged by the block of the state the
// release finds: the help popup's back button shares its id with the
// message popup's no button.
TEST_F(TitleStates, ATouchIsJudgedAtReleaseByTheStateItEndsIn) {
    tap(kHowToPlay);
    engine().step(24);
    engine().touchDown(kHelpBack);
    engine().step();
    EXPECT_EQ(title->m_TouchButton, TB_NO);
    back();  // closes the help popup
    back();  // opens the exit question
    ASSERT_EQ(title->m_PopupState, PS_EXIT);
    engine().touchUp(kMessageNo);
    engine().step();
    EXPECT_EQ(title->m_PopupState, PS_NONE);
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(title->m_TouchButton, TB_NONE);
}

