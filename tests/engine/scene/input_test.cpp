/*
 * Feeds touches and keys through the harness and checks which listeners hear of them, and in what
 * order. Input is queued first and reaches the dispatcher's listeners in the next h.step(). A
 * touch is offered from the front of the scene graph to the back, and a listener that returns true
 * from onTouchBegan gets the rest of that touch. Listeners made by listen() append short lines to
 * the fixture's log, which tests compare with the expected sequence.
 */
#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace eng;

namespace {

class InputTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    Scene* scene = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        scene = Scene::create();
        h.runScene(scene);
    }
    EventDispatcher* dispatcher() { return h.director()->getEventDispatcher(); }

    // A listener on `node` that claims touches when `claim` says so.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Logs the name, the phase and x cut to a whole number, as in "high began 10". The
        // returned claim decides whether this listener gets the later moves and the end.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + " began " + std::to_string(int(t->getLocation().x)));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + " moved " + std::to_string(int(t->getLocation().x)));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + " ended " + std::to_string(int(t->getLocation().x)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        // Returned so that a test can replace a callback or remove the listener later.
        return l;
    }
    Node* child(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
};

}  // namespace

// The refusal by the frontmost listener passes the touch on to the next one. That one claims and
// swallows it, so the lowest hears nothing, and the move and the end go to the claimer alone.
TEST_F(InputTest, TopmostClaimerSwallowsAndGetsTheRestOfTheTouch) {
    Node* low = child(scene, 1);
    Node* high = child(scene, 2);
    Node* highest = child(high, 0);  // drawn after its parent
    listen(low, "low", true);
    listen(high, "high", true);
    listen(highest, "highest", false);
    h.touchDown(Point(10, 10));
    h.touchMove(Point(20, 10));
    h.touchUp(Point(30, 10));
    EXPECT_TRUE(log.empty());  // delivered in the next frame
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"highest began 10", "high began 10", "high moved 20", "high ended 30"}));
}

TEST_F(InputTest, NonSwallowingClaimsLetLowerListenersClaimToo) {
    listen(child(scene, 1), "low", true);
    listen(child(scene, 2), "high", true, /*swallow=*/false);
    h.touchDown(Point(1, 1));
    h.touchUp(Point(2, 1));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"high began 1", "low began 1", "high ended 2", "low ended 2"}));
}

TEST_F(InputTest, OnlyNodesOnStageReceive) {
    Node* offStage = Node::create();
    // Keeps the parentless node alive through the step; if it were freed, its silence would say
    // nothing about being off stage.
    offStage->retain();
    listen(offStage, "off", true);
    listen(child(scene, 0), "on", true);
    h.touchDown(Point(5, 5));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"on began 5"}));
    offStage->release();
}

TEST_F(InputTest, SwitchedOffDispatcherDropsQueuedInput) {
    listen(child(scene, 0), "n", true);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) { log.push_back("key " + std::to_string(int(k))); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    dispatcher()->setEnabled(false);
    h.touchDown(Point(1, 1));
    h.keyRelease(KeyCode::Back);
    h.step();
    EXPECT_TRUE(log.empty());
    // The listeners stay registered while the dispatcher is off, so the next key release is heard
    // without adding them again.
    dispatcher()->setEnabled(true);
    h.step();
    EXPECT_TRUE(log.empty());  // dropped, not kept for later
    h.keyRelease(KeyCode::Back);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"key 6"}));
}

// Whether anything the player did may be in the progress store: from the
// first touch or key that reaches the game on, not before.
TEST_F(InputTest, ThePlayerHasActedOnceATouchOrKeyReachesTheGame) {
    struct Case {
        const char* what;
        bool touch;
    };
    for (const Case c : {Case{"a touch", true}, Case{"a key", false}}) {
        SCOPED_TRACE(c.what);
        // The flag is static and carries over from one case to the next, so each pass clears it
        // first.
        KeyValueStore::setPlayerHasActed(false);
        auto queue = [&] {
            if (c.touch)
                h.touchDown(Point(1, 1));
            else
                h.keyRelease(KeyCode::Back);
        };
        h.step();
        EXPECT_FALSE(KeyValueStore::playerHasActed()) << "a frame without input";
        dispatcher()->setEnabled(false);
        queue();
        h.step();
        EXPECT_FALSE(KeyValueStore::playerHasActed()) << "input the game does not take";
        dispatcher()->setEnabled(true);
        queue();
        // The test registers no listener: reaching the enabled dispatcher is enough, whether or
        // not anything claims the input.
        h.step();
        EXPECT_TRUE(KeyValueStore::playerHasActed());
        // Ends the touch, so that the next case does not begin with a finger still down.
        if (c.touch) h.touchUp(Point(1, 1));
        h.step();
    }
}

