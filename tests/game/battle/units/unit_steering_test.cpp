// The moving enemies' steering: a boss walks at the nearest player-side unit
// (or sidesteps near it) and turns its guards with it, each dog turns towards
// its own nearest target; and the help marker of a captive off screen, held
// at the screen edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/units/UnitFixture.h"

using eng::Point;
using units_test::TestUnit;
using units_test::UnitDesc;

namespace {

const UnitDesc kBoss = {"boss", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kGuard = {"guard", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kDog = {"dog", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kEnemySoldier = {"enemy", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kSoldier = {"soldier", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE};
const UnitDesc kPlayer = {"player", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_ACTIVE};

UnitDesc named(UnitDesc desc, const char* name, e_UnitState state = UNIT_STATE_ACTIVE) {
    desc.name = name;
    desc.state = state;
    return desc;
}

std::string turn(const char* name, int d) { return std::string(name) + " SetDirectUnit " + std::to_string(d); }

// Seeds whose first draw is even and odd.
struct Seeds {
    long even = -1;
    long odd = -1;
};
Seeds paritySeeds() {
    Seeds s;
    for (long n = 1; s.even < 0 || s.odd < 0; ++n) {
        eng::srand(n);
        (eng::rand() % 2 == 0 ? s.even : s.odd) = n;
    }
    return s;
}

class SteeringTest : public units_test::UnitsTest {
protected:
    void clearUnits() {
        for (CUnit* unit : manager->m_UnitList) delete unit;
        manager->m_UnitList.clear();
        log.clear();
    }
    std::vector<std::string> turns() const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.find(" SetDirectUnit ") != std::string::npos) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST_F(SteeringTest, ABossWalksAtItsTargetOrSidestepsAtRandomWithinEightyPoints) {
    const Seeds seeds = paritySeeds();
    const Point boss(300, 300);
    struct Case {
        Point offset;  // the target from the boss
        long seed;
        e_direction expected;
    };
    const Case cases[] = {
        // Farther than 80: straight at it, along the larger offset.
        {{0, 100}, seeds.even, DIRECT_UP},      {{0, -100}, seeds.even, DIRECT_DOWN},
        {{100, 0}, seeds.even, DIRECT_RIGHT},   {{-100, 0}, seeds.even, DIRECT_LEFT},
        {{70, -71}, seeds.even, DIRECT_DOWN},   {{90, 90}, seeds.even, DIRECT_RIGHT},
        {{-90, 90}, seeds.even, DIRECT_LEFT},   {{0, 80}, seeds.odd, DIRECT_UP},
        // Nearer: across the line to it, by the parity of one draw.
        {{0, 50}, seeds.even, DIRECT_LEFT},     {{0, 50}, seeds.odd, DIRECT_RIGHT},
        {{10, -79}, seeds.odd, DIRECT_RIGHT},   {{50, 0}, seeds.even, DIRECT_UP},
        {{-50, 0}, seeds.odd, DIRECT_DOWN},     {{40, 40}, seeds.even, DIRECT_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target at (" + std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) + ")" +
                     (c.seed == seeds.even ? ", even draw" : ", odd draw"));
        clearUnits();
        add(kBoss, boss);
        add(kSoldier, Point(boss.x + c.offset.x, boss.y + c.offset.y));
        eng::srand(c.seed);
        manager->UpdateBossAI(0);
        EXPECT_EQ(turns(), (std::vector<std::string>{turn("boss", c.expected)}));
    }
}

TEST_F(SteeringTest, ABossDrawsOnlyWhenItSidestepsAndWithNoTargetSidestepsUpOrDown) {
    const Seeds seeds = paritySeeds();
    add(kBoss, Point(300, 300));
    add(kSoldier, Point(500, 300));
    eng::srand(3);
    const int first = eng::rand();
    eng::srand(3);
    manager->UpdateBossAI(0);
    EXPECT_EQ(eng::rand(), first) << "no draw at 200 points";

    // Only a halted commander, a captive and a unit dropping in: no target.
    clearUnits();
    add(kBoss, Point(300, 300));
    add(named(kPlayer, "halted", UNIT_STATE_HALT), Point(300, 500));
    add(named(kSoldier, "waiting", UNIT_STATE_WAIT_RESCUE), Point(500, 300));
    add(named(kSoldier, "dropping", UNIT_STATE_DROP), Point(300, 100));
    eng::srand(seeds.even);
    manager->UpdateBossAI(0);
    EXPECT_EQ(turns(), (std::vector<std::string>{turn("boss", DIRECT_UP)}));
    log.clear();
    eng::srand(seeds.odd);
    manager->UpdateBossAI(0);
    EXPECT_EQ(turns(), (std::vector<std::string>{turn("boss", DIRECT_DOWN)}));
}

TEST_F(SteeringTest, TheNearestActiveTargetWinsAndTheFirstOfTwoAtTheSameDistance) {
    add(kBoss, Point(300, 300));
    add(named(kSoldier, "far"), Point(300, 500));                     // 200 up
    add(named(kSoldier, "right"), Point(450, 300));                   // 150 right
    add(named(kSoldier, "left"), Point(150, 300));                    // 150 left, later
    add(named(kSoldier, "dying", UNIT_STATE_DYING), Point(300, 200));  // nearer but dying
    add(named(kGuard, "ally"), Point(300, 290));                      // its own side
    manager->UpdateBossAI(0);
    EXPECT_EQ(linesOf("boss SetDirectUnit"), (std::vector<std::string>{turn("boss", DIRECT_RIGHT)}));

    // A strictly nearer one, later in the list, takes over.
    log.clear();
    add(named(kSoldier, "near"), Point(300, 180));
    manager->UpdateBossAI(0);
    EXPECT_EQ(linesOf("boss SetDirectUnit"), (std::vector<std::string>{turn("boss", DIRECT_DOWN)}));
}

TEST_F(SteeringTest, ABossTurnsEveryActiveBossAndGuardButNeitherSoldiersDogsNorIdleGuards) {
    add(kBoss, Point(300, 300));
    add(named(kGuard, "far guard"), Point(2000, 2000));
    add(named(kGuard, "panicking guard", UNIT_STATE_PANIC), Point(310, 300));
    add(named(kGuard, "dropping guard", UNIT_STATE_DROP), Point(320, 300));
    add(kEnemySoldier, Point(330, 300));
    add(kDog, Point(340, 300));
    add(named(kSoldier, "target"), Point(300, 600));
    add(named(kBoss, "halted boss", UNIT_STATE_HALT), Point(300, 700));
    manager->UpdateBossAI(0);
    EXPECT_EQ(turns(), (std::vector<std::string>{turn("boss", DIRECT_UP), turn("far guard", DIRECT_UP)}));
}

TEST_F(SteeringTest, EachDogTurnsTowardsItsOwnTargetAndLeftWithNone) {
    add(named(kDog, "dog1"), Point(300, 300));
    add(named(kDog, "dog2"), Point(800, 800));
    add(named(kSoldier, "near dog1"), Point(300, 200));
    add(named(kSoldier, "near dog2"), Point(900, 850));
    add(kBoss, Point(500, 500));
    add(kGuard, Point(520, 500));
    eng::srand(5);
    const int first = eng::rand();
    eng::srand(5);
    manager->UpdateBossAI(1);
    EXPECT_EQ(turns(), (std::vector<std::string>{turn("dog1", DIRECT_DOWN), turn("dog2", DIRECT_RIGHT)}));
    EXPECT_EQ(eng::rand(), first) << "dogs draw nothing, even close by";

    // No target: dx = dy = 0, so left.
    clearUnits();
    add(kDog, Point(300, 300));
    add(named(kSoldier, "captive", UNIT_STATE_WAIT_RESCUE), Point(300, 310));
    manager->UpdateBossAI(1);
    EXPECT_EQ(turns(), (std::vector<std::string>{turn("dog", DIRECT_LEFT)}));

    // A dog close by goes straight at it; an offset as much across as along
    // counts as beside.
    clearUnits();
    add(kDog, Point(300, 300));
    add(kSoldier, Point(330, 330));
    manager->UpdateBossAI(1);
    EXPECT_EQ(turns(), (std::vector<std::string>{turn("dog", DIRECT_RIGHT)}));

    // Any other mode steers nobody.
    log.clear();
    manager->UpdateBossAI(2);
    manager->UpdateBossAI(-1);
    EXPECT_TRUE(turns().empty());
}

// --- the rescue marker ------------------------------------------------------------

namespace {

// The window is 568 x 320; the steered unit stands at the window centre,
// mid-map, unless a case moves its map point.
class RescueMarkerTest : public SteeringTest {
protected:
    RescueMarkerTest() {
        user = add(kPlayer, Point(284, 160));
        user->m_MapPos = Point(512, 384);
        waiting = add(named(kSoldier, "captive", UNIT_STATE_WAIT_RESCUE), Point(284, 160));
        waiting->m_HelpArrow = new ImageDraw(layer, "mark.png", Point(0.5f, 0.5f), 0, Point(0, 0), 1000);
    }
    eng::Sprite* marker() { return waiting->m_HelpArrow->m_Sprite; }
    void place(Point captive) { waiting->m_UnitImage->m_Sprite->setPosition(captive); }

    TestUnit* user = nullptr;
    TestUnit* waiting = nullptr;
};

}  // namespace

TEST_F(RescueMarkerTest, TheMarkerStandsAtTheScreenEdgeTowardsACaptiveOffScreen) {
    layer->setPosition(-100, -40);  // the camera offset
    struct Case {
        const char* where;
        Point captive;
        Point marker;
    };
    // Edges: x 30 - Lx or 538 - Lx, y 18 - Ly or 302 - Ly; else over the captive.
    const Case cases[] = {
        {"left", {284 - 300, 160}, {130, 190}},
        {"right", {284 + 300, 160}, {638, 190}},
        {"below", {300, 160 - 200}, {300, 58}},
        {"above", {300, 160 + 200}, {300, 342}},
        {"upper left", {284 - 300, 160 + 200}, {130, 342}},
        {"lower right", {284 + 300, 160 - 200}, {638, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        marker()->setOpacity(0);
        marker()->setPosition(0, 0);
        place(c.captive);
        manager->RescueUnitPosArrow(user, waiting);
        EXPECT_EQ(marker()->getPosition(), c.marker);
        EXPECT_EQ(marker()->getOpacity(), 255);
    }

    // Back in view: hidden in that same call, left where it was.
    place(Point(284 + 200, 160 + 100));
    manager->RescueUnitPosArrow(user, waiting);
    EXPECT_EQ(marker()->getOpacity(), 0);
    EXPECT_EQ(marker()->getPosition(), Point(638, 58));

    // A marker dimmed by some other hand keeps its opacity.
    marker()->setOpacity(120);
    place(Point(284 - 300, 160));
    manager->RescueUnitPosArrow(user, waiting);
    EXPECT_EQ(marker()->getOpacity(), 120);
}

TEST_F(RescueMarkerTest, ACaptiveJustBelowTheScreenKeepsItsMarkerOverItAndAHiddenOneHidden) {
    // 175 below the steered unit: off screen (more than 160) but within the
    // 30 points of slack below.
    place(Point(300, 160 - 175));
    manager->RescueUnitPosArrow(user, waiting);
    EXPECT_EQ(marker()->getPosition(), Point(300, 160 - 175 + 30));
    EXPECT_EQ(marker()->getOpacity(), 0);

    place(Point(300, 160 - 191));
    manager->RescueUnitPosArrow(user, waiting);
    EXPECT_EQ(marker()->getPosition(), Point(300, 18));
    EXPECT_EQ(marker()->getOpacity(), 255);

    // Exactly at half a screen away the captive is still in view.
    for (Point at : {Point(284 - 284, 160), Point(284 + 284, 160), Point(300, 0), Point(300, 320)}) {
        SCOPED_TRACE("captive at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        marker()->setOpacity(255);
        place(at);
        manager->RescueUnitPosArrow(user, waiting);
        EXPECT_EQ(marker()->getOpacity(), 0);
    }
}

TEST_F(RescueMarkerTest, NearAMapEdgeTheVisibleBandWidensByTheSteeredUnitsDistanceFromTheCentre) {
    struct Case {
        const char* what;
        int tilesOffW, tilesOffH;
        Point userMap;
        Point offset;  // steered unit minus captive
        bool shown;
    };
    const Case cases[] = {
        // 100 from the left edge: ox = 284 - 100 = 184, on both sides.
        {"left edge, inside", 0, 0, {100, 384}, {284 + 184, 0}, false},
        {"left edge, outside", 0, 0, {100, 384}, {284 + 185, 0}, true},
        {"left edge, other side", 0, 0, {100, 384}, {-(284 + 184), 0}, false},
        // 12 tiles off: 640 wide, 60 from the right edge: ox = 224.
        {"right edge, inside", 12, 0, {580, 384}, {-(284 + 224), 0}, false},
        {"right edge, outside", 12, 0, {580, 384}, {-(284 + 225), 0}, true},
        // 10 tiles off: 448 high, 48 from the top: oy = 112.
        {"top edge, inside", 0, 10, {512, 400}, {0, -(160 + 112)}, false},
        {"top edge, outside", 0, 10, {512, 400}, {0, -(160 + 113)}, true},
        {"bottom edge, inside", 0, 0, {512, 60}, {0, 160 + 100}, false},
        {"bottom edge, outside", 0, 0, {512, 60}, {0, 160 + 100 + 31}, true},  // past the slack below
        {"mid-map", 0, 0, {512, 384}, {285, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d_GameBGResizeWidth = c.tilesOffW;
        d_GameBGResizeHeight = c.tilesOffH;
        user->m_MapPos = c.userMap;
        marker()->setOpacity(c.shown ? 0 : 255);
        place(Point(284 - c.offset.x, 160 - c.offset.y));
        manager->RescueUnitPosArrow(user, waiting);
        EXPECT_EQ(marker()->getOpacity(), c.shown ? 255 : 0);
    }
}

// Off screen, with its marker already gone (rescued or dying): no marker is
// made for it and nothing on the field moves.
TEST_F(RescueMarkerTest, ACaptiveWithoutAMarkerIsLeftAlone) {
    waiting->m_HelpArrow.reset();
    place(Point(-400, 160));
    std::vector<Point> before;
    for (eng::Node* child : layer->getChildren()) before.push_back(child->getPosition());
    manager->RescueUnitPosArrow(user, waiting);
    EXPECT_EQ(waiting->m_HelpArrow, nullptr);
    std::vector<Point> after;
    for (eng::Node* child : layer->getChildren()) after.push_back(child->getPosition());
    EXPECT_EQ(after, before);
}
