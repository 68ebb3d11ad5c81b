#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "game/data/DataManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kGoldKey = "QVXoinviubqubaxq";
const char* const kBucksKey = "nihncvubqubugyhqvgyhbqv1311dd1dsa";
const char* const kLevel1Key = "viqbnviqnbubfqbf0nivnjutr";
const char* const kRest1Key = "QVXfububwuquvh0jb178hjdacfa";
const char* const kRecentKey = "nbnbnibnurburbnrnvkdmcdvsvsbvsa";
const char* const kTotalKillKey = "nittihuthbuqbfuqybfqjbxq";

class DataManagerRules : public harness::GameFixture {
protected:
    DataManager* dm() { return DataManager::get_instance(); }
    eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
};

TEST_F(DataManagerRules, FreshStore) {
    EXPECT_EQ(dm()->GLoad(), 0);
    EXPECT_EQ(dm()->CLoad(), 0);
    for (int k = 1; k < 8; ++k) EXPECT_EQ(dm()->CLVLoad(k), 0) << k;
    EXPECT_EQ(dm()->RecentSelectCharLoad(), 1);
    EXPECT_TRUE(dm()->ShareLoad());
    EXPECT_EQ(dm()->FriendListIDLoad(2), "");
    EXPECT_EQ(dm()->FriendListInfoLoad(2), 0);
    EXPECT_EQ(dm()->MusicStateLoad(), 0);
    EXPECT_EQ(dm()->SoundStateLoad(), 0);
    for (int k = 1; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dm()->CBestBattleLoad(k), 0);
        EXPECT_TRUE(dm()->CBestLoad(k));
        EXPECT_EQ(dm()->CBestBattleLoad(k), 1);
    }
}

// Kind 1 unlocks the first time anything reads its level; its best
// condition is due two hours later.
TEST_F(DataManagerRules, FirstReadOfKindOneUnlocksIt) {
    EXPECT_EQ(dm()->CLVLoad(0), 1);
    EXPECT_EQ(store().getInt(kLevel1Key), 1);
    EXPECT_EQ(store().getText(kRest1Key), "1700007200");
    EXPECT_FALSE(dm()->CBestLoad(0));
    EXPECT_EQ(dm()->CBestBattleLoad(0), 0);
    clock().advance(7201);
    EXPECT_EQ(dm()->CLVLoad(0), 1);
    EXPECT_TRUE(dm()->CBestLoad(0));

    // A stored level is returned as it stands.
    dm()->CLVSave(0, 5);
    EXPECT_EQ(dm()->CLVLoad(0), 5);
}

// Gold and bucks saved through the game, and texts the game never writes.
TEST_F(DataManagerRules, CurrencyReads) {
    struct Case {
        const char* name;
        const char* rawText;  // stored as it stands under both keys; null: `saved` goes through the Saves
        int saved;
        int gold;
        int bucks;
    };
    const Case cases[] = {
        {"-5 saved", nullptr, -5, 0, -5},
        {"0 saved", nullptr, 0, 0, 0},
        {"1 saved", nullptr, 1, 1, 1},
        // The most the game stores; more is held there.
        {"1000000000 saved", nullptr, 1000000000, 1000000000, 1000000000},
        {"2147483647 saved", nullptr, 2147483647, 1000000000, 1000000000},
        {"-2147483647 saved", nullptr, -2147483647, 0, -1000000000},
        {"not base64", "%%%", 0, 0, 0},
        {"base64 of a number with a tail", "MjUweHl6", 0, 250, 250},  // "250xyz"
        {"plain decimal text", "1500", 0, 0, 0},  // decodes to no digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::KeyValueStore::setShared(nullptr);
        if (c.rawText) {
            store().setText(kGoldKey, c.rawText);
            store().setText(kBucksKey, c.rawText);
        } else {
            dm()->GSave(c.saved);
            dm()->CSave(c.saved);
        }
        EXPECT_EQ(dm()->GLoad(), c.gold);
        EXPECT_EQ(dm()->CLoad(), c.bucks);
    }
}

