/*
 * Plays a battle through the real scene and writes down the units it builds. The constructor
 * brings the battle to its first play state, and playFrame() then steps the engine until the
 * battle's own frame counter moves. Every step, continue and kill ends in afterFrame(), which
 * keeps m_seen in line with the unit list, records new units and restores hit points. That shared
 * step is what keeps the orders complete and the units alive.
 */
#include "tests/game/battle/director/BattleDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "tests/support/EngineHarness.h"

namespace director_test {

namespace {

// Hit points no shot, touch or strike of one frame brings down.
constexpr float kOutOfReach = 1e9f;
// Damage that kills whatever the hit points.
constexpr int kKill = 2000000000;
// Engine frames a pan, a boss card or the start may take at most.
constexpr int kMostFramesBetweenPlayFrames = 3000;

}  // namespace

BattleDriver::BattleDriver(harness::EngineHarness& engine, long seed) : m_scenario(engine) {
    m_scenario.start(seed);
    // Input comes back half a second after the set-up; the first swipe
    // starts the play.
    for (int i = 0; i < kMostFramesBetweenPlayFrames && !engine.director()->getEventDispatcher()->isEnabled(); ++i)
        m_scenario.frames();
    // The swipe is of use only once the dispatcher is enabled, hence the wait above.
    m_scenario.swipe(DIRECT_UP);
    EXPECT_EQ(m_scenario.m_GameState, harness::BattleScenario::kPlay) << "the battle did not start";
    // Units already on the field are marked as seen before the first afterFrame(), so they get
    // their hit points but never appear as orders.
    for (CUnit* unit : m_scenario.m_Units->m_UnitList) m_seen.insert(unit);
    afterFrame();
}

void BattleDriver::playFrame() {
    CCountFunc* b = battle();
    const int before = b->m_PlayFrame;
    // Counted before the loop, so units built during a pan or card carry the number of the play
    // frame being waited for; the first call gives 1.
    ++frame;
    for (int i = 0; i < kMostFramesBetweenPlayFrames; ++i) {
        m_scenario.frames();
        afterFrame();
        if (b->m_PlayFrame != before) return;
    }
    ADD_FAILURE() << "no frame of normal play came in " << kMostFramesBetweenPlayFrames << " frames, state "
                  << m_scenario.m_GameState;
}

void BattleDriver::continueBattle() {
    m_scenario.m_Layer->ContinueBattle();
    afterFrame();
}

void BattleDriver::afterFrame() {
    std::vector<CUnit*>& units = m_scenario.m_Units->m_UnitList;
    // Units gone since: their addresses may come back for new ones.
    for (auto it = m_seen.begin(); it != m_seen.end();)
        it = std::find(units.begin(), units.end(), *it) == units.end() ? m_seen.erase(it) : std::next(it);
    for (CUnit* unit : units) {
        unit->m_MaxHp = unit->m_Hp = kOutOfReach;
        // The insert runs first, so units not run by the AI are remembered as well and merely not
        // recorded.
        if (!m_seen.insert(unit).second || unit->m_isUser != USER_AI) continue;
        // Category 3 with class 2 gives kind 32, and ordersOf() gets the 3 back by dividing by 10,
        // which holds while the class stays below 10.
        orders.push_back({frame, unit->m_Team, unit->m_Category * 10 + unit->m_Class, unit->m_Direct,
                          Battlefield::Current().ToLayer(unit->m_MapPos)});
    }
}

CUnit* BattleDriver::firstLiving(int category) const {
    for (CUnit* unit : m_scenario.m_Units->m_UnitList)
        if (unit->m_Team == TEAM_B && unit->m_Category == category && unit->m_UnitState != UNIT_STATE_DYING)
            return unit;
    ADD_FAILURE() << "no living enemy of category " << category << " to kill";
    return nullptr;
}

void BattleDriver::kill(CUnit* unit) {
    // firstLiving() has already reported the failure when it returns null.
    if (!unit) return;
    // The damage of 2000000000 exceeds the 1e9 hit points afterFrame() hands out, and still fits
    // in an int.
    unit->DamageUnit(kKill);
    // The cast relies on the callers, which pass only team B units of the enemy categories.
    static_cast<Enemy*>(unit)->SetDestroyUnit();
    const size_t before = m_scenario.m_Units->m_UnitList.size();
    m_scenario.m_Units->DestoryCheck(m_scenario.m_Layer, m_scenario.m_Hud);
    EXPECT_EQ(m_scenario.m_Units->m_UnitList.size(), before - 1) << "the dead was not removed";
    // Forgets the removed unit now, before another engine frame can build a new one at the same
    // address.
    afterFrame();
}

void BattleDriver::killSoldier(bool dog) { kill(firstLiving(dog ? ENEMY_DOG : ENEMY_SOLDIER)); }

void BattleDriver::killBoss() { kill(firstLiving(ENEMY_BOSS)); }

std::vector<UnitOrder> BattleDriver::ordersOf(int team, int category) const {
    std::vector<UnitOrder> out;
    for (const UnitOrder& o : orders)
        if (o.team == team && o.kind / 10 == category) out.push_back(o);
    return out;
}

int BattleDriver::bossAIFrame() const { return m_scenario.m_Layer->m_BossAIFrame; }

int BattleDriver::dogAIFrame() const { return m_scenario.m_Layer->m_DogAIFrame; }

}  // namespace director_test
