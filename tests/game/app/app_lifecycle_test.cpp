/*
 * Takes the application object through start-up, launch, background and foreground, and checks
 * what each step leaves in the director, the view, the globals and the recorded audio calls.
 * startUp() makes the application through the native entry; the title test needs none and runs the
 * title scene directly. The background and foreground tests launch first, since they look at a
 * director that is already running. Audio is recorded across a whole test, so the tests clear the
 * record just before the step they examine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/Layer.h"
#include "game/app/AppGlobals.h"
#include "game/app/AppInit.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/MainScene.h"
#include "tests/support/GameFixture.h"

namespace {

using Strings = std::vector<std::string>;

class AppLifecycle : public harness::GameFixture {
protected:
    // The start-up entry as the engine's Java side calls it; the application it made.
    eng::Application* startUp() {
        // The entry hands nothing back, so the application is fetched afterwards through
        // getInstance(); a null result means that start-up made none.
        app_native_init(eng::JavaBridge::shared().env(), nullptr);
        return eng::Application::getInstance();
    }
};

TEST_F(AppLifecycle, StartUpWritesOneSystemLineAndMakesTheApplication) {
    // An application left over from elsewhere would satisfy the non-null check below without
    // start-up doing anything.
    ASSERT_EQ(eng::Application::getInstance(), nullptr);
    // The capture has to exist before startUp(), because the line it looks for is written during
    // that call.
    eng::LogCapture log;
    eng::Application* app = startUp();
    ASSERT_NE(app, nullptr);
    const Strings lines = log.systemLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with start position 0 can match only at index 0, so this is a prefix test: a line with
    // the same text further in gives npos and fails.
    EXPECT_EQ(lines[0].rfind("3 main: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("app_native_init"), std::string::npos) << lines[0];
    EXPECT_TRUE(log.debugLines().empty());
}

TEST_F(AppLifecycle, AsksForEightBitColourDepth24Stencil8) {
    eng::GLContextAttrs zero;
    // All six sizes go to zero first, so the values read back can only come from
    // initGLContextAttrs() and not from defaults.
    zero.redBits = zero.greenBits = zero.blueBits = zero.alphaBits = zero.depthBits = zero.stencilBits = 0;
    eng::GLView::setGLContextAttrs(zero);
    startUp()->initGLContextAttrs();
    const eng::GLContextAttrs a = eng::GLView::getGLContextAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    // The attributes are static state of the view class, so default ones are put back for whatever
    // runs next.
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs());
}

// The launch settles the view, statistics and frame interval, whether the
// engine already has a view (it is kept) or not (one titled "My Game" is made).
TEST_F(AppLifecycle, LaunchSetsUpTheViewAndRunsTheTitle) {
    for (bool viewPresent : {true, false}) {
        SCOPED_TRACE(viewPresent ? "view present" : "no view");
        // Each pass gets a new director, so the view and scene of the first pass cannot pass for
        // the result of the second.
        eng::Director::destroyInstance();
        eng::Director* director = eng::Director::getInstance();
        eng::GLView* existing = nullptr;
        if (viewPresent) {
            existing = eng::GLView::createWithRect("desktop", eng::Rect(0, 0, 1280, 720));
            // Starts the existing view with a resolution the launch must replace: 100 x 100 with
            // ExactFit has to become FixedWidth with a width of 568.
            existing->setDesignResolutionSize(100, 100, eng::ResolutionPolicy::ExactFit);
            director->setOpenGLView(existing);
        }
        // Both settings start at values the launch must change: statistics on, and half a second
        // per frame instead of 1/60.
        director->setDisplayStats(true);
        director->setAnimationInterval(0.5);

        // Only the director is renewed between passes. The second pass finds the application made
        // in the first and launches it again.
        eng::Application* app = eng::Application::getInstance() ? eng::Application::getInstance() : startUp();
        EXPECT_TRUE(app->applicationDidFinishLaunching());

        eng::GLView* view = director->getOpenGLView();
        ASSERT_NE(view, nullptr);
        if (viewPresent) {
            EXPECT_EQ(view, existing);
            EXPECT_EQ(view->getTitle(), "desktop");
        } else {
            EXPECT_EQ(view->getTitle(), "My Game");
        }
        EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::FixedWidth);
        EXPECT_FLOAT_EQ(director->getWinSize().width, 568.0f);
        EXPECT_FALSE(director->isDisplayStats());
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

        eng::Scene* scene = director->getRunningScene();
        ASSERT_NE(scene, nullptr);
        // Asserted rather than expected, because the next line indexes child 0.
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<MainScene*>(scene->getChildren()[0]), nullptr);
    }
}

TEST_F(AppLifecycle, TitleShowsItsBackgroundAcrossTheWindow) {
    // The picture has to be on disk before the scene is created, so that the sprite can find it by
    // name.
    engine().writePng("title_background.png", 568, 426);
    engine().runScene(MainScene::createScene());
    engine().step();
    eng::Node* layer = engine().director()->getRunningScene()->getChildren()[0];
    ASSERT_GE(layer->getChildrenCount(), 1u);
    auto* background = dynamic_cast<eng::Sprite*>(layer->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTexture()->getSourceName(), "title_background.png");
    // The anchor is the middle of the top edge, so the picture hangs from its position: x 284 is
    // half of 568, and unscaled a height of 426 would reach from y 320 down to -106.
    EXPECT_EQ(background->getAnchorPoint(), eng::Point(0.5f, 1));
    EXPECT_FLOAT_EQ(background->getPositionX(), 284.0f);
    EXPECT_FLOAT_EQ(background->getPositionY(), 320.0f);
}

TEST_F(AppLifecycle, BackgroundStopsFramesPausesMusicAndSetsHomeButton) {
    eng::Application* app = startUp();
    app->applicationDidFinishLaunching();
    // Drops whatever start-up and launch recorded, so that the comparison below sees the
    // background step alone.
    audio().clear();
    eng::Director* director = engine().director();
    const unsigned long before = director->getTotalFrames();

    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(b_homebutton);
    EXPECT_EQ(audio().lines(), Strings({"pauseMusic"}));
    // Three engine steps are made while animation is stopped; the director's frame total must not
    // move.
    engine().step(3);
    EXPECT_EQ(director->getTotalFrames(), before);

    // A second trip keeps the flag set; only the battle clears it.
    app->applicationWillEnterForeground();
    app->applicationDidEnterBackground();
    EXPECT_TRUE(b_homebutton);
}

// The stored music state decides, not the title's isMusic.
TEST_F(AppLifecycle, ForegroundResumesMusicOnlyWhenTheStoredStateIsOn) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored
        int isMusicFlag;
        Strings audio;
    };
    // 0 means on and 1 means off, for the stored state and for isMusic alike. In the two rows that
    // store a state the flag says the opposite, so stored 0 with isMusic 1 must resume and stored
    // 1 with isMusic 0 must stay silent. With nothing stored, music counts as on.
    const Case cases[] = {
        {"nothing stored", -1, 1, {"resumeMusic"}},
        {"stored on", 0, 1, {"resumeMusic"}},
        {"stored off", 1, 0, {}},
    };
    eng::Application* app = startUp();
    app->applicationDidFinishLaunching();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the music state an earlier row saved. The row with -1 writes none itself, so it
        // depends on this.
        eng::KeyValueStore::setShared(nullptr);
        if (c.stored >= 0) DataManager::get_instance()->MusicStateSave(c.stored);
        isMusic = c.isMusicFlag;
        app->applicationDidEnterBackground();
        // Going to the background records a pause of its own, which must not count as part of the
        // return.
        audio().clear();
        app->applicationWillEnterForeground();
        EXPECT_TRUE(engine().director()->isAnimating());
        EXPECT_EQ(audio().lines(), c.audio);
    }
}

}  // namespace
