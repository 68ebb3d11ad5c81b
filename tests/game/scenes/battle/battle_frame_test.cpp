// The battle's frame loop: the background pause by scene state, what the
// ready state updates, the protection and stealth countdowns frame by frame,
// the spawn decisions turned into units with their draws in order, the
// wind's turn, the strikes' arrows, the dogs' and bosses' steering, the
// wave-up, the three flags and their precedence, the review counter, the
// tutorial and result branches, and the pause, resume and continue.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Enemy.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "tests/game/scenes/battle/BattleSceneFixture.h"

using eng::Point;
using battletest::StandInUnit;

namespace {

class BattleFrame : public battletest::BattleSceneTest {
protected:
    BattleFrame() {
        // The order matters: the field can only be quieted once the battle exists, and the log is
        // emptied last so that a test sees just the messages it causes itself.
        startBattle();
        quietField();
        log.clear();
    }

    // Frames until the battle's first GameStartTouchEnable has given input back.
    void untilInputReturns() { engine().step(30); }

    // The map point of a battle-layer point.
    static Point mapPointOf(Point p) { return p - CCountFunc::MapOrigin(); }
};

}  // namespace

// --- the background flag -----------------------------------------------------------------

TEST_F(BattleFrame, TheBackgroundPausesOnlyAStartingOrRunningBattle) {
    struct Case {
        int state;
        bool pauses;
    };
    // The pause is limited to the ready and play states. The others already hold the battle in a
    // popup, a pan or a card, and there the frame uses up the flag without pausing.
    const Case cases[] = {
        {GAME_READY, true},           {GAME_PLAY, true},
        {GAME_RESULT, false},         {GAME_REVIEW, false},
        {GAME_CHANGE_COMMANDER, false}, {GAME_BOSS_SCROLL_IN, false},
        {GAME_BOSS_SCROLL_OUT, false}, {GAME_HOWTOPLAY, false},
        {GAME_BOSS_SHOW, false},
    };
    addStandIn("unit", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    // A made-up boss pan may arrive and show its card: name a boss for it.
    CCountFunc::instance->m_BossClass = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        InGameScene* layer = battle();
        // A pausing case takes the callback off the schedule. Without putting it back, the next
        // case's frame would not run at all and its flag would stay raised.
        layer->schedule(&InGameScene::callEveryFrame);
        layer->m_GameState = c.state;
        log.clear();
        b_homebutton = true;
        engine().step();
        EXPECT_FALSE(b_homebutton);
        EXPECT_EQ(layer->isScheduled(&InGameScene::callEveryFrame), !c.pauses);
        if (c.pauses) {
            EXPECT_EQ(layer->m_GameState, GAME_PAUSE);
            // The whole log of the unit is compared, so a second pause or a stray message in the
            // same frame would fail too.
            EXPECT_EQ(logOf("unit"), std::vector<std::string>{"unit PauseUnit"});
        } else {
            EXPECT_NE(layer->m_GameState, GAME_PAUSE);
            // Only pause messages are counted here, because the forced pan and card states may
            // send the unit other messages of their own.
            EXPECT_EQ(std::count(log.begin(), log.end(), "unit PauseUnit"), 0);
        }
    }
}

