// The battle's input: touches and the back key. For now a touch steers the
// squad by its swipe (and the first one starts the play); the buttons with
// their two phases (pause, resume, quit, the result screen's OK, share and
// continue, the review request, the how-to pages), the tutorial's touch
// steps and the back key come with the battle input.
#include <cmath>

#include "game/app/AppActivity.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

void InGameScene::onKeyReleased(eng::KeyCode, eng::Event*) {}

bool InGameScene::TouchBegan(eng::Touch* touch, eng::Event*) {
    if (m_GameState == GAME_READY || m_GameState == GAME_PLAY) m_TouchBeganPos = touch->getLocation();
    return true;
}

// Up or down when the vertical distance is the larger, else right or left;
// a tap steers left.
void InGameScene::TouchEnded(eng::Touch* touch, eng::Event*) {
    if (m_GameState == GAME_READY || m_GameState == GAME_PLAY) {
        // The first touch-up of a battle, wherever it lands, starts the play.
        if (m_GameState == GAME_READY) {
            if (m_Interface) m_Interface->DeleteBestCondition();
            m_GameState = GAME_PLAY;
        }
        const eng::Point b = m_TouchBeganPos;
        const eng::Point e = touch->getLocation();
        const float dx = std::fabs(b.x - e.x);
        const float dy = std::fabs(b.y - e.y);
        if (TutorialState == TUTO_NONE && m_UnitManager) {
            e_direction direction;
            if (dx < dy)
                direction = e.y > b.y ? DIRECT_UP : DIRECT_DOWN;
            else
                direction = e.x > b.x ? DIRECT_RIGHT : DIRECT_LEFT;
            m_UnitManager->SetDirectCheck(direction);
        }
    }
    m_TouchButton = BUTTON_NONE;
}

void InGameScene::ReviewOpen() { AppActivity::CallStaticVoid("JniopenReview", "()V"); }
