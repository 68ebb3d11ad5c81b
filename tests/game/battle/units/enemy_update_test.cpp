// An enemy's own frames: the hit-point bar's fade, walking and standing by
// category inside the walk limits, the art of every state, the death and
// panic sequences, and the turns and detour moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/units/EnemyFixture.h"

using eng::Point;
using units_test::EnemyTest;

namespace {

class EnemyUpdateTest : public EnemyTest {
protected:
    // An active enemy standing at map point `at` (its sprite moved with it).
    Enemy* activeAt(int kind, e_direction dir, Point at) {
        Enemy* e = landed(kind, dir);
        place(e, at);
        return e;
    }
    static void place(Enemy* e, Point at) {
        eng::Sprite* s = unitSprite(e);
        s->setPosition(s->getPositionX() + at.x - e->m_MapPos.x, s->getPositionY() + at.y - e->m_MapPos.y);
        e->m_MapPos = at;
    }
    // The sprite's offset from the map point: every move keeps it.
    static Point offset(const Enemy* e) {
        const Point p = unitSprite(e)->getPosition();
        return Point(p.x - e->m_MapPos.x, p.y - e->m_MapPos.y);
    }
};

}  // namespace

TEST_F(EnemyUpdateTest, TheBarOfAnUndamagedEnemyIsGoneFromThe51stFrame) {
    Enemy* e = add(11);
    frames(e, 50);
    EXPECT_EQ(spriteOf(e->m_HpImage)->getOpacity(), 5);
    EXPECT_EQ(spriteOf(e->m_HpBackImage)->getOpacity(), 5);
    frames(e);
    EXPECT_EQ(spriteOf(e->m_HpImage)->getOpacity(), 0);
    EXPECT_EQ(spriteOf(e->m_HpBackImage)->getOpacity(), 0);
    frames(e, 10);
    EXPECT_EQ(spriteOf(e->m_HpImage)->getOpacity(), 0);
    EXPECT_EQ(e->m_AniFrame, 61);
    EXPECT_EQ(e->m_ShotFrame, 61);
    // Dropping, it does not move by itself: only the parachute carries it.
    EXPECT_EQ(e->m_MapPos, Point(kCentreX + 228, kCentreY + 224));
}

TEST_F(EnemyUpdateTest, ABossTurnsBackAtTheLeftLimitWithoutMovingOnTheFrameOfTheTurn) {
    Enemy* boss = activeAt(1, DIRECT_LEFT, Point(16.5f, 300));
    const Point keep = offset(boss);
    frames(boss);
    EXPECT_FLOAT_EQ(boss->m_MapPos.x, 16.09f);
    frames(boss);
    EXPECT_FLOAT_EQ(boss->m_MapPos.x, 15.68f);
    EXPECT_EQ(boss->m_Direct, DIRECT_LEFT);
    frames(boss);
    EXPECT_FLOAT_EQ(boss->m_MapPos.x, 15.68f);
    EXPECT_EQ(boss->m_Direct, DIRECT_RIGHT);
    EXPECT_TRUE(unitSprite(boss)->isFlippedX());
    frames(boss);
    EXPECT_FLOAT_EQ(boss->m_MapPos.x, 16.09f);
    EXPECT_FLOAT_EQ(offset(boss).x, keep.x);
    EXPECT_FLOAT_EQ(offset(boss).y, keep.y);
}

