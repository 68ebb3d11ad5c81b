/*
 * Runs spawns, repeats and endless repeats frame by frame and checks on which frame each part ends
 * and what state the node is left in. Frames last 1/60 s, so 0.1 s is 6 frames, and time left over
 * when one part ends has to flow into the next. Many tests use their loop counter as the frame
 * number: callbacks capture it by reference and so record the frame being stepped. Later tests let
 * callbacks remove the node or start actions while a compound is in the middle of a step.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/action/ActionFixture.h"

using namespace eng;

namespace {
class CompoundTest : public ActionFixture {};
}  // namespace

TEST_F(CompoundTest, SpawnRunsItsActionsTogetherAndEndsWithTheLongest) {
    Node* n = addNode();
    int calls = 0;
    int endFrame = 0;
    int frame = 0;
    n->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.2f, Point(100, 0)), FadeTo::create(0.5f, 0), CallFunc::create([&] { ++calls; })),
        CallFunc::create([&] { endFrame = frame; })));
    // The outer variable is the counter, so a callback fired inside h.step() reads the current
    // frame from it.
    for (frame = 1; frame <= 40; ++frame) {
        h.step();
        if (frame == 1) {
            EXPECT_EQ(calls, 1);
        }
        // The move's 0.2 s are 12 frames: at frame 11 it has covered about 92 of 100, and one
        // frame later it must be exactly there while the fade goes on.
        if (frame == 11) {
            EXPECT_LT(n->getPositionX(), 100.0f);
        }
        if (frame == 12) {
            EXPECT_EQ(n->getPosition(), Point(100, 0));
            EXPECT_GT(n->getOpacity(), 0);
        }
        if (frame == 29) {
            EXPECT_GT(n->getOpacity(), 0);
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getOpacity(), 0);
    // What follows the spawn waits for the fade of 0.5 s, the longest part, and runs in the same
    // frame 30 in which that ends.
    EXPECT_EQ(endFrame, 30);
}

TEST_F(CompoundTest, ASpawnFinishesEachShorterActionAtItsOwnEnd) {
    Node* n = addNode();
    n->runAction(Spawn::create(Blink::create(0.2f, 2), MoveTo::create(1.0f, Point(60, 0))));
    // Two blinks in 12 frames take 6 each, and the first half of a blink is hidden, so frame 2
    // falls in it.
    h.step(2);
    EXPECT_FALSE(n->isVisible());
    h.step(10);  // the blink's 0.2 s are over: visible again, for good
    EXPECT_TRUE(n->isVisible());
    // The move keeps the spawn alive for 48 more frames. If the finished blink were still updated
    // in them, the node could vanish again.
    for (int f = 13; f <= 60; ++f) {
        h.step();
        EXPECT_TRUE(n->isVisible()) << "frame " << f;
    }
    EXPECT_EQ(n->getPosition(), Point(60, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// The count of call-backs after each frame, for repeats of a wait and a
// call-back: several rounds may end within one frame.
TEST_F(CompoundTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        const char* name;
        float waitSec;
        int times;
        // With a wait of 0.01 s, one frame of about 0.0167 s ends one round, two frames (0.033 s)
        // end three and three frames (0.05 s) end all five. Leftover time has to carry over
        // between rounds for that.
        std::vector<int> countAfterFrame;  // frames 1, 2, ...
        // When the action after the repeat fires. With a count of zero or less the repeat takes no
        // time and lets the sequence go on in frame 1, without waiting the 0.3 s.
        int endFrame;
    } cases[] = {
        {"three rounds of 0.1 s", 0.1f, 3, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3}, 18},
        {"rounds shorter than a frame", 0.01f, 5, {1, 3, 5, 5}, 3},
        {"rounds of no length", 0.0f, 4, {4, 4}, 1},
        {"no rounds", 0.3f, 0, {0, 0}, 1},
        {"negative count", 0.3f, -2, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        int count = 0;
        int endFrame = 0;
        int frame = 0;
        n->runAction(Sequence::create(
            Repeat::create(Sequence::create(DelayTime::create(c.waitSec), CallFunc::create([&] { ++count; })), c.times),
            CallFunc::create([&] { endFrame = frame; })));
        std::vector<int> got;
        for (frame = 1; frame <= int(c.countAfterFrame.size()); ++frame) {
            h.step();
            got.push_back(count);
        }
        EXPECT_EQ(got, c.countAfterFrame);
        EXPECT_EQ(endFrame, c.endFrame);
    }
}

TEST_F(CompoundTest, RepeatRestartsItsActionFromTheNodesStateEachRound) {
    Node* n = addNode();
    n->setPosition(5, 0);
    n->runAction(Repeat::create(MoveBy::create(0.1f, Point(10, 0)), 3));
    // Each round adds 10 to where the node stands: 5 to 15 by frame 6, halfway to 25 at frame 9,
    // and 35 at frame 18. Going back to the first start would end at 15.
    h.step(6);
    EXPECT_EQ(n->getPosition(), Point(15, 0));
    h.step(3);
    // Halfway values come from a fraction of the time and may be off by rounding; the round ends
    // are compared without a margin.
    EXPECT_NEAR(n->getPositionX(), 20.0f, 1e-3);
    h.step(9);
    EXPECT_EQ(n->getPosition(), Point(35, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    h.step(10);
    EXPECT_EQ(n->getPosition(), Point(35, 0));
}

// Over a long run every round still ends on its exact frame: rounds of 0.3 s
// (written as a float, a hair over 0.3) must not drift late.
TEST_F(CompoundTest, RepeatForeverNeverEndsAndKeepsEveryRoundOnItsFrame) {
    struct Case {
        // Kept as a double so that the expected frames below are free of the float's error.
        double roundSec;  // as the game writes it; the action gets it as a float
        int frames;
    } cases[] = {{0.3, 5400}, {0.1, 3600}, {0.025, 600}, {1.0 / 60, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundSec);
        Node* n = addNode();
        std::vector<int> fired;
        int frame = 0;
        n->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(float(c.roundSec)), CallFunc::create([&] { fired.push_back(frame); }))));
        for (frame = 1; frame <= c.frames; ++frame) h.step();
        // Round k ends at k x round seconds, in the frame that reaches it.
        const double perRound = c.roundSec * 60.0;
        // Rounded, not cut off, since the division may land just under a whole number. For 0.025 s
        // a round is 1.5 frames, so 600 frames hold 400 rounds.
        const size_t rounds = size_t(std::lround(c.frames / perRound));
        // Ends the test on a mismatch, because the loop below indexes up to this count.
        ASSERT_EQ(fired.size(), rounds);
        for (size_t k = 1; k <= rounds; ++k) {
            // Rounds of 1.5 frames end in frames 2, 3, 5, 6 and so on. The small amount taken off
            // keeps a product that comes out a trace above a whole number from being rounded up to
            // the next frame.
            const int want = int(std::ceil(k * perRound - 1e-4));
            ASSERT_EQ(fired[k - 1], want) << "round " << k;
        }
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        // The callback refers to locals of this pass, and the repeat would never end by itself, so
        // it must be stopped before they go.
        n->stopAllActions();
    }
}

TEST_F(CompoundTest, RepeatForeverOfAMoveThereAndBackTurnsOnExactFrames) {
    Node* n = addNode();
    const Point p(100, 50);
    n->setPosition(p);
    n->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.3f, Point(p.x, p.y + 6)), MoveTo::create(0.3f, p))));
    // Each leg of 0.3 s is 18 frames, so the checks fall on the turning points. An error of a
    // fraction of a frame per leg would add up over the 200 legs and show as a miss.
    for (int k = 0; k < 100; ++k) {
        h.step(18);
        ASSERT_EQ(n->getPosition(), Point(p.x, p.y + 6)) << "round " << k;
        h.step(18);
        ASSERT_EQ(n->getPosition(), p) << "round " << k;
    }
}

TEST_F(CompoundTest, RepeatForeverOfAnActionWithoutLengthRunsItOnceAFrame) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    h.step(10);
    // A round without length uses up no time, so the repeat must stop after one per frame; running
    // on until the step's time is spent would never return.
    EXPECT_EQ(calls, 10);
}

TEST_F(CompoundTest, RepeatForeverStoppedLeavesTheNodeAsItIs) {
    Node* n = addNode();
    Action* a = n->runAction(RepeatForever::create(Blink::create(0.5f, 1)));
    // Frame 40 is 10 frames into the second round of 30, and the first 15 of those are hidden.
    h.step(40);  // second round, hidden half
    ASSERT_FALSE(n->isVisible());
    EXPECT_FALSE(a->isDone());
    n->stopAction(a);
    EXPECT_TRUE(n->isVisible());  // the blink gives back what it found
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// A call-back that removes its own node (with clean-up) inside each kind of
// compound action: the rest of the compound never runs, nothing crashes and
// the node is freed at the frame's end.
TEST_F(CompoundTest, ACallbackMayRemoveItsOwnNodeInsideAnyCompound) {
    struct Case {
        const char* name;
        // Builds the compound around two callbacks: the first removes the node, the second must
        // never run.
        std::function<Action*(FiniteTimeAction* remove, FiniteTimeAction* after)> make;
        int frame;  // of the removal
    } cases[] = {
        {"sequence",
         [](FiniteTimeAction* r, FiniteTimeAction* a) {
             return Sequence::create(MoveBy::create(0.1f, Point(1, 0)), r, a, MoveBy::create(0.1f, Point(1, 0)));
         },
         6},
        {"spawn", [](FiniteTimeAction* r, FiniteTimeAction* a) { return Spawn::create(MoveBy::create(0.2f, Point(1, 1)), r, a); }, 1},
        {"repeat",
         [](FiniteTimeAction* r, FiniteTimeAction* a) {
             // The removal must also end the rounds to come, or it would be called a second time.
             return Repeat::create(Sequence::create(DelayTime::create(0.05f), r, a), 3);
         },
         3},
        {"repeat forever",
         [](FiniteTimeAction* r, FiniteTimeAction* a) {
             return RepeatForever::create(Sequence::create(DelayTime::create(0.05f), r, a));
         },
         3},
        {"eased sequence",
         [](FiniteTimeAction* r, FiniteTimeAction* a) {
             // Eased time t^2 reaches the call-backs' 0.2 s of 0.4 at t = 0.707.
             return EaseIn::create(
                 Sequence::create(MoveBy::create(0.2f, Point(1, 0)), r, a, MoveBy::create(0.2f, Point(1, 0))), 2.0f);
         },
         17},
        {"spawn in a sequence with a blink",
         [](FiniteTimeAction* r, FiniteTimeAction* a) {
             // The blink is still under way when the removal comes at 0.1 s, so the spawn is cut
             // off with one child unfinished.
             return Sequence::create(Spawn::create(Blink::create(0.2f, 2), Sequence::create(DelayTime::create(0.1f), r)), a);
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the node is made, so coming back to this number proves that the node was
        // freed.
        const int liveBefore = Node::liveCount();
        Node* n = addNode();
        int removals = 0;
        bool after = false;
        int frame = 0;
        int removedAt = 0;
        n->runAction(c.make(CallFunc::create([&] {
                                 ++removals;
                                 removedAt = frame;
                                 // The node's pointer is not used after this, since the frame's
                                 // end frees it.
                                 n->removeFromParent();
                             }),
                             CallFunc::create([&] { after = true; })));
        // Goes on well past the removal, giving anything that wrongly survived the time to fire.
        for (frame = 1; frame <= 30; ++frame) h.step();
        EXPECT_EQ(removals, 1);
        EXPECT_EQ(removedAt, c.frame);
        EXPECT_FALSE(after);
        EXPECT_EQ(Node::liveCount(), liveBefore);
    }
}

TEST_F(CompoundTest, ACallbackMayStartNewActionsOnItsOwnNode) {
    Node* n = addNode();
    // Captures the pointer by value, as both new actions are started from inside the running one.
    n->runAction(Sequence::create(MoveTo::create(0.1f, Point(10, 0)), CallFunc::create([n] {
                                      n->runAction(MoveTo::create(0.1f, Point(20, 0)));
                                      n->runAction(FadeOut::create(0.0f));
                                  })));
    h.step(6);
    EXPECT_EQ(n->getPosition(), Point(10, 0));
    EXPECT_EQ(n->getOpacity(), 255);  // started now, stepped from the next frame
    h.step();
    EXPECT_EQ(n->getOpacity(), 0);
    h.step(4);
    // The second move began stepping in frame 7, so by frame 11 it has done 5 of its 6 frames and
    // stands near 18.3.
    EXPECT_LT(n->getPositionX(), 20.0f);
    h.step();
    EXPECT_EQ(n->getPosition(), Point(20, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// The game's own compositions, as its animation recipes put them together.
TEST_F(CompoundTest, TheGamesCompositionsEndOnTheirFrame) {
    struct Case {
        const char* name;
        // Puts the node in the state the composition starts from, such as fully transparent before
        // a fade in.
        std::function<void(Node*)> setUp;
        std::function<FiniteTimeAction*()> make;
        // The sum of the parts times 60, or the longest part for a spawn. The bounce has 0.2 + 0.2
        // + 0.5 + 0 = 0.9 s, so 54 frames; easing bends the progress but leaves the length alone.
        int endFrame;
        std::function<void(Node*)> checkEnd;
    } cases[] = {
        {"notification bounce, once", [](Node*) {},
         [] {
             return Sequence::create(EaseBounceOut::create(ScaleTo::create(0.2f, 1.3f)),
                                     EaseBounceOut::create(ScaleTo::create(0.2f, 1.0f)), DelayTime::create(0.5f),
                                     FadeOut::create(0.0f));
         },
         54,
         [](Node* n) {
             EXPECT_EQ(n->getOpacity(), 0);
             // Compared without a margin: the last update has to set the target itself, even
             // through an easing curve.
             EXPECT_EQ(n->getScale(), 1.0f);
         }},
        {"warning notice, three pairs", [](Node* n) { n->setOpacity(0); },
         [] {
             return Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f), FadeIn::create(0.5f),
                                     FadeOut::create(0.5f), FadeIn::create(0.5f), FadeOut::create(0.5f));
         },
         180, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"popup closing", [](Node*) {},
         [] { return Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0.0f)); }, 12,
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.0f); }},
        {"level-up letter", [](Node* n) { n->setOpacity(0); },
         [] {
             return Sequence::create(DelayTime::create(0.6f), FadeIn::create(0.0f), MoveTo::create(0.1f, Point(3, 10)),
                                     MoveTo::create(0.1f, Point(3, 5)));
         },
         48,
         [](Node* n) {
             // A fade without length goes straight to full opacity in the frame that reaches it.
             EXPECT_EQ(n->getOpacity(), 255);
             EXPECT_EQ(n->getPosition(), Point(3, 5));
         }},
        {"bomb fall", [](Node*) {},
         [] {
             return Spawn::create(RotateTo::create(1.3f, 90),
                                  Sequence::create(EaseIn::create(MoveTo::create(1.5f, Point(40, -100)), 2.0f)));
         },
         90,
         [](Node* n) {
             // The turn is over after 1.3 s, frame 78, and has to hold its angle for the 12 frames
             // the fall still needs.
             EXPECT_EQ(n->getRotation(), 90.0f);
             EXPECT_EQ(n->getPosition(), Point(40, -100));
         }},
        {"parachute", [](Node*) {},
         [] { return Sequence::create(EaseOut::create(MoveTo::create(2.5f, Point(0, -200)), 0.5f)); }, 150,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Point(0, -200)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        c.setUp(n);
        n->runAction(c.make());
        // A finished action is dropped in the step that ends it, so a count of 0 marks the end
        // frame. Should it never come, framesUntil gives -1 and the comparison fails.
        EXPECT_EQ(framesUntil([&] { return n->getNumberOfRunningActions() == 0; }), c.endFrame);
        c.checkEnd(n);
    }
}
