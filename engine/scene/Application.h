#pragma once

namespace eng {

// The game's application object. The program makes one (through the game's
// start-up entry), asks it for the surface attributes, makes the view, then
// calls the launch handler; background and foreground follow the window.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object (not owned), or null.
    static Application* getInstance();

    // Sets the surface attributes (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // The view exists: build and run the first scene. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
