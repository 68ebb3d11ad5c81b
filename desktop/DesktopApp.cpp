#include "desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "desktop/InputMapper.h"
#include "desktop/JavaStandIn.h"
#include "desktop/PinnedClock.h"
#include "desktop/Screenshots.h"
#include "desktop/Script.h"
#include "desktop/SdlMixerAudio.h"
#include "desktop/WindowFocus.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/SilentAudioPlayer.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"

namespace eng {

namespace {

constexpr const char* kTitle = "Squad Battle";

// Set by SIGINT / SIGTERM in a headless run, so that it ends like a closed
// window: the store is committed and the record written. (In a window SDL
// turns those signals into its quit event.)
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void requestStop(int) { g_stopRequested = 1; }

// The colour, depth and stencil bits the game asked for, for the window's
// drawing context; they must be set before the window is made.
void AskForSurface(const GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
}

// The kill hook of the crash tests: with SQUAD_KILL_AFTER_COMMIT=N in the
// environment the program kills itself with SIGKILL right after the N-th
// commit of its progress store, as a player's phone may kill the game at
// any moment.
const char* const kKillAfterCommitVariable = "SQUAD_KILL_AFTER_COMMIT";
std::atomic<long> g_commitsBeforeKill{0};

void killAfterCommit() {
    if (g_commitsBeforeKill.fetch_sub(1) == 1) ::raise(SIGKILL);
}

// Puts the hook in place when the environment asks for it.
void installKillHook() {
    const char* text = std::getenv(kKillAfterCommitVariable);
    if (!text || !*text) return;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1) {
        std::fprintf(stderr, "squad: %s wants a number of commits from 1 up, not \"%s\"\n",
                     kKillAfterCommitVariable, text);
        return;
    }
    g_commitsBeforeKill = n;
    KeyValueStore::setCommitObserver(killAfterCommit);
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Everything a run sets up, torn down in the reverse order whatever way the
// run ends.
struct Session {
    bool videoStarted = false;
    std::unique_ptr<SdlRenderer> renderer;  // the window's, or the screenshots' offscreen one
    std::unique_ptr<JavaStandIn> javaSide;
    std::unique_ptr<DataFolderLock> dataLock;
    bool launched = false;
    void (*oldInt)(int) = SIG_DFL;
    void (*oldTerm)(int) = SIG_DFL;
    bool signalsSet = false;

