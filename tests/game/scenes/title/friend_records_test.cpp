// The friend records the Java side sends and the four friend slots the
// title builds from them: the built-in friend, the callback with its closing
// call, records it drops, lists from another thread, and the slot build's
// order of available and resting friends. The codes themselves:
// tests/game/data/commander_codes_test.cpp.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/Log.h"
#include "game/data/CommanderCodes.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/FriendSlots.h"
#include "tests/game/scenes/title/TitleFixture.h"

using namespace titletest;

namespace {

// One record as the Java side sends it.
struct Record {
    int index;
    const char* id;
    int code;
};

// A friend slot as stored: its id and its code.
struct Slot {
    std::string id;
    int code;
    bool operator==(const Slot& o) const { return id == o.id && code == o.code; }
};

std::ostream& operator<<(std::ostream& out, const Slot& s) { return out << "{\"" << s.id << "\", " << s.code << "}"; }

class FriendRecords : public TitleFixture {
protected:
    DataManager* data = DataManager::get_instance();
    JNIEnv* env = eng::JavaBridge::shared().env();

    // One record through the callback, its name as a local reference.
    void send(int code, const char* id, int index) {
        jstring name = env->NewStringUTF(id);
        Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, code, name, index);
        env->DeleteLocalRef(name);
    }
    // The closing call, with an empty name as the Java side passes it.
    void close() { send(0, "", 0); }
    void sendList(const std::vector<Record>& records) {
        for (const Record& r : records) send(r.code, r.id, r.index);
        close();
    }
    // The slot build as the title's frame update runs it.
    void build() {
        FriendList list;
        if (TakeClosedFriendList(list)) BuildFriendSlots(list);
    }
    // Puts friend `id` on its 6-hour rest, the way a slot press does.
    void rest(const char* id) {
        const std::string before = data->FriendListIDLoad(3);
        data->FriendListIDSave(id, 3);
        data->YourIDSave(3, false);
        data->FriendListIDSave(before.c_str(), 3);
    }
    void emptySlots() {
        for (int f = 0; f < 4; ++f) data->FriendListInfoSave(0, f);
    }
    std::vector<Slot> slots() {
        std::vector<Slot> out;
        for (int f = 0; f < 4; ++f) out.push_back(Slot{data->FriendListIDLoad(f), data->FriendListInfoLoad(f)});
        return out;
    }
};

}  // namespace

TEST_F(FriendRecords, TheBuiltInFriendIsAMedicFiveLevelsAboveThePlayersCommander) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int available;
    };
    const Case cases[] = {
        // Kinds 7 and 8 are not looked at: the level 3 swat stands for the player.
        {"the swat", {1, 3, 2, 1, 1, 1, 20, 1}, 8061},
        // Neighbours only: the level 4 scout, not the level 9 swat.
        {"the scout", {5, 9, 3, 4, 1, 1, 1, 1}, 9061},
        {"all equal: the rifle", {2, 2, 2, 2, 2, 2}, 7061},
        {"a fresh store: the rifle at level 1", {}, 6061},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevels(c.levels);
        EXPECT_EQ(BuiltInFriendSlotInfo(FRIEND_AVAILABLE), c.available);
        EXPECT_EQ(BuiltInFriendSlotInfo(FRIEND_RESTING), c.available + 1);
    }
}

TEST_F(FriendRecords, AListBecomesVisibleOnlyWithItsClosingCall) {
    send(1202, "alice", 0);
    send(3005, "bob", 1);
    FriendList list;
    EXPECT_FALSE(AndPVPYourInfoCheck.load());
    EXPECT_FALSE(TakeClosedFriendList(list));
    EXPECT_EQ(_andpvpyourname[0], "");

    close();
    EXPECT_TRUE(AndPVPYourInfoCheck.load());
    EXPECT_EQ(_andpvpyourname[0], "alice");
    EXPECT_EQ(_andpvpyourinfo[1], 3005);
    ASSERT_TRUE(TakeClosedFriendList(list));
    EXPECT_FALSE(AndPVPYourInfoCheck.load());
    EXPECT_EQ(list.name[0], "alice");
    EXPECT_EQ(list.info[0], 1202);
    EXPECT_EQ(list.name[1], "bob");
    EXPECT_EQ(list.info[1], 3005);
    EXPECT_EQ(list.name[2], "");
    // Taken once: the flag waits for the next list.
    EXPECT_FALSE(TakeClosedFriendList(list));
    // The callback gave back every text it read.
    EXPECT_EQ(eng::JavaEnvStandIn::shared().utfCharsOutstanding(), 0);
    EXPECT_EQ(eng::JavaEnvStandIn::shared().localRefCount(), 0);
}

