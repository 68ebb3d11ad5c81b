package jvmtest;

// The natives of libsquadtesthost.so: what the engine's own Java side (the
// renderer view of the app) would do to start the game and run its frames,
// here headless, and a look at what the game stored.
final class TestHost {
    private TestHost() {}

    // Progress in a SQLite file in dataDir, pictures from assetDir (none when
    // empty), silent audio, the language "en"; the game's log is collected.
    static native void open(String dataDir, String assetDir);
    // A returning player: the swat at level 3 (so the title asks for
    // friends) and the web notice due at the next title entry.
    static native void prepareReturningPlayer();
    // The app's start: the game's start-up entry, the view, the launch
    // handler (which runs the title). True when the game launched.
    static native boolean launch(Object activity);
    static native void runFrames(int frames);
    // Every game-service call of the game, `rounds` times on this thread:
    // submit scores, show the leaderboards, unlock achievement 1, show the
    // achievements, and the web notice.
    static native void gameServices(int rounds);
    // Shows the achievements from a thread of the game's own that the VM
    // has never seen, and waits for that thread to end.
    static native void showAchievementsOnNativeThread();
    static native int bucks();
    // A friend slot's stored id, as its UTF-8 bytes, and its stored code.
    static native byte[] friendSlotId(int slot);
    static native int friendSlotCode(int slot);
    // True when a line of the game's log holds `fragment`.
    static native boolean logHas(String fragment);
    // Ends the game and closes the store.
    static native void close();
}