TEST_F(EnemyUpdateTest, BossesAndGuardsTurnBackAtEveryLimitAndDogsStopThere) {
    d_GameBGResizeWidth = 2;  // right limit 944
    d_GameBGResizeHeight = 2; // upper limit 646
    struct Case {
        const char* name;
        int kind;
        e_direction dir;
        Point at;
        e_direction after;  // the direction once the limit is reached
    } cases[] = {
        {"guard down", 21, DIRECT_DOWN, Point(300, -15), DIRECT_UP},
        {"guard left", 22, DIRECT_LEFT, Point(16, 300), DIRECT_RIGHT},
        {"boss up", 3, DIRECT_UP, Point(300, 646), DIRECT_DOWN},
        {"boss right", 4, DIRECT_RIGHT, Point(944, 300), DIRECT_LEFT},
        {"dog down", 37, DIRECT_DOWN, Point(300, -15), DIRECT_DOWN},
        {"dog up", 38, DIRECT_UP, Point(300, 646), DIRECT_UP},
        {"dog right", 37, DIRECT_RIGHT, Point(944, 300), DIRECT_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = activeAt(c.kind, c.dir, c.at);
        frames(e, 4);
        EXPECT_EQ(e->m_Direct, c.after);
        if (c.after == c.dir) {
            EXPECT_EQ(e->m_MapPos, c.at);  // the dog stands at the limit
        } else {
            // Turned on the first frame, walking away on the three after it.
            const float moved = 3 * e->m_Speed;
            EXPECT_NEAR(std::abs(e->m_MapPos.x - c.at.x) + std::abs(e->m_MapPos.y - c.at.y), moved, 1e-3);
        }
    }

    // Inside the limits by a hair, they still step.
    Enemy* guard = activeAt(21, DIRECT_RIGHT, Point(943.9f, 300));
    frames(guard);
    EXPECT_FLOAT_EQ(guard->m_MapPos.x, 943.9f + 0.59f);
    EXPECT_EQ(guard->m_Direct, DIRECT_RIGHT);
}

TEST_F(EnemyUpdateTest, ADogAtALimitWalksOnTheSpotUntilItIsTurned) {
    loadArt();
    Enemy* dog = activeAt(37, DIRECT_UP, Point(300, 710));
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        frames(dog);
        if (dog->m_AniFrame % 5 == 0) shown.push_back(art(dog));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"D3_1_go1.png", "D3_1_go2.png", "D3_1_go3.png", "D3_1_go0.png"}));
    EXPECT_EQ(dog->m_MapPos, Point(300, 710));
    // Turned away from the limit it walks again, at its own speed.
    dog->SetDirectUnit(DIRECT_DOWN);
    frames(dog);
    EXPECT_FLOAT_EQ(dog->m_MapPos.y, 710 - 1.5f);
}

