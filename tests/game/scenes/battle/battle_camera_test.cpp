// The battle's camera: the follow of the steered unit by direction, cover
// and wind, inside the camera window only and never on its bounds; the
// tutorial's follow without cover and wind; a real commander kept at the
// window centre until the field's edge; the boss pan's clamped points and
// ratio, frame by frame in and back with the boss card for 2.7 s between;
// moving points that start on a window bound; and the hand-over pan in
// steps of 3 points with the mark and the banner at its arrival.
#include <cmath>
#include <string>
#include <vector>

#include "game/app/AppGlobals.h"
#include "game/battle/units/Character.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "tests/game/scenes/battle/BattleSceneFixture.h"

using eng::Point;
using battletest::StandInUnit;

namespace {

constexpr float kNear = 1e-4f;

// Every test plays on a field of 4 x 2 tiles taken off: the camera window
// is x in [284, 612] and y in [160, 544] (the window is 568 x 320).
constexpr int kResizeWidth = 4;
constexpr int kResizeHeight = 2;
constexpr float kLowX = 284, kHighX = 612, kLowY = 160, kHighY = 544;

class BattleCamera : public battletest::BattleSceneTest {
protected:
    BattleCamera() {
        startBattle();
        quietField();
        d_GameBGResizeWidth = kResizeWidth;
        d_GameBGResizeHeight = kResizeHeight;
        // The set-up's commander no longer counts as the steered one; it
        // stands halted out of every test's way.
        fallen = units().front();
        fallen->m_isUser = USER_AI;
        log.clear();
    }

    Point layerAt() { return battle()->getPosition(); }
    void placeLayer(Point p) { battle()->setPosition(p); }

    // A stand-in the player steers, at map point `map`.
    StandInUnit* addSteered(const std::string& name, Point map, e_UnitState s = UNIT_STATE_ACTIVE) {
        StandInUnit* unit = addStandIn(name, TEAM_A, UNIT_COMMANDER, USER_PLAYER, s);
        unit->m_MapPos = map;
        return unit;
    }
    StandInUnit* addBoss(Point map, int cls = 3) {
        StandInUnit* boss = addStandIn("boss", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE);
        boss->m_MapPos = map;
        boss->m_Class = cls;
        return boss;
    }

    // One frame of play that raises the boss flag: the pan's points are set
    // and the pan starts with the next frame.
    void bossLands() {
        toPlay();
        state()->m_BossAppear = true;
        engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_BOSS_SCROLL_IN);
    }

    static void expectNear(Point actual, Point expected) {
        EXPECT_NEAR(actual.x, expected.x, kNear);
        EXPECT_NEAR(actual.y, expected.y, kNear);
    }

    CUnit* fallen = nullptr;
};

}  // namespace

// --- the follow -----------------------------------------------------------------------------

