// Player-side units frame by frame: the walk inside its limits, cover and
// wind, the depth of a unit on the map, the art frame by view and pose, the
// death spin and fade, the hit-point bar's fade, and turning (with detours).
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/units/CharacterFixture.h"

using character_test::CharacterTest;
using eng::Point;

namespace {

// The fixture gives three starting points: make for a unit still dropping, landed for one that
// waits or is halted, active for one that walks. Tests run update up to the frame before an event,
// check, and add a single frame, so an event that moves by one frame fails here.
class CharacterUpdateTest : public CharacterTest {};

std::string dirName(int d) { return "direction " + std::to_string(d); }

}  // namespace

// The limit is compared with the position before the step, so a unit just inside it still takes
// one whole step and ends past it. A commander at x 16.5 with the left limit 16 goes to 15.22 and
// stays there for the other three updates; clamping it to 16 would fail the case.
TEST_F(CharacterUpdateTest, AUnitStepsUpToItsWalkLimitAndNoFurther) {
    d_GameBGResizeWidth = 2;   // right limits 944 (commanders) and 939 (soldiers)
    d_GameBGResizeHeight = 4;  // top limit 582
    struct Case {
        int kind;  // 1 a rifle commander (1.28 a frame), 11 a rifle soldier (1.05)
        e_direction dir;
        Point start;
        Point last;  // where it stops, after one more step
    };
    const Case cases[] = {
        {1, DIRECT_LEFT, Point(16.5f, 300), Point(16.5f - 1.28f, 300)},
        {11, DIRECT_LEFT, Point(21.5f, 300), Point(21.5f - 1.05f, 300)},
        {1, DIRECT_DOWN, Point(400, -14.5f), Point(400, -14.5f - 1.28f)},
        {11, DIRECT_DOWN, Point(400, -9.5f), Point(400, -9.5f - 1.05f)},
        {1, DIRECT_UP, Point(400, 581.5f), Point(400, 581.5f + 1.28f)},
        {11, DIRECT_UP, Point(400, 581.5f), Point(400, 581.5f + 1.05f)},
        {1, DIRECT_RIGHT, Point(943.5f, 300), Point(943.5f + 1.28f, 300)},
        {11, DIRECT_RIGHT, Point(938.5f, 300), Point(938.5f + 1.05f, 300)},
        {1, DIRECT_LEFT, Point(16, 300), Point(16, 300)},  // at the limit: no step at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + dirName(c.dir));
        Character* unit = active(c.kind, c.dir);
        // Only the map position is moved; the sprite stays where the fixture put it. That is why
        // the sprite is judged by how far it gets from its own start, which must equal the change
        // on the map.
        unit->m_MapPos = c.start;
        eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
        const Point from = sprite->getPosition();
        update(unit, 4);
        EXPECT_FLOAT_EQ(unit->m_MapPos.x, c.last.x);
        EXPECT_FLOAT_EQ(unit->m_MapPos.y, c.last.y);
        EXPECT_NEAR(sprite->getPositionX() - from.x, c.last.x - c.start.x, 1e-4);
        EXPECT_NEAR(sprite->getPositionY() - from.y, c.last.y - c.start.y, 1e-4);
        // Blocked, it still walks on the spot.
        update(unit, 1);
        EXPECT_NE(art(unit).find("_go1.png"), std::string::npos) << art(unit);
    }
}

