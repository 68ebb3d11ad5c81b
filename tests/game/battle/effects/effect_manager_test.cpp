// The effect manager: one instance per battle, the per-frame update, pause
// and resume passed to every effect, and finished effects reaped one a call
// in list order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Sprite.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CDamageVehicle.h"
#include "game/battle/effects/CEffect.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "tests/game/battle/effects/EffectFixture.h"

using eng::Point;

namespace {

// An effect the test finishes by hand; it writes what reaches it into a
// shared log ("u1" update, "p1" pause, "r1" resume, "d1" deleted).
class ProbeEffect : public CEffect {
public:
    // The log is borrowed, not owned, and the destructor writes to it as well, so it has to
    // outlive the probe.
    ProbeEffect(std::vector<std::string>* log, int id) : m_log(log), m_id(std::to_string(id)) {}
    ~ProbeEffect() override { m_log->push_back("d" + m_id); }
    void UpdateEffect() override { m_log->push_back("u" + m_id); }
    void PauseEffect() override { m_log->push_back("p" + m_id); }
    void ResumeEffect() override { m_log->push_back("r" + m_id); }
    // Only raises the flag. The probe stays in the manager's list and goes on receiving calls
    // until DestoryCheck deletes it.
    void Finish() { m_Destroyed = true; }

private:
    std::vector<std::string>* m_log;
    std::string m_id;
};

class EffectManagerTest : public effects_test::EffectFixture {
protected:
    std::vector<std::string> log;
    // Plain pointers, indexed by probe id. An entry keeps its place after the manager deletes its
    // probe, so ids stay usable, but a deleted entry must not be dereferenced.
    std::vector<ProbeEffect*> probes;

    // Ids start from 0 on each call, so an id matches its index in probes only when a test calls
    // this once.
    void addProbes(int count) {
        for (int i = 0; i < count; ++i) {
            probes.push_back(new ProbeEffect(&log, i));
            manager()->AddEffect(probes.back());
        }
    }
    std::vector<CEffect*> listed(std::initializer_list<int> ids) const {
        std::vector<CEffect*> out;
        for (int id : ids) out.push_back(probes[id]);
        return out;
    }
};

}  // namespace

TEST_F(EffectManagerTest, OneManagerUntilReleasedThenAFreshEmptyOne) {
    EXPECT_EQ(CEffectManager::instance, nullptr);
    CEffectManager::releaseinstance();  // none yet: nothing happens
    CEffectManager* first = CEffectManager::get_instance();
    EXPECT_EQ(CEffectManager::get_instance(), first);
    EXPECT_EQ(first->m_Layer, nullptr);
    EXPECT_TRUE(first->m_EffectList.empty());
    addProbes(1);
    // The probe has to be deleted through the manager first: releasing the manager leaves listed
    // effects alive, and this one would leak.
    first->DestoryEffect();
    CEffectManager::releaseinstance();
    EXPECT_EQ(CEffectManager::instance, nullptr);
    // Judged by its empty list and null layer. Comparing its address with first would prove
    // little, since an allocator may hand out a freed address again.
    CEffectManager* second = CEffectManager::get_instance();
    EXPECT_TRUE(second->m_EffectList.empty());
    EXPECT_EQ(second->m_Layer, nullptr);
}

TEST_F(EffectManagerTest, ReleasingTheManagerLeavesItsEffectsToTheCaller) {
    addProbes(2);
    CEffectManager::releaseinstance();
    EXPECT_TRUE(log.empty());  // the effects were not deleted
    // No list holds the probes any more, so the test deletes them itself. The log then shows one
    // deletion for each.
    for (ProbeEffect* p : probes) delete p;
    EXPECT_EQ(log, (std::vector<std::string>{"d0", "d1"}));
}

TEST_F(EffectManagerTest, ChecksReachEveryEffectFrontToBackFinishedOnesToo) {
    addProbes(3);
    // The middle probe is the finished one, so a check that skipped it would leave a gap between
    // its neighbours, such as u0, u2.
    probes[1]->Finish();
    manager()->UpdateCheck();
    manager()->PauseCheck();
    manager()->ResumeCheck();
    // Three checks over three probes give nine entries. The absence of a "d" entry shows that none
    // of these checks deletes the finished probe.
    EXPECT_EQ(log, (std::vector<std::string>{"u0", "u1", "u2", "p0", "p1", "p2", "r0", "r1", "r2"}));
}

