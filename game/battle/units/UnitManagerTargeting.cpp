// Whom a unit reaches in its turn: the captives it touches (which joins them
// to the squad and starts the enemies coming), the nearest enemy in its
// attack box (which it fires at; a scout slows down meanwhile and an enemy
// shows that it has seen someone) and, for a medic, the ally it heals.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/battle/units/UnitManager.h"
#include "game/scenes/battle/BattleGlobals.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"

namespace {

// The distance of "no target yet".
constexpr int kNoTarget = 100000;

// A unit sees nothing nearer than this ahead of its own position.
constexpr float kSightStart = 20;

// A scout with a target moves at this fraction of its speed.
constexpr float kScoutAimingSlowdown = 4;

// The kinds of heal effect: the flash on the healed unit and the medic's beam.
constexpr int kHealHit = 1;
constexpr int kHealBeam = 2;

// The enemy's notice mark over its head, above everything on the field.
constexpr float kNoticeX = 32;
constexpr float kNoticeY = 52;
constexpr int kNoticeZ = 768;

bool between(float v, float low, float high) { return v >= low && v <= high; }

// The attack box of a unit at `u` facing `facing` (1-4) with its range
// `range` turned that way: ahead of it, from 20 points out, as wide as the
// other range component and centred on its line of sight; bounds inclusive.
struct Box {
    float x0, x1, y0, y1;
    bool holds(eng::Point q) const { return between(q.x, x0, x1) && between(q.y, y0, y1); }
};

Box attackBox(eng::Point u, eng::Point range, int facing) {
    const float rx = range.x;
    const float ry = range.y;
    switch (facing) {
    case DIRECT_DOWN:
        return Box{u.x - rx / 2, u.x + rx / 2, u.y - kSightStart - ry, u.y - kSightStart};
    case DIRECT_LEFT:
        return Box{u.x - kSightStart - rx, u.x - kSightStart, u.y - ry / 2, u.y + ry / 2};
    case DIRECT_UP:
        return Box{u.x - rx / 2, u.x + rx / 2, u.y + kSightStart, u.y + kSightStart + ry};
    default:  // DIRECT_RIGHT
        return Box{u.x + kSightStart, u.x + kSightStart + rx, u.y - ry / 2, u.y + ry / 2};
    }
}

// The heal box of a medic at `u`: the range centred on the medic, whatever
// way it faces.
Box healBox(eng::Point u, eng::Point range) {
    return Box{u.x - range.x / 2, u.x + range.x / 2, u.y - range.y / 2, u.y + range.y / 2};
}

}  // namespace

void CUnitManager::RescueByTouch(CUnit* unit, CUnit* waiting) {
    // The steered unit keeps the captive's help marker in view.
    if (waiting->m_HelpArrow && unit->m_isUser == USER_PLAYER) RescueUnitPosArrow(unit, waiting);
    if (!UnitGeometry::Body(waiting)) return;  // stands nowhere: nothing to touch
    if (!UnitGeometry::HitRect(waiting).containsPoint(UnitGeometry::FootPoint(unit))) return;
    // The first rescue brings the enemies; a captive that already joined
    // and waits out its delay answers no second time.
    m_CountFunc->m_EnemySpawnOn = true;
    waiting->RescueUnit();
    if (TutorialState == TUTO_GO_RESCUE) TutorialState = TUTO_RESCUED;
}