TEST_F(BattleCamera, TheLayerMirrorsTheSteppedUnitWithCoverAndWindInsideTheWindowOnly) {
    struct Case {
        const char* what;
        int direct;
        int cover;
        Point map;
        Point move;
    };
    // Speed 2 and a wind force of (0.1, -0.2): the wind pushes by (0.2, -0.4).
    const Case cases[] = {
        {"down", DIRECT_DOWN, 0, {400, 300}, {0, 2.4f}},
        {"left in cover", DIRECT_LEFT, 1, {400, 300}, {0.8f, 0}},
        {"up", DIRECT_UP, 0, {400, 300}, {0, -1.6f}},
        {"right", DIRECT_RIGHT, 0, {400, 300}, {-2.2f, 0}},
        {"right in cover", DIRECT_RIGHT, 1, {400, 300}, {-1.2f, 0}},
        {"detour down", DIRECT_DETOUR_DOWN, 0, {400, 300}, {0, 1.4f}},
        {"detour left in cover", DIRECT_DETOUR_LEFT, 1, {400, 300}, {0.3f, 0}},
        {"detour up", DIRECT_DETOUR_UP, 0, {400, 300}, {0, -0.6f}},
        {"detour right", DIRECT_DETOUR_RIGHT, 0, {400, 300}, {-1.2f, 0}},
        {"no direction", DIRECT_NONE, 0, {400, 300}, {0, 0}},
        // Only the axis it walks along is tested.
        {"right, y off the window", DIRECT_RIGHT, 0, {400, 100}, {-2.2f, 0}},
        {"down, x off the window", DIRECT_DOWN, 0, {700, 300}, {0, 2.4f}},
        // Strictly inside: on a bound or beyond, the layer stands.
        {"left on the lower bound", DIRECT_LEFT, 0, {kLowX, 300}, {0, 0}},
        {"left just inside", DIRECT_LEFT, 0, {kLowX + 0.5f, 300}, {1.8f, 0}},
        {"right on the upper bound", DIRECT_RIGHT, 0, {kHighX, 300}, {0, 0}},
        {"right beyond", DIRECT_RIGHT, 0, {kHighX + 10, 300}, {0, 0}},
        {"down on the lower bound", DIRECT_DOWN, 0, {400, kLowY}, {0, 0}},
        {"up on the upper bound", DIRECT_UP, 0, {400, kHighY}, {0, 0}},
        {"up just inside", DIRECT_UP, 0, {400, kHighY - 0.5f}, {0, -1.6f}},
    };
    toPlay();
    state()->m_WindForce = Point(0.1f, -0.2f);
    // Cover comes from mud under the unit's feet, looked at every frame.
    CCountFunc::s_Stone& mud = state()->m_Stone[0];
    mud.m_ObjectKind = OBJECT_MUD;
    mud.m_Solid = false;
    StandInUnit* steered = addSteered("steered", Point(0, 0));
    steered->m_Speed = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steered->m_Direct = static_cast<e_direction>(c.direct);
        mud.m_WideFootprint = c.cover ? eng::Rect(-10000, -10000, 20000, 20000) : eng::Rect(0, 0, 0, 0);
        steered->m_MapPos = c.map;
        placeLayer(Point(-50, -40));
        engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_PLAY);
        expectNear(layerAt(), Point(-50, -40) + c.move);
    }
}

TEST_F(BattleCamera, TheFollowTakesTheFirstWalkingSteeredUnitOnly) {
    struct Case {
        const char* what;
        e_UnitState first;
        e_UnitState second;
        float moveX;
    };
    // The first goes right at speed 1, the second left at speed 3.
    const Case cases[] = {
        {"the first walks", UNIT_STATE_ACTIVE, UNIT_STATE_ACTIVE, -1},
        {"the first is halted", UNIT_STATE_HALT, UNIT_STATE_ACTIVE, 3},
        {"the first is dying", UNIT_STATE_DYING, UNIT_STATE_ACTIVE, 3},
        {"neither walks", UNIT_STATE_HALT, UNIT_STATE_DYING, 0},
    };
    toPlay();
    StandInUnit* first = addSteered("first", Point(400, 300));
    first->m_Direct = DIRECT_RIGHT;
    first->m_Speed = 1;
    StandInUnit* second = addSteered("second", Point(400, 300));
    second->m_Direct = DIRECT_LEFT;
    second->m_Speed = 3;
    // A walking unit the game runs is never followed.
    StandInUnit* ai = addStandIn("ai", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    ai->m_MapPos = Point(400, 300);
    ai->m_Direct = DIRECT_UP;
    ai->m_Speed = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->m_UnitState = c.first;
        second->m_UnitState = c.second;
        placeLayer(Point(0, 0));
        engine().step();
        expectNear(layerAt(), Point(c.moveX, 0));
    }
}

TEST_F(BattleCamera, TheTutorialFollowIgnoresCoverAndWind) {
    struct Case {
        int direct;
        Point move;
    };
    const Case cases[] = {
        {DIRECT_DOWN, {0, 2}},         {DIRECT_LEFT, {2, 0}},         {DIRECT_UP, {0, -2}},
        {DIRECT_RIGHT, {-2, 0}},       {DIRECT_DETOUR_DOWN, {0, 1}},  {DIRECT_DETOUR_LEFT, {1, 0}},
        {DIRECT_DETOUR_UP, {0, -1}},   {DIRECT_DETOUR_RIGHT, {-1, 0}}, {DIRECT_NONE, {0, 0}},
    };
    toPlay();
    TutorialState = TUTO_SWIPE_DOWN;
    state()->m_WindForce = Point(0.1f, -0.2f);
    StandInUnit* steered = addSteered("steered", Point(400, 300));
    steered->m_Speed = 2;
    // Mud under its feet: it walks in cover.
    CCountFunc::s_Stone& mud = state()->m_Stone[0];
    mud.m_ObjectKind = OBJECT_MUD;
    mud.m_Solid = false;
    mud.m_WideFootprint = eng::Rect(-10000, -10000, 20000, 20000);
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direct));
        steered->m_Direct = static_cast<e_direction>(c.direct);
        placeLayer(Point(0, 0));
        engine().step();
        expectNear(layerAt(), c.move);
    }
    // The same window test: on a bound nothing moves.
    steered->m_Direct = DIRECT_LEFT;
    steered->m_MapPos = Point(kLowX, 300);
    placeLayer(Point(0, 0));
    engine().step();
    EXPECT_EQ(layerAt(), Point(0, 0));
}

