/*
 * Checks the log calls through LogCapture objects, which collect lines while they live, and
 * through a real file. Two live captures each receive a line and keep their own list of it. The
 * quiet flag and the log file outlast the call that sets them, so the tests that change them put
 * them back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

TEST(Log, CapturesDebugAndSystemLinesInOrder) {
    eng::LogCapture outer;
    eng::LogCapture inner;
    eng::logDebug("wave %d of %s", 3, "ten");
    eng::logSystem(4, "squad", "score %d", 1200);
    eng::logDebugText("plain");

    // Each of these lists holds one channel, so "plain" comes right after "wave 3 of ten" here,
    // while lines() keeps all three in call order with the system line at index 1.
    EXPECT_EQ(inner.debugLines(), (std::vector<std::string>{"wave 3 of ten", "plain"}));
    EXPECT_EQ(inner.systemLines(), (std::vector<std::string>{"4 squad: score 1200"}));
    ASSERT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.lines()[1].channel, eng::LogChannel::System);
    EXPECT_TRUE(outer.containsDebug("of ten"));
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
    EXPECT_EQ(inner.lines().size(), 3u);
}

TEST(Log, TextsGivenAsArgumentsAreNeverFormats) {
    eng::LogCapture log;
    // If this text were ever taken as a format, %s and %n would reach for arguments that were not
    // passed, and %% would shrink to a single %.
    const std::string hostile = "100%s %n %d %%";
    eng::logDebug("id %s", hostile.c_str());
    eng::logDebugText(hostile);
    eng::logSystem(3, hostile.c_str(), "%s", hostile.c_str());
    EXPECT_EQ(log.debugLines(), (std::vector<std::string>{"id " + hostile, hostile}));
    EXPECT_EQ(log.systemLines(), (std::vector<std::string>{"3 " + hostile + ": " + hostile}));
}

TEST(Log, WritesToAFileOnceOneIsSet) {
    TempFolder dir;
    const std::string path = dir.file("debug.log");
    // The line already in the file must still be there at the end: setting a log file appends to
    // it.
    writeBytes(path, "earlier\n");
    ASSERT_TRUE(eng::setLogFile(path));
    eng::logDebug("first %d", 1);
    eng::logSystem(6, "tag", "second");
    EXPECT_FALSE(eng::setLogFile(dir.file("missing/folder/x.log")));  // keeps the file
    eng::logDebugText("third");
    ASSERT_TRUE(eng::setLogFile(""));  // back to stderr
    eng::setLogQuiet(true);
    eng::logDebugText("not in the file");
    eng::setLogQuiet(false);
    EXPECT_EQ(readBytes(path), "earlier\nfirst 1\n6 tag: second\nthird\n");
}

TEST(Log, LinesFromManyThreadsAreAllCaptured) {
    eng::setLogQuiet(true);
    eng::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) eng::logDebug("thread %d line %d", t, i);
        });
    // All writers must be done before the count is read: 4 threads of 250 lines make 1000, in
    // whatever order they mix.
    for (std::thread& th : threads) th.join();
    eng::setLogQuiet(false);
    EXPECT_EQ(log.debugLines().size(), 1000u);
}
