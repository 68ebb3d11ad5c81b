#pragma once
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"

namespace eng {

class EventListenerKeyboard;

// A full-window node: content size = the window in design points, placed by
// its bottom-left corner, scaled and rotated around its centre.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    bool init() override;

    // Key events reach onKeyPressed / onKeyReleased while enabled (and while
    // the layer is on stage).
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboard != nullptr; }
    virtual void onKeyPressed(KeyCode, Event*) {}
    virtual void onKeyReleased(KeyCode, Event*) {}

private:
    EventListenerKeyboard* m_keyboard = nullptr;  // retained while enabled
};

// The root of what is shown; the director runs one at a time.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
};

}  // namespace eng
