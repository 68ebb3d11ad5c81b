#pragma once
#include <functional>

#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace eng {

class Node;

// Key codes the game reads. The Android back key is code 6.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
};

// One finger (or the mouse) in design points.
class Touch {
public:
    int getId() const { return m_id; }
    Point getLocation() const { return m_location; }
    Point getPreviousLocation() const { return m_previous; }
    Point getStartLocation() const { return m_start; }
    Point getDelta() const { return m_location - m_previous; }

private:
    friend class EventDispatcher;
    int m_id = 0;
    Point m_location;
    Point m_previous;
    Point m_start;
};

// What a listener call-back gets besides the touch or key.
class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : m_type(type) {}
    Type getType() const { return m_type; }
    // Later listeners do not get this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    Type m_type;
    bool m_stopped = false;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };
    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The node it is attached to (not owned), null before registration.
    Node* getTarget() const { return m_target; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_target = nullptr;
    unsigned m_order = 0;
};

// Touches one at a time. A listener that answers true to began claims the
// touch: moved, ended and cancelled go only to the listeners that claimed
// it. With swallowing on, a claim also hides the touch from the listeners
// below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
