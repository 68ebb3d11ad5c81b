// The first battle's tutorial inside the battle scene: its hints, the checks
// its frames make and its touch steps.
//
// The lesson runs on the global step TutorialState. After the how-to pages
// (their start button enters step 1) the player swipes right (the commander
// runs past a soldier who drops in to wait for rescue), swipes down (the
// squad rescues him and an enemy parachutes in), taps (the battle freezes
// while a picture explains the fight), taps again once the enemy has landed,
// and the closing banner shows for two seconds; GameStartTouchEnable then
// stores the tutorial as done and the battle plays on as any other.
//
// Each hint comes with a checkpoint: the hint at once and, a second later
// (two for the last one), GameStartTouchEnable, which gives input back. Every
// touch step switches input off again, so the player can only act while a
// hint waits for its gesture. The units move the step three times on their
// own: the rescue (4 to 5), the rescued soldier joining (6 to 7) and the
// enemy landing (9 to 10).
#include <vector>

#include "engine/action/Basic.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/units/Character.h"
#include "game/battle/units/Enemy.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"
#include "game/ui/ImageDraw.h"

using eng::Point;

namespace {

eng::EventDispatcher* Dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// Seconds from a hint to the return of input: hints 1 to 4, and the closing
// banner.
constexpr float kHintInputDelaySec = 1.0f;
constexpr float kLastHintSec = 2.0f;
// Frames the squad may stand at a walk limit, the soldier unreached, before
// the tutorial gives the player the steering back.
constexpr int kStuckRescueFrames = 60;

// The tutorial's two units: a rifle soldier waiting for rescue and a rifle
// enemy, both kind 11 of their side, placed from the window's centre where
// the commander landed.
constexpr int kTutorialSoldierKind = 11;
constexpr int kTutorialEnemyKind = 11;
Point SoldierPosition() {
    const Point wh = DeviceWH::WH();
    return Point(wh.x / 2 + 100, wh.y / 2 - 50);
}
Point EnemyPosition() {
    const Point wh = DeviceWH::WH();
    return Point(wh.x / 2 + 50, wh.y / 2 - 80);
}

// Holds (or lets go) the running actions of one image of a unit.
void HoldImage(const DrawHandle& image, bool hold) {
    if (hold)
        image.Pause();
    else
        image.Resume();
}

// The whole battle frozen, the falling enemy in mid-air: every unit's image,
// range flash and drop shadow.
void HoldUnits(const std::vector<CUnit*>& units, bool hold) {
    for (CUnit* unit : units) {
        HoldImage(unit->m_UnitImage, hold);
        HoldImage(unit->m_RangeImage, hold);
        HoldImage(unit->m_ShadowImage, hold);
    }
}

// Only the range flashes stand still.
void HoldRanges(const std::vector<CUnit*>& units, bool hold) {
    for (CUnit* unit : units) HoldImage(unit->m_RangeImage, hold);
}

// The unit the player steers, if any.
CUnit* SteeredUnit(const std::vector<CUnit*>& units) {
    for (CUnit* unit : units)
        if (unit->m_isUser == USER_PLAYER) return unit;
    return nullptr;
}

// True when the player's commander has passed an AI unit on the map's x
// axis (in the tutorial, the soldier waiting for rescue).
bool PassedAnAIUnit(const std::vector<CUnit*>& units) {
    for (const CUnit* player : units) {
        if (player->m_isUser != USER_PLAYER) continue;
        for (const CUnit* other : units)
            if (other->m_isUser == USER_AI && player->m_MapPos.x > other->m_MapPos.x) return true;
    }
    return false;
}

// True when an enemy other than a dog is active: the tutorial's enemy has
// landed.
bool AnEnemyHasLanded(const std::vector<CUnit*>& units) {
    for (const CUnit* unit : units)
        if (unit->m_Team == TEAM_B && unit->m_Category != ENEMY_DOG && unit->m_UnitState == UNIT_STATE_ACTIVE)
            return true;
    return false;
}

}  // namespace

void InGameScene::TutorialFunc(int step) {
    if (m_Interface) m_Interface->CreateControllTutorial(step);
}

void InGameScene::TutorialCheckpoint(int hint, float waitSec) {
    SequenceNode()->runAction(eng::Sequence::create({eng::CallFunc::create(this, &InGameScene::TutorialFunc, hint),
                                                     eng::DelayTime::create(waitSec),
                                                     eng::CallFunc::create(this, &InGameScene::GameStartTouchEnable)}));
}

