#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

// Waits for `duration` seconds.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float durationSec);
    void update(double) override {}

protected:
    explicit DelayTime(float durationSec) { setDuration(durationSec); }
};

// Calls a function once. The function may remove the node or start new
// actions on it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    // A member of `object` taking no argument or one int.
    template <class T>
    static CallFunc* create(T* object, void (T::*method)()) {
        return create([object, method]() { (object->*method)(); });
    }
    template <class T>
    static CallFunc* create(T* object, void (T::*method)(int), int argument) {
        return create([object, method, argument]() { (object->*method)(argument); });
    }
    void update(double t) override;

protected:
    explicit CallFunc(std::function<void()> callback) : m_callback(std::move(callback)) {}

private:
    std::function<void()> m_callback;
};

// Runs its actions one after another. A step that ends one action goes on
// into the next with what is left of it, so the sequence lasts exactly the
// sum of its actions' durations; an instant action runs at its place in the
// sequence. Retains its actions.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<double> m_startTimes;
    size_t m_current = 0;        // index of the action now running
    bool m_currentStarted = false;
};

}  // namespace eng