TEST_F(EffectManagerTest, DestoryCheckDeletesTheFirstFinishedEffectOnlyKeepingTheOrder) {
    addProbes(5);
    manager()->DestoryCheck(layer);  // none finished: it only keeps the layer
    EXPECT_EQ(manager()->m_Layer, layer);
    EXPECT_TRUE(log.empty());

    // Finished in the order 4, 1, 3 but reaped as 1, 3, 4: the place in the list decides, not the
    // moment of finishing.
    probes[4]->Finish();
    probes[1]->Finish();
    probes[3]->Finish();
    // One row for each DestoryCheck call: the log entry it must leave and the ids still listed
    // after it. The last row, with a null entry, is a call that finds nothing finished and must
    // change nothing.
    struct Step {
        const char* deleted;
        std::vector<int> left;
    } steps[] = {{"d1", {0, 2, 3, 4}}, {"d3", {0, 2, 4}}, {"d4", {0, 2}}, {nullptr, {0, 2}}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.deleted ? s.deleted : "none");
        // Cleared before each call, so the log holds only what this call deleted and a second
        // deletion would show.
        log.clear();
        manager()->DestoryCheck(layer);
        EXPECT_EQ(log, s.deleted ? std::vector<std::string>{s.deleted} : std::vector<std::string>{});
        std::vector<CEffect*> expected;
        for (int id : s.left) expected.push_back(probes[id]);
        EXPECT_EQ(manager()->m_EffectList, expected);
    }
}

