/*
 * Checks that progress survives the end of the process, using a real SQLite file and two
 * processes. A forked child saves its values and exits at once; the parent waits for it, opens the
 * same file and loads them. The child's memory is its own, so the parent can get the values only
 * through the file. The clock is moved on an hour in between, which shows that timers are kept as
 * end times.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "game/data/DataManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameFixture.h"

namespace {

using DataManagerRestart = harness::GameFixture;

// One run of the game writes its progress into the file and ends at once,
// without closing the store: every write was flushed, so the next run reads
// it all back.
void firstRun(const std::string& file) {
    auto store = eng::SqliteKeyValueStore::open(file);
    // The code 3 reaches the parent as the exit status and makes its check for 0 fail.
    if (!store) ::_exit(3);
    // Hands the store over; the local pointer is empty from here on. It must come before the
    // saves, or they would go to another store.
    eng::KeyValueStore::setShared(std::move(store));
    DataManager* d = DataManager::get_instance();
    d->GSave(12345);
    d->CSave(-7);
    d->CLVLoad(0);  // unlocks kind 1 and starts its rest
    d->CLVSave(3, 12);
    d->CBestBattleSave(3, 2);
    d->HighScoreSave(9000);
    d->MultiKillSave(42);
    d->WaveSave(21);
    d->TotalKillSave(150);
    d->TutoSave(1);
    d->ReviewSave(5);
    d->ShareSave();
    d->RecentSelectCharSave(4);
    d->FriendListIDSave("g123", 0);
    d->FriendListInfoSave(12021, 0);
    // Reads the id from slot 0, so it has to follow FriendListIDSave.
    d->YourIDSave(0, false);
    d->MusicStateSave(1);
    d->SoundStateSave(1);
    ::_exit(0);
}

TEST_F(DataManagerRestart, ProgressWrittenInOneRunIsReadInTheNext) {
    TempFolder folder;
    const std::string file = folder.file("progress.sqlite");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never comes back from this call, so the checks below run in the parent alone.
    if (child == 0) firstRun(file);
    int status = 0;
    // Waits for the child to end, so that the file is complete before it is opened again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child; the exit code means something only when this holds.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = eng::SqliteKeyValueStore::open(file);
    ASSERT_NE(store, nullptr);
    eng::KeyValueStore::setShared(std::move(store));
    clock().advance(3600);
    DataManager* d = DataManager::get_instance();
    EXPECT_EQ(d->GLoad(), 12345);
    EXPECT_EQ(d->CLoad(), -7);
    EXPECT_EQ(d->CLVLoad(0), 1);
    EXPECT_FALSE(d->CBestLoad(0));  // resting for another hour
    EXPECT_EQ(d->CLVLoad(3), 12);
    // Index 4 was never saved and reads as 0.
    EXPECT_EQ(d->CLVLoad(4), 0);
    EXPECT_EQ(d->CBestBattleLoad(3), 2);
    EXPECT_EQ(d->HighScoreLoad(), 9000);
    EXPECT_EQ(d->MultiKillLoad(), 42);
    EXPECT_EQ(d->WaveLoad(), 21);
    EXPECT_EQ(d->TotalKillLoad(), 150);
    EXPECT_EQ(d->TutoLoad(), 1);
    EXPECT_EQ(d->ReviewLoad(), 5);
    // Sharing rests for 72000 seconds, so 68400 are still to go.
    EXPECT_FALSE(d->ShareLoad());
    EXPECT_EQ(d->RecentSelectCharLoad(), 4);
    EXPECT_EQ(d->FriendListIDLoad(0), "g123");
    EXPECT_EQ(d->FriendListInfoLoad(0), 12021);
    EXPECT_EQ(d->YourIDLoad("g123"), 21600 - 3600);
    EXPECT_EQ(d->MusicStateLoad(), 1);
    EXPECT_EQ(d->SoundStateLoad(), 1);
}

}  // namespace
