#pragma once

// The game-service calls to the Java side: leaderboards and achievements.
// Every game-service operation first asks "isGPGSupported" and then makes
// its calls whatever the answer; a method the Java side lacks is skipped.
class GameSharing {
public:
    // The Java side's answer to "isGPGSupported"; false when it is missing.
    static bool IsGPGAvailable();
    // Board 1 high score s1, 2 best multi-kill s2, 3 total kills s3, 5 best
    // wave s4, 4 the player's commander code s5, after selecting board s6.
    static void SubmitScore(int s1, int s2, int s3, int s4, int s5, int s6);
    // The player's commander code (level x 100 + kind) to board 4; the
    // second argument is not used.
    static void SubmitInfo(int info, int);
    static void ShowLeaderboards(int n);
    // Achievement n (1-24): the Java side receives the 0-based id n - 1.
    static void UnlockAchivement(int n);
    static void ShowAchievementsUI();
    // Asks the Java side to show the web notice page (no availability question).
    static void LoadWebview();
};
