// Enemies as the battle scene builds them: stats and kill scores by
// category and level, the first art, the parachute and shadow, the landing
// with its range flash, the boss's appearance and the tutorial step, pause
// and resume of the drop, the panic marks and the end of a unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/data/QuestData.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/units/EnemyFixture.h"

using eng::Point;
using units_test::EnemyTest;

namespace {

// add builds an enemy at the start of its drop and landed gives one past it. Drop, flashes and
// marks are timed by the engine, so engine().step moves them on, 60 steps to a second. Checks one
// step before and right after an event pin its timing.
class EnemyBuildTest : public EnemyTest {};

}  // namespace

// The level scales hit points and attack from a base value: 0.8 of it at level 1, then 0.1 more a
// level for a boss and 0.05 for a soldier or guard. A rifle boss has 700 x 0.8 = 560 at wave 1 and
// 700 x 1.7 = 1190 at wave 10. Its speed, interval and range do not grow.
TEST_F(EnemyBuildTest, StatsAndKillScoresFollowTheCategoryAndTheLevel) {
    struct Case {
        const char* name;
        // The kind packs two numbers: the tens give the category, the last digit the class. So 16
        // is a soldier of class 6 and 38 a dog of class 8.
        int kind, level;
        int category, cls;
        float hp, attack, speed;
        int interval;
        Point range;
        // The scores fit one line per category: 300 + 60 x level for a boss, 30 + 6 x level for a
        // soldier, 10 + 2 x level for a dog and 100 + 20 x level for a guard. The result is cut,
        // not rounded, to a whole number.
        int killScore;
    } cases[] = {
        {"rifle boss, wave 1", 1, 1, ENEMY_BOSS, 1, 560, 32, 0.41f, 21, Point(252, 156), 360},
        {"rifle boss, wave 10", 1, 10, ENEMY_BOSS, 1, 1190, 68, 0.41f, 21, Point(252, 156), 900},
        {"hitman boss, wave 20", 8, 20, ENEMY_BOSS, 8, 196 * 0.8 + 196 * 0.1 * 19, 432 * 0.8 + 432 * 0.1 * 19,
         0.28f, 348, Point(456, 288), 1500},
        {"rifle soldier, wave 1", 11, 1, ENEMY_SOLDIER, 1, 240, 21.6f, 0.59f, 22, Point(210, 130), 36},
        {"medic soldier, wave 7", 16, 7, ENEMY_SOLDIER, 6, 260 * 0.8 + 260 * 0.05 * 6, 58 * 0.8 + 58 * 0.05 * 6,
         0.52f, 156, Point(480, 320), 72},
        {"rifle guard, wave 1", 21, 1, ENEMY_GUARD, 1, 240, 21.6f, 0.59f, 22, Point(210, 130), 120},
        // 4.6 x 100 is 459.99... in double precision, truncated to 459.
        {"rifle guard, wave 18", 21, 18, ENEMY_GUARD, 1, 495, 44.55f, 0.59f, 22, Point(210, 130), 459},
        {"fast dog, wave 1", 37, 1, ENEMY_DOG, 7, 150, 0, 1.5f, 0, Point(480, 320), 12},
        {"heavy dog, wave 12", 38, 12, ENEMY_DOG, 8, 600, 0, 0.4f, 0, Point(480, 320), 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* e = add(c.kind, DIRECT_LEFT, Point(kCentreX, kCentreY), c.level);
        EXPECT_EQ(e->m_Team, TEAM_B);
        EXPECT_EQ(e->m_isUser, USER_AI);
        EXPECT_EQ(e->m_Category, c.category);
        EXPECT_EQ(e->m_Class, c.cls);
        EXPECT_EQ(e->m_Level, c.level);
        EXPECT_FLOAT_EQ(e->m_MaxHp, c.hp);
        EXPECT_EQ(e->m_Hp, e->m_MaxHp);
        EXPECT_FLOAT_EQ(e->m_Attack, c.attack);
        EXPECT_FLOAT_EQ(e->m_Speed, c.speed);
        EXPECT_EQ(e->m_BaseSpeed, e->m_Speed);
        EXPECT_EQ(e->m_FireInterval, c.interval);
        EXPECT_EQ(e->m_Range, c.range);  // as the row has it until the landing
        EXPECT_EQ(e->m_KillScore, c.killScore);
        EXPECT_EQ(e->m_UnitState, UNIT_STATE_DROP);
        EXPECT_EQ(e->m_AniFrame, 0);
        EXPECT_EQ(e->m_ShotFrame, 0);
        EXPECT_EQ(e->m_Textures, ImageLoading::get_instance());
        EXPECT_EQ(e->m_CountFunc, battle);
        for (ImageDraw* letter : e->m_LvupLetters) EXPECT_EQ(letter, nullptr);
    }
}

// The file name is put together from kind and direction: BB for a boss, B for soldiers and guards
// alike, D for a dog, then the view and the class. A guard of class 6 facing right thus gives
// B2_6_go0.png, mirrored.
TEST_F(EnemyBuildTest, TheFirstArtShowsTheViewOfTheDirectionAndTheKind) {
    struct Case {
        int kind;
        e_direction dir;
        const char* file;
        bool mirrored;
        int opacity;
    } cases[] = {
        {1, DIRECT_DOWN, "BB1_1_go0.png", false, 255},
        {3, DIRECT_RIGHT, "BB2_3_go0.png", true, 255},
        {8, DIRECT_UP, "BB3_8_go0.png", false, 100},  // the hitman boss comes hidden
        {12, DIRECT_LEFT, "B2_2_go0.png", false, 255},
        {26, DIRECT_RIGHT, "B2_6_go0.png", true, 255},
        {37, DIRECT_UP, "D3_1_go0.png", false, 255},  // dog kinds 1 and 2 by class 7 and 8
        {38, DIRECT_DOWN, "D1_2_go0.png", false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Enemy* e = add(c.kind, c.dir);
        eng::Sprite* s = unitSprite(e);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(art(e), c.file);
        EXPECT_EQ(s->isFlippedX(), c.mirrored);
        EXPECT_EQ(s->getOpacity(), c.opacity);
        EXPECT_EQ(e->m_Direct, c.dir);
        EXPECT_TRUE(onLayer(s));
        // Only a boss gets the boss mark.
        EXPECT_EQ(e->m_CommanderMark != nullptr, c.kind < 10);
        EXPECT_EQ(e->m_CommanderMarkFlash != nullptr, c.kind < 10);
    }
}

TEST_F(EnemyBuildTest, TheUnitHangsUnderItsParachute200PointsAboveTheLandingPoint) {
    d_GameBGResizeWidth = 4;
    d_GameBGResizeHeight = 2;
    Enemy* e = add(21, DIRECT_DOWN, Point(300, 100));
    eng::Sprite* s = unitSprite(e);
    EXPECT_EQ(s->getPosition(), Point(300, 300));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0));
    // The landing point on the map: 512 - 284 - 64 and 384 - 160 - 32 further.
    EXPECT_EQ(e->m_MapPos, Point(464, 292));
    // The map position is the landing point from the start, so the depth is final before the fall
    // begins: 748 - 292 = 456. Worked out from the height the unit hangs at, 200 higher, it would
    // be 256.
    EXPECT_EQ(s->getLocalZOrder(), 748 - 292);

    eng::Sprite* chute = spriteOf(e->m_ParachuteImage);
    ASSERT_NE(chute, nullptr);
    EXPECT_EQ(chute->getParent(), s);
    EXPECT_EQ(chute->getPosition(), Point(32, 40));
    EXPECT_EQ(chute->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(chute->getLocalZOrder(), 768);

    eng::Sprite* shadow = spriteOf(e->m_ShadowImage);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), s);
    // The shadow is a child of the falling sprite, so its place counts from the sprite's foot: 300
    // - 183 = 117 on the layer, 17 above the landing point.
    EXPECT_EQ(shadow->getPosition(), Point(32, -183));
    EXPECT_EQ(shadow->getScale(), 3.0f);
    EXPECT_EQ(shadow->getOpacity(), 100);
    EXPECT_EQ(shadow->getLocalZOrder(), 299);

    for (ImageDraw* bar : {e->m_HpBackImage.get(), e->m_HpImage.get()}) {
        ASSERT_NE(spriteOf(bar), nullptr);
        EXPECT_EQ(spriteOf(bar)->getParent(), s);
        EXPECT_EQ(spriteOf(bar)->getPosition(), Point(20, 52));
        EXPECT_EQ(spriteOf(bar)->getAnchorPoint(), Point(0, 0.5f));
        EXPECT_EQ(spriteOf(bar)->getOpacity(), 255);
    }
    EXPECT_EQ(childrenShowing(s, "hp_background.png").size(), 1u);
    EXPECT_EQ(childrenShowing(s, "hp_red.png").size(), 1u);

    // Half way down the shadow has grown darker and smaller while it stayed
    // on the ground below the falling unit.
    engine().step(75);
    EXPECT_EQ(e->m_UnitState, UNIT_STATE_DROP);
    EXPECT_GT(s->getPositionY(), 100);
    EXPECT_LT(s->getPositionY(), 300);
    // The sum is the shadow's height on the layer. A child comes down with its parent, so the
    // shadow has to rise within the unit as fast as the unit falls to stay at 117.
    EXPECT_NEAR(s->getPositionY() + shadow->getPositionY(), 117, 0.5);
    EXPECT_LT(shadow->getScale(), 3.0f);
    EXPECT_EQ(shadow->getOpacity(), 255);  // faded in after 1 s
}