TEST_F(InputTest, AHandlerSwitchingTheDispatcherOffDropsTheRestOfTheFrame) {
    auto* l = listen(child(scene, 0), "n", true);
    // Replaces the logging callback set by listen(). Switching off takes effect between events of
    // one frame: the second touchDown is already queued, yet "n began 2" must not appear.
    l->onTouchEnded = [this](Touch*, Event*) {
        log.push_back("ended");
        dispatcher()->setEnabled(false);
    };
    h.touchDown(Point(1, 1));
    h.touchUp(Point(1, 1));
    h.touchDown(Point(2, 2));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n began 1", "ended"}));
}

TEST_F(InputTest, RemovingAllTouchListenersKeepsKeyboardListeners) {
    listen(child(scene, 0), "a", true);
    listen(child(scene, 1), "b", true);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode, Event*) { log.push_back("key"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    // Removal goes by type alone, so the two touch listeners go although they sit on different
    // nodes.
    dispatcher()->removeEventListenersForType(EventListener::Type::TouchOneByOne);
    EXPECT_EQ(dispatcher()->listenerCount(EventListener::Type::TouchOneByOne), 0u);
    h.touchDown(Point(1, 1));
    h.keyRelease(KeyCode::Back);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"key"}));
}

TEST_F(InputTest, AListenerRemovedDuringATouchGetsNoMoreOfIt) {
    Node* n = child(scene, 0);
    auto* l = listen(n, "n", true);
    h.touchDown(Point(1, 1));
    h.step();
    // The listener has already claimed the touch. It has to be dropped from that touch as well as
    // from the list, or the coming touchUp would still be sent to it.
    dispatcher()->removeEventListener(l);
    h.touchUp(Point(2, 2));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n began 1"}));
}

TEST_F(InputTest, ANodeFreedMidTouchTakesItsListenerAlong) {
    Node* n = child(scene, 0);
    listen(n, "n", true);
    h.touchDown(Point(1, 1));
    h.step();
    // Nothing here removes the listener by hand; the end of its node has to do that, even with a
    // claimed touch still open.
    n->removeFromParent();
    h.step();  // freed here
    h.touchUp(Point(2, 2));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"n began 1"}));
    EXPECT_EQ(dispatcher()->listenerCount(EventListener::Type::TouchOneByOne), 0u);
}

// The touch spans two frames. Its start stays at the touchDown point, and the final location is
// that of touchUp, (200, 120), not of the last move, (150, 110).
TEST_F(InputTest, TouchEndedReportsStartAndMovement) {
    Node* n = child(scene, 0);
    auto* l = EventListenerTouchOneByOne::create();
    Point start, end;
    // Claiming is needed here, as a refused touch would not get as far as onTouchEnded.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        end = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.touchDown(Point(100, 100));
    h.step();
    h.touchMove(Point(150, 110));
    h.touchUp(Point(200, 120));
    h.step();
    EXPECT_EQ(start, Point(100, 100));
    EXPECT_EQ(end, Point(200, 120));
}

namespace {
// Keeps the key codes as numbers, so a test sees both how many releases arrived and which; Back
// arrives as 6.
class BackKeyLayer : public Layer {
public:
    std::vector<int> keys;
    void onKeyReleased(KeyCode key, Event*) override { keys.push_back(static_cast<int>(key)); }
};
}  // namespace

// A new layer has the keyboard off, so the first release goes unheard. Removing the layer while it
// is on must take the listener away just as switching it off does.
TEST_F(InputTest, LayersWithTheKeyboardEnabledGetKeyReleases) {
    auto* layer = new BackKeyLayer();
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    h.keyRelease(KeyCode::Back);
    h.step();
    EXPECT_TRUE(layer->keys.empty());
    layer->setKeyboardEnabled(true);
    h.keyRelease(KeyCode::Back);
    h.step();
    EXPECT_EQ(layer->keys, (std::vector<int>{6}));
    layer->setKeyboardEnabled(false);
    h.keyRelease(KeyCode::Back);
    h.step();
    // Still one entry, because the release made while the keyboard was off did not arrive.
    EXPECT_EQ(layer->keys.size(), 1u);
    layer->setKeyboardEnabled(true);
    layer->removeFromParent();
    h.step();  // freed with its listener
    EXPECT_EQ(dispatcher()->listenerCount(EventListener::Type::Keyboard), 0u);
}
