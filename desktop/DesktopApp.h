#pragma once
#include <functional>
#include <utility>

#include "desktop/GameEntryPoints.h"
#include "desktop/Options.h"

namespace eng {

class EventDispatcher;

// The program a player runs, in the part of the app's Android entry: it sets
// up the platform (assets, random seed, progress store, language, the Java
// stand-in, which answers through the game's entry points), starts the game
// through its start-up entry and asks it for its surface's attributes, then
// opens the window with them and starts the audio, makes the view and calls
// the launch handler, and runs the frames.
//
// With a display it opens a window of the asked size and runs 60 frames a
// second until the window closes: the mouse is one finger, Escape the back
// key, and losing the focus or minimising sends the game to the background.
// Without one (--headless, no DISPLAY or WAYLAND_DISPLAY, or SDL's video
// failing) it runs as fast as it can, drawing only the frames a screenshot
// asks for.
class DesktopApp {
public:
    DesktopApp(Options options, GameEntryPoints game);

    // Called in every frame just before it steps, after the frame's scripted
    // input is queued: a tool that plays the game from inside the program
    // (tools/mainroad) queues its own input on the dispatcher there, as a
    // script line of that frame would.
    using FrameHook = std::function<void(unsigned long frame, EventDispatcher& dispatcher)>;
    void setFrameHook(FrameHook hook) { m_frameHook = std::move(hook); }

    // Runs the program once. The exit status: 0 when everything asked for
    // was done; 1 when the game could not start or a screenshot or the
    // game-service record could not be written; 2 for an unusable script or
    // friend list.
    int run();

    // After run(): frames stepped, and whether they ran without a window.
    unsigned long framesRun() const { return m_framesRun; }
    bool ranHeadless() const { return m_headless; }

    // Frames a headless run without --frames runs at least (it runs on
    // until its last screenshot and its last scripted event).
    static constexpr unsigned long kDefaultHeadlessFrames = 120;

private:
    Options m_options;
    GameEntryPoints m_game;
    FrameHook m_frameHook;
    unsigned long m_framesRun = 0;
    bool m_headless = false;
};

}  // namespace eng
