#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingKeyValueStore.h"
#include "game/app/WebviewManager.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

class WebNotice : public harness::GameFixture {
protected:
    // One title entry; whether it asked for the page.
    bool titleEntry() {
        java().clear();
        WebviewManager::get_instance()->LoadWebview(nullptr);
        return java().lines() == Strings({"loadWebview()V"});
    }
    eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
};

TEST_F(WebNotice, FirstEntryArmsTheTimerAndShowsNothing) {
    eng::RecordingKeyValueStore& recorded = useRecordingStore();
    EXPECT_FALSE(titleEntry());
    EXPECT_TRUE(java().lines().empty());
    // Stored, not flushed.
    EXPECT_EQ(recorded.writes(), Strings({"setBool isWebView=true", "setDouble webviewTime=1700144000"}));
    EXPECT_TRUE(store().getBool("isWebView"));
    EXPECT_DOUBLE_EQ(store().getDouble("webviewTime"), kStartTime + 144000.0);
}

// Entries after the arming one, by how long after it they come.
TEST_F(WebNotice, SecondEntryShowsThePageOnlyOnceTheTimeHasCome) {
    struct Case {
        const char* name;
        std::int64_t afterSec;
        bool shown;
    };
    const Case cases[] = {
        {"5 minutes later", 300, false},
        {"one second short of 40 hours", 143999, false},
        {"exactly 40 hours", 144000, true},
        {"41 hours later", 147600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::KeyValueStore::setShared(nullptr);
        clock().set(kStartTime);
        EXPECT_FALSE(titleEntry());
        clock().advance(c.afterSec);
        EXPECT_EQ(titleEntry(), c.shown);
        EXPECT_FALSE(store().getBool("isWebView"));
        // The third entry arms the timer again from its own time.
        clock().advance(10);
        EXPECT_FALSE(titleEntry());
        EXPECT_TRUE(store().getBool("isWebView"));
        EXPECT_DOUBLE_EQ(store().getDouble("webviewTime"), double(kStartTime + c.afterSec + 10 + 144000));
    }
}

TEST_F(WebNotice, PageRequestIsSkippedWhenTheJavaSideLacksIt) {
    leaveOut("loadWebview", "()V");
    titleEntry();
    clock().advance(144000);
    EXPECT_FALSE(titleEntry());
    EXPECT_FALSE(store().getBool("isWebView"));
}

// One instance, made at the first use and never freed: the releases that end
// a battle and start one leave it, and it goes on alternating its entries.
TEST_F(WebNotice, OneInstanceForTheWholeRun) {
    WebviewManager* first = WebviewManager::get_instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WebviewManager::instance, first);
    EXPECT_FALSE(titleEntry());  // arms the page
    CCountFunc::release_instance();
    CUnitManager::releaseinstance();
    CEffectManager::releaseinstance();
    CommonInterface::releaseinstance();
    EXPECT_EQ(WebviewManager::instance, first);
    EXPECT_EQ(WebviewManager::get_instance(), first);
    clock().advance(144000);
    EXPECT_TRUE(titleEntry());
}

}  // namespace
