#pragma once

namespace eng {

// Turns the window's focus and minimising into the application's life
// cycle: the app is in the foreground while the window has the focus and is
// not minimised, in the background otherwise. Only changes between the two
// call the handlers, so they always alternate, starting with a background.
class WindowFocus {
public:
    // `focused`: the window has the input focus now. Calls the handlers of
    // Application::getInstance(), when there is one.
    void focusChanged(bool focused);
    // `minimised`: the window is minimised (or hidden) now.
    void minimisedChanged(bool minimised);
    bool isInBackground() const { return m_inBackground; }

private:
    void update();

    bool m_focused = true;
    bool m_minimised = false;
    bool m_inBackground = false;
};

}  // namespace eng
