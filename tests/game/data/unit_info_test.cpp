/*
 * Pins the unit tables at two stages: the static assertions stop the build when a record's hit
 * point or attack type changes, and the tests then compare the table contents at run time. The
 * first tests state rules about row order, the rows that do not shoot and the positive values the
 * rest need. The last test compares whole rows through one template with expected numbers kept
 * here. A deliberate balance change therefore has to be made both in the tables and in these
 * expected rows.
 */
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
    // Assertions that end the test, because the loops below index with fixed bounds and would read
    // past the end of a shorter table.
    ASSERT_EQ(std::size(i_soldierinfo), 6u);
    ASSERT_EQ(std::size(i_commanderinfo), 8u);
    ASSERT_EQ(std::size(i_enemysoldierinfo), 8u);
    ASSERT_EQ(std::size(i_enemycommanderinfo), 8u);
    // Classes count from 1 and rows from 0, so class c sits at index c - 1: row 5 must hold class
    // 6.
    for (int r = 0; r < 6; ++r) EXPECT_EQ(i_soldierinfo[r].unitClass, r + 1) << "soldier row " << r;
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(i_commanderinfo[r].unitClass, r + 1);
        EXPECT_EQ(i_enemysoldierinfo[r].unitClass, r + 1);
        EXPECT_EQ(i_enemycommanderinfo[r].unitClass, r + 1);
    }
}

TEST(UnitInfo, DogsNeitherShootNorHeal) {
    // Rows 6 and 7 are classes 7 and 8, the two enemy soldier rows that the positive-value test
    // leaves out.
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
        // The trace lasts until the lambda returns, so a failure in any of the five expectations
        // names its table and row.
        SCOPED_TRACE(testing::Message() << table << " row " << row);
        EXPECT_GT(attack, 0.0f);
        EXPECT_GT(interval, 0);
        EXPECT_GT(speed, 0.0f);
        EXPECT_GT(range.x, 0.0f);
        EXPECT_GT(range.y, 0.0f);
    };
    // Stops at 6 for both tables: enemy soldier rows 6 and 7 have zero attack and fire interval
    // and would fail the check.
    for (int r = 0; r < 6; ++r) {
        const info_SoldierUnit& u = i_soldierinfo[r];
        check("soldier", r, u.attack, u.fireInterval, u.speed, u.range);
        const info_EnemySoldierUnit& e = i_enemysoldierinfo[r];
        check("enemy soldier", r, static_cast<float>(e.attack), e.fireInterval, e.speed, e.range);
    }
    // Commanders and bosses have no such exception, so all eight rows are checked.
    for (int r = 0; r < 8; ++r) {
        const info_CommanderUnit& c = i_commanderinfo[r];
        check("commander", r, static_cast<float>(c.attack), c.fireInterval, c.speed, c.range);
        const info_EnemyCommanderUnit& b = i_enemycommanderinfo[r];
        check("boss", r, b.attack, b.fireInterval, b.speed, b.range);
    }
}