// A real commander walking right in the wind stays at the window's centre
// across the screen until its map point leaves the window; then the layer
// stops and the commander walks off centre.
TEST_F(BattleCamera, AWalkingCommanderStaysCentredUntilTheWindowEnds) {
    d_GameBGResizeWidth = 0;  // window x up to 740, walls up to 1008
    fallen->m_isUser = USER_PLAYER;
    engine().step(30);  // the drop-in is over; the commander waits halted
    ASSERT_EQ(fallen->m_UnitState, UNIT_STATE_HALT);
    state()->m_WindForce = Point(0.05f, 0);
    eng::Sprite* sprite = fallen->m_UnitImage->m_Sprite;
    const float centre = sprite->getPosition().x + layerAt().x;
    EXPECT_FLOAT_EQ(centre, 284);
    toPlay();
    engine().step(10);  // halted: no camera
    EXPECT_EQ(layerAt(), Point(0, 0));

    CUnitManager::instance->SetDirectCheck(DIRECT_RIGHT);
    ASSERT_EQ(fallen->m_UnitState, UNIT_STATE_ACTIVE);
    int frames = 0;
    while (fallen->m_MapPos.x < 740 && frames < 2000) {
        engine().step();
        ++frames;
        if (fallen->m_MapPos.x < 740) {
            ASSERT_NEAR(sprite->getPosition().x + layerAt().x, centre, 1e-2f) << frames;
        }
    }
    ASSERT_GE(fallen->m_MapPos.x, 740);
    ASSERT_GT(frames, 100);
    const float stopped = layerAt().x;
    engine().step(20);
    EXPECT_EQ(layerAt().x, stopped);
    EXPECT_GT(sprite->getPosition().x + layerAt().x, centre + 10);
}

// --- the boss pans --------------------------------------------------------------------------------

TEST_F(BattleCamera, TheBossPanLooksFromTheClampedCommanderToTheClampedBoss) {
    struct Case {
        const char* what;
        Point commander, boss;
        Point commanderLook, bossLook, ratio;
    };
    const Case cases[] = {
        {"longer across", {300, 200}, {600, 300}, {300, 200}, {600, 300}, {1, 1.0f / 3}},
        {"longer upwards", {400, 500}, {500, 200}, {400, 500}, {500, 200}, {1.0f / 3, 1}},
        {"equal", {300, 200}, {400, 300}, {300, 200}, {400, 300}, {1, 1}},
        {"one point", {400, 300}, {400, 300}, {400, 300}, {400, 300}, {1, 1}},
        {"boss in the lower-left corner", {400, 300}, {10, -5}, {400, 300}, {kLowX, kLowY}, {116.0f / 140, 1}},
        {"boss in the upper-right corner", {400, 300}, {800, 700}, {400, 300}, {kHighX, kHighY}, {212.0f / 244, 1}},
        {"commander on a bound", {kLowX, 300}, {kLowX + 60, 300}, {kLowX, 300}, {kLowX + 60, 300}, {1, 0}},
        {"both beyond one bound", {100, 300}, {50, 400}, {kLowX, 300}, {kLowX, 400}, {0, 1}},
    };
    StandInUnit* steered = addSteered("steered", Point(0, 0));
    StandInUnit* boss = addBoss(Point(0, 0), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steered->m_MapPos = c.commander;
        boss->m_MapPos = c.boss;
        bossLands();
        CCountFunc* cc = state();
        EXPECT_EQ(cc->m_CommanderCameraPos, c.commanderLook);
        EXPECT_EQ(cc->m_BossCameraPos, c.bossLook);
        expectNear(cc->m_PanRatio, c.ratio);
        EXPECT_EQ(cc->m_BossClass, 6);
    }
}

