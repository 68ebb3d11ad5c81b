/*
 * Sends window focus and minimise events to a WindowFocus and records which application callbacks
 * follow. The window counts as foreground only while it is both focused and not minimised, and a
 * callback fires only when that combined state changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/WindowFocus.h"
#include "engine/scene/Application.h"

namespace {

class CountingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    // Each callback adds one letter, so the string shows both the number of calls and their order.
    void applicationDidEnterBackground() override { log += "B"; }
    void applicationWillEnterForeground() override { log += "F"; }
    std::string log;
};

TEST(WindowFocus, FocusEventsAlternateBackgroundAndForeground) {
    // The focus object is never handed the application; that one exists is enough for its
    // callbacks to be reached.
    CountingApp app;
    eng::WindowFocus focus;
    focus.focusChanged(true);  // the window starts focused: nothing to do
    focus.focusChanged(false);
    EXPECT_TRUE(focus.isInBackground());
    focus.focusChanged(false);
    focus.focusChanged(true);
    EXPECT_FALSE(focus.isInBackground());
    focus.focusChanged(true);
    focus.focusChanged(false);
    // Of the six events only the second, fourth and sixth change the state; the repeats are
    // swallowed.
    EXPECT_EQ(app.log, "BFB");
}

TEST(WindowFocus, WithoutAnApplicationNothingIsCalled) {
    eng::WindowFocus focus;
    focus.focusChanged(false);
    // The state is tracked even with nobody to tell.
    EXPECT_TRUE(focus.isInBackground());
}

}  // namespace

namespace {

TEST(WindowFocus, MinimisingIsBackgroundUntilRestoredWithTheFocus) {
    CountingApp app;
    eng::WindowFocus focus;
    focus.minimisedChanged(true);  // minimised: background
    focus.focusChanged(false);     // the focus goes too: still background
    focus.minimisedChanged(false); // restored, but without the focus
    // Two conditions were lost and only one is back, so no "F" has been logged yet.
    EXPECT_TRUE(focus.isInBackground());
    focus.focusChanged(true);
    EXPECT_FALSE(focus.isInBackground());
    focus.minimisedChanged(true);
    // The focus was not lost this time, so restoring alone brings the foreground back.
    focus.minimisedChanged(false);
    EXPECT_EQ(app.log, "BFBF");
}

}  // namespace