TEST_F(FriendRecords, ALaterListOverwritesOnlyTheIndexesItDelivers) {
    sendList({{0, "alice", 1202}, {1, "bob", 3005}, {2, "carol", 101}});
    FriendList list;
    ASSERT_TRUE(TakeClosedFriendList(list));
    sendList({{0, "dave", 504}});
    ASSERT_TRUE(TakeClosedFriendList(list));
    EXPECT_EQ(list.name[0], "dave");
    EXPECT_EQ(list.info[0], 504);
    EXPECT_EQ(list.name[1], "bob");
    EXPECT_EQ(list.name[2], "carol");
    EXPECT_EQ(list.info[2], 101);
}

TEST_F(FriendRecords, RecordsNoSlotCanHoldAreDroppedAndWriteNothing) {
    struct Case {
        const char* what;
        int index;
        int code;
    };
    const Case cases[] = {
        {"index below 0", -1, 1202},
        {"index 30", 30, 1202},
        {"a code whose slot code would overflow", 5, 214748401},
        {"kind 0", 7, 1200},
        {"kind 9", 8, 1209},
        {"kind 64", 9, 214748364},
        {"level 0", 10, 5},
        {"a negative code", 11, -1202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        send(c.code, "mallory", c.index);
        const bool inRange = c.index >= 0 && c.index < kFriendRecords;
        const std::string line =
            "YourInfoSend: friend record " + std::to_string(c.index) +
            (inRange ? " has code " + std::to_string(c.code) + ", which no friend slot can hold; dropped"
                     : " is outside the 30 the game keeps; dropped");
        EXPECT_EQ(log.debugLines(), std::vector<std::string>{line});
    }
    send(214748308, "big", 6);  // the largest code a resting slot still holds: a level 2147483 hitman
    send(101, "small", 12);     // the smallest: a level 1 rifle
    close();
    FriendList list;
    ASSERT_TRUE(TakeClosedFriendList(list));
    for (int k = 0; k < kFriendRecords; ++k) EXPECT_NE(list.name[k], "mallory") << k;
    EXPECT_EQ(list.name[5], "");
    EXPECT_EQ(list.name[6], "big");
    EXPECT_EQ(list.info[6], 214748308);
    EXPECT_EQ(list.name[12], "small");
}

// Records that name no commander take no slot: the real friends after them
// are all offered.
TEST_F(FriendRecords, RecordsNamingNoCommanderLeaveTheSlotsToRealFriends) {
    sendList({{0, "nobody", 1200}, {1, "ghost", 1209}, {2, "rookie", 5}, {3, "broken", -1202},
              {4, "alice", 1202}, {5, "bob", 3005}, {6, "carol", 101}});
    build();
    EXPECT_EQ(slots(), (std::vector<Slot>{{"tellorine", 6061}, {"alice", 12021}, {"bob", 30051}, {"carol", 1011}}));
}

// No friend service gives an id of 64 characters or more; a longer one is
// cut to 64 as it arrives (at a character's edge), so neither the store nor
// the friend popup ever holds more.
TEST_F(FriendRecords, AnIdBeyond64CharactersIsCutTo64) {
    const std::string korean = "\xea\xb9\x80";  // one character, three bytes
    std::string sixtyFour;
    for (int i = 0; i < 64; ++i) sixtyFour += korean;
    const struct {
        std::string id;
        std::string kept;
    } cases[] = {
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(100000, 'b'), std::string(64, 'b')},
        {sixtyFour + "x", sixtyFour},
    };
    int index = 0;
    std::vector<Record> records;
    for (const auto& c : cases) records.push_back({index++, c.id.c_str(), 1202});
    sendList(records);
    build();
    std::vector<Slot> s = slots();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(s[i + 1].id, cases[i].kept) << i;
}

TEST_F(FriendRecords, ANullNameIsARecordWithoutAnIdAndNeverASlot) {
    send(1202, "alice", 0);
    Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, 3005, nullptr, 1);
    send(1202, "", 2);
    close();
    FriendList list;
    ASSERT_TRUE(TakeClosedFriendList(list));
    EXPECT_EQ(list.name[1], "");
    EXPECT_EQ(list.info[1], 3005);
    BuildFriendSlots(list);
    EXPECT_EQ(slots(), (std::vector<Slot>{{"tellorine", 6061}, {"alice", 12021}, {"", 0}, {"", 0}}));
}

