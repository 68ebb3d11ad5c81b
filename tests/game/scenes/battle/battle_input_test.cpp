// The battle's input: the two-phase buttons and the buttons of each scene
// state, swipe steering, the back key, the pause and its resume, the quit
// and the result screen's OK, the share, the review answers and the
// how-to pages' buttons.
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/GLView.h"
#include "game/app/DeviceWH.h"
#include "game/battle/units/Unit.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/battle/BattleInputFixture.h"

using eng::Point;

namespace {

// A unit that notes the directions and the pauses it is given.
struct NotingUnit : CUnit {
    std::vector<std::string>* notes = nullptr;
    void SetDirectUnit(e_direction d) override { notes->push_back("dir " + std::to_string(d)); }
    void PauseUnit() override { notes->push_back("pause"); }
    void ResumeUnit() override { notes->push_back("resume"); }
};

class BattleInputTest : public battletest::BattleInput {
protected:
    // The unit the player steers, handed to the unit manager.
    NotingUnit* addSteeredUnit() {
        auto* unit = new NotingUnit();
        unit->notes = &notes;
        unit->m_Team = TEAM_A;
        unit->m_isUser = USER_PLAYER;
        unit->m_UnitState = UNIT_STATE_HALT;
        CUnitManager::instance->AddUnit(unit);
        return unit;
    }
    Point onPauseButton() {
        const eng::Rect box = hud()->m_PauseButton->m_Sprite->getBoundingBox();
        return Point(box.getMidX(), box.getMidY());
    }
    // The how-to pages as the tutorial's overlay shows them: a 460 x 300 page
    // with the two arrows and the start button on it.
    void showHowtoPages() {
        InGameInterface* top = hud();
        top->m_HowtoPage = new ImageDraw(top, "table_background.png", Point(0.5f, 0.5f), 255, Point(284, 160), 30);
        eng::Sprite* page = top->m_HowtoPage->m_Sprite;
        top->m_HowtoLeftArrow = new ImageDraw(page, "button_ok.png", Point(0, 0.5f), 255, Point(5, 150), 31);
        top->m_HowtoRightArrow = new ImageDraw(page, "button_ok.png", Point(1, 0.5f), 255, Point(455, 150), 31);
        top->m_HowtoStartButton = new ImageDraw(page, "button_ok.png", Point(0.5f, 0), 255, Point(230, 5), 31);
        top->m_HowtoPageIndex = 1;
        battle()->m_GameState = GAME_HOWTOPLAY;
    }
    void showReviewRequest() {
        hud()->m_CommonInterface->CreatePopup(hud(), PM_RATE_GAME);
        battle()->m_GameState = GAME_REVIEW;
    }
    std::vector<std::string> javaCalls(const std::string& method) {
        std::vector<std::string> out;
        for (const std::string& line : java().lines())
            if (line.compare(0, method.size(), method) == 0) out.push_back(line);
        return out;
    }

    std::vector<std::string> notes;
};

}  // namespace

// --- the two-phase buttons ----------------------------------------------------------