TEST_F(EffectManagerTest, AFinishedEffectStillHoldingItsSpriteLosesItFromTheLayer) {
    addProbes(1);
    ProbeEffect* probe = probes[0];
    // The probe's constructor makes no picture, so the test gives it the parent and image that a
    // running effect would hold.
    probe->m_Parent = layer;
    probe->m_Image = new ImageDraw(layer, "Aeffect_damage0.png", Point(0.5f, 0.5f), 255, Point(10, 10), 1000);
    eng::Sprite* sprite = probe->m_Image->m_Sprite;
    // This action never ends by itself, so an empty action manager at the end shows that the
    // removal stopped it.
    sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90)));
    // Counted while the sprite, its holder and the effect all exist, which is why the later count
    // is lower by three and not equal.
    const int nodesBefore = eng::Node::liveCount();
    probe->Finish();

    manager()->DestoryCheck(layer);
    EXPECT_EQ(log, (std::vector<std::string>{"d0"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    engine().step();  // the sprite goes at the frame's clean-up, its action stopped
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore - 3);  // sprite, holder, effect
    EXPECT_EQ(engine().director()->getActionManager()->size(), 0u);
}

TEST_F(EffectManagerTest, EffectsEndingInTheSameFrameAreReapedOneAFrameInTheOrderAdded) {
    CEffect* first = new CDamageEffect(layer, Point(100, 100));
    CEffect* second = new CDamageEffect(layer, Point(120, 100));
    manager()->AddEffect(first);
    manager()->AddEffect(second);
    // Frames 1 to 8, one short of the sparks' length, so both must still be listed.
    for (int frame = 1; frame < 9; ++frame) battleFrame();
    EXPECT_EQ(manager()->m_EffectList.size(), 2u);

    // A bare engine step, because battleFrame also reaps. This way both flags can be read before
    // the first spark is deleted; after the next DestoryCheck, first must not be dereferenced.
    engine().step();  // frame 9: both sparks end in the action phase
    EXPECT_TRUE(first->isDestroyEffect());
    EXPECT_TRUE(second->isDestroyEffect());
    manager()->DestoryCheck(layer);
    EXPECT_EQ(manager()->m_EffectList, std::vector<CEffect*>{second});
    battleFrame();
    EXPECT_TRUE(manager()->m_EffectList.empty());
}

TEST_F(EffectManagerTest, AFinishedEffectBehindRunningOnesIsReapedAndTheyRunOn) {
    CEffect* blast = new CDamageVehicle(layer, Point(50, 60), 2);  // 44 frames
    CEffect* flash = new CHealEffect(layer, Point(80, 80), 1, DIRECT_DOWN, TEAM_A);  // 13
    CEffect* spark = new CDamageEffect(layer, Point(100, 100));  // 9
    CEffect* number = new CDamageFont(layer, Point(100, 100), 4, FONT_NORMAL);  // 48
    // The shortest effect, the spark, stands third, so reaping it has to pass two running effects
    // and leave a third behind it in place.
    for (CEffect* e : {blast, flash, spark, number}) manager()->AddEffect(e);

    for (int frame = 1; frame <= 9; ++frame) battleFrame();
    EXPECT_EQ(manager()->m_EffectList, (std::vector<CEffect*>{blast, flash, number}));
    for (int frame = 10; frame <= 13; ++frame) battleFrame();
    EXPECT_EQ(manager()->m_EffectList, (std::vector<CEffect*>{blast, number}));
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    // The blast ends at frame 44 and the number at 48. With one reaping a frame neither waits for
    // the other, and the list is empty right at frame 48.
    for (int frame = 14; frame <= 48; ++frame) battleFrame();
    EXPECT_TRUE(manager()->m_EffectList.empty());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(EffectManagerTest, LeavingTheBattleMidAnimationDeletesEveryEffectAndItsNode) {
    // Taken before any effect exists, so an equal count at the end means that every node made here
    // is gone.
    const int nodesBefore = eng::Node::liveCount();
    manager()->AddEffect(new CDamageEffect(layer, Point(100, 100)));
    manager()->AddEffect(new CDamageFont(layer, Point(100, 100), -8, FONT_NORMAL));
    manager()->AddEffect(new CDamageVehicle(layer, Point(50, 60), 1));
    manager()->AddEffect(new CDamageVehicle(layer, Point(50, 60), 2));
    manager()->AddEffect(new CHealEffect(layer, Point(80, 80), 2, DIRECT_RIGHT, TEAM_B));
    engine().step(12);  // the spark and the burst are finished, not yet reaped; the rest run
    ASSERT_EQ(manager()->m_EffectList.size(), 5u);
    // Five effects are listed but only three nodes remain: the two finished effects took theirs
    // off the layer before being reaped.
    EXPECT_EQ(layer->getChildrenCount(), 3u);

    manager()->DestoryEffect();
    EXPECT_TRUE(manager()->m_EffectList.empty());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(engine().director()->getActionManager()->size(), 0u);  // no call-back can come back
    // Longer than the longest effect here, the 48-frame number, so a call-back left behind would
    // have had time to fire. It also lets the frame clean-up release the removed nodes.
    engine().step(60);
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore);
    CEffectManager::releaseinstance();
    EXPECT_EQ(CEffectManager::instance, nullptr);
}

TEST_F(EffectManagerTest, APauseFreezesEffectsWhereTheyAreAndTheResumeGoesOn) {
    CDamageFont* number = new CDamageFont(layer, Point(300, 200), 10, FONT_NORMAL);  // 48 frames
    CDamageEffect* spark = new CDamageEffect(layer, Point(100, 100));                // 9 frames
    manager()->AddEffect(number);
    manager()->AddEffect(spark);
    for (int frame = 1; frame <= 10; ++frame) battleFrame();  // the spark ends and is reaped
    ASSERT_EQ(manager()->m_EffectList, std::vector<CEffect*>{number});
    manager()->AddEffect(new CDamageEffect(layer, Point(100, 100)));
    // Only the engine runs, so nothing is reaped. The number has now played 10 + 9 = 19 of its 48
    // frames.
    engine().step(9);  // a finished spark stays listed through the pause: it has nothing to hold
    ASSERT_TRUE(manager()->m_EffectList[1]->isDestroyEffect());

    eng::BitmapFontLabel* label = number->m_Font->m_Label;
    const float scale = label->getScale();
    manager()->PauseCheck();
    // More than six times the number's whole length: without the pause it would have ended long
    // before.
    engine().step(300);
    EXPECT_FALSE(number->isDestroyEffect());
    EXPECT_EQ(label->getScale(), scale);
    manager()->ResumeCheck();
    engine().step(28);  // 19 + 28 = 47 frames run
    EXPECT_FALSE(number->isDestroyEffect());
    // The 48th running frame. Ending exactly here shows that the 300 paused frames counted for
    // nothing.
    engine().step();
    EXPECT_TRUE(number->isDestroyEffect());
    // Two calls for two finished effects, since each call deletes one: first the number, then the
    // spark behind it.
    manager()->DestoryCheck(layer);
    manager()->DestoryCheck(layer);
    EXPECT_TRUE(manager()->m_EffectList.empty());
}
