#pragma once

namespace eng {

// Turns the window's focus events into the application's life cycle: losing
// the focus sends the app to the background, getting it back brings it to
// the foreground. Repeated events of the same kind are ignored, so the two
// handlers always alternate, starting with a background.
class WindowFocus {
public:
    // `focused`: the window has the input focus now. Calls the handlers of
    // Application::getInstance(), when there is one.
    void focusChanged(bool focused);
    bool isInBackground() const { return m_inBackground; }

private:
    bool m_inBackground = false;
};

}  // namespace eng
