#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

// Per-frame call-backs of nodes, run in the order they were made. A
// schedule of a node that is off stage or paused is skipped. Schedules made
// while the scheduler runs start in the next frame; removed ones are swept
// after the run.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A second schedule of the same (target, key) is ignored.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void removeAll();

    // Runs one frame of schedules; `dt` is passed on to the call-backs.
    void update(float dt);
    size_t size() const;

private:
    struct Entry {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        bool dead;
    };
    void sweep();
    std::vector<Entry> m_entries;
    bool m_updating = false;
    bool m_needsSweep = false;
};

}  // namespace eng