// Cover halves the speed and so does a detour; both together leave a quarter, 1.28 to 0.32. Wind
// adds its force times the speed, 0.5 x 1.28 = 0.64, along the axis of the move only.
TEST_F(CharacterUpdateTest, CoverHalvesTheStepAndWindPushesAlongTheMovesOwnAxis) {
    struct Case {
        int direct;
        int detourFacing;
        int inCover;
        Point wind;
        Point delta;  // per frame, for the rifle commander's 1.28
    };
    // The detour to the left in a wind of 0.5 stands still: -1.28 / 2 + 0.5 x 1.28 = 0. If the
    // detour halved the wind as well, the unit would creep left by 0.32. With no direction there
    // is no axis for the wind to push along, so the last case stays put.
    const Case cases[] = {
        {DIRECT_RIGHT, 0, 0, Point(0.5f, 0), Point(1.28f + 0.64f, 0)},
        {DIRECT_LEFT, 0, 0, Point(0.5f, 0), Point(-1.28f + 0.64f, 0)},
        {DIRECT_UP, 0, 0, Point(0.5f, 0), Point(0, 1.28f)},  // not pushed sideways
        {DIRECT_UP, 0, 0, Point(0, -0.5f), Point(0, 1.28f - 0.64f)},
        {DIRECT_DOWN, 0, 1, Point(0, 0), Point(0, -0.64f)},
        {DIRECT_DETOUR_DOWN, DIRECT_LEFT, 1, Point(0, 0), Point(0, -0.32f)},
        {DIRECT_DETOUR_RIGHT, DIRECT_UP, 0, Point(0, 0), Point(0.64f, 0)},
        {DIRECT_DETOUR_LEFT, DIRECT_UP, 0, Point(0.5f, 0), Point(-0.64f + 0.64f, 0)},
        {DIRECT_NONE, 0, 0, Point(0.5f, 0.5f), Point(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dirName(c.direct) + " cover " + std::to_string(c.inCover));
        Character* unit = active(1, DIRECT_RIGHT);
        // Stored directly, since SetDirectUnit also swaps the art and the range box and, on
        // leaving a detour, moves the unit back. Here the deltas may hold nothing but the frame's
        // own move.
        unit->m_Direct = static_cast<e_direction>(c.direct);
        unit->m_DetourDirect = static_cast<e_direction>(c.detourFacing);
        unit->m_InCover = c.inCover;
        // The wind belongs to the battle and carries over from one case to the next, so a case
        // without wind has to write its zero.
        battle->m_WindForce = c.wind;
        eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
        const Point from = sprite->getPosition();
        const Point mapFrom = unit->m_MapPos;
        update(unit, 1);
        EXPECT_NEAR(sprite->getPositionX() - from.x, c.delta.x, 1e-4);
        EXPECT_NEAR(sprite->getPositionY() - from.y, c.delta.y, 1e-4);
        EXPECT_NEAR(unit->m_MapPos.x - mapFrom.x, c.delta.x, 1e-4);
        EXPECT_NEAR(unit->m_MapPos.y - mapFrom.y, c.delta.y, 1e-4);
    }
}

TEST_F(CharacterUpdateTest, UpAndDownMovesSetTheDepthOfTheUnitAndItsMarksEvenWhenBlocked) {
    Character* unit = active(11, DIRECT_UP);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    unit->m_PoisonImage = new ImageDraw(sprite, "effect_poison00.png", Point(0.5f, 0), 255, Point(32, 0), 5);
    unit->m_FireImage = new ImageDraw(sprite, "effect_fire00.png", Point(0.5f, 0), 255, Point(32, 0), 5);
    unit->m_MapPos = Point(400, 300.5f);
    update(unit, 1);
    EXPECT_EQ(sprite->getLocalZOrder(), 748 - 301);  // 301.55
    EXPECT_EQ(unit->m_PoisonImage->m_Sprite->getLocalZOrder(), 748 - 301 + 1);
    EXPECT_EQ(unit->m_FireImage->m_Sprite->getLocalZOrder(), 748 - 301 + 1);

    unit->m_MapPos = Point(400, 800);  // beyond the top: no step, the depth still follows
    update(unit, 1);
    EXPECT_EQ(unit->m_MapPos, Point(400, 800));
    EXPECT_EQ(sprite->getLocalZOrder(), 748 - 800);

    unit->SetDirectUnit(DIRECT_LEFT);
    // Sideways moves leave y alone, so the depth is not worked out again. Changing y by hand makes
    // that visible: a fresh result would be 648, the kept one is -52.
    unit->m_MapPos = Point(400, 100);
    update(unit, 3);
    EXPECT_EQ(sprite->getLocalZOrder(), 748 - 800);  // sideways moves keep it
    EXPECT_EQ(unit->m_PoisonImage->m_Sprite->getLocalZOrder(), 748 - 800 + 1);
}

// The picture number is the clock divided by five, taken round four pictures: frames 5, 10, 15 and
// 20 give 1, 2, 3 and 0, and frame 25 gives 1 again. The clock is put at 0 first so that these
// swaps fall on known updates.
TEST_F(CharacterUpdateTest, AWaitingUnitCyclesItsFrontWaitFramesEveryFifthFrame) {
    Character* unit = landed(13);
    unit->m_AniFrame = 0;
    const char* expected[] = {"A1_3_wait1.png", "A1_3_wait2.png", "A1_3_wait3.png", "A1_3_wait0.png",
                              "A1_3_wait1.png"};
    const std::string before = art(unit);
    update(unit, 4);
    EXPECT_EQ(art(unit), before);  // frames 1-4: no swap
    for (const char* name : expected) {
        update(unit, 1);
        EXPECT_EQ(art(unit), name);
        update(unit, 4);
        EXPECT_EQ(art(unit), name);
    }
}

// The digit after the letters is the view: 1 front, 2 side, 3 back. Right has no art of its own
// and mirrors the side view, so left and right expect the same file. A doubled letter stands for a
// commander, AA2_1 against A2_1.
TEST_F(CharacterUpdateTest, HaltedAndActiveUnitsShowTheViewOfTheirDirectionInTheirPose) {
    Character* halted = landed(1, DIRECT_RIGHT, USER_PLAYER);
    halted->m_AniFrame = 0;
    update(halted, 5);
    EXPECT_EQ(art(halted), "AA2_1_wait1.png");
    EXPECT_EQ(halted->m_UnitImage->m_Sprite->getPosition(), Point(kCentreX, kCentreY));  // it does not walk
    EXPECT_TRUE(halted->m_UnitImage->m_Sprite->isFlippedX());

    struct Case {
        int direct;
        int detourFacing;
        const char* art;  // nullptr: the texture stays
    };
    // A detour is drawn in the view of the facing kept in m_DetourDirect, not of the way it moves:
    // down while facing left shows the side view. A detour along the facing's own axis, or no
    // direction, matches no view and leaves the texture in place.
    const Case cases[] = {
        {DIRECT_DOWN, 0, "A1_1_go1.png"},
        {DIRECT_LEFT, 0, "A2_1_go1.png"},
        {DIRECT_UP, 0, "A3_1_go1.png"},
        {DIRECT_RIGHT, 0, "A2_1_go1.png"},
        {DIRECT_DETOUR_DOWN, DIRECT_LEFT, "A2_1_go1.png"},
        {DIRECT_DETOUR_UP, DIRECT_RIGHT, "A2_1_go1.png"},
        {DIRECT_DETOUR_DOWN, DIRECT_DOWN, nullptr},
        {DIRECT_DETOUR_LEFT, DIRECT_UP, "A3_1_go1.png"},
        {DIRECT_DETOUR_RIGHT, DIRECT_DOWN, "A1_1_go1.png"},
        {DIRECT_NONE, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dirName(c.direct) + " facing " + std::to_string(c.detourFacing));
        Character* unit = active(11, DIRECT_DOWN);
        unit->m_Direct = static_cast<e_direction>(c.direct);
        unit->m_DetourDirect = static_cast<e_direction>(c.detourFacing);
        const std::string before = art(unit);
        update(unit, 5);
        EXPECT_EQ(art(unit), c.art ? std::string(c.art) : before);
    }
}

// Up to frame 55 the picture changes at each fifth frame: two turns through side, back, mirrored
// side and front until 40, then the fall. From 60 on each frame takes 5 off the opacity, so frame
// 108 has had 49 steps and shows 10, and frame 109 shows 5.
TEST_F(CharacterUpdateTest, ADyingUnitSpinsFallsFacingFrontFadesAndIsFinishedAtFrame109) {
    Character* unit = active(11, DIRECT_DOWN);
    unit->DamageUnit(100000);
    ASSERT_EQ(unit->m_UnitState, UNIT_STATE_DYING);
    eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
    struct Step {
        int frame;
        const char* art;
        bool mirrored;
    };
    // The front view is plain at frame 20 but mirrored at 40, and the fall keeps that mirroring.
    // The two turns are thus not alike, and the flip cannot be told from the view alone.
    const Step steps[] = {
        {5, "A2_1_death0.png", false},  {10, "A3_1_death0.png", false}, {15, "A2_1_death0.png", true},
        {20, "A1_1_death0.png", false}, {25, "A2_1_death0.png", false}, {30, "A3_1_death0.png", false},
        {35, "A2_1_death0.png", true},  {40, "A1_1_death0.png", true},  {45, "A1_1_death1.png", true},
        {50, "A1_1_death2.png", true},  {55, "A1_1_death3.png", true},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        // Stops one frame before the swap. The art read there must differ from the art a frame
        // later, which ties the swap to that very frame.
        update(unit, s.frame - frame - 1);
        const std::string before = art(unit);
        update(unit, 1);
        frame = s.frame;
        EXPECT_EQ(unit->m_AniFrame, s.frame);
        EXPECT_EQ(art(unit), s.art);
        EXPECT_NE(art(unit), before);
        EXPECT_EQ(sprite->isFlippedX(), s.mirrored);
        EXPECT_EQ(sprite->getOpacity(), 255);
    }
    update(unit, 4);  // to 59
    EXPECT_EQ(sprite->getOpacity(), 255);
    update(unit, 1);  // 60: the fade begins
    EXPECT_EQ(sprite->getOpacity(), 250);
    EXPECT_EQ(art(unit), "A1_1_death3.png");
    update(unit, 48);  // 108
    EXPECT_EQ(sprite->getOpacity(), 10);
    EXPECT_FALSE(unit->isDestroyUnit());
    update(unit, 1);  // 109
    EXPECT_EQ(sprite->getOpacity(), 5);
    EXPECT_TRUE(unit->isDestroyUnit());
    // Still listed, it fades to 0 and finishes again, with nothing left to take off.
    update(unit, 3);
    // The first of the three frames reaches 0 and the others must hold it. Opacity is set as an
    // unsigned byte, where another 5 off would wrap round to 251.
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_TRUE(unit->isDestroyUnit());
}

// The end depends on the opacity reached, not on a fixed frame, so a paler unit finishes sooner.
// From 100 the 18th step leaves 10, which is too much, and the 19th leaves 5; with the first step
// at frame 60 that is frame 78.
TEST_F(CharacterUpdateTest, TheFadeEndsOnceTheOpacityIsNineOrLess) {
    struct Case {
        int kind;
        int opacity;  // when the death starts; 0 keeps the unit's own
        int lastFrame;
    };
    // The start at 254 tests the bound itself: 49 steps leave exactly 9, which ends the fade at
    // frame 108. A bound of less than 9 would need one frame more.
    const Case cases[] = {
        {8, 0, 78},     // a captive hitman commander in stealth (100): 19 fade steps
        {11, 254, 108}, // 9 after 49 steps
        {11, 150, 88},  // protected after a continue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " opacity " + std::to_string(c.opacity));
        Character* unit = active(c.kind, DIRECT_DOWN);
        if (c.kind == 8) {
            ASSERT_EQ(unit->m_UnitImage->m_Sprite->getOpacity(), 100);
        }
        // Set before the blow, because the fade goes down from whatever opacity the sprite has and
        // does not begin again at 255.
        if (c.opacity) unit->m_UnitImage->m_Sprite->setOpacity(static_cast<uint8_t>(c.opacity));
        unit->DamageUnit(100000);
        update(unit, c.lastFrame - 1);
        EXPECT_FALSE(unit->isDestroyUnit());
        update(unit, 1);
        EXPECT_TRUE(unit->isDestroyUnit());
    }
}

// The bar loses 5 a frame. A new unit's bar is gone after 40 frames, so it starts from 200; a
// change of hit points puts it back to 255 and gives it 51. Its width is the share left: 600 - 150
// = 450, a scale of 0.75.
TEST_F(CharacterUpdateTest, TheHitPointBarFadesOutFromItsStartAndAgainAfterEveryChange) {
    Character* unit = make(11);
    eng::Sprite* bar = unit->m_HpImage->m_Sprite;
    eng::Sprite* back = unit->m_HpBackImage->m_Sprite;
    update(unit, 39);
    EXPECT_EQ(bar->getOpacity(), 5);
    EXPECT_EQ(back->getOpacity(), 5);
    update(unit, 1);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_EQ(back->getOpacity(), 0);
    update(unit, 5);
    EXPECT_EQ(bar->getOpacity(), 0);

    unit->DamageUnit(150);
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(back->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 450.0f / 600.0f);
    update(unit, 50);
    EXPECT_EQ(bar->getOpacity(), 5);
    update(unit, 1);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_EQ(back->getOpacity(), 0);
}

// Steering is what lets a halted commander walk, even along the direction it already has. It
// becomes active without the range flash that SetUnitState(UNIT_STATE_ACTIVE) brings, so a flash
// that has gone stays gone, and one still showing is turned instead of being joined by a second.
TEST_F(CharacterUpdateTest, TheHaltedCommandersFirstSteeringLetsItGoWithoutANewFlash) {
    Character* unit = landed(1, DIRECT_RIGHT, USER_PLAYER);
    frames(91);  // the halt's flash is gone
    TutorialState = 6;
    unit->m_FollowUser = false;
    unit->SetDirectUnit(DIRECT_RIGHT);
    EXPECT_EQ(unit->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(unit->m_Direct, DIRECT_RIGHT);
    EXPECT_TRUE(unit->m_UnitImage->m_Sprite->isFlippedX());
    EXPECT_EQ(unit->m_RangeImage, nullptr);
    EXPECT_EQ(TutorialState, 6);
    EXPECT_FALSE(unit->m_FollowUser);

    Character* other = landed(1, DIRECT_RIGHT, USER_PLAYER);
    other->SetDirectUnit(DIRECT_UP);  // its halt flash still shows: it turns with the unit
    EXPECT_EQ(other->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(other->m_Direct, DIRECT_UP);
    EXPECT_FALSE(other->m_UnitImage->m_Sprite->isFlippedX());
    EXPECT_EQ(art(other), "AA3_1_go0.png");
    EXPECT_EQ(other->m_Range, Point(130, 210));
    ASSERT_NE(other->m_RangeImage, nullptr);
    // The flash is one pixel stretched over the range box, so its scale equals the box in points.
    // Facing up, it is anchored at its lower middle, 20 above the unit's middle (32, 32), and
    // reaches upward from there.
    eng::Sprite* flash = other->m_RangeImage->m_Sprite;
    EXPECT_EQ(flash->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(flash->getPosition(), Point(32, 52));
    EXPECT_EQ(flash->getScaleX(), 130);
    EXPECT_EQ(flash->getScaleY(), 210);
    EXPECT_EQ(imagesOnUnit(other, "1pixel.png"), 1);
}

TEST_F(CharacterUpdateTest, SteeringDoesNothingWhileDroppingWaitingOrDying) {
    Character* dropping = make(1, DIRECT_RIGHT, USER_PLAYER);
    dropping->SetDirectUnit(DIRECT_UP);
    EXPECT_EQ(dropping->m_Direct, DIRECT_RIGHT);
    EXPECT_EQ(dropping->m_UnitState, UNIT_STATE_DROP);
    frames(25);
    EXPECT_EQ(dropping->m_UnitState, UNIT_STATE_HALT);  // the drop's end still halts it

    Character* waiting = landed(11);
    waiting->SetDirectUnit(DIRECT_LEFT);
    EXPECT_EQ(waiting->m_Direct, DIRECT_DOWN);

    Character* dying = active(11, DIRECT_DOWN);
    dying->DamageUnit(100000);
    // A turn swaps the art at once, without waiting for a fifth frame. In a dying unit that would
    // put a walking picture into the death spin.
    const std::string before = art(dying);
    dying->SetDirectUnit(DIRECT_RIGHT);
    EXPECT_EQ(dying->m_Direct, DIRECT_DOWN);
    EXPECT_EQ(dying->m_UnitState, UNIT_STATE_DYING);
    EXPECT_EQ(art(dying), before);
    EXPECT_FALSE(dying->m_UnitImage->m_Sprite->isFlippedX());
}

TEST_F(CharacterUpdateTest, ATurnShowsTheNewViewMirroredOnlyToTheRightAndReordersTheRangeBox) {
    struct Case {
        e_direction from;
        e_direction to;
        const char* art;  // frame 0: the clock stands at 0
        bool mirrored;
        Point range;  // the soldier rifle row: (200, 120)
    };
    // Down to up and right to left stay on one axis, so the box keeps its order; swapping its
    // sides at every turn would fail both. Right to left shows the same file before and after, and
    // only the cleared mirroring tells the turn.
    const Case cases[] = {
        {DIRECT_DOWN, DIRECT_LEFT, "A2_1_go0.png", false, Point(200, 120)},
        {DIRECT_DOWN, DIRECT_RIGHT, "A2_1_go0.png", true, Point(200, 120)},
        {DIRECT_DOWN, DIRECT_UP, "A3_1_go0.png", false, Point(120, 200)},
        {DIRECT_RIGHT, DIRECT_DOWN, "A1_1_go0.png", false, Point(120, 200)},
        {DIRECT_RIGHT, DIRECT_LEFT, "A2_1_go0.png", false, Point(200, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dirName(c.from) + " to " + std::to_string(c.to));
        Character* unit = active(11, c.from);
        unit->SetDirectUnit(c.to);
        EXPECT_EQ(unit->m_Direct, c.to);
        EXPECT_EQ(unit->m_DetourDirect, DIRECT_NONE);
        EXPECT_EQ(art(unit), c.art);
        EXPECT_EQ(unit->m_UnitImage->m_Sprite->isFlippedX(), c.mirrored);
        EXPECT_EQ(unit->m_Range, c.range);
        // Along the new direction again: nothing.
        unit->m_AniFrame = 5;
        unit->SetDirectUnit(c.to);
        EXPECT_EQ(art(unit), c.art);
    }
}

// During a detour m_Direct holds the way of the move and m_DetourDirect the facing from before.
// Art, mirroring, range box and flash follow the facing, so it has to be kept when m_Direct is
// overwritten.
TEST_F(CharacterUpdateTest, ADetourMoveKeepsTheFacingItsArtAndItsRangeBox) {
    struct Case {
        e_direction facing;
        e_direction detour;
        const char* art;  // nullptr: the texture stays
        bool mirrored;
    };
    const Case cases[] = {
        {DIRECT_LEFT, DIRECT_DETOUR_DOWN, "A2_1_go0.png", false},
        {DIRECT_RIGHT, DIRECT_DETOUR_UP, "A2_1_go0.png", true},
        {DIRECT_DOWN, DIRECT_DETOUR_LEFT, "A1_1_go0.png", false},
        {DIRECT_UP, DIRECT_DETOUR_RIGHT, "A3_1_go0.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dirName(c.facing) + " detour " + std::to_string(c.detour));
        Character* unit = active(11, c.facing);
        unit->SetUnitState(UNIT_STATE_ACTIVE);  // a range flash to watch
        eng::Sprite* flash = unit->m_RangeImage->m_Sprite;
        const Point flashAt = flash->getPosition();
        const Point range = unit->m_Range;
        const Point from = unit->m_UnitImage->m_Sprite->getPosition();
        unit->m_AniFrame = 0;
        unit->SetDirectUnit(c.detour);
        EXPECT_EQ(unit->m_Direct, c.detour);
        EXPECT_EQ(unit->m_DetourDirect, c.facing);
        EXPECT_EQ(art(unit), c.art);
        EXPECT_EQ(unit->m_UnitImage->m_Sprite->isFlippedX(), c.mirrored);
        EXPECT_EQ(unit->m_Range, range);
        EXPECT_EQ(flash->getPosition(), flashAt);
        EXPECT_EQ(flash->getScaleX(), range.x);
        EXPECT_EQ(unit->m_UnitImage->m_Sprite->getPosition(), from);  // no step back when one starts

        // A swipe along the kept facing leaves the detour running.
        unit->SetDirectUnit(c.facing);
        EXPECT_EQ(unit->m_Direct, c.detour);
        EXPECT_EQ(unit->m_DetourDirect, c.facing);
    }
}

// Leaving a detour moves the unit by one step plus 2 points, against the kept facing. Neither the
// detour's way nor the new direction counts: a unit facing up goes down by 3.05 even when it is
// swiped to the left.
TEST_F(CharacterUpdateTest, TurningOutOfADetourFirstStepsBackAgainstTheKeptFacing) {
    struct Case {
        e_direction facing;
        e_direction detour;
        e_direction swipe;
        Point back;  // the rifle soldier's 1.05 + 2
        const char* art;
        bool mirrored;
        Point range;
    };
    const Case cases[] = {
        {DIRECT_LEFT, DIRECT_DETOUR_DOWN, DIRECT_RIGHT, Point(3.05f, 0), "A2_1_go0.png", true, Point(200, 120)},
        {DIRECT_RIGHT, DIRECT_DETOUR_UP, DIRECT_DOWN, Point(-3.05f, 0), "A1_1_go0.png", false, Point(120, 200)},
        {DIRECT_DOWN, DIRECT_DETOUR_LEFT, DIRECT_UP, Point(0, 3.05f), "A3_1_go0.png", false, Point(120, 200)},
        {DIRECT_UP, DIRECT_DETOUR_RIGHT, DIRECT_LEFT, Point(0, -3.05f), "A2_1_go0.png", false, Point(200, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dirName(c.facing) + " swiped " + std::to_string(c.swipe));
        Character* unit = active(11, c.facing);
        unit->SetDirectUnit(c.detour);
        eng::Sprite* sprite = unit->m_UnitImage->m_Sprite;
        const Point from = sprite->getPosition();
        const Point mapFrom = unit->m_MapPos;
        unit->SetDirectUnit(c.swipe);
        EXPECT_NEAR(sprite->getPositionX() - from.x, c.back.x, 1e-4);
        EXPECT_NEAR(sprite->getPositionY() - from.y, c.back.y, 1e-4);
        // The map position must take the same step as the sprite. Walk limits and depth work from
        // the map position, so a step given to the sprite alone would have them judge a place
        // where the unit is not shown.
        EXPECT_NEAR(unit->m_MapPos.x - mapFrom.x, c.back.x, 1e-4);
        EXPECT_NEAR(unit->m_MapPos.y - mapFrom.y, c.back.y, 1e-4);
        EXPECT_EQ(unit->m_Direct, c.swipe);
        EXPECT_EQ(unit->m_DetourDirect, DIRECT_NONE);
        EXPECT_EQ(art(unit), c.art);
        EXPECT_EQ(sprite->isFlippedX(), c.mirrored);
        EXPECT_EQ(unit->m_Range, c.range);
    }
}
