/*
 * Keeps a global pointer to the one live application object: the constructor registers it, the
 * destructor clears it and getInstance hands it out.
 */
#include "engine/scene/Application.h"

#include <cassert>

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    assert(!g_application && "only one application object");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

}  // namespace eng