void CUnitManager::TargetFireAndHeal(CUnit* unit) {
    // The way the unit faces: during a detour the way it kept.
    const int facing = unit->m_DetourDirect != DIRECT_NONE ? unit->m_DetourDirect : unit->m_Direct;
    if (facing < DIRECT_DOWN || facing > DIRECT_RIGHT) return;
    if (unit->m_Team == TEAM_B && unit->m_Category == ENEMY_DOG) return;  // dogs only bite

    const eng::Point u = UnitGeometry::Position(unit);
    const size_t last = m_UnitList.size() - 1;
    // Only the units standing in the box can be healed or aimed at; they
    // are taken in list order. The unit itself moved in this turn, after
    // the grid last saw it: a medic counts itself in as well.
    if (!m_SightGrid.IsBuilt()) m_SightGrid.Build(m_UnitList);
    static std::vector<int> inBox;  // kept between turns, so no turn allocates

    if (unit->m_Class == CLASS_MEDIC) {
        // The first damaged ally in the box (the medic too) once the interval
        // has passed; the unit listed last is never healed.
        const Box box = healBox(u, unit->m_Range);
        m_SightGrid.Within(box.x0, box.y0, box.x1, box.y1, unit->m_Team, false, inBox);
        const int self = m_UnitList[m_TurnIndex] == unit ? static_cast<int>(m_TurnIndex) : -1;
        if (self >= 0 && !std::binary_search(inBox.begin(), inBox.end(), self))
            inBox.insert(std::upper_bound(inBox.begin(), inBox.end(), self), self);
        // Its heal is asked for every unit, in list order.
        auto next = inBox.begin();
        for (size_t i = 0; i < m_UnitList.size(); ++i) {
            CUnit* other = m_UnitList[i];
            const bool inIt = next != inBox.end() && static_cast<size_t>(*next) == i;
            if (inIt) ++next;
            const bool candidate = inIt && other->m_Team == unit->m_Team && UnitGeometry::Hittable(other) &&
                                   box.holds(UnitGeometry::Position(other)) && i != last &&
                                   other->m_Hp != other->m_MaxHp;
            if (!unit->CHeal(candidate)) continue;
            const int amount = static_cast<int>(unit->m_Attack);
            CEffectManager* effects = CEffectManager::get_instance();
            effects->AddEffect(new CHealEffect(m_Layer, u, kHealBeam, unit->m_Direct, unit->m_Team));
            effects->AddEffect(
                new CHealEffect(m_Layer, UnitGeometry::Position(other), kHealHit, other->m_Direct, other->m_Team));
            other->DamageUnit(-amount);
            if (unit->m_Team == TEAM_A) {
                unit->m_Exp += 1;
                unit->LvupUnit();
            }
            ShowNumber(other, -amount, FONT_NORMAL);
        }
        return;
    }

    // The nearest hittable enemy in the box; a later one wins only when it
    // is nearer than the whole points of the chosen one's distance.
    bool found = false;
    int best = kNoTarget;
    eng::Point target(0, 0);
    const Box box = attackBox(u, unit->m_Range, facing);
    m_SightGrid.Within(box.x0, box.y0, box.x1, box.y1, unit->m_Team, true, inBox);
    for (const int index : inBox) {
        CUnit* other = m_UnitList[static_cast<size_t>(index)];
        if (other->m_Team == unit->m_Team || !UnitGeometry::Hittable(other)) continue;
        const eng::Point q = UnitGeometry::Position(other);
        if (!box.holds(q)) continue;
        const float dx = q.x - u.x;
        const float dy = q.y - u.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (static_cast<float>(best) > d) {
            target = other->m_MapPos;
            best = static_cast<int>(d);
        }
        if (unit->m_Team == TEAM_B && !unit->m_NoticeImage) {
            // The enemy has seen someone: its mark bounces once and fades.
            eng::Sprite* body = UnitGeometry::Body(unit);
            unit->m_NoticeImage = new ImageDraw(body, "effect_notice.png", eng::Point(0.5f, 0.5f), 255,
                                                eng::Point(kNoticeX, kNoticeY), kNoticeZ);
            unit->m_NoticeImage.RunAction(m_AnimationManager->NotificationBounce(1));
        }
        found = true;
    }

    // Fired at on every frame with a target; the unit's own interval decides
    // whether a shot leaves.
    if (best != kNoTarget) {
        unit->CShootBullet(unit->m_MapPos, target);
        if (unit->m_Class == CLASS_SCOUT) unit->m_Speed = unit->m_BaseSpeed / kScoutAimingSlowdown;
    } else if (unit->m_Class == CLASS_SCOUT) {
        unit->m_Speed = unit->m_BaseSpeed;
    }
    // Nobody in view any more: the enemy's mark goes.
    if (!found && unit->m_Team == TEAM_B && unit->m_NoticeImage) unit->m_NoticeImage.reset();
}
