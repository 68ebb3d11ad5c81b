#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs every timed action, one step per frame, in the order the actions
// were started. Retains each action while it runs; finished actions are
// stopped and dropped. Actions of nodes that are off stage or paused stand
// still. Actions started while the manager steps wait for the next frame.
//
// Each node's actions are also listed by node, so stopping a node's actions
// (every removal of a node with clean-up does) costs what that node runs,
// not what the whole battle runs; stopped entries leave the run list in one
// pass at the next step.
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
    // Actions running or waiting to start.
    size_t size() const;

private:
    struct Entry {
        Node* target;
        Action* action;
        bool started;
        bool dead;
    };
    void kill(Entry& e);
    // Takes a stopped entry off its node's list.
    void unlist(Entry& e);
    void sweep();
    // In start order; entries live on the heap so that neither list moves them.
    std::vector<std::unique_ptr<Entry>> m_entries;
    // The live entries of each node, in start order.
    std::unordered_map<const Node*, std::vector<Entry*>> m_byTarget;
    size_t m_live = 0;
    int m_updating = 0;
    bool m_needsSweep = false;
};

}  // namespace eng
