#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/DesktopApp.h"
#include "desktop/Options.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/scene/Application.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Image.h"
#include "engine/scene/Layer.h"
#include "tests/desktop/InputLog.h"
#include "tests/desktop/RecordingGame.h"

namespace {

// What the stand-in game saw while it ran.
struct Seen {
    bool started = false;
    bool launchAnswer = true;
    unsigned long endAtFrame = 0;  // 0: never asks to end
    std::string language;
    eng::Size design;
    std::vector<int> draws;  // after seeding from the "clock"
    std::unique_ptr<desktoptest::InputLog> input;
    std::vector<std::string> lines;
    // Runs in every frame, with the frame's number.
    std::function<void(unsigned long)> onFrame;
    std::vector<std::string> lifeCycle;  // "6 background", "7 foreground"
    // Asked for the surface's attributes, and whether a window was open then.
    bool attributesAsked = false;
    bool windowBeforeAttributes = false;
};
Seen* g_seen = nullptr;

// A game that logs its input, draws three random numbers after seeding as a
// scene start would, and can ask to end.
class ProbeApp : public eng::Application {
public:
    void initGLContextAttrs() override {
        g_seen->attributesAsked = true;
        for (Uint32 id = 1; id < 256; ++id)
            if (SDL_GetWindowFromID(id)) g_seen->windowBeforeAttributes = true;
    }
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::FixedWidth);
        g_seen->design = director->getWinSize();
        g_seen->language = eng::DeviceLanguage::current();
        eng::srand(1767225600);
        for (int i = 0; i < 3; ++i) g_seen->draws.push_back(eng::rand());
        eng::KeyValueStore::shared().setInt("probe", 1);
        eng::KeyValueStore::shared().flush();
        auto* scene = eng::Scene::create();
        auto* layer = Ender::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        g_seen->input = std::make_unique<desktoptest::InputLog>(layer);
        return g_seen->launchAnswer;
    }
    // The frames go on in the background here (the game itself stops
    // them), so the test can bring the window back.
    void applicationDidEnterBackground() override { note("background"); }
    void applicationWillEnterForeground() override { note("foreground"); }

    ~ProbeApp() override {
        if (g_seen->input) g_seen->lines = g_seen->input->lines;
        g_seen->input.reset();
    }

private:
    static void note(const char* what) {
        g_seen->lifeCycle.push_back(std::to_string(eng::Director::getInstance()->getTotalFrames() + 1) + " " + what);
    }
    // Ends the program in the frame the test names.
    class Ender : public eng::Layer {
    public:
        static Ender* create() { return eng::createAutoreleased<Ender>(); }
        bool init() override {
            if (!eng::Layer::init()) return false;
            schedule(&Ender::tick);
            return true;
        }
        void tick(float) {
            eng::Director* d = eng::Director::getInstance();
            if (g_seen->onFrame) g_seen->onFrame(d->getTotalFrames() + 1);
            if (g_seen->endAtFrame != 0 && d->getTotalFrames() + 1 == g_seen->endAtFrame) d->end();
        }
    };
};

void startProbe(JNIEnv*, jobject) {
    g_seen->started = true;
    new ProbeApp();  // the program deletes it at its end
}

class DesktopAppTest : public testing::Test {
protected:
    Seen seen;
    std::string folder;
    std::string assetRootBefore = eng::AssetPaths::getRoot();

    DesktopAppTest() {
        g_seen = &seen;
        char pattern[] = "/tmp/squad-app-XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~DesktopAppTest() override {
        g_seen = nullptr;
        eng::DataFolder::setOverride("");
        eng::DeviceLanguage::setCurrent("en");
        eng::AssetPaths::setRoot(assetRootBefore);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Headless options whose progress lives in the test's folder.
    eng::Options options() const {
        eng::Options o;
        o.headless = true;
        o.assetDir = folder;
        o.dataDir = folder + "/data";
        return o;
    }
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    int run(const eng::Options& o, eng::DesktopApp** out = nullptr) {
        app = std::make_unique<eng::DesktopApp>(o, desktoptest::RecordingGame(startProbe));
        if (out) *out = app.get();
        return app->run();
    }
    std::unique_ptr<eng::DesktopApp> app;
};

TEST_F(DesktopAppTest, AHeadlessRunStartsTheGameWithTheOptionsAndFeedsTheScript) {
    eng::Options o = options();
    o.frames = 10;
    o.widthPx = 1136;
    o.heightPx = 852;
    o.language = "ja";
    o.scriptFile = write("input.txt", "3 down 10 20\n4 move 30 20\n5 up 30 20\n7 back\n12 down 1 1\n");
    EXPECT_EQ(run(o), 0);
    EXPECT_TRUE(seen.started);
    EXPECT_TRUE(app->ranHeadless());
    EXPECT_EQ(app->framesRun(), 10u);
    EXPECT_EQ(seen.language, "ja");
    // The fixed-width policy: 568 wide, as high as the window's proportions give.
    EXPECT_FLOAT_EQ(seen.design.width, 568);
    EXPECT_FLOAT_EQ(seen.design.height, 426);
    // Frame 12 lies past the end of the run.
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"3 began 10,20", "4 moved 30,20", "5 ended 30,20",
                                                    "7 key pressed 6", "7 key released 6"}));
    // The progress went to --data-dir, and the program let go of it.
    EXPECT_TRUE(std::filesystem::exists(folder + "/data/progress.sqlite"));
    EXPECT_EQ(eng::KeyValueStore::shared().getInt("probe"), 0);
    EXPECT_EQ(eng::Director::peekInstance(), nullptr);
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

