#pragma once
#include "engine/scene/Ref.h"

namespace eng {

class Node;

// A timed change of one node. Every action object runs on one node at a
// time; make a new one per node. The engine retains an action while it runs
// and drops it once it is done or stopped.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Takes the start state from `target`; the first step follows in the
    // next frame's action phase.
    virtual void startWithTarget(Node* target);
    // Ends the action where it is (values stay as they are); the target is
    // forgotten.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(double dt) = 0;
    // Applies the normalised time t (0 start, 1 end).
    virtual void update(double t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return m_target; }
    // The node the action was started on, even after stop().
    Node* getOriginalTarget() const { return m_originalTarget; }
    bool isStopped() const { return m_stopped; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    bool m_stopped = false;
    int m_tag = INVALID_TAG;
};

// An action with a fixed length in seconds.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return m_duration; }

protected:
    double m_duration = 0.0;
};

// Acts over its duration: each step adds dt to the elapsed time and applies
// elapsed / duration; the last step lands exactly on t = 1. A zero duration
// applies the end state in its first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

    // Steps closer than this to the end count as the end, so 1/60 s steps add
    // up to whole durations exactly.
    static constexpr double kTimeEpsilon = 1e-6;

protected:
    void setDuration(double seconds) { m_duration = seconds < 0 ? 0 : seconds; }
    double m_elapsed = 0.0;
    bool m_done = false;
};

// Acts once, in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return m_done; }

protected:
    bool m_done = false;
};

}  // namespace eng