// A pause taken before the first swipe does not lead back to the ready state: the resume goes
// straight to play, and the very next frame already counts as a play frame.
TEST_F(BattleFrame, AfterABackgroundPauseInTheReadyStateTheResumeStartsThePlay) {
    addStandIn("unit", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    ASSERT_EQ(battle()->m_GameState, GAME_READY);
    b_homebutton = true;
    engine().step();
    ASSERT_EQ(battle()->m_GameState, GAME_PAUSE);
    battle()->ResumeBattle();
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_TRUE(battle()->isScheduled(&InGameScene::callEveryFrame));
    EXPECT_EQ(logOf("unit"), (std::vector<std::string>{"unit PauseUnit", "unit ResumeUnit"}));
    const int played = state()->m_PlayFrame;
    engine().step();
    EXPECT_EQ(state()->m_PlayFrame, played + 1);
}

// The flag waits while the pause popup keeps the loop stopped; the resume
// forgets it, so the battle does not pause again at once.
TEST_F(BattleFrame, GoingToTheBackgroundWithThePausePopupOpenDoesNotPauseAgainOnResume) {
    toPlay();
    battle()->PauseBattle();
    b_homebutton = true;
    engine().step(10);
    // The flag is cleared by the frame callback, which the pause has unscheduled, so ten engine
    // frames leave it standing.
    EXPECT_TRUE(b_homebutton);
    EXPECT_EQ(battle()->m_GameState, GAME_PAUSE);

    battle()->ResumeBattle();
    engine().step(5);
    EXPECT_FALSE(b_homebutton);
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_TRUE(battle()->isScheduled(&InGameScene::callEveryFrame));
}

// --- the ready state ---------------------------------------------------------------------

TEST_F(BattleFrame, TheReadyStateOnlyAnimatesTheLandAndTheWeather) {
    CCountFunc* cc = state();
    // A pollution puff's count-down and a rising cloud.
    CCountFunc::s_Stone& puddle = cc->m_Stone[2];
    puddle.m_ObjectImage = new ImageDraw(battle(), "mark.png", Point(0, 0), 255, Point(100, 100), 0);
    puddle.m_ObjectKind = OBJECT_POLLUTION_3X4;
    // One tick per frame: 50 less ten frames gives the 40 expected below.
    puddle.m_ObjectTimer = 50;
    cc->m_WeatherKind = WEATHER_CLOUD;
    CCountFunc::s_Weather& cloud = cc->m_Weather[0];
    cloud.m_WeatherImage = new ImageDraw(battle(), "mark.png", Point(0, 0), 255, Point(100, 100), 5);
    cloud.m_Motion = 1;
    // Half a point upwards per frame lifts the cloud from y 100 to 105 in ten frames.
    cloud.m_Drift = Point(0, 0.5f);
    // Room for an ally, a protected unit and a finished one.
    cc->m_MaxAlly = 3;
    StandInUnit* guarded = addStandIn("guarded", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    guarded->m_ProtectTime = 100;
    StandInUnit* finished = addStandIn("finished", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DYING);
    // A finished unit is what the removal step takes off the list. It must survive here, which the
    // unchanged list size checks.
    finished->Finish();
    const size_t listed = units().size();
    const Point camera = battle()->getPosition();

    engine().step(10);
    EXPECT_EQ(battle()->m_GameState, GAME_READY);
    EXPECT_EQ(puddle.m_ObjectTimer, 40);
    EXPECT_FLOAT_EQ(cloud.m_WeatherImage->m_Sprite->getPosition().y, 105.0f);
    // No play frames, no spawn timers, no countdowns, no removal, no camera.
    EXPECT_EQ(cc->m_PlayFrame, 0);
    EXPECT_EQ(cc->m_AllyTimer, 0);
    EXPECT_EQ(guarded->m_ProtectTime, 100);
    EXPECT_EQ(units().size(), listed);
    EXPECT_EQ(battle()->getPosition(), camera);
}

// --- protection and stealth ----------------------------------------------------------------

TEST_F(BattleFrame, ProtectionBlinksThroughItsLastSixtyOneFramesAndEndsHittable) {
    toPlay();
    StandInUnit* unit = addStandIn("unit", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_ACTIVE);
    // 150 is the see-through look a protected unit keeps until the blinking starts, and it differs
    // from both blink values, so the first blink frame is easy to tell.
    unit->m_UnitImage->m_Sprite->setOpacity(150);
    unit->m_ProtectTime = 70;
    // Frames left after each frame, and the opacity then.
    std::vector<int> seen;
    // Seventy frames use up the protection. The five after it check that the opacity stays at 255
    // and the counter stops at 0 instead of going negative.
    for (int frame = 0; frame < 75; ++frame) {
        engine().step();
        seen.push_back(unit->opacity());
    }
    for (int frame = 0; frame < 75; ++frame) {
        // The counter is lowered before the opacity is chosen, so the first frame is judged with
        // 69 left. 69 to 62 keep 150, 61 to 52 show 254, 51 to 42 show 100, and so on in tens; the
        // last dim stretch, 11 to 1, is one frame longer, which makes 61 in all.
        const int left = 70 - (frame + 1);
        int expected;
        if (left > 61) expected = 150;
        else if (left > 51) expected = 254;
        else if (left > 41) expected = 100;
        else if (left > 31) expected = 254;
        else if (left > 21) expected = 100;
        else if (left > 11) expected = 254;
        else if (left > 0) expected = 100;
        else expected = 255;
        EXPECT_EQ(seen[frame], expected) << "frame " << frame + 1 << ", " << left << " left";
    }
    EXPECT_EQ(unit->m_ProtectTime, 0);
}

TEST_F(BattleFrame, AHitmanInSightBlinksThenHidesAgainAtItsNormalSpeed) {
    toPlay();
    StandInUnit* hitman = addStandIn("hitman", TEAM_A, UNIT_COMMANDER, USER_AI, UNIT_STATE_ACTIVE);
    // The current speed is set to twice the base speed so that the return to m_BaseSpeed at the
    // end can be seen.
    hitman->m_BaseSpeed = 1.2f;
    hitman->m_Speed = 2.4f;
    // The first frame lowers this to 61, the first value of the blink, so the loop below covers
    // each step from 61 down to 0.
    hitman->m_StealthTime = 62;
    for (int left = 61; left >= 0; --left) {
        engine().step();
        SCOPED_TRACE(std::to_string(left) + " left");
        int expected;
        // The blink runs opposite to the protection's: it starts dim at 61 to 52 left, is bright
        // at 51 to 42, and its last stretch, 11 to 1, is bright. The unit then ends at 100,
        // hidden, and not at full opacity.
        if (left > 51) expected = 100;
        else if (left > 41) expected = 254;
        else if (left > 31) expected = 100;
        else if (left > 21) expected = 254;
        else if (left > 11) expected = 100;
        else if (left > 0) expected = 254;
        else expected = 100;
        EXPECT_EQ(hitman->opacity(), expected);
        // The raised speed holds through the whole blink and falls back in the same frame in which
        // the counter reaches 0, not one frame later.
        EXPECT_FLOAT_EQ(hitman->m_Speed, left > 0 ? 2.4f : 1.2f);
    }
    // Hidden, the count-down is over.
    engine().step();
    EXPECT_EQ(hitman->opacity(), 100);
    EXPECT_EQ(hitman->m_StealthTime, 0);
}

// --- spawn decisions into units ---------------------------------------------------------------

// Each test below arranges one decision and a seed; replaying the seed with
// the draws in the order the frame makes them gives the unit's values.

TEST_F(BattleFrame, AnAllySoldierTakesItsPlaceBeforeItsClass) {
    toPlay();
    CCountFunc* cc = state();
    cc->m_MaxAlly = 3;
    // Far above any waiting time, so the ally decision is due in the very next frame.
    cc->m_AllyTimer = 100000;
    for (int& flag : cc->m_RescueFlag) flag = 0;
    // The ally decision's first draw (its rescue roll) must not offer a rescue.
    const long seed = seedWhoseFirstDraw([](int r) { return r % 100 > 19; });
    const size_t before = units().size();
    eng::srand(seed);
    engine().step();

    ASSERT_EQ(addedSince(before).size(), 1u);
    CUnit* ally = units().back();
    EXPECT_EQ(cc->m_CreateResult, CCountFunc::SPAWN_SOLDIER);
    // The replay calls the real GetFindPos, which makes its own draws, so it must stand at the
    // same point of the sequence as in the frame. Drawing the class first would shift both values.
    eng::srand(seed);
    eng::rand();  // the rescue roll
    const Point pos = cc->GetFindPos();
    // The draw gives 11 to 16 and the unit keeps it less 10, as a class from 1 to 6. A draw of 14,
    // for example, becomes class 4.
    const int kind = eng::rand() % 6 + 11;
    EXPECT_EQ(ally->m_Team, TEAM_A);
    EXPECT_EQ(ally->m_isUser, USER_AI);
    EXPECT_EQ(ally->m_Category, UNIT_SOLDIER);
    EXPECT_EQ(ally->m_Class, kind - 10);
    // An ally's direction is fixed and takes no draw, unlike an enemy soldier's, which is drawn
    // first of all.
    EXPECT_EQ(ally->m_Direct, DIRECT_DOWN);
    EXPECT_EQ(ally->m_MapPos, mapPointOf(pos));
}

TEST_F(BattleFrame, AnAllyAnswerOfFourIsASniperWaitingForRescue) {
    toPlay();
    CCountFunc* cc = state();
    cc->m_MaxRescue = 1;
    cc->m_RescueCount = 0;
    cc->m_AllyTimer = 100000;
    for (int& flag : cc->m_RescueFlag) flag = 0;
    cc->m_RescueFlag[2] = 1;  // only the sniper is on offer
    const long seed = seedWhoseFirstDraw([](int r) { return r % 100 <= 19; });
    const size_t before = units().size();
    eng::srand(seed);
    engine().step();

    EXPECT_EQ(cc->m_CreateResult, 4);
    ASSERT_EQ(addedSince(before).size(), 1u);
    CUnit* captive = units().back();
    eng::srand(seed);
    eng::rand();  // the rescue roll
    // This draw is made even though a single class is on offer. Leaving it out of the replay would
    // put the captive's place one draw off.
    eng::rand();  // where the search for a class starts
    const Point pos = cc->GetFindPos();
    EXPECT_EQ(captive->m_Team, TEAM_A);
    EXPECT_EQ(captive->m_isUser, USER_AI);
    EXPECT_EQ(captive->m_Category, UNIT_COMMANDER);
    EXPECT_EQ(captive->m_Class, CLASS_SNIPER);
    EXPECT_EQ(captive->m_MapPos, mapPointOf(pos));
    // The captive does not wait for its rescuer from the moment it is created; the test gives it
    // 30 frames to reach that state.
    engine().step(30);
    EXPECT_EQ(captive->m_UnitState, UNIT_STATE_WAIT_RESCUE);
}

TEST_F(BattleFrame, EnemiesComeOnlyOnceEnemySpawningIsOn) {
    toPlay();
    CCountFunc* cc = state();
    const size_t before = units().size();
    engine().step(120);  // an empty field would get a soldier after 60 frames
    EXPECT_EQ(units().size(), before);
    EXPECT_EQ(battle()->m_DogAIFrame, 0);
    EXPECT_EQ(battle()->m_BossAIFrame, 0);

    cc->m_EnemySpawnOn = true;
    engine().step(60);
    ASSERT_EQ(addedSince(before).size(), 1u);
    EXPECT_EQ(units().back()->m_Team, TEAM_B);
}

TEST_F(BattleFrame, AnEnemySoldierDrawsItsDirectionThenItsPlaceThenItsClass) {
    toPlay();
    CCountFunc* cc = state();
    cc->m_Wave = 3;
    cc->m_EnemySpawnOn = true;
    cc->m_EnemyCount = 0;
    // The frame raises the timer to 60 before it decides, and 60 is the wait for a soldier on an
    // empty field, so exactly this one frame spawns it.
    cc->m_EnemyTimer = 59;  // the empty field's soldier is due
    const long seed = 77;
    const size_t before = units().size();
    eng::srand(seed);
    engine().step();

    EXPECT_EQ(cc->m_CreateResult, CCountFunc::SPAWN_SOLDIER);
    ASSERT_EQ(addedSince(before).size(), 1u);
    CUnit* enemy = units().back();
    eng::srand(seed);
    // Directions run from 1 to 4, so a raw draw of 6 gives 6 % 4 + 1 = 3. This draw comes before
    // the search for a place, whose own draws follow it.
    const int dir = eng::rand() % 4 + 1;
    const Point pos = cc->GetFindPos();
    const int kind = eng::rand() % 6 + 11;
    EXPECT_EQ(enemy->m_Team, TEAM_B);
    EXPECT_EQ(enemy->m_Category, ENEMY_SOLDIER);
    EXPECT_EQ(enemy->m_Class, kind - 10);
    EXPECT_EQ(enemy->m_Direct, dir);
    EXPECT_EQ(enemy->m_MapPos, mapPointOf(pos));
    // A new enemy starts at the level of the current wave, here 3, and does not have to be
    // levelled up afterwards.
    EXPECT_EQ(enemy->m_Level, 3);
}

TEST_F(BattleFrame, TheBossLandsWithTheDirectionAndPlaceTheBattleStateKeeps) {
    toPlay();
    CCountFunc* cc = state();
    cc->m_EnemySpawnOn = true;
    cc->m_EnemyCount = 1;  // no soldier is due
    cc->m_EnemyTimer = 0;
    // The boss is due as soon as the kill count reaches the needed number. Copying the need keeps
    // the test independent of its value.
    cc->m_BossKillCount = cc->m_BossKillNeed;
    const long seed = 1234;
    const size_t before = units().size();
    eng::srand(seed);
    engine().step();

    EXPECT_EQ(cc->m_CreateResult, CCountFunc::SPAWN_BOSS);
    ASSERT_EQ(addedSince(before).size(), 1u);
    CUnit* boss = units().back();
    eng::srand(seed);
    const int dir = eng::rand() % 4 + 1;
    const Point pos = cc->GetFindPos();
    // The drawn direction and place are kept in the battle state as well as given to the boss,
    // because the guards that follow take their direction and place from there.
    EXPECT_EQ(cc->m_BossDirect, dir);
    EXPECT_EQ(cc->m_BossPos, pos);
    EXPECT_TRUE(cc->m_BossAlive);
    EXPECT_EQ(boss->m_Category, ENEMY_BOSS);
    EXPECT_EQ(boss->m_Class, 6);  // the first wave's boss of a new player
    EXPECT_EQ(boss->m_Direct, dir);
    EXPECT_EQ(boss->m_MapPos, mapPointOf(pos));
    // Its steering counter runs from now on.
    EXPECT_EQ(battle()->m_BossAIFrame, 1);
}

TEST_F(BattleFrame, AGuardLandsBesideTheBossFacingTheBossesWay) {
    toPlay();
    CCountFunc* cc = state();
    // No boss unit is put on the field: the guard's spawn works from the alive flag, the kept
    // place and the kept direction alone.
    cc->m_BossAlive = true;
    cc->m_BossPos = Point(300, 200);
    cc->m_BossDirect = DIRECT_LEFT;
    cc->m_BossKillCount = cc->m_BossKillNeed;
    cc->m_BossGuardTimer = 30;  // a guard is due
    const long seed = 4321;
    const size_t before = units().size();
    eng::srand(seed);
    engine().step();

    ASSERT_EQ(addedSince(before).size(), 1u);
    CUnit* guard = units().back();
    eng::srand(seed);
    // A guard draws its place near the kept boss place first and its class second. Its direction
    // is copied from m_BossDirect and uses no draw.
    const Point pos = cc->GetFindGuardPos();
    // Guards use 21 to 26, and the unit keeps the value less 20, again a class from 1 to 6.
    const int kind = eng::rand() % 6 + 21;
    EXPECT_EQ(guard->m_Category, ENEMY_GUARD);
    EXPECT_EQ(guard->m_Class, kind - 20);
    EXPECT_EQ(guard->m_Direct, DIRECT_LEFT);
    EXPECT_EQ(guard->m_MapPos, mapPointOf(pos));
}

TEST_F(BattleFrame, EachDogPackIsOneDogLargerAndEachDogDrawsInOrder) {
    toPlay();
    CCountFunc* cc = state();
    cc->m_EnemySpawnOn = true;
    // One counted enemy rules out the quick soldier of an empty field, and the huge interval rules
    // out the regular one. Otherwise a soldier's draws would mix with the dogs' and the replay
    // would fail.
    cc->m_EnemyCount = 1;
    cc->m_EnemyInterval = 100000;  // no soldiers
    for (int pack = 1; pack <= 3; ++pack) {
        SCOPED_TRACE("pack " + std::to_string(pack));
        cc->m_DogIdleTimer = 900;  // a pack is due
        const long seed = 500 + pack;
        const size_t before = units().size();
        eng::srand(seed);
        engine().step();
        const std::vector<CUnit*> dogs = addedSince(before);
        ASSERT_EQ(dogs.size(), static_cast<size_t>(pack));
        EXPECT_EQ(cc->m_DogPack, pack + 1);
        // The dogs of earlier packs stay on the field, so the count is a running sum: 1, then 1 +
        // 2 = 3, then 1 + 2 + 3 = 6.
        EXPECT_EQ(cc->m_DogCount, pack * (pack + 1) / 2);
        eng::srand(seed);
        // Each dog finishes its three draws, direction, place and kind, before the next dog
        // starts. The loop therefore needs the dogs in the order in which they were added.
        for (CUnit* dog : dogs) {
            const int dir = eng::rand() % 4 + 1;
            const Point pos = cc->GetFindPos();
            // There are two kinds, 37 and 38, which the units keep as classes 7 and 8.
            const int kind = eng::rand() % 2 + 37;
            EXPECT_EQ(dog->m_Category, ENEMY_DOG);
            EXPECT_EQ(dog->m_Class, kind - 30);
            EXPECT_EQ(dog->m_Direct, dir);
            EXPECT_EQ(dog->m_MapPos, mapPointOf(pos));
        }
    }
}

TEST_F(BattleFrame, TheSteeringCountersRunOnlyWhileTheirEnemiesAreThere) {
    toPlay();
    CCountFunc* cc = state();
    cc->m_EnemySpawnOn = true;
    cc->m_EnemyCount = 1;
    cc->m_EnemyInterval = 100000;
    engine().step(10);
    EXPECT_EQ(battle()->m_DogAIFrame, 0);
    EXPECT_EQ(battle()->m_BossAIFrame, 0);

    cc->m_DogCount = 2;
    cc->m_BossAlive = true;
    // Set above 0 so that its reset can be seen once the boss is gone: unlike the boss's steering
    // counter, this timer is put back to 0.
    cc->m_DogBossTimer = 500;
    engine().step(10);
    EXPECT_EQ(battle()->m_DogAIFrame, 10);
    EXPECT_EQ(battle()->m_BossAIFrame, 10);

    // The boss died: its counter stands, and is not reset; the dogs' runs on.
    cc->m_BossAlive = false;
    engine().step(5);
    EXPECT_EQ(battle()->m_DogAIFrame, 15);
    EXPECT_EQ(battle()->m_BossAIFrame, 10);
    EXPECT_EQ(cc->m_DogBossTimer, 0);
}

// --- the wave-up ------------------------------------------------------------------------------

TEST_F(BattleFrame, TheWaveUpLevelsOnlyActiveEnemiesAndPanicsActiveGuards) {
    toPlay();
    addStandIn("soldier", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    addStandIn("guard", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE);
    addStandIn("landing", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_DROP);
    addStandIn("dying", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DYING);
    addStandIn("panicking", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_PANIC);
    addStandIn("ally", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    state()->m_WaveUp = true;
    engine().step();
    EXPECT_FALSE(state()->m_WaveUp);
    // The exact list covers three rules at once: the landing, dying and panicking enemies and the
    // ally hear nothing, the soldier is only levelled, and the guard is levelled before its state
    // changes.
    EXPECT_EQ(log, (std::vector<std::string>{"soldier LvupUnit", "guard LvupUnit", "guard SetUnitState 5"}));
    log.clear();
    // The wave-up is a single event. A flag left raised would level the same enemies again in
    // every frame.
    engine().step();
    EXPECT_TRUE(log.empty());
}

// --- the flags ------------------------------------------------------------------------------

TEST_F(BattleFrame, TheLaterOfTheFlagsRaisedInOneFrameDecidesTheState) {
    struct Case {
        bool changed, boss, over;
        int state;
        bool held;  // units left paused
    };
    // The order of strength is commander change, boss, game over. With the first two raised
    // together the boss pan wins; with all three the result screen does, and the units are then
    // not left paused.
    const Case cases[] = {
        {true, false, false, GAME_CHANGE_COMMANDER, true},
        {false, true, false, GAME_BOSS_SCROLL_IN, true},
        {false, false, true, GAME_RESULT, false},
        {true, true, false, GAME_BOSS_SCROLL_IN, true},
        {false, true, true, GAME_RESULT, false},
        {true, true, true, GAME_RESULT, false},
        {false, false, false, GAME_PLAY, false},
    };
    // The start of the battle turns input on by itself after a delay. That has to be over first,
    // or it could switch input back on within the two seconds measured below.
    untilInputReturns();
    addStandIn("unit", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.changed) + std::to_string(c.boss) + std::to_string(c.over));
        battle()->m_GameState = GAME_PLAY;
        input()->setEnabled(true);
        log.clear();
        CCountFunc* cc = state();
        cc->m_CommanderChanged = c.changed;
        cc->m_BossAppear = c.boss;
        cc->m_GameOver = c.over;
        engine().step();
        EXPECT_EQ(battle()->m_GameState, c.state);
        // All three flags are cleared in the frame that reads them, also those that lost. A
        // leftover flag would start its pan later, after the stronger state had ended.
        EXPECT_FALSE(cc->m_CommanderChanged);
        EXPECT_FALSE(cc->m_BossAppear);
        EXPECT_FALSE(cc->m_GameOver);
        // Held when the unit's last word was a pause.
        const std::vector<std::string> told = logOf("unit");
        // An empty log counts as not held, and that check comes first because back() needs at
        // least one entry.
        EXPECT_EQ(!told.empty() && told.back() == "unit PauseUnit", c.held);
        // Input is off for two seconds after a game over.
        EXPECT_EQ(input()->isEnabled(), !c.over);
        if (c.over) {
            // Two seconds are 120 frames counted after the one that saw the game over: input is
            // still off after 119 and on again after one more.
            engine().step(119);
            EXPECT_FALSE(input()->isEnabled());
            engine().step(1);
            EXPECT_TRUE(input()->isEnabled());
        }
    }
}

TEST_F(BattleFrame, TheReviewRequestShowsOnceAtTheFifthCount) {
    struct Case {
        int counter;
        int state;
        int stored;
    };
    // Only the exact value 5 brings up the request, and showing it stores 6, so the next game over
    // goes to the plain result screen. The rows with 4 and 6 also show that a game over alone does
    // not move the counter.
    const Case cases[] = {{4, GAME_RESULT, 4}, {5, GAME_REVIEW, 6}, {6, GAME_RESULT, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        DataManager::get_instance()->ReviewSave(c.counter);
        toPlay();
        state()->m_GameOver = true;
        engine().step();
        EXPECT_EQ(battle()->m_GameState, c.state);
        EXPECT_EQ(DataManager::get_instance()->ReviewLoad(), c.stored);
    }
}

// --- the result and tutorial branches ----------------------------------------------------------

TEST_F(BattleFrame, UnderTheResultScreenTheDyingFinishAndNothingSpawns) {
    for (int screen : {GAME_RESULT, GAME_REVIEW}) {
        SCOPED_TRACE("state " + std::to_string(screen));
        battle()->m_GameState = screen;
        CCountFunc* cc = state();
        // Room for five allies, so a timer still at 0 means the spawn step did not run, not that
        // it had nothing to do.
        cc->m_MaxAlly = 5;
        cc->m_AllyTimer = 0;
        StandInUnit* dead = addStandIn("dead", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DYING);
        dead->m_KillScore = 30;
        dead->Finish();
        StandInUnit* guarded = addStandIn("guarded", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
        guarded->m_ProtectTime = 50;
        const int score = hud()->m_Score;
        // Counted after both units are added. In the second round the guarded unit of the first is
        // still listed, so only the difference of one is meaningful.
        const size_t listed = units().size();
        engine().step();
        EXPECT_EQ(units().size(), listed - 1);  // the dead enemy went, its kill counted
        EXPECT_EQ(hud()->m_Score, score + 30);
        EXPECT_EQ(cc->m_AllyTimer, 0);
        EXPECT_EQ(cc->m_PlayFrame, 0);
        EXPECT_EQ(guarded->m_ProtectTime, 50);
        EXPECT_EQ(battle()->m_GameState, screen);
    }
}

TEST_F(BattleFrame, TheTutorialBranchRunsNoneOfNormalPlay) {
    toPlay();
    // The game state stays GAME_PLAY; this global alone sends the frame down the tutorial branch.
    TutorialState = TUTO_SWIPE_DOWN;
    CCountFunc* cc = state();
    cc->m_MaxAlly = 5;
    cc->m_EnemySpawnOn = true;
    cc->m_EnemyCount = 0;
    cc->m_WaveUp = true;
    cc->m_GameOver = true;
    StandInUnit* dead = addStandIn("dead", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DYING);
    dead->Finish();
    StandInUnit* guarded = addStandIn("guarded", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE);
    guarded->m_ProtectTime = 50;
    const size_t listed = units().size();
    // Long enough for an empty field to get its soldier after 60 frames, so the shorter list below
    // really means that spawning is off.
    engine().step(100);
    // Removal runs; counters, spawning, the wave-up and the flags do not.
    EXPECT_EQ(units().size(), listed - 1);
    EXPECT_EQ(cc->m_PlayFrame, 0);
    EXPECT_EQ(cc->m_AllyTimer, 0);
    EXPECT_EQ(guarded->m_ProtectTime, 50);
    EXPECT_TRUE(cc->m_WaveUp);
    // The wave-up and game-over flags are left raised, not swallowed, so whoever reads them next
    // still finds them.
    EXPECT_TRUE(cc->m_GameOver);
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_TRUE(logOf("guarded").empty());
}

TEST_F(BattleFrame, PlayCountsItsFramesAndRefreshesTheSquadCounterEverySecond) {
    untilInputReturns();
    toPlay();
    CCountFunc* cc = state();
    // Writing the count does not touch the label. The HUD takes the new number over on the 60th
    // play frame, which is why the text still differs after 59.
    cc->m_SquadCount = 4;
    cc->m_MaxAlly = 0;
    cc->m_MaxRescue = 0;
    engine().step(59);
    EXPECT_EQ(cc->m_PlayFrame, 59);
    EXPECT_NE(textOf(hud()->m_TeamLabel), "Team 4/1");
    engine().step(1);
    EXPECT_EQ(textOf(hud()->m_TeamLabel), "Team 4/1");
}

// --- the wind, the strikes' arrows and the steering ---------------------------------------------

// The timer also runs down before the first swipe, but the wind turns only in
// play: on the first play frame at 0 or below slot 0 rolls the new wind, the
// other sprites take its way, and the HUD's arrow turns with it.
TEST_F(BattleFrame, TheWindTurnsOnTheFirstPlayFrameAfterItsTimerRanOutAndTheHudsArrowFollows) {
    CCountFunc* cc = state();
    cc->m_WeatherKind = WEATHER_WIND;
    for (int j = 0; j < 4; ++j) {
        CCountFunc::s_Weather& w = cc->m_Weather[j];
        w.m_WeatherImage = new ImageDraw(battle(), "mark.png", Point(0.5f, 0.5f), 255, Point(100 + 50 * j, 150), 1000);
        w.m_Motion = DIRECT_LEFT;
        w.m_Drift = Point(-0.01f, 0);
    }
    cc->m_WindTimer = 40;
    untilInputReturns();  // builds the wind indicator, pointing left
    ASSERT_NE(hud()->m_WindArrow, nullptr);
    eng::Sprite* arrow = hud()->m_WindArrow->m_Sprite;
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    engine().step(20);
    // 40 less the 30 frames of waiting and these 20 gives -10. The timer goes on below 0 without
    // turning the wind, as the battle is still in its ready state.
    EXPECT_EQ(cc->m_WindTimer, -10);
    EXPECT_EQ(cc->m_Weather[0].m_Motion, DIRECT_LEFT);

    toPlay();
    // Nothing else of the frame draws before the turn: its first draw is
    // the new way.
    const long seed = seedWhoseFirstDraw([](int r) { return r % 4 + 1 == DIRECT_UP; });
    eng::srand(seed);
    engine().step();
    eng::srand(seed);
    // Skips the draw for the new way; the new time is the very next one.
    eng::rand();
    // The time lies between 3600 and 10799 frames, which is one to just under three minutes at 60
    // frames a second.
    const int timer = eng::rand() % 7200 + 3600;
    // The fresh time is not lowered in the frame that sets it, so it equals the draw exactly; ten
    // frames later it is ten less.
    EXPECT_EQ(cc->m_WindTimer, timer);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(cc->m_Weather[j].m_Motion, DIRECT_UP);
        // The old sideways drift is replaced, not added to: blowing up leaves no x part at all.
        EXPECT_EQ(cc->m_Weather[j].m_Drift.x, 0.0f);
        EXPECT_GE(cc->m_Weather[j].m_Drift.y, 1.0f);
    }
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
    // It holds until its new time runs out.
    engine().step(10);
    EXPECT_EQ(cc->m_WindTimer, timer - 10);
    EXPECT_EQ(cc->m_Weather[0].m_Motion, DIRECT_UP);
}

// A ground vehicle and a plane launched off screen wait behind their
// arrows, which the frame loop holds on the screen's edge on the vehicle's
// side, 30 points in, for the unit the player steers.
TEST_F(BattleFrame, AStrikesArrowWaitsOnTheScreensEdgeOnItsVehiclesSide) {
    // The strikes load these images when they launch, so small ones are written before the frame
    // that needs them.
    for (const char* image : {"attack03_01.png", "alert_attack03.png", "attack01_01.png", "alert_attack01.png"})
        engine().writePng(image, 40, 20);
    toPlay();
    CCountFunc* cc = state();
    cc->m_Wave = 11;
    cc->m_TankTimer = 4200;  // both launch in the next frame
    cc->m_PlaneTimer = 8880;
    const float halfW = DeviceWH::WH().x / 2;
    for (int frame = 1; frame <= 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        engine().step();
        const Point camera = battle()->getPosition();
        for (int v : {VEHICLE_GROUND, VEHICLE_PLANE}) {
            SCOPED_TRACE(v == VEHICLE_GROUND ? "ground vehicle" : "plane");
            const CCountFunc::s_Vehicle& strike = cc->m_Vehicle[v];
            ASSERT_NE(strike.m_VehicleImage, nullptr);
            ASSERT_NE(strike.m_AlertImage, nullptr);
            const float vehicleX = strike.m_VehicleImage->m_Sprite->getPositionX();
            // The side is read from the vehicle and not assumed, so the test holds for either: one
            // heading right starts off the left edge.
            const bool fromTheLeft = strike.m_VehicleDirect == DIRECT_RIGHT;
            // The vehicle's place is checked in all 30 frames, so it also must not move while its
            // arrow shows. On a screen 568 points wide, half is 284: a ground vehicle waits at x
            // -278 or 846, a plane at -528 or 1096.
            EXPECT_EQ(vehicleX, fromTheLeft ? halfW - (v == VEHICLE_GROUND ? 562 : 812)
                                            : halfW + (v == VEHICLE_GROUND ? 562 : 812));
            // The arrow is a child of the moving layer, so its own x plus the camera's gives the
            // place on the screen. That sum must stay put while the camera follows the player's
            // unit; 568 points wide, it is 30 or 538.
            EXPECT_EQ(strike.m_AlertImage->m_Sprite->getPositionX() + camera.x,
                      fromTheLeft ? 30 : 2 * halfW - 30);
        }
    }
}

// The dogs turn towards their nearest targets on every 60th frame the dog
// counter counts, the bosses, and with them every active guard, on every
// 120th frame of a living boss.
TEST_F(BattleFrame, DogsTurnEverySixtiethCountedFrameAndBossesWithTheirGuardsEveryHundredAndTwentieth) {
    toPlay();
    // The real squad stands halted: no target.
    for (CUnit* unit : units()) unit->m_UnitState = UNIT_STATE_HALT;
    // Y grows upwards, so this target at y 40 lies below the boss at y 300, which gives direction
    // 1. For the dog at x 60 on the same height it lies to the right, which gives 4.
    addStandIn("target", TEAM_A, UNIT_SOLDIER, USER_AI, UNIT_STATE_ACTIVE, Point(300, 40));
    addStandIn("dog", TEAM_B, ENEMY_DOG, USER_AI, UNIT_STATE_ACTIVE, Point(60, 40));         // target to its right
    addStandIn("boss", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE, Point(300, 300));     // target below it
    addStandIn("guard", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_ACTIVE, Point(500, 300));
    CCountFunc* cc = state();
    cc->m_EnemySpawnOn = true;
    cc->m_EnemyCount = 1;
    cc->m_EnemyInterval = 100000;  // no soldiers
    cc->m_DogCount = 1;
    cc->m_BossAlive = true;
    cc->m_BossKillCount = 0;  // no guards come
    std::vector<std::string> turns;
    for (int frame = 1; frame <= 240; ++frame) {
        // Emptied before each frame, so every line found afterwards belongs to this frame and can
        // be given its number.
        log.clear();
        engine().step();
        for (const std::string& line : log)
            if (line.find("SetDirectUnit") != std::string::npos) turns.push_back(std::to_string(frame) + " " + line);
    }
    // The list also fixes the order within a shared frame: on 120 and 240 the dog turns first,
    // then the boss, then the guard.
    EXPECT_EQ(turns, (std::vector<std::string>{
                         "60 dog SetDirectUnit 4", "120 dog SetDirectUnit 4", "120 boss SetDirectUnit 1",
                         "120 guard SetDirectUnit 1", "180 dog SetDirectUnit 4", "240 dog SetDirectUnit 4",
                         "240 boss SetDirectUnit 1", "240 guard SetDirectUnit 1"}));
}

// --- pans end in play ------------------------------------------------------------------------

TEST_F(BattleFrame, ABossPanShowsTheBossCardAndReturnsToPlayWithEverythingRunning) {
    toPlay();
    addStandIn("boss", TEAM_B, ENEMY_BOSS, USER_AI, UNIT_STATE_ACTIVE, Point(400, 250));
    state()->m_BossAppear = true;
    engine().step();
    ASSERT_EQ(battle()->m_GameState, GAME_BOSS_SCROLL_IN);
    bool shown = false;
    // The bound makes a pan that does not end fail the checks below instead of hanging the run.
    // The card's state passes on the way, so it has to be noted frame by frame.
    for (int frame = 0; frame < 2000 && battle()->m_GameState != GAME_PLAY; ++frame) {
        engine().step();
        shown = shown || battle()->m_GameState == GAME_BOSS_SHOW;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(state()->m_BossClass, 1);
    const auto pauses = std::count(log.begin(), log.end(), "boss PauseUnit");
    const auto resumes = std::count(log.begin(), log.end(), "boss ResumeUnit");
    // One pause and one resume for the whole pan: a second pause on the way, or a missing resume,
    // would leave the units out of step with the play.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(BattleFrame, AHandOverPanMarksTheNewCommanderAndReturnsToPlay) {
    toPlay();
    // Takes the player's mark off the old commander, so the successor is the only unit the player
    // steers when the pan ends.
    units().front()->m_isUser = USER_AI;  // the commander who fell
    addStandIn("successor", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_ACTIVE, Point(290, 160));
    state()->m_ChangeCameraPos = mapPointOf(Point(284, 160));
    state()->m_CommanderChanged = true;
    engine().step();
    ASSERT_EQ(battle()->m_GameState, GAME_CHANGE_COMMANDER);
    for (int frame = 0; frame < 2000 && battle()->m_GameState != GAME_PLAY; ++frame) engine().step();
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    // The mark is made while the units are still held, between the pause and the resume.
    EXPECT_EQ(logOf("successor"),
              (std::vector<std::string>{"successor PauseUnit", "successor CommanderMarkCreate", "successor ResumeUnit"}));
}

// --- swipes ------------------------------------------------------------------------------------

TEST_F(BattleFrame, TheFirstTouchUpStartsThePlayAndEverySwipeSteers) {
    struct Case {
        Point from, to;
        int direction;
    };
    // The larger of the two distances decides the axis, and a tie goes sideways. From 200, 150 to
    // 180, 100 is 20 across and 50 down, so down wins. A tap is a tie of 0 and 0, and without a
    // move to the right it counts as left.
    const Case cases[] = {
        {{200, 150}, {200, 150}, DIRECT_LEFT},   // a tap
        {{200, 150}, {260, 170}, DIRECT_RIGHT},
        {{200, 150}, {180, 100}, DIRECT_DOWN},
        {{200, 150}, {210, 230}, DIRECT_UP},
        {{200, 150}, {150, 140}, DIRECT_LEFT},
        {{200, 150}, {240, 110}, DIRECT_RIGHT},  // equal distances steer sideways
    };
    units().front()->m_isUser = USER_AI;  // only the stand-in is steered
    addStandIn("steered", TEAM_A, UNIT_COMMANDER, USER_PLAYER, UNIT_STATE_HALT);
    untilInputReturns();
    ASSERT_EQ(battle()->m_GameState, GAME_READY);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + ", " + std::to_string(c.to.y));
        log.clear();
        engine().touchDown(c.from);
        engine().step();
        engine().touchUp(c.to);
        engine().step();
        EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
        // Exactly one steering message per touch, also for the first one, which starts the play
        // and steers in the same step.
        EXPECT_EQ(logOf("steered"), std::vector<std::string>{"steered SetDirectUnit " + std::to_string(c.direction)});
        EXPECT_EQ(battle()->m_TouchButton, BUTTON_NONE);
    }
}

// --- the continue -------------------------------------------------------------------------------

TEST_F(BattleFrame, TheContinueBringsBackOnlyTheEnemiesTheGameOverHalted) {
    addStandIn("halted", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_HALT);
    addStandIn("landing", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DROP);
    addStandIn("dying", TEAM_B, ENEMY_SOLDIER, USER_AI, UNIT_STATE_DYING);
    addStandIn("panicking", TEAM_B, ENEMY_GUARD, USER_AI, UNIT_STATE_PANIC);
    battle()->m_GameState = GAME_RESULT;
    battle()->ContinueBattle();
    const std::vector<e_UnitState> expected = {UNIT_STATE_ACTIVE, UNIT_STATE_DROP, UNIT_STATE_DYING,
                                               UNIT_STATE_PANIC};
    int i = 0;
    for (CUnit* unit : units()) {
        auto* standIn = dynamic_cast<StandInUnit*>(unit);
        if (!standIn) continue;
        EXPECT_EQ(unit->m_UnitState, expected[i]) << standIn->m_Name;
        ++i;
    }
    // A plain store: none of them was told of a state change.
    EXPECT_TRUE(log.empty());
}

TEST_F(BattleFrame, TheContinuePaysAndBringsAProtectedCommanderWhereTheLastOneFell) {
    m_WhoSelect = 2;
    DataManager* data = DataManager::get_instance();
    data->GSave(1000);
    data->CSave(10);
    // A tenth of the score, rounded down, is taken from the gold: 2345 gives 234, so the gold goes
    // from 1000 to 766, 532 and 298.
    hud()->m_Score = 2345;
    CCountFunc* cc = state();
    cc->m_DeadCommanderPos = Point(250, 180);
    cc->m_PlayFrame = 900;
    // The price in bucks doubles with each continue, so the ten bucks go to 9, 7 and 3. The
    // starting sum must cover all three rounds.
    for (int cost : {1, 2, 4}) {
        SCOPED_TRACE("cost " + std::to_string(cost));
        CUnit* fallen = units().front();
        fallen->m_isUser = USER_AI;
        const size_t before = units().size();
        const int gold = data->GLoad();
        const int bucks = data->CLoad();
        battle()->m_GameState = GAME_RESULT;
        battle()->ContinueBattle();
        EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
        EXPECT_EQ(data->GLoad(), gold - 234);
        EXPECT_EQ(data->CLoad(), bucks - cost);
        ASSERT_GE(addedSince(before).size(), 1u);
        // The new commander is added before any allies, so it stands at the first new index
        // whatever else arrives.
        CUnit* commander = units()[before];
        EXPECT_EQ(commander->m_isUser, USER_PLAYER);
        EXPECT_EQ(commander->m_Class, 2);
        EXPECT_EQ(commander->m_Direct, DIRECT_RIGHT);
        EXPECT_EQ(commander->m_UnitImage->m_Sprite->getOpacity(), 150);
        EXPECT_EQ(commander->m_ProtectTime, 600);
        EXPECT_EQ(commander->m_MapPos, mapPointOf(Point(250, 180)));
        // The play frames start again from 0; the 900 set above would otherwise carry on into the
        // continued battle.
        EXPECT_EQ(cc->m_PlayFrame, 0);
        // Swap the new commander to the front for the next round.
        std::swap(units()[0], units()[before]);
    }
    // After three continues this holds 3 while the prices were 1, 2 and 4, so it counts the
    // continues and is not itself the price.
    EXPECT_EQ(d_ContinueBuckCost, 3);
}

TEST_F(BattleFrame, TheContinueDropsInUpToThreeAlliesWithinTheLimits) {
    struct Case {
        int room;  // allied soldiers the limits still allow
        size_t allies;
    };
    // Three is the upper bound and the free room the other: room for 2 gives 2 allies, room for 5
    // still gives only 3.
    const Case cases[] = {{0, 0}, {2, 2}, {5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("room " + std::to_string(c.room));
        CCountFunc* cc = state();
        // Every rescue roll finds a class but no room for a rescue, and
        // takes a soldier instead while there is room for one.
        for (int& flag : cc->m_RescueFlag) flag = 1;
        // Set anew in each round, because the allies of the earlier rounds are still on the field
        // and would otherwise use up the room.
        cc->m_AllyCount = 1;
        cc->m_MaxAlly = 1 + c.room;
        cc->m_MaxRescue = 0;
        cc->m_RescueCount = 0;
        const size_t before = units().size();
        battle()->m_GameState = GAME_RESULT;
        battle()->ContinueBattle();
        const std::vector<CUnit*> added = addedSince(before);
        ASSERT_GE(added.size(), 1u);
        size_t allies = 0;
        // Starts at 1 because the first added unit is the commander. The check after the loop then
        // makes sure that everything else added is an allied soldier.
        for (size_t i = 1; i < added.size(); ++i) {
            if (added[i]->m_Category == UNIT_SOLDIER && added[i]->m_isUser == USER_AI) ++allies;
        }
        EXPECT_EQ(allies, c.allies);
        EXPECT_EQ(added.size() - 1, allies);
    }
}

TEST_F(BattleFrame, AContinuedCommanderBecomesHittableAfterSixHundredFrames) {
    battle()->m_GameState = GAME_RESULT;
    state()->m_DeadCommanderPos = Point(284, 160);
    const size_t before = units().size();
    battle()->ContinueBattle();
    CUnit* commander = units()[before];
    eng::Sprite* sprite = commander->m_UnitImage->m_Sprite;
    // Of the 600 frames of protection 62 are left after these, one before the blinking starts. The
    // continue has already put the battle into play, so the countdown runs from the first step.
    engine().step(538);
    EXPECT_EQ(sprite->getOpacity(), 150);
    engine().step(1);  // 61 left
    EXPECT_EQ(sprite->getOpacity(), 254);
    engine().step(60);  // 1 left
    EXPECT_EQ(sprite->getOpacity(), 100);
    engine().step(1);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(commander->m_ProtectTime, 0);
}