// A run that makes the progress store closes it with no wait for the disk
// while the player has done nothing: what the game stored on its own stays
// in the store's journal, which the next run goes on with. Once a touch
// has reached the game, closing folds the journal into the store's file.
TEST_F(DesktopAppTest, AStoreMadeByARunThePlayerDidNothingInKeepsItsJournalForTheNextRun) {
    const std::string journal = folder + "/data/progress.sqlite-wal";
    eng::Options o = options();
    o.frames = 2;
    ASSERT_EQ(run(o), 0);
    EXPECT_TRUE(std::filesystem::exists(journal));
    EXPECT_TRUE(eng::KeyValueStore::playerHasActed()) << "put back for whoever comes next";

    // The next run (the store is not its own) folds it in, touch or not.
    ASSERT_EQ(run(o), 0);
    EXPECT_FALSE(std::filesystem::exists(journal));

    // A touch in the run that makes the store.
    std::filesystem::remove_all(folder + "/data");
    o.scriptFile = write("input.txt", "1 down 10 20\n1 up 10 20\n");
    ASSERT_EQ(run(o), 0);
    EXPECT_FALSE(std::filesystem::exists(journal));
    ASSERT_EQ(seen.lines.size(), 2u) << "the touch reached the game";
}

// A tool playing from inside the program gives its input in the frame
// hook: it arrives in that frame, after the script's lines of the frame.
TEST_F(DesktopAppTest, TheFrameHookRunsBeforeEveryFrameAndItsInputArrivesInThatFrame) {
    eng::Options o = options();
    o.frames = 6;
    o.scriptFile = write("input.txt", "4 down 10 20\n");
    std::vector<unsigned long> hooked;
    eng::DesktopApp hookedApp(o, desktoptest::RecordingGame(startProbe));
    hookedApp.setFrameHook([&hooked](unsigned long frame, eng::EventDispatcher& input) {
        hooked.push_back(frame);
        if (frame == 4) input.queueTouch(eng::EventDispatcher::TouchPhase::Ended, eng::Point(50, 60));
    });
    EXPECT_EQ(hookedApp.run(), 0);
    EXPECT_EQ(hooked, (std::vector<unsigned long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"4 began 10,20", "4 ended 50,60"}));
}

TEST_F(DesktopAppTest, ASeedPinsEverySeedingForTheRun) {
    std::vector<int> expected;
    eng::srand(77);
    for (int i = 0; i < 3; ++i) expected.push_back(eng::rand());

    eng::Options o = options();
    o.frames = 1;
    o.seedFixed = true;
    o.seed = 77;
    EXPECT_EQ(run(o), 0);
    EXPECT_EQ(seen.draws, expected);
    EXPECT_FALSE(eng::hasFixedSeed());  // the pin ends with the run

    seen.draws.clear();
    o.seedFixed = false;
    EXPECT_EQ(run(o), 0);
    EXPECT_NE(seen.draws, expected);
}