TEST_F(DataManagerRules, RecordsAreStoredOnlyWhenGreater) {
    struct Record {
        const char* name;
        void (DataManager::*save)(int);
        int (DataManager::*load)();
    };
    const Record records[] = {
        {"high score", &DataManager::HighScoreSave, &DataManager::HighScoreLoad},
        {"multi-kill", &DataManager::MultiKillSave, &DataManager::MultiKillLoad},
        {"wave", &DataManager::WaveSave, &DataManager::WaveLoad},
    };
    struct Case {
        int stored;  // -1: nothing stored
        int saved;
        int after;
        bool writes;
    };
    const Case cases[] = {
        {-1, 5, 5, true}, {-1, 0, 0, false}, {-1, -3, 0, false},
        {10, 10, 10, false}, {10, 3, 10, false}, {10, 11, 11, true},
    };
    for (const Record& r : records) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(r.name) + " stored " + std::to_string(c.stored) + " saved " +
                         std::to_string(c.saved));
            eng::RecordingKeyValueStore& recorded = useRecordingStore();
            if (c.stored >= 0) (dm()->*r.save)(c.stored);
            recorded.clearCalls();
            (dm()->*r.save)(c.saved);
            EXPECT_EQ(recorded.writes().size(), c.writes ? 2u : 0u);
            EXPECT_EQ((dm()->*r.load)(), c.after);
        }
    }
}

// The highest kill achievement the new total reaches is sent at every save,
// before the total is stored.
TEST_F(DataManagerRules, TotalKillsAddUpAndSendAchievements) {
    struct Case {
        int stored;
        int add;
        int total;
        Strings java;
    };
    const Strings none;
    const Strings seven = {"isGPGSupported()Z", "openAchievement(I)V 6", "updateAchievement(I)V 100"};
    const Strings eight = {"isGPGSupported()Z", "openAchievement(I)V 7", "updateAchievement(I)V 100"};
    const Strings nine = {"isGPGSupported()Z", "openAchievement(I)V 8", "updateAchievement(I)V 100"};
    const Case cases[] = {
        {10, 5, 15, none},   {0, 0, 0, none},      {98, 1, 99, none},     {97, 5, 102, seven},
        {99, 1, 100, seven}, {100, 0, 100, seven}, {998, 1, 999, seven},  {999, 1, 1000, eight},
        {5000, 7, 5007, eight}, {9999, 1, 10000, nine}, {9998, 5, 10003, nine}, {0, 20000, 20000, nine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.add));
        store().setInt(kTotalKillKey, c.stored);
        java().clear();
        dm()->TotalKillSave(c.add);
        EXPECT_EQ(dm()->TotalKillLoad(), c.total);
        EXPECT_EQ(java().lines(), c.java);
    }
}

// A timer has run out once its end is earlier than now: not at its end
// second, one second later. Checked now and after 2038, where the end times
// no longer fit 32 bits.
TEST_F(DataManagerRules, TimersRunOutOneSecondAfterTheirEnd) {
    struct Timer {
        const char* name;
        std::int64_t lengthSec;
        std::function<void()> start;
        std::function<bool()> runOut;
    };
    const Timer timers[] = {
        {"rest of kind 3", 7200, [] { DataManager::get_instance()->CBestSave(2); },
         [] { return DataManager::get_instance()->CBestLoad(2); }},
        {"share", 72000, [] { DataManager::get_instance()->ShareSave(); },
         [] { return DataManager::get_instance()->ShareLoad(); }},
    };
    const std::int64_t starts[] = {kStartTime, 2147483647LL - 100, 4102444800LL};
    for (const Timer& t : timers) {
        for (std::int64_t start : starts) {
            SCOPED_TRACE(std::string(t.name) + " from " + std::to_string(start));
            eng::KeyValueStore::setShared(nullptr);
            clock().set(start);
            t.start();
            EXPECT_FALSE(t.runOut());
            clock().set(start + t.lengthSec - 1);
            EXPECT_FALSE(t.runOut());
            clock().set(start + t.lengthSec);
            EXPECT_FALSE(t.runOut());
            clock().set(start + t.lengthSec + 1);
            EXPECT_TRUE(t.runOut());
        }
    }
}

