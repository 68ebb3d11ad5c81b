// A long battle steered by random swipes: it runs to its game over without
// a crash, and after every frame each unit stands on the battlefield where
// its map point says and every counter of the battle state and the HUD
// agrees with the units on the field.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "game/app/AppGlobals.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Projectiles.h"
#include "tests/game/battle/scenarios/ScenarioFixture.h"

using eng::Point;
using scenario_test::ScenarioTest;

namespace {

class EnduranceTest : public ScenarioTest {
protected:
    // What is wrong with the battle after a frame; "" when nothing is.
    std::string fault() {
        std::ostringstream out;
        CCountFunc& s = state();
        const Point origin = CCountFunc::MapOrigin();
        const float playW = 1024.0f - 32 * d_GameBGResizeWidth;
        const float playH = 768.0f - 32 * d_GameBGResizeHeight;
        // The walk limits let a unit's map point reach 15 below the bottom
        // edge and a step past a limit; a guard may land on the very edge.
        const float reach = 24;
        int squad = 0, soldiers = 0, enemySoldiers = 0, bosses = 0, steered = 0;
        for (CUnit* unit : b().m_Units->m_UnitList) {
            const int kind = unit->m_Category * 10 + unit->m_Class;
            const Point p = at(unit);
            const Point m = unit->m_MapPos;
            if (unit->m_UnitState != UNIT_STATE_DROP) {
                if (m.x < -reach || m.x > playW + reach || m.y < -reach || m.y > playH + reach)
                    out << "unit " << unit->m_Team << "/" << kind << " off the field at map (" << m.x << ", " << m.y
                        << "); ";
                if (std::fabs(p.x - (origin.x + m.x)) > 0.05f || std::fabs(p.y - (origin.y + m.y)) > 0.05f)
                    out << "unit " << unit->m_Team << "/" << kind << " drawn at (" << p.x << ", " << p.y
                        << ") away from its map point; ";
            }
            if (unit->m_Hp < 0 || unit->m_Hp > unit->m_MaxHp)
                out << "unit " << kind << " at " << unit->m_Hp << " of " << unit->m_MaxHp << " hit points; ";
            if (unit->m_isUser == USER_PLAYER) ++steered;
            if (unit->m_Team == TEAM_A) {
                squad += static_cast<Character*>(unit)->m_RopeImage == nullptr;
                soldiers += unit->m_Category == UNIT_SOLDIER;
            } else {
                enemySoldiers += unit->m_Category == ENEMY_SOLDIER;
                bosses += unit->m_Category == ENEMY_BOSS;
            }
        }
        if (steered > 1) out << steered << " steered units; ";
        if (s.m_SquadCount != squad) out << "squad count " << s.m_SquadCount << " for " << squad << " in the squad; ";
        if (s.m_AllyCount != soldiers || soldiers > s.m_MaxAlly)
            out << "ally count " << s.m_AllyCount << " for " << soldiers << " soldiers, at most " << s.m_MaxAlly << "; ";
        if (s.m_RescueCount > s.m_MaxRescue) out << "rescue count " << s.m_RescueCount << "; ";
        if (s.m_EnemyCount != enemySoldiers || enemySoldiers > s.m_MaxEnemy)
            out << "enemy count " << s.m_EnemyCount << " for " << enemySoldiers << ", at most " << s.m_MaxEnemy << "; ";
        if (s.m_BossAlive != (bosses == 1) || bosses > 1) out << bosses << " bosses, alive " << s.m_BossAlive << "; ";
        if (s.m_BossKillCount < 0 || s.m_BossKillCount > s.m_BossKillNeed)
            out << "boss kills " << s.m_BossKillCount << " of " << s.m_BossKillNeed << "; ";
        if (s.m_Wave < 1 || s.m_BossGuardLeft < 0 || s.m_DogPack < 1 || s.m_DogCount < 0)
            out << "wave " << s.m_Wave << ", guards left " << s.m_BossGuardLeft << ", dog pack " << s.m_DogPack << "; ";
        int scored = 0;
        for (const std::string& call : reports().linesOf("SetScore ")) scored += std::stoi(call.substr(9));
        if (hud().m_Score != scored || hud().m_KillCombo < 0)
            out << "score " << hud().m_Score << " for " << scored << ", combo " << hud().m_KillCombo << "; ";
        return out.str();
    }
};

TEST_F(EnduranceTest, TenThousandFramesOfRandomSwipesRunToTheGameOverWithTheFieldAndEveryCounterInOrder) {
    begin(2);
    std::mt19937 thumb(2);  // the player's swipes: a random way every 20 to 119 frames
    int nextSwipe = 0, gameOverAt = -1, mostUnits = 0, mostShots = 0, mostEffects = 0;
    for (int f = 0; f < 10000; ++f) {
        if (f == nextSwipe) {
            b().swipe(static_cast<e_direction>(thumb() % 4 + 1));
            nextSwipe = f + 20 + static_cast<int>(thumb() % 100);
        }
        b().frames();
        const std::string wrong = fault();
        if (!wrong.empty()) {
            ADD_FAILURE() << "frame " << f << ": " << wrong;
            break;
        }
        if (gameOverAt < 0 && b().m_GameOvers > 0) gameOverAt = f;
        int shots = 0;
        for (CUnit* unit : b().m_Units->m_UnitList) shots += static_cast<int>(unit->m_Projectiles.size());
        mostUnits = std::max(mostUnits, static_cast<int>(b().m_Units->m_UnitList.size()));
        mostShots = std::max(mostShots, shots);
        mostEffects = std::max(mostEffects, static_cast<int>(b().m_Effects->m_EffectList.size()));
    }
    RecordProperty("game_over_frame", gameOverAt);
    ASSERT_GE(gameOverAt, 0) << "the battle never ended";
    EXPECT_EQ(b().m_GameOvers, 1);
    EXPECT_EQ(reports().count("CreateResult"), 1);
    EXPECT_EQ(b().m_GameState, harness::BattleScenario::kResult);
    EXPECT_GT(reports().count("CreateKillCombo"), 0) << "the battle saw fighting";
    // After the game over everyone of the squad has fallen and gone.
    EXPECT_EQ(b().player(), nullptr);
    for (CUnit* unit : b().units(TEAM_A)) EXPECT_EQ(unit->m_UnitState, UNIT_STATE_WAIT_RESCUE);
    EXPECT_EQ(state().m_SquadCount, 0);
    // Finished shots and effects do not pile up.
    EXPECT_LT(mostShots, 100);
    EXPECT_LT(mostEffects, 200);
    EXPECT_GT(mostUnits, 5);
}

}  // namespace
