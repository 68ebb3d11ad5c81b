// The per-frame battle rules between the units and the world: air strikes,
// the bomb, clouds, poison and burning, following the steered unit, contact
// kills, detours around objects and the land hazards, in the order every
// unit's turn takes them.
#include <cassert>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSound.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/battle/units/UnitManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

constexpr int kKillDamage = 100000;

// The ground vehicle's nose, ahead of its sprite position, and the speed it
// turns back with.
constexpr float kVehicleNose = 35;
constexpr float kVehicleTurnSpeed = 1.3f;

// The plane's gun point from its sprite position.
constexpr float kGunAhead = 180;
constexpr float kGunBelow = 90;

// A cloud heals every this many frames a unit spends under it.
constexpr int kCloudFrames = 60;

// Poison and burning: frames a dose lasts and the frames between two texture
// swaps of the mark.
constexpr int kHazardFrames = 300;
constexpr int kMarkFrameEvery = 5;
constexpr int kPoisonTickEvery = 12;
constexpr int kBurnTickEvery = 18;

// A fire trap's touch: the burning it leaves per tick, and what the touch
// itself deals and shows.
constexpr int kTrapBurnDamage = 20;
constexpr int kTrapContactDamage = 200;

// A unit killed in this turn suffers nothing more in it.
bool killed(const CUnit* unit) { return unit->m_UnitState == UNIT_STATE_DYING; }

bool isBoss(const CUnit* unit) { return unit->m_Team == TEAM_B && unit->m_Category == ENEMY_BOSS; }

}  // namespace

void CUnitManager::UpdateCheck() {
    assert(m_CountFunc && "the battle state exists while the battle runs");
    // The grid of hit rectangles is built with the frame's first shot or
    // touch. A unit moves only in its own turn (its walk, or backing out of
    // a detour), and its own shots and touches reach the other side alone:
    // it is binned anew after it. The same goes for the grid of positions
    // the units aim and heal by.
    m_HitGrid.Reset();
    m_SightGrid.Reset();
    m_RescueView.built = false;
    // The list's end is read afresh before every unit.
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        m_TurnIndex = i;
        UnitTurn(m_UnitList[i]);
        m_HitGrid.Moved(i);
        m_SightGrid.Moved(i);
    }
}

void CUnitManager::UnitTurn(CUnit* unit) {
    CCountFunc* battle = m_CountFunc;

    // 1. The unit's own frame: animation, walk, dying or panic.
    unit->UpdateUnit();

    // 2-4. Air strikes and the bomb, on either side.
    if (battle->m_Vehicle[VEHICLE_GROUND].m_VehicleImage) {
        if (UnitGeometry::Hittable(unit)) GroundVehicleKill(unit);
        GroundVehicleBounce();
    }
    if (battle->m_Vehicle[VEHICLE_PLANE].m_VehicleImage && UnitGeometry::Hittable(unit)) PlaneGunKill(unit);
    if (battle->m_BombHit) BombBlast();

    // Without a sprite a unit stands nowhere: the steps that need where it
    // stands pass it over; its shots still fly.
    const bool hasBody = UnitGeometry::Body(unit) != nullptr;

    // 5-6. Clouds, poison and burning act on active units only.
    if (hasBody && battle->m_WeatherKind == WEATHER_CLOUD && unit->m_UnitState == UNIT_STATE_ACTIVE)
        CloudHealing(unit);
    if (hasBody && unit->m_UnitState == UNIT_STATE_ACTIVE) PoisonAndBurnTicks(unit);

    // 7. The shots fly whatever the unit's state.
    MoveShots(unit);

    // 8-13 run only for a unit that is active now.
    if (!hasBody || unit->m_UnitState != UNIT_STATE_ACTIVE) return;
    RescueAndFollow(unit);
    ContactKills(unit);
    if (killed(unit)) return;
    DetourStart(unit);
    LandHazards(unit);
    if (killed(unit)) return;
    TargetFireAndHeal(unit);
    DetourEnd(unit);
}

void CUnitManager::KillUnit(CUnit* unit) { unit->DamageUnit(kKillDamage); }