TEST_F(EnemyUpdateTest, EnemySoldiersNeverMoveAndIdleInTheirSpawnFacing) {
    loadArt();
    struct Case {
        e_direction dir;
        const char* at5;
        const char* at10;
    } cases[] = {
        {DIRECT_DOWN, "B1_2_wait1.png", "B1_2_wait2.png"},
        {DIRECT_LEFT, "B2_2_wait1.png", "B2_2_wait2.png"},
        {DIRECT_UP, "B3_2_wait1.png", "B3_2_wait2.png"},
        {DIRECT_RIGHT, "B2_2_wait1.png", "B2_2_wait2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        Enemy* soldier = landed(12, c.dir);
        const Point at = soldier->m_MapPos;
        const Point sprite = unitSprite(soldier)->getPosition();
        frames(soldier, 4);
        EXPECT_EQ(art(soldier), std::string("B") + (c.dir == DIRECT_UP ? "3" : c.dir == DIRECT_DOWN ? "1" : "2") +
                                    "_2_go0.png");
        frames(soldier);
        EXPECT_EQ(art(soldier), c.at5);
        frames(soldier, 5);
        EXPECT_EQ(art(soldier), c.at10);
        // Turns are ignored, also the detour moves.
        soldier->SetDirectUnit(c.dir == DIRECT_LEFT ? DIRECT_UP : DIRECT_LEFT);
        soldier->SetDirectUnit(DIRECT_DETOUR_LEFT);
        frames(soldier, 30);
        EXPECT_EQ(soldier->m_Direct, c.dir);
        EXPECT_EQ(soldier->m_DetourDirect, DIRECT_NONE);
        EXPECT_EQ(soldier->m_MapPos, at);
        EXPECT_EQ(unitSprite(soldier)->getPosition(), sprite);
        EXPECT_EQ(unitSprite(soldier)->isFlippedX(), c.dir == DIRECT_RIGHT);
    }
}

TEST_F(EnemyUpdateTest, WalkingArtAndDepthFollowTheDirectionTheFrameStartedWith) {
    loadArt();
    // A guard turned from up to down on a swap frame shows its back until
    // the next swap.
    Enemy* guard = activeAt(25, DIRECT_UP, Point(300, 710));
    guard->m_AniFrame = 4;
    frames(guard);  // frame 5: the turn, then the art of the up row
    EXPECT_EQ(guard->m_Direct, DIRECT_DOWN);
    EXPECT_EQ(art(guard), "B3_5_go1.png");
    frames(guard, 4);
    EXPECT_EQ(art(guard), "B3_5_go1.png");
    frames(guard);
    EXPECT_EQ(art(guard), "B1_5_go2.png");

    // Vertical moves keep the depth: 748 - map y, the poison mark just above.
    Enemy* boss = activeAt(6, DIRECT_DOWN, Point(300, 400.2f));
    boss->m_PoisonImage =
        new ImageDraw(unitSprite(boss), "effect_poison00.png", Point(0.5f, 0), 255, Point(32, 0), 100);
    frames(boss);
    EXPECT_EQ(unitSprite(boss)->getLocalZOrder(), 748 - 399);
    EXPECT_EQ(spriteOf(boss->m_PoisonImage)->getLocalZOrder(), 748 - 399 + 1);
    // Sideways moves leave it.
    Enemy* side = activeAt(21, DIRECT_LEFT, Point(300, 400));
    const int z = unitSprite(side)->getLocalZOrder();
    frames(side, 10);
    EXPECT_EQ(unitSprite(side)->getLocalZOrder(), z);
    EXPECT_EQ(art(side), "B2_1_go2.png");
}

TEST_F(EnemyUpdateTest, TurningSetsTheMirroringTheArtAndTheRangeBox) {
    loadArt();
    struct Case {
        e_direction d;
        bool mirrored;
        const char* file;
        Point range, anchor, position;
    } cases[] = {
        {DIRECT_DOWN, false, "BB1_1_go2.png", Point(156, 252), Point(0.5f, 1), Point(32, 12)},
        {DIRECT_LEFT, false, "BB2_1_go2.png", Point(252, 156), Point(1, 0.5f), Point(12, 32)},
        {DIRECT_UP, false, "BB3_1_go2.png", Point(156, 252), Point(0.5f, 0), Point(32, 52)},
        {DIRECT_RIGHT, true, "BB2_1_go2.png", Point(252, 156), Point(0, 0.5f), Point(52, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        // Facing the opposite way first, the flash still showing.
        const e_direction from = static_cast<e_direction>(c.d <= 2 ? c.d + 2 : c.d - 2);
        Enemy* boss = landed(1, from);
        boss->m_AniFrame = 12;  // frame (12 / 5) % 4 = 2
        boss->SetDirectUnit(c.d);
        EXPECT_EQ(boss->m_Direct, c.d);
        EXPECT_EQ(boss->m_DetourDirect, DIRECT_NONE);
        EXPECT_EQ(unitSprite(boss)->isFlippedX(), c.mirrored);
        EXPECT_EQ(art(boss), c.file);
        EXPECT_EQ(boss->m_Range, c.range);
        eng::Sprite* flash = spriteOf(boss->m_RangeImage);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->getAnchorPoint(), c.anchor);
        EXPECT_EQ(flash->getPosition(), c.position);
        EXPECT_EQ(flash->getScaleX(), c.range.x);
        EXPECT_EQ(flash->getScaleY(), c.range.y);
    }

    // A dog turns its art but keeps its range box.
    Enemy* dog = landed(38, DIRECT_LEFT);
    dog->SetDirectUnit(DIRECT_DOWN);
    EXPECT_EQ(art(dog), "D1_2_go0.png");
    EXPECT_EQ(dog->m_Range, Point(480, 320));

    // Not active, or the way it already goes: nothing changes.
    Enemy* falling = add(21, DIRECT_LEFT);
    falling->SetDirectUnit(DIRECT_UP);
    EXPECT_EQ(falling->m_Direct, DIRECT_LEFT);
    Enemy* guard = landed(21, DIRECT_LEFT);
    guard->SetDirectUnit(DIRECT_LEFT);
    EXPECT_EQ(art(guard), "B2_1_go0.png");
    guard->m_UnitState = UNIT_STATE_HALT;
    guard->SetDirectUnit(DIRECT_UP);
    EXPECT_EQ(guard->m_Direct, DIRECT_LEFT);
}

TEST_F(EnemyUpdateTest, ADetourGoesAtHalfSpeedKeepsTheFacingAndStepsBackWhenItEnds) {
    loadArt();
    Enemy* guard = activeAt(21, DIRECT_UP, Point(16.2f, 300));
    guard->SetDirectUnit(DIRECT_DETOUR_LEFT);
    EXPECT_EQ(guard->m_Direct, DIRECT_DETOUR_LEFT);
    EXPECT_EQ(guard->m_DetourDirect, DIRECT_UP);
    EXPECT_EQ(art(guard), "B3_1_go0.png");
    EXPECT_EQ(guard->m_Range, Point(130, 210));  // the facing's box stays

    frames(guard);
    EXPECT_FLOAT_EQ(guard->m_MapPos.x, 16.2f - 0.295f);
    // At the limit it stands, still on its detour.
    frames(guard, 5);
    EXPECT_FLOAT_EQ(guard->m_MapPos.x, 16.2f - 0.295f);
    EXPECT_EQ(guard->m_Direct, DIRECT_DETOUR_LEFT);
    EXPECT_EQ(art(guard), "B3_1_go1.png");  // walking on the spot, facing up

    // Sent the way it keeps facing: ignored.
    guard->SetDirectUnit(DIRECT_UP);
    EXPECT_EQ(guard->m_Direct, DIRECT_DETOUR_LEFT);
    EXPECT_EQ(guard->m_DetourDirect, DIRECT_UP);
    // Any other way: one full step back against the kept facing first.
    const Point before = guard->m_MapPos;
    const Point keep = offset(guard);
    guard->SetDirectUnit(DIRECT_RIGHT);
    EXPECT_EQ(guard->m_Direct, DIRECT_RIGHT);
    EXPECT_EQ(guard->m_DetourDirect, DIRECT_NONE);
    EXPECT_FLOAT_EQ(guard->m_MapPos.x, before.x);
    EXPECT_FLOAT_EQ(guard->m_MapPos.y, before.y - 0.59f);
    EXPECT_FLOAT_EQ(offset(guard).y, keep.y);

    // Up or down past an obstacle while facing sideways: the side view,
    // mirrored when facing right.
    Enemy* boss = activeAt(2, DIRECT_RIGHT, Point(300, 300));
    boss->SetDirectUnit(DIRECT_DETOUR_UP);
    EXPECT_EQ(boss->m_DetourDirect, DIRECT_RIGHT);
    EXPECT_TRUE(unitSprite(boss)->isFlippedX());
    EXPECT_EQ(art(boss), "BB2_2_go0.png");
    frames(boss, 20);
    EXPECT_FLOAT_EQ(boss->m_MapPos.y, 300 + 20 * 0.245f);
    EXPECT_EQ(unitSprite(boss)->getLocalZOrder(), 748 - 304);
    EXPECT_EQ(art(boss), "BB2_2_go0.png");
}

TEST_F(EnemyUpdateTest, ADyingUnitSpinsFallsAndFadesUntilItIsFinishedOnFrame109) {
    loadArt();
    struct Frame {
        int at;
        const char* file;
        bool mirrored;
    } timeline[] = {
        {4, "B2_4_go0.png", true},      {5, "B2_4_death0.png", false}, {10, "B3_4_death0.png", false},
        {15, "B2_4_death0.png", true},  {20, "B1_4_death0.png", false}, {25, "B2_4_death0.png", false},
        {30, "B3_4_death0.png", false}, {35, "B2_4_death0.png", true},  {40, "B1_4_death0.png", true},
        {45, "B1_4_death1.png", true},  {50, "B1_4_death2.png", true},  {55, "B1_4_death3.png", true},
    };
    // Killed while mirrored (facing right).
    Enemy* guard = landed(24, DIRECT_RIGHT);
    guard->DamageUnit(100000);
    ASSERT_EQ(guard->m_UnitState, UNIT_STATE_DYING);
    int done = 0;
    for (const Frame& f : timeline) {
        SCOPED_TRACE(f.at);
        frames(guard, f.at - done);
        done = f.at;
        EXPECT_EQ(art(guard), f.file);
        EXPECT_EQ(unitSprite(guard)->isFlippedX(), f.mirrored);
    }
    frames(guard, 59 - done);
    EXPECT_EQ(unitSprite(guard)->getOpacity(), 255);
    frames(guard);
    EXPECT_EQ(unitSprite(guard)->getOpacity(), 250);
    frames(guard, 48);  // frame 108
    EXPECT_EQ(unitSprite(guard)->getOpacity(), 10);
    EXPECT_FALSE(guard->isDestroyUnit());
    frames(guard);
    EXPECT_EQ(unitSprite(guard)->getOpacity(), 5);
    EXPECT_TRUE(guard->isDestroyUnit());
    // Waiting for the unit manager it fades to 0 and stays there.
    frames(guard, 5);
    EXPECT_EQ(unitSprite(guard)->getOpacity(), 0);

    // A dog dies in the dog art; a hitman boss that dies hidden is finished
    // on frame 78.
    Enemy* dog = landed(38, DIRECT_DOWN);
    dog->DamageUnit(100000);
    frames(dog, 10);
    EXPECT_EQ(art(dog), "D3_2_death0.png");
    Enemy* hitman = landed(8, DIRECT_DOWN);
    hitman->DamageUnit(100000);
    frames(hitman, 77);
    EXPECT_FALSE(hitman->isDestroyUnit());
    frames(hitman);
    EXPECT_TRUE(hitman->isDestroyUnit());
    EXPECT_EQ(art(hitman), "BB1_8_death3.png");
}

TEST_F(EnemyUpdateTest, APanicSpinsTheGuardFor80FramesAndSendsItOffAnyWay) {
    loadArt();
    // The draw that ends the panic, known beforehand.
    eng::srand(11);
    const e_direction next = static_cast<e_direction>(eng::rand() % 4 + 1);
    eng::srand(11);

    Enemy* guard = activeAt(23, next, Point(300, 300));
    battle->m_Wave = 2;
    guard->LvupUnit();
    guard->SetUnitState(UNIT_STATE_PANIC);
    const Point at = guard->m_MapPos;
    frames(guard, 15);
    EXPECT_EQ(art(guard), "B2_3_death0.png");
    EXPECT_TRUE(unitSprite(guard)->isFlippedX());
    frames(guard, 5);
    EXPECT_EQ(art(guard), "B1_3_death0.png");
    EXPECT_FALSE(unitSprite(guard)->isFlippedX());
    frames(guard, 59);  // frame 79
    EXPECT_EQ(guard->m_UnitState, UNIT_STATE_PANIC);
    EXPECT_EQ(guard->m_MapPos, at);  // it does not move
    EXPECT_NE(guard->m_PanicImage, nullptr);
    EXPECT_NE(guard->m_PanicImage2, nullptr);

    frames(guard);  // frame 80
    EXPECT_EQ(guard->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(guard->m_PanicImage, nullptr);
    EXPECT_EQ(guard->m_PanicImage2, nullptr);
    EXPECT_TRUE(childrenShowing(unitSprite(guard), "effect_panic.png").empty());
    EXPECT_TRUE(childrenShowing(unitSprite(guard), "effect_panic2.png").empty());
    // The same direction as before the panic is taken all the same.
    EXPECT_EQ(guard->m_Direct, next);
    EXPECT_EQ(guard->m_DetourDirect, DIRECT_NONE);
    EXPECT_EQ(unitSprite(guard)->isFlippedX(), next == DIRECT_RIGHT);
    // A new flash for the new facing: the landing's, still fading, makes way.
    ASSERT_NE(guard->m_RangeImage, nullptr);
    EXPECT_EQ(childrenShowing(unitSprite(guard), "1pixel.png").size(), 1u);
    EXPECT_EQ(spriteOf(guard->m_RangeImage)->getOpacity(), 200);
    frames(guard);
    EXPECT_NE(guard->m_MapPos, at);  // walking again
}
