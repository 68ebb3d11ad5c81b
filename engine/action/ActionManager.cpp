/*
 * Keeps the run list of actions and steps it once per update(). An action enters through
 * addAction, starts there or in startPending, is stepped while its node runs unpaused, and leaves
 * through kill, whichever removal call or finished step led there. kill marks the entry dead and
 * takes it off its node's list; sweep frees dead entries later, outside the stepping loop, so the
 * references held during a step stay valid.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool startNow) {
    if (!action || !target) return;
    action->retain();
    m_entries.push_back(std::make_unique<Entry>(Entry{target, action, false, false}));
    Entry& e = *m_entries.back();
    m_byTarget[target].push_back(&e);
    ++m_live;
    // The node's own count mirrors its live entries: up here, down in kill.
    ++target->m_actionCount;
    if (startNow) {
        e.started = true;
        action->startWithTarget(target);
    }
}

void ActionManager::startPending(Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    // A copy: starting an action runs no user code, but stay safe.
    const std::vector<Entry*> entries = it->second;
    for (Entry* e : entries) {
        if (!e->dead && !e->started) {
            e->started = true;
            e->action->startWithTarget(target);
        }
    }
}

void ActionManager::unlist(Entry& e) {
    auto it = m_byTarget.find(e.target);
    // removeAllActionsFromTarget has already taken the whole list away when it calls kill.
    if (it == m_byTarget.end()) return;
    std::vector<Entry*>& list = it->second;
    list.erase(std::find(list.begin(), list.end(), &e));
    if (list.empty()) m_byTarget.erase(it);
}

// Marking dead and unlisting come before stop(), since stop() may run user code that calls back
// into the manager. release() comes last, as it may free the action.
void ActionManager::kill(Entry& e) {
    e.dead = true;
    unlist(e);
    --m_live;
    --e.target->m_actionCount;
    m_needsSweep = true;
    Action* action = e.action;
    if (!action->isStopped() && action->getTarget()) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Most often found among the actions of the node it runs on.
    auto it = m_byTarget.find(action->getOriginalTarget());
    if (it != m_byTarget.end())
        for (Entry* e : it->second)
            if (e->action == action) {
                // Return at once: kill has just changed the list this loop walks.
                kill(*e);
                return;
            }
    // One still waiting to start knows no node of its own yet.
    for (const std::unique_ptr<Entry>& e : m_entries)
        if (!e->dead && e->action == action) {
            kill(*e);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    // Stopping an action may run user code (a Blink shows its node again):
    // take the list first.
    std::vector<Entry*> entries;
    entries.swap(it->second);
    m_byTarget.erase(it);
    for (Entry* e : entries) {
        // Stopping an earlier action may already have killed a later one of the copy.
        if (!e->dead) kill(*e);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return;
    for (Entry* e : it->second)
        if (e->action->getTag() == tag) {
            kill(*e);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) return nullptr;
    for (const Entry* e : it->second)
        if (e->action->getTag() == tag) return e->action;
    return nullptr;
}

// Counts actions still waiting to start as well.
int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? 0 : static_cast<int>(it->second.size());
}

void ActionManager::removeAll() {
    // By index, as user code run by a stop may add entries and move the vector's storage.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i]->dead) kill(*m_entries[i]);
    if (m_updating == 0) sweep();
}

void ActionManager::update(double dt) {
    ++m_updating;
    // The entries stopped since the last step leave in one pass.
    if (m_updating == 1) sweep();
    // Entries added by a call-back lie past this count and wait. Nothing is erased during the
    // loop, so the indices hold.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *m_entries[i];
        if (e.dead || !e.started) continue;
        Node* target = e.target;
        if (!target->isRunning() || target->isPaused()) continue;
        Action* action = e.action;
        // Held for the step: a call-back inside may stop this very action.
        action->retain();
        // The call-back may also drop the node, and kill still writes to its count.
        target->retain();
        action->step(dt);
        if (!e.dead && action->isDone()) kill(e);
        target->release();
        action->release();
    }
    --m_updating;
}

size_t ActionManager::size() const { return m_live; }

void ActionManager::sweep() {
    if (!m_needsSweep) return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                    m_entries.end());
    m_needsSweep = false;
}

}  // namespace eng
