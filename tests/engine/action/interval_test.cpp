/*
 * Runs the interval actions on real nodes frame by frame, at 60 frames a second, and compares what
 * the node shows with values worked out beforehand. A table describes the simple kinds by their
 * start, middle and end, and three tests walk it: one delayed, one with no duration and one
 * stopped midway. The others cover the turning direction of rotations, the timing of sequences,
 * blinking, and what happens to a running action when its node is off stage or paused. Many checks
 * come in pairs, one frame before the end and on it, to pin the exact length.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace eng;

namespace {

using Values = std::vector<double>;

// One kind of interval action: how to set the node's start state, how to
// make the action, how to read back what it changes, and the values it must
// show at t = 0, 0.5 and 1.
struct Kind {
    const char* name;
    std::function<void(Node*)> setStart;
    // Called anew for each node, with the duration as the only thing a test can vary; the target
    // is fixed in the table.
    std::function<FiniteTimeAction*(float durationSec)> make;
    std::function<Values(const Node*)> read;
    // These three must have as many components, in the same order, as read returns.
    Values start, mid, end;
    double midTolerance;  // bytes may round either way at x.5
};

Values position(const Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Values scale(const Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Values opacity(const Node* n) { return {double(n->getOpacity())}; }
Values rotation(const Node* n) { return {n->getRotation()}; }
Values color(const Node* n) { return {double(n->getColor().r), double(n->getColor().g), double(n->getColor().b)}; }

// Holds one row for each kind, built on the first call and shared by the tests that loop over it.
// A row's end must be what its action makes of the start state: RotateBy -90 from 30 passes -15
// and ends on -60.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); },
         [](float d) { return MoveTo::create(d, Point(110, -80)); }, position, {10, 20}, {60, -30}, {110, -80}, 1e-3},
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); },
         [](float d) { return MoveBy::create(d, Point(100, -100)); }, position, {10, 20}, {60, -30}, {110, -80}, 1e-3},
        {"ScaleTo uniform", [](Node* n) { n->setScale(1, 3); }, [](float d) { return ScaleTo::create(d, 2); }, scale,
         {1, 3}, {1.5, 2.5}, {2, 2}, 1e-4},
        {"ScaleTo x y", [](Node* n) { n->setScale(1); }, [](float d) { return ScaleTo::create(d, 3, 0.5f); }, scale,
         {1, 1}, {2, 0.75}, {3, 0.5}, 1e-4},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [](float d) { return FadeTo::create(d, 0); }, opacity, {255},
         {127.5}, {0}, 0.5},
        {"FadeTo up", [](Node* n) { n->setOpacity(100); }, [](float d) { return FadeTo::create(d, 200); }, opacity,
         {100}, {150}, {200}, 0},
        {"FadeIn", [](Node* n) { n->setOpacity(55); }, [](float d) { return FadeIn::create(d); }, opacity, {55},
         {155}, {255}, 0},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [](float d) { return FadeOut::create(d); }, opacity, {200},
         {100}, {0}, 0},
        {"RotateTo", [](Node* n) { n->setRotation(30); }, [](float d) { return RotateTo::create(d, 90); }, rotation,
         {30}, {60}, {90}, 1e-3},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [](float d) { return RotateBy::create(d, -90); }, rotation,
         {30}, {-15}, {-60}, 1e-3},
        {"TintTo", [](Node* n) { n->setColor(Color3B(255, 0, 100)); },
         [](float d) { return TintTo::create(d, 55, 200, 100); }, color, {255, 0, 100}, {155, 100, 100},
         {55, 200, 100}, 0},
    };
    return all;
}

void expectNear(const Values& got, const Values& want, double tolerance) {
    // A size mismatch leaves this helper before the loop can index past the shorter list; the
    // calling test still carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
}

// Compares component by component with both bounds included. Taking min and max lets a component
// fall as well as rise, as y does in a move from 20 to -80.
bool within(const Values& v, const Values& a, const Values& b) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] < std::min(a[i], b[i]) || v[i] > std::max(a[i], b[i])) return false;
    return true;
}

class IntervalTest : public ActionFixture {};

}  // namespace

// The action waits behind a 0.1 s delay while the node's state is changed;
// it must run from the changed state, reach its end on the 30th frame of its
// 0.5 s and never step outside the range between start and end.
TEST_F(IntervalTest, EachKindRunsFromTheStateAtItsStartAndLandsExactlyOnItsEnd) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Node* n = addNode();
        n->runAction(Sequence::create(DelayTime::create(0.1f), k.make(0.5f)));
        h.step(3);
        // An action that read its start when it was made would run from the old state and fail the
        // next check.
        k.setStart(n);  // after the action was made and run, before it starts
        h.step(3);
        expectNear(k.read(n), k.start, 1e-4);
        // The delay fills frames 1 to 6 and the action frames 7 to 36. Frame 21 is therefore the
        // 15th of its 30, at t = 0.5, and frame 35 is the last one before the end.
        for (int f = 7; f <= 35; ++f) {
            h.step();
            EXPECT_TRUE(within(k.read(n), k.start, k.end)) << "frame " << f;
            if (f == 21) expectNear(k.read(n), k.mid, k.midTolerance);
        }
        EXPECT_NE(k.read(n), k.end) << "one frame early";
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        h.step();
        EXPECT_EQ(k.read(n), k.end);  // exactly
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        // More frames after the end show that a finished action no longer touches the node.
        h.step(10);
        EXPECT_EQ(k.read(n), k.end);
    }
}

TEST_F(IntervalTest, ZeroDurationKindsApplyTheirEndInTheStepTheyStart) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Node* n = addNode();
        k.setStart(n);
        n->runAction(k.make(0.0f));
        EXPECT_EQ(k.read(n), k.start);  // nothing before the first step
        h.step();
        EXPECT_EQ(k.read(n), k.end);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

TEST_F(IntervalTest, StoppingMidwayLeavesTheValuesWhereTheyAre) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        Node* n = addNode();
        k.setStart(n);
        Action* a = n->runAction(k.make(0.5f));
        a->setTag(7);
        h.step(15);
        // The values actually read are kept, not the table's middle, so the later comparison can
        // be exact even where bytes were rounded.
        const Values halfway = k.read(n);
        expectNear(halfway, k.mid, k.midTolerance);
        n->stopActionByTag(7);
        // 30 frames are twice what the action had left, so one that was still running would have
        // reached its end.
        h.step(30);
        EXPECT_EQ(k.read(n), halfway);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

TEST_F(IntervalTest, RotateToTurnsTheShorterWayAndEndsOnTheAngleAsked) {
    // The middle angle shows which way the node turned. From 350 to 10 the short way is +20, so it
    // passes 360 rather than 180; from 0 to 270 it is -90, so it passes -45.
    struct Case {
        float from, to;
        double mid;
    } cases[] = {
        {0, 90, 45}, {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 90, 765}, {-90, 180, -135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.0f, c.to));
        h.step(30);
        EXPECT_NEAR(n->getRotation(), c.mid, 1e-3);
        h.step(30);
        // The turn from 350 arrives at 370, yet the node must read 10 as asked, so the last frame
        // has to set the angle given and not the sum.
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

TEST_F(IntervalTest, ASequenceOfMovesEndsOnTheSumOfItsDurations) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        // The whole sequence's length in frames of a sixtieth of a second: 0.1 s and 0.3 s make 6
        // + 18 = 24.
        int endFrame;
        Point end;
    } cases[] = {
        {"0.1 then 0.3", [] { return Sequence::create(MoveTo::create(0.1f, Point(10, 0)), MoveTo::create(0.3f, Point(10, 30))); },
         24, Point(10, 30)},
        {"nested with instants",
         [] {
             // The parts last 6, 0, 12, 15, 0 and 3 frames, 36 in all. The position goes (5, 0),
             // (0, 0), (0, 7), (1, 8), (-4, -4) and back to (0, 0), so a skipped or reordered part
             // would show in the end point.
             return Sequence::create(MoveBy::create(0.1f, Point(5, 0)),
                                     Sequence::create(Place::create(Point(0, 0)), MoveBy::create(0.2f, Point(0, 7)),
                                                      Sequence::create(MoveBy::create(0.25f, Point(1, 1)))),
                                     MoveTo::create(0.0f, Point(-4, -4)), MoveBy::create(0.05f, Point(4, 4)));
         },
         36, Point(0, 0)},
        {"one move", [] { return Sequence::create(MoveTo::create(2.5f, Point(-50, 50))); }, 150, Point(-50, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.make());
        EXPECT_EQ(framesUntil([&] { return n->getNumberOfRunningActions() == 0; }), c.endFrame);
        EXPECT_EQ(n->getPosition(), c.end);
    }
}

TEST_F(IntervalTest, TheFirstMoveOfASequenceLandsOnItsTargetOnItsOwnLastFrame) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveTo::create(0.1f, Point(10, 0)), MoveTo::create(0.3f, Point(10, 30))));
    // The first move owns frames 1 to 6 and the second, of 18 frames, starts from its target. Nine
    // frames into the second, y is half of 30.
    h.step(5);
    EXPECT_LT(n->getPositionX(), 10.0f);
    h.step();
    EXPECT_EQ(n->getPosition(), Point(10, 0));
    h.step(9);
    EXPECT_NEAR(n->getPositionY(), 15.0f, 1e-4);
}

// Blinks over whole frames: each of the `times` blinks shows as one run of
// hidden frames followed by one run of shown frames, each half a blink long.
TEST_F(IntervalTest, BlinkHidesTheNodeOnceEachBlinkAndGivesBackItsVisibility) {
    struct Case {
        float seconds;
        int times;
        bool visibleBefore;
    } cases[] = {{0.6f, 3, true}, {0.6f, 3, false}, {0.5f, 1, true}, {1.0f, 5, true}, {2.0f, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, " << c.times << " times, visible " << c.visibleBefore);
        Node* n = addNode();
        n->setVisible(c.visibleBefore);
        n->runAction(Blink::create(c.seconds, c.times));
        // Adding a half before the cut rounds to the nearest frame, so a product a hair below a
        // whole number does not lose one.
        const int frames = static_cast<int>(c.seconds * 60 + 0.5f);
        std::vector<bool> seen;
        // The last frame is left out because it gives back the earlier visibility. For a node
        // hidden before, it would open one more hidden run and spoil the count.
        for (int f = 1; f < frames; ++f) {
            h.step();
            seen.push_back(n->isVisible());
        }
        // Runs of equal visibility.
        std::vector<std::pair<bool, int>> runs;
        for (bool v : seen) {
            if (runs.empty() || runs.back().first != v) runs.push_back({v, 0});
            ++runs.back().second;
        }
        ASSERT_EQ(runs.size(), size_t(2 * c.times));
        EXPECT_FALSE(runs.front().first);  // a blink starts hidden
        // For 0.6 s and 3 blinks this is 36 / 6 = 6 frames. The tolerance of one frame covers the
        // last run, which is cut short by the unwatched final frame.
        const double half = double(frames) / (2 * c.times);
        for (const auto& r : runs) EXPECT_NEAR(r.second, half, 1.0);
        h.step();
        EXPECT_EQ(n->isVisible(), c.visibleBefore);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

TEST_F(IntervalTest, ABlinkStoppedMidwayGivesBackTheVisibilityItFound) {
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        Node* n = addNode();
        n->setVisible(before);
        // Wrapping the blink in a sequence means the stop has to reach the child that is running,
        // not just the outer action.
        n->runAction(Sequence::create(Blink::create(1.0f, 2), CallFunc::create([] {})));
        h.step(5);  // hidden now
        ASSERT_FALSE(n->isVisible());
        n->stopAllActions();
        // Unlike the other kinds, which keep their halfway values when stopped, a blink must undo
        // its own hiding at once, without waiting for a step.
        EXPECT_EQ(n->isVisible(), before);
        h.step(5);
        EXPECT_EQ(n->isVisible(), before);
    }
}

TEST_F(IntervalTest, AnActionOnANodeOffStageWaitsAndRunsFromWhereTheNodeIsWhenItEnters) {
    Node* n = Node::create();
    n->retain();  // kept across the frames' clean-up points
    n->runAction(MoveTo::create(0.5f, Point(100, 0)));
    // These frames must not count towards the action's 0.5 s, nor fix its start. Once on stage it
    // runs from x = 50, so 15 of its 30 frames bring it to 75.
    h.step(20);
    EXPECT_EQ(n->getPosition(), Point(0, 0));
    n->setPosition(50, 0);
    scene->addChild(n);
    // The test gives up its own hold only after the node has become a child of the scene.
    n->release();
    h.step(15);
    EXPECT_NEAR(n->getPositionX(), 75.0f, 1e-3);
    h.step(14);
    EXPECT_LT(n->getPositionX(), 100.0f);
    h.step();
    EXPECT_EQ(n->getPosition(), Point(100, 0));
}

TEST_F(IntervalTest, ANodeTakenOffStageWithoutCleanUpHoldsItsActionsUntilItReturns) {
    Node* n = addNode();
    n->retain();
    n->runAction(MoveTo::create(1.0f, Point(100, 0)));
    h.step(30);
    // The false asks for removal without clean-up, so the half-done move stays with the node. It
    // keeps its start and elapsed time, and needs just its remaining 30 frames after the return.
    scene->removeChild(n, false);
    h.step(40);
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-3);
    scene->addChild(n);
    n->release();
    h.step(29);
    EXPECT_LT(n->getPositionX(), 100.0f);
    h.step();
    EXPECT_EQ(n->getPosition(), Point(100, 0));
}

TEST_F(IntervalTest, APausedNodesActionsStandStillAndResumeWhereTheyWere) {
    Node* n = addNode();
    n->runAction(Spawn::create(MoveTo::create(1.0f, Point(100, 0)), FadeTo::create(1.0f, 55)));
    h.step(30);
    n->pause();
    // Far more frames than the second half needs, so any progress while paused would show. Both
    // parts of the spawn stay at their middle: x at 50 and opacity at 155, halfway from 255 to 55.
    h.step(100);
    EXPECT_NEAR(n->getPositionX(), 50.0f, 1e-3);
    EXPECT_EQ(n->getOpacity(), 155);
    n->resume();
    h.step(29);
    EXPECT_LT(n->getPositionX(), 100.0f);
    h.step();
    EXPECT_EQ(n->getPosition(), Point(100, 0));
    EXPECT_EQ(n->getOpacity(), 55);
}
