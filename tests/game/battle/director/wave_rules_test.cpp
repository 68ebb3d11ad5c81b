// The battle state's life, its start values, the wave formulas and the
// rescue flags.
#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;

namespace {

// Builds battle states from a chosen wave, commander and set of levels and compares their fields
// with worked-out numbers. The choices are made in m_WaveSelect, m_WhoSelect and the stored levels
// before make(), because the new state takes its start values from them. Later changes go through
// WaveInfoSetting or WaveUp on the living state.
class WaveRulesTest : public DirectorTest {};

}  // namespace

TEST_F(WaveRulesTest, OneInstanceLivesFromFirstUseToRelease) {
    EXPECT_EQ(CCountFunc::instance, nullptr);
    CCountFunc::release_instance();  // none: nothing happens
    CCountFunc* first = CCountFunc::get_instance();
    EXPECT_EQ(CCountFunc::get_instance(), first);
    EXPECT_EQ(CCountFunc::instance, first);
    // A mark on the first state: reading 0 after the release proves that a new one was built and
    // the old one not handed out again.
    first->m_AllyCount = 5;
    CCountFunc::release_instance();
    EXPECT_EQ(CCountFunc::instance, nullptr);
    EXPECT_EQ(CCountFunc::get_instance()->m_AllyCount, 0);  // every battle starts anew
}

TEST_F(WaveRulesTest, ANewBattleStateStartsEmptyWithOneDogAPack) {
    // 3 + 5 + 2 gives the level sum of 10 expected below.
    setLevels({3, 0, 5, 0, 0, 0, 0, 2});
    make();
    EXPECT_EQ(cc->m_DataManager, DataManager::get_instance());
    EXPECT_EQ(cc->m_ImageLoading, ImageLoading::get_instance());
    EXPECT_EQ(cc->m_AnimationManager, AnimationManager::get_instance());
    EXPECT_EQ(cc->m_GameLayer, nullptr);
    EXPECT_EQ(cc->m_CommanderLevelSum, 10);
    // The one counter that does not start at 0, hence its place outside the list.
    EXPECT_EQ(cc->m_DogPack, 1);
    for (int v : {cc->m_PlayFrame, cc->m_AllyTimer, cc->m_EnemyTimer, cc->m_MaxAlly, cc->m_MaxRescue,
                  cc->m_AllyCount, cc->m_RescueCount, cc->m_SquadCount, cc->m_AllyTotal, cc->m_CreateResult,
                  cc->m_BossGuardTimer, cc->m_DogIdleTimer, cc->m_DogBossTimer, cc->m_DogCount,
                  cc->m_BossKillCount, cc->m_EnemyCount, cc->m_TankTimer, cc->m_TankFrame, cc->m_PlaneGunFrame,
                  cc->m_PlaneTimer, cc->m_BomberTimer, cc->m_WeatherKind, cc->m_WindTimer})
        EXPECT_EQ(v, 0);
    for (bool f : {cc->m_EnemySpawnOn, cc->m_BossAlive, cc->m_WaveUp, cc->m_BombHit, cc->m_GameOver,
                   cc->m_CommanderChanged, cc->m_BossAppear})
        EXPECT_FALSE(f);
    for (eng::Point p : {cc->m_DeadCommanderPos, cc->m_BossPos, cc->m_WindForce, cc->m_ChangeCameraPos,
                         cc->m_PanRatio, cc->m_BossCameraPos, cc->m_CommanderCameraPos})
        EXPECT_EQ(p, eng::Point());
    for (int used : cc->m_BossKindUsed) EXPECT_EQ(used, 0);
    // The image pointer tells whether a slot is in use, so it has to start null in each record.
    for (const auto& s : cc->m_Stone) {
        EXPECT_EQ(s.m_ObjectImage, nullptr);
        EXPECT_FALSE(s.m_Burning);
        EXPECT_EQ(s.m_Footprint, eng::Rect());
    }
    for (const auto& w : cc->m_Weather) EXPECT_EQ(w.m_WeatherImage, nullptr);
    for (const auto& v : cc->m_Vehicle) {
        EXPECT_EQ(v.m_VehicleImage, nullptr);
        EXPECT_EQ(v.m_AlertImage, nullptr);
        EXPECT_EQ(v.m_BombImage, nullptr);
    }
}

