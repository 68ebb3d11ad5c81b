#include "desktop/WindowFocus.h"

#include "engine/scene/Application.h"

namespace eng {

void WindowFocus::focusChanged(bool focused) {
    if (focused != m_inBackground) return;
    m_inBackground = !focused;
    Application* app = Application::getInstance();
    if (!app) return;
    if (focused)
        app->applicationWillEnterForeground();
    else
        app->applicationDidEnterBackground();
}

}  // namespace eng