// The name is read as the UTF-16 it is: a character beyond U+FFFF arrives as
// plain UTF-8; a name that is no text is a record without an id.
TEST_F(FriendRecords, ANameIsReadAsUtf16AndOneThatIsNoTextHoldsNoId) {
    struct Case {
        int index;
        std::u16string name;
        std::string id;
    };
    const Case cases[] = {
        {0, u"star \U0001F31F", "star \xf0\x9f\x8c\x9f"},
        {1, u"broken \xD800", ""},                       // a lone surrogate
        {2, std::u16string(u"ali\0ce", 6), ""},           // a U+0000 would cut the id short
        {3, u"\u3055\u304F\u3089", "\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89"},
    };
    for (const Case& c : cases) {
        const std::vector<jchar> units(c.name.begin(), c.name.end());
        jstring name = env->NewString(units.data(), static_cast<jsize>(units.size()));
        Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, 1202, name, c.index);
        env->DeleteLocalRef(name);
    }
    close();
    FriendList list;
    ASSERT_TRUE(TakeClosedFriendList(list));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(list.name[c.index], c.id);
        EXPECT_EQ(list.info[c.index], 1202);
    }
    BuildFriendSlots(list);
    EXPECT_EQ(slots(), (std::vector<Slot>{{"tellorine", 6061}, {"star \xf0\x9f\x8c\x9f", 12021},
                                          {"\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89", 12021}, {"", 0}}));
}

TEST_F(FriendRecords, ListsFromAnotherThreadAreSeenWholeOrNotAtAll) {
    // Every list delivers all 30 indexes with its own number in the codes,
    // so a copy that mixed two lists would show two numbers.
    constexpr int kLists = 300;
    std::atomic<bool> done{false};
    std::thread java([&]() {
        for (int n = 1; n <= kLists; ++n) {
            for (int k = 0; k < kFriendRecords; ++k) {
                const std::string id = "friend" + std::to_string(n) + "-" + std::to_string(k);
                jstring name = env->NewStringUTF(id.c_str());
                Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, n * 100 + 1, name, k);
                env->DeleteLocalRef(name);
            }
            jstring none = env->NewStringUTF("");
            Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(env, nullptr, 0, none, 0);
            env->DeleteLocalRef(none);
        }
        done = true;
    });
    int taken = 0;
    int last = 0;
    std::string mixed;  // the first copy that was not one whole list
    FriendList list;
    while (!done.load() || AndPVPYourInfoCheck.load()) {
        if (!TakeClosedFriendList(list)) {
            std::this_thread::yield();
            continue;
        }
        ++taken;
        const int n = list.info[0] / 100;
        if (n < last && mixed.empty()) mixed = "list " + std::to_string(n) + " after " + std::to_string(last);
        last = n;
        for (int k = 0; k < kFriendRecords && mixed.empty(); ++k)
            if (list.info[k] != n * 100 + 1 || list.name[k] != "friend" + std::to_string(n) + "-" + std::to_string(k))
                mixed = "list " + std::to_string(n) + " index " + std::to_string(k) + ": " + list.name[k];
    }
    java.join();
    EXPECT_EQ(mixed, "");
    EXPECT_GE(taken, 1);
    EXPECT_EQ(last, kLists);
}

