#pragma once
#include "engine/scene/Application.h"

// The game's application object: it answers the engine's life-cycle calls.
// Made by the start-up entry (app_native_init); the engine keeps it as its
// application object until the process ends.
class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // Colour 8/8/8/8, depth 24, stencil 8 bits.
    void initGLContextAttrs() override;
    // Makes the view when there is none, sets the design resolution
    // (568 x 320, fixed width), statistics off and 1/60 s frames, and runs
    // the title scene.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses the music and sets b_homebutton.
    void applicationDidEnterBackground() override;
    // Starts the frame loop and resumes the music when the stored music
    // state is on.
    void applicationWillEnterForeground() override;
};