void CUnitManager::ShowNumber(const CUnit* unit, int amount, int type) {
    CEffectManager::get_instance()->AddEffect(new CDamageFont(m_Layer, UnitGeometry::Position(unit), amount, type));
}

void CUnitManager::NewMark(CUnit* unit, DrawHandle& mark, const char* file) {
    eng::Sprite* body = UnitGeometry::Body(unit);
    if (!body) return;
    mark.reset();  // a mark still shown makes way, it is not left behind
    const int z = static_cast<int>(body->getPositionY() + 1);
    mark = new ImageDraw(body, file, eng::Point(0.5f, 0), 255, eng::Point(32, 0), z);
}

void CUnitManager::GroundVehicleKill(CUnit* unit) {
    const CCountFunc::s_Vehicle& vehicle = m_CountFunc->m_Vehicle[VEHICLE_GROUND];
    if (vehicle.m_HitRect.containsPoint(UnitGeometry::FootPoint(unit))) KillUnit(unit);
}

void CUnitManager::GroundVehicleBounce() {
    CCountFunc::s_Vehicle& vehicle = m_CountFunc->m_Vehicle[VEHICLE_GROUND];
    const eng::Sprite* sprite = vehicle.m_VehicleImage.Sprite();
    if (!sprite) return;
    const eng::Point v = sprite->getPosition();
    const eng::Point nose(v.x + kVehicleNose, v.y);  // travelling right
    const eng::Point tail(v.x - kVehicleNose, v.y);  // the nose travelling left
    for (const CCountFunc::s_Stone& stone : m_CountFunc->m_Stone) {
        if (!stone.m_ObjectImage || !stone.m_Solid) continue;
        if (vehicle.m_VehicleDirect == DIRECT_RIGHT && stone.m_Footprint.containsPoint(nose)) {
            GameSound::PlayEffect("hit.wav");
            vehicle.m_VehicleDirect = DIRECT_LEFT;
            vehicle.m_VehicleSpeed = -kVehicleTurnSpeed;
            return;
        }
        if (vehicle.m_VehicleDirect == DIRECT_LEFT && stone.m_Footprint.containsPoint(tail)) {
            GameSound::PlayEffect("hit.wav");
            vehicle.m_VehicleDirect = DIRECT_RIGHT;
            vehicle.m_VehicleSpeed = kVehicleTurnSpeed;
            return;
        }
    }
}

void CUnitManager::PlaneGunKill(CUnit* unit) {
    const CCountFunc::s_Vehicle& plane = m_CountFunc->m_Vehicle[VEHICLE_PLANE];
    const eng::Sprite* sprite = plane.m_VehicleImage.Sprite();
    if (!sprite) return;
    const eng::Point p = sprite->getPosition();
    eng::Point gun;
    if (plane.m_VehicleDirect == DIRECT_LEFT)
        gun = eng::Point(p.x - kGunAhead, p.y + kGunBelow);
    else if (plane.m_VehicleDirect == DIRECT_RIGHT)
        gun = eng::Point(p.x + kGunAhead, p.y + kGunBelow);
    else
        return;
    if (UnitGeometry::BoundingBox(unit).containsPoint(gun)) KillUnit(unit);
}

void CUnitManager::BombBlast() {
    m_CountFunc->m_BombHit = false;
    CCountFunc::s_Vehicle& bomber = m_CountFunc->m_Vehicle[VEHICLE_BOMBER];
    bomber.m_AlertImage.StopActions();
    bomber.m_AlertImage.SetOpacity(0);
    const eng::Rect blast = bomber.m_HitRect;
    for (size_t i = 0; i < m_UnitList.size(); ++i) {
        CUnit* victim = m_UnitList[i];
        if (UnitGeometry::Hittable(victim) && blast.containsPoint(UnitGeometry::FootPoint(victim))) KillUnit(victim);
    }
}

