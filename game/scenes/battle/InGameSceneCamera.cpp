// The battle's camera: the follow of the unit the player steers and the
// three pans (to a boss that has landed and back, and to the commander who
// took over). The camera is this layer's position: the layer moves opposite
// to the map point the window centre looks at, always by increments, and
// only while that point is strictly inside the camera window, so the view
// stays on the playable area.
#include <cmath>
#include <vector>

#include "engine/action/Basic.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/battle/InGameInterface.h"
#include "game/scenes/battle/InGameScene.h"

using eng::Point;

namespace {

// Seconds the boss card shows before the pan back.
constexpr float kBossCardSec = 2.7f;
// Points per frame of the boss pans' longer axis and of the hand-over pan.
constexpr float kBossPanStep = 6.0f;
constexpr float kHandOverPanStep = 3.0f;

// The map points the window centre may look at without showing anything
// beyond the playable area.
Battlefield::Edges Window() { return Battlefield::Current().CameraWindow(); }

// On a bound counts as outside.
bool StrictlyInside(float v, float low, float high) { return v > low && v < high; }

// One axis of a pan step: the moving look point `p` goes `d` towards `t`,
// or lands on it when less than `d` is left. Answers the layer's move on
// this axis: the mirror of the point's move while `p` was strictly inside
// the window before it moved, else nothing. A step too small to change `p`
// at all lands it too, so a pan whose shorter axis differs by a hair still
// arrives instead of holding the battle forever.
float PanAxis(float& p, float t, float d, float low, float high) {
    const bool inside = StrictlyInside(p, low, high);
    float move = 0;
    if (p < t) {
        const bool last = p - t > -d || p + d == p;
        if (inside) move = last ? p - t : -d;
        p = last ? t : p + d;
    } else {
        const bool last = p - t < d || p - d == p;
        if (inside) move = last ? p - t : d;
        p = last ? t : p - d;
    }
    return move;
}

// One frame of a pan: x first, then y. True once `p` stands on `t`.
bool PanStep(eng::Node* layer, Point& p, Point t, Point d) {
    const Battlefield::Edges w = Window();
    const float mx = PanAxis(p.x, t.x, d.x, w.left, w.right);
    const float my = PanAxis(p.y, t.y, d.y, w.bottom, w.top);
    const Point at = layer->getPosition();
    layer->setPosition(at.x + mx, at.y + my);
    return p == t;
}

// The layer mirrors the steered unit's step of this frame: `step` along the
// way it walks, `detourStep` on a detour move, `drift` the wind's push of
// this frame. Only while the unit's map coordinate on that axis is strictly
// inside the window.
void Follow(eng::Node* layer, const CUnit* unit, float step, float detourStep, Point drift) {
    const Battlefield::Edges w = Window();
    const bool insideX = StrictlyInside(unit->m_MapPos.x, w.left, w.right);
    const bool insideY = StrictlyInside(unit->m_MapPos.y, w.bottom, w.top);
    const Point at = layer->getPosition();
    switch (unit->m_Direct) {
    case DIRECT_DOWN:
        if (insideY) layer->setPosition(at.x, at.y + step - drift.y);
        break;
    case DIRECT_LEFT:
        if (insideX) layer->setPosition(at.x + step - drift.x, at.y);
        break;
    case DIRECT_UP:
        if (insideY) layer->setPosition(at.x, at.y - step - drift.y);
        break;
    case DIRECT_RIGHT:
        if (insideX) layer->setPosition(at.x - step - drift.x, at.y);
        break;
    case DIRECT_DETOUR_DOWN:
        if (insideY) layer->setPosition(at.x, at.y + detourStep - drift.y);
        break;
    case DIRECT_DETOUR_LEFT:
        if (insideX) layer->setPosition(at.x + detourStep - drift.x, at.y);
        break;
    case DIRECT_DETOUR_UP:
        if (insideY) layer->setPosition(at.x, at.y - detourStep - drift.y);
        break;
    case DIRECT_DETOUR_RIGHT:
        if (insideX) layer->setPosition(at.x - detourStep - drift.x, at.y);
        break;
    default:
        break;
    }
}

// The first unit the player steers that walks; null while none does (the
// commander halted before the first swipe, or dying).
CUnit* SteeredWalker(const std::vector<CUnit*>& units) {
    for (CUnit* unit : units)
        if (unit->m_isUser == USER_PLAYER && unit->m_UnitState == UNIT_STATE_ACTIVE) return unit;
    return nullptr;
}

// The unit the player steers; null when none.
CUnit* Steered(const std::vector<CUnit*>& units) {
    for (CUnit* unit : units)
        if (unit->m_isUser == USER_PLAYER) return unit;
    return nullptr;
}

}  // namespace

