package jvmtest;

import com.tellorinegames.quarnvexolt.AppActivity;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

// The game's shared library inside a real Java VM (run with -Xcheck:jni):
//   java -Djava.library.path=... -cp ... jvmtest.JvmTest full|without-loadWebview ASSET_DIR
// The VM looks the game's calls up by their real signatures and binds the
// activity's native methods to the library's exports; -Xcheck:jni warns of
// every local reference left over and every JNI call made with an exception
// pending. Each failed check prints a "FAIL:" line; the run ends with
// "N passed, N failed" and exits 1 when anything failed.
public final class JvmTest {
    private static int passed = 0;
    private static int failed = 0;
    // Without "loadWebview" on the activity (the variant class).
    private static boolean withoutWebview;

    private JvmTest() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAIL: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    private static List<String> texts(List<AppActivity.Call> calls) {
        List<String> out = new ArrayList<>();
        for (AppActivity.Call c : calls) out.add(c.text);
        return out;
    }

    // One round of TestHost.gameServices, as the activity receives it.
    private static List<String> gameServiceRound() {
        List<String> round = new ArrayList<>(Arrays.asList(
            // SubmitScore(1, 2, 3, 4, 5, 0)
            "isGPGSupported()Z", "openLeaderboard(I)V 0", "submitScoreToLeaderboard1(I)V 1",
            "submitScoreToLeaderboard2(I)V 2", "submitScoreToLeaderboard3(I)V 3",
            "submitScoreToLeaderboard5(I)V 4", "submitScoreToLeaderboard4(I)V 5",
            // ShowLeaderboards(0)
            "isGPGSupported()Z", "openLeaderboard(I)V 0", "openLeaderboardUI()V",
            // UnlockAchivement(1)
            "isGPGSupported()Z", "openAchievement(I)V 0", "updateAchievement(I)V 100",
            // ShowAchievementsUI()
            "isGPGSupported()Z", "showAchievements()V"));
        if (!withoutWebview) round.add("loadWebview()V");
        return round;
    }

    // The title's first frames: the web notice (due), the friend request (the
    // swat is above level 1), and the player's code 302 (a level 3 swat).
    private static void titleEntry(AppActivity activity) {
        check(TestHost.launch(activity), "the game launches");
        TestHost.runFrames(3);
        List<String> expected = new ArrayList<>();
        if (!withoutWebview) expected.add("loadWebview()V");
        expected.addAll(Arrays.asList("PvpDataLoad()V", "isGPGSupported()Z", "submitScoreToLeaderboard4(I)V 302"));
        checkEquals(expected, texts(AppActivity.calls()), "the title's first calls");
    }

    // The store answers on a thread of its own while the game runs frames.
    private static void purchase(AppActivity activity) throws InterruptedException {
        final int before = TestHost.bucks();
        Thread store = new Thread(() -> activity.InappSuccess(2), "store");
        store.start();
        TestHost.runFrames(30);
        store.join();
        TestHost.runFrames(2);
        checkEquals(before + 200, TestHost.bucks(), "pack 2 credits 200 bucks");
        TestHost.runFrames(60);
        checkEquals(before + 200, TestHost.bucks(), "pack 2 is credited once");
    }

