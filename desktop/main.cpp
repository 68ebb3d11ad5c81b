// The program a player runs. It plays the part of the engine's Android entry:
// it opens the progress store, starts the game's library through its start-up
// entry, makes the view and calls the launch handler, then runs the frames
// (headless until the window and the drawing come). The window's focus
// events are to reach the game's background and foreground through
// WindowFocus.
//   squad [--frames N] [--lang CODE] [--data-dir FOLDER]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/app/AppInit.h"

int main(int argc, char** argv) {
    int frames = 120;
    const char* lang = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
            lang = argv[++i];
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            eng::DataFolder::setOverride(argv[++i]);
        }
    }

    eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::openOrMemory(eng::DataFolder::storeFilePath()));
    eng::DeviceLanguage::setFromEnvironment();
    if (lang) eng::DeviceLanguage::setCurrent(lang);

    app_native_init(eng::JavaBridge::shared().env(), nullptr);
    eng::Application* app = eng::Application::getInstance();
    app->initGLContextAttrs();
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::createWithRect("My Game", eng::Rect(0, 0, 1136, 640)));
    if (!app->applicationDidFinishLaunching()) return 1;

    int ran = 0;
    for (; ran < frames && !director->isEndRequested(); ++ran) director->stepFrame();
    std::printf("squad: ran %d frames headless\n", ran);
    eng::Director::destroyInstance();
    return 0;
}
