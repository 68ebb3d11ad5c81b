// Allies and captives: the ally timer, the rescue offers and the continue.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "tests/game/battle/director/BattleDriver.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::BattleDriver;
using director_test::DirectorTest;
using director_test::UnitOrder;

namespace {

class AllySpawnTest : public DirectorTest {
protected:
    // A battle with every commander unlocked and the hitman chosen, so
    // classes 1-6 are all on offer.
    void makeWithAllOnOffer(int maxAlly, int maxRescue) {
        setLevels({1, 1, 1, 1, 1, 1, 1, 1});
        m_WhoSelect = 8;
        make();
        cc->m_MaxAlly = maxAlly;
        cc->m_MaxRescue = maxRescue;
    }
    // Answers of allyCreate other than 0, with the call number of each.
    std::vector<std::pair<int, int>> answers(int calls) {
        std::vector<std::pair<int, int>> out;
        for (int i = 1; i <= calls; ++i)
            if (int a = cc->allyCreate()) out.push_back({i, a});
        return out;
    }
};

}  // namespace

// With no room for rescues the rescue branch only takes a class off the
// offer and goes on to the soldier, so the soldiers come on exact frames:
// the interval is 180, then 30 more for every soldier spawned.
TEST_F(AllySpawnTest, SoldiersComeOnTheIntervalThatGrowsByThirtyEach) {
    makeWithAllOnOffer(3, 0);
    const auto got = answers(2000);
    const std::vector<std::pair<int, int>> want = {{180, 1}, {390, 1}, {630, 1}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(cc->m_AllyCount, 3);
    EXPECT_EQ(cc->m_AllyTotal, 3);
    EXPECT_EQ(cc->m_AllyInterval, 270);
    EXPECT_EQ(cc->m_RescueCount, 0);
    EXPECT_EQ(cc->m_AllyTimer, 0);  // no room: the timer stands at 0
    cc->m_AllyCount = 2;            // a soldier dies
    EXPECT_EQ(answers(270).size(), 1u);
}

TEST_F(AllySpawnTest, EachCommanderClassOneToSixIsOfferedOnce) {
    makeWithAllOnOffer(0, 6);
    const auto got = answers(20000);
    ASSERT_EQ(got.size(), 6u);
    std::set<int> classes;
    int previous = 0;
    for (const auto& [call, answer] : got) {
        SCOPED_TRACE(call);
        EXPECT_GE(answer, 2);
        EXPECT_LE(answer, 7);
        classes.insert(answer - 1);
        EXPECT_GE(call - previous, 180);  // the timer restarts after each offer
        previous = call;
    }
    EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(cc->m_RescueCount, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cc->m_RescueFlag[i], 0);
    EXPECT_EQ(cc->m_RescueFlag[6], 1);  // fire and hitman are never consulted
    EXPECT_EQ(cc->m_AllyTimer, 0);
}

TEST_F(AllySpawnTest, OnlyTheChosenCommanderUnlockedMeansNoOffersAndTheTimerRunsOn) {
    setLevels({4, 0, 0, 0, 0, 0, 0, 0});
    m_WhoSelect = 1;
    make();
    cc->m_MaxRescue = 2;
    EXPECT_TRUE(answers(5000).empty());
    EXPECT_EQ(cc->m_AllyTimer, 5000);
    EXPECT_EQ(cc->m_RescueCount, 0);
}

TEST_F(AllySpawnTest, RoomForRescuesOnlyGivesEachFrameAFifthChanceAfterTheInterval) {
    makeWithAllOnOffer(0, 1);
    const auto got = answers(5000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_GE(got[0].first, 180);
    EXPECT_LT(got[0].first, 180 + 100);  // (4/5)^100: never for this seed
    EXPECT_EQ(cc->m_RescueCount, 1);
}

// The rescue branch draws r (below 20) and then the first class looked at,
// and nothing else.
TEST_F(AllySpawnTest, TheRescueDrawsComeInTheirOrder) {
    makeWithAllOnOffer(0, 6);
    long seed = 1;
    int r = 0, a = 0, next = 0;
    for (;; ++seed) {
        eng::srand(seed);
        r = eng::rand() % 100;
        a = eng::rand() % 6;
        next = eng::rand();
        if (r <= 19) break;
    }
    cc->m_AllyTimer = 179;
    eng::srand(seed);
    EXPECT_EQ(cc->allyCreate(), a + 2);
    EXPECT_EQ(eng::rand(), next);

    // The scan starts at a and wraps: with only the class before a left, it
    // is found last.
    for (int i = 0; i < 6; ++i) cc->m_RescueFlag[i] = 0;
    cc->m_RescueFlag[(a + 5) % 6] = 1;
    cc->m_AllyTimer = 179;
    eng::srand(seed);
    EXPECT_EQ(cc->allyCreate(), (a + 5) % 6 + 2);
}

TEST_F(AllySpawnTest, TheContinueSpawnsUpToThreeAtOnce) {
    struct Case {
        const char* name;
        int maxAlly, allyCount;
        size_t spawned;
    } cases[] = {
        {"room for five", 5, 0, 3},
        {"room for two", 4, 2, 2},
        {"no room", 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevels({1, 1, 1, 1, 1, 1, 1, 1});
        m_WhoSelect = 8;
        BattleDriver driver(engine());
        cc = driver.battle();
        cc->m_MaxAlly = c.maxAlly;
        cc->m_MaxRescue = 0;
        cc->m_AllyCount = c.allyCount;
        cc->m_PlayFrame = 777;
        driver.continueBattle();
        EXPECT_EQ(driver.orders.size(), c.spawned);
        for (const UnitOrder& o : driver.orders) {
            EXPECT_EQ(o.team, 0);
            EXPECT_GE(o.kind, 11);
            EXPECT_LE(o.kind, 16);
        }
        EXPECT_EQ(cc->m_PlayFrame, 0);
    }
}
