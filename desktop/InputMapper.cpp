/*
 * Turns SDL events into touches and back-key events queued on the dispatcher passed in. handle()
 * converts each mouse position with toDesign() and keeps it in m_last, while m_touching pairs each
 * queued press with one end. cancelTouch() closes a held touch at that kept point. Size changes
 * come through handle() too and alter the scale of later positions.
 */
#include "desktop/InputMapper.h"

#include <SDL.h>

#include "engine/scene/EventDispatcher.h"

namespace eng {

namespace {
constexpr float kDesignWidth = 568.0f;

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
}  // namespace

InputMapper::InputMapper(int windowWidth, int windowHeight) {
    // Keeps the division in toDesign() defined when the first size is refused by setWindowSize().
    m_width = 1;
    m_height = 1;
    setWindowSize(windowWidth, windowHeight);
}

void InputMapper::setWindowSize(int width, int height) {
    // A zero size (a window being minimised) keeps the last usable one.
    if (width <= 0 || height <= 0) return;
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
}

Point InputMapper::toDesign(float windowX, float windowY) const {
    // The width alone scales both axes. In a 1136 x 640 window a pixel is 0.5 points, so a click
    // at (200, 40) becomes (100, 300).
    const float pointsPerPixel = kDesignWidth / m_width;
    return Point(windowX * pointsPerPixel, (m_height - windowY) * pointsPerPixel);
}

bool InputMapper::handle(const SDL_Event& event, EventDispatcher& dispatcher) {
    using Phase = EventDispatcher::TouchPhase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || m_touching) return false;
            m_touching = true;
            m_last = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            dispatcher.queueTouch(Phase::Began, m_last);
            return true;
        case SDL_MOUSEMOTION:
            // Motion with no button held has no touch to move.
            if (!m_touching) return false;
            m_last = toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            dispatcher.queueTouch(Phase::Moved, m_last);
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release after cancelTouch() finds m_touching false and queues nothing, so the
            // touch does not end twice.
            if (event.button.button != SDL_BUTTON_LEFT || !m_touching) return false;
            m_touching = false;
            m_last = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            dispatcher.queueTouch(Phase::Ended, m_last);
            return true;
        case SDL_KEYDOWN:
            if (!isBackKey(event.key.keysym.sym) || event.key.repeat) return false;
            dispatcher.queueKey(EventDispatcher::KeyPhase::Pressed, KeyCode::Back);
            return true;
        case SDL_KEYUP:
            if (!isBackKey(event.key.keysym.sym)) return false;
            dispatcher.queueKey(EventDispatcher::KeyPhase::Released, KeyCode::Back);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            setWindowSize(event.window.data1, event.window.data2);
            return true;
        default:
            return false;
    }
}

void InputMapper::cancelTouch(EventDispatcher& dispatcher) {
    if (!m_touching) return;
    m_touching = false;
    // A cancel carries no position of its own, so the last one queued is used.
    dispatcher.queueTouch(EventDispatcher::TouchPhase::Cancelled, m_last);
}

}  // namespace eng
