#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool startNow) {
    if (!action || !target) return;
    action->retain();
    m_entries.push_back({target, action, false, false});
    ++target->m_actionCount;
    if (startNow) {
        m_entries.back().started = true;
        action->startWithTarget(target);
    }
}

void ActionManager::startPending(Node* target) {
    // Index loop: starting an action may run no user code, but stay safe.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (!e.dead && !e.started && e.target == target) {
            e.started = true;
            e.action->startWithTarget(target);
        }
    }
}

void ActionManager::kill(Entry& e) {
    e.dead = true;
    --e.target->m_actionCount;
    m_needsSweep = true;
    Action* action = e.action;
    if (!action->isStopped() && action->getTarget()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : m_entries) {
        if (!e.dead && e.action == action) {
            kill(e);
            break;
        }
    }
    if (m_updating == 0) sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].dead && m_entries[i].target == target) kill(m_entries[i]);
    }
    if (m_updating == 0) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : m_entries) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    }
    if (m_updating == 0) sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : m_entries)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    int n = 0;
    for (const Entry& e : m_entries)
        if (!e.dead && e.target == target) ++n;
    return n;
}

void ActionManager::removeAll() {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].dead) kill(m_entries[i]);
    if (m_updating == 0) sweep();
}

void ActionManager::update(double dt) {
    ++m_updating;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead || !m_entries[i].started) continue;
        Node* target = m_entries[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        Action* action = m_entries[i].action;
        // Held for the step: a call-back inside may stop this very action.
        action->retain();
        target->retain();
        action->step(dt);
        // The entry vector may have grown (reallocated): index again.
        Entry& e = m_entries[i];
        if (!e.dead && action->isDone()) kill(e);
        target->release();
        action->release();
    }
    --m_updating;
    if (m_updating == 0) sweep();
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const Entry& e : m_entries)
        if (!e.dead) ++n;
    return n;
}

void ActionManager::sweep() {
    if (!m_needsSweep) return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
    m_needsSweep = false;
}

}  // namespace eng
