// The moving enemies' steering (bosses with their guards, and dogs) and the
// help marker that shows where a captive waits while it is off screen.
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/battle/units/UnitManager.h"
#include "game/ui/ImageDraw.h"

namespace {

// Nearer than this a boss sidesteps instead of walking at its target.
constexpr float kSidestepDistance = 80;

// The help marker's distance from the screen's left and right edges and from
// its bottom and top, and how far below the screen a captive may be before
// the marker goes to the bottom edge.
constexpr float kMarkerSideMargin = 30;
constexpr float kMarkerEdgeMargin = 18;
constexpr float kMarkerBelowSlack = 30;
// How far above the captive the marker floats while it follows it.
constexpr float kMarkerRise = 30;

// The straight-on direction towards an offset: up or down when it lies more
// above or below than beside, else left or right.
e_direction towards(float dx, float dy) {
    if (std::fabs(dx) < std::fabs(dy)) return dy > 0 ? DIRECT_UP : DIRECT_DOWN;
    return dx <= 0 ? DIRECT_LEFT : DIRECT_RIGHT;
}

}  // namespace

CUnitManager::Aim CUnitManager::NearestTarget(const CUnit* unit) const {
    Aim aim;
    const eng::Point from = UnitGeometry::Position(unit);
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        const CUnit* other = m_UnitList[i];
        if (other->m_Team == unit->m_Team || other->m_UnitState != UNIT_STATE_ACTIVE || !UnitGeometry::Body(other))
            continue;
        const eng::Point to = UnitGeometry::Position(other);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The first candidate is taken; while the best is 0 every later one
        // replaces it, otherwise only a strictly nearer one.
        if (aim.distance == 0 || d < aim.distance) {
            aim.dx = dx;
            aim.dy = dy;
            aim.distance = d;
        }
    }
    return aim;
}

void CUnitManager::UpdateBossAI(int mode) {
    if (mode != 0 && mode != 1) return;
    const int steered = mode == 0 ? ENEMY_BOSS : ENEMY_DOG;
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        CUnit* unit = m_UnitList[i];
        if (unit->m_Team != TEAM_B || unit->m_UnitState != UNIT_STATE_ACTIVE || unit->m_Category != steered) continue;
        if (!UnitGeometry::Body(unit)) continue;  // stands nowhere: nothing to steer by
        const Aim aim = NearestTarget(unit);
        if (mode == 1) {
            unit->SetDirectUnit(towards(aim.dx, aim.dy));
            continue;
        }
        // A boss close to its target steps aside at random, across the line
        // to it; farther off it walks at it. Its guards turn with it.
        e_direction d;
        if (aim.distance < kSidestepDistance) {
            const int r = eng::rand();
            if (std::fabs(aim.dx) < std::fabs(aim.dy))
                d = r % 2 == 0 ? DIRECT_LEFT : DIRECT_RIGHT;
            else
                d = r % 2 == 0 ? DIRECT_UP : DIRECT_DOWN;
        } else {
            d = towards(aim.dx, aim.dy);
        }
        SetEnemyDirectCheck(d);
    }
}

void CUnitManager::RescueUnitPosArrow(CUnit* user, CUnit* waiting) {
    if (!user || !waiting) return;
    const eng::Sprite* userBody = UnitGeometry::Body(user);
    const eng::Sprite* waitingBody = UnitGeometry::Body(waiting);
    if (!userBody || !waitingBody) return;

    const eng::Point wh = DeviceWH::WH();
    const float halfW = wh.x / 2;
    const float halfH = wh.y / 2;
    const eng::Point camera = m_Layer ? m_Layer->getPosition() : eng::Point(0, 0);
    const eng::Point u = userBody->getPosition();
    const eng::Point r = waitingBody->getPosition();

    const float dx = u.x - r.x;
    const float dy = u.y - r.y;
    // Near a map edge the camera stops and the steered unit stands off the
    // screen's centre: the visible band reaches that much farther.
    const eng::Point off = Battlefield::Current().OffCentre(user->m_MapPos);
    const float ox = off.x;
    const float oy = off.y;

    eng::Sprite* marker = waiting->m_HelpArrow.Sprite();
    if (!marker) return;
    if (std::fabs(dx) <= halfW + ox && std::fabs(dy) <= halfH + oy) {
        marker->setOpacity(0);  // on screen: the captive shows itself
        return;
    }
    auto show = [marker] {
        if (marker->getOpacity() == 0) marker->setOpacity(255);
    };

    float x;
    if (dx > halfW + ox) {  // off to the left
        x = kMarkerSideMargin - camera.x;
        show();
    } else if (dx < -halfW - ox) {  // off to the right
        x = (wh.x - kMarkerSideMargin) - camera.x;
        show();
    } else {
        x = r.x;
    }
    float y;
    if (dy > halfH + oy + kMarkerBelowSlack) {  // below the screen
        y = kMarkerEdgeMargin - camera.y;
        show();
    } else if (dy < -halfH - oy) {  // above it
        y = (wh.y - kMarkerEdgeMargin) - camera.y;
        show();
    } else {
        y = r.y + kMarkerRise;
    }
    marker->setPosition(x, y);
}
