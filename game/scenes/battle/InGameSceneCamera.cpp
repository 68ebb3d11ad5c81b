// The battle's camera: the follow of the unit the player steers and the
// three pans (to a boss that has landed and back, and to the commander who
// took over). For now the camera stands still: the follow does nothing and
// each pan arrives in its first frame, with what its arrival does. The
// follow's moves of the battle layer, the pans' steps along their look
// points and the pans' points and ratio come with the camera.
#include "engine/action/Basic.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

namespace {

// Seconds the boss card shows before the pan back.
constexpr float kBossCardSec = 2.7f;

}  // namespace

// The layer's moves that mirror the steered unit's step, wind and cover
// included, inside the camera window, come with the camera.
void InGameScene::CameraFollow() {}

// The tutorial's follow, without wind and cover, comes with the camera.
void InGameScene::TutorialCameraFollow() {}

// Only the boss card's class for now; the two clamped look points and the
// pan ratio come with the camera.
void InGameScene::BossPanSetting() {
    for (CUnit* unit : m_UnitManager->m_UnitList)
        if (unit->m_Team == TEAM_B && unit->m_Category == ENEMY_BOSS) m_CountFunc->m_BossClass = unit->m_Class;
}

// Arrival: the boss card, and 2.7 s later the pan back.
void InGameScene::BossScrollIn() {
    m_GameState = GAME_BOSS_SHOW;
    m_Interface->AppearBossEffect(m_CountFunc->m_BossClass);
    SequenceNode()->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBossCardSec), eng::CallFunc::create(this, &InGameScene::SceneChange,
                                                                     static_cast<int>(GAME_BOSS_SCROLL_OUT))}));
}

// Arrival: the battle plays on.
void InGameScene::BossScrollOut() {
    m_GameState = GAME_PLAY;
    ResumeUnitsEffectsState();
}

// Arrival at the commander who took over: its mark, the banner slides out,
// and the battle plays on.
void InGameScene::ChangeCommanderScroll() {
    for (CUnit* unit : m_UnitManager->m_UnitList) {
        if (unit->m_isUser != USER_PLAYER) continue;
        unit->CommanderMarkCreate();
        m_Interface->CreateChangeCommander();
        m_GameState = GAME_PLAY;
        ResumeUnitsEffectsState();
        break;
    }
}

// The boss card goes before the pan back; the pan's points computed again
// come with the camera.
void InGameScene::SceneChange(int state) {
    if (state == GAME_BOSS_SCROLL_OUT) {
        if (m_Interface) m_Interface->DisappearBossEffect();
        BossPanSetting();
    }
    m_GameState = state;
}
