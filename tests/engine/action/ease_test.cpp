/*
 * Holds each easing curve to one table of values in two ways: the plain function is called with a
 * time, and the matching action is wrapped around a one-second move and stepped on a node. A step
 * is a sixtieth of a second, so 15, 30 and 60 steps of that move stand at t = 0.25, 0.5 and 1, the
 * times the table covers. The remaining tests put eases inside and around compound actions and
 * stop one halfway.
 */
#include <functional>

#include "tests/engine/action/ActionFixture.h"

using namespace eng;

namespace {

// Each curve with its values at t = 0, 0.25, 0.5 and 1, worked out by hand
// from the curve's formula (s = 1.70158 for the back curves).
struct Curve {
    const char* name;
    // f and wrap must stand for the same curve with the same rate, because the tests hold both to
    // the same row of numbers.
    std::function<double(double)> f;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    double at0, at25, at50, at100;
};

// The rate curves raise t to the rate going in and to its inverse going out. At t = 0.25 a rate of
// 2 gives 0.0625 in and 0.5 out, so "rate out 0.5" shares its values with "rate in 2".
const Curve kCurves[] = {
    {"rate in 2", [](double t) { return ease::rateIn(t, 2); }, [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0,
     0.0625, 0.25, 1},
    {"rate in 3", [](double t) { return ease::rateIn(t, 3); }, [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0,
     0.015625, 0.125, 1},
    {"rate out 2", [](double t) { return ease::rateOut(t, 2); }, [](ActionInterval* a) { return EaseOut::create(a, 2); },
     0, 0.5, 0.70710678, 1},
    {"rate out 0.5", [](double t) { return ease::rateOut(t, 0.5); },
     [](ActionInterval* a) { return EaseOut::create(a, 0.5f); }, 0, 0.0625, 0.25, 1},
    {"rate in-out 2", [](double t) { return ease::rateInOut(t, 2); },
     [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0, 0.125, 0.5, 1},
    {"back in", ease::backIn, [](ActionInterval* a) { return EaseBackIn::create(a); }, 0, -0.0641365625, -0.0876975, 1},
    {"back out", ease::backOut, [](ActionInterval* a) { return EaseBackOut::create(a); }, 0, 0.8174096875, 1.0876975,
     1},
    {"bounce out", ease::bounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0, 0.47265625, 0.765625,
     1},
    {"bounce in", ease::bounceIn, [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0, 0.02734375, 0.234375,
     1},
    {"sine in", ease::sineIn, [](ActionInterval* a) { return EaseSineIn::create(a); }, 0, 0.07612047, 0.29289322, 1},
    {"sine out", ease::sineOut, [](ActionInterval* a) { return EaseSineOut::create(a); }, 0, 0.38268343, 0.70710678,
     1},
};

class EaseTest : public ActionFixture {};

}  // namespace

TEST(EaseCurves, MatchTheirHandComputedValuesAndArePinnedAtBothEnds) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly and the middle within a tolerance, since a rounding error
        // at t = 1 would leave an eased action off its target.
        EXPECT_EQ(c.f(0.0), c.at0);
        EXPECT_NEAR(c.f(0.25), c.at25, 1e-8);
        EXPECT_NEAR(c.f(0.5), c.at50, 1e-8);
        EXPECT_EQ(c.f(1.0), c.at100);
    }
}

TEST(EaseCurves, BounceOutFollowsEachOfItsFourArcs) {
    struct Point2 {
        // One time inside each arc, whose borders lie at 1/2.75, 2/2.75 and 2.5/2.75. For 0.6, in
        // the second arc, 7.5625 * (0.6 - 1.5/2.75)^2 + 0.75 = 0.7725.
        double t, value;
    } points[] = {{0.2, 0.3025}, {0.6, 0.772500}, {0.85, 0.94515625}, {0.95, 0.98453125}};
    for (const Point2& p : points) {
        SCOPED_TRACE(p.t);
        EXPECT_NEAR(ease::bounceOut(p.t), p.value, 1e-8);
        // Bounce in is bounce out mirrored in both time and value, so the same points serve for
        // both.
        EXPECT_NEAR(ease::bounceIn(1.0 - p.t), 1.0 - p.value, 1e-8);
    }
}

// A move over 1 s from x = 0 to x = 1000 shows 1000 x the curve at each time
// and ends exactly on 1000, overshooting or not on the way.
TEST_F(EaseTest, EasedMovesFollowTheirCurveAndEndExactlyOnTheTarget) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.wrap(MoveTo::create(1.0f, Point(1000, 0))));
        h.step(15);
        EXPECT_NEAR(n->getPositionX(), 1000 * c.at25, 1e-3);
        h.step(15);
        EXPECT_NEAR(n->getPositionX(), 1000 * c.at50, 1e-3);
        h.step(30);
        EXPECT_EQ(n->getPosition(), Point(1000, 0));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

// Compound actions drive their children by update(t) alone, so an ease must
// work inside them and around them.
TEST_F(EaseTest, EasesWorkInsideAndAroundCompoundActions) {
    Node* n = addNode();
    n->runAction(Sequence::create(
        DelayTime::create(0.5f),
        Repeat::create(EaseBackOut::create(MoveBy::create(0.5f, Point(100, 0))), 2)));
    // 30 frames use up the delay and 15 reach the middle of the first 0.5 s move, where back out
    // stands at 1.0876975 of the 100 asked.
    h.step(30 + 15);
    EXPECT_NEAR(n->getPositionX(), 108.76975f, 1e-3);
    h.step(15);
    EXPECT_EQ(n->getPosition(), Point(100, 0));
    // The second round starts from where the first ended, so the relative move adds up to 200.
    h.step(30);
    EXPECT_EQ(n->getPosition(), Point(200, 0));

    Node* m = addNode();
    m->runAction(EaseIn::create(
        Sequence::create(MoveTo::create(0.5f, Point(100, 0)), MoveTo::create(0.5f, Point(100, 100))), 2));
    h.step(30);  // eased 0.25: halfway through the first move
    EXPECT_NEAR(m->getPositionX(), 50.0f, 1e-3);
    EXPECT_EQ(m->getPositionY(), 0.0f);
    h.step(30);
    EXPECT_EQ(m->getPosition(), Point(100, 100));
}

TEST_F(EaseTest, AnEaseStoppedMidwayLeavesTheValuesWhereTheyAre) {
    Node* n = addNode();
    n->setScale(0);
    n->runAction(EaseBounceOut::create(ScaleTo::create(0.4f, 1.0f)));
    // 12 of the 24 frames in 0.4 s, so t = 0.5. The 20 steps after the stop would have carried a
    // live action past its end.
    h.step(12);
    const float halfway = n->getScale();
    EXPECT_NEAR(halfway, 0.765625f, 1e-4);
    n->stopAllActions();
    h.step(20);
    EXPECT_EQ(n->getScale(), halfway);
}