namespace {

// One row of a table as the game's data gives it: class, hit points,
// attack, fire interval, speed x 100, range box, and the enemy rows' extra
// number (0 where the record has none).
struct Row {
    // Integers throughout, so that one row type serves records with float fields and records with
    // int fields; expectRow converts them.
    int unitClass, hp, attack, fireInterval, speed, rangeX, rangeY, extra;
};

// The first row reads as class 1, 600 hit points, attack 34, interval 18, speed 105 and range 200
// by 120. The closing 0 is a filler that is not compared for soldiers.
const Row kSoldiers[6] = {
    {1, 600, 34, 18, 105, 200, 120, 0}, {2, 640, 180, 90, 123, 60, 60, 0},  {3, 340, 300, 210, 87, 520, 40, 0},
    {4, 520, 29, 12, 141, 250, 75, 0},  {5, 720, 22, 15, 83, 120, 200, 0},  {6, 520, 72, 130, 96, 460, 300, 0},
};
const Row kCommanders[8] = {
    {1, 1000, 50, 17, 128, 210, 130, 0}, {2, 1090, 270, 82, 147, 90, 90, 0},  {3, 415, 450, 190, 101, 530, 50, 0},
    {4, 820, 48, 12, 174, 260, 85, 0},   {5, 1360, 43, 14, 93, 130, 210, 0},  {6, 820, 108, 118, 114, 480, 320, 0},
    {7, 1600, 11, 6, 80, 200, 140, 0},   {8, 280, 540, 290, 94, 380, 240, 0},
};
// The last two rows repeat numbers that the dog test also spells out, so both places change
// together.
const Row kEnemySoldiers[8] = {
    {1, 300, 27, 22, 59, 210, 130, 1200}, {2, 320, 144, 108, 71, 72, 72, 1200}, {3, 170, 240, 252, 46, 530, 50, 1200},
    {4, 260, 23, 15, 84, 260, 85, 1200},  {5, 360, 17, 18, 43, 130, 210, 1200}, {6, 260, 58, 156, 52, 480, 320, 1200},
    {7, 150, 0, 0, 150, 480, 320, 1200},  {8, 600, 0, 0, 40, 480, 320, 1200},
};
// Here the extra number differs in each row, while the enemy soldiers all have 1200.
const Row kBosses[8] = {
    {1, 700, 40, 21, 41, 252, 156, 1200},  {2, 763, 216, 98, 49, 108, 108, 1300}, {3, 291, 360, 228, 30, 636, 60, 1400},
    {4, 574, 35, 15, 60, 312, 102, 1500},  {5, 952, 26, 17, 27, 156, 252, 1700},  {6, 574, 86, 142, 36, 576, 384, 1800},
    {7, 1120, 9, 7, 22, 240, 168, 2000},   {8, 196, 432, 348, 28, 456, 288, 2200},
};

// Every field of a record against its row; `extra` where the record has one.
template <class Record>
void expectRow(const Record& r, const Row& want) {
    EXPECT_EQ(r.unitClass, want.unitClass);
    // Converts to the field's own type before an exact comparison: 600 becomes 600.0f for a
    // soldier, while a commander's 1000 stays an int.
    EXPECT_EQ(r.hp, static_cast<decltype(r.hp)>(want.hp));
    EXPECT_EQ(r.attack, static_cast<decltype(r.attack)>(want.attack));
    EXPECT_EQ(r.fireInterval, want.fireInterval);
    // Compared without scaling, so an expected 105 means the table itself holds 105.0f.
    EXPECT_EQ(r.speed, static_cast<float>(want.speed));
    EXPECT_EQ(r.range, eng::Point(static_cast<float>(want.rangeX), static_cast<float>(want.rangeY)));
    // The branch is discarded at compile time for the other records, which lets the template
    // compile for a type without this field.
    if constexpr (std::is_same_v<Record, info_EnemySoldierUnit> || std::is_same_v<Record, info_EnemyCommanderUnit>) {
        EXPECT_EQ(r.extra, want.extra);
    }
}

}  // namespace

// Every row of the four tables, every field, so that a swapped column or a
// wrong number in any row shows.
TEST(UnitInfo, EveryRowOfTheFourTablesCarriesItsValuesInFieldOrder) {
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(testing::Message() << "soldier row " << r);
        expectRow(i_soldierinfo[r], kSoldiers[r]);
    }
    for (int r = 0; r < 8; ++r) {
        {
            // The inner braces end each trace before the next table, so a boss failure does not
            // also carry the commander label.
            SCOPED_TRACE(testing::Message() << "commander row " << r);
            expectRow(i_commanderinfo[r], kCommanders[r]);
        }
        {
            SCOPED_TRACE(testing::Message() << "enemy soldier row " << r);
            expectRow(i_enemysoldierinfo[r], kEnemySoldiers[r]);
        }
        {
            SCOPED_TRACE(testing::Message() << "boss row " << r);
            expectRow(i_enemycommanderinfo[r], kBosses[r]);
        }
    }
}