TEST_F(WaveRulesTest, WaveValuesFollowTheStartingWave) {
    struct Case {
        // The rows fit whole-number formulas: enemies 3 + wave / 2, boss kills wave + 4, interval
        // 60 + 1000 / (wave + 5), guards 2 + wave / 3. Wave 10 gives 8, 14, 60 + 66 = 126 and 5.
        int wave, maxEnemy, bossKillNeed, enemyInterval, guards;
    } cases[] = {
        {1, 3, 5, 226, 2},
        {10, 8, 14, 126, 5},
        {20, 13, 24, 100, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // Set before make(), which is when the starting wave is taken over.
        m_WaveSelect = c.wave;
        make();
        EXPECT_EQ(cc->m_Wave, c.wave);
        EXPECT_EQ(cc->m_MaxEnemy, c.maxEnemy);
        EXPECT_EQ(cc->m_BossKillNeed, c.bossKillNeed);
        EXPECT_EQ(cc->m_EnemyInterval, c.enemyInterval);
        EXPECT_EQ(cc->m_BossGuardLeft, c.guards);
        // The value with no ally spawned yet, the same for each starting wave.
        EXPECT_EQ(cc->m_AllyInterval, 180);
    }
}

TEST_F(WaveRulesTest, AllyIntervalGrowsWithTheAlliesSpawned) {
    make();
    // Has to be set before the call below, which works the interval out from it: 180 + 4 * 30 =
    // 300.
    cc->m_AllyTotal = 4;
    cc->WaveInfoSetting(7);
    EXPECT_EQ(cc->m_AllyInterval, 300);
    // 3 + 7 / 2 is 6 in whole numbers.
    EXPECT_EQ(cc->m_MaxEnemy, 6);
    EXPECT_EQ(cc->m_EnemyInterval, 143);  // 1000 / 12 rounds down
}

TEST_F(WaveRulesTest, RescueFlagsOfferEveryUnlockedCommanderButThePlayersOwn) {
    struct Case {
        const char* name;
        bool fresh;  // nothing stored: the first read unlocks the rifle
        // A level above 0 counts as unlocked; its height makes no difference, so 7 gives the same
        // flag as 1.
        std::array<int, 8> levels;
        // Counts from 1 while the flags count from 0: commander 4 clears flag 3, though level 3 is
        // stored there.
        int who;
        std::array<int, 8> flags;
    } cases[] = {
        {"fresh store, rifle chosen", true, {}, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"fresh store, swat chosen", true, {}, 2, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"some unlocked", false, {5, 1, 0, 3, 0, 0, 2, 7}, 4, {1, 1, 0, 0, 0, 0, 1, 1}},
        {"all unlocked, hitman chosen", false, {1, 1, 1, 1, 1, 1, 1, 30}, 8, {1, 1, 1, 1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the case before stored; otherwise the fresh cases would find old levels.
        eng::KeyValueStore::setShared(nullptr);
        // Fresh cases store nothing, so that the first read meets an empty store.
        if (!c.fresh) setLevels(c.levels);
        m_WhoSelect = c.who;
        make();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(cc->m_RescueFlag[i], c.flags[i]) << "flag " << i;
    }
}

// The selected commander's flag was written without a range check; a
// selection outside 1-8 now writes no flag at all.
TEST_F(WaveRulesTest, ASelectionOutOfRangeWritesNoFlag) {
    // With all eight unlocked each flag should be 1, and a single one cleared by mistake would
    // show.
    setLevels({1, 1, 1, 1, 1, 1, 1, 1});
    // Counted from 0 these would be flags -1, 8 and -4; the first two are the places of the
    // neighbouring fields checked below.
    for (int who : {0, 9, -3}) {
        SCOPED_TRACE(who);
        m_WhoSelect = who;
        make();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(cc->m_RescueFlag[i], 1) << "flag " << i;
        EXPECT_EQ(cc->m_AllyTotal, 0);     // the field before the flags
        EXPECT_EQ(cc->m_CreateResult, 0);  // and the one after
    }
}

TEST_F(WaveRulesTest, TheWaveUpTakesTheNextWavesValuesAndLeavesTheRestAlone) {
    struct Case {
        int from;
        // The values of the wave that begins: from 1 to 2 they are 3 + 1 = 4, 2 + 4 = 6, 60 + 142
        // = 202 and 2 + 0 = 2.
        int wave, maxEnemy, bossKillNeed, enemyInterval, guards;
    } cases[] = {
        {1, 2, 4, 6, 202, 2},
        {5, 6, 6, 10, 150, 4},
        {19, 20, 13, 24, 100, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        m_WaveSelect = c.from;
        make();
        cc->m_AllyTotal = 2;
        cc->m_AllyInterval = 240;
        cc->m_RescueFlag[3] = 1;
        // Exactly the kills the running wave needs, 5 in wave 1; the wave-up has to set the count
        // back to 0.
        cc->m_BossKillCount = c.from + 4;
        cc->m_BossGuardLeft = 1;  // guards still to come are dropped
        cc->m_BossAlive = true;
        // Called directly, so the test covers what a wave-up changes and not when it is due.
        cc->WaveUp();
        EXPECT_EQ(cc->m_Wave, c.wave);
        EXPECT_EQ(cc->m_MaxEnemy, c.maxEnemy);
        EXPECT_EQ(cc->m_BossKillNeed, c.bossKillNeed);
        EXPECT_EQ(cc->m_EnemyInterval, c.enemyInterval);
        EXPECT_EQ(cc->m_BossGuardLeft, c.guards);
        EXPECT_EQ(cc->m_BossKillCount, 0);
        EXPECT_TRUE(cc->m_WaveUp);
        // Not the wave-up's to change: the allies' interval, the rescue
        // offers and the boss (the unit manager clears it when it goes).
        EXPECT_EQ(cc->m_AllyInterval, 240);
        EXPECT_EQ(cc->m_RescueFlag[3], 1);
        EXPECT_TRUE(cc->m_BossAlive);
    }
}
