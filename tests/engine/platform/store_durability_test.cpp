#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

// A writer process stores a stream of numbered values, flushing after each
// one and then telling the test which number it flushed. The test kills it
// with SIGKILL at a moment of its choosing and checks that the file opens
// cleanly and holds every value whose flush was reported.

namespace {

std::string intKey(int i) { return "n" + std::to_string(i); }
std::string textKey(int i) { return "t" + std::to_string(i); }
int intValue(int i) { return 1000 + i; }
std::string textValue(int i) { return "value '" + std::to_string(i) + "'; -- " + std::string(i % 97, 'x'); }

// Runs in the child: never returns.
[[noreturn]] void writeForever(const std::string& path, int first, int reportFd) {
    eng::setLogQuiet(true);
    auto store = eng::SqliteKeyValueStore::open(path);
    if (!store) ::_exit(3);
    for (int i = first;; ++i) {
        store->setInt(intKey(i), intValue(i));
        store->setText(textKey(i), textValue(i));
        store->setInt("count", i + 1);
        store->flush();
        // Written and not flushed: may or may not survive the kill.
        store->setInt("unflushed", i);
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
    }
}

// Reads one report; false at end of stream or after `deadline`.
bool readReport(int fd, int& value, std::chrono::steady_clock::time_point deadline) {
    size_t got = 0;
    char* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        const ssize_t n = ::read(fd, bytes + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

TEST(StoreDurability, EveryFlushedValueSurvivesSigkill) {
    TempFolder dir;
    const std::string path = dir.file("progress.sqlite");
    std::srand(20240601);  // the kill moments are the same on every run
    const int kRounds = 40;
    const auto testDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int nextFirst = 0;  // each round goes on where the last flushed value left off
    int lastFlushed = -1;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_LT(std::chrono::steady_clock::now(), testDeadline) << "the kill loop took too long";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeForever(path, nextFirst, fds[1]);
        }
        ::close(fds[1]);

        // Some rounds kill the writer while it opens (or first makes) the
        // file, the others after a number of reported flushes, and then a
        // little later, in the middle of whatever it is doing.
        const int waitFor = round % 8 == 0 ? 0 : 1 + std::rand() % 300;
        const auto roundDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int value = -1;
        for (int n = 0; n < waitFor; ++n) {
            ASSERT_TRUE(readReport(fds[0], value, roundDeadline)) << "the writer stopped reporting";
            lastFlushed = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 2000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;
        // Reports already in the pipe were flushed before the kill.
        while (readReport(fds[0], value, roundDeadline)) lastFlushed = value;
        ::close(fds[0]);

        eng::LogCapture log;
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr) << "the killed writer left a file that cannot be opened";
        EXPECT_TRUE(log.debugLines().empty()) << log.debugLines().front();
        // Values past the last report may have been flushed just before the
        // kill; each flush is whole: its value, its text and the count.
        const int count = store->getInt("count");
        ASSERT_GT(count, lastFlushed) << "a reported flush was lost";
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(store->getInt(intKey(i)), intValue(i)) << "flushed value " << i << " was lost";
            ASSERT_EQ(store->getText(textKey(i)), textValue(i)) << "flushed text " << i;
        }
        EXPECT_EQ(store->getInt(intKey(count)), 0) << "a value past the stored count";
        lastFlushed = count - 1;
        nextFirst = count;
    }
    EXPECT_GT(lastFlushed, kRounds) << "the writer hardly wrote anything";
}
