#pragma once
#include "engine/action/Action.h"

namespace eng {

// Ease curves on the normalised time t of an action. Each gives exactly 0 at
// t = 0 and exactly 1 at t = 1, so an eased action still ends on its end
// values; between them the back curves leave [0, 1].
namespace ease {
constexpr double kBackOvershoot = 1.70158;

// t^rate.
double rateIn(double t, double rate);
// t^(1/rate).
double rateOut(double t, double rate);
// t^rate on the first half, mirrored on the second: 0.5 (2t)^rate below
// t = 0.5, else 1 - 0.5 (2 - 2t)^rate.
double rateInOut(double t, double rate);
// t^2 ((s + 1) t - s), s = kBackOvershoot: first draws back below 0.
double backIn(double t);
// u^2 ((s + 1) u + s) + 1 with u = t - 1: overshoots 1, then settles.
double backOut(double t);
// Four falling parabolas (7.5625 u^2 + c) that bounce on 1.
double bounceOut(double t);
// 1 - bounceOut(1 - t).
double bounceIn(double t);
// 1 - cos(t pi / 2).
double sineIn(double t);
// sin(t pi / 2).
double sineOut(double t);
}  // namespace ease

// Runs an inner action with its time mapped by a curve; same duration as the
// inner action. Retains the inner action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    // Borrowed; lives as long as this action.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    explicit ActionEase(ActionInterval* inner);
    ~ActionEase() override;
    virtual double map(double t) const = 0;

private:
    ActionInterval* m_inner;
};

// The `create` functions below return an autoreleased action, or null when
// `action` is null.

// Rate ease-in: t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);

protected:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}
    double map(double t) const override { return ease::rateIn(t, m_rate); }

private:
    float m_rate;
};

// Rate ease-out: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);

protected:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}
    double map(double t) const override { return ease::rateOut(t, m_rate); }

private:
    float m_rate;
};

// Rate ease-in on the first half, ease-out on the second.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

protected:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), m_rate(rate) {}
    double map(double t) const override { return ease::rateInOut(t, m_rate); }

private:
    float m_rate;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);

protected:
    explicit EaseBackIn(ActionInterval* action) : ActionEase(action) {}
    double map(double t) const override { return ease::backIn(t); }
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

protected:
    explicit EaseBackOut(ActionInterval* action) : ActionEase(action) {}
    double map(double t) const override { return ease::backOut(t); }
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);

protected:
    explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}
    double map(double t) const override { return ease::bounceOut(t); }
};

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);

protected:
    explicit EaseBounceIn(ActionInterval* action) : ActionEase(action) {}
    double map(double t) const override { return ease::bounceIn(t); }
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);

protected:
    explicit EaseSineIn(ActionInterval* action) : ActionEase(action) {}
    double map(double t) const override { return ease::sineIn(t); }
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);

protected:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
    double map(double t) const override { return ease::sineOut(t); }
};

}  // namespace eng