// dx 300 and dy 100: 6 and 2 points a frame, both axes there after 50
// frames; the card for 2.7 s; the same 50 frames back to where the layer
// was; then play with everything running again. Nothing of the battle runs
// meanwhile.
TEST_F(BattleCamera, TheBossPanGoesInAndBackFrameByFrameWithTheCardBetween) {
    addSteered("steered", Point(300, 200));
    addBoss(Point(600, 300), 2);
    placeLayer(Point(-20, -10));
    bossLands();
    EXPECT_EQ(layerAt(), Point(-20, -10));  // the flag's frame sets the pan up only
    const int played = state()->m_PlayFrame;
    for (int frame = 1; frame <= 49; ++frame) {
        engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_BOSS_SCROLL_IN) << frame;
        expectNear(layerAt(), Point(-20 - 6.0f * frame, -10 - 2.0f * frame));
    }
    EXPECT_EQ(hud()->m_BossCardWave, nullptr);
    engine().step();
    EXPECT_EQ(battle()->m_GameState, GAME_BOSS_SHOW);
    expectNear(layerAt(), Point(-320, -110));
    EXPECT_EQ(state()->m_CommanderCameraPos, Point(600, 300));
    ASSERT_NE(hud()->m_BossCardWave, nullptr);
    EXPECT_EQ(textOf(hud()->m_BossCardWave), "WAVE 1 BOSS");

    // The card shows for 2.7 s with the camera on the boss.
    engine().step(161);
    EXPECT_EQ(battle()->m_GameState, GAME_BOSS_SHOW);
    EXPECT_NE(hud()->m_BossCardWave, nullptr);
    expectNear(layerAt(), Point(-320, -110));
    engine().step();
    EXPECT_EQ(battle()->m_GameState, GAME_BOSS_SCROLL_OUT);
    EXPECT_EQ(hud()->m_BossCardWave, nullptr);
    // The pan back's points are taken afresh; its first step ran already.
    EXPECT_EQ(state()->m_CommanderCameraPos, Point(300, 200));
    expectNear(layerAt(), Point(-314, -108));
    for (int frame = 2; frame <= 49; ++frame) {
        engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_BOSS_SCROLL_OUT) << frame;
        expectNear(layerAt(), Point(-320 + 6.0f * frame, -110 + 2.0f * frame));
    }
    EXPECT_EQ(logOf("steered"), std::vector<std::string>{"steered PauseUnit"});
    engine().step();
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    expectNear(layerAt(), Point(-20, -10));
    EXPECT_EQ(state()->m_PlayFrame, played);
    EXPECT_EQ(logOf("steered"), (std::vector<std::string>{"steered PauseUnit", "steered ResumeUnit"}));
    EXPECT_EQ(logOf("boss"), (std::vector<std::string>{"boss PauseUnit", "boss ResumeUnit"}));
    engine().step();
    EXPECT_EQ(state()->m_PlayFrame, played + 1);
}

TEST_F(BattleCamera, ABossOnTheCommandersLookPointIsReachedAtOnceBothWays) {
    addSteered("steered", Point(100, 300));  // both clamp to (284, 300)
    addBoss(Point(200, 300));
    bossLands();
    engine().step();
    EXPECT_EQ(battle()->m_GameState, GAME_BOSS_SHOW);
    EXPECT_NE(hud()->m_BossCardWave, nullptr);
    engine().step(162);
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(layerAt(), Point(0, 0));
    EXPECT_EQ(logOf("steered"), (std::vector<std::string>{"steered PauseUnit", "steered ResumeUnit"}));
}

// A shorter axis that differs by a hair gets steps too small to move the
// look point: the pan lands it and arrives, the battle is not held forever.
TEST_F(BattleCamera, ABossPanWithAHairlineShorterAxisStillArrives) {
    addSteered("steered", Point(300, 300));
    addBoss(Point(600, 300.0001f));
    bossLands();
    engine().step(50);
    EXPECT_EQ(battle()->m_GameState, GAME_BOSS_SHOW);
    EXPECT_EQ(state()->m_CommanderCameraPos, Point(600, 300.0001f));
}

