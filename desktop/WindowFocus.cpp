/*
 * Folds the two window flags into one background state and tells the application when that state
 * flips.
 */
#include "desktop/WindowFocus.h"

#include "engine/platform/Log.h"
#include "engine/scene/Application.h"

namespace eng {

void WindowFocus::focusChanged(bool focused) {
    m_focused = focused;
    update();
}

void WindowFocus::minimisedChanged(bool minimised) {
    m_minimised = minimised;
    update();
}

void WindowFocus::update() {
    const bool background = !m_focused || m_minimised;
    // Losing the focus and then being minimised gives one background call: the second update()
    // finds the state already true.
    if (background == m_inBackground) return;
    m_inBackground = background;
    logDebug("Window: the game goes to the %s", background ? "background" : "foreground");
    Application* app = Application::getInstance();
    if (!app) return;
    if (background)
        app->applicationDidEnterBackground();
    else
        app->applicationWillEnterForeground();
}

}  // namespace eng