TEST_F(FriendRecords, TheSlotBuildPutsAvailableFriendsFirstThenRestingOnes) {
    struct Case {
        const char* what;
        bool builtInResting;
        std::vector<Record> records;
        std::vector<const char*> resting;
        std::vector<Slot> slots;
    };
    // The player's commander is the level 1 rifle: the built-in friend codes
    // 6061 available and 6062 resting.
    const Case cases[] = {
        {"no records: the built-in friend alone",
         false,
         {},
         {},
         {{"tellorine", 6061}, {"", 0}, {"", 0}, {"", 0}}},
        {"built-in and two listed friends available",
         false,
         {{0, "alice", 1202}, {1, "bob", 3005}},
         {},
         {{"tellorine", 6061}, {"alice", 12021}, {"bob", 30051}, {"", 0}}},
        {"built-in resting, five listed available: the first four by index",
         true,
         {{0, "a", 101}, {1, "b", 202}, {2, "c", 303}, {3, "d", 404}, {4, "e", 505}},
         {},
         {{"a", 1011}, {"b", 2021}, {"c", 3031}, {"d", 4041}}},
        {"built-in resting, one listed available and one resting",
         true,
         {{0, "alice", 1202}, {1, "bob", 3005}},
         {"alice"},
         {{"bob", 30051}, {"tellorine", 6062}, {"alice", 12022}, {"", 0}}},
        {"gaps in the indexes are skipped",
         false,
         {{4, "dave", 704}, {29, "zed", 1508}},
         {"zed"},
         {{"tellorine", 6061}, {"dave", 7041}, {"zed", 15082}, {"", 0}}},
        {"everyone resting, more than four",
         true,
         {{0, "a", 101}, {1, "b", 202}, {2, "c", 303}, {3, "d", 404}},
         {"a", "b", "c", "d"},
         {{"tellorine", 6062}, {"a", 1012}, {"b", 2022}, {"c", 3032}}},
        {"three available fill the slots before the resting ones",
         false,
         {{0, "a", 101}, {1, "b", 202}, {2, "c", 303}, {3, "d", 404}},
         {"a"},
         {{"tellorine", 6061}, {"b", 2021}, {"c", 3031}, {"d", 4041}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::KeyValueStore::setShared(nullptr);
        ClearFriendRecords();
        if (c.builtInResting) rest("tellorine");
        for (const char* id : c.resting) rest(id);
        emptySlots();
        sendList(c.records);
        build();
        EXPECT_EQ(slots(), c.slots);
        EXPECT_FALSE(AndPVPYourInfoCheck.load());
    }
}

TEST_F(FriendRecords, ARestThatHasEndedCountsAsAvailableAgain) {
    rest("alice");
    sendList({{0, "alice", 1202}});
    build();
    EXPECT_EQ(slots()[1], (Slot{"alice", 12022}));
    // One second of the six hours left; none left at the end itself.
    clock().advance(21599);
    sendList({});
    build();
    EXPECT_EQ(slots()[1], (Slot{"alice", 12022}));
    clock().advance(1);
    sendList({});
    build();
    EXPECT_EQ(slots()[0], (Slot{"tellorine", 6061}));
    EXPECT_EQ(slots()[1], (Slot{"alice", 12021}));
}

TEST_F(FriendRecords, SlotsAfterTheLastFriendKeepTheirOldIdNextToCodeZero) {
    data->FriendListIDSave("old friend", 2);
    data->FriendListIDSave("older friend", 3);
    sendList({{0, "alice", 1202}});
    build();
    EXPECT_EQ(slots(), (std::vector<Slot>{{"tellorine", 6061}, {"alice", 12021}, {"old friend", 0},
                                          {"older friend", 0}}));
}

TEST_F(FriendRecords, EachSlotGetsItsIdBeforeItsCodeBothInOneCommit) {
    eng::RecordingKeyValueStore& store = useRecordingStore();
    data->CLVLoad(0);  // a fresh store's first read unlocks the rifle
    sendList({{0, "alice", 1202}});
    store.clearCalls();
    build();
    EXPECT_EQ(store.writes(), (std::vector<std::string>{
                                  "setText vabvea0veav2131rg11swvczcwbfsnsvdada=tellorine",
                                  "setInt vabveavea0zzsnsvdada=6061",
                                  "flush",
                                  "setText vabvea1veav2131rg11swvczcwbfsnsvdada=alice",
                                  "setInt vabveavea1zzsnsvdada=12021",
                                  "flush",
                              }));
}

// --- on the title ---------------------------------------------------------------

TEST_F(FriendRecords, TheTitlesFrameBuildsAListClosedSinceTheLastFrame) {
    setLevels({2});
    MainScene* title = startLaterTitle();
    ASSERT_NE(title, nullptr);
    engine().step();
    EXPECT_EQ(slots()[0].code, 0);  // no answer yet
    sendList({{0, "alice", 1202}});
    engine().step();
    EXPECT_EQ(slots(), (std::vector<Slot>{{"tellorine", 7061}, {"alice", 12021}, {"", 0}, {"", 0}}));
    // Consumed: a slot changed by hand stays as it is on the next frames.
    data->FriendListInfoSave(0, 1);
    engine().step(3);
    EXPECT_EQ(slots()[1].code, 0);
}

TEST_F(FriendRecords, AListClosedWhileNoTitleRunsIsBuiltAfterTheNextTitlesSlotReset) {
    setLevels({2});
    sendList({{0, "alice", 1202}});
    for (int f = 0; f < 4; ++f) data->FriendListInfoSave(12021, f);
    MainScene* title = startLaterTitle();
    ASSERT_NE(title, nullptr);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(data->FriendListInfoLoad(f), 0) << f;
    engine().step();
    EXPECT_EQ(slots(), (std::vector<Slot>{{"tellorine", 7061}, {"alice", 12021}, {"", 0}, {"", 0}}));
}