void CUnitManager::CloudHealing(CUnit* unit) {
    const eng::Point foot = UnitGeometry::FootPoint(unit);
    for (const CCountFunc::s_Weather& cloud : m_CountFunc->m_Weather) {
        const eng::Sprite* sprite = cloud.m_WeatherImage.Sprite();
        if (!sprite || !sprite->getBoundingBox().containsPoint(foot)) continue;
        if (--unit->m_WeatherTime > 0) continue;
        unit->m_WeatherTime = kCloudFrames;
        const int heal = static_cast<int>(unit->m_MaxHp / 50);
        unit->DamageUnit(-heal);
        ShowNumber(unit, -heal, FONT_NORMAL);
    }
}

void CUnitManager::PoisonAndBurnTicks(CUnit* unit) {
    // One frame of a dose: the counter runs down, the mark (while there is
    // one) blinks between its two frames every 5 frames, a tick comes every
    // `tickEvery` frames and at the end the mark goes. False when a tick
    // killed the unit.
    auto dose = [&](int& counter, DrawHandle& mark, int markSlot, int tickEvery, int damage, int fontType) {
        if (counter == 0) return true;
        --counter;
        if (counter % kMarkFrameEvery == 0) {
            const int frame = counter % 2 == 0 ? 0 : 1;
            mark.SetTexture(m_ImageLoading->m_Texture[markSlot + frame]);
        }
        if (counter % tickEvery == 0) {
            unit->DamageUnit(damage);
            ShowNumber(unit, damage, fontType);
            if (killed(unit)) return false;
        }
        if (counter <= 0) {
            counter = 0;
            mark.reset();
        }
        return true;
    };
    if (!dose(unit->m_PoisonTime, unit->m_PoisonImage, TextureSlot::kPoisonMark, kPoisonTickEvery,
              static_cast<int>(unit->m_MaxHp / 100), FONT_POISON))
        return;
    dose(unit->m_BurnTime, unit->m_FireImage, TextureSlot::kFireMark, kBurnTickEvery, unit->m_BurnDamage, FONT_BURN);
}

void CUnitManager::RescueAndFollow(CUnit* unit) {
    RescueView& view = m_RescueView;
    if (!view.built) {
        view.waiting.clear();
        view.hasPlayer = false;
        for (size_t i = 0; i < m_UnitList.size(); ++i) {
            if (m_UnitList[i]->m_UnitState == UNIT_STATE_WAIT_RESCUE) view.waiting.push_back(i);
            if (!view.hasPlayer && m_UnitList[i]->m_isUser == USER_PLAYER) {
                view.player = i;
                view.hasPlayer = true;
            }
        }
        view.built = true;
    }
    // The walk over the list in order: the captives it touches, up to and
    // including the steered unit when it is to take that unit's facing.
    const bool follow = unit->m_FollowUser && view.hasPlayer;
    for (const size_t i : view.waiting) {
        if (follow && i > view.player) break;
        CUnit* other = m_UnitList[i];
        if (other->m_Team == unit->m_Team && other->m_UnitState == UNIT_STATE_WAIT_RESCUE) RescueByTouch(unit, other);
    }
    if (!follow) return;
    CUnit* other = m_UnitList[view.player];
    unit->m_FollowUser = false;
    // The steered unit's facing: during its detour the way it kept, so a
    // follower never sets off on a detour move of its own.
    const e_direction facing = other->m_DetourDirect != DIRECT_NONE ? other->m_DetourDirect : other->m_Direct;
    unit->SetDirectUnit(facing);
}

void CUnitManager::ContactKills(CUnit* unit) {
    const eng::Point foot = UnitGeometry::FootPoint(unit);
    // Only the units of the other side whose hit rectangles lie about the
    // foot point can touch it; the grid names them in list order. Nobody
    // but the unit whose turn it is has moved since the grid last saw them,
    // and a touch kills, it moves no one.
    if (!m_HitGrid.IsBuilt()) m_HitGrid.Build(m_UnitList);
    static std::vector<int> near;  // kept between turns, so no turn allocates
    m_HitGrid.Near(foot, unit->m_Team, near);
    for (const int index : near) {
        CUnit* other = m_UnitList[static_cast<size_t>(index)];
        if (other->m_Team == unit->m_Team || !UnitGeometry::Body(other)) continue;
        if (other->m_UnitState != UNIT_STATE_ACTIVE && other->m_UnitState != UNIT_STATE_PANIC) continue;
        if (!UnitGeometry::HitRect(other).containsPoint(foot)) continue;
        // A protected or stealthy unit neither kills nor dies by touch. The
        // walk goes on past the unit's own death: every unit of the other
        // side touching it (guards marching together, a dog pack) dies with
        // it.
        const bool bothOpaque = UnitGeometry::Opacity(unit) == 255 && UnitGeometry::Opacity(other) == 255;
        if (!isBoss(unit) && bothOpaque) KillUnit(unit);
        if (!isBoss(other) && bothOpaque) KillUnit(other);
    }
}