// Cover halves the step and the wind pushes the unit by its speed times the
// wind's force; the layer mirrors both.
void InGameScene::CameraFollow() {
    CUnit* unit = SteeredWalker(m_UnitManager->m_UnitList);
    if (!unit) return;
    const float v = unit->m_Speed;
    const float s = v - (v / 2) * static_cast<float>(unit->m_InCover);
    const Point wind = m_CountFunc->m_WindForce;
    Follow(this, unit, s, s / 2, Point(v * wind.x, v * wind.y));
}

// The tutorial's field has neither cover nor wind for the camera.
void InGameScene::TutorialCameraFollow() {
    CUnit* unit = SteeredWalker(m_UnitManager->m_UnitList);
    if (!unit) return;
    const float v = unit->m_Speed;
    Follow(this, unit, v, v / 2, Point(0, 0));
}

// The clamped look points of the player's commander and of the boss, the
// boss's class for the card, and the ratio that lets the longer axis move
// 6 points a frame and the shorter one in proportion, so both arrive
// together.
void InGameScene::BossPanSetting() {
    CCountFunc* battle = m_CountFunc;
    const Battlefield field = Battlefield::Current();
    for (CUnit* unit : m_UnitManager->m_UnitList) {
        if (unit->m_isUser == USER_PLAYER) battle->m_CommanderCameraPos = field.ClampToCamera(unit->m_MapPos);
        if (unit->m_Team == TEAM_B && unit->m_Category == ENEMY_BOSS) {
            battle->m_BossCameraPos = field.ClampToCamera(unit->m_MapPos);
            battle->m_BossClass = unit->m_Class;
        }
    }
    const float dx = std::fabs(battle->m_BossCameraPos.x - battle->m_CommanderCameraPos.x);
    const float dy = std::fabs(battle->m_BossCameraPos.y - battle->m_CommanderCameraPos.y);
    if (dx > dy)
        battle->m_PanRatio = Point(1, dy / dx);
    else if (dx < dy)
        battle->m_PanRatio = Point(dx / dy, 1);
    else
        battle->m_PanRatio = Point(1, 1);
}

// From the commander's look point to the boss's; on arrival the boss card,
// and 2.7 s later the pan back.
void InGameScene::BossScrollIn() {
    CCountFunc* battle = m_CountFunc;
    if (!PanStep(this, battle->m_CommanderCameraPos, battle->m_BossCameraPos, battle->m_PanRatio * kBossPanStep))
        return;
    m_GameState = GAME_BOSS_SHOW;
    m_Interface->AppearBossEffect(battle->m_BossClass);
    SequenceNode()->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBossCardSec), eng::CallFunc::create(this, &InGameScene::SceneChange,
                                                                     static_cast<int>(GAME_BOSS_SCROLL_OUT))}));
}

// From the boss's look point back to the commander's; on arrival the battle
// plays on.
void InGameScene::BossScrollOut() {
    CCountFunc* battle = m_CountFunc;
    if (!PanStep(this, battle->m_BossCameraPos, battle->m_CommanderCameraPos, battle->m_PanRatio * kBossPanStep))
        return;
    if (!Steered(m_UnitManager->m_UnitList)) return;
    m_GameState = GAME_PLAY;
    ResumeUnitsEffectsState();
}

// From where the last commander fell to the commander who took over (its
// own map point, not clamped: the window test keeps the view on the field);
// on arrival its mark, the banner slides out, and the battle plays on.
void InGameScene::ChangeCommanderScroll() {
    CUnit* unit = Steered(m_UnitManager->m_UnitList);
    if (!unit) return;
    if (!PanStep(this, m_CountFunc->m_ChangeCameraPos, unit->m_MapPos, Point(kHandOverPanStep, kHandOverPanStep)))
        return;
    unit->CommanderMarkCreate();
    m_Interface->CreateChangeCommander();
    m_GameState = GAME_PLAY;
    ResumeUnitsEffectsState();
}

// The boss card goes before the pan back, whose points are taken afresh
// (the pan in left the commander's look point on the boss).
void InGameScene::SceneChange(int state) {
    if (state == GAME_BOSS_SCROLL_OUT) {
        if (m_Interface) m_Interface->DisappearBossEffect();
        BossPanSetting();
    }
    m_GameState = state;
}
