/*
 * Keeps per-node call-backs in one list, in the order they were added, and runs them from update.
 * Removal marks an entry dead, and sweep erases the marked ones, at once or after a running
 * update. Entries hold plain pointers without a reference, so a node's entries must be removed
 * before it is destroyed.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback) {
    if (!target) return;
    if (isScheduled(target, key)) return;
    m_entries.push_back({target, key, std::move(callback), false});
    // Counts the node's live entries. The removal functions lower it only for entries not yet
    // dead, so no entry is counted off twice.
    ++target->m_scheduleCount;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Entry& e : m_entries) {
        if (!e.dead && e.target == target && e.key == key) {
            e.dead = true;
            --target->m_scheduleCount;
            m_needsSweep = true;
        }
    }
    if (!m_updating) sweep();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Entry& e : m_entries) {
        if (!e.dead && e.target == target) {
            e.dead = true;
            --target->m_scheduleCount;
            m_needsSweep = true;
        }
    }
    if (!m_updating) sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const Entry& e : m_entries)
        if (!e.dead && e.target == target && e.key == key) return true;
    return false;
}

void Scheduler::removeAll() {
    for (Entry& e : m_entries) {
        if (!e.dead) {
            e.dead = true;
            --e.target->m_scheduleCount;
        }
    }
    m_needsSweep = true;
    if (!m_updating) sweep();
}

void Scheduler::update(float dt) {
    m_updating = true;
    // Fixed before the loop: with 3 entries at the start, one added by a call-back lands at index
    // 3 and waits for the next update.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead) continue;
        Node* target = m_entries[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        // A copy: the call-back may schedule more and grow the list.
        std::function<void(float)> callback = m_entries[i].callback;
        // The call-back may drop the last other reference to its node; this one keeps the node
        // alive until the call returns.
        target->retain();
        callback(dt);
        target->release();
    }
    m_updating = false;
    sweep();
}

size_t Scheduler::size() const {
    size_t n = 0;
    for (const Entry& e : m_entries)
        if (!e.dead) ++n;
    return n;
}

void Scheduler::sweep() {
    if (!m_needsSweep) return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                    m_entries.end());
    m_needsSweep = false;
}

}  // namespace eng
