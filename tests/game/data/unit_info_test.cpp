#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>

#include "game/data/UnitInfo.h"

// The record widths differ on purpose: soldiers and bosses carry float hit
// points and attack, commanders and enemy soldiers integers.
static_assert(std::is_same_v<decltype(info_SoldierUnit::hp), float>);
static_assert(std::is_same_v<decltype(info_SoldierUnit::attack), float>);
static_assert(std::is_same_v<decltype(info_CommanderUnit::hp), int>);
static_assert(std::is_same_v<decltype(info_CommanderUnit::attack), int>);
static_assert(std::is_same_v<decltype(info_EnemySoldierUnit::hp), int>);
static_assert(std::is_same_v<decltype(info_EnemySoldierUnit::attack), int>);
static_assert(std::is_same_v<decltype(info_EnemyCommanderUnit::hp), float>);
static_assert(std::is_same_v<decltype(info_EnemyCommanderUnit::attack), float>);

TEST(UnitInfo, TablesHoldOneRowPerClassInClassOrder) {
    ASSERT_EQ(std::size(i_soldierinfo), 6u);
    ASSERT_EQ(std::size(i_commanderinfo), 8u);
    ASSERT_EQ(std::size(i_enemysoldierinfo), 8u);
    ASSERT_EQ(std::size(i_enemycommanderinfo), 8u);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(i_soldierinfo[r].unitClass, r + 1) << "soldier row " << r;
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(i_commanderinfo[r].unitClass, r + 1);
        EXPECT_EQ(i_enemysoldierinfo[r].unitClass, r + 1);
        EXPECT_EQ(i_enemycommanderinfo[r].unitClass, r + 1);
    }
}

TEST(UnitInfo, DogsNeitherShootNorHeal) {
    for (int r : {6, 7}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(i_enemysoldierinfo[r].attack, 0);
        EXPECT_EQ(i_enemysoldierinfo[r].fireInterval, 0);
    }
    EXPECT_EQ(i_enemysoldierinfo[6].hp, 150);
    EXPECT_EQ(i_enemysoldierinfo[6].speed, 150.0f);
    EXPECT_EQ(i_enemysoldierinfo[7].hp, 600);
    EXPECT_EQ(i_enemysoldierinfo[7].speed, 40.0f);
}

TEST(UnitInfo, EveryShootingRowHasAttackCadenceSpeedAndRange) {
    // A zero here would give a unit that never fires or never moves.
    auto check = [](const char* table, int row, float attack, int interval, float speed,
                    eng::Point range) {
        SCOPED_TRACE(testing::Message() << table << " row " << row);
        EXPECT_GT(attack, 0.0f);
        EXPECT_GT(interval, 0);
        EXPECT_GT(speed, 0.0f);
        EXPECT_GT(range.x, 0.0f);
        EXPECT_GT(range.y, 0.0f);
    };
    for (int r = 0; r < 6; ++r) {
        const info_SoldierUnit& u = i_soldierinfo[r];
        check("soldier", r, u.attack, u.fireInterval, u.speed, u.range);
        const info_EnemySoldierUnit& e = i_enemysoldierinfo[r];
        check("enemy soldier", r, static_cast<float>(e.attack), e.fireInterval, e.speed, e.range);
    }
    for (int r = 0; r < 8; ++r) {
        const info_CommanderUnit& c = i_commanderinfo[r];
        check("commander", r, static_cast<float>(c.attack), c.fireInterval, c.speed, c.range);
        const info_EnemyCommanderUnit& b = i_enemycommanderinfo[r];
        check("boss", r, b.attack, b.fireInterval, b.speed, b.range);
    }
}

TEST(UnitInfo, RowsCarryTheirValuesInFieldOrder) {
    // One row of each table, every field, so a swapped column shows.
    const info_SoldierUnit& medic = i_soldierinfo[5];
    EXPECT_EQ(medic.hp, 520.0f);
    EXPECT_EQ(medic.attack, 72.0f);
    EXPECT_EQ(medic.fireInterval, 130);
    EXPECT_EQ(medic.speed, 96.0f);
    EXPECT_EQ(medic.range, eng::Point(460, 300));

    const info_CommanderUnit& hitman = i_commanderinfo[7];
    EXPECT_EQ(hitman.hp, 280);
    EXPECT_EQ(hitman.attack, 540);
    EXPECT_EQ(hitman.fireInterval, 290);
    EXPECT_EQ(hitman.speed, 94.0f);
    EXPECT_EQ(hitman.range, eng::Point(380, 240));

    const info_EnemySoldierUnit& swat = i_enemysoldierinfo[1];
    EXPECT_EQ(swat.hp, 320);
    EXPECT_EQ(swat.attack, 144);
    EXPECT_EQ(swat.fireInterval, 108);
    EXPECT_EQ(swat.speed, 71.0f);
    EXPECT_EQ(swat.range, eng::Point(72, 72));
    EXPECT_EQ(swat.extra, 1200);

    const info_EnemyCommanderUnit& sniper = i_enemycommanderinfo[2];
    EXPECT_EQ(sniper.hp, 291.0f);
    EXPECT_EQ(sniper.attack, 360.0f);
    EXPECT_EQ(sniper.fireInterval, 228);
    EXPECT_EQ(sniper.speed, 30.0f);
    EXPECT_EQ(sniper.range, eng::Point(636, 60));
    EXPECT_EQ(sniper.extra, 1400);
}