TEST_F(DesktopAppTest, WithoutFramesAHeadlessRunReachesItsLastScreenshotAndScriptEvent) {
    const struct {
        unsigned long screenshotFrame;
        unsigned long scriptFrame;
        unsigned long frames;
    } cases[] = {
        {0, 0, eng::DesktopApp::kDefaultHeadlessFrames},
        {150, 0, 150},
        {30, 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        eng::Options o = options();
        if (c.screenshotFrame) o.screenshots.push_back({c.screenshotFrame, folder + "/shots/last.png"});
        if (c.scriptFrame) o.scriptFile = write("input.txt", std::to_string(c.scriptFrame) + " back\n");
        EXPECT_EQ(run(o), 0);
        EXPECT_EQ(app->framesRun(), c.frames);
    }
    eng::Image shot;
    EXPECT_TRUE(shot.initWithFile(folder + "/shots/last.png"));
    EXPECT_EQ(shot.getWidth(), 1136);
    EXPECT_EQ(shot.getHeight(), 640);
}

TEST_F(DesktopAppTest, TheGameEndingStopsTheRunAndItsScreenshotsAreMissed) {
    seen.endAtFrame = 5;
    eng::Options o = options();
    o.frames = 100;
    o.screenshots.push_back({3, folder + "/early.png"});
    o.screenshots.push_back({50, folder + "/late.png"});
    EXPECT_EQ(run(o), 1);
    EXPECT_EQ(app->framesRun(), 5u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/early.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/late.png"));
}

// --clock: the game's clock starts there and, headless, runs with the
// frames; the run puts the system clock back at its end.
TEST_F(DesktopAppTest, APinnedClockStartsWhereItIsToldAndRunsWithTheFrames) {
    std::vector<std::int64_t> times;
    seen.onFrame = [&](unsigned long) { times.push_back(eng::Clock::shared().now()); };
    eng::Options o = options();
    o.frames = 130;
    o.clockFixed = true;
    o.clockStart = 1700000000;
    EXPECT_EQ(run(o), 0);
    ASSERT_EQ(times.size(), 130u);
    EXPECT_EQ(times[0], 1700000000);
    EXPECT_EQ(times[59], 1700000000);
    EXPECT_EQ(times[60], 1700000001);
    EXPECT_EQ(times[129], 1700000002);
    EXPECT_GT(eng::Clock::shared().now(), 1700000000 + 3600);  // the machine's clock again
}

TEST_F(DesktopAppTest, FailuresGiveTheirExitStatus) {
    {
        SCOPED_TRACE("a script that is no script: nothing starts");
        eng::Options o = options();
        o.scriptFile = write("bad.txt", "3 jump 1 1\n");
        EXPECT_EQ(run(o), 2);
        EXPECT_FALSE(seen.started);
    }
    {
        SCOPED_TRACE("a friend list that is none");
        eng::Options o = options();
        o.friendsFile = folder + "/missing.txt";
        EXPECT_EQ(run(o), 2);
        EXPECT_FALSE(seen.started);
    }
    for (const bool friends : {false, true}) {
        SCOPED_TRACE(friends ? "a folder as the friend list" : "a folder as the script");
        eng::Options o = options();
        (friends ? o.friendsFile : o.scriptFile) = folder;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(o), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("is a folder"), std::string::npos);
        EXPECT_FALSE(seen.started);
    }
    {
        SCOPED_TRACE("a second game on a data folder a game uses");
        eng::Options o = options();
        ASSERT_TRUE(eng::DataFolder::ensureExists(o.dataDir));
        bool heldElsewhere = false;
        std::unique_ptr<eng::DataFolderLock> first = eng::DataFolderLock::acquire(o.dataDir, heldElsewhere);
        ASSERT_NE(first, nullptr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(o), 1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("another game is already running"), std::string::npos);
        EXPECT_FALSE(seen.started);
        first.reset();
        o.frames = 1;
        EXPECT_EQ(run(o), 0);  // once the first is gone
        EXPECT_TRUE(seen.started);
        seen.started = false;
    }
    {
        SCOPED_TRACE("a game that does not launch");
        seen.launchAnswer = false;
        eng::Options o = options();
        EXPECT_EQ(run(o), 1);
        EXPECT_TRUE(seen.started);
        EXPECT_EQ(eng::Application::getInstance(), nullptr);
        seen.launchAnswer = true;
    }
    {
        SCOPED_TRACE("a screenshot that cannot be written");
        eng::Options o = options();
        o.frames = 2;
        write("file", "");
        o.screenshots.push_back({1, folder + "/file/shot.png"});
        EXPECT_EQ(run(o), 1);
    }
    {
        SCOPED_TRACE("a game-service record that cannot be written");
        eng::Options o = options();
        o.frames = 2;
        o.servicesLog = folder + "/file/services.txt";
        EXPECT_EQ(run(o), 1);
    }
}

// Headless, the Java side answers within the frame that asked: the answer
// still comes on the stand-in's own thread, and the next frame sees it.
TEST_F(DesktopAppTest, AHeadlessRunGetsItsJavaAnswersBeforeTheNextFrame) {
    eng::Options o = options();
    o.frames = 6;
    size_t before = 0;
    std::vector<std::string> seenAtFrame4;
    seen.onFrame = [&](unsigned long frame) {
        if (frame == 3) {
            before = desktoptest::ArrivalTexts().size();
            eng::JavaMethodInfo t;
            if (eng::JavaBridge::shared().getStaticMethodInfo(t, desktoptest::kActivityClass, "JniInApp2", "()V")) {
                t.env->CallStaticVoidMethod(t.classID, t.methodID);
                t.env->DeleteLocalRef(t.classID);
            }
        }
        if (frame == 4) seenAtFrame4 = desktoptest::ArrivalTexts();
    };
    EXPECT_EQ(run(o), 0);
    ASSERT_EQ(seenAtFrame4.size(), before + 1);
    EXPECT_EQ(seenAtFrame4.back(), "success 2");
}

TEST_F(DesktopAppTest, TheServicesLogIsWrittenAtTheEnd) {
    eng::Options o = options();
    o.frames = 2;
    o.servicesLog = folder + "/services.txt";
    EXPECT_EQ(run(o), 0);
    std::ifstream in(o.servicesLog);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "# game services of one run");
}

