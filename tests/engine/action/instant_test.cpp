/*
 * Checks that hiding, showing and placing a node take no time of their own, both between delays in
 * a sequence and run alone. Nothing changes when an action is handed to the node; the change comes
 * with a step.
 */
#include "tests/engine/action/ActionFixture.h"

using namespace eng;

namespace {
class InstantTest : public ActionFixture {};
}  // namespace

TEST_F(InstantTest, HideShowAndPlaceActAtTheirPlaceInASequence) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.1f), Hide::create(), DelayTime::create(0.1f), Show::create(),
                                  Place::create(Point(5, 6)), DelayTime::create(0.1f), Hide::create()));
    // Each 0.1 s delay lasts 6 frames, so the first hide falls on frame 6, the show and the place
    // together on frame 12 and the last hide on frame 18. The checks at frames 5 and 11 catch an
    // early change.
    h.step(5);
    EXPECT_TRUE(n->isVisible());
    h.step();
    EXPECT_FALSE(n->isVisible());
    h.step(5);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Point(0, 0));
    h.step();
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Point(5, 6));
    h.step(6);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(InstantTest, RunAloneTheyActInTheFirstStep) {
    Node* n = addNode();
    n->runAction(Hide::create());
    n->runAction(Place::create(Point(-3, 8)));
    EXPECT_TRUE(n->isVisible());
    h.step();
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Point(-3, 8));
    n->runAction(Show::create());
    h.step();
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}
