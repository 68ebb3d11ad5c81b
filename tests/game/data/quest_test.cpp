/*
 * Tests the three quest slots from the store to the battle and back. DataManager loads a slot's
 * kind and progress into the global quest_data, or draws a new kind, and takes the goal from
 * QuestGoal; the QuestCount functions then raise progress in memory, and QuestSave writes kind and
 * progress out. Kinds 1 to 16 start again at every load, while kinds 17 to 39 keep their progress.
 * Because quest_data, the store, the clock and the random generator are shared by the whole
 * process, the fixture sets them up before each test and clears the slots and shared services
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaCallRecorder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Random.h"
#include "engine/platform/RecordingAudioPlayer.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"

namespace {

// Kind and progress have separate keys with the slot number inside. Tests use them to plant and
// inspect stored values directly, so a change of key in DataManager shows up here instead of
// passing unnoticed.
std::string kindKey(int s) { return "bbhiubujgbqg781u1nf18h" + std::to_string(s) + "aavvqveq"; }
std::string progressKey(int s) { return "nvunvbqinvqub" + std::to_string(s) + "gmnbivqnxaxvvxqk"; }

// With seed 0 the generator answers 366850414, 1610402240, 206956554 first,
// so the first three quest draws (rand() % 39 + 1) are these kinds.
constexpr long kSeed = 0;
// Worked out from the answers above: 366850414 % 39 is 34, 1610402240 % 39 is 5 and 206956554 % 39
// is 12, each plus 1. The values hold only while nothing else draws a random number between the
// seeding and the load.
constexpr int kFirstDraws[3] = {35, 6, 13};

// A fresh recorded store, a fixed clock, silent recorded audio and Java,
// English, seed 0 and empty quest slots; all put back afterwards.
class QuestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<eng::RecordingKeyValueStore>();
        // The pointer has to be taken before the move, which leaves `store` empty. From then on
        // the shared store owns the object and m_store only borrows it.
        m_store = store.get();
        eng::KeyValueStore::setShared(std::move(store));
        eng::Clock::setShared(std::make_unique<eng::ManualClock>(1767225600));
        eng::AudioPlayer::setShared(std::make_unique<eng::RecordingAudioPlayer>());
        m_java = std::make_unique<eng::JavaCallRecorder>();
        // Remembered before it is overwritten, so that TearDown can put back whatever language was
        // set before the test.
        m_language = eng::DeviceLanguage::current();
        eng::DeviceLanguage::setCurrent("en");
        eng::srand(kSeed);
        clearSlots();
    }

    void TearDown() override {
        clearSlots();
        eng::DeviceLanguage::setCurrent(m_language);
        m_java.reset();
        eng::AudioPlayer::setShared(nullptr);
        eng::Clock::setShared(nullptr);
        eng::KeyValueStore::setShared(nullptr);
        m_store = nullptr;
    }

    static void clearSlots() { ResetQuestData(); }

    // Puts a quest in the store as an earlier run would have left it.
    void storeSlot(int s, int kind, int progress) {
        m_store->inner().setInt(kindKey(s), kind);
        m_store->inner().setInt(progressKey(s), progress);
    }

    int storedKind(int s) { return m_store->inner().getInt(kindKey(s)); }
    int storedProgress(int s) { return m_store->inner().getInt(progressKey(s)); }

    // Fills every slot with `kind`, its goal and progress 0.
    static void setAllSlots(int kind) {
        // The true goal is needed even where only progress is checked, since the multi-kill kind
        // stops counting at its goal.
        for (int s = 0; s < 3; ++s) quest_data[s] = {kind, QuestGoal(kind, s), 0};
    }

    DataManager* dm() { return DataManager::get_instance(); }

    eng::RecordingKeyValueStore* m_store = nullptr;
    std::unique_ptr<eng::JavaCallRecorder> m_java;
    std::string m_language;
};

// ---- load, draw and store --------------------------------------------------

TEST_F(QuestTest, FreshStoreDrawsEverySlotInOrderAndStoresIt) {
    // The slots must load in this order, as each draw takes the next number of the generator.
    for (int s = 0; s < 3; ++s) dm()->QuestLoad(s, false);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(quest_data[s].kind, kFirstDraws[s]);
        EXPECT_EQ(quest_data[s].goal, QuestGoal(kFirstDraws[s], s));
        EXPECT_EQ(quest_data[s].progress, 0);
        EXPECT_EQ(storedKind(s), kFirstDraws[s]);
        EXPECT_EQ(storedProgress(s), 0);
    }
    EXPECT_EQ(quest_data[0].goal, 2);   // kind 35, slot 0
    EXPECT_EQ(quest_data[1].goal, 5);   // kind 6, slot 1
    EXPECT_EQ(quest_data[2].goal, 100); // kind 13, slot 2
    EXPECT_EQ(m_store->unflushedWrites(), 0);
}

TEST_F(QuestTest, ALoadCommitsAllItStoresAtOnce) {
    // A fresh store gives kind 0, which stands for no quest, so this load has to draw and goes
    // through both steps that store.
    dm()->QuestLoad(0, false);
    const std::string kind = "setInt " + kindKey(0) + "=35";
    const std::string progress = "setInt " + progressKey(0) + "=0";
    // The draw stores the slot, then the load stores it again, in one commit.
    EXPECT_EQ(m_store->writes(), (std::vector<std::string>{kind, progress, kind, progress, "flush"}));
}

// Covers both sides of the border between kinds 16 and 17. Clearing is also written back: kind 12
// with a stored progress of 7 leaves 0 in the store, not only in memory.
TEST_F(QuestTest, LoadKeepsTheStoredKindAndClearsOrKeepsProgressByKind) {
    struct Case {
        int slot, kind, progress;
        int goal, progressAfter;
    };
    const Case cases[] = {
        {1, 12, 7, 20, 0},        // one-battle kind: progress cleared
        {2, 24, 640, 1000, 640},  // kept kind: progress reloaded
        {0, 1, 3, 5, 0},
        {0, 16, 2, 3, 0},         // last one-battle kind
        {1, 17, 44, 100, 44},     // first kept kind
        {2, 33, 12, 50, 12},
        {0, 39, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " kind " << c.kind);
        storeSlot(c.slot, c.kind, c.progress);
        // Seeding again for each case lets the last check read the generator's first answer; had
        // the load drawn a number, the second one would come out instead.
        eng::srand(kSeed);
        dm()->QuestLoad(c.slot, false);
        EXPECT_EQ(quest_data[c.slot].kind, c.kind);
        EXPECT_EQ(quest_data[c.slot].goal, c.goal);
        EXPECT_EQ(quest_data[c.slot].progress, c.progressAfter);
        EXPECT_EQ(storedKind(c.slot), c.kind);
        EXPECT_EQ(storedProgress(c.slot), c.progressAfter);
        EXPECT_EQ(eng::rand(), 366850414) << "a stored quest draws no random number";
    }
}

// The stored kind 24 is valid, so only the `true` argument can cause the draw. SetUp has just
// seeded the generator, which makes the result the first draw, kind 35.
TEST_F(QuestTest, ResetDrawsANewQuestEvenOverAKeptOne) {
    storeSlot(2, 24, 640);
    dm()->QuestLoad(2, true);
    EXPECT_EQ(quest_data[2].kind, kFirstDraws[0]);  // kind 35 keeps progress, but the new quest starts at 0
    EXPECT_EQ(quest_data[2].goal, QuestGoal(kFirstDraws[0], 2));
    EXPECT_EQ(quest_data[2].progress, 0);
    EXPECT_EQ(storedKind(2), kFirstDraws[0]);
    EXPECT_EQ(storedProgress(2), 0);
}

TEST_F(QuestTest, StoredKindOutsideTheQuestKindsIsDrawnAnew) {
    // Only an edited or damaged store holds these; the slot must end up with
    // a kind whose text row exists.
    for (int bad : {-1, 40, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(bad);
        storeSlot(1, bad, 9);
        eng::srand(kSeed);
        eng::LogCapture log;
        // Quiet only around the load, and switched back before the checks. The capture still
        // receives the line while the log is quiet.
        eng::setLogQuiet(true);
        dm()->QuestLoad(1, false);
        eng::setLogQuiet(false);
        EXPECT_EQ(quest_data[1].kind, kFirstDraws[0]);
        EXPECT_EQ(quest_data[1].goal, QuestGoal(kFirstDraws[0], 1));
        EXPECT_EQ(quest_data[1].progress, 0);
        EXPECT_EQ(storedKind(1), kFirstDraws[0]);
        EXPECT_EQ(storedProgress(1), 0);
        EXPECT_TRUE(log.containsDebug("quest slot 1")) << "the damaged value is logged";
    }
}

// QuestSetting changes kind and progress and stores them, but does not touch the goal. The seed is
// fixed, so the 2000 draws are the same in each run and the check that all 39 kinds appear cannot
// fail by chance.
TEST_F(QuestTest, SettingDrawsKindsOneToThirtyNineAndLeavesTheGoal) {
    quest_data[0] = {8, 20, 17};
    quest_data[2] = {24, 1000, 640};
    bool seen[kQuestKinds + 1] = {};
    for (int i = 0; i < 2000; ++i) {
        quest_data[1].goal = 77;
        dm()->QuestSetting(1);
        ASSERT_GE(quest_data[1].kind, 1);
        ASSERT_LE(quest_data[1].kind, kQuestKinds);
        seen[quest_data[1].kind] = true;
        ASSERT_EQ(quest_data[1].progress, 0);
        ASSERT_EQ(quest_data[1].goal, 77) << "the goal waits for the next load";
        ASSERT_EQ(storedKind(1), quest_data[1].kind);
    }
    for (int k = 1; k <= kQuestKinds; ++k) EXPECT_TRUE(seen[k]) << "kind " << k << " never drawn";
    // The other slots are neither consulted nor changed.
    EXPECT_EQ(quest_data[0].kind, 8);
    EXPECT_EQ(quest_data[0].progress, 17);
    EXPECT_EQ(quest_data[2].progress, 640);
    // Slot 0 was filled in memory only, so its stored kind is still 0 unless QuestSetting wrote to
    // a slot other than its own.
    EXPECT_EQ(storedKind(0), 0);
}

// The goal of 100 appears in no write, because a load works it out again from kind and slot.
// Progress beyond the goal is stored as it is, here 250.
TEST_F(QuestTest, SaveStoresKindAndProgressButNeverTheGoal) {
    quest_data[2] = {31, 100, 250};
    dm()->QuestSave(2);
    EXPECT_EQ(m_store->writes(),
              (std::vector<std::string>{"setInt " + kindKey(2) + "=31", "setInt " + progressKey(2) + "=250",
                                        "flush"}));
}

TEST_F(QuestTest, TitleEntryAfterABattleKeepsKindsAndOnlyKeptProgress) {
    storeSlot(0, 8, 0);
    storeSlot(1, 24, 150);
    storeSlot(2, 35, 0);
    for (int s = 0; s < 3; ++s) dm()->QuestLoad(s, false);
    // The battle: 60 kills, one with commander kind 2 at the end.
    for (int i = 0; i < 60; ++i) QuestCountEnemyDeath(1, false);
    // Commander kind 2 advances quest kind 33 + 2 = 35, the quest in slot 2. The 60 kills before
    // it raise kind 8 from 0 to 60 and kind 24 from 150 to 210.
    QuestCountBattleEnd(2);
    for (int s = 0; s < 3; ++s) dm()->QuestSave(s);
    EXPECT_EQ(storedProgress(0), 60);
    EXPECT_EQ(storedProgress(1), 210);
    EXPECT_EQ(storedProgress(2), 1);

    // Empties the memory, so that what follows can only come from the store.
    clearSlots();
    for (int s = 0; s < 3; ++s) dm()->QuestLoad(s, false);
    EXPECT_EQ(quest_data[0].progress, 0);    // kind 8 counts one battle only
    EXPECT_EQ(quest_data[1].progress, 210);  // kind 24 keeps
    EXPECT_EQ(quest_data[1].goal, 200);
    EXPECT_EQ(quest_data[2].progress, 1);
    EXPECT_EQ(storedProgress(0), 0);
}

// Between QuestSetting and the next QuestLoad a slot pairs its new kind with the goal of the old
// one. Code that runs in between must not take the goal as that of the new quest.
TEST_F(QuestTest, AReplacedQuestKeepsTheOldGoalUntilTheNextLoad) {
    storeSlot(2, 16, 0);
    dm()->QuestLoad(2, false);
    ASSERT_EQ(quest_data[2].goal, 20);
    eng::srand(kSeed);
    dm()->QuestSetting(2);  // the result screen's replacement
    EXPECT_EQ(quest_data[2].kind, kFirstDraws[0]);
    EXPECT_EQ(quest_data[2].goal, 20);
    dm()->QuestLoad(2, false);
    EXPECT_EQ(quest_data[2].goal, QuestGoal(kFirstDraws[0], 2));
}

// ---- what the battle counts ------------------------------------------------

struct EventCase {
    // `fire` is a plain function pointer, so the lambdas in the table may not capture anything. An
    // empty `kinds` means the event advances no quest.
    const char* event;
    void (*fire)();
    std::vector<int> kinds;  // the kinds this event advances
};

// The kinds follow from the type number. Rescuing type t from 1 to 6 advances 1, 1 + t, 17 and 17
// + t, so a medic (6) gives 1, 7, 17 and 23. The death of such a type advances 8, 8 + t, 24 and 24
// + t, types 7 and 8 give 8, 15, 24 and 31, and a boss adds 16 and 32. A battle with commander c
// from 1 to 6 advances 33 + c.
TEST_F(QuestTest, EachEventAdvancesExactlyItsKinds) {
    const EventCase cases[] = {
        {"rescue of a rifleman", [] { QuestCountRescue(1); }, {1, 2, 17, 18}},
        {"rescue of a medic", [] { QuestCountRescue(6); }, {1, 7, 17, 23}},
        {"rescue of a fire commander", [] { QuestCountRescue(7); }, {1, 17}},
        {"rescue of a hitman commander", [] { QuestCountRescue(8); }, {1, 17}},
        {"rifle soldier dies", [] { QuestCountEnemyDeath(1, false); }, {8, 9, 24, 25}},
        {"medic guard dies", [] { QuestCountEnemyDeath(6, false); }, {8, 14, 24, 30}},
        {"rifle boss dies", [] { QuestCountEnemyDeath(1, true); }, {8, 9, 16, 24, 25, 32}},
        {"fast dog dies", [] { QuestCountEnemyDeath(7, false); }, {8, 15, 24, 31}},
        {"heavy dog dies", [] { QuestCountEnemyDeath(8, false); }, {8, 15, 24, 31}},
        {"fire boss dies", [] { QuestCountEnemyDeath(7, true); }, {8, 15, 16, 24, 31, 32}},
        {"hitman boss dies", [] { QuestCountEnemyDeath(8, true); }, {8, 15, 16, 24, 31, 32}},
        {"combo kill", [] { QuestCountComboKill(); }, {33}},
        {"battle with Marc", [] { QuestCountBattleEnd(1); }, {34}},
        {"battle with Dean", [] { QuestCountBattleEnd(3); }, {36}},
        {"battle with Nia", [] { QuestCountBattleEnd(6); }, {39}},
        {"battle with the fire commander", [] { QuestCountBattleEnd(7); }, {}},
        {"battle with the hitman", [] { QuestCountBattleEnd(8); }, {}},
    };
    for (const EventCase& c : cases) {
        for (int kind = 1; kind <= kQuestKinds; ++kind) {
            SCOPED_TRACE(testing::Message() << c.event << ", kind " << kind);
            // Every event is tried against all 39 kinds, each time from progress 0, so a kind that
            // advances without being listed fails as well.
            setAllSlots(kind);
            c.fire();
            const bool counts = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            for (int s = 0; s < 3; ++s) EXPECT_EQ(quest_data[s].progress, counts ? 1 : 0) << "slot " << s;
        }
    }
}

TEST_F(QuestTest, OneEventAdvancesEverySlotThatMatches) {
    quest_data[0] = {8, 20, 0};
    quest_data[1] = {12, 20, 0};
    quest_data[2] = {24, 1000, 0};
    QuestCountEnemyDeath(2, false);  // a swat
    EXPECT_EQ(quest_data[0].progress, 1);
    EXPECT_EQ(quest_data[1].progress, 0);
    EXPECT_EQ(quest_data[2].progress, 1);
}

// Seven rescues against a goal of 5 leave progress at 7. A check for a finished quest therefore
// has to use >=, as equality would miss it.
TEST_F(QuestTest, ProgressPassesTheGoalExceptForTheMultiKillQuest) {
    quest_data[0] = {1, 5, 0};
    for (int i = 0; i < 7; ++i) QuestCountRescue(4);
    EXPECT_EQ(quest_data[0].progress, 7);
    EXPECT_GE(quest_data[0].progress, quest_data[0].goal);
}

// Twelve combo kills stop at the goal of 10 in slot 0 but reach only 12 of 30 in slot 1. Ending
// the combo then clears the unfinished slot and keeps the finished one.
TEST_F(QuestTest, MultiKillQuestCountsOneComboOnly) {
    quest_data[0] = {33, QuestGoal(33, 0), 0};  // goal 10
    quest_data[1] = {33, QuestGoal(33, 1), 0};  // goal 30
    for (int i = 0; i < 12; ++i) QuestCountComboKill();
    EXPECT_EQ(quest_data[0].progress, 10);
    EXPECT_EQ(quest_data[1].progress, 12);
    QuestEndCombo();
    EXPECT_EQ(quest_data[0].progress, 10) << "a combo that reached the goal leaves the quest done";
    EXPECT_EQ(quest_data[1].progress, 0);
    // The end of a combo leaves every other kind alone.
    quest_data[2] = {8, 20, 5};
    QuestEndCombo();
    EXPECT_EQ(quest_data[2].progress, 5);
}

// Goals must grow strictly from slot to slot, as with 5, 20 and 50 for kind 1. The fixture is not
// used, since QuestGoal is called here with nothing but a kind and a slot.
TEST(QuestGoal, SlotsGetHarderAndOddKindsGiveNothing) {
    for (int kind = 1; kind <= kQuestKinds; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_GT(QuestGoal(kind, 0), 0);
        EXPECT_LT(QuestGoal(kind, 0), QuestGoal(kind, 1));
        EXPECT_LT(QuestGoal(kind, 1), QuestGoal(kind, 2));
    }
#ifdef NDEBUG
    // Kinds and slots out of range give 0, checked only in builds that define NDEBUG, the macro
    // that also turns assert off.
    EXPECT_EQ(QuestGoal(0, 0), 0);
    EXPECT_EQ(QuestGoal(40, 1), 0);
    EXPECT_EQ(QuestGoal(1, 3), 0);
#endif
}

}  // namespace
