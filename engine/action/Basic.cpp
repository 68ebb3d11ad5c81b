/*
 * Waiting, calling back and running actions in a row. Sequence turns its own t back into seconds
 * and hands each child that child's own t, starting a child when its turn comes and stopping it
 * when its time is up.
 */
#include "engine/action/Basic.h"

#include <algorithm>
#include <cassert>

namespace eng {

DelayTime* DelayTime::create(float durationSec) {
    auto* a = new DelayTime(durationSec);
    a->autorelease();
    return a;
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* a = new CallFunc(std::move(callback));
    a->autorelease();
    return a;
}

void CallFunc::update(double) {
    // An empty std::function would throw when called.
    if (m_callback) m_callback();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence(actions);
    a->autorelease();
    return a;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        assert(a && "Sequence: null action");
        if (!a) continue;
        a->retain();
        m_actions.push_back(a);
        // A child starts at the sum of the durations before it: lengths 1, 0 and 2 give 0, 1 and
        // 1, with a total of 3.
        m_startTimes.push_back(total);
        total += a->getDuration();
    }
    setDuration(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

// No child is started here; update() starts each in its turn, so it reads the node as the one
// before left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Children before m_current are already stopped and later ones not yet started.
    if (m_currentStarted && m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current];
        if (!a->isStopped()) a->stop();
    }
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(double t) {
    const double now = t * m_duration;
    const double eps = ActionInterval::kTimeEpsilon;
    Node* target = m_target;
    // With lengths 1, 0 and 2, t = 0.5 is second 1.5: the first child ends, the instant one runs,
    // and the third gets 0.5 / 2 = 0.25.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current];
        const double start = m_startTimes[m_current];
        const double length = a->getDuration();
        if (now < start - eps && t < 1.0) return;  // not there yet
        if (!m_currentStarted) {
            a->startWithTarget(target);
            m_currentStarted = true;
        }
        const bool finishes = t >= 1.0 || now >= start + length - eps;
        // Within the end tolerance before its start counts as its start: a
        // next action never sees a time below 0 (which would nudge a move's
        // start by a rounding error).
        a->update(finishes || length <= 0.0 ? 1.0 : std::max(0.0, now - start) / length);
        // A call-back may have stopped this sequence (its node cleaned up).
        if (m_stopped) return;
        if (!finishes) return;
        if (!a->isStopped()) a->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

}  // namespace eng
