/*
 * Plays the actions made by AnimationManager on a plain node, frame by frame at 1/60 s, and
 * compares the node's scale, opacity and position with the expected values. Some tests record
 * every frame through trace, others step straight to chosen frames from a table. Actions must be
 * run in the frame that makes them, which is why the tables hold functions and not finished
 * actions. The last tests look at the manager's m_Action, which is shared state: most recipes
 * replace it and drop the reference to the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "game/ui/AnimationManager.h"
#include "tests/support/EaseCurves.h"
#include "tests/support/EngineHarness.h"

using eng::Point;
using harness::ease::backIn;
using harness::ease::bounceOut;

namespace {

class RecipeTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
    AnimationManager* am = AnimationManager::get_instance();
    // The node is placed under the running scene so that h.step() advances its actions. Its start
    // at (100, 100) is the point from which the moves are measured.
    void SetUp() override {
        scene = eng::Scene::create();
        h.runScene(scene);
        node = eng::Node::create();
        node->setPosition(100, 100);
        scene->addChild(node);
    }
    // Runs `action` and records a value after every frame for `frames` frames.
    template <class F>
    std::vector<float> trace(eng::Action* action, int frames, F value) {
        // Entry i is taken after i + 1 frames, so out[5] is the value at 6 frames, or 0.1 s. The
        // action is not stopped at the end, which lets a caller check afterwards whether it has
        // finished.
        node->runAction(action);
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            h.step();
            out.push_back(value());
        }
        return out;
    }
    float scale() const { return node->getScale(); }
};

}  // namespace

TEST_F(RecipeTest, ScaleBounceSwellsThenShrinksOrBouncesToOne) {
    // With 0 as the second argument the 0.3 s covers only the shrinking; the swell to 1.2 adds 0.1
    // s before it, which makes 24 frames in all. Entry 14 lies halfway through the shrinking, so
    // it must still be above 0.
    auto s = trace(am->ScaleBounce(0.3f, 0), 24, [&] { return scale(); });
    EXPECT_FLOAT_EQ(s[5], 1.2f);   // 0.1 s
    EXPECT_FLOAT_EQ(s[23], 0.0f);  // 0.4 s
    EXPECT_GT(s[14], 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // With 1 the recipe grows the node to full size, so the node has to start from 0 for the
    // bounce to show.
    node->setScale(0);
    auto b = trace(am->ScaleBounce(0.4f, 1), 24, [&] { return scale(); });
    EXPECT_FLOAT_EQ(b[23], 1.0f);
    for (float v : b) EXPECT_LE(v, 1.0f + 1e-6f);  // a bounce never passes its end
}

TEST_F(RecipeTest, NotificationBounceOnceEndsFadedOutAfterNineTenths) {
    auto o = trace(am->NotificationBounce(1), 54, [&] { return float(node->getOpacity()); });
    // Opacity is still full one frame before the end and 0 in the last, so the node vanishes at
    // once and does not fade.
    EXPECT_FLOAT_EQ(o[52], 255);
    EXPECT_FLOAT_EQ(o[53], 0);  // 0.9 s
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    node->setOpacity(255);
    // 600 frames are 10 s, more than eleven times the length of the single run, so an action still
    // running here is one that repeats.
    trace(am->NotificationBounce(0), 600, [&] { return scale(); });
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);  // forever
}

TEST_F(RecipeTest, WarningObjectNoticeLastsThreeSecondsOrForever) {
    node->setOpacity(0);
    // Three blinks of one second each, half a second up and half a second down. The samples take
    // the first peak and the first low, then the last of each.
    auto o = trace(am->WarningObjectNotice(false), 180, [&] { return float(node->getOpacity()); });
    EXPECT_FLOAT_EQ(o[29], 255);   // 0.5 s
    EXPECT_FLOAT_EQ(o[59], 0);     // 1.0 s
    EXPECT_FLOAT_EQ(o[149], 255);  // 2.5 s
    EXPECT_FLOAT_EQ(o[179], 0);    // 3.0 s
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Only the number of running actions matters here, so the recorded value is a dummy. 400
    // frames go well past the 180 of the limited form.
    trace(am->WarningObjectNotice(true), 400, [&] { return 0.0f; });
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(RecipeTest, MovesGoToAbsoluteTargetsFromTheGivenPoint) {
    // Actions are made per case: an unused action is freed at the end of a frame.
    const Point p(100, 100);
    struct Case {
        const char* name;
        std::function<eng::Action*()> make;
        int frames;
        Point end;
    } cases[] = {
        {"drop", [&] { return am->UnitDropAni(p); }, 24, {100, 50}},
        {"parachute down", [&] { return am->UnitParaAni(p, 1); }, 150, {100, -100}},
        {"parachute up", [&] { return am->UnitParaAni(p, 2); }, 150, {100, 300}},
        {"letters", [&] { return am->MoveUpandDown(0.2f, p); }, 24, {100, 105}},
        {"bomb", [&] { return am->MoveEaseScene(1.5f, Point(30, 40)); }, 90, {30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(p);
        node->runAction(c.make());
        // Stopping one frame early and then taking the last frame fixes the length exactly: the
        // action must still run after frames - 1 and be gone one step later.
        h.step(c.frames - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        h.step();
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-4);
        EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-4);
    }
}

TEST_F(RecipeTest, PatrolAndTutorialHintLoopBetweenTheirPoints) {
    auto y = trace(am->MovePatrol(Point(100, 100), 1), 72, [&] { return node->getPositionY(); });
    EXPECT_FLOAT_EQ(y[17], 106);
    EXPECT_FLOAT_EQ(y[35], 100);
    EXPECT_FLOAT_EQ(y[53], 106);
    // The patrol never ends by itself, so it has to be stopped and the node put back, or two moves
    // would act on the node at once.
    node->stopAllActions();
    node->setPosition(100, 100);
    auto down = trace(am->MovePatrol(Point(100, 100), 7), 18, [&] { return node->getPositionY(); });
    EXPECT_FLOAT_EQ(down[17], 94);  // every other dir goes below

    node->stopAllActions();
    node->setPosition(100, 100);
    auto x = trace(am->TutoControllMove(Point(100, 100), 1), 61, [&] { return node->getPositionX(); });
    // The hint covers 200 points in 60 frames, about 3.33 a frame. After 59 frames it is at
    // 296.67, and after 61 it is already one frame into the next round at 103.33.
    EXPECT_NEAR(x[58], 300 - 200.0f / 60, 1e-3);
    EXPECT_FLOAT_EQ(x[59], 100);  // the jump back lands in the frame that reaches the far end
    EXPECT_NEAR(x[60], 100 + 200.0f / 60, 1e-3);
}

// Each recipe sampled in the middle of its moves, where its ease (or its
// straight line) shows, from a node at (100, 100): a swapped ease or a
// wrong rate lands elsewhere.
TEST_F(RecipeTest, EachRecipeFollowsItsEaseOnTheWay) {
    const Point p(100, 100);
    // Sample frames are absolute and must ascend, because the loop steps only the difference
    // between neighbours.
    struct Sample {
        int frame;  // frames of 1/60 s since the recipe started
        float value;
    };
    struct Case {
        const char* name;
        std::function<eng::Action*()> make;
        std::function<float(const eng::Node*)> read;
        float startScale;
        uint8_t startOpacity;
        float tolerance;
        std::vector<Sample> samples;
    };
    auto x = [](const eng::Node* n) { return n->getPositionX(); };
    auto y = [](const eng::Node* n) { return n->getPositionY(); };
    auto size = [](const eng::Node* n) { return n->getScale(); };
    auto opacity = [](const eng::Node* n) { return float(n->getOpacity()); };
    constexpr float kClose = 1e-3f;
    constexpr float kByte = 1;  // opacities are whole numbers
    // The expected values follow from the share of the time that has passed. The bomb at frame 45
    // of 90 has t = 0.5, so x = 100 - 70 * 0.25 = 82.5. The letter hop waits 12 frames, rises 10
    // points in 6 and falls back 5 in 6, which gives 105 at frame 15 and 107.5 at frame 21.
    const Case cases[] = {
        {"button release", [&] { return am->ScaleBtoS(0.2f, 2); }, size, 1, 255, kClose, {{6, 1.5f}}},
        {"scale and fade: the scale", [&] { return am->ScaleBtoSFadeOut(0.5f, 2); }, size, 1, 255, kClose,
         {{15, 1.5f}}},
        {"scale and fade: the fade", [&] { return am->ScaleBtoSFadeOut(0.5f, 2); }, opacity, 1, 255, kByte,
         {{15, 127.5f}}},
        {"popup in: bounce-out to 1", [&] { return am->ScaleBounce(0.4f, 1); }, size, 0, 255, kClose,
         {{12, float(bounceOut(0.5))}, {18, float(bounceOut(0.75))}}},
        {"popup out: straight to 1.2, then straight to 0", [&] { return am->ScaleBounce(0.3f, 0); }, size, 1, 255,
         kClose, {{3, 1.1f}, {15, 0.6f}}},
        {"alert: bounce-out up, bounce-out down", [&] { return am->NotificationBounce(1); }, size, 1, 255, kClose,
         {{6, float(1 + 0.3 * bounceOut(0.5))}, {18, float(1.3 - 0.3 * bounceOut(0.5))}}},
        {"drop: back-in, rising first", [&] { return am->UnitDropAni(p); }, y, 1, 255, kClose,
         {{12, float(100 - 50 * backIn(0.5))}, {18, float(100 - 50 * backIn(0.75))}}},
        {"parachute: a rate 0.5 ease-out moves by t^2", [&] { return am->UnitParaAni(p, 1); }, y, 1, 255, kClose,
         {{75, 100 - 200 * 0.25f}, {120, 100 - 200 * 0.64f}}},
        {"bomb: a rate 2 ease-in moves by t^2, x", [&] { return am->MoveEaseScene(1.5f, Point(30, 40)); }, x, 1, 255,
         kClose, {{45, 100 - 70 * 0.25f}}},
        {"bomb: a rate 2 ease-in moves by t^2, y", [&] { return am->MoveEaseScene(1.5f, Point(30, 40)); }, y, 1, 255,
         kClose, {{45, 100 - 60 * 0.25f}}},
        {"patrol", [&] { return am->MovePatrol(p, 1); }, y, 1, 255, kClose, {{9, 103}, {27, 103}}},
        {"letter hop", [&] { return am->MoveUpandDown(0.2f, p); }, y, 1, 255, kClose,
         {{11, 100}, {15, 105}, {21, 107.5f}}},
        {"swipe hint downwards", [&] { return am->TutoControllMove(p, 2); }, y, 1, 255, kClose, {{30, 0}}},
        {"warning blinks", [&] { return am->WarningObjectNotice(false); }, opacity, 1, 0, kByte,
         {{15, 127.5f}, {45, 127.5f}, {75, 127.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some recipes loop for ever and others leave a changed scale or opacity, so each case
        // clears the actions and sets all three properties again.
        node->stopAllActions();
        node->setPosition(p);
        node->setScale(c.startScale);
        node->setOpacity(c.startOpacity);
        node->runAction(c.make());
        int frame = 0;
        for (const Sample& s : c.samples) {
            h.step(s.frame - frame);
            frame = s.frame;
            EXPECT_NEAR(c.read(node), s.value, c.tolerance) << "frame " << s.frame;
        }
    }
}

TEST_F(RecipeTest, RecipesRememberTheirLastActionExceptTheNotification) {
    eng::Action* a = am->ScaleBtoS(0.2f, 1);
    EXPECT_EQ(am->m_Action, a);
    // NotificationBounce returns its action without storing it, so m_Action must still be the one
    // from ScaleBtoS.
    eng::Action* n = am->NotificationBounce(1);
    EXPECT_EQ(am->m_Action, a);
    EXPECT_NE(n, a);
    eng::Action* f = am->FlashImage(0.5f);
    EXPECT_EQ(am->m_Action, f);
}

// The manager holds the last action with a reference of its own: it outlives
// the frame that frees every action nobody runs, and the frame it finishes
// in, until the next recipe lets it go.
TEST_F(RecipeTest, TheLastActionLivesOnUntilTheNextRecipeReplacesIt) {
    eng::Action* unrun = am->DelayTime(0.1f);
    eng::AutoreleasePool::drain();  // the frame's end: nobody runs it
    ASSERT_EQ(am->m_Action, unrun);
    // The pool has given up its reference and no node holds one, so the single reference left is
    // the manager's.
    EXPECT_EQ(unrun->getReferenceCount(), 1);

    eng::Action* run = am->ScaleBtoS(0.1f, 2);
    node->runAction(run);
    // The action lasts 6 frames, so after 10 the node has finished with it and again only the
    // manager's reference remains.
    h.step(10);
    ASSERT_EQ(am->m_Action, run);
    EXPECT_TRUE(run->isDone());
    EXPECT_EQ(run->getReferenceCount(), 1);

    // Without this reference the next recipe would free the action and the count could not be
    // read. It goes from 2 to 1 when the manager lets go, and the release at the end gives back
    // the last one.
    run->retain();  // the test's own look at it
    am->FlashImage(0.5f);
    EXPECT_EQ(run->getReferenceCount(), 1) << "let go by the manager";
    run->release();
}

TEST_F(RecipeTest, ScaleAndFadeTogether) {
    node->setScale(1);
    // Both changes come from one action and must end in the same frame: after 30 frames, or 0.5 s,
    // the scale is 2 and the opacity 0.
    auto s = trace(am->ScaleBtoSFadeOut(0.5f, 2), 30, [&] { return scale(); });
    EXPECT_FLOAT_EQ(s[29], 2);
    EXPECT_EQ(node->getOpacity(), 0);
}
