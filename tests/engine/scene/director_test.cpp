/*
 * Steps the director and the scheduler by hand and checks what happens in which frame.
 * LoggingScene writes its life-cycle calls and ticks into a vector owned by the test, so their
 * order can be compared as a list. runScene() enters a scene at once, while actions and schedules
 * wait for h.step(). Each test builds its own harness, and destroying that ends the director and
 * its nodes.
 */
#include <gtest/gtest.h>

#include "engine/action/Basic.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/EngineHarness.h"

using namespace eng;

namespace {

// The log is borrowed and must outlive the scene, since leaving the stage and cleaning up write to
// it too.
class LoggingScene : public Scene {
public:
    LoggingScene(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back("enter " + m_name);
    }
    void onExit() override {
        m_log->push_back("exit " + m_name);
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back("cleanup " + m_name);
        Scene::cleanup();
    }
    void tick(float) { m_log->push_back("tick " + m_name); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// The caller does not own the result: it has to be run, added or retained before the frame's
// clean-up point, or it is freed.
LoggingScene* makeScene(std::vector<std::string>* log, const char* name) {
    auto* s = new LoggingScene(log, name);
    s->init();
    s->autorelease();
    return s;
}

}  // namespace

// The height is 568 x h / w, so 1024 x 768 gives 568 x 768 / 1024 = 426. Window y counts down and
// design y up, which is why the window corner (w, 0) maps to the full design height.
TEST(Director, DesignSizeKeepsTheWidthAndFollowsTheWindowShape) {
    struct Case {
        float w, h, designH;
    } cases[] = {{1136, 640, 320}, {1024, 768, 426}, {2400, 1080, 255.6f}, {568, 320, 320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        harness::EngineHarness h(Size(c.w, c.h));
        EXPECT_FLOAT_EQ(h.winSize().width, 568);
        EXPECT_NEAR(h.winSize().height, c.designH, 0.01);
        const Point p = h.director()->getOpenGLView()->windowToDesign(c.w, 0);
        EXPECT_NEAR(p.x, 568, 1e-3);
        EXPECT_NEAR(p.y, h.winSize().height, 1e-3);
    }
}

TEST(Director, ReplacementAppliesAtTheFrameEndOldSceneLeavesFirst) {
    std::vector<std::string> log;  // outlives the harness, which ends the scenes
    harness::EngineHarness h;
    LoggingScene* first = makeScene(&log, "first");
    h.runScene(first);
    first->schedule(&LoggingScene::tick);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first"}));

    log.clear();
    LoggingScene* second = makeScene(&log, "second");
    // The request comes from an action in mid-frame, when an immediate swap would take the scene
    // away from the code still running it.
    first->runAction(CallFunc::create([&] { h.director()->replaceScene(second); }));
    h.step();
    // The frame that asked for it still runs the old scene's schedule.
    EXPECT_EQ(log, (std::vector<std::string>{"tick first", "exit first", "cleanup first", "enter second"}));
    EXPECT_EQ(h.director()->getRunningScene(), second);

    log.clear();
    // The second scene has scheduled nothing, so an entry here could only be a tick left over from
    // the first.
    h.step();
    EXPECT_TRUE(log.empty());  // the old scene's schedule went with its clean-up
}

TEST(Director, StoppedLoopDoesNothingAndResumes) {
    harness::EngineHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    int calls = 0;
    // Two running steps are enough to finish this delay, so the five taken while stopped would
    // have fired the callback had they counted.
    scene->runAction(Sequence::create(DelayTime::create(2.0f / 60), CallFunc::create([&] { ++calls; })));
    h.director()->stopAnimation();
    h.step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(h.director()->getTotalFrames(), 0u);
    h.director()->startAnimation();
    h.step(2);
    EXPECT_EQ(calls, 1);
}

TEST(Director, EndIsRequestedNotImmediate) {
    harness::EngineHarness h;
    h.runScene(Scene::create());
    EXPECT_FALSE(h.director()->isEndRequested());
    h.director()->end();
    EXPECT_TRUE(h.director()->isEndRequested());
    EXPECT_NE(h.director()->getRunningScene(), nullptr);
}

TEST(Director, DestroyingTheDirectorFreesEveryNode) {
    // Comparing with a starting count instead of zero keeps nodes left by other tests out of the
    // result.
    const int before = Node::liveCount();
    {
        harness::EngineHarness h;
        Scene* scene = Scene::create();
        h.runScene(scene);
        for (int i = 0; i < 10; ++i) scene->addChild(Node::create());
        Node::create();  // made and never added
        h.step();
    }
    EXPECT_EQ(Node::liveCount(), before);
}

// Scheduling b again neither gives it a second tick nor moves it behind a. The order is that of
// the first scheduling, not of the tree, where b is a child of a.
TEST(Scheduler, SchedulingTwiceKeepsOneScheduleAndRunsInCreationOrder) {
    std::vector<std::string> log;  // outlives the harness, which ends the scenes
    harness::EngineHarness h;
    LoggingScene* a = makeScene(&log, "a");
    h.runScene(a);
    auto* bLayer = new LoggingScene(&log, "b");
    bLayer->autorelease();
    a->addChild(bLayer);
    log.clear();
    bLayer->schedule(&LoggingScene::tick);
    a->schedule(&LoggingScene::tick);
    bLayer->schedule(&LoggingScene::tick);
    EXPECT_TRUE(a->isScheduled(&LoggingScene::tick));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"tick b", "tick a"}));

    log.clear();
    bLayer->unschedule(&LoggingScene::tick);
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"tick a"}));
}

// A callback may be scheduled before its node is on stage; it is kept and starts running once the
// node is added.
TEST(Scheduler, PausedAndOffStageNodesAreSkipped) {
    harness::EngineHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    int calls = 0;
    Node* n = Node::create();
    n->retain();  // kept across the frame's clean-up point
    n->scheduleCallback([&](float) { ++calls; }, "count");
    h.step();
    EXPECT_EQ(calls, 0);  // not on stage yet
    scene->addChild(n);
    // The scene holds the node from here on, so the extra reference can go.
    n->release();
    h.step();
    EXPECT_EQ(calls, 1);
    n->pause();
    h.step(3);
    EXPECT_EQ(calls, 1);
    n->resume();
    h.step();
    EXPECT_EQ(calls, 2);
}

TEST(Scheduler, ACallbackMayUnscheduleItselfAndScheduleAnother) {
    harness::EngineHarness h;
    Scene* scene = Scene::create();
    h.runScene(scene);
    std::vector<std::string> log;
    // The callback goes on using its captures after unscheduling itself, so the scheduler has to
    // keep a running callback alive until it returns.
    scene->scheduleCallback(
        [&](float) {
            log.push_back("first");
            scene->unscheduleCallback("first");
            scene->scheduleCallback([&](float) { log.push_back("second"); }, "second");
        },
        "first");
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));  // the new one starts next frame
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}
