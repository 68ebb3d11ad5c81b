/*
 * Turns queued touches and keys into calls on the listeners' handlers. Registration puts a
 * retained listener in m_listeners; removal only clears its flag and target, and sweep later drops
 * and releases it, but not while a dispatch is running. dispatchQueued takes the whole queue and
 * hands each entry to deliverTouch or deliverKey, which both ask orderedListeners who comes first.
 * A touch that a listener claims at Began keeps a TouchState in m_touches, and its later phases go
 * straight to those claimers.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Node.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

// Claimers hold a reference of their own besides the one from m_listeners, so both sets are
// released here. The dispatch count is zeroed because sweep does nothing while it is positive.
EventDispatcher::~EventDispatcher() {
    for (TouchState& t : m_touches) releaseTouch(t);
    m_touches.clear();
    removeAllEventListeners();
    m_dispatching = 0;
    sweep();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener sits on one node at a time: adding it again while registered is ignored, so it
    // must be removed before it can move to another node.
    if (!listener || !node || listener->m_registered) return;
    listener->retain();
    listener->m_registered = true;
    listener->m_target = node;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    listener->m_registered = false;
    // The node may be in the middle of its destruction, so no pointer to it is kept.
    listener->m_target = nullptr;
    m_needsSweep = true;
    sweep();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    // The loop only marks; erasing here would upset this iteration and that of a dispatch further
    // up the stack.
    for (EventListener* l : m_listeners) {
        if (l->m_registered && l->m_target == node) {
            l->m_registered = false;
            l->m_target = nullptr;
            m_needsSweep = true;
        }
    }
    sweep();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    for (EventListener* l : m_listeners) {
        if (l->m_registered && l->m_type == type) {
            l->m_registered = false;
            l->m_target = nullptr;
            m_needsSweep = true;
        }
    }
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : m_listeners) {
        l->m_registered = false;
        l->m_target = nullptr;
    }
    m_needsSweep = true;
    sweep();
}

size_t EventDispatcher::listenerCount(EventListener::Type type) const {
    size_t n = 0;
    for (const EventListener* l : m_listeners)
        if (l->m_registered && l->m_type == type) ++n;
    return n;
}

void EventDispatcher::sweep() {
    if (!m_needsSweep || m_dispatching > 0) return;
    std::vector<EventListener*> keep;
    std::vector<EventListener*> drop;
    for (EventListener* l : m_listeners) (l->m_registered ? keep : drop).push_back(l);
    // The list is swapped before anything is released, since a release can destroy a listener and
    // whatever its handlers captured, and that may call back into the dispatcher.
    m_listeners.swap(keep);
    m_needsSweep = false;
    for (EventListener* l : drop) l->release();
}

void EventDispatcher::queueTouch(TouchPhase phase, const Point& location, int touchId) {
    // Key fields of a touch entry, and touch fields of a key entry, are mere filler: isTouch
    // decides which half is read.
    m_queue.push_back({true, phase, KeyPhase::Released, location, touchId, KeyCode::None});
}

void EventDispatcher::queueKey(KeyPhase phase, KeyCode key) {
    m_queue.push_back({false, TouchPhase::Began, phase, Point(), 0, key});
}

void EventDispatcher::dispatchQueued(Node* scene) {
    std::vector<Queued> queue;
    // Input that a handler queues lands in the emptied m_queue and waits for the next call. The
    // swap also comes before the early return, which is how input gets dropped when switched off
    // or without a scene.
    queue.swap(m_queue);
    if (!m_enabled || !scene) return;
    // What the game stores from here on may be what the player did.
    if (!queue.empty() && !KeyValueStore::playerHasActed()) KeyValueStore::setPlayerHasActed(true);
    ++m_dispatching;
    for (const Queued& q : queue) {
        // A handler may switch the dispatcher off: the rest is dropped.
        if (!m_enabled) break;
        if (q.isTouch)
            deliverTouch(q, scene);
        else
            deliverKey(q, scene);
    }
    --m_dispatching;
    sweep();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, Node* scene) {
    std::vector<EventListener*> result;
    // The registered test must come before isRunning, because an unregistered listener has a null
    // target.
    for (EventListener* l : m_listeners)
        if (l->m_registered && l->m_enabled && l->m_type == type && l->m_target->isRunning()) result.push_back(l);
    if (result.empty()) return result;
    std::vector<Node*> order;
    scene->collectInDrawOrder(order);
    // Rank is the place in draw order: with scene, panel and button drawn in that order they get
    // 0, 1 and 2, and the button's listeners come out first.
    std::unordered_map<const Node*, size_t> rank;
    rank.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    // A running node can still be outside this scene's draw list. Dropping its listeners also
    // means the lookups in the sort below find an entry for every target.
    result.erase(std::remove_if(result.begin(), result.end(),
                                [&](EventListener* l) { return rank.find(l->m_target) == rank.end(); }),
                 result.end());
    // Topmost (drawn last) first; on one node the newest listener first.
    std::sort(result.begin(), result.end(), [&](EventListener* a, EventListener* b) {
        const size_t ra = rank[a->m_target], rb = rank[b->m_target];
        if (ra != rb) return ra > rb;
        return a->m_order > b->m_order;
    });
    return result;
}

// The pointer leads into m_touches and is invalid once that vector grows or shrinks.
EventDispatcher::TouchState* EventDispatcher::findTouch(int id) {
    for (TouchState& t : m_touches)
        if (t.id == id) return &t;
    return nullptr;
}

void EventDispatcher::releaseTouch(TouchState& state) {
    for (EventListenerTouchOneByOne* l : state.claimers) l->release();
    state.claimers.clear();
}

void EventDispatcher::deliverTouch(const Queued& q, Node* scene) {
    if (q.touchPhase == TouchPhase::Began) {
        // A state with this id can be left over when the end of the earlier touch was not
        // delivered, for instance because the dispatcher was off.
        if (TouchState* old = findTouch(q.touchId)) {
            releaseTouch(*old);
            m_touches.erase(m_touches.begin() + (old - m_touches.data()));
        }
        TouchState state;
        state.id = q.touchId;
        state.touch.m_id = q.touchId;
        state.touch.m_location = state.touch.m_previous = state.touch.m_start = q.location;
        Event event(Event::Type::Touch);
        std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::TouchOneByOne, scene);
        for (EventListener* l : listeners) l->retain();
        for (EventListener* base : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // Checked again, as a handler called earlier in this loop may have removed this
            // listener.
            if (!l->m_registered || !l->onTouchBegan) continue;
            // Returning true claims the touch. A swallowing claimer ends the search, so listeners
            // below it don't hear of the touch; without swallowing, several can claim the same
            // one.
            if (l->onTouchBegan(&state.touch, &event)) {
                l->retain();
                state.claimers.push_back(l);
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        for (EventListener* l : listeners) l->release();
        if (state.claimers.empty()) return;
        m_touches.push_back(std::move(state));
        return;
    }

    TouchState* found = findTouch(q.touchId);
    if (!found) return;
    // Began at (10, 10) then Moved to (14, 10) gives previous (10, 10) and location (14, 10),
    // while the start point stays as it was.
    found->touch.m_previous = found->touch.m_location;
    found->touch.m_location = q.location;
    // Copies: a handler may start another touch state or remove listeners.
    Touch touch = found->touch;
    std::vector<EventListenerTouchOneByOne*> claimers = found->claimers;
    const bool finished = q.touchPhase == TouchPhase::Ended || q.touchPhase == TouchPhase::Cancelled;
    if (finished) {
        // The state goes before the handlers run; its references live on in the local list and are
        // released after the loop, also for claimers that were skipped.
        m_touches.erase(m_touches.begin() + (found - m_touches.data()));  // claimers still retained
    }
    Event event(Event::Type::Touch);
    for (EventListenerTouchOneByOne* l : claimers) {
        if (l->m_registered && l->m_enabled) {
            const auto& handler = q.touchPhase == TouchPhase::Moved   ? l->onTouchMoved
                                  : q.touchPhase == TouchPhase::Ended ? l->onTouchEnded
                                                                      : l->onTouchCancelled;
            if (handler) handler(&touch, &event);
        }
        if (event.isStopped()) break;
    }
    if (finished)
        for (EventListenerTouchOneByOne* l : claimers) l->release();
}

// Keys have no claiming: a press and its release are each offered to all listeners in order until
// one stops the event.
void EventDispatcher::deliverKey(const Queued& q, Node* scene) {
    Event event(Event::Type::Keyboard);
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::Keyboard, scene);
    for (EventListener* l : listeners) l->retain();
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!l->m_registered) continue;
        const auto& handler = q.keyPhase == KeyPhase::Pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(q.key, &event);
        if (event.isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
}

}  // namespace eng