// The last step of the tutorial branch of the frame loop. Each check tests
// the step as it stands; none sets a step that a later check of the same
// frame tests, so the tutorial moves on by one step a frame at most.
void InGameScene::TutorialCheck() {
    std::vector<CUnit*>& units = m_UnitManager->m_UnitList;

    // Step 2: the commander ran past the waiting soldier. The battle stops
    // (the units' own animations go on) and hint 2 asks for a swipe down.
    if (TutorialState == TUTO_RUN_RIGHT && PassedAnAIUnit(units)) {
        unschedule(&InGameScene::callEveryFrame);
        TutorialState = TUTO_SWIPE_DOWN;
        TutorialCheckpoint(2, kHintInputDelaySec);
    }

    // Step 5: the soldier was rescued; the enemy parachutes in.
    if (TutorialState == TUTO_RESCUED) {
        TutorialState = TUTO_ENEMY;
        m_UnitManager->AddUnit(
            new Enemy(this, DIRECT_UP, EnemyPosition(), kTutorialEnemyKind, USER_AI, m_CountFunc->m_Wave));
    }

    // Step 7: the soldier joined the squad. Everything freezes, the falling
    // enemy in mid-air, while hint 3 explains the fight.
    if (TutorialState == TUTO_ENEMY_SEEN) {
        TutorialState = TUTO_FIGHT_HINT;
        unschedule(&InGameScene::callEveryFrame);
        TutorialCheckpoint(3, kHintInputDelaySec);
        HoldUnits(units, true);
    }

    // Step 10: the enemy landed. The battle stops with the range flashes
    // standing still while hint 4 shows.
    if (TutorialState == TUTO_ENEMY_DOWN) {
        TutorialState = TUTO_LAST_HINT;
        unschedule(&InGameScene::callEveryFrame);
        TutorialCheckpoint(4, kHintInputDelaySec);
        HoldRanges(units, true);
    }

    // Step 9 waits for the enemy's landing, which the enemy reports itself
    // only while the step is 9. A pause and resume at hint 3 lets the battle
    // run on under the hint, and the enemy may land before the tap: with
    // input off from the tap on, the tutorial would then wait forever. So a
    // landing already made counts, from the next frame on.
    if (TutorialState == TUTO_FIGHT && AnEnemyHasLanded(units)) TutorialState = TUTO_ENEMY_DOWN;

    // Step 4 waits for the rescue with input off. A pause and resume at hint
    // 2 lets the commander run on past the soldier, and the swipe down then
    // misses him: the squad stops at the field's edge and the tutorial would
    // wait forever. Once the steered unit has stood still for a second with
    // the soldier unreached, input comes back and swipes steer the squad
    // (TutorialTouch), so the player can walk to the soldier. A squad that
    // reaches him never stands still that long.
    if (TutorialState == TUTO_GO_RESCUE) {
        CUnit* steered = SteeredUnit(units);
        if (steered && steered->m_MapPos == m_TutoLastPos)
            ++m_TutoStillFrames;
        else
            m_TutoStillFrames = 0;
        if (steered) m_TutoLastPos = steered->m_MapPos;
        if (m_TutoStillFrames == kStuckRescueFrames) Dispatcher()->setEnabled(true);
    }
}

void InGameScene::TutorialTouch(Point began, Point ended, float dx, float dy) {
    InGameInterface* hud = m_Interface;
    std::vector<CUnit*>& units = m_UnitManager->m_UnitList;
    switch (TutorialState) {
    case TUTO_SWIPE_RIGHT:
        // Only a swipe to the right (the horizontal part at least as long).
        if (dx < dy || ended.x <= began.x) return;
        if (hud) hud->DeleteControllTutorial();
        m_UnitManager->SetDirectCheck(DIRECT_RIGHT);
        TutorialState = TUTO_RUN_RIGHT;
        Dispatcher()->setEnabled(false);
        // The soldier drops in ahead of the commander, below its path.
        m_UnitManager->AddUnit(new Character(this, DIRECT_DOWN, SoldierPosition(), kTutorialSoldierKind, USER_AI));
        m_CountFunc->m_AllyCount = 1;
        break;
    case TUTO_SWIPE_DOWN:
        // Only a swipe downwards (the vertical part longer).
        if (dx >= dy || ended.y > began.y) return;
        m_UnitManager->SetDirectCheck(DIRECT_DOWN);
        if (hud) hud->DeleteControllTutorial();
        TutorialState = TUTO_GO_RESCUE;
        Dispatcher()->setEnabled(false);
        schedule(&InGameScene::callEveryFrame);
        break;
    case TUTO_FIGHT_HINT:
        // Any touch-up: the battle runs on until the enemy lands.
        HoldUnits(units, false);
        if (hud) hud->DeleteControllTutorial();
        TutorialState = TUTO_FIGHT;
        Dispatcher()->setEnabled(false);
        schedule(&InGameScene::callEveryFrame);
        break;
    case TUTO_LAST_HINT:
        // Any touch-up: the closing banner, and two seconds later the end.
        // The frame loop stays stopped until then.
        HoldRanges(units, false);
        if (hud) hud->DeleteControllTutorial();
        Dispatcher()->setEnabled(false);
        TutorialState = TUTO_DONE;
        TutorialCheckpoint(5, kLastHintSec);
        break;
    case TUTO_GO_RESCUE: {
        // Only reached when the squad got stuck short of the soldier and
        // input came back (TutorialCheck): swipes steer as in play.
        e_direction direction;
        if (dx < dy)
            direction = ended.y > began.y ? DIRECT_UP : DIRECT_DOWN;
        else
            direction = ended.x > began.x ? DIRECT_RIGHT : DIRECT_LEFT;
        m_UnitManager->SetDirectCheck(direction);
        break;
    }
    default:
        // No step waits for a touch: it changes nothing.
        break;
    }
}
