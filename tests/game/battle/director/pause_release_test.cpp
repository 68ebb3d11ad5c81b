// Pausing and resuming the battle state's sprites, and its release in the
// middle of running actions.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/battle/director/CountFunc.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;
using eng::Point;

namespace {

class PauseReleaseTest : public DirectorTest {
protected:
    void SetUp() override { make(); }
    // A holder on the battle layer, as the battle state's own images are.
    ImageDraw* holder(const char* file = "obj_nonpass_2x2.png") {
        return new ImageDraw(layer, file, Point(0, 0), 255, Point(10, 10), 0);
    }
    // Every record filled: three objects, every strike with its images, six clouds.
    void fillRecords() {
        for (int slot : {0, 2, 5}) {
            cc->m_Stone[slot].m_ObjectImage = holder();
            cc->m_Stone[slot].m_ObjectKind = OBJECT_MUD;
        }
        for (auto& v : cc->m_Vehicle) {
            v.m_VehicleImage = holder();
            v.m_AlertImage = holder();
        }
        cc->m_Vehicle[VEHICLE_BOMBER].m_BombImage = holder();
        for (auto& w : cc->m_Weather) w.m_WeatherImage = holder();
    }
    static bool paused(ImageDraw* h) { return h->m_Sprite->isPaused(); }
};

}  // namespace

TEST_F(PauseReleaseTest, PauseHoldsTheObjectsArrowsMarkAndBombOnly) {
    fillRecords();
    cc->PauseCheck();
    for (int slot : {0, 2, 5}) EXPECT_TRUE(paused(cc->m_Stone[slot].m_ObjectImage)) << "object " << slot;
    for (int i = 0; i < CCountFunc::kVehicles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(paused(cc->m_Vehicle[i].m_AlertImage));
        EXPECT_FALSE(paused(cc->m_Vehicle[i].m_VehicleImage));
    }
    EXPECT_TRUE(paused(cc->m_Vehicle[VEHICLE_BOMBER].m_BombImage));
    for (auto& w : cc->m_Weather) EXPECT_FALSE(paused(w.m_WeatherImage));
    EXPECT_FALSE(layer->isPaused());

    cc->ResumeCheck();
    for (int slot : {0, 2, 5}) EXPECT_FALSE(paused(cc->m_Stone[slot].m_ObjectImage));
    for (auto& v : cc->m_Vehicle) EXPECT_FALSE(paused(v.m_AlertImage));
    EXPECT_FALSE(paused(cc->m_Vehicle[VEHICLE_BOMBER].m_BombImage));
}

TEST_F(PauseReleaseTest, PauseLeavesTheFrameTimersAlone) {
    cc->m_Stone[1].m_ObjectImage = holder("obj_trapfire_1x3_00.png");
    cc->m_Stone[1].m_ObjectKind = OBJECT_TRAPFIRE_1X3;
    cc->m_Stone[1].m_ObjectTimer = 50;
    cc->m_AllyTimer = 7;
    cc->PauseCheck();
    cc->updateLandAnimation();  // a frame timer is not a timed action
    EXPECT_EQ(cc->m_Stone[1].m_ObjectTimer, 49);
    EXPECT_EQ(cc->m_AllyTimer, 7);
    cc->ResumeCheck();
}

TEST_F(PauseReleaseTest, PauseAndResumeOfAnEmptyBattleDoNothing) {
    cc->PauseCheck();
    cc->ResumeCheck();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// A burst's call-back and a falling bomb's call-back used to reach the
// battle state after the battle was left; the release stops them.
TEST_F(PauseReleaseTest, ReleaseStopsTheCallBacksOfRunningActions) {
    ImageDraw* trap = holder("obj_trapfire_1x3_00.png");
    cc->m_Stone[0].m_ObjectImage = trap;
    cc->m_Stone[0].m_ObjectKind = OBJECT_TRAPFIRE_1X3;
    cc->m_Stone[0].m_ObjectTimer = 1;
    cc->updateLandAnimation();
    ASSERT_TRUE(cc->m_Stone[0].m_Burning);
    ImageDraw* bomb = holder();
    cc->m_Vehicle[VEHICLE_BOMBER].m_BombImage = bomb;
    bool landed = false;
    bomb->m_Sprite->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                    eng::CallFunc::create([&landed] { landed = true; })));
    eng::Sprite* trapSprite = trap->m_Sprite;
    eng::Sprite* bombSprite = bomb->m_Sprite;
    engine().step(5);

    CCountFunc::release_instance();
    cc = nullptr;
    EXPECT_EQ(CCountFunc::instance, nullptr);
    EXPECT_EQ(trapSprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(bombSprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(trapSprite->getParent(), layer);  // the sprites stay with the battle layer
    EXPECT_EQ(bombSprite->getParent(), layer);
    engine().step(60);
    EXPECT_FALSE(landed);
}

TEST_F(PauseReleaseTest, ReleaseFreesTheHoldersButNotTheirSprites) {
    const int before = eng::Node::liveCount();
    fillRecords();
    const int holders = 3 + 3 * 2 + 1 + 6;
    EXPECT_EQ(eng::Node::liveCount(), before + 2 * holders);
    CCountFunc::release_instance();
    cc = nullptr;
    EXPECT_EQ(eng::Node::liveCount(), before - 1 + holders);  // the battle state itself is gone too
    EXPECT_EQ(layer->getChildrenCount(), size_t(holders));
}
