/*
 * Makes files that cannot serve as a progress store, opens them and checks what comes back, what
 * is logged and that the bytes on disk stay as they were. The parameterised cases each build one
 * kind of damage in SetUp, which also keeps a copy of the bytes to compare with later. open()
 * answers null for such a file, while openOrMemory() falls back to a store in memory. The
 * StoreFile tests cover the neighbouring cases: a folder at the path, empty files that do become
 * stores, and a journal without its store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// Runs plain SQL on the file through SQLite itself, so a case can make a database that the store
// class had no part in. The error text belongs to SQLite and is freed here; it stays null on
// success, which sqlite3_free accepts.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A store of ours with enough values to fill several pages.
void writeFullStore(const std::string& path) {
    // The store closes as this function returns, so callers read the file after the close and not
    // while values still sit in the journal.
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 2000; ++i)
        store->setText("friend" + std::to_string(i), "id-" + std::to_string(i * 7919));
    store->flush();
}

// One way to damage a file. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Found by googletest through the argument's namespace; without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase kDamaged[] = {
    {"TextFile",
     [](const std::string& path) {
         std::string text;
         for (int i = 0; i < 100; ++i) text += "gold=100 bucks=5 this is not a database\n";
         writeBytes(path, text);
     }},
    {"DatabaseHeaderThenGarbage",
     [](const std::string& path) {
         // The explicit length of 16 keeps the zero byte that ends SQLite's header string. With
         // 8176 bytes of filler the file is 8192 bytes long, two pages of 4096.
         writeBytes(path, std::string("SQLite format 3\0", 16) + std::string(8176, '\xa5'));
     }},
    {"ForeignDatabase",
     [](const std::string& path) {
         runSql(path, "CREATE TABLE scores(name TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES('ann', 10);");
     }},
    {"OurMarkWithoutOurTable",
     [](const std::string& path) {
         // The id is set but the only table is a strange one, so a check of the id alone would let
         // this file through.
         runSql(path, "PRAGMA application_id=1397836630; CREATE TABLE other(x);");
     }},
    {"OurStoreWithADamagedPage",
     [](const std::string& path) {
         writeFullStore(path);
         std::string bytes = readBytes(path);
         // The damage below covers bytes 8192 to 8791, so the file must reach well past them. A
         // failure here returns only from the lambda, but googletest then skips the test body
         // because SetUp failed.
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // The first 8192 bytes stay whole, so the file still starts like a good store and the
         // damage lies deeper in. Mixing in the index makes the bytes vary: 0x5a, then 0x5b, and
         // so on.
         for (size_t i = 2 * 4096; i < 2 * 4096 + 600; ++i) bytes[i] = static_cast<char>(0x5a ^ i);
         writeBytes(path, bytes);
     }},
    {"OurStoreCutShort",
     [](const std::string& path) {
         writeFullStore(path);
         const std::string bytes = readBytes(path);
         // The header survives in the first half and still describes the longer file.
         writeBytes(path, bytes.substr(0, bytes.size() / 2));
     }},
};

class DamagedStoreFile : public testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        path = dir.file("progress.sqlite");
        GetParam().make(path);
        // Taken after the damage is done, since this is the state that must not change. It may not
        // be empty, because an empty file is turned into a new store instead of being refused.
        before = readBytes(path);
        ASSERT_FALSE(before.empty());
    }
    TempFolder dir;
    std::string path;
    std::string before;
};

}  // namespace

TEST_P(DamagedStoreFile, IsReportedOnceAndTheGameRunsOnDefaultsInMemory) {
    eng::LogCapture log;
    {
        auto store = eng::SqliteKeyValueStore::openOrMemory(path);
        // Both kinds of store share one interface, so the cast is what tells the fallback in
        // memory from a store on the file.
        ASSERT_NE(dynamic_cast<eng::MemoryKeyValueStore*>(store.get()), nullptr);
        ASSERT_EQ(log.debugLines().size(), 1u);
        EXPECT_NE(log.debugLines()[0].find(path), std::string::npos) << log.debugLines()[0];
        EXPECT_NE(log.debugLines()[0].find("cannot be used"), std::string::npos);
        EXPECT_EQ(log.debugLines()[0].find('\n'), std::string::npos) << "not one line";

        EXPECT_EQ(store->getText("friend1"), "");  // defaults, not what the file held
        store->setInt("gold", 300);
        store->flush();
        EXPECT_EQ(store->getInt("gold"), 300);
    }
    EXPECT_EQ(log.debugLines().size(), 1u);
    // Compared after the block, so that closing the store is covered too. A plain == keeps a
    // failure from printing the whole binary file.
    EXPECT_TRUE(readBytes(path) == before) << "the damaged file was changed";
}

TEST_P(DamagedStoreFile, IsNeverOpenedForWriting) {
    eng::LogCapture log;
    // A refused file is refused again on the next try, with one line for each attempt: three
    // opens, three lines.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(eng::SqliteKeyValueStore::open(path), nullptr);
    EXPECT_EQ(log.debugLines().size(), 3u);
    EXPECT_TRUE(readBytes(path) == before) << "the damaged file was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFile, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StoreFile, AFolderInItsPlaceIsReportedAndLeftAlone) {
    TempFolder dir;
    const std::string path = dir.file("progress.sqlite");
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    eng::LogCapture log;
    auto store = eng::SqliteKeyValueStore::openOrMemory(path);
    EXPECT_NE(dynamic_cast<eng::MemoryKeyValueStore*>(store.get()), nullptr);
    EXPECT_EQ(log.debugLines().size(), 1u);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The path must still be a folder, neither removed nor replaced by a new store file.
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(StoreFile, AnEmptyFileOrEmptyDatabaseBecomesANewStore) {
    // What a store cut short while being made leaves behind.
    const std::function<void(const std::string&)> makers[] = {
        [](const std::string& path) { writeBytes(path, ""); },
        [](const std::string& path) { runSql(path, "PRAGMA journal_mode=WAL; PRAGMA user_version=0;"); },
    };
    for (const auto& make : makers) {
        TempFolder dir;
        const std::string path = dir.file("progress.sqlite");
        make(path);
        eng::LogCapture log;
        {
            auto store = eng::SqliteKeyValueStore::open(path);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(log.debugLines().empty());
            store->setInt("wave", 10);
            store->flush();
        }
        // The first store is closed by now, so the 10 can only come from the file.
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("wave"), 10);
    }
}

TEST(StoreFile, AJournalLeftWithoutItsStoreIsNotReplayedIntoANewOne) {
    TempFolder dir;
    const std::string path = dir.file("progress.sqlite");
    {
        auto old = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(old, nullptr);
        for (int i = 0; i < 300; ++i) old->setText("old" + std::to_string(i), std::string(200, 'o'));
        old->flush();
        // The journal as it stands while the store is open, with the
        // flushed values not yet moved into the file.
        const std::string wal = readBytes(path + "-wal");
        ASSERT_FALSE(wal.empty());
        writeBytes(dir.file("saved-wal"), wal);
    }
    ::unlink(path.c_str());  // the store goes, its journal is put back
    writeBytes(path + "-wal", readBytes(dir.file("saved-wal")));

    eng::LogCapture log;
    {
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getText("old1"), "");
        store->setInt("wave", 5);
        store->flush();
    }
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("wave"), 5);
    // Asked again after a close and a second open, as old pages could also slip in when the
    // journal is folded into the file.
    EXPECT_EQ(store->getText("old1"), "");
    EXPECT_TRUE(log.debugLines().empty()) << log.debugLines().front();
}
