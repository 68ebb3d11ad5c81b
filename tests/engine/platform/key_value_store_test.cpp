/*
 * Holds the in-memory store and the SQLite store to one contract: exact round trips, one typed
 * value per key, defaults for absent keys, and keys and texts treated as plain data. The
 * parameterized tests run once for each backend, with a fresh store and folder every time.
 * Separate tests then cover what a single kind of store adds: values that outlive closing a file,
 * the process-wide shared store that can be replaced, and the recording store that logs calls and
 * counts unflushed writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

using eng::KeyValueStore;

namespace {

// Every store the game may run on must behave the same.
struct Backend {
    const char* name;
    // Every maker is handed the test's folder, but only the SqliteFile backend puts a file in it.
    std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)> make;
};

// googletest finds this overload by the argument's type and prints the backend's name when it
// describes the parameter.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

const Backend kBackends[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<eng::MemoryKeyValueStore>(); }},
    {"SqliteInMemory",
     [](const TempFolder&) -> std::unique_ptr<KeyValueStore> {
         return eng::SqliteKeyValueStore::open(":memory:");
     }},
    {"SqliteFile",
     [](const TempFolder& dir) -> std::unique_ptr<KeyValueStore> {
         return eng::SqliteKeyValueStore::open(dir.file("progress.sqlite"));
     }},
};

class StoreTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store = GetParam().make(dir);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use store
        // without checking it.
        ASSERT_NE(store, nullptr);
    }
    // Declared before store, so the store is destroyed first and its database is closed while the
    // folder object still exists.
    TempFolder dir;
    std::unique_ptr<KeyValueStore> store;
};

// Quotes, SQL fragments, printf and bind-parameter marks, control characters and bytes that are
// not UTF-8. Each serves as a key and as a value.
const std::string kHostile[] = {
    "'",
    "''",
    "\"",
    "it's",
    "'; DROP TABLE entries; --",
    "x'); DELETE FROM entries; --",
    "\" OR 1=1 --",
    "; ; ;",
    "SELECT * FROM sqlite_master",
    "%s%n%d",
    "?1",
    ":key",
    "@value",
    "line\nbreak\r\ttab",
    "\xed\x95\x9c\xea\xb8\x80 \xe6\x97\xa5\xe6\x9c\xac",  // Korean and Japanese
    "\xff\xfe not UTF-8",
    "",
};

}  // namespace

TEST_P(StoreTest, AbsentKeysReadTheirTypesDefault) {
    EXPECT_EQ(store->getInt("never"), 0);
    EXPECT_EQ(store->getText("never"), "");
    EXPECT_FALSE(store->getBool("never"));
    EXPECT_EQ(store->getDouble("never"), 0.0);
}

TEST_P(StoreTest, EveryTypeRoundTripsExactly) {
    const std::int32_t ints[] = {0, 1, -1, 7200, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t v : ints) {
        SCOPED_TRACE(v);
        store->setInt("int", v);
        EXPECT_EQ(store->getInt("int"), v);
    }
    const std::string texts[] = {"", "MTIzNDU=", "1767225600", std::string(100000, 'x')};
    for (const std::string& v : texts) {
        SCOPED_TRACE(v.substr(0, 20));
        store->setText("text", v);
        EXPECT_EQ(store->getText("text"), v);
    }
    // Going back to true shows that a later write replaces the value in both directions.
    for (bool v : {true, false, true}) {
        store->setBool("bool", v);
        EXPECT_EQ(store->getBool("bool"), v);
    }
    const double doubles[] = {0.0, -1.5, 1767369600.0, 1e300, -1e-300,
                              std::numeric_limits<double>::infinity()};
    for (double v : doubles) {
        SCOPED_TRACE(v);
        store->setDouble("double", v);
        EXPECT_EQ(store->getDouble("double"), v);
    }
    store->flush();
    // Reads the last value written in the loop above, now after a flush, which must not change it.
    EXPECT_EQ(store->getInt("int"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(store->getBool("bool"));
}

TEST_P(StoreTest, AKeyHoldsOneValueOfOneType) {
    store->setInt("k", 5);
    // A read of another type gives that type's default; the 5 is not converted to text, to true or
    // to 5.0.
    EXPECT_EQ(store->getText("k"), "");
    EXPECT_FALSE(store->getBool("k"));
    EXPECT_EQ(store->getDouble("k"), 0.0);

    store->setBool("k", true);  // replaces the int
    EXPECT_EQ(store->getInt("k"), 0);
    EXPECT_TRUE(store->getBool("k"));

    store->setText("k", "5");
    EXPECT_FALSE(store->getBool("k"));
    EXPECT_EQ(store->getText("k"), "5");
}

TEST_P(StoreTest, KeysAreExactBytes) {
    store->setInt("gold", 1);
    store->setInt("Gold", 2);
    store->setInt("gold ", 3);
    EXPECT_EQ(store->getInt("gold"), 1);
    EXPECT_EQ(store->getInt("Gold"), 2);
    EXPECT_EQ(store->getInt("gold "), 3);
    EXPECT_EQ(store->getInt("gol"), 0);
}

TEST_P(StoreTest, TextsAndKeysEndAtTheFirstNul) {
    // The explicit lengths keep the bytes after the NUL in the strings. The store cuts the key to
    // name and the text to tell, so any key starting with name and a NUL finds the same entry.
    store->setText(std::string("name\0hidden", 11), std::string("tell\0orine", 10));
    EXPECT_EQ(store->getText("name"), "tell");
    EXPECT_EQ(store->getText(std::string("name\0other", 10)), "tell");
}

TEST_P(StoreTest, NaNIsStoredAsZero) {
    store->setDouble("t", std::nan(""));
    EXPECT_EQ(store->getDouble("t"), 0.0);
}

TEST_P(StoreTest, HostileKeysAndValuesAreStoredAsData) {
    // An ordinary entry written first. If one of the strings ran as SQL and dropped or emptied the
    // table, this value would be lost.
    store->setInt("canary", 42);
    for (const std::string& h : kHostile) {
        store->setText(h, "value of " + h);
        store->setText("text " + h, h);
        store->setInt("int " + h, static_cast<int>(h.size()));
    }
    store->flush();
    // Reading starts only after every write is done, so a key that overwrote another one would
    // show up here.
    for (const std::string& h : kHostile) {
        SCOPED_TRACE(h);
        EXPECT_EQ(store->getText(h), "value of " + h);
        EXPECT_EQ(store->getText("text " + h), h);
        // The number is the length in bytes, so the entry for it's must read 4.
        EXPECT_EQ(store->getInt("int " + h), static_cast<int>(h.size()));
    }
    EXPECT_EQ(store->getInt("canary"), 42);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& info) {
                             // This becomes the last part of the test name, as in
                             // KeysAreExactBytes/Memory; googletest allows only letters, digits
                             // and underscores there.
                             return std::string(info.param.name);
                         });

TEST(SqliteStore, FlushedAndClosedValuesSurviveReopening) {
    TempFolder dir;
    const std::string path = dir.file("progress.sqlite");
    {
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        store->setInt("level", 12);
        store->setText("friend", "tellorine");
        store->flush();
        // Written after the last flush: a normal close still keeps it.
        store->setBool("isWebView", true);
        store->setDouble("webviewTime", 1767369600.0);
    }
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level"), 12);
    EXPECT_EQ(store->getText("friend"), "tellorine");
    EXPECT_TRUE(store->getBool("isWebView"));
    EXPECT_EQ(store->getDouble("webviewTime"), 1767369600.0);
}

TEST(SqliteStore, HostileKeysSurviveReopening) {
    TempFolder dir;
    const std::string path = dir.file("progress.sqlite");
    {
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        // The value is the key doubled, so it's is stored as it'sit's and a mixed-up entry would
        // be noticed.
        for (const std::string& h : kHostile) store->setText(h, h + h);
        store->flush();
    }
    // The capture starts before the file is opened again, so anything logged while opening it
    // would fail the empty check.
    eng::LogCapture log;
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.debugLines().empty());
    for (const std::string& h : kHostile) {
        SCOPED_TRACE(h);
        EXPECT_EQ(store->getText(h), h + h);
    }
}

TEST(SqliteStore, OpenOrMemoryMakesMissingFolders) {
    TempFolder dir;
    const std::string path = dir.file("a/b/c/progress.sqlite");
    {
        auto store = eng::SqliteKeyValueStore::openOrMemory(path);
        // openOrMemory returns the base type, so the cast is what shows that a SQLite store was
        // made and not the in-memory one.
        ASSERT_NE(dynamic_cast<eng::SqliteKeyValueStore*>(store.get()), nullptr);
        store->setInt("wave", 20);
        store->flush();
    }
    // Plain open has no memory to fall back on, so reading 20 here proves that the value reached
    // the file.
    auto store = eng::SqliteKeyValueStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("wave"), 20);
}

TEST(SharedStore, StartsInMemoryAndTakesOverTheStoreItIsGiven) {
    KeyValueStore::setShared(nullptr);
    KeyValueStore::shared().setInt("gold", 5);
    EXPECT_EQ(KeyValueStore::shared().getInt("gold"), 5);

    auto recording = std::make_unique<eng::RecordingKeyValueStore>();
    // Taken before the move, because setShared then owns the store. The pointer is used only while
    // that store is still the shared one.
    eng::RecordingKeyValueStore* seen = recording.get();
    KeyValueStore::setShared(std::move(recording));
    EXPECT_EQ(KeyValueStore::shared().getInt("gold"), 0);  // a new store, not the old one
    KeyValueStore::shared().setInt("wave", 3);
    KeyValueStore::shared().flush();
    // The getInt made just before is missing here, because writes() leaves reads out.
    EXPECT_EQ(seen->writes(), (std::vector<std::string>{"setInt wave=3", "flush"}));

    KeyValueStore::setShared(nullptr);  // back to a fresh in-memory store
    EXPECT_EQ(KeyValueStore::shared().getInt("wave"), 0);
}

TEST(RecordingStore, KeepsEveryCallInOrderAndPassesItOn) {
    eng::RecordingKeyValueStore store;
    store.setText("QVXoinviubqubaxq", "MTA=");
    store.flush();
    store.setBool("isWebView", true);
    store.setDouble("webviewTime", 144000.0);
    EXPECT_EQ(store.getInt("QVXJIPOHJGOB"), 0);
    EXPECT_EQ(store.getText("QVXoinviubqubaxq"), "MTA=");

    EXPECT_EQ(store.calls(), (std::vector<std::string>{
                                 "setText QVXoinviubqubaxq=MTA=", "flush",
                                 "setBool isWebView=true", "setDouble webviewTime=144000",
                                 "getInt QVXJIPOHJGOB", "getText QVXoinviubqubaxq"}));
    EXPECT_EQ(store.writes(),
              (std::vector<std::string>{"setText QVXoinviubqubaxq=MTA=", "flush",
                                        "setBool isWebView=true", "setDouble webviewTime=144000"}));
    // setBool and setDouble came after the flush. The two reads that followed do not count, and
    // the earlier setText was already flushed.
    EXPECT_EQ(store.unflushedWrites(), 2);
    // Asking the inner store directly shows that the write was passed on and not just noted.
    EXPECT_TRUE(store.inner().getBool("isWebView"));
    store.flush();
    EXPECT_EQ(store.unflushedWrites(), 0);
}