    // The friend service answers on a thread of its own: a name that is no
    // text, Korean, Japanese and a character beyond U+FFFF, then the end.
    private static void friends(AppActivity activity) throws InterruptedException {
        final String korean = "\uAE40\uCCA0\uC218";           // 김철수
        final String japanese = "\u3055\u304F\u3089";         // さくら
        final String beyondBmp = "star \uD83C\uDF1F";          // star 🌟
        Thread service = new Thread(() -> {
            activity.YourInfoSend(101, "broken \uD800", 0);  // a lone surrogate: no id
            activity.YourInfoSend(1202, korean, 1);
            activity.YourInfoSend(3005, japanese, 2);
            activity.YourInfoSend(504, beyondBmp, 3);
            activity.YourInfoSend(0, "", 0);
        }, "friend service");
        service.start();
        service.join();
        TestHost.runFrames(2);
        final String[] ids = {"tellorine", korean, japanese, beyondBmp};
        final int[] codes = {8061, 12021, 30051, 5041};  // the built-in friend: level 3 + 5
        for (int slot = 0; slot < 4; ++slot) {
            byte[] id = TestHost.friendSlotId(slot);
            check(Arrays.equals(ids[slot].getBytes(StandardCharsets.UTF_8), id),
                  "friend slot " + slot + " holds \"" + ids[slot] + "\" as UTF-8, not \""
                      + new String(id, StandardCharsets.UTF_8) + "\"");
            checkEquals(codes[slot], TestHost.friendSlotCode(slot), "friend slot " + slot + "'s code");
        }
    }

    private static void gameServices() {
        AppActivity.clearCalls();
        TestHost.gameServices(1);
        checkEquals(gameServiceRound(), texts(AppActivity.calls()), "every game-service call, in order");

        // Many calls in one native frame: a local reference left over per
        // call would pass -Xcheck:jni's capacity at once.
        AppActivity.clearCalls();
        TestHost.gameServices(200);
        checkEquals(200 * gameServiceRound().size(), AppActivity.calls().size(), "200 rounds of calls");

        // A Java method that throws: logged, cleared, and the calls go on.
        AppActivity.clearCalls();
        AppActivity.throwing = "showAchievements";
        TestHost.gameServices(1);
        AppActivity.throwing = "";
        checkEquals(gameServiceRound(), texts(AppActivity.calls()), "the calls after an exception");
        check(TestHost.logHas("AppActivity.showAchievements()V threw java.lang.IllegalStateException: "
                              + "the test throws from showAchievements; cleared"),
              "the exception is described in the log");
    }

    // A thread of the game's own is attached for its call and detached when
    // it ends (an attached thread that ended would also keep the VM from
    // ending).
    private static void nativeThread() {
        AppActivity.clearCalls();
        TestHost.showAchievementsOnNativeThread();
        List<AppActivity.Call> calls = AppActivity.calls();
        checkEquals(Arrays.asList("isGPGSupported()Z", "showAchievements()V"), texts(calls),
                    "the calls of the game's own thread");
        for (AppActivity.Call c : calls) {
            check(c.thread != Thread.currentThread(), "the call came on the game's thread");
            check(!c.thread.isAlive(), "the game's thread is detached once it ended");
        }
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2 || !(args[0].equals("full") || args[0].equals("without-loadWebview"))) {
            System.out.println("usage: jvmtest.JvmTest full|without-loadWebview ASSET_DIR");
            System.exit(2);
        }
        withoutWebview = args[0].equals("without-loadWebview");
        System.loadLibrary("squadgame");
        System.loadLibrary("squadtesthost");

        Path data = Files.createTempDirectory("squad-jvm-");
        // The answer is not used: every game-service call is made all the same.
        AppActivity.gpgSupported = false;
        AppActivity activity = new AppActivity();
        try {
            TestHost.open(data.toString(), args[1]);
            TestHost.prepareReturningPlayer();
            titleEntry(activity);
            purchase(activity);
            friends(activity);
            gameServices();
            nativeThread();
            // Every JNI call above and 1,000 frames more, with no warning.
            TestHost.runFrames(1000);
            check(true, "1,000 frames");
            TestHost.close();
        } catch (Throwable t) {
            // Also a Java exception the game left pending: it is thrown here
            // when the native method returns.
            check(false, "the game ran on, but threw " + t);
            t.printStackTrace(System.out);
        }
        deleteTree(data);
        System.out.println("JvmTest: " + passed + " passed, " + failed + " failed");
        // Returning lets the VM end as an app's would: it waits for every
        // thread still attached.
        if (failed > 0) System.exit(1);
    }
}
