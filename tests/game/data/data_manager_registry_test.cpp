/*
 * Tests the cooldown that a friend gets after joining a battle: who is listed, how many seconds
 * are left and when an entry is reused. joinBattle puts an id in slot 2 and lets YourIDSave copy
 * it to the registry with an end time, and YourIDLoad then looks the id up against the test clock.
 * The tests move that clock by hand and read the entries straight from the store, so they see
 * which entry was used as well as what the lookup returns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "game/data/DataManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Entry 2 and friend slot 2 have keys that start alike and differ only at the end; this one is the
// registry entry.
std::string entryIdKey(int e) { return "vabvea" + std::to_string(e) + "veav2131rg11swvczv"; }
std::string entryTimeKey(int e) { return "nvbnuqbbnns" + std::to_string(e) + "vniuvbqbuu"; }

// The friend cooldown registry: 50 entries filled in order, a friend that
// joined a battle resting 6 hours.
class FriendRegistry : public harness::GameFixture {
protected:
    DataManager* dm() { return DataManager::get_instance(); }
    // Fetched at each call, so reads follow the store that useRecordingStore() puts in place.
    eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

    // The friend `id` in slot 2 joins a battle now.
    void joinBattle(const std::string& id) {
        // The order matters: YourIDSave is given only the slot number and takes the id from what
        // is stored there. Slot 2 is overwritten by each call, while the registry keeps the
        // earlier ids.
        dm()->FriendListIDSave(id.c_str(), 2);
        dm()->YourIDSave(2, false);
    }
    void fill(int entries) {
        for (int e = 0; e < entries; ++e) joinBattle("friend" + std::to_string(e));
    }
    // How many entries hold an id.
    int filledEntries() {
        int n = 0;
        // Goes through all 50 entries and does not stop at a gap, so an id written too far along
        // is counted too.
        for (int e = 0; e < 50; ++e)
            if (!store().getText(entryIdKey(e)).empty()) ++n;
        return n;
    }
};

TEST_F(FriendRegistry, EmptyRegistryKnowsNobody) {
    eng::LogCapture log;
    // An unknown friend gives 0, just like one whose rest is over; only the debug line tells the
    // two apart.
    EXPECT_EQ(dm()->YourIDLoad("g123"), 0);
    EXPECT_EQ(log.debugLines(), Strings({"등록되지않은 ID입니다. g123   .."}));

    joinBattle("g123");
    EXPECT_EQ(store().getText(entryIdKey(0)), "g123");
    EXPECT_EQ(store().getText(entryTimeKey(0)), "1700021600");
    EXPECT_EQ(filledEntries(), 1);
}

// Seconds left and the debug line, by how long after the battle the friend
// is looked up.
TEST_F(FriendRegistry, CooldownEndsOneSecondAfterItsEndTime) {
    struct Case {
        std::int64_t afterSec;
        int left;
        const char* line;
    };
    // At exactly 21600 seconds nothing is left, yet the line is still the one for a resting
    // friend; it changes at 21601. Long after the end the result stays 0 and does not turn
    // negative.
    const Case cases[] = {
        {0, 21600, "등록된 ID입니다. g123. 사용시간이 남아있습니다."},
        {100, 21500, "등록된 ID입니다. g123. 사용시간이 남아있습니다."},
        {21600, 0, "등록된 ID입니다. g123. 사용시간이 남아있습니다."},
        {21601, 0, "등록된 ID입니다. g123. 사용가능합니다."},
        {999999, 0, "등록된 ID입니다. g123. 사용가능합니다."},
    };
    joinBattle("g123");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterSec);
        // Set from the start time and not advanced, so the cases do not add up.
        clock().set(kStartTime + c.afterSec);
        eng::LogCapture log;
        EXPECT_EQ(dm()->YourIDLoad("g123"), c.left);
        EXPECT_EQ(log.debugLines(), Strings({c.line}));
    }
}

TEST_F(FriendRegistry, CooldownsWorkAfter2038) {
    // Above 2147483647, the largest signed 32-bit value, so an end time held in such an integer
    // would overflow.
    clock().set(4102444800LL);  // 2100-01-01
    joinBattle("g123");
    EXPECT_EQ(store().getText(entryTimeKey(0)), "4102466400");
    clock().advance(600);
    EXPECT_EQ(dm()->YourIDLoad("g123"), 21000);
    // With the 600 seconds before, 21601 have passed, one more than the rest.
    clock().advance(21001);
    EXPECT_EQ(dm()->YourIDLoad("g123"), 0);
}

TEST_F(FriendRegistry, AListedFriendIsRenewedInPlaceANewOneTakesTheNextEntry) {
    eng::RecordingKeyValueStore& recorded = useRecordingStore();
    joinBattle("g123");
    joinBattle("h456");
    // Longer than the 21600 seconds of rest, so both friends are free again.
    clock().advance(25000);
    EXPECT_EQ(dm()->YourIDLoad("g123"), 0);

    recorded.clearCalls();
    joinBattle("g123");
    // The first flush belongs to the slot save, the second covers id and time together. The entry
    // is still 0 and its new end is 1700000000 + 25000 + 21600 = 1700046600.
    EXPECT_EQ(recorded.writes(),
              Strings({"setText vabvea2veav2131rg11swvczcwbfsnsvdada=g123", "flush",
                       "setText vabvea0veav2131rg11swvczv=g123",
                       "setText nvbnuqbbnns0vniuvbqbuu=1700046600", "flush"}));
    EXPECT_EQ(dm()->YourIDLoad("g123"), 21600);
    EXPECT_EQ(filledEntries(), 2);

    // The rest of h456 in entry 1 has run out too, but its entry is not given away: the new friend
    // goes to entry 2.
    joinBattle("k789");
    EXPECT_EQ(store().getText(entryIdKey(2)), "k789");
    EXPECT_EQ(filledEntries(), 3);
}

// With 50 other friends listed a new friend gets no cooldown; listed
// friends keep getting theirs.
TEST_F(FriendRegistry, FullRegistryTakesNoNewFriend) {
    eng::RecordingKeyValueStore& recorded = useRecordingStore();
    fill(50);
    EXPECT_EQ(filledEntries(), 50);
    EXPECT_EQ(store().getText(entryIdKey(49)), "friend49");

    // Saved before the record is cleared, so what remains is the work of YourIDSave alone: a flush
    // with nothing stored.
    dm()->FriendListIDSave("late", 2);
    recorded.clearCalls();
    dm()->YourIDSave(2, false);
    EXPECT_EQ(recorded.writes(), Strings({"flush"}));

    eng::LogCapture log;
    EXPECT_EQ(dm()->YourIDLoad("late"), 0);
    // Between its last two dots the line shows friend49, the id in the last entry; with an empty
    // registry that place is empty.
    EXPECT_EQ(log.debugLines(), Strings({"등록되지않은 ID입니다. late   .friend49."}));

    clock().advance(30000);
    // A full registry still renews a listed friend, here in the very last entry.
    joinBattle("friend49");
    EXPECT_EQ(store().getText(entryTimeKey(49)), std::to_string(kStartTime + 30000 + 21600));
    EXPECT_EQ(dm()->YourIDLoad("friend49"), 21600);
}

// The ids differ only in case or in a trailing space, and each gets its own entry.
TEST_F(FriendRegistry, IdsCompareByteForByte) {
    joinBattle("Abc");
    joinBattle("abc");
    joinBattle("abc ");
    EXPECT_EQ(filledEntries(), 3);
    EXPECT_EQ(store().getText(entryIdKey(2)), "abc ");
}

}  // namespace