void CUnitManager::DetourStart(CUnit* unit) {
    if (unit->m_DetourDirect != DIRECT_NONE) return;
    if (unit->m_Team == TEAM_B && unit->m_Category == ENEMY_SOLDIER) return;  // a soldier stands its ground
    const eng::Point foot = UnitGeometry::FootPoint(unit);
    bool blocked = false;
    for (const CCountFunc::s_Stone& stone : m_CountFunc->m_Stone) {
        if (stone.m_Solid && stone.m_WideFootprint.containsPoint(foot)) {
            blocked = true;
            break;
        }
    }
    if (!blocked) return;
    switch (unit->m_Direct) {
    case DIRECT_DOWN:
    case DIRECT_UP: {
        const int r = eng::rand();
        unit->SetDirectUnit(r % 2 == 0 ? DIRECT_DETOUR_LEFT : DIRECT_DETOUR_RIGHT);
        break;
    }
    case DIRECT_LEFT:
    case DIRECT_RIGHT: {
        const int r = eng::rand();
        unit->SetDirectUnit(r % 2 == 0 ? DIRECT_DETOUR_UP : DIRECT_DETOUR_DOWN);
        break;
    }
    default:  // no direction, or a detour move already
        break;
    }
}

void CUnitManager::LandHazards(CUnit* unit) {
    const eng::Point foot = UnitGeometry::FootPoint(unit);
    bool covered = false;
    for (const CCountFunc::s_Stone& stone : m_CountFunc->m_Stone) {
        if (stone.m_Solid || !stone.m_WideFootprint.containsPoint(foot)) continue;
        switch (stone.m_ObjectKind) {
        case OBJECT_MUD:
            unit->m_InCover = 1;
            covered = true;
            break;
        case OBJECT_POLLUTION_3X4:
        case OBJECT_POLLUTION_4X3:
            if (unit->m_PoisonTime != 0) break;  // a running dose is not renewed
            unit->m_PoisonTime = kHazardFrames;
            NewMark(unit, unit->m_PoisonImage, "effect_poison00.png");
            break;
        case OBJECT_TRAPFIRE_1X3:
        case OBJECT_TRAPFIRE_3X1:
            if (!stone.m_Burning || unit->m_BurnTime != 0) break;
            ShowNumber(unit, kTrapContactDamage, FONT_BURN);
            GameSound::PlayEffect("flame.wav");
            unit->m_BurnTime = kHazardFrames;
            unit->m_BurnDamage = kTrapBurnDamage;
            NewMark(unit, unit->m_FireImage, "effect_fire00.png");
            unit->DamageUnit(kTrapContactDamage);
            break;
        default:
            break;
        }
        if (killed(unit)) break;
    }
    if (!covered) unit->m_InCover = 0;
}

void CUnitManager::DetourEnd(CUnit* unit) {
    if (unit->m_DetourDirect == DIRECT_NONE) return;
    const eng::Point foot = UnitGeometry::FootPoint(unit);
    for (const CCountFunc::s_Stone& stone : m_CountFunc->m_Stone)
        if (stone.m_WideFootprint.containsPoint(foot)) return;  // still beside something: the detour goes on
    // Plain stores: the unit walks on the way it faced, with no turn.
    unit->m_Direct = unit->m_DetourDirect;
    unit->m_DetourDirect = DIRECT_NONE;
}