// Reaching the active state is what takes the parachute and shadow off, lays the range box along
// the facing, shows the flash and moves the tutorial from 9 to 10. One step earlier none of this
// may have happened.
TEST_F(EnemyBuildTest, TheLandingAfter2Point5SecondsShowsTheRangeFlashForTheFacing) {
    // The flash starts at the side the unit faces: its anchor is the edge nearest the unit, placed
    // 20 from the middle (32, 32). Facing left, that is the box's right edge, anchor x 1, at (12,
    // 32).
    struct Case {
        e_direction dir;
        Point range, anchor, position;
    } cases[] = {
        {DIRECT_DOWN, Point(130, 210), Point(0.5f, 1), Point(32, 12)},
        {DIRECT_LEFT, Point(210, 130), Point(1, 0.5f), Point(12, 32)},
        {DIRECT_UP, Point(130, 210), Point(0.5f, 0), Point(32, 52)},
        {DIRECT_RIGHT, Point(210, 130), Point(0, 0.5f), Point(52, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // Set again for each case, because the landing in the case before has moved it on to 10.
        TutorialState = 9;
        Enemy* e = add(11, c.dir, Point(200, 120));
        eng::Sprite* s = unitSprite(e);
        engine().step(kDropFrames - 1);
        EXPECT_EQ(e->m_UnitState, UNIT_STATE_DROP);
        EXPECT_EQ(e->m_Range, Point(210, 130));  // unswapped while it falls
        EXPECT_NE(e->m_ParachuteImage, nullptr);
        EXPECT_EQ(TutorialState, 9);

        engine().step();
        EXPECT_EQ(e->m_UnitState, UNIT_STATE_ACTIVE);
        EXPECT_EQ(s->getPosition(), Point(200, 120));
        EXPECT_EQ(e->m_ParachuteImage, nullptr);
        EXPECT_EQ(e->m_ShadowImage, nullptr);
        EXPECT_TRUE(childrenShowing(s, "effect_parachute.png").empty());
        EXPECT_TRUE(childrenShowing(s, "effect_shadow.png").empty());
        EXPECT_EQ(e->m_Range, c.range);
        EXPECT_EQ(TutorialState, 10);

        eng::Sprite* flash = spriteOf(e->m_RangeImage);
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->getParent(), s);
        EXPECT_EQ(flash->getColor(), eng::Color3B(255, 0, 0));
        EXPECT_EQ(flash->getOpacity(), 200);
        EXPECT_EQ(flash->getLocalZOrder(), 1);
        EXPECT_EQ(flash->getAnchorPoint(), c.anchor);
        EXPECT_EQ(flash->getPosition(), c.position);
        EXPECT_EQ(flash->getScaleX(), c.range.x);
        EXPECT_EQ(flash->getScaleY(), c.range.y);
        EXPECT_FALSE(battle->m_BossAppear);

        // It fades out over 1.5 s and then goes.
        engine().step(85);
        // With 85 of the 90 steps done the flash is fainter but still held. Six more go one past
        // the 1.5 s; from then on only the holder and the child list are checked, since the sprite
        // has been taken off.
        EXPECT_LT(flash->getOpacity(), 200);
        EXPECT_NE(e->m_RangeImage, nullptr);
        engine().step(6);
        EXPECT_EQ(e->m_RangeImage, nullptr);
        EXPECT_TRUE(childrenShowing(s, "1pixel.png").empty());
    }
}

// The dog has to land first: a boss's landing sets m_BossAppear and moves the tutorial on, and the
// checks that a dog does neither would then prove nothing. A dog's box also keeps its order facing
// up, where a soldier's has its sides swapped.
TEST_F(EnemyBuildTest, ABossAnnouncesItselfWhenItLandsAndADogLandsWithoutAFlash) {
    TutorialState = 9;
    Enemy* dog = add(37, DIRECT_UP);
    engine().step(kDropFrames);
    EXPECT_EQ(dog->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(dog->m_RangeImage, nullptr);
    EXPECT_EQ(dog->m_Range, Point(480, 320));
    EXPECT_EQ(dog->m_ParachuteImage, nullptr);
    EXPECT_EQ(TutorialState, 9);
    EXPECT_FALSE(battle->m_BossAppear);

    Enemy* boss = add(4, DIRECT_RIGHT);
    engine().step(kDropFrames - 1);
    EXPECT_FALSE(battle->m_BossAppear);
    engine().step();
    EXPECT_TRUE(battle->m_BossAppear);
    EXPECT_EQ(TutorialState, 10);
    // A boss facing right: the side view, mirrored, its flash on the right.
    EXPECT_EQ(art(boss), "BB2_4_go0.png");
    EXPECT_TRUE(unitSprite(boss)->isFlippedX());
    EXPECT_EQ(spriteOf(boss->m_RangeImage)->getPosition(), Point(52, 32));
    EXPECT_EQ(boss->m_Range, Point(312, 102));

    // A hitman boss stays hidden through its drop and after it.
    Enemy* hitman = add(8, DIRECT_DOWN);
    engine().step(kDropFrames);
    EXPECT_EQ(hitman->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(unitSprite(hitman)->getOpacity(), 100);
}

// Mark and flash grow together from nothing to full size in 0.3 s. The mark then stays, while the
// flash grows on and fades until it is removed at the 36th step.
TEST_F(EnemyBuildTest, TheBossMarkGrowsUnderTheBossAndItsFlashPopsAndGoes) {
    Enemy* boss = add(2, DIRECT_DOWN);
    eng::Sprite* s = unitSprite(boss);
    eng::Sprite* mark = spriteOf(boss->m_CommanderMark);
    eng::Sprite* flash = spriteOf(boss->m_CommanderMarkFlash);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(flash, nullptr);
    for (eng::Sprite* m : {mark, flash}) {
        EXPECT_EQ(m->getParent(), s);
        EXPECT_EQ(m->getPosition(), Point(32, 20));
        EXPECT_EQ(m->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(m->getLocalZOrder(), -1);
        EXPECT_EQ(m->getScale(), 0.0f);
    }
    EXPECT_EQ(childrenShowing(s, "icon_boss.png").size(), 1u);
    EXPECT_EQ(childrenShowing(s, "icon_cmdwhite.png").size(), 1u);

    engine().step(18);  // 0.3 s
    EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(flash->getScale(), 1.0f);
    // This makes 35 steps, the last before the flash goes. Its scale and opacity have to be read
    // here, as its sprite is off the unit after the next step.
    engine().step(17);
    ASSERT_NE(boss->m_CommanderMarkFlash, nullptr);
    EXPECT_GT(flash->getScale(), 1.4f);
    EXPECT_LT(flash->getOpacity(), 20);
    engine().step();  // 0.6 s
    EXPECT_EQ(boss->m_CommanderMarkFlash, nullptr);
    EXPECT_TRUE(childrenShowing(s, "icon_cmdwhite.png").empty());
    EXPECT_EQ(boss->m_CommanderMark->m_Sprite, mark);  // the mark stays
}

TEST_F(EnemyBuildTest, APausedDropHoldsTheUnitAndTheShadowUntilItIsResumed) {
    Enemy* e = add(22, DIRECT_LEFT);
    eng::Sprite* s = unitSprite(e);
    eng::Sprite* shadow = spriteOf(e->m_ShadowImage);
    engine().step(60);
    manager->PauseCheck();
    const Point held = s->getPosition();
    const Point shadowHeld = shadow->getPosition();
    const float shadowScale = shadow->getScale();
    // 300 steps are 5 s, twice the length of a drop, so a unit that was not held would have landed
    // long before these checks.
    engine().step(300);
    EXPECT_EQ(e->m_UnitState, UNIT_STATE_DROP);
    EXPECT_EQ(s->getPosition(), held);
    EXPECT_EQ(shadow->getPosition(), shadowHeld);
    EXPECT_EQ(shadow->getScale(), shadowScale);

    manager->ResumeCheck();
    // With the 60 steps before the pause this comes to kDropFrames - 1, so the unit must still be
    // falling: paused time does not count. The two steps that follow allow the resumed drop one
    // step of play.
    engine().step(kDropFrames - 61);
    EXPECT_EQ(e->m_UnitState, UNIT_STATE_DROP);
    engine().step(2);
    EXPECT_EQ(e->m_UnitState, UNIT_STATE_ACTIVE);
    EXPECT_EQ(s->getPosition(), Point(kCentreX, kCentreY));
}

TEST_F(EnemyBuildTest, PanicTakesTheAlertMarkOffAndShowsTwoBobbingPanicMarks) {
    Enemy* guard = landed(23, DIRECT_UP);
    eng::Sprite* s = unitSprite(guard);
    guard->m_NoticeImage = new ImageDraw(s, "effect_notice.png", Point(0.5f, 0.5f), 255, Point(32, 52), 768);
    // Moves the unit's clock off 0, so that the check of m_AniFrame after the change of state
    // shows a real restart.
    frames(guard, 7);
    guard->SetUnitState(UNIT_STATE_PANIC);
    EXPECT_EQ(guard->m_UnitState, UNIT_STATE_PANIC);
    EXPECT_EQ(guard->m_AniFrame, 0);
    EXPECT_EQ(guard->m_NoticeImage, nullptr);
    EXPECT_TRUE(childrenShowing(s, "effect_notice.png").empty());

    // The marks stand 7 to either side of the middle, 32, and bob against each other between 52
    // and 58: the left one starts low and turns at 58, the right one starts high and turns at 52.
    struct Mark {
        ImageDraw* holder;
        Point at;
        float bob;  // where the bob peaks
    } marks[] = {{guard->m_PanicImage, Point(25, 52), 58}, {guard->m_PanicImage2, Point(39, 58), 52}};
    for (const Mark& m : marks) {
        eng::Sprite* sprite = spriteOf(m.holder);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), s);
        EXPECT_EQ(sprite->getPosition(), m.at);
        EXPECT_EQ(sprite->getLocalZOrder(), 768);
        EXPECT_EQ(sprite->getOpacity(), 255);
    }
    engine().step(18);  // 0.3 s: both at the turn of their bob
    for (const Mark& m : marks) EXPECT_NEAR(spriteOf(m.holder)->getPositionY(), m.bob, 0.01);
}

// Halting an enemy in mid-air ends its drop, so parachute and shadow go, but it brings neither the
// flash of the active state nor the marks of panic. Dying restarts the clock, which is why it is
// moved to 33 first.
TEST_F(EnemyBuildTest, OtherStatesChangeNothingButTheStateAndTheEndOfTheDrop) {
    Enemy* e = add(14, DIRECT_DOWN);
    e->SetUnitState(UNIT_STATE_HALT);
    EXPECT_EQ(e->m_UnitState, UNIT_STATE_HALT);
    EXPECT_EQ(e->m_ParachuteImage, nullptr);
    EXPECT_EQ(e->m_ShadowImage, nullptr);
    EXPECT_EQ(e->m_RangeImage, nullptr);
    EXPECT_EQ(e->m_PanicImage, nullptr);

    e->m_AniFrame = 33;
    e->SetUnitState(UNIT_STATE_DYING);
    EXPECT_EQ(e->m_AniFrame, 0);
    EXPECT_EQ(e->m_RangeImage, nullptr);
}

// SetDestroyUnit strips the flash and letters and marks the unit finished, but does not delete it.
// The manager's list holds plain pointers, so an entry has to leave the list before its unit is
// deleted.
TEST_F(EnemyBuildTest, AFinishedUnitTakesItsRangeFlashAndLetterOffAndIsDeletedWithoutTrace) {
    Enemy* boss = landed(5, DIRECT_LEFT);
    battle->m_Wave = 3;
    boss->LvupUnit();
    ASSERT_NE(boss->m_RangeImage, nullptr);
    boss->SetDestroyUnit();
    EXPECT_TRUE(boss->isDestroyUnit());
    EXPECT_EQ(boss->m_RangeImage, nullptr);
    for (ImageDraw* letter : boss->m_LvupLetters) EXPECT_EQ(letter, nullptr);

    // A unit deleted in the middle of its drop leaves nothing on the layer,
    // and the drop's call-back never reaches it.
    Enemy* falling = add(1, DIRECT_UP);
    // This unit was added last, so it is the back of the list. The engine goes on running its drop
    // without the list, and 30 steps later it is deleted with the fall still under way.
    manager->m_UnitList.pop_back();
    engine().step(30);
    delete falling;
    manager->m_UnitList.pop_back();  // the boss, too, deleted directly
    delete boss;
    // Long enough for the drop's end to have come. A call-back still waiting in the engine would
    // now run on a deleted unit, so deleting a unit has to stop its drop as well as remove its
    // sprite.
    engine().step(kDropFrames);
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_TRUE(manager->m_UnitList.empty());
}

// A rescue reaching an enemy does nothing of a rescue: the enemy keeps its
// state (also a second later, when a rescued unit would join), the squad
// does not grow, no cheer is heard, no rescue quest moves, and nothing new
// shows or runs on the enemy.
TEST_F(EnemyBuildTest, EnemiesAreNeverRescued) {
    for (e_UnitState state : {UNIT_STATE_ACTIVE, UNIT_STATE_HALT}) {
        SCOPED_TRACE("state " + std::to_string(state));
        Enemy* e = landed(11);
        e->m_UnitState = state;  // halted as the game over leaves it: a plain store
        eng::Sprite* body = unitSprite(e);
        ASSERT_NE(body, nullptr);
        // Counted before the call, because a landed enemy already carries children such as its
        // hit-point bars; only a change would tell of a rescue.
        const size_t children = body->getChildrenCount();
        const int running = body->getNumberOfRunningActions();
        const int squad = battle->m_SquadCount;
        quest_data[0] = {1, 5, 0};  // rescue allies
        // Drops the sounds heard so far, so the list checked below holds only what RescueUnit
        // plays.
        audio().clear();

        e->RescueUnit();
        EXPECT_EQ(body->getChildrenCount(), children);
        EXPECT_EQ(body->getNumberOfRunningActions(), running);
        EXPECT_EQ(battle->m_SquadCount, squad);
        EXPECT_TRUE(audio().effects().empty());
        EXPECT_EQ(quest_data[0].progress, 0);
        // 70 frames are just over a second, so an effect that comes late would be caught as well
        // as an immediate one.
        frames(e, 70);
        EXPECT_EQ(e->m_UnitState, state);
        EXPECT_EQ(battle->m_SquadCount, squad);
    }
}

// Without its art an enemy still stands on the field, as an empty sprite:
// it lands, fights and can be hit like any other.
TEST_F(EnemyBuildTest, AnEnemyWithoutItsArtLandsAsAnEmptySpriteAndCanBeHit) {
    // Kind 4 facing down opens with this file, so it has to be gone before the enemy is built. The
    // other case needs no removal, as 17 is a soldier of class 7, a class that belongs to the
    // dogs.
    std::remove((engine().assetRoot() + "/BB1_4_go0.png").c_str());
    struct Case {
        const char* what;
        int kind;
    };
    const Case cases[] = {{"a boss whose art is missing", 4}, {"a soldier of a dog's class", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy* e = add(c.kind, DIRECT_DOWN, Point(300, 100));
        eng::Sprite* body = unitSprite(e);
        // An empty sprite is not the same as none: the drop runs on it and the parachute and bars
        // hang on it. An enemy with no sprite, like the refused kinds in
        // AKindOutsideTheStatTableIsRefused, does not land and cannot be hit.
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getParent(), layer);
        EXPECT_EQ(body->getPosition(), Point(300, 300));
        EXPECT_EQ(body->getAnchorPoint(), Point(0.5f, 0));
        EXPECT_NE(e->m_ParachuteImage, nullptr);
        engine().step(kDropFrames);
        EXPECT_EQ(e->m_UnitState, UNIT_STATE_ACTIVE);
        EXPECT_EQ(body->getPosition(), Point(300, 100));
        EXPECT_TRUE(UnitGeometry::Hittable(e));
        e->DamageUnit(100000);
        EXPECT_EQ(e->m_UnitState, UNIT_STATE_DYING);
    }
}

// A kind with no row in the stat tables never comes onto the field, in
// every build: nothing is read from outside the tables, nothing is drawn,
// and the unit never lands, so nothing can hit it or count its death.
TEST_F(EnemyBuildTest, AKindOutsideTheStatTableIsRefused) {
    // Rows exist for the last digits 1 to 8 in the tens 0 to 3, so 0 and 9 are gaps and 39 and up
    // lie past the end. 41 has a valid digit but no category. For the negative kind C++ gives -11
    // % 10 = -1, an index before the first row.
    for (int kind : {0, 9, 10, 19, 20, 30, 39, 40, 41, -11}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // One capture for each kind, so the message found belongs to this kind and not to an
        // earlier pass.
        eng::LogCapture log;
        EXPECT_FALSE(Enemy::KindInStatTable(kind));
        Enemy* e = add(kind);
        EXPECT_TRUE(log.containsDebug("Enemy: kind " + std::to_string(kind) + " is outside the stat table; refused"));
        EXPECT_EQ(e->m_UnitImage, nullptr);
        EXPECT_EQ(e->m_MaxHp, 0);
        EXPECT_EQ(e->m_Attack, 0);
        EXPECT_EQ(e->m_KillScore, 0);
        // Ten frames past the usual landing. There is no sprite to run a drop on, so the unit
        // keeps the drop state for good and Hittable turns it down.
        frames(e, kDropFrames + 10);
        EXPECT_EQ(e->m_UnitState, UNIT_STATE_DROP);
        EXPECT_FALSE(UnitGeometry::Hittable(e));
    }
    EXPECT_TRUE(layer->getChildren().empty());
    // The accepted side: the lowest and the highest kind of each category, so a bound that is one
    // too narrow at either end is noticed.
    for (int kind : {1, 8, 11, 18, 21, 28, 31, 38}) EXPECT_TRUE(Enemy::KindInStatTable(kind)) << kind;
}