// A window on SDL's offscreen video driver, which needs no display: the
// program's own event loop meets mouse, keys, focus and closing as SDL
// queues them. Events pushed in frame N are polled at the start of N + 1.
// It draws in software: SDL's GL path would load Mesa, whose allocations
// LeakSanitizer reports after the library is unloaded again.
class DesktopWindowTest : public DesktopAppTest {
protected:
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved{{"SDL_VIDEODRIVER", false, ""},
                             {"SDL_AUDIODRIVER", false, ""},
                             {"SDL_RENDER_DRIVER", false, ""},
                             {"SDL_FRAMEBUFFER_ACCELERATION", false, ""},
                             {"DISPLAY", false, ""}};

    DesktopWindowTest() {
        for (Saved& s : saved) {
            const char* v = getenv(s.name);
            s.had = v != nullptr;
            if (v) s.value = v;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("DISPLAY", ":squad-test", 1);
    }
    ~DesktopWindowTest() override {
        for (const Saved& s : saved) {
            if (s.had)
                setenv(s.name, s.value.c_str(), 1);
            else
                unsetenv(s.name);
        }
    }

    static void push(const SDL_Event& e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        push(e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    eng::Options windowOptions() const {
        eng::Options o = options();
        o.headless = false;
        o.frames = 60;  // a second at most
        return o;
    }
};

TEST_F(DesktopWindowTest, MouseAndEscapeBecomeTouchesAndTheBackKey) {
    seen.onFrame = [](unsigned long frame) {
        if (frame == 1) mouse(SDL_MOUSEBUTTONDOWN, 200, 440);
        if (frame == 2) mouse(SDL_MOUSEMOTION, 300, 440);
        if (frame == 3) mouse(SDL_MOUSEBUTTONUP, 300, 340);
        if (frame == 4) key(SDL_KEYDOWN, SDLK_ESCAPE);
        if (frame == 5) key(SDL_KEYUP, SDLK_ESCAPE);
        if (frame == 6) window(SDL_WINDOWEVENT_CLOSE);
    };
    eng::Options o = windowOptions();
    EXPECT_EQ(run(o), 0);
    EXPECT_FALSE(app->ranHeadless());
    // The game was asked for its surface before the window was made.
    EXPECT_TRUE(seen.attributesAsked);
    EXPECT_FALSE(seen.windowBeforeAttributes);
    // Closing the window ends the program before its next frame.
    EXPECT_EQ(app->framesRun(), 6u);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"2 began 100,100", "3 moved 150,100", "4 ended 150,150",
                                                    "5 key pressed 6", "6 key released 6"}));
}

TEST_F(DesktopWindowTest, FocusAndMinimisingDriveTheLifeCycleAndHoldBackInput) {
    seen.onFrame = [](unsigned long frame) {
        if (frame == 1) mouse(SDL_MOUSEBUTTONDOWN, 200, 440);
        if (frame == 2) window(SDL_WINDOWEVENT_FOCUS_LOST);  // mid-touch
        if (frame == 3) mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // no input in the background
        if (frame == 4) window(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 5) window(SDL_WINDOWEVENT_MINIMIZED);
        if (frame == 6) window(SDL_WINDOWEVENT_RESTORED);
        if (frame == 7) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        }
    };
    eng::Options o = windowOptions();
    EXPECT_EQ(run(o), 0);
    EXPECT_EQ(app->framesRun(), 7u);
    EXPECT_EQ(seen.lifeCycle,
              (std::vector<std::string>{"3 background", "5 foreground", "6 background", "7 foreground"}));
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"2 began 100,100", "3 cancelled 100,100"}));
}

}  // namespace
