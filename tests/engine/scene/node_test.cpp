/*
 * Pins down how nodes behave in a tree: sibling order, tag lookup, opacity, bounding boxes,
 * transforms, enter and exit hooks, and when a removed node is freed. The fixture runs an empty
 * scene before each test, so a node added to that scene enters at once, while a parent kept out of
 * it merely holds its children. Tests about lifetime have nodes write to a local string and
 * compare the whole text, which checks the order of events as well as the events. Freeing waits
 * for the clean-up in a harness step, so these tests act, step and then compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/Basic.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace eng;

namespace {

class NodeTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
    }
    // The caller gets no reference of its own: a node that has to outlive a step must be added to
    // a parent that stays.
    static Node* named(const char* name) {
        Node* n = Node::create();
        n->setName(name);
        return n;
    }
    // Joins the names in list order, so one comparison covers the whole order; names of one letter
    // keep the result unambiguous.
    static std::string order(Node* parent) {
        std::string s;
        for (Node* c : parent->getChildren()) s += c->getName();
        return s;
    }
};

// Records its life cycle calls into a shared log.
class Probe : public Node {
public:
    // The log is borrowed and must outlive the probe, since the destructor still writes to it.
    explicit Probe(std::string* log, std::string name) : m_log(log) { setName(std::move(name)); }
    void onEnter() override {
        Node::onEnter();
        *m_log += "enter:" + getName() + ";";
    }
    void onExit() override {
        *m_log += "exit:" + getName() + ";";
        // The base hook comes last here, so a parent logs its exit before its children log theirs.
        Node::onExit();
    }
    // This body runs before Node's destructor, so the name is still there to read and a parent
    // logs ahead of the children it lets go.
    ~Probe() override { *m_log += "free:" + getName() + ";"; }

private:
    std::string* m_log;
};

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenByInsertion) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    // The literals join to "bedac": b and e at -1, d at 0, a and c at 1, each group as inserted.
    EXPECT_EQ(order(parent), "beda" "c");

    // A new z order puts the child after its new equals.
    parent->getChildren()[0]->setLocalZOrder(1);  // b
    // b now stands behind a and c, although it was inserted between them.
    EXPECT_EQ(order(parent), "edacb");
}

TEST_F(NodeTest, ChildByTagFindsTheFirstInChildOrder) {
    Node* parent = Node::create();
    parent->addChild(named("x"), 5, 7);
    parent->addChild(named("y"), 1, 7);
    parent->addChild(named("z"), 1, 8);
    // x was added first, but its z of 5 puts it behind y at 1, and the search goes by the sorted
    // list.
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "y");
    EXPECT_EQ(parent->getChildByTag(8)->getName(), "z");
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
}

TEST_F(NodeTest, OpacityReadsBackExactly) {
    Node* n = Node::create();
    for (int v : {0, 1, 44, 100, 150, 254, 255}) {
        n->setOpacity(static_cast<uint8_t>(v));
        EXPECT_EQ(n->getOpacity(), v);
    }
    // Opacity and colour do not cascade.
    Node* child = Node::create();
    // Added before the parent changes, so a value handed down by the setters would show in the
    // child.
    n->addChild(child);
    n->setOpacity(10);
    n->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), Color3B::WHITE);
}

TEST_F(NodeTest, BoundingBoxFollowsPositionAnchorSizeAndScale) {
    // The expected origin is the position less anchor times scaled size. In the fourth case 20 x
    // 10 scaled by 2 and 3 is 40 x 30, so x is 100 - 0.5 * 40 = 80 and y stays 50. The last case
    // mirrors the node: its box must still have a positive width.
    struct Case {
        Point pos, anchor;
        Size size;
        float sx, sy;
        Rect expected;
    } cases[] = {
        {{100, 50}, {0.5f, 0.5f}, {24, 30}, 1, 1, {88, 35, 24, 30}},
        {{100, 50}, {0, 0}, {24, 30}, 1, 1, {100, 50, 24, 30}},
        {{100, 50}, {1, 1}, {24, 30}, 1, 1, {76, 20, 24, 30}},
        {{100, 50}, {0.5f, 0}, {20, 10}, 2, 3, {80, 50, 40, 30}},
        {{0, 0}, {0.5f, 0.5f}, {10, 10}, -1, 1, {-5, -5, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos.x << "," << c.pos.y << " anchor " << c.anchor.x);
        Node* n = Node::create();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        const Rect r = n->getBoundingBox();
        EXPECT_FLOAT_EQ(r.origin.x, c.expected.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.expected.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.expected.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.expected.size.height);
    }
}

TEST_F(NodeTest, TransformsCarryOverToChildren) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    scene->addChild(parent);
    const Point world = child->convertToWorldSpace(Point());
    // A quarter turn need not come out exact in floating point, hence a tolerance.
    EXPECT_NEAR(world.x, 100, 1e-4);
    EXPECT_NEAR(world.y, 80, 1e-4);  // (10, 0) scaled to 20, turned clockwise to (0, -20)
    const Point back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(NodeTest, LayersPlaceTheirCornerAndScaleAroundTheirCentre) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), h.winSize());
    layer->setPosition(10, 20);
    // The box starts at the position itself, so the centre that scaling uses must not shift where
    // an unscaled layer is placed.
    EXPECT_FLOAT_EQ(layer->getBoundingBox().origin.x, 10);
    EXPECT_FLOAT_EQ(layer->getBoundingBox().origin.y, 20);
    layer->setPosition(0, 0);
    layer->setScale(0.5f);
    const Rect r = layer->getBoundingBox();
    // At half scale the box runs from a quarter to three quarters of the window's width, so its
    // middle stays put.
    EXPECT_FLOAT_EQ(r.getMidX(), h.winSize().width / 2);
    EXPECT_FLOAT_EQ(r.size.width, h.winSize().width / 2);
}

TEST_F(NodeTest, LifeCycleFollowsTheStage) {
    std::string log;
    Probe* parent = new Probe(&log, "p");
    // Leaves the creator's reference to the frame's clean-up; after that only the tree keeps the
    // probe alive.
    parent->autorelease();
    Probe* child = new Probe(&log, "c");
    child->autorelease();
    parent->addChild(child);
    // Being added to a parent that is not running enters nobody.
    EXPECT_EQ(log, "");
    scene->addChild(parent);
    // Each override runs the base hook first, which enters the children.
    EXPECT_EQ(log, "enter:c;enter:p;");
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, "exit:p;exit:c;");
    EXPECT_FALSE(parent->isRunning());
    log.clear();
    h.step();  // freed at the frame's clean-up point
    EXPECT_EQ(log, "free:p;free:c;");
}

TEST_F(NodeTest, RemovalFromItsOwnActionCallbackFreesAfterTheStep) {
    std::string log;
    Probe* n = new Probe(&log, "n");
    n->autorelease();
    scene->addChild(n);
    bool ranAfterRemoval = false;
    // The delay behind the callback leaves the sequence unfinished when its node goes, so removal
    // has to cope with an action in mid-run.
    n->runAction(Sequence::create(CallFunc::create([&] {
                                      n->removeFromParent();
                                      // Still alive inside the call-back.
                                      ranAfterRemoval = n->getName() == "n";
                                  }),
                                  DelayTime::create(1)));
    log.clear();
    h.step();
    EXPECT_TRUE(ranAfterRemoval);
    // Exit and free both fall within the one step, the free after the callback has returned.
    EXPECT_EQ(log, "exit:n;free:n;");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ANodeRemovedWithoutCleanupCanBeAddedElsewhere) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* moved = named("m");
    scene->addChild(a);
    scene->addChild(b);
    a->addChild(moved);
    int steps = 0;
    moved->runAction(Sequence::create(DelayTime::create(2.0f / 60), CallFunc::create([&] { ++steps; })));
    a->removeChild(moved, false);
    // b takes hold before the next step; with no parent at the clean-up the node would be freed.
    b->addChild(moved);
    h.step(3);  // survives the clean-up point and keeps its action
    EXPECT_EQ(moved->getParent(), b);
    // Exactly one call: the move neither lost the action nor started it twice.
    EXPECT_EQ(steps, 1);
}

TEST_F(NodeTest, DeletingANodeNeverAddedIsAllowed) {
    const int before = Node::liveCount();
    // Not autoreleased, as the delete below is what ends it; a pending release would then hit a
    // dead object.
    Layer* holder = new Layer();  // the way the game's holders are made
    holder->addChild(Node::create());
    delete holder;
    // The child still has a reference waiting for the clean-up, so the count is back to its start
    // only after a step.
    h.step();
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(NodeTest, ChildrenRemovedTogetherLeaveAtOnceAndTheOthersKeepTheirOrder) {
    std::string log;
    Node* parent = Node::create();
    scene->addChild(parent);
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    std::vector<Node*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(new Probe(&log, names[i]));
        kids.back()->autorelease();
        parent->addChild(kids.back(), i % 3);  // z 0, 1, 2, 0, 1, 2
    }
    EXPECT_EQ(order(parent), "adbecf");
    Node* stranger = named("x");
    scene->addChild(stranger);
    log.clear();
    // Several before the list is read again, in this order; strangers are left be.
    for (Node* child : {kids[4], static_cast<Node*>(nullptr), kids[0], stranger}) parent->removeChild(child);
    parent->removeChild(kids[2]);
    // The exits follow the order of the calls, not the order of the list, and happen before any
    // step.
    EXPECT_EQ(log, "exit:e;exit:a;exit:c;");
    // The count is asked for before the list is read again, so it must already leave out the
    // removed children.
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(order(parent), "dbf");
    EXPECT_EQ(stranger->getParent(), scene);
    EXPECT_EQ(kids[0]->getParent(), nullptr);

    // One that left comes back in the same frame: it stands once, as the newest of its z.
    parent->addChild(kids[0], 1);
    EXPECT_EQ(order(parent), "dbaf");
    // No probe was given a tag, so this matches the first in child order, which is d.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), kids[3]);
    h.step();  // the frame's end frees the two that stayed out
    // e is freed before c, in the order of removal; kids[4] and kids[2] dangle from here on.
    EXPECT_EQ(log, "exit:e;exit:a;exit:c;enter:a;free:e;free:c;");
    EXPECT_EQ(order(parent), "dbaf");
    parent->removeFromParent();  // the probes go while the log still exists
    h.step();
}

TEST_F(NodeTest, ANewZOrderPlacesTheChildAfterEverySiblingOfThatZ) {
    Node* parent = Node::create();
    for (const char* n : {"a", "b", "c", "d", "e"}) parent->addChild(named(n), 1);
    // Each index below counts in the list as the previous change left it.
    parent->getChildren()[0]->setLocalZOrder(3);  // a to the end
    EXPECT_EQ(order(parent), "bcdea");
    parent->getChildren()[3]->setLocalZOrder(0);  // e to the front
    EXPECT_EQ(order(parent), "ebcda");
    // Setting the z a child already has is not a no-op: b moves behind c and d.
    parent->getChildren()[1]->setLocalZOrder(1);  // b, same z, after its equals
    EXPECT_EQ(order(parent), "ecdba");
    parent->getChildren()[2]->setLocalZOrder(2);  // d between
    EXPECT_EQ(order(parent), "ecbda");
}