    ~Session() {
        if (Director* director = Director::peekInstance()) director->setRenderer(nullptr);
        Director::destroyInstance();
        delete Application::getInstance();
        javaSide.reset();
        renderer.reset();
        // Commits and closes the progress file; the sound device closes too.
        KeyValueStore::setCommitObserver(nullptr);
        KeyValueStore::setShared(nullptr);
        KeyValueStore::setPlayerHasActed(true);
        dataLock.reset();
        Clock::setShared(nullptr);
        AudioPlayer::setShared(nullptr);
        clearFixedSeed();
        if (signalsSet) {
            std::signal(SIGINT, oldInt);
            std::signal(SIGTERM, oldTerm);
        }
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

DesktopApp::DesktopApp(Options options, GameEntryPoints game)
    : m_options(std::move(options)), m_game(std::move(game)) {}

int DesktopApp::run() {
    const Options& o = m_options;
    m_framesRun = 0;
    g_stopRequested = 0;

    // What the command line names must be usable before anything starts.
    Script script;
    std::string error;
    if (!o.scriptFile.empty() && !Script::load(o.scriptFile, script, error)) {
        std::fprintf(stderr, "squad: %s\n", error.c_str());
        return 2;
    }
    std::vector<FriendRecord> friends;
    if (!o.friendsFile.empty() && !JavaStandIn::loadFriends(o.friendsFile, m_game.friendList, friends, error)) {
        std::fprintf(stderr, "squad: %s\n", error.c_str());
        return 2;
    }

    Session session;

    AssetPaths::setRoot(o.assetDir);
    std::error_code ignored;
    if (!std::filesystem::is_directory(o.assetDir, ignored)) {
        std::fprintf(stderr, "squad: no asset folder at %s: the game runs without its pictures and sounds\n",
                     o.assetDir.c_str());
    }

    // The game seeds from the clock as it starts its scenes; --seed pins every
    // seeding to one value.
    if (o.seedFixed) setFixedSeed(o.seed);
    eng::srand(static_cast<long>(std::time(nullptr)));

    if (!o.dataDir.empty()) DataFolder::setOverride(o.dataDir);
    // One game at a time on a data folder: a second would interleave its
    // writes with the first one's.
    const std::string folder = DataFolder::path();
    if (DataFolder::ensureExists(folder)) {
        bool heldElsewhere = false;
        session.dataLock = DataFolderLock::acquire(folder, heldElsewhere);
        if (heldElsewhere) {
            std::fprintf(stderr,
                         "squad: another game is already running on the data folder %s; "
                         "this one does not start (quit the other one first)\n",
                         folder.c_str());
            return 1;
        }
    }
    // Nothing the player did is stored before the player's first touch or key.
    KeyValueStore::setPlayerHasActed(false);
    KeyValueStore::setShared(SqliteKeyValueStore::openOrMemory(DataFolder::storeFilePath()));
    installKillHook();

    DeviceLanguage::setFromEnvironment();
    if (!o.language.empty()) DeviceLanguage::setCurrent(o.language);

    session.javaSide = std::make_unique<JavaStandIn>(m_game);
    session.javaSide->setFriends(friends);
    session.javaSide->setPurchasesFail(o.purchasesFail);

    // The app's entry: the library's start-up, then the surface attributes it
    // asks for, which the window is made with; the view and the launch follow.
    if (m_game.startUp) m_game.startUp(JavaBridge::shared().env(), nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        std::fprintf(stderr, "squad: the game made no application object\n");
        return 1;
    }
    app->initGLContextAttrs();

    // A window when there is a display to show it on.
    m_headless = o.headless;
    if (!m_headless) {
        if (!hasDisplay()) {
            std::fprintf(stderr, "no display: running headless\n");
            m_headless = true;
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "squad: SDL's video cannot start: %s\n", SDL_GetError());
            std::fprintf(stderr, "no display: running headless\n");
            m_headless = true;
        } else {
            session.videoStarted = true;
            AskForSurface(GLView::getGLContextAttrs());
            session.renderer = SdlRenderer::createWindow(kTitle, o.widthPx, o.heightPx, true);
            if (!session.renderer) {
                std::fprintf(stderr, "no window could be opened: running headless\n");
                m_headless = true;
            }
        }
    }
    // --clock pins the clock's start; headless it runs with the frames.
    PinnedClock* pinnedClock = nullptr;
    if (o.clockFixed) {
        auto clock = std::make_unique<PinnedClock>(o.clockStart, m_headless);
        pinnedClock = clock.get();
        Clock::setShared(std::move(clock));
    }

    Screenshots screenshots(o.screenshots);
    if (m_headless && !screenshots.empty()) {
        session.renderer = SdlRenderer::createOffscreen(o.widthPx, o.heightPx);
        if (!session.renderer) std::fprintf(stderr, "squad: no image to draw the screenshots in\n");
    }

    // Sound in a window; a headless run, or a machine whose audio device
    // cannot open, plays silence.
    std::unique_ptr<SdlMixerAudio> mixer = m_headless ? nullptr : SdlMixerAudio::open();
    if (mixer)
        AudioPlayer::setShared(std::move(mixer));
    else
        AudioPlayer::setShared(std::make_unique<SilentAudioPlayer>());

    // A headless run has no real time to wait in: the Java side answers at
    // once on its own thread, and each frame waits for the answers asked
    // for during it, so a scripted run comes out the same every time.
    if (m_headless) session.javaSide->setAnswerDelay(std::chrono::milliseconds(0));

    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createWithRect(kTitle, Rect(0, 0, static_cast<float>(o.widthPx),
                                                                static_cast<float>(o.heightPx))));
    if (!m_headless) director->setRenderer(session.renderer.get());
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "squad: the game did not launch\n");
        return 1;
    }

