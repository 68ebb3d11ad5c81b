/*
 * Maps t through a curve and passes the result to an inner action. ActionEase keeps the time
 * itself: its step() gives t to update(), map() bends it, and the inner action gets update()
 * directly, so the inner elapsed time and done flag do not move. Start and stop are passed on, so
 * the inner action still reads its start state and tidies up.
 */
#include "engine/action/Ease.h"

#include <cassert>
#include <cmath>

namespace eng {

namespace ease {

namespace {
constexpr double kHalfPi = 1.57079632679489661923;

// The curves are pinned at both ends so that rounding (cos(pi/2) is not 0
// in floating point) never leaves an eased action short of its end.
bool isEnd(double t) { return t == 0.0 || t == 1.0; }
}  // namespace

double rateIn(double t, double rate) { return isEnd(t) ? t : std::pow(t, rate); }

double rateOut(double t, double rate) { return isEnd(t) ? t : std::pow(t, 1.0 / rate); }

// Both halves give 0.5 at the middle. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double rateInOut(double t, double rate) {
    if (isEnd(t)) return t;
    if (t < 0.5) return 0.5 * std::pow(2.0 * t, rate);
    return 1.0 - 0.5 * std::pow(2.0 - 2.0 * t, rate);
}

// Below 0 until t = s / (s + 1), about 0.63; t = 0.5 gives about -0.088.
double backIn(double t) {
    if (isEnd(t)) return t;
    const double s = kBackOvershoot;
    return t * t * ((s + 1.0) * t - s);
}

// The mirror of backIn, 1 - backIn(1 - t): t = 0.5 gives about 1.088.
double backOut(double t) {
    if (isEnd(t)) return t;
    const double s = kBackOvershoot;
    const double u = t - 1.0;
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

// 7.5625 is 2.75 squared, so each piece meets the next at 1. The low points between are 0.75,
// 0.9375 and 0.984375; t = 0.5 gives 0.765625.
double bounceOut(double t) {
    if (isEnd(t)) return t;
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        const double u = t - 1.5 / 2.75;
        return 7.5625 * u * u + 0.75;
    }
    if (t < 2.5 / 2.75) {
        const double u = t - 2.25 / 2.75;
        return 7.5625 * u * u + 0.9375;
    }
    const double u = t - 2.625 / 2.75;
    return 7.5625 * u * u + 0.984375;
}

double bounceIn(double t) { return isEnd(t) ? t : 1.0 - bounceOut(1.0 - t); }

double sineIn(double t) { return isEnd(t) ? t : 1.0 - std::cos(t * kHalfPi); }

double sineOut(double t) { return isEnd(t) ? t : std::sin(t * kHalfPi); }

}  // namespace ease

// `inner` must not be null; the create functions check before they construct.
ActionEase::ActionEase(ActionInterval* inner) : m_inner(inner) {
    m_inner->retain();
    setDuration(m_inner->getDuration());
}

ActionEase::~ActionEase() { m_inner->release(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Comes before the base stop, which clears m_target. A null m_target means the inner action is
    // not running.
    if (m_target && !m_inner->isStopped()) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(double t) { m_inner->update(map(t)); }

namespace {
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

// With asserts compiled out, the null return is what remains. It expands to two statements, so it
// cannot be the body of an unbraced if.
#define EASE_NULL_CHECK(action)                              \
    assert((action) && "ease: null action");                 \
    if (!(action)) return nullptr

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseIn(action, rate));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseOut(action, rate));
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseInOut(action, rate));
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseBackIn(action));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseBackOut(action));
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseBounceOut(action));
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseBounceIn(action));
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseSineIn(action));
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    EASE_NULL_CHECK(action);
    return autoreleased(new EaseSineOut(action));
}

#undef EASE_NULL_CHECK

}  // namespace eng