TEST_F(BattleInputTest, AButtonActsOnlyWhenPressedAndReleasedOnItself) {
    startWithInput();
    pauseByButton();
    ASSERT_EQ(battle()->m_GameState, GAME_PAUSE);
    const Point resume = onTableButton(hud()->m_ResumeButton);
    const Point quit = onTableButton(hud()->i_QuitBt);

    struct Case {
        const char* what;
        Point down;
        Point up;
        bool resumes;
    };
    const Case cases[] = {
        {"press and release on resume", resume, resume, true},
        {"press on resume, slide off", resume, nowhere(), false},
        {"press elsewhere, release on resume", nowhere(), resume, false},
        {"press on resume, release on quit", resume, quit, false},
        {"press on quit, release on resume", quit, resume, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (battle()->m_GameState != GAME_PAUSE) pauseByButton();
        ASSERT_EQ(battle()->m_GameState, GAME_PAUSE);
        touch(c.down, c.up);
        EXPECT_EQ(battle()->m_GameState, c.resumes ? GAME_PLAY : GAME_PAUSE);
        EXPECT_EQ(battle()->m_TouchButton, BUTTON_NONE);
        ASSERT_NE(CCountFunc::instance, nullptr);  // the quit never acted
    }
}

TEST_F(BattleInputTest, APressClicksAndGrowsTheButtonAndEveryButtonShrinksBackAtTheRelease) {
    startWithInput();
    pauseByButton();
    isSound = 0;
    audio().clear();
    eng::Sprite* resume = hud()->m_ResumeButton->m_Sprite;
    eng::Sprite* quit = hud()->i_QuitBt->m_Sprite;
    engine().step(30);  // the popup has popped in

    engine().touchDown(onTableButton(hud()->i_QuitBt));
    engine().step();
    EXPECT_EQ(battle()->m_TouchButton, BUTTON_QUIT);
    EXPECT_FLOAT_EQ(quit->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(resume->getScale(), 1.0f);
    EXPECT_EQ(audio().effects(), std::vector<std::string>{"button1.wav"});

    // Released off it: both buttons run their way back to 1 over 0.2 s.
    quit->setScale(1.1f);
    resume->setScale(1.3f);
    engine().touchUp(nowhere());
    engine().step();
    EXPECT_EQ(battle()->m_TouchButton, BUTTON_NONE);
    EXPECT_GT(quit->getScale(), 1.0f);
    EXPECT_GT(resume->getScale(), 1.0f);
    engine().step(12);
    EXPECT_FLOAT_EQ(quit->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(resume->getScale(), 1.0f);

    // With the effects off the press is silent.
    isSound = 1;
    audio().clear();
    engine().touchDown(onTableButton(hud()->m_ResumeButton));
    engine().step();
    EXPECT_EQ(battle()->m_TouchButton, BUTTON_RESUME);
    EXPECT_TRUE(audio().effects().empty());
}

// Which button each screen presses, and which of them must be at full
// opacity: the pause, share, continue and how-to buttons must; the resume,
// quit, OK and the review answers can be pressed whatever their opacity.
TEST_F(BattleInputTest, EachStatePressesItsOwnButtonsAndTestsOpacityOnlyWhereItMust) {
    DataManager::get_instance()->CSave(10);  // the continue is affordable
    startWithInput();
    tap(nowhere());  // play
    InGameInterface* top = hud();
    InGameScene* layer = battle();
    top->CreatePause(0);
    gameOver();  // the result table (over the pause table: both exist)
    showReviewRequest();
    showHowtoPages();
    input()->setEnabled(true);
    CommonInterface* popup = top->m_CommonInterface;
    // A made-up boss pan may arrive and show its card: name a boss for it.
    CCountFunc::instance->m_BossClass = 1;

    struct Case {
        const char* what;
        int state;
        ImageDraw* button;
        bool onScreen;  // hit-tested at the window point itself
        bool onMessage; // in the message popup's coordinates
        int id;
        bool dimmedPresses;
    };
    const Case cases[] = {
        {"pause", GAME_PLAY, top->m_PauseButton, true, false, BUTTON_PAUSE, false},
        {"resume", GAME_PAUSE, top->m_ResumeButton, false, false, BUTTON_RESUME, true},
        {"quit", GAME_PAUSE, top->i_QuitBt, false, false, BUTTON_QUIT, true},
        {"OK", GAME_RESULT, top->m_ResultOkButton, false, false, BUTTON_HOME, true},
        {"share", GAME_RESULT, top->m_ResultShareButton, false, false, BUTTON_SHARE, false},
        {"continue", GAME_RESULT, top->m_ResultContinueButton, false, false, BUTTON_CONTINUE, false},
        {"review no", GAME_REVIEW, popup->m_PopupNo, false, true, BUTTON_REVIEW_NO, true},
        {"review yes", GAME_REVIEW, popup->m_PopupYes, false, true, BUTTON_REVIEW_YES, true},
        {"previous page", GAME_HOWTOPLAY, top->m_HowtoLeftArrow, false, false, BUTTON_HOWTO_PREV, false},
        {"next page", GAME_HOWTOPLAY, top->m_HowtoRightArrow, false, false, BUTTON_HOWTO_NEXT, false},
        {"start", GAME_HOWTOPLAY, top->m_HowtoStartButton, false, false, BUTTON_HOWTO_CLOSE, false},
    };
    const int states[] = {GAME_READY, GAME_PLAY, GAME_PAUSE, GAME_RESULT, GAME_CHANGE_COMMANDER,
                          GAME_BOSS_SCROLL_IN, GAME_BOSS_SCROLL_OUT, GAME_REVIEW, GAME_HOWTOPLAY, GAME_BOSS_SHOW};
    // The press only: the touch-down on the button, then a release far off
    // that acts for nothing.
    auto pressOn = [&](const Case& c, int state) {
        layer->m_GameState = state;
        c.button->m_Sprite->setScale(1.0f);
        const Point p = c.onScreen ? middleOf(c.button) : c.onMessage ? onMessageButton(c.button) : onTableButton(c.button);
        engine().touchDown(p);
        engine().step();
        const int pressed = layer->m_TouchButton;
        layer->m_GameState = GAME_BOSS_SHOW;  // a state without buttons for the release
        engine().touchUp(p);
        engine().step();
        return pressed;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.button, nullptr);
        ASSERT_NE(c.button->m_Sprite, nullptr);
        c.button->m_Sprite->setOpacity(255);  // the pause popup dimmed the pause button
        for (int state : states) {
            SCOPED_TRACE("state " + std::to_string(state));
            // Other screens have buttons of their own at the same places.
            if (state == c.state)
                EXPECT_EQ(pressOn(c, state), c.id);
            else
                EXPECT_NE(pressOn(c, state), c.id);
        }
        c.button->m_Sprite->setOpacity(100);
        EXPECT_EQ(pressOn(c, c.state), c.dimmedPresses ? c.id : BUTTON_NONE) << "dimmed";
        c.button->m_Sprite->setOpacity(0);
        EXPECT_EQ(pressOn(c, c.state), c.dimmedPresses ? c.id : BUTTON_NONE) << "hidden";
        c.button->m_Sprite->setOpacity(255);
    }
}

TEST_F(BattleInputTest, AButtonThatWasPressedBeforeInputWentOffDoesNotActForALaterTouch) {
    startWithInput();
    tap(nowhere());  // play
    addSteeredUnit();
    engine().touchDown(onPauseButton());
    engine().step();
    ASSERT_EQ(battle()->m_TouchButton, BUTTON_PAUSE);
    // Input goes off before the release (a game over, a tutorial step): the
    // touch-up is lost.
    input()->setEnabled(false);
    engine().touchUp(onPauseButton());
    engine().step();
    input()->setEnabled(true);

    // A new touch that starts off the button and ends on it.
    touch(Point(400, 200), onPauseButton());
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(hud()->m_PauseTable, nullptr);
    EXPECT_EQ(notes, std::vector<std::string>{"dir 4"});  // a swipe to the right instead
}

// --- swipes ---------------------------------------------------------------------------

TEST_F(BattleInputTest, ATouchUpInPlaySteersBySwipeWithNoMinimumDistance) {
    startWithInput();
    tap(nowhere());  // play
    addSteeredUnit();
    struct Case {
        const char* what;
        Point down;
        Point up;
        int direction;
    };
    const Case cases[] = {
        {"a tap", Point(200, 150), Point(200, 150), DIRECT_LEFT},
        {"right", Point(200, 150), Point(300, 150), DIRECT_RIGHT},
        {"left", Point(200, 150), Point(100, 150), DIRECT_LEFT},
        {"up", Point(200, 150), Point(200, 250), DIRECT_UP},
        {"down", Point(200, 150), Point(200, 50), DIRECT_DOWN},
        {"a pixel up", Point(200, 150), Point(200, 151), DIRECT_UP},
        {"equal, up and right", Point(200, 150), Point(250, 200), DIRECT_RIGHT},
        {"equal, down and left", Point(200, 150), Point(150, 100), DIRECT_LEFT},
        {"mostly up, a little left", Point(200, 150), Point(190, 220), DIRECT_UP},
        {"mostly down, a little right", Point(200, 150), Point(215, 60), DIRECT_DOWN},
        {"mostly right, a little down", Point(200, 150), Point(290, 100), DIRECT_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notes.clear();
        touch(c.down, c.up);
        EXPECT_EQ(notes, std::vector<std::string>{"dir " + std::to_string(c.direction)});
        EXPECT_EQ(battle()->m_TouchBeganPos, c.down);
    }
}

TEST_F(BattleInputTest, TheFirstTouchUpStartsThePlayAndSteersWhereverItLands) {
    startWithInput();
    addSteeredUnit();
    // In the ready state the pause button cannot be pressed: the touch on it
    // is a tap.
    engine().touchDown(onPauseButton());
    engine().step();
    EXPECT_EQ(battle()->m_TouchButton, BUTTON_NONE);
    engine().touchUp(onPauseButton());
    engine().step();
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(hud()->m_PauseTable, nullptr);
    EXPECT_EQ(notes, std::vector<std::string>{"dir 2"});
}

TEST_F(BattleInputTest, APausePressReleasedOffTheButtonSteersFromWhereTheTouchBegan) {
    startWithInput();
    tap(nowhere());
    addSteeredUnit();
    const Point pause = onPauseButton();
    touch(pause, pause + Point(0, -200));
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(notes, std::vector<std::string>{"dir 1"});
    // A touch that starts elsewhere and ends on the button does not pause.
    notes.clear();
    touch(pause + Point(-300, 0), pause);
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(notes, std::vector<std::string>{"dir 4"});
}

TEST_F(BattleInputTest, DuringTheTutorialTheTouchUpDoesNotSteerTheSquad) {
    startWithInput();
    addSteeredUnit();
    TutorialState = TUTO_SWIPE_RIGHT;
    // A swipe left, which would steer the squad left, is no gesture the
    // waiting step takes.
    touch(Point(300, 150), Point(100, 150));
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);  // the first touch-up still starts the play
    EXPECT_TRUE(notes.empty());
}

// --- pause, resume and the back key --------------------------------------------------

TEST_F(BattleInputTest, ThePauseStopsTheLoopAndEverythingAndTheResumeStartsThemAgain) {
    startWithInput();
    tap(nowhere());
    addSteeredUnit();
    InGameScene* layer = battle();
    ASSERT_TRUE(layer->isScheduled(&InGameScene::callEveryFrame));

    notes.clear();
    tap(onPauseButton());
    EXPECT_EQ(layer->m_GameState, GAME_PAUSE);
    EXPECT_FALSE(layer->isScheduled(&InGameScene::callEveryFrame));
    ASSERT_NE(hud()->m_PauseTable, nullptr);
    EXPECT_EQ(hud()->m_PauseButton->m_Sprite->getOpacity(), 100);
    EXPECT_EQ(notes, std::vector<std::string>{"pause"});  // and no steering

    notes.clear();
    tap(onTableButton(hud()->m_ResumeButton));
    EXPECT_EQ(layer->m_GameState, GAME_PLAY);
    EXPECT_TRUE(layer->isScheduled(&InGameScene::callEveryFrame));
    EXPECT_EQ(hud()->m_PauseTable, nullptr);
    EXPECT_EQ(hud()->m_ResumeButton, nullptr);
    EXPECT_EQ(hud()->m_PauseButton->m_Sprite->getOpacity(), 255);
    EXPECT_EQ(notes, std::vector<std::string>{"resume"});
}

TEST_F(BattleInputTest, APauseThatCameInTheReadyStateResumesIntoPlay) {
    startWithInput();
    InGameScene* layer = battle();
    // As the background pause leaves it.
    layer->unschedule(&InGameScene::callEveryFrame);
    layer->m_GameState = GAME_PAUSE;
    hud()->CreatePause(0);
    tap(onTableButton(hud()->m_ResumeButton));
    EXPECT_EQ(layer->m_GameState, GAME_PLAY);
    EXPECT_TRUE(layer->isScheduled(&InGameScene::callEveryFrame));
}

TEST_F(BattleInputTest, TheBackKeyPausesResumesOrLeavesByState) {
    struct Case {
        const char* what;
        int state;
        int after;    // the state afterwards; -1: the battle was left
    };
    const Case cases[] = {
        {"ready", GAME_READY, GAME_READY},
        {"play", GAME_PLAY, GAME_PAUSE},
        {"pause", GAME_PAUSE, GAME_PLAY},
        {"result", GAME_RESULT, -1},
        {"commander change", GAME_CHANGE_COMMANDER, GAME_CHANGE_COMMANDER},
        {"boss pan in", GAME_BOSS_SCROLL_IN, GAME_BOSS_SCROLL_IN},
        {"boss pan out", GAME_BOSS_SCROLL_OUT, GAME_BOSS_SCROLL_OUT},
        {"review request", GAME_REVIEW, GAME_REVIEW},
        {"how-to pages", GAME_HOWTOPLAY, GAME_HOWTOPLAY},
        {"boss card", GAME_BOSS_SHOW, GAME_BOSS_SHOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithInput();
        InGameScene* layer = battle();
        layer->setKeyboardEnabled(true);
        if (c.state == GAME_PAUSE) {
            tap(nowhere());
            pauseByButton();
        }
        layer->m_GameState = c.state;
        // The frame loop would move a made-up state on (a pan ends, say):
        // there only the keys may act.
        const bool madeUp = c.state != GAME_READY && c.state != GAME_PLAY && c.state != GAME_PAUSE;
        if (madeUp) layer->unschedule(&InGameScene::callEveryFrame);

        // Another key does nothing.
        engine().keyRelease(eng::KeyCode::Enter);
        engine().step();
        ASSERT_EQ(layer->m_GameState, c.state);

        engine().keyRelease(eng::KeyCode::Back);
        engine().step();
        if (c.after < 0) {
            EXPECT_EQ(CCountFunc::instance, nullptr);
            EXPECT_NE(runningTitle(), nullptr);
            EXPECT_FALSE(input()->isEnabled());
            continue;
        }
        ASSERT_EQ(battle(), layer);
        EXPECT_EQ(layer->m_GameState, c.after);
        EXPECT_EQ(hud()->m_PauseTable != nullptr, c.after == GAME_PAUSE);
        EXPECT_EQ(layer->isScheduled(&InGameScene::callEveryFrame), !madeUp && c.after != GAME_PAUSE);
        leaveBattle();
        engine().step();
    }
}

TEST_F(BattleInputTest, TheBackKeyPausesDuringTheTutorialThoughThePauseButtonIsDimmed) {
    startWithInput();
    InGameScene* layer = battle();
    layer->setKeyboardEnabled(true);
    layer->m_GameState = GAME_PLAY;
    // The hint waiting for a swipe down: a tap moves nothing on.
    TutorialState = TUTO_SWIPE_DOWN;
    hud()->m_PauseButton->m_Sprite->setOpacity(100);
    tap(onPauseButton());
    ASSERT_EQ(layer->m_GameState, GAME_PLAY);  // the dimmed button does nothing
    engine().keyRelease(eng::KeyCode::Back);
    engine().step();
    EXPECT_EQ(layer->m_GameState, GAME_PAUSE);
    EXPECT_NE(hud()->m_PauseTable, nullptr);
}

// --- leaving the battle ----------------------------------------------------------------

TEST_F(BattleInputTest, QuitFromThePausePopupAndOkOnTheResultScreenLeaveForTheTitle) {
    for (bool fromResult : {false, true}) {
        SCOPED_TRACE(fromResult ? "OK" : "quit");
        startWithInput();
        tap(nowhere());
        InGameScene* layer = battle();
        InGameInterface* top = hud();
        // The new title replaces the battle in the frame of the touch-up;
        // the two layers are kept a little longer to look at them.
        layer->retain();
        top->retain();
        if (fromResult) {
            gameOverAndWait();
            tap(onTableButton(top->m_ResultOkButton));
        } else {
            pauseByButton();
            tap(onTableButton(top->i_QuitBt));
        }
        EXPECT_NE(runningTitle(), nullptr);
        EXPECT_FALSE(input()->isEnabled());
        EXPECT_FALSE(layer->isScheduled(&InGameScene::callEveryFrame));
        EXPECT_EQ(CCountFunc::instance, nullptr);
        EXPECT_EQ(CUnitManager::instance, nullptr);
        EXPECT_EQ(CEffectManager::instance, nullptr);
        EXPECT_EQ(top->getChildrenCount(), 0u);  // the HUD took everything down
        top->release();
        layer->release();
    }
}

// --- share and review --------------------------------------------------------------------

TEST_F(BattleInputTest, ShareCallsTheJavaSideOnceAndPaysItsRewardWhileAvailable) {
    m_WhoSelect = 3;
    startWithInput();
    tap(nowhere());
    CCountFunc::instance->m_Wave = 12;
    hud()->SetScore(4567);
    DataManager* data = DataManager::get_instance();
    gameOverAndWait();
    const int gold = data->GLoad();
    ASSERT_NE(hud()->m_ResultShareIcon, nullptr);
    java().clear();

    tap(onTableButton(hud()->m_ResultShareButton));
    EXPECT_EQ(javaCalls("CallSNS"), std::vector<std::string>{"CallSNS(IIII)V 1,3,12,4567"});
    EXPECT_EQ(hud()->m_ResultShareButton->m_Sprite->getOpacity(), 100);
    EXPECT_EQ(hud()->m_ResultShareIcon->m_Sprite->getOpacity(), 0);
    EXPECT_EQ(data->GLoad(), gold + 1000);
    EXPECT_FALSE(data->ShareLoad());  // 20 hours from now

    // A second touch on the dimmed button does nothing.
    tap(onTableButton(hud()->m_ResultShareButton));
    EXPECT_EQ(javaCalls("CallSNS").size(), 1u);
    EXPECT_EQ(data->GLoad(), gold + 1000);
}

TEST_F(BattleInputTest, ShareWithoutTheRewardStillCallsAndAMissingJavaMethodStillPays) {
    struct Case {
        const char* what;
        bool rewardDue;
        bool javaPresent;
        int calls;
        int paid;
    };
    const Case cases[] = {
        {"cooldown running", false, true, 1, 0},
        {"no CallSNS on the Java side", true, false, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useRecordingStore();  // a fresh store for each case
        DataManager* data = DataManager::get_instance();
        if (!c.rewardDue) data->ShareSave();
        if (!c.javaPresent) leaveOut("CallSNS", "(IIII)V");
        startWithInput();
        tap(nowhere());
        gameOverAndWait();
        EXPECT_EQ(hud()->m_ResultShareIcon != nullptr, c.rewardDue);
        const int gold = data->GLoad();
        java().clear();
        tap(onTableButton(hud()->m_ResultShareButton));
        EXPECT_EQ(javaCalls("CallSNS").size(), static_cast<size_t>(c.calls));
        EXPECT_EQ(data->GLoad(), gold + c.paid);
        EXPECT_EQ(hud()->m_ResultShareButton->m_Sprite->getOpacity(), 100);
        leaveBattle();
        engine().step();
    }
}

TEST_F(BattleInputTest, BothReviewAnswersReturnToTheResultScreenAndOnlyYesOpensTheStore) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        DataManager::get_instance()->ReviewSave(5);
        startWithInput();
        tap(nowhere());
        gameOverAndWait();
        InGameScene* layer = battle();
        CommonInterface* popup = hud()->m_CommonInterface;
        ASSERT_EQ(layer->m_GameState, GAME_REVIEW);
        ASSERT_NE(popup->m_PopupBg, nullptr);
        java().clear();

        tap(onMessageButton(yes ? popup->m_PopupYes : popup->m_PopupNo));
        EXPECT_EQ(layer->m_GameState, GAME_RESULT);
        EXPECT_EQ(javaCalls("JniopenReview"),
                  yes ? std::vector<std::string>{"JniopenReview()V"} : std::vector<std::string>{});
        EXPECT_NE(popup->m_PopupBg, nullptr);  // closing
        engine().step(12);
        EXPECT_EQ(popup->m_PopupBg, nullptr);
        EXPECT_NE(hud()->m_ResultTable, nullptr);  // the result screen stays
        leaveBattle();
        engine().step();
    }
}

// --- the how-to pages ------------------------------------------------------------------------

TEST_F(BattleInputTest, TheHowtoArrowsStopAtTheFirstAndTheLastPage) {
    startWithInput();
    showHowtoPages();
    InGameInterface* top = hud();
    const Point prev = onTableButton(top->m_HowtoLeftArrow);
    const Point next = onTableButton(top->m_HowtoRightArrow);
    tap(prev);
    EXPECT_EQ(top->m_HowtoPageIndex, 1);
    for (int page = 2; page <= 5; ++page) {
        tap(next);
        EXPECT_EQ(top->m_HowtoPageIndex, page);
    }
    tap(next);
    EXPECT_EQ(top->m_HowtoPageIndex, 5);
    tap(prev);
    EXPECT_EQ(top->m_HowtoPageIndex, 4);
    EXPECT_EQ(battle()->m_GameState, GAME_HOWTOPLAY);
}

TEST_F(BattleInputTest, TheStartButtonBeginsTheTutorialWithInputOffForASecond) {
    ImageLoading* textures = ImageLoading::get_instance();
    textures->TutoHelpSceneTexLoad();
    ASSERT_NE(textures->m_Texture[60], nullptr);
    startWithInput();
    TutorialState = TUTO_HOWTOPLAY;
    showHowtoPages();
    tap(onTableButton(hud()->m_HowtoStartButton));
    EXPECT_EQ(TutorialState, TUTO_SWIPE_RIGHT);
    EXPECT_EQ(battle()->m_GameState, GAME_READY);
    for (int slot = 60; slot <= 64; ++slot) EXPECT_EQ(textures->m_Texture[slot], nullptr) << slot;
    // A second from the frame of the touch-up.
    EXPECT_FALSE(input()->isEnabled());
    engine().step(58);
    EXPECT_FALSE(input()->isEnabled());
    engine().step(1);
    EXPECT_TRUE(input()->isEnabled());
    // The tutorial dims the pause button when input returns.
    EXPECT_EQ(hud()->m_PauseButton->m_Sprite->getOpacity(), 100);
}

// --- the popups' place on the window -------------------------------------------------

// The tables and the review request stand on the middle of the window, and
// a touch reaches their buttons where they are drawn whatever its height:
// here 426 points.
TEST_F(BattleInputTest, OnATallerWindowThePauseTableAndTheReviewRequestAnswerWhereTheyAreDrawn) {
    engine().director()->getOpenGLView()->setFrameSize(1136, 852);
    ASSERT_FLOAT_EQ(DeviceWH::WH().y, 426.0f);
    DataManager::get_instance()->ReviewSave(5);
    startWithInput();
    // The window point at the middle of what `button` shows.
    auto drawnAt = [](const ImageDraw* button) {
        const eng::Rect box = button->m_Sprite->getBoundingBox();
        return button->m_Sprite->getParent()->convertToWorldSpace(Point(box.getMidX(), box.getMidY()));
    };
    InGameScene* layer = battle();
    pauseByButton();
    engine().step(24);  // popped in
    ASSERT_EQ(layer->m_GameState, GAME_PAUSE);
    tap(drawnAt(hud()->m_ResumeButton));
    EXPECT_EQ(layer->m_GameState, GAME_PLAY);

    gameOverAndWait();
    ASSERT_EQ(layer->m_GameState, GAME_REVIEW);
    tap(drawnAt(hud()->m_CommonInterface->m_PopupNo));
    EXPECT_EQ(layer->m_GameState, GAME_RESULT);
}