    unsigned long frameLimit = o.frames;
    if (frameLimit == 0 && m_headless)
        frameLimit = std::max({kDefaultHeadlessFrames, screenshots.lastFrame(), script.lastFrame()});

    SDL_Window* window = nullptr;
    int windowW = o.widthPx, windowH = o.heightPx;
    if (!m_headless) {
        window = SDL_GetWindowFromID(session.renderer->windowId());
        if (window) SDL_GetWindowSize(window, &windowW, &windowH);
    } else {
        session.oldInt = std::signal(SIGINT, requestStop);
        session.oldTerm = std::signal(SIGTERM, requestStop);
        session.signalsSet = true;
    }
    InputMapper input(windowW, windowH);
    WindowFocus focus;
    EventDispatcher& dispatcher = *director->getEventDispatcher();

    const double frameSec = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    const Uint64 ticksPerSec = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = static_cast<Uint64>(frameSec * static_cast<double>(ticksPerSec));
    Uint64 nextFrame = SDL_GetPerformanceCounter() + frameTicks;

    bool quit = false;
    for (unsigned long frame = 1; !quit && (frameLimit == 0 || frame <= frameLimit); ++frame) {
        if (!m_headless) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    quit = true;
                } else if (e.type == SDL_WINDOWEVENT) {
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED: focus.focusChanged(true); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: focus.focusChanged(false); break;
                        // Not hidden and shown: SDL hides and shows a new
                        // window while it sets up its renderer.
                        case SDL_WINDOWEVENT_MINIMIZED: focus.minimisedChanged(true); break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED: focus.minimisedChanged(false); break;
                        default: input.handle(e, dispatcher); break;
                    }
                    // A finger held as the app leaves is lifted off as cancelled.
                    if (focus.isInBackground()) input.cancelTouch(dispatcher);
                } else if (!focus.isInBackground()) {
                    // No input reaches an app in the background.
                    input.handle(e, dispatcher);
                }
            }
            if (quit) break;
        }
        if (g_stopRequested) break;

        script.queueFrame(frame, dispatcher);
        if (m_frameHook) m_frameHook(frame, dispatcher);
        const bool shoot = screenshots.wants(frame);
        // Headless, only the frames to be written are drawn.
        if (m_headless) director->setRenderer(shoot ? session.renderer.get() : nullptr);
        director->stepFrame();
        if (pinnedClock) pinnedClock->frameStepped();
        if (m_headless) session.javaSide->waitForAnswers();
        m_framesRun = frame;
        if (shoot && session.renderer) screenshots.take(frame, *session.renderer);
        if (director->isEndRequested() || director->getOpenGLView()->isEnded()) break;

        if (!m_headless) {
            // 60 frames a second: sleep what is left of this frame.
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < nextFrame) {
                SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / ticksPerSec));
                nextFrame += frameTicks;
            } else if (now - nextFrame > frameTicks * 15) {
                nextFrame = now + frameTicks;  // far behind (a stall): start afresh
            } else {
                nextFrame += frameTicks;
            }
        }
    }
    if (m_headless) director->setRenderer(nullptr);

    int status = 0;
    if (!screenshots.reportMissing(m_framesRun)) status = 1;

    // The game's scenes end first, then what they may have called is written.
    director->setRenderer(nullptr);
    Director::destroyInstance();
    if (!o.servicesLog.empty() && !session.javaSide->writeServicesLog(o.servicesLog)) {
        std::fprintf(stderr, "squad: cannot write the game-service record to %s\n", o.servicesLog.c_str());
        status = 1;
    }
    std::printf("squad: ran %lu frames %s\n", m_framesRun, m_headless ? "headless" : "in a window");
    std::fflush(stdout);
    return status;
}

}  // namespace eng