// While the rest is over every read sets the charge to 1 again; only a new
// rest stops that.
TEST_F(DataManagerRules, BestConditionChargeIsSetAtEveryReadWhileTheRestIsOver) {
    EXPECT_TRUE(dm()->CBestLoad(4));
    dm()->CBestBattleSave(4, 0);
    EXPECT_TRUE(dm()->CBestLoad(4));
    EXPECT_EQ(dm()->CBestBattleLoad(4), 1);
    dm()->CBestSave(4);
    dm()->CBestBattleSave(4, 0);
    EXPECT_FALSE(dm()->CBestLoad(4));
    EXPECT_EQ(dm()->CBestBattleLoad(4), 0);
    EXPECT_EQ(dm()->CBestBattleLoad(3), 0);  // other kinds untouched
}

// The last chosen kind indexes the commander tables: anything but 1-8 reads as 1.
TEST_F(DataManagerRules, LastChosenCommanderReadsInRange) {
    struct Case {
        int stored;
        int kind;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {5, 5}, {8, 8}, {9, 1}, {-3, 1}, {2147483647, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setInt(kRecentKey, c.stored);
        EXPECT_EQ(dm()->RecentSelectCharLoad(), c.kind);
    }
}

// A friend code's commander kind, (code / 10) % 100, indexes the commander
// tables: a code whose kind is not 1-8 reads as an empty slot.
TEST_F(DataManagerRules, FriendCodesReadAsEmptyWhenTheirKindIsOutOfRange) {
    struct Case {
        int stored;
        int code;
    };
    const Case cases[] = {
        {0, 0},          {12021, 12021},     {12022, 12022}, {1061, 1061},   {30081, 30081},
        {1005062, 1005062}, {12091, 0},      {12001, 0},     {5, 0},         {-12021, 0},
        {12993, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        dm()->FriendListInfoSave(c.stored, 1);
        EXPECT_EQ(dm()->FriendListInfoLoad(1), c.code);
    }
}

}  // namespace

// A stored number the game computes with reads within what the game itself
// can store, with a debug line when it was outside; only an edited or
// damaged store holds one.
TEST_F(DataManagerRules, NumbersOutsideWhatTheGameStoresReadAsTheNearestItCan) {
    const int maxLevel = DataManager::kMaxCommanderLevel;
    // The level-up beyond the highest level costs more gold than the game
    // stores; the one to it does not.
    EXPECT_GT(static_cast<long long>(maxLevel) * (maxLevel + 1) * 100, DataManager::kMaxCurrency);
    EXPECT_LE(static_cast<long long>(maxLevel - 1) * maxLevel * 100, DataManager::kMaxCurrency);
    const struct {
        const char* name;
        std::function<void()> store;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"a level of -5", [this] { store().setInt("viqbnviqnbubfqbf3nivnjutr", -5); }, [this] { return dm()->CLVLoad(3); }, 0},
        {"a level of 2147483647", [this] { store().setInt("viqbnviqnbubfqbf3nivnjutr", 2147483647); },
         [this] { return dm()->CLVLoad(3); }, maxLevel},
        {"gold of 2147483647", [this] { store().setText(kGoldKey, "MjE0NzQ4MzY0Nw=="); }, [this] { return dm()->GLoad(); },
         DataManager::kMaxCurrency},
        {"bucks of -2147483648", [this] { store().setText(kBucksKey, "LTIxNDc0ODM2NDg="); }, [this] { return dm()->CLoad(); },
         -DataManager::kMaxCurrency},
        {"total kills of -1", [this] { store().setInt("nittihuthbuqbfuqybfqjbxq", -1); },
         [this] { return dm()->TotalKillLoad(); }, 0},
        {"total kills at the int limit, one more kill",
         [this] { store().setInt("nittihuthbuqbfuqybfqjbxq", 2147483647); },
         [this] {
             dm()->TotalKillSave(1);
             return dm()->TotalKillLoad();
         },
         2000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::KeyValueStore::setShared(nullptr);
        c.store();
        eng::LogCapture log;
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_TRUE(log.containsDebug("out of range")) << c.name;
    }
    // In range, nothing is said.
    eng::KeyValueStore::setShared(nullptr);
    dm()->CLVSave(3, maxLevel);
    eng::LogCapture log;
    EXPECT_EQ(dm()->CLVLoad(3), maxLevel);
    EXPECT_TRUE(log.debugLines().empty());
}
