// The battle's input: the two touch handlers, the back key and the store
// review.
//
// Buttons press in two phases (ButtonPress): the touch-down tests the
// buttons of the screen the scene state shows, in a fixed order, and
// records the first one hit (where the button can be switched off, only when
// it is at full opacity); the touch-up shrinks every button of that screen
// back and acts only when the touch ends on the recorded button. The touch-up
// of the ready and play states that is not a pause steers the squad.
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppActivity.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ButtonPress.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// The gold the share pays while its reward is available.
constexpr int kShareReward = 1000;
// The opacity of the dimmed share button.
constexpr uint8_t kDimmed = 100;
// The how-to pages are numbered 1 to 5.
constexpr int kHowtoFirstPage = 1;
constexpr int kHowtoLastPage = 5;

Point ScreenPoint(Point p) { return p; }
// The pause table, the result table and the how-to page.
Point TablePoint(Point p) { return PopupGeometry::Into(p, PopupGeometry::kTableHalf); }
// The review request, in the message popup.
Point MessagePoint(Point p) { return PopupGeometry::Into(p, PopupGeometry::kMessageHalf); }

// One button of a screen: its id, its element and whether it must be at
// full opacity to be pressed.
struct ScreenButton {
    int id;
    const DrawHandle* holder;
    bool needsEnabled;
};

// The buttons a scene state shows, in the order they are tested, and the
// mapping of a window point into the coordinates of their parent.
struct Screen {
    Point (*map)(Point) = ScreenPoint;
    ScreenButton buttons[3] = {};
    int count = 0;

    void add(int id, const DrawHandle& holder, bool needsEnabled) { buttons[count++] = {id, &holder, needsEnabled}; }
};

Screen ScreenOf(int state, const InGameInterface* hud) {
    Screen s;
    if (!hud) return s;
    switch (state) {
        case GAME_PLAY:
            s.add(BUTTON_PAUSE, hud->m_PauseButton, true);
            break;
        case GAME_PAUSE:
            s.map = TablePoint;
            s.add(BUTTON_RESUME, hud->m_ResumeButton, false);
            s.add(BUTTON_QUIT, hud->i_QuitBt, false);
            break;
        case GAME_RESULT:
            s.map = TablePoint;
            s.add(BUTTON_HOME, hud->m_ResultOkButton, false);
            s.add(BUTTON_SHARE, hud->m_ResultShareButton, true);
            s.add(BUTTON_CONTINUE, hud->m_ResultContinueButton, true);
            break;
        case GAME_REVIEW:
            s.map = MessagePoint;
            if (const CommonInterface* popup = hud->m_CommonInterface) {
                s.add(BUTTON_REVIEW_NO, popup->m_PopupNo, false);
                s.add(BUTTON_REVIEW_YES, popup->m_PopupYes, false);
            }
            break;
        case GAME_HOWTOPLAY:
            s.map = TablePoint;
            s.add(BUTTON_HOWTO_PREV, hud->m_HowtoLeftArrow, true);
            s.add(BUTTON_HOWTO_NEXT, hud->m_HowtoRightArrow, true);
            s.add(BUTTON_HOWTO_CLOSE, hud->m_HowtoStartButton, true);
            break;
        default:  // the ready state and the pans, the boss card: no buttons
            break;
    }
    return s;
}

}  // namespace

// --- the handlers -----------------------------------------------------------------

bool InGameScene::TouchBegan(eng::Touch* touch, eng::Event*) {
    const Point p = touch->getLocation();
    // Every touch starts with no button: a press whose touch-up never came
    // (input went off in between) acts for no later touch.
    m_TouchButton = BUTTON_NONE;
    if (m_GameState == GAME_READY || m_GameState == GAME_PLAY) m_TouchBeganPos = p;
    const Screen screen = ScreenOf(m_GameState, m_Interface);
    const Point q = screen.map(p);
    for (int i = 0; i < screen.count; ++i) {
        const ScreenButton& b = screen.buttons[i];
        if (ButtonPress::Press(*b.holder, q, b.id, m_TouchButton, b.needsEnabled)) break;
    }
    return true;
}

void InGameScene::TouchEnded(eng::Touch* touch, eng::Event*) {
    const Point p = touch->getLocation();
    const int state = m_GameState;
    const Screen screen = ScreenOf(state, m_Interface);
    for (int i = 0; i < screen.count; ++i) ButtonPress::ScaleBack(*screen.buttons[i].holder);
    const Point q = screen.map(p);
    int acted = BUTTON_NONE;
    for (int i = 0; i < screen.count; ++i) {
        const ScreenButton& b = screen.buttons[i];
        if (ButtonPress::Released(*b.holder, q, b.id, m_TouchButton)) {
            acted = b.id;
            break;
        }
    }
    if (acted != BUTTON_NONE)
        ButtonAction(acted);  // in play only the pause, which does not steer
    else if (state == GAME_READY || state == GAME_PLAY)
        PlayRelease(p);
    m_TouchButton = BUTTON_NONE;
}

void InGameScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    switch (m_GameState) {
        // Also while the tutorial runs, whatever the pause button shows.
        case GAME_PLAY: PauseBattle(); break;
        case GAME_PAUSE: ResumeBattle(); break;
        case GAME_RESULT:
            unschedule(&InGameScene::callEveryFrame);
            BackToTitle();
            break;
        default: break;
    }
}

void InGameScene::ReviewOpen() { AppActivity::CallStaticVoid("JniopenReview", "()V"); }

// --- what the buttons do ------------------------------------------------------------

void InGameScene::ButtonAction(int id) {
    InGameInterface* hud = m_Interface;
    switch (id) {
        case BUTTON_PAUSE: PauseBattle(); break;
        case BUTTON_RESUME: ResumeBattle(); break;
        // The pause has already stopped the frame loop.
        case BUTTON_QUIT:
            Dispatcher()->setEnabled(false);
            BackToTitle();
            break;
        case BUTTON_HOME:
            Dispatcher()->setEnabled(false);
            unschedule(&InGameScene::callEveryFrame);
            BackToTitle();
            break;
        case BUTTON_SHARE: ShareResult(); break;
        case BUTTON_CONTINUE: ContinueBattle(); break;
        case BUTTON_REVIEW_NO:
        case BUTTON_REVIEW_YES:
            m_GameState = GAME_RESULT;
            if (hud && hud->m_CommonInterface) hud->m_CommonInterface->ClosePopup();
            if (id == BUTTON_REVIEW_YES) ReviewOpen();
            break;
        case BUTTON_HOWTO_PREV:
            if (hud && hud->m_HowtoPageIndex > kHowtoFirstPage) {
                hud->m_HowtoPageIndex -= 1;
                hud->MoveTutorialHowtoPlay(hud->m_HowtoPageIndex);
            }
            break;
        case BUTTON_HOWTO_NEXT:
            if (hud && hud->m_HowtoPageIndex < kHowtoLastPage) {
                hud->m_HowtoPageIndex += 1;
                hud->MoveTutorialHowtoPlay(hud->m_HowtoPageIndex);
            }
            break;
        case BUTTON_HOWTO_CLOSE:
            if (hud) hud->CloseTutorialHowtoPlay();
            TutorialState = TUTO_SWIPE_RIGHT;
            m_GameState = GAME_READY;
            if (m_ImageLoading) m_ImageLoading->TutoHelpSceneTexDelete();
            Dispatcher()->setEnabled(false);
            // The first hint at once; input comes back a second later.
            SequenceNode()->runAction(eng::Sequence::create(
                {eng::CallFunc::create(this, &InGameScene::TutorialFunc, 1), eng::DelayTime::create(1.0f),
                 eng::CallFunc::create(this, &InGameScene::GameStartTouchEnable)}));
            break;
        default: break;
    }
}

void InGameScene::BackToTitle() {
    LeaveBattle(this);
    GoMainScene();
}

void InGameScene::ShareResult() {
    InGameInterface* hud = m_Interface;
    if (!hud) return;
    // Once per result screen: the dimmed button cannot be pressed again.
    hud->m_ResultShareButton.SetOpacity(kDimmed);
    const int wave = m_CountFunc ? m_CountFunc->m_Wave : 0;
    AppActivity::CallStaticVoid("CallSNS", "(IIII)V", static_cast<int>(DeviceWH::WhatLang()), m_WhoSelect, wave,
                                hud->m_Score);
    // The reward does not wait for the Java side.
    const DrawHandle& mark = hud->m_ResultShareIcon;
    if (mark.Sprite() && mark.Sprite()->getOpacity() == 255) {
        mark.SetOpacity(0);
        DataManager* data = DataManager::get_instance();
        eng::StoreStep step;
        data->ShareSave();
        data->GSave(data->GLoad() + kShareReward);
    }
}

// --- swipes ----------------------------------------------------------------------------

void InGameScene::PlayRelease(Point p) {
    // The first touch-up of a battle, wherever it lands, starts the play.
    if (m_GameState == GAME_READY) {
        if (m_Interface) m_Interface->DeleteBestCondition();
        m_GameState = GAME_PLAY;
    }
    const Point b = m_TouchBeganPos;
    const Point e = p;
    const float dx = std::fabs(b.x - e.x);
    const float dy = std::fabs(b.y - e.y);
    if (TutorialState != TUTO_NONE) {
        TutorialTouch(b, e, dx, dy);
        return;
    }
    // No minimum distance: a tap steers left, equal distances horizontally.
    e_direction d;
    if (dx < dy)
        d = e.y > b.y ? DIRECT_UP : DIRECT_DOWN;
    else
        d = e.x > b.x ? DIRECT_RIGHT : DIRECT_LEFT;
    if (m_UnitManager) m_UnitManager->SetDirectCheck(d);
}
