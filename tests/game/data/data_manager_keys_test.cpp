/*
 * Checks which keys DataManager writes, with what values and in what order, and that its loads
 * give those values back. Each table row pairs an optional setup with one operation, and writesOf
 * runs both against a recording store but returns the writes of the operation alone. Loads take
 * the same path with an empty expected list, apart from the two that write on a first read or once
 * a rest is over. The expected key strings are the format of saved progress: under a changed key,
 * values stored earlier would no longer be found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/RecordingKeyValueStore.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Asks for the instance at each call, so the lambdas in the tables need no captures.
DataManager* dm() { return DataManager::get_instance(); }

// The clock stands at 1700000000, so the timers end at these times.
struct KeyCase {
    const char* name;
    std::function<void()> setup;  // runs before the store records
    std::function<void()> op;
    Strings writes;  // exactly what the operation writes, flushes included
};

class DataManagerKeys : public harness::GameFixture {
protected:
    // The recording store goes in before the setup runs, so what the setup saves is there for the
    // operation to read. clearCalls() then drops the setup's calls from the record but leaves its
    // data in place; without it the setup's own writes would show up in the result.
    Strings writesOf(const KeyCase& c) {
        eng::RecordingKeyValueStore& store = useRecordingStore();
        if (c.setup) c.setup();
        store.clearCalls();
        c.op();
        return store.writes();
    }
};

// Every stored key of the progress, each written by its own operation and
// flushed at once.
TEST_F(DataManagerKeys, EachSaveWritesExactlyItsKeyAndFlushes) {
    // The number inside a key is the zero-based index, so CLVSave(7, 30), kind 8, writes the key
    // with 7. Timers are stored as end times: CBestSave adds 7200 seconds (1700000000 + 7200 =
    // 1700007200), ShareSave 72000 and YourIDSave 21600. YourIDSave(1, false) reads slot 1 but
    // writes registry entry 0, the first free one. The last two rows are loads that write: a first
    // CLVLoad(0) stores level 1 and starts a rest, and CBestLoad(2) with no rest running sets the
    // battle count to 1. Several writes of one operation share a single flush at the end.
    const KeyCase cases[] = {
        {"GSave", nullptr, [] { dm()->GSave(1500); }, {"setText QVXoinviubqubaxq=MTUwMA==", "flush"}},
        {"CSave", nullptr, [] { dm()->CSave(-5); }, {"setText nihncvubqubugyhqvgyhbqv1311dd1dsa=LTU=", "flush"}},
        {"CLVSave", nullptr, [] { dm()->CLVSave(3, 7); }, {"setInt viqbnviqnbubfqbf3nivnjutr=7", "flush"}},
        {"CLVSave kind 8", nullptr, [] { dm()->CLVSave(7, 30); }, {"setInt viqbnviqnbubfqbf7nivnjutr=30", "flush"}},
        {"CBestSave", nullptr, [] { dm()->CBestSave(5); },
         {"setText QVXfububwuquvh5jb178hjdacfa=1700007200", "flush"}},
        {"CBestBattleSave", nullptr, [] { dm()->CBestBattleSave(7, 3); },
         {"setInt daasvgbqwbqcacvadv7vbbvccvvqvd=3", "flush"}},
        {"HighScoreSave", nullptr, [] { dm()->HighScoreSave(10); },
         {"setInt nuivniqhinbjicnqsxccqcqveqv=10", "flush"}},
        {"MultiKillSave", nullptr, [] { dm()->MultiKillSave(4); },
         {"setInt ubvuuhb18hu1jnofhiuegfuibkjf1f=4", "flush"}},
        {"WaveSave", nullptr, [] { dm()->WaveSave(12); }, {"setInt hwuihuqhuqguqdjcjkfototppoerjnc=12", "flush"}},
        {"TotalKillSave", nullptr, [] { dm()->TotalKillSave(5); }, {"setInt nittihuthbuqbfuqybfqjbxq=5", "flush"}},
        {"TutoSave", nullptr, [] { dm()->TutoSave(1); }, {"setInt mibnubanhbvhjqbviunjdkxbvcxzvqvq=1", "flush"}},
        {"ReviewSave", nullptr, [] { dm()->ReviewSave(6); }, {"setInt nbjnbqwyuviqbniovbchcncqyqgiotkt=6", "flush"}},
        {"ShareSave", nullptr, [] { dm()->ShareSave(); }, {"setText afvavnjlqnlkbqvdavdava=1700072000", "flush"}},
        {"RecentSelectCharSave", nullptr, [] { dm()->RecentSelectCharSave(4); },
         {"setInt nbnbnibnurburbnrnvkdmcdvsvsbvsa=4", "flush"}},
        {"FriendListIDSave", nullptr, [] { dm()->FriendListIDSave("g123", 2); },
         {"setText vabvea2veav2131rg11swvczcwbfsnsvdada=g123", "flush"}},
        {"FriendListInfoSave", nullptr, [] { dm()->FriendListInfoSave(12021, 3); },
         {"setInt vabveavea3zzsnsvdada=12021", "flush"}},
        {"MusicStateSave", nullptr, [] { dm()->MusicStateSave(1); }, {"setInt QVXJIPOHJGOB=1", "flush"}},
        {"SoundStateSave", nullptr, [] { dm()->SoundStateSave(1); }, {"setInt QVXNJKNQBFI=1", "flush"}},
        {"YourIDSave", [] { dm()->FriendListIDSave("g123", 1); }, [] { dm()->YourIDSave(1, false); },
         {"setText vabvea0veav2131rg11swvczv=g123", "setText nvbnuqbbnns0vniuvbqbuu=1700021600", "flush"}},
        {"CLVLoad of kind 1, first read", nullptr, [] { dm()->CLVLoad(0); },
         {"setInt viqbnviqnbubfqbf0nivnjutr=1", "setText QVXfububwuquvh0jb178hjdacfa=1700007200", "flush"}},
        {"CBestLoad with the rest over", nullptr, [] { dm()->CBestLoad(2); },
         {"setInt daasvgbqwbqcacvadv2vbbvccvvqvd=1", "flush"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared in order, so an extra write, a missing flush or a flush ahead
        // of the last write fails the case.
        EXPECT_EQ(writesOf(c), c.writes);
    }
}

// Reads change nothing, apart from the two first-use rules above.
TEST_F(DataManagerKeys, LoadsWriteNothing) {
    // The loop over kinds starts at 1 because index 0 writes on its first read; the row after it
    // reads index 0 in the setup, so the second read finds the level stored. CBestLoad(4) needs
    // CBestSave(4) before it: the clock stands still, so the rest still has 7200 seconds to run
    // and the battle count is not set.
    const KeyCase cases[] = {
        {"GLoad", nullptr, [] { dm()->GLoad(); }, {}},
        {"CLoad", nullptr, [] { dm()->CLoad(); }, {}},
        {"CLVLoad kinds 2-8", nullptr, [] { for (int k = 1; k < 8; ++k) dm()->CLVLoad(k); }, {}},
        {"CLVLoad of kind 1 once unlocked", [] { dm()->CLVLoad(0); }, [] { dm()->CLVLoad(0); }, {}},
        {"CBestLoad while resting", [] { dm()->CBestSave(4); }, [] { dm()->CBestLoad(4); }, {}},
        {"CBestBattleLoad", nullptr, [] { dm()->CBestBattleLoad(0); }, {}},
        {"records", nullptr, [] {
             // Read with nothing saved before, so a load that stored its default value would be
             // caught here.
             dm()->HighScoreLoad();
             dm()->MultiKillLoad();
             dm()->WaveLoad();
             dm()->TotalKillLoad();
         }, {}},
        {"states", nullptr, [] {
             dm()->TutoLoad();
             dm()->ReviewLoad();
             dm()->MusicStateLoad();
             dm()->SoundStateLoad();
         }, {}},
        {"ShareLoad", nullptr, [] { dm()->ShareLoad(); }, {}},
        {"RecentSelectCharLoad", nullptr, [] { dm()->RecentSelectCharLoad(); }, {}},
        {"friend slots", nullptr, [] {
             // The first and the last friend slot, both unsaved in this case.
             dm()->FriendListIDLoad(0);
             dm()->FriendListInfoLoad(3);
         }, {}},
        {"YourIDLoad", [] {
             // YourIDSave takes the id from the slot, so the slot is filled first. The operation
             // then looks up a listed id, g1, and an unlisted one, g2, as neither path may write.
             dm()->FriendListIDSave("g1", 0);
             dm()->YourIDSave(0, false);
         },
         [] {
             dm()->YourIDLoad("g1");
             dm()->YourIDLoad("g2");
         }, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writesOf(c), c.writes);
    }
}

// Each Load reads back what its Save stored.
TEST_F(DataManagerKeys, LoadsReadWhatTheSavesStored) {
    DataManager* d = dm();
    d->GSave(1500);
    d->CSave(321);
    // Levels run from 10 to 17 and battle counts from 20 to 27, so a mixed-up index or a read from
    // the other group of keys gives a wrong number. Saving index 0 here also keeps the later
    // CLVLoad(0) from being a first read, which would store level 1.
    for (int k = 0; k < 8; ++k) d->CLVSave(k, 10 + k);
    for (int k = 0; k < 8; ++k) d->CBestBattleSave(k, 20 + k);
    d->HighScoreSave(4000);
    d->MultiKillSave(55);
    d->WaveSave(17);
    d->TotalKillSave(77);
    d->TutoSave(1);
    d->ReviewSave(3);
    d->MusicStateSave(1);
    d->SoundStateSave(1);
    d->RecentSelectCharSave(6);
    for (int f = 0; f < 4; ++f) {
        // The temporary string is gone after this statement, so the id read back below has to come
        // from the store and not from the pointer passed in.
        d->FriendListIDSave(("friend" + std::to_string(f)).c_str(), f);
        // Gives 12021, 13021, 14021 and 15021, one value for each slot.
        d->FriendListInfoSave(12021 + 1000 * f, f);
    }

    EXPECT_EQ(d->GLoad(), 1500);
    EXPECT_EQ(d->CLoad(), 321);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d->CLVLoad(k), 10 + k);
        EXPECT_EQ(d->CBestBattleLoad(k), 20 + k);
    }
    EXPECT_EQ(d->HighScoreLoad(), 4000);
    EXPECT_EQ(d->MultiKillLoad(), 55);
    EXPECT_EQ(d->WaveLoad(), 17);
    EXPECT_EQ(d->TotalKillLoad(), 77);
    EXPECT_EQ(d->TutoLoad(), 1);
    EXPECT_EQ(d->ReviewLoad(), 3);
    EXPECT_EQ(d->MusicStateLoad(), 1);
    EXPECT_EQ(d->SoundStateLoad(), 1);
    EXPECT_EQ(d->RecentSelectCharLoad(), 6);
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(d->FriendListIDLoad(f), "friend" + std::to_string(f));
        EXPECT_EQ(d->FriendListInfoLoad(f), 12021 + 1000 * f);
    }
}

// One instance, made at the first use and never freed: the releases that end
// a battle and start one leave it, and it reads the same store on.
TEST_F(DataManagerKeys, OneInstanceForTheWholeRun) {
    DataManager* first = dm();
    // Stops the test here on a null instance, as the next steps call through it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DataManager::instance, first);
    // Saved before the releases, so the last check can tell that the same data is still being
    // read.
    first->GSave(1234);
    CCountFunc::release_instance();
    CUnitManager::releaseinstance();
    CEffectManager::releaseinstance();
    CommonInterface::releaseinstance();
    // Looks at the pointer itself before dm() is called again, because get_instance() would make a
    // new instance if the old one were gone.
    EXPECT_EQ(DataManager::instance, first);
    EXPECT_EQ(dm(), first);
    EXPECT_EQ(dm()->GLoad(), 1234);
}

}  // namespace
