#pragma once
#include "engine/scene/Geometry.h"

union SDL_Event;

namespace eng {

class EventDispatcher;

// Turns the window's mouse and keys into the game's input: a press, drag and
// release of the left mouse button become one touch (id 0) in design points,
// and Escape (or the Android back key) becomes the back key (code 6).
//
// Window coordinates (SDL's mouse coordinates: origin top-left, y down) map
// to design points the way the renderer draws them: the window shows 568
// points across and 568 x height / width points up, origin bottom-left.
class InputMapper {
public:
    // The window's size in SDL window coordinates.
    InputMapper(int windowWidth, int windowHeight);

    void setWindowSize(int width, int height);
    // A window point in design points.
    Point toDesign(float windowX, float windowY) const;

    // Queues what `event` means on `dispatcher`: mouse buttons and motion,
    // Escape and back key presses and releases (key repeats are dropped), and
    // the window's new size. False for every event it does not use.
    bool handle(const SDL_Event& event, EventDispatcher& dispatcher);
    // Ends a held touch as cancelled (the window lost the focus mid-drag);
    // nothing when no touch is held.
    void cancelTouch(EventDispatcher& dispatcher);
    bool isTouching() const { return m_touching; }

private:
    float m_width;
    float m_height;
    bool m_touching = false;
    Point m_last;
};

}  // namespace eng