// The window test is made on the moving point before it moves: leaving a
// bound, the first step moves the point only; arriving on a bound, every
// step moves the layer. The last step of an axis takes only what is left.
TEST_F(BattleCamera, APanLeavingAWindowBoundSkipsItsFirstLayerStep) {
    struct Case {
        const char* what;
        float commanderX, bossX;
        float inMoves[3];   // layer x after the first three frames in
        float inTotal;      // layer x at the card
        float backTotal;    // layer x back in play
    };
    const Case cases[] = {
        {"commander on the lower bound", kLowX, kLowX + 63, {0, -6, -12}, -57, 6},
        {"boss on the lower bound", kLowX + 63, 100, {6, 12, 18}, 63, 6},
        {"both inside", 300, 363, {-6, -12, -18}, -63, 0},
    };
    StandInUnit* steered = addSteered("steered", Point(0, 300));
    StandInUnit* boss = addBoss(Point(0, 300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steered->m_MapPos.x = c.commanderX;
        boss->m_MapPos.x = c.bossX;
        placeLayer(Point(0, 0));
        bossLands();
        for (float x : c.inMoves) {
            engine().step();
            EXPECT_NEAR(layerAt().x, x, kNear);
        }
        for (int frame = 0; frame < 20 && battle()->m_GameState == GAME_BOSS_SCROLL_IN; ++frame) engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_BOSS_SHOW);
        EXPECT_NEAR(layerAt().x, c.inTotal, kNear);
        EXPECT_EQ(layerAt().y, 0);
        engine().step(162);
        for (int frame = 0; frame < 20 && battle()->m_GameState == GAME_BOSS_SCROLL_OUT; ++frame) engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_PLAY);
        EXPECT_NEAR(layerAt().x, c.backTotal, kNear);
    }
}

// --- the hand-over pan ------------------------------------------------------------------------------

TEST_F(BattleCamera, TheHandOverPanStepsThreePointsAndMarksTheNewCommanderOnArrival) {
    struct Case {
        const char* what;
        Point from, to;
        std::vector<Point> layer;  // after each frame of the pan, the last one its arrival
    };
    const std::vector<Case> cases = {
        {"9 points to the right", {400, 300}, {409, 300}, {{-3, 0}, {-6, 0}, {-9, 0}}},
        {"7 points down", {400, 300}, {400, 293}, {{0, 3}, {0, 6}, {0, 7}}},
        {"both axes at once", {400, 300}, {395, 306}, {{3, -3}, {5, -6}}},
        // The target is not clamped: the layer stops where the point leaves
        // the window, the point goes on.
        {"across the upper bound", {kHighX - 4, 300}, {kHighX + 5, 300}, {{-3, 0}, {-6, 0}, {-6, 0}}},
        {"on the spot", {400, 300}, {400, 300}, {{0, 0}}},
    };
    StandInUnit* successor = addSteered("successor", Point(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        successor->m_MapPos = c.to;
        state()->m_ChangeCameraPos = c.from;
        placeLayer(Point(0, 0));
        toPlay();
        state()->m_CommanderChanged = true;
        engine().step();
        ASSERT_EQ(battle()->m_GameState, GAME_CHANGE_COMMANDER);
        ASSERT_NE(hud()->m_ChangeCommanderBanner, nullptr);
        EXPECT_EQ(layerAt(), Point(0, 0));
        for (size_t i = 0; i < c.layer.size(); ++i) {
            engine().step();
            expectNear(layerAt(), c.layer[i]);
            const bool last = i + 1 == c.layer.size();
            EXPECT_EQ(battle()->m_GameState, last ? GAME_PLAY : GAME_CHANGE_COMMANDER) << i;
        }
        EXPECT_EQ(state()->m_ChangeCameraPos, c.to);
        EXPECT_EQ(logOf("successor"),
                  (std::vector<std::string>{"successor PauseUnit", "successor CommanderMarkCreate",
                                            "successor ResumeUnit"}));
        // The banner slides out and goes.
        engine().step(13);
        EXPECT_EQ(hud()->m_ChangeCommanderBanner, nullptr);
    }
}

TEST_F(BattleCamera, SceneChangeToAnotherStateOnlySetsTheState) {
    addSteered("steered", Point(300, 200));
    addBoss(Point(600, 300));
    bossLands();
    for (int frame = 0; frame < 60 && battle()->m_GameState != GAME_BOSS_SHOW; ++frame) engine().step();
    ASSERT_EQ(battle()->m_GameState, GAME_BOSS_SHOW);
    const Point look = state()->m_CommanderCameraPos;
    battle()->SceneChange(GAME_BOSS_SCROLL_IN);
    EXPECT_EQ(battle()->m_GameState, GAME_BOSS_SCROLL_IN);
    EXPECT_NE(hud()->m_BossCardWave, nullptr);
    EXPECT_EQ(state()->m_CommanderCameraPos, look);
}
