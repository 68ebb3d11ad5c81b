package com.tellorinegames.quarnvexolt;

import java.util.ArrayList;
import java.util.List;

// The app's activity as the JVM test plays it: every static method the game
// calls, each recording its name, signature and arguments the way the game's
// unit tests write a call ("openLeaderboard(I)V 0", "CallSNS(IIII)V 1,3,10,500"),
// and the three native methods the game's library exports. The build makes
// a variant of this class without "loadWebview" by leaving out the line of
// that method.
public class AppActivity {
    // One call of the game, with the thread it came on.
    public static final class Call {
        public final String text;
        public final Thread thread;

        Call(String text, Thread thread) {
            this.text = text;
            this.thread = thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    // What "isGPGSupported" answers.
    public static volatile boolean gpgSupported = true;
    // The method that throws once it has recorded its call; "" for none.
    public static volatile String throwing = "";

    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    private static void record(String name, String signature, int... args) {
        StringBuilder text = new StringBuilder(name).append(signature);
        for (int i = 0; i < args.length; ++i) text.append(i == 0 ? " " : ",").append(args[i]);
        synchronized (AppActivity.class) {
            calls.add(new Call(text.toString(), Thread.currentThread()));
        }
        if (name.equals(throwing)) throw new IllegalStateException("the test throws from " + name);
    }

    // Game services.
    public static boolean isGPGSupported() {
        record("isGPGSupported", "()Z");
        return gpgSupported;
    }

    public static void openLeaderboard(int board) { record("openLeaderboard", "(I)V", board); }
    public static void submitScoreToLeaderboard1(int score) { record("submitScoreToLeaderboard1", "(I)V", score); }
    public static void submitScoreToLeaderboard2(int score) { record("submitScoreToLeaderboard2", "(I)V", score); }
    public static void submitScoreToLeaderboard3(int score) { record("submitScoreToLeaderboard3", "(I)V", score); }
    public static void submitScoreToLeaderboard4(int score) { record("submitScoreToLeaderboard4", "(I)V", score); }
    public static void submitScoreToLeaderboard5(int score) { record("submitScoreToLeaderboard5", "(I)V", score); }
    public static void openLeaderboardUI() { record("openLeaderboardUI", "()V"); }
    public static void openAchievement(int id) { record("openAchievement", "(I)V", id); }
    public static void updateAchievement(int progress) { record("updateAchievement", "(I)V", progress); }
    public static void showAchievements() { record("showAchievements", "()V"); }

    // The web notice.
    public static void loadWebview() { record("loadWebview", "()V"); }

    // Friends, the store, pages and sharing.
    public static void PvpDataLoad() { record("PvpDataLoad", "()V"); }
    public static void JniInApp1() { record("JniInApp1", "()V"); }
    public static void JniInApp2() { record("JniInApp2", "()V"); }
    public static void JniInApp3() { record("JniInApp3", "()V"); }
    public static void JniopenURL() { record("JniopenURL", "()V"); }
    public static void JniopenReview() { record("JniopenReview", "()V"); }

    public static void CallSNS(int language, int commander, int wave, int score) {
        record("CallSNS", "(IIII)V", language, commander, wave, score);
    }

    // The game's answers to the store and the friend service.
    public native int InappFaild();
    public native int InappSuccess(int pack);
    public native int YourInfoSend(int info, String name, int index);
}
