/*
 * Prepares the view and the title scene at launch, then follows the app into the background and
 * back. The frame loop and the music stop on the way out and start again on return.
 */
#include "game/app/AppDelegate.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/app/AppGlobals.h"
#include "game/app/GameSound.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/MainScene.h"

void AppDelegate::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* glview = director->getOpenGLView();
    // A view the director already holds is kept, so the name below reaches only one made here.
    if (!glview) {
        glview = eng::GLView::create("My Game");
        director->setOpenGLView(glview);
    }
    glview->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::FixedWidth);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // Runs after the view has its design size, because DeviceWH::WH takes the window size from the
    // director.
    director->runWithScene(MainScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    GameSound::PauseMusic();
    // The return to the foreground leaves this set, so the battle's next frame can still see it.
    b_homebutton = true;
}

// The stored music state decides, not the title's isMusic.
void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    if (DataManager::get_instance()->MusicStateLoad() == 0) GameSound::ResumeMusic();
}
