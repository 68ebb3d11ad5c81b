#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs every timed action, one step per frame, in the order the actions
// were started. Retains each action while it runs; finished actions are
// stopped and dropped. Actions of nodes that are off stage or paused stand
// still. Actions started while the manager steps wait for the next frame.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // `startNow` false: the action starts when startPending(target) is called
    // (the node coming on stage).
    void addAction(Action* action, Node* target, bool startNow);
    void startPending(Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    // Stops and drops every action.
    void removeAll();

    void update(double dt);
    size_t size() const;

private:
    struct Entry {
        Node* target;
        Action* action;
        bool started;
        bool dead;
    };
    void kill(Entry& e);
    void sweep();
    std::vector<Entry> m_entries;
    int m_updating = 0;
    bool m_needsSweep = false;
};

}  // namespace eng
