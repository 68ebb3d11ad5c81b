// Boss classes by wave and best wave, the six-wave cycle, and a battle run
// for thousands of frames.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "tests/game/battle/director/BattleDriver.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::BattleDriver;
using director_test::DirectorTest;
using director_test::UnitOrder;

namespace {

class BossKindTest : public DirectorTest {
protected:
    CCountFunc* makeAtWave(int wave, int bestWave) {
        DataManager::get_instance()->WaveSave(bestWave);
        m_WaveSelect = 1;
        make();
        cc->m_Wave = wave;
        return cc;
    }
};

}  // namespace

TEST_F(BossKindTest, FixedBossesByWaveAndBestWave) {
    struct Case {
        int wave, bestWave, boss;
        int recorded;  // entry 0 of the record afterwards
    } cases[] = {
        {1, 0, 6, 6},  {1, 3, 6, 6},      // a new player meets the medic first
        {10, 0, 7, 0}, {10, 50, 7, 0},    // fire at wave 10, not recorded
        {20, 0, 8, 0}, {20, 50, 8, 0},    // hitman at wave 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << ", best " << c.bestWave);
        makeAtWave(c.wave, c.bestWave);
        eng::srand(5);
        const long first = eng::rand();
        eng::srand(5);
        EXPECT_EQ(cc->CreateBossKind(), c.boss);
        EXPECT_EQ(cc->m_BossKindUsed[0], c.recorded);
        EXPECT_EQ(eng::rand(), first);  // no draw made
    }
}

TEST_F(BossKindTest, AnExperiencedPlayersFirstBossIsDrawn) {
    makeAtWave(1, 4);
    eng::srand(11);
    const int c = eng::rand() % 6 + 1;
    eng::srand(11);
    EXPECT_EQ(cc->CreateBossKind(), c);
    EXPECT_EQ(cc->m_BossKindUsed[0], c);
}

TEST_F(BossKindTest, SixWavesOfACycleNeverRepeatABoss) {
    for (long seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        eng::srand(seed);
        makeAtWave(1, 40);
        std::set<int> seen;
        for (int wave = 1; wave <= 6; ++wave) {
            cc->m_Wave = wave;
            const int c = cc->CreateBossKind();
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 6);
            seen.insert(c);
        }
        EXPECT_EQ(seen.size(), 6u);
        cc->m_Wave = 7;  // a new cycle: every class is free again
        cc->CreateBossKind();
        EXPECT_NE(cc->m_BossKindUsed[0], 0);
        EXPECT_EQ(cc->m_BossKindUsed[1], 0);
    }
}

// Several bosses in one wave (a boss removed without the wave going up)
// used to find every class of the cycle taken and draw for ever.
TEST_F(BossKindTest, AFullCycleStillAnswers) {
    makeAtWave(2, 40);
    for (int i = 0; i < 6; ++i) cc->m_BossKindUsed[i] = i + 1;
    const int c = cc->CreateBossKind();
    EXPECT_GE(c, 1);
    EXPECT_LE(c, 6);
    EXPECT_EQ(cc->m_BossKindUsed[0], c);  // the cycle started anew
    for (int i = 1; i < 6; ++i) EXPECT_EQ(cc->m_BossKindUsed[i], 0);

    std::set<int> seen = {c};
    for (int i = 0; i < 20; ++i) seen.insert(cc->CreateBossKind());
    EXPECT_EQ(seen.size(), 6u);
}

// A battle played by the battle scene for 30000 frames with enemies that die
// a while after they come and a boss that dies 700 frames after it lands
// (every third one 4000 frames): the counters keep their limits and the
// waves go up one boss at a time.
TEST_F(BossKindTest, ALongBattleKeepsItsRules) {
    setLevels({3, 2, 4, 1, 1, 1, 0, 0});
    DataManager::get_instance()->WaveSave(10);
    m_WhoSelect = 1;
    m_WaveSelect = 1;
    BattleDriver driver(engine());
    cc = driver.battle();
    cc->m_MaxAlly = 5;
    cc->m_MaxRescue = 2;
    cc->m_EnemySpawnOn = true;
    struct Alive {
        int dies;  // frame
        bool dog;
    };
    std::vector<Alive> alive;
    int bossDies = -1;
    int wave = cc->m_Wave;
    std::vector<int> bossesThisCycle;
    size_t seenOrders = 0;
    int guardsThisWave = 0;
    for (int f = 1; f <= 30000; ++f) {
        driver.playFrame();
        for (; seenOrders < driver.orders.size(); ++seenOrders) {
            const UnitOrder& o = driver.orders[seenOrders];
            if (o.team != 1) continue;
            const eng::Rect area = CCountFunc::PlayableArea();
            ASSERT_TRUE(area.containsPoint(o.pos)) << f;
            switch (o.kind / 10) {
            case 0:
                bossDies = f + (cc->m_Wave % 3 == 0 ? 4000 : 700);
                if (cc->m_Wave % 6 == 1) bossesThisCycle.clear();
                for (int b : bossesThisCycle) ASSERT_NE(b, o.kind) << "wave " << cc->m_Wave;
                bossesThisCycle.push_back(o.kind);
                break;
            case 1: alive.push_back({f + 150 + f % 97, false}); break;
            case 2: ++guardsThisWave; break;
            case 3: alive.push_back({f + 40, true}); break;
            }
        }
        ASSERT_LE(cc->m_EnemyCount, cc->m_MaxEnemy) << f;
        ASSERT_LE(cc->m_AllyCount, cc->m_MaxAlly) << f;
        ASSERT_LE(cc->m_RescueCount, cc->m_MaxRescue) << f;
        ASSERT_LE(cc->m_BossKillCount, cc->m_BossKillNeed) << f;
        ASSERT_LE(guardsThisWave, cc->m_Wave / 3 + 2) << f;
        for (size_t i = 0; i < alive.size();) {
            if (alive[i].dies == f) {
                driver.killSoldier(alive[i].dog);
                alive.erase(alive.begin() + long(i));
            } else {
                ++i;
            }
        }
        if (f == bossDies) {
            driver.killBoss();
            guardsThisWave = 0;
            ASSERT_EQ(cc->m_Wave, wave + 1);
            wave = cc->m_Wave;
        }
    }
    EXPECT_GE(cc->m_Wave, 8);
    EXPECT_GT(driver.bossAIFrame(), 0);
    EXPECT_EQ(cc->m_RescueCount, 2);
    EXPECT_EQ(cc->m_AllyCount, 5);
    EXPECT_FALSE(driver.ordersOf(1, 2).empty());
    EXPECT_FALSE(driver.ordersOf(1, 3).empty());
}
