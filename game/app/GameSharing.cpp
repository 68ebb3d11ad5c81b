/*
 * Forwards score, leaderboard and achievement requests to static methods of the Java activity. The
 * calls do not depend on each other's success, and the void operations report nothing back to
 * their caller.
 */
#include "game/app/GameSharing.h"

#include "game/app/AppActivity.h"

bool GameSharing::IsGPGAvailable() { return AppActivity::CallStaticBoolean("isGPGSupported", "()Z"); }

void GameSharing::SubmitScore(int s1, int s2, int s3, int s4, int s5, int s6) {
    IsGPGAvailable();
    AppActivity::CallStaticVoid("openLeaderboard", "(I)V", s6);
    AppActivity::CallStaticVoid("submitScoreToLeaderboard1", "(I)V", s1);
    AppActivity::CallStaticVoid("submitScoreToLeaderboard2", "(I)V", s2);
    AppActivity::CallStaticVoid("submitScoreToLeaderboard3", "(I)V", s3);
    // The numbers cross here: s4 goes to board 5 and s5 to board 4, so the arguments do not follow
    // the board order.
    AppActivity::CallStaticVoid("submitScoreToLeaderboard5", "(I)V", s4);
    AppActivity::CallStaticVoid("submitScoreToLeaderboard4", "(I)V", s5);
}

void GameSharing::SubmitInfo(int info, int) {
    IsGPGAvailable();
    AppActivity::CallStaticVoid("submitScoreToLeaderboard4", "(I)V", info);
}

void GameSharing::ShowLeaderboards(int n) {
    IsGPGAvailable();
    AppActivity::CallStaticVoid("openLeaderboard", "(I)V", n);
    // This call carries no board number, so it stays behind the one that passes n.
    AppActivity::CallStaticVoid("openLeaderboardUI", "()V");
}

void GameSharing::UnlockAchivement(int n) {
    IsGPGAvailable();
    // Achievement 1 goes out as 0 and 24 as 23. The number is not range-checked, and the next call
    // does not receive it.
    AppActivity::CallStaticVoid("openAchievement", "(I)V", n - 1);
    AppActivity::CallStaticVoid("updateAchievement", "(I)V", 100);
}

void GameSharing::ShowAchievementsUI() {
    IsGPGAvailable();
    AppActivity::CallStaticVoid("showAchievements", "()V");
}

void GameSharing::LoadWebview() { AppActivity::CallStaticVoid("loadWebview", "()V"); }
