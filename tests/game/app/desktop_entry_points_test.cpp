// The entry points the desktop program hands its Java stand-in reach the
// game's own answers: a purchase, a failed one, a friend list.
#include <gtest/gtest.h>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Application.h"
#include "game/app/DesktopEntryPoints.h"
#include "game/scenes/title/InappPending.h"
#include "tests/support/GameFixture.h"

namespace {

using DesktopEntry = harness::GameFixture;

TEST_F(DesktopEntry, EachEntryPointReachesTheGamesAnswer) {
    const eng::GameEntryPoints game = DesktopEntryPoints();
    JNIEnv* env = eng::JavaBridge::shared().env();

    game.purchased(env, nullptr, 3);
    EXPECT_EQ(d_InappSuccessState.load(), 3);
    EXPECT_EQ(eng::KeyValueStore::shared().getInt(InappPending::StoredKey(3)), 1);
    EXPECT_FALSE(d_InappFailState.load());
    game.purchaseFailed(env, nullptr);
    EXPECT_TRUE(d_InappFailState.load());

    jstring alice = env->NewStringUTF("alice");
    jstring none = env->NewStringUTF("");
    game.friendRecord(env, nullptr, 1202, alice, 4);
    FriendList list;
    EXPECT_FALSE(TakeClosedFriendList(list));  // not before the closing call
    game.friendListClosed(env, nullptr, 0, none, 0);
    ASSERT_TRUE(TakeClosedFriendList(list));
    EXPECT_EQ(list.name[4], "alice");
    EXPECT_EQ(list.info[4], 1202);
    env->DeleteLocalRef(alice);
    env->DeleteLocalRef(none);

    // The program starts the game through its start-up entry.
    game.startUp(env, nullptr);
    EXPECT_NE(eng::Application::getInstance(), nullptr);
}

}  // namespace
