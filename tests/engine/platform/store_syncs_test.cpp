// When the progress store waits for the disk through SQLite: never while a
// new store is made (the made file is saved with one sync of its own before
// it is moved into place), nor at the first commit into a new journal, nor at the commits
// after it; only when the journal is folded into the file (as it grows to
// its checkpoint size, and at every close once the player has acted). A
// store made before the player acted is closed with no sync, and the next
// start goes on with its journal.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// SQLite's own file layer, with every sync of every file counted.
int g_syncs = 0;
sqlite3_vfs* g_real = nullptr;

struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;  // just behind this struct
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

int fileClose(sqlite3_file* f) {
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int fileRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return realOf(f)->pMethods->xRead(realOf(f), p, n, at); }
int fileWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    return realOf(f)->pMethods->xWrite(realOf(f), p, n, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int fileSync(sqlite3_file* f, int flags) {
    ++g_syncs;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int fileLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int fileCheckLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fileDevice(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), at, n, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), at, p); }

const sqlite3_io_methods kCountingMethods = {
    3,           fileClose,     fileRead,        fileWrite,      fileTruncate, fileSync,    fileSize,
    fileLock,    fileUnlock,    fileCheckLock,   fileControl,    fileSectorSize, fileDevice, fileShmMap,
    fileShmLock, fileShmBarrier, fileShmUnmap,   fileFetch,      fileUnfetch,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* counting = reinterpret_cast<CountingFile*>(f);
    counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
    std::memset(counting->real, 0, static_cast<size_t>(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, counting->real, flags, outFlags);
    f->pMethods = counting->real->pMethods ? &kCountingMethods : nullptr;
    return rc;
}

// Counts the syncs of every store opened while it lives.
class SyncCount {
public:
    SyncCount() {
        g_real = sqlite3_vfs_find("unix");
        m_vfs = *g_real;
        m_vfs.zName = "counting";
        m_vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
        m_vfs.xOpen = vfsOpen;
        sqlite3_vfs_register(&m_vfs, 1);
        g_syncs = 0;
    }
    ~SyncCount() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(g_real, 1);
    }
    // The syncs since the last call.
    int take() {
        const int n = g_syncs;
        g_syncs = 0;
        return n;
    }

private:
    sqlite3_vfs m_vfs;
};

// The player has not acted yet while it lives, as the desktop program says
// at its start.
struct PlayerNotActed {
    PlayerNotActed() { eng::KeyValueStore::setPlayerHasActed(false); }
    ~PlayerNotActed() { eng::KeyValueStore::setPlayerHasActed(true); }
};

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The values the file itself holds, its journal left aside.
int valuesInTheFileAlone(const std::string& path) {
    sqlite3* db = nullptr;
    int n = -1;
    const std::string uri = "file:" + path + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return n;
}

// What the title writes as it starts: a handful of values, each flushed.
void startUpWrites(eng::KeyValueStore& store, int round) {
    for (int i = 0; i < 6; ++i) {
        store.setInt("slot" + std::to_string(i), round * 10 + i);
        store.flush();
    }
}

// A folder for the store, and its syncs counted.
class StoreSyncs : public testing::Test {
protected:
    TempFolder dir;
    const std::string path = dir.file("progress.sqlite");
    SyncCount syncs;
};

}  // namespace

TEST_F(StoreSyncs, TheFoldingOfTheJournalIsTheOnlyWaitOnceThePlayerHasActed) {
    {
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(syncs.take(), 0) << "making the store";
        startUpWrites(*store, 1);
        EXPECT_EQ(syncs.take(), 0) << "the commits";
    }
    EXPECT_GE(syncs.take(), 2) << "the close folds the journal in: the journal, then the file";
    EXPECT_FALSE(exists(path + "-wal"));
    EXPECT_EQ(valuesInTheFileAlone(path), 6);

    // The next start: a new journal again, whose first commit waits for
    // nothing either.
    {
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        startUpWrites(*store, 2);
        EXPECT_EQ(syncs.take(), 0);
        EXPECT_EQ(store->getInt("slot5"), 25);
    }
    EXPECT_GE(syncs.take(), 2);
}

TEST_F(StoreSyncs, AStoreMadeBeforeThePlayerActedIsClosedWithNoSyncAndTheNextStartGoesOnWithItsJournal) {
    {
        PlayerNotActed notYet;
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        startUpWrites(*store, 1);
    }
    EXPECT_EQ(syncs.take(), 0);
    EXPECT_TRUE(exists(path + "-wal")) << "the journal is kept";

    // A store this start did not make is closed as ever, also before the
    // player acted: the journal folded in.
    {
        PlayerNotActed notYet;
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("slot3"), 13) << "what the journal held";
        startUpWrites(*store, 2);
        EXPECT_EQ(syncs.take(), 0) << "the commits go on with the journal";
    }
    EXPECT_GE(syncs.take(), 2);
    EXPECT_FALSE(exists(path + "-wal"));
    EXPECT_EQ(valuesInTheFileAlone(path), 6);
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("slot3"), 23);
}

TEST_F(StoreSyncs, AJournalFoldsInWithItsSyncsAsItGrowsWhileTheGameRuns) {
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    // Enough commits to fill the journal to its checkpoint size, the first
    // one into a new journal.
    for (int i = 0; i < 1500; ++i) {
        store->setText("friend" + std::to_string(i), std::string(300, 'f'));
        store->flush();
    }
    EXPECT_GE(syncs.take(), 2) << "the journal, then the file";
    EXPECT_GT(valuesInTheFileAlone(path), 0);
}
