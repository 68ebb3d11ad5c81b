/*
 * Turns frame time into the normalised t that update() receives: intervals add up seconds,
 * instants fire once.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
    m_stopped = false;
}

void Action::stop() {
    m_target = nullptr;
    // m_originalTarget stays, as ActionManager::removeAction looks the action up by it.
    m_stopped = true;
}

void Action::update(double) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_done = false;
}

void ActionInterval::step(double dt) {
    if (m_done) return;
    m_elapsed += dt;
    double t = 1.0;
    // A zero duration ends here in its first step, before the division below.
    if (m_elapsed >= m_duration - kTimeEpsilon) {
        m_done = true;
    } else {
        t = std::max(0.0, m_elapsed / m_duration);
    }
    update(t);
}

bool ActionInterval::isDone() const { return m_done; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(double) {
    if (m_done) return;
    m_done = true;
    update(1.0);
}

}  // namespace eng
