#include "game/battle/units/UnitManager.h"

#include <cassert>

#include "engine/scene/Sprite.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Projectiles.h"
#include "game/battle/units/Unit.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

CUnitManager* CUnitManager::instance = nullptr;

namespace {

// A shot's flash, then its bullet, leave the battle layer; then the shot goes.
void deleteShot(ProjectilesManager* shot) {
    shot->m_FlashImage.reset();
    shot->m_BulletImage.reset();
    delete shot;
}

}  // namespace

CUnitManager* CUnitManager::get_instance(void* layer) {
    if (!instance) instance = new CUnitManager();
    instance->m_CountFunc = CCountFunc::get_instance();
    instance->m_AnimationManager = AnimationManager::get_instance();
    instance->m_ImageLoading = ImageLoading::get_instance();
    instance->m_Layer = static_cast<eng::Node*>(layer);
    return instance;
}

void CUnitManager::releaseinstance() {
    if (!instance) return;
    delete instance;
    instance = nullptr;
}

CUnitManager::~CUnitManager() = default;

void CUnitManager::AddUnit(CUnit* unit) { m_UnitList.push_back(unit); }

// The battle scene empties the list when the battle is left, after the battle
// state is released and while the battle layer still exists. The units and
// their shots are deleted here rather than left to leak: no unit's or shot's
// clean-up reads the battle state, and their sprites still have the layer to
// leave (with the clean-up of their actions, so no call-back reaches a freed
// unit or shot).
void CUnitManager::DestoryUnit() {
    for (CUnit* unit : m_UnitList) {
        DeleteShots(unit);
        delete unit;
    }
    m_UnitList.clear();
}

void CUnitManager::DeleteShots(CUnit* unit) {
    for (ProjectilesManager* shot : unit->m_Projectiles) deleteShot(shot);
    unit->m_Projectiles.clear();
}

void CUnitManager::DestoryCheck(void* layer, InGameInterface* hud) {
    m_Layer = static_cast<eng::Node*>(layer);
    for (auto u = m_UnitList.begin(); u != m_UnitList.end(); ++u) {
        CUnit* unit = *u;
        // One finished shot per visited unit and call; later ones wait.
        std::vector<ProjectilesManager*>& shots = unit->m_Projectiles;
        for (auto s = shots.begin(); s != shots.end(); ++s) {
            if (!(*s)->m_Done) continue;
            deleteShot(*s);
            shots.erase(s);
            break;
        }
        if (!unit->isDestroyUnit()) continue;

        // The first destroyed unit goes, and this call ends with it.
        DeleteShots(unit);
        ReportDeath(unit, hud);
        unit->m_PanicImage.reset();
        unit->m_PanicImage2.reset();
        unit->m_NoticeImage.reset();
        unit->m_HpBackImage.reset();
        unit->m_HpImage.reset();
        unit->m_RangeImage.reset();
        unit->m_CommanderMark.reset();
        unit->m_CommanderMarkFlash.reset();
        unit->m_FireImage.reset();
        unit->m_PoisonImage.reset();
        unit->m_UnitImage.reset();
        delete unit;
        m_UnitList.erase(u);
        return;
    }
}

void CUnitManager::ReportDeath(CUnit* unit, InGameInterface* hud) {
    assert(hud && "the removal step reports to the battle HUD");
    CCountFunc* battle = m_CountFunc;
    if (unit->m_Team == TEAM_B) {
        hud->CreateKillCombo();
        hud->SetScore(unit->m_KillScore);
        hud->SetWave(battle->m_Wave);
        if (unit->m_Category == ENEMY_BOSS)
            battle->m_BossAlive = false;
        else if (unit->m_Category == ENEMY_SOLDIER)
            --battle->m_EnemyCount;
        battle->m_DogIdleTimer = 0;
        return;
    }
    if (unit->m_Category == UNIT_SOLDIER) --battle->m_AllyCount;
    if (unit->m_isUser == USER_PLAYER) HandOverCommand(unit, hud);
    if (--battle->m_SquadCount < 0) battle->m_SquadCount = 0;
    hud->SetAlly(battle->m_SquadCount);
}

void CUnitManager::HandOverCommand(CUnit* dead, InGameInterface* hud) {
    CCountFunc* battle = m_CountFunc;
    for (CUnit* unit : m_UnitList) {
        if (unit->m_Category != UNIT_COMMANDER || unit->m_Team != TEAM_A || unit->m_isUser != USER_AI ||
            unit->m_UnitState != UNIT_STATE_ACTIVE)
            continue;
        unit->m_isUser = USER_PLAYER;
        battle->m_ChangeCameraPos = dead->m_MapPos;
        battle->m_CommanderChanged = true;
        return;
    }
    // No commander left: a continue brings the commander back where it fell.
    if (const eng::Sprite* body = dead->m_UnitImage.Sprite()) battle->m_DeadCommanderPos = body->getPosition();
    hud->CreateResult();
    battle->m_GameOver = true;
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        CUnit* unit = m_UnitList[i];
        if (unit->m_UnitState != UNIT_STATE_ACTIVE) continue;
        if (unit->m_Team == TEAM_A)
            unit->DamageUnit(100000);
        else
            unit->m_UnitState = UNIT_STATE_HALT;  // a plain store: no state visuals
    }
}

void CUnitManager::SetDirectCheck(e_direction d) {
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        CUnit* unit = m_UnitList[i];
        if ((unit->m_Team == TEAM_A && unit->m_UnitState == UNIT_STATE_ACTIVE) || unit->m_isUser == USER_PLAYER)
            unit->SetDirectUnit(d);
    }
}

void CUnitManager::SetEnemyDirectCheck(e_direction d) {
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        CUnit* unit = m_UnitList[i];
        if (unit->m_Team == TEAM_B && unit->m_UnitState == UNIT_STATE_ACTIVE && unit->m_Category != ENEMY_SOLDIER &&
            unit->m_Category != ENEMY_DOG)
            unit->SetDirectUnit(d);
    }
}

void CUnitManager::PauseCheck() {
    for (size_t i = 0; i < m_UnitList.size(); ++i) m_UnitList[i]->PauseUnit();
}

void CUnitManager::ResumeCheck() {
    for (size_t i = 0; i < m_UnitList.size(); ++i) m_UnitList[i]->ResumeUnit();
}
