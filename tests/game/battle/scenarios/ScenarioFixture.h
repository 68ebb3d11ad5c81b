#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/ui/ImageDraw.h"
#include "tests/support/BattleScenario.h"
#include "tests/support/GameFixture.h"

namespace scenario_test {

// Whole battles played by the battle scene (BattleScenario), with
// three quests as the title leaves them (rescue allies, defeat enemies, one
// kill combo), sound effects on and a seed per test. The battle is left at
// the end.
class ScenarioTest : public harness::GameFixture {
protected:
    ScenarioTest() {
        const int kinds[kQuestSlots] = {1, 8, 33};
        for (int i = 0; i < kQuestSlots; ++i) quest_data[i] = {kinds[i], QuestGoal(kinds[i], i), 0};
        isSound = 0;
        m_WaveSelect = 1;  // the wave-1 start button, as the title sets it before a battle
    }
    ~ScenarioTest() override { battle.reset(); }

    // A battle with `seed`, set up and past its drop-ins, still ready.
    void begin(long seed) {
        battle = std::make_unique<harness::BattleScenario>(engine());
        battle->start(seed);
        battle->frames(30);
    }

    harness::BattleScenario& b() { return *battle; }
    CCountFunc& state() { return *battle->m_Battle; }
    InGameInterface& hud() { return *battle->m_Hud; }
    const harness::HudReportLog& reports() const { return battle->m_Reports; }

    static eng::Point at(const CUnit* unit) { return unit->m_UnitImage->m_Sprite->getPosition(); }
    bool listed(const CUnit* unit) const {
        for (CUnit* u : battle->m_Units->m_UnitList)
            if (u == unit) return true;
        return false;
    }

    // One swipe towards `target` for the steered unit when it heads
    // elsewhere: up or down until it is within `across` points of the
    // target's height, then left or right. A detour is left to run.
    void steerTowards(eng::Point target, float across) {
        CUnit* player = battle->player();
        if (!player || player->m_DetourDirect != DIRECT_NONE) return;
        const eng::Point p = at(player);
        const float dx = target.x - p.x;
        const float dy = target.y - p.y;
        e_direction want;
        if (std::fabs(dy) > across)
            want = dy > 0 ? DIRECT_UP : DIRECT_DOWN;
        else
            want = dx > 0 ? DIRECT_RIGHT : DIRECT_LEFT;
        if (player->m_Direct != want || player->m_UnitState != UNIT_STATE_ACTIVE) battle->swipe(want);
    }

    // Frames (at most `limit`) until `done` answers true after one; false
    // when it never did. `each` runs before every frame.
    bool playUntil(const std::function<bool()>& done, int limit,
                   const std::function<void()>& each = [] {}) {
        for (int i = 0; i < limit; ++i) {
            each();
            battle->frames();
            if (done()) return true;
        }
        return false;
    }

    // Steers the commander onto the first ally, which waits for rescue,
    // until it has joined; false when it did not within `limit` frames.
    bool rescueFirstAlly(int limit = 4000) {
        Character* ally = firstAlly();
        if (!ally) return false;
        return playUntil([ally] { return ally->m_RopeImage == nullptr; }, limit,
                         [this, ally] { steerTowards(at(ally), 4); });
    }
    // The active enemy nearest the steered unit; null when there is none.
    CUnit* nearestEnemy() {
        CUnit* player = battle->player();
        CUnit* best = nullptr;
        float bestDistance = 0;
        for (CUnit* unit : battle->units(TEAM_B)) {
            if (!player || unit->m_UnitState != UNIT_STATE_ACTIVE) continue;
            const float d = std::hypot(at(unit).x - at(player).x, at(unit).y - at(player).y);
            if (!best || d < bestDistance) {
                best = unit;
                bestDistance = d;
            }
        }
        return best;
    }
    // Steers at `target` while it stands active, else at the nearest enemy,
    // so that it comes into the squad's attack boxes straight ahead.
    void hunt(CUnit* target) {
        if (target && listed(target) && target->m_UnitState == UNIT_STATE_ACTIVE)
            steerTowards(at(target), 20);
        else if (CUnit* enemy = nearestEnemy())
            steerTowards(at(enemy), 20);
    }
    Character* firstAlly() {
        for (CUnit* unit : battle->units(TEAM_A, UNIT_SOLDIER)) return static_cast<Character*>(unit);
        return nullptr;
    }

    std::unique_ptr<harness::BattleScenario> battle;
};

}  // namespace scenario_test
