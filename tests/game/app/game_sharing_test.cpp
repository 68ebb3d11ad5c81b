/*
 * Checks which Java methods each sharing operation calls, in what order and with which argument,
 * by comparing the lines recorded on the Java side. One table of operations serves both the normal
 * run and the runs where the game services are unavailable. The remaining tests take single
 * methods away or make one throw, and expect the calls after it to go on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/Log.h"
#include "game/app/AppActivity.h"
#include "game/app/GameSharing.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

class GameSharingCalls : public harness::GameFixture {
protected:
    // Runs after every test of this fixture, so the reference count is also checked on the paths
    // where a method is missing or throws.
    void TearDown() override {
        // Every call gives its class reference back.
        EXPECT_EQ(eng::JavaEnvStandIn::shared().localRefCount(), 0);
    }
};

// The operation is kept as a callable so that the record can be cleared right before it runs.
// Expected lines have the form name, signature, then the argument if there is one.
struct Case {
    const char* name;
    std::function<void()> call;
    Strings expected;
};

// The table is built at the first call and shared by reference, so a test that needs other
// expectations must change a copy.
const std::vector<Case>& cases() {
    // Scores do not reach the boards in argument order: the fourth, 21, goes to leaderboard 5, and
    // that call comes before the one giving the fifth, 1203, to leaderboard 4. The last argument
    // goes to openLeaderboard. Achievements count from 1 in the game and from 0 on the Java side,
    // so 24 opens 23.
    static const std::vector<Case> all = {
        {"SubmitScore", [] { GameSharing::SubmitScore(1200, 35, 9876, 21, 1203, 0); },
         {"isGPGSupported()Z", "openLeaderboard(I)V 0", "submitScoreToLeaderboard1(I)V 1200",
          "submitScoreToLeaderboard2(I)V 35", "submitScoreToLeaderboard3(I)V 9876",
          "submitScoreToLeaderboard5(I)V 21", "submitScoreToLeaderboard4(I)V 1203"}},
        {"SubmitInfo", [] { GameSharing::SubmitInfo(1203, 0); },
         {"isGPGSupported()Z", "submitScoreToLeaderboard4(I)V 1203"}},
        {"ShowLeaderboards", [] { GameSharing::ShowLeaderboards(0); },
         {"isGPGSupported()Z", "openLeaderboard(I)V 0", "openLeaderboardUI()V"}},
        {"UnlockAchivement 1", [] { GameSharing::UnlockAchivement(1); },
         {"isGPGSupported()Z", "openAchievement(I)V 0", "updateAchievement(I)V 100"}},
        {"UnlockAchivement 24", [] { GameSharing::UnlockAchivement(24); },
         {"isGPGSupported()Z", "openAchievement(I)V 23", "updateAchievement(I)V 100"}},
        {"ShowAchievementsUI", [] { GameSharing::ShowAchievementsUI(); },
         {"isGPGSupported()Z", "showAchievements()V"}},
        {"LoadWebview", [] { GameSharing::LoadWebview(); }, {"loadWebview()V"}},
    };
    return all;
}

TEST_F(GameSharingCalls, EachOperationMakesItsCallsInOrder) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        java().clear();
        c.call();
        EXPECT_EQ(java().lines(), c.expected);
        // The recorded lines leave out the class, so it is compared separately for each call.
        for (const eng::JavaCall& call : java().calls()) EXPECT_EQ(call.classPath, AppActivity::ClassPath);
    }
}

// The answer to "isGPGSupported" changes nothing that follows, and without
// it every other call is still made.
TEST_F(GameSharingCalls, AvailabilityAnswerChangesNothing) {
    // The first pass has the method answer no; the second removes the method itself, so the
    // question leaves no line at all.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "services say no" : "no isGPGSupported");
        if (variant == 0)
            setGPGSupported(false);
        else
            leaveOut("isGPGSupported", "()Z");
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            java().clear();
            c.call();
            Strings expected = c.expected;
            // Only a leading availability question is dropped. The LoadWebview row never asks it
            // and keeps its single line.
            if (variant == 1 && !expected.empty() && expected[0] == "isGPGSupported()Z")
                expected.erase(expected.begin());
            EXPECT_EQ(java().lines(), expected);
        }
    }
}

TEST_F(GameSharingCalls, IsGPGAvailableGivesTheAnswerOrFalseWhenMissing) {
    EXPECT_TRUE(GameSharing::IsGPGAvailable());
    setGPGSupported(false);
    EXPECT_FALSE(GameSharing::IsGPGAvailable());
    // The answer goes back to true before the method is removed, so the false below comes from the
    // missing method and not from the earlier no.
    setGPGSupported(true);
    leaveOut("isGPGSupported", "()Z");
    EXPECT_FALSE(GameSharing::IsGPGAvailable());
}

TEST_F(GameSharingCalls, AMissingMethodIsSkippedAlone) {
    leaveOut("submitScoreToLeaderboard2", "(I)V");
    leaveOut("openLeaderboardUI", "()V");
    GameSharing::SubmitScore(1, 2, 3, 4, 5, 0);
    GameSharing::ShowLeaderboards(0);
    // The arguments 1 to 5 show where each value went: 2 disappears with leaderboard 2, 4 arrives
    // at leaderboard 5 and 5 at leaderboard 4. The second operation still opens the board although
    // its UI call is gone.
    EXPECT_EQ(java().lines(), Strings({"isGPGSupported()Z", "openLeaderboard(I)V 0",
                                       "submitScoreToLeaderboard1(I)V 1", "submitScoreToLeaderboard3(I)V 3",
                                       "submitScoreToLeaderboard5(I)V 4", "submitScoreToLeaderboard4(I)V 5",
                                       "isGPGSupported()Z", "openLeaderboard(I)V 0"}));
}

}  // namespace

TEST_F(GameSharingCalls, AJavaExceptionIsLoggedAndClearedAndTheNextCallsAreMade) {
    java().addThrowingMethod(AppActivity::ClassPath, "openAchievement", "(I)V",
                             "java.lang.IllegalStateException: no game service");
    eng::LogCapture log;
    GameSharing::UnlockAchivement(3);
    // The throwing call is recorded too, with index 2 for achievement 3, and the update after it
    // is still made.
    EXPECT_EQ(java().lines(), (Strings{"isGPGSupported()Z", "openAchievement(I)V 2", "updateAchievement(I)V 100"}));
    EXPECT_EQ(log.debugLines(),
              (Strings{"Java bridge: com/tellorinegames/quarnvexolt/AppActivity.openAchievement(I)V threw "
                       "java.lang.IllegalStateException: no game service; cleared"}));
    // JNI allows very few calls while an exception is pending, so none may be left behind for the
    // next caller.
    EXPECT_EQ(eng::JavaBridge::shared().env()->ExceptionCheck(), JNI_FALSE);
}
