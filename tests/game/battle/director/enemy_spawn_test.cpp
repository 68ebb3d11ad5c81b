// Enemy soldiers, the boss call, boss guards and dog packs on their frames.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/battle/director/CountFunc.h"
#include "tests/game/battle/director/BattleDriver.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::BattleDriver;
using director_test::DirectorTest;
using director_test::UnitOrder;

namespace {

std::vector<int> framesOf(const std::vector<UnitOrder>& orders) {
    std::vector<int> out;
    for (const UnitOrder& o : orders) out.push_back(o.frame);
    return out;
}

// The battle state's decisions alone, enemies on.
class EnemySpawnTest : public DirectorTest {
protected:
    void SetUp() override {
        make();
        cc->m_EnemySpawnOn = true;
    }
};

// A battle played by the battle scene, enemies on from its first play frame.
class EnemySpawnInBattle : public DirectorTest {
protected:
    EnemySpawnInBattle() : driver(engine()) {
        cc = driver.battle();
        cc->m_EnemySpawnOn = true;
    }
    BattleDriver driver;
};

}  // namespace

// Wave 1: the first soldier on the 60th frame, the next ones every 226
// frames while there is room (3 at most); a full field restarts the timer.
TEST_F(EnemySpawnInBattle, SoldiersComeOnTheWavesIntervalWhileThereIsRoom) {
    driver.playFrames(60 + 226 * 3);
    EXPECT_EQ(framesOf(driver.ordersOf(1, 1)), (std::vector<int>{60, 286, 512}));
    EXPECT_EQ(cc->m_EnemyCount, 3);
    EXPECT_EQ(cc->m_EnemyTimer, 0);  // reset on frame 738 with the field full
    driver.killSoldier();
    driver.playFrames(225);
    EXPECT_EQ(driver.ordersOf(1, 1).size(), 3u);
    driver.playFrame();
    EXPECT_EQ(driver.ordersOf(1, 1).size(), 4u);
    for (const UnitOrder& o : driver.ordersOf(1, 1)) {
        EXPECT_GE(o.kind, 11);
        EXPECT_LE(o.kind, 16);
        EXPECT_GE(o.direct, 1);
        EXPECT_LE(o.direct, 4);
    }
}

TEST_F(EnemySpawnTest, AnEmptyFieldGetsItsNextSoldierAtSixtyWhateverTheInterval) {
    cc->m_EnemyCount = 2;
    cc->m_EnemyTimer = 100;
    cc->m_EnemyCount = 0;  // both die
    EXPECT_EQ(cc->EnemyCreate(), 1);
    EXPECT_EQ(cc->m_EnemyTimer, 0);
    for (int i = 1; i < 226; ++i) ASSERT_EQ(cc->EnemyCreate(), 0) << i;
    EXPECT_EQ(cc->EnemyCreate(), 1);
}

TEST_F(EnemySpawnTest, TheBossIsCalledOnceItsKillsAreInButNeverOnASoldiersFrame) {
    cc->m_BossKillCount = cc->m_BossKillNeed;
    cc->m_EnemyTimer = 59;
    EXPECT_EQ(cc->EnemyCreate(), 1);  // 60th frame: a soldier, no boss
    EXPECT_FALSE(cc->m_BossAlive);
    EXPECT_EQ(cc->EnemyCreate(), 2);
    EXPECT_TRUE(cc->m_BossAlive);
    for (int i = 0; i < 1000; ++i) ASSERT_NE(cc->EnemyCreate(), 2) << i;  // one boss at a time

    cc->m_BossAlive = false;
    cc->m_BossKillCount = cc->m_BossKillNeed - 1;
    for (int i = 0; i < 1000; ++i) ASSERT_NE(cc->EnemyCreate(), 2) << i;
}

TEST_F(EnemySpawnTest, GuardsComeOneEveryThirtyOneFramesAfterTheBoss) {
    cc->m_BossKillCount = cc->m_BossKillNeed;
    std::vector<int> frames;
    for (int i = 1; i <= 200; ++i)
        if (cc->EnemyBossGuardCreate() == 1) frames.push_back(i);
    EXPECT_EQ(frames, (std::vector<int>{31, 62}));  // wave 1: two guards
    EXPECT_EQ(cc->m_BossGuardLeft, 0);
}

TEST_F(EnemySpawnTest, GuardsWaitWhileTheKillsAreShort) {
    cc->m_BossKillCount = cc->m_BossKillNeed - 1;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(cc->EnemyBossGuardCreate(), 0);
    EXPECT_EQ(cc->m_BossGuardTimer, 0);
}

TEST_F(EnemySpawnInBattle, GuardsSpawnAroundTheBossWithItsFacing) {
    cc->m_BossKillCount = cc->m_BossKillNeed;
    cc->m_EnemyTimer = -100000;  // no soldier in the way
    driver.playFrames(1 + 31 * 2);
    const auto bosses = driver.ordersOf(1, 0);
    const auto guards = driver.ordersOf(1, 2);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0].frame, 1);
    EXPECT_EQ(bosses[0].pos, cc->m_BossPos);
    EXPECT_EQ(bosses[0].direct, cc->m_BossDirect);
    EXPECT_EQ(framesOf(guards), (std::vector<int>{31, 62}));  // counted from the boss's own frame
    for (const UnitOrder& g : guards) {
        EXPECT_EQ(g.direct, cc->m_BossDirect);
        EXPECT_GE(g.kind, 21);
        EXPECT_LE(g.kind, 26);
        EXPECT_LE(std::abs(g.pos.x - cc->m_BossPos.x), 32);
        EXPECT_LE(std::abs(g.pos.y - cc->m_BossPos.y), 32);
    }
}

// Enemies that never die and no boss: packs of 1, 2, 3 every 901 frames.
TEST_F(EnemySpawnInBattle, IdleBattlesGetEverBiggerDogPacks) {
    driver.playFrames(901 * 3);
    const auto dogs = driver.ordersOf(1, 3);
    EXPECT_EQ(framesOf(dogs), (std::vector<int>{901, 1802, 1802, 2703, 2703, 2703}));
    for (const UnitOrder& d : dogs) {
        EXPECT_TRUE(d.kind == 37 || d.kind == 38) << d.kind;
    }
    EXPECT_EQ(cc->m_DogCount, 6);
    EXPECT_EQ(cc->m_DogPack, 4);
    EXPECT_EQ(driver.dogAIFrame(), 901 * 2 + 1);  // counted from the first pack on
}

TEST_F(EnemySpawnInBattle, AnEnemyDeathPutsTheDogsOff) {
    driver.playFrames(900);
    driver.killSoldier();
    driver.playFrames(900);
    EXPECT_TRUE(driver.ordersOf(1, 3).empty());
    driver.playFrame();
    EXPECT_EQ(driver.ordersOf(1, 3).size(), 1u);
}

// A boss that lives 3601 frames brings a pack even when enemies keep dying;
// frames without a boss start its count again.
TEST_F(EnemySpawnInBattle, ALongLivingBossBringsDogs) {
    cc->m_BossAlive = true;
    cc->m_BossGuardLeft = 0;
    for (int i = 0; i < 3601; ++i) {
        if (i % 500 == 0) cc->m_DogIdleTimer = 0;  // an enemy died
        driver.playFrame();
    }
    EXPECT_EQ(framesOf(driver.ordersOf(1, 3)), (std::vector<int>{3601}));
    EXPECT_EQ(cc->m_DogBossTimer, 0);

    cc->m_BossAlive = false;
    driver.playFrames(1);
    EXPECT_EQ(cc->m_DogBossTimer, 0);
}
