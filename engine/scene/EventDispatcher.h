#pragma once
#include <vector>

#include "engine/scene/Input.h"

namespace eng {

class Node;

// The one event dispatcher of the program. Touches and keys are queued as
// they come (from the desktop window or from a test) and delivered at the
// start of the next frame to the listeners of nodes that are on stage,
// topmost node (last drawn) first. Switched off, it drops what was queued.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    enum class KeyPhase { Pressed, Released };

    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains `listener` until it is removed; `node` is not owned (its
    // destructor removes its listeners).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    size_t listenerCount(EventListener::Type type) const;

    // Switches the whole dispatcher off (no touches, no keys) and on.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Input in design points, delivered by dispatchQueued.
    void queueTouch(TouchPhase phase, const Point& location, int touchId = 0);
    void queueKey(KeyPhase phase, KeyCode key);
    size_t queuedCount() const { return m_queue.size(); }
    void clearQueue() { m_queue.clear(); }

    // Delivers (or, when switched off, drops) everything queued. `scene` is
    // the running scene, whose tree gives the listeners' order.
    void dispatchQueued(Node* scene);

private:
    struct Queued {
        bool isTouch;
        TouchPhase touchPhase;
        KeyPhase keyPhase;
        Point location;
        int touchId;
        KeyCode key;
    };
    struct TouchState {
        int id;
        Touch touch;
        std::vector<EventListenerTouchOneByOne*> claimers;  // retained
    };
    std::vector<EventListener*> orderedListeners(EventListener::Type type, Node* scene);
    void deliverTouch(const Queued& q, Node* scene);
    void deliverKey(const Queued& q, Node* scene);
    TouchState* findTouch(int id);
    void releaseTouch(TouchState& state);
    void sweep();

    std::vector<EventListener*> m_listeners;
    std::vector<TouchState> m_touches;
    std::vector<Queued> m_queue;
    bool m_enabled = true;
    unsigned m_nextOrder = 1;
    int m_dispatching = 0;
    bool m_needsSweep = false;
};

}  // namespace eng
