/*
 * Feeds small input scripts to the parser and checks the events, the error texts and the frames in
 * which events reach the game. Parsing turns text into a list of events, each with its frame,
 * kind, position and source line; queueFrame then hands one frame's events to a dispatcher. The
 * last test closes the loop with a running scene, so it needs queueFrame before the step of the
 * same frame.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/Script.h"
#include "engine/scene/Layer.h"
#include "tests/desktop/InputLog.h"
#include "tests/support/EngineHarness.h"

namespace {

using Kind = eng::Script::Kind;

TEST(Script, ReadsEventsWithCommentsAndBlankLines) {
    eng::Script s;
    std::string error;
    ASSERT_TRUE(eng::Script::parse("# a swipe, then back\n"
                                   "\n"
                                   "10 down 100 50   # press\n"
                                   "  11 move 120.5 50\n"
                                   "12\tup 140 -3\n"
                                   "30 back\n"
                                   "31 back 0 0\n",
                                   s, error))
        << error;
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].frame, 10u);
    EXPECT_EQ(e[0].kind, Kind::Down);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_FLOAT_EQ(e[1].x, 120.5f);
    EXPECT_EQ(e[2].kind, Kind::Up);
    EXPECT_FLOAT_EQ(e[2].y, -3.0f);
    EXPECT_EQ(e[3].kind, Kind::Back);
    EXPECT_EQ(e[4].frame, 31u);
    EXPECT_EQ(s.lastFrame(), 31u);
}

TEST(Script, EventsComeByFrameAndKeepTheFileOrderWithinOne) {
    eng::Script s;
    std::string error;
    ASSERT_TRUE(eng::Script::parse("20 up 3 3\n5 down 1 1\n20 down 4 4\n5 move 2 2\n", s, error)) << error;
    std::vector<int> lines;
    for (const auto& e : s.events()) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 1, 3}));
}

TEST(Script, MalformedLinesAreRefusedWithTheirNumber) {
    const struct {
        const char* text;
        // Part of the message that must occur; the full text may say more.
        const char* errorHas;
    } cases[] = {
        {"10 down 1 1\n0 down 1 1\n", "line 2: the frame must be a number from 1 up"},
        {"-3 down 1 1\n", "line 1: the frame must be a number"},
        {"ten down 1 1\n", "line 1: the frame must be a number"},
        {"10 tap 1 1\n", "line 1: the kind must be down, move, up or back"},
        {"10\n", "line 1: the kind must be"},
        {"10 down 1\n", "line 1: wants: frame kind x y"},
        {"10 up\n", "line 1: wants: frame kind x y"},
        {"10 down 1 2 3\n", "line 1: wants: frame kind x y"},
        {"10 back 1\n", "line 1: wants: frame back [x y]"},
        {"10 move 1 nan\n", "line 1: x and y must be numbers"},
        {"10 move 1e99 1\n", "line 1: x and y must be numbers"},
        {"10 move 1,5 1\n", "line 1: x and y must be numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        eng::Script s;
        std::string error;
        EXPECT_FALSE(eng::Script::parse(c.text, s, error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_TRUE(s.events().empty());
    }
}

TEST(Script, LoadNamesTheFileItCannotUse) {
    eng::Script s;
    std::string error;
    EXPECT_FALSE(eng::Script::load("/nonexistent/input.txt", s, error));
    EXPECT_NE(error.find("/nonexistent/input.txt"), std::string::npos);

    // A writable array, because mkstemp puts the real name in place of the X's.
    char path[] = "/tmp/squad-script-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "4 down 1 1\n5 drag 1 1\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    EXPECT_FALSE(eng::Script::load(path, s, error));
    // Errors from parsing get the path in front, so the reader learns both file and line.
    EXPECT_NE(error.find(std::string(path) + ", line 2"), std::string::npos) << error;
    std::remove(path);
}

// Events reach the game in the frame their line names, as touches and keys.
TEST(Script, QueuedEventsArriveInTheirFrames) {
    harness::EngineHarness h;
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    h.runScene(scene);
    desktoptest::InputLog log(layer);

    eng::Script s;
    std::string error;
    ASSERT_TRUE(eng::Script::parse("2 down 100 50\n2 move 110 50\n3 up 120 60.25\n4 back\n", s, error)) << error;
    eng::EventDispatcher& d = *h.director()->getEventDispatcher();
    // Runs one frame past the last event, so that an event sent late or twice would add a line to
    // the log.
    for (unsigned long frame = 1; frame <= 5; ++frame) {
        s.queueFrame(frame, d);
        h.step();
    }
    // Both frame 2 events arrive in that one frame in file order, and a single back line makes a
    // press and a release.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2 began 100,50", "2 moved 110,50", "3 ended 120,60.3",
                                                   "4 key pressed 6", "4 key released 6"}));
}

}  // namespace
