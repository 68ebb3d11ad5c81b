/*
 * Checks when actions run and how they are stopped, by starting short sequences on nodes and
 * stepping frames of 1/60 s until a callback sets a flag. A sequence waits in a delay and then
 * calls back, so the frame number at which the flag turns measures the timing. The running scene
 * and the engine come from the fixture, and an action advances only while its node is on stage and
 * not paused. Callbacks capture locals by reference, so each test finishes or stops its actions
 * before those go.
 */
#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/action/Basic.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineHarness.h"

using namespace eng;

namespace {
class ActionBaseTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
    }
    // Frames until `flag` turns true (at most `limit`).
    int framesUntil(const bool& flag, int limit = 600) {
        for (int f = 1; f <= limit; ++f) {
            h.step();
            if (flag) return f;
        }
        return -1;
    }
};
}  // namespace

// The frame is the delay times 60, and at least 1 since nothing runs before the first step. As a
// float 0.1 is a hair over 0.1, yet it must count as reached in step 6 and not slip to step 7.
TEST_F(ActionBaseTest, DelayedCallbacksFireOnTheirExactFrame) {
    struct Case {
        float seconds;
        int frame;
    } cases[] = {{0.0f, 1}, {1.0f / 60, 1}, {0.1f, 6}, {0.5f, 30}, {2.0f, 120}, {4.7f, 282}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        bool fired = false;
        scene->runAction(Sequence::create(DelayTime::create(c.seconds), CallFunc::create([&] { fired = true; })));
        EXPECT_EQ(framesUntil(fired), c.frame);
    }
}

TEST_F(ActionBaseTest, SequenceCarriesTheRemainderOfAStepIntoTheNextAction) {
    bool done = false;
    std::vector<int> marks;
    int frame = 0;
    scene->scheduleCallback([&](float) { ++frame; }, "count");
    scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { marks.push_back(frame); }),
                                      Sequence::create(DelayTime::create(0.15f), DelayTime::create(0.15f)),
                                      CallFunc::create([&] {
                                          marks.push_back(frame);
                                          done = true;
                                      })));
    // 0.1 + 0.15 + 0.15 s make 0.4 s, so 24 frames. Nesting a sequence or moving on to the next
    // action must not cost an extra frame.
    EXPECT_EQ(framesUntil(done), 24);
    // Actions step before schedules: the counter shows the frame before.
    EXPECT_EQ(marks, (std::vector<int>{5, 23}));
}

TEST_F(ActionBaseTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    Node* n = Node::create();
    n->retain();  // kept across the frames' clean-up points
    bool fired = false;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fired = true; })));
    h.step(20);
    EXPECT_FALSE(fired);
    scene->addChild(n);
    // The scene holds the node from here on, so the test's own reference can go; releasing before
    // addChild could free it.
    n->release();
    // The full 0.1 s is still to come: the 20 steps off stage counted for nothing.
    EXPECT_EQ(framesUntil(fired), 6);
}

TEST_F(ActionBaseTest, PausedNodesHoldTheirActionsWhereTheyAre) {
    Node* n = Node::create();
    scene->addChild(n);
    bool fired = false;
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { fired = true; })));
    h.step(10);
    n->pause();
    h.step(100);
    EXPECT_FALSE(fired);
    n->resume();
    // 30 frames in all, 10 spent before the pause, 20 left; the 100 paused ones do not count.
    EXPECT_EQ(framesUntil(fired), 20);
}

TEST_F(ActionBaseTest, StoppingByTagAndAllActions) {
    Node* n = Node::create();
    scene->addChild(n);
    int a = 0, b = 0;
    Action* first = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++a; }));
    first->setTag(5);
    n->runAction(first);
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++b; })));
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    EXPECT_EQ(n->getActionByTag(5), first);
    n->stopActionByTag(5);
    h.step(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);  // finished ones are dropped

    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++b; })));
    n->stopAllActions();
    h.step(10);
    // Stopped before its first step, the third sequence never calls back, so b keeps the 1 from
    // the second.
    EXPECT_EQ(b, 1);
}

TEST_F(ActionBaseTest, ACallbackMayStopItsOwnSequenceAndStartANewOne) {
    Node* n = Node::create();
    scene->addChild(n);
    int after = 0;
    bool second = false;
    n->runAction(Sequence::create(CallFunc::create([&] {
                                      // This stops the sequence that is running this very
                                      // callback, so the engine has to keep it alive until the
                                      // callback returns: the lines after it still use what the
                                      // lambda captured.
                                      n->stopAllActions();
                                      n->runAction(Sequence::create(DelayTime::create(0.05f),
                                                                    CallFunc::create([&] { second = true; })));
                                  }),
                                  CallFunc::create([&] { ++after; })));
    h.step();
    EXPECT_EQ(after, 0);  // the rest of the stopped sequence never runs
    // The new sequence takes no part in the frame it was started in: its 0.05 s are three full
    // frames after that one.
    EXPECT_EQ(framesUntil(second), 3);
}

TEST_F(ActionBaseTest, MemberCallbacksWithAndWithoutAnInt) {
    struct Target {
        // The engine gets a plain pointer to this local, which is fine because both calls happen
        // within the single step below.
        std::vector<int> got;
        void plain() { got.push_back(-1); }
        void withSlot(int slot) { got.push_back(slot); }
    } t;
    scene->runAction(Sequence::create(CallFunc::create(&t, &Target::plain), CallFunc::create(&t, &Target::withSlot, 2)));
    h.step();
    // Two callbacks without length run in the same step, in sequence order; -1 marks the one
    // without an argument.
    EXPECT_EQ(t.got, (std::vector<int>{-1, 2}));
}

TEST_F(ActionBaseTest, StoppingOneNodesActionsLeavesEveryOtherRunningInItsOrder) {
    std::string fired;
    std::vector<Node*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    // Started in turn on the four nodes, each firing on the same frame.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 4; ++i) {
            // A fresh copy for each pass, captured by value, so every callback keeps its own
            // letter.
            const char tag = static_cast<char>('a' + i);
            nodes[static_cast<size_t>(i)]->runAction(
                Sequence::create(DelayTime::create(0.05f), CallFunc::create([&fired, tag] { fired += tag; })));
        }
    // One waits off stage: stopping it before it ever starts is fine too.
    Node* offStage = Node::create();
    offStage->retain();
    bool offFired = false;
    Action* waiting = offStage->runAction(CallFunc::create([&] { offFired = true; }));
    EXPECT_EQ(h.director()->getActionManager()->size(), 9u);
    nodes[1]->stopAllActions();
    offStage->stopAction(waiting);
    // Nine were registered: two on each of four nodes and one off stage. Two went with the second
    // node and one with the waiting action.
    EXPECT_EQ(h.director()->getActionManager()->size(), 6u);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 2);
    h.step(5);
    // Actions run in the order they were started across all nodes, "abcdabcd", and removing the
    // b's must leave the rest in place. Going node by node would give "aaccdd".
    EXPECT_EQ(fired, "acdacd");
    scene->addChild(offStage);
    h.step();
    // Entering the stage must not revive an action that was stopped while it waited.
    EXPECT_FALSE(offFired);
    offStage->release();
}
