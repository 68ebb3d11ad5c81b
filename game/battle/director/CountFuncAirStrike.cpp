// The air strikes of the later waves, each on its own frame timer: a ground
// vehicle that drives slowly across the map (after wave 5), a strafing plane
// that fires bursts ahead of itself (after wave 10) and a bomber that drops
// one bomb on a blinking target mark (after wave 15). The ground vehicle and
// the plane are announced by a warning arrow that blinks three times; they
// wait outside the map until it has faded out. What a strike does to the
// units is left to the unit rules, which read the records kept here.
#include <cassert>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/app/GameSound.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CDamageVehicle.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/UnitTypes.h"
#include "game/ui/AnimationManager.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"

namespace {

// What tells the three strikes apart.
struct StrikeInfo {
    int waveGate;        // the timer counts while m_Wave is above this
    int launchAbove;     // launches when the timer is above this
    const char* sound;   // played at launch, or null
    const char* image;   // the vehicle
    const char* second;  // the warning arrow, or the bomber's target mark
    float startOffset;   // start x is W/2 -/+ this (travelling right / left)
    float speed;         // points per frame
};

constexpr StrikeInfo kStrikes[CCountFunc::kVehicles] = {
    {5, 4200, nullptr, "attack03_01.png", "alert_attack03.png", 562, 1.3f},
    {10, 8880, "plane.wav", "attack01_01.png", "alert_attack01.png", 812, 8.0f},
    {15, 17760, "bomber.wav", "attack02_01.png", "alert_attack02.png", 562, 2.5f},
};

// Past this distance from W/2 a strike has left the battlefield (all three,
// also the plane, which starts 250 points further out).
constexpr float kRemovalEdge = 562;

constexpr int kArrowZOrder = 768;
constexpr int kFlyingZOrder = 1000;
constexpr int kBombZOrder = 900;
constexpr int kMarkZOrder = 0;  // under the units

// The arrow stands this far above the vehicle's base, near its middle.
constexpr float kArrowRise = 84;

// `file` on `layer` in `image`, which stays empty (logged) when the file
// cannot be shown.
void makeImage(DrawHandle& image, eng::Node* layer, const char* file, eng::Point anchor, eng::Point position,
               int zOrder) {
    image = new ImageDraw(layer, file, anchor, 255, position, zOrder);
    if (image.Sprite()) return;
    eng::logDebug("Createvehicle: %s could not be shown", file);
    image.reset();
}

}  // namespace

void CCountFunc::Createvehicle() {
    // Before the battle layer is handed over there is nowhere to show a strike.
    if (!m_GameLayer) return;
    int* const timers[kVehicles] = {&m_TankTimer, &m_PlaneTimer, &m_BomberTimer};

    // 1. Timers count while their wave gate is open and no strike of their
    //    kind is under way.
    for (int i = 0; i < kVehicles; ++i)
        if (m_Wave > kStrikes[i].waveGate && !m_Vehicle[i].m_VehicleImage) ++*timers[i];

    // 2-4. Launches, in the order ground vehicle, plane, bomber.
    const eng::Point wh = DeviceWH::WH();
    const float halfW = wh.x / 2;
    const Battlefield field = Battlefield::Current();
    const eng::Point origin = field.Origin();
    const int rw = field.TilesOffWide();
    const int rh = field.TilesOffHigh();
    const int startYRange[kVehicles] = {(20 - rh) * 32, 600 - 32 * rh, 550 - 32 * rh};

    for (int i = 0; i < kVehicles; ++i) {
        const StrikeInfo& info = kStrikes[i];
        s_Vehicle& v = m_Vehicle[i];
        if (*timers[i] <= info.launchAbove || v.m_VehicleImage) continue;

        const bool right = eng::rand() % 2 == 0;
        v.m_VehicleDirect = right ? DIRECT_RIGHT : DIRECT_LEFT;
        v.m_VehicleSpeed = right ? info.speed : -info.speed;
        const float x = right ? halfW - info.startOffset : halfW + info.startOffset;
        if (info.sound) GameSound::PlayEffect(info.sound);
        const float y = origin.y + 32 + static_cast<float>(eng::rand() % startYRange[i]);
        const eng::Point start(x, y);

        // The ground vehicle is drawn in front of what lies higher on the
        // map; the plane and the bomber fly over everything.
        const int mapY = static_cast<int>(field.ToMap(start).y);
        const int z = i == VEHICLE_GROUND ? Battlefield::kHeight - mapY : kFlyingZOrder;
        makeImage(v.m_VehicleImage, m_GameLayer, info.image, eng::Point(0.5f, 0.0f), start, z);
        if (v.m_VehicleImage && !right) v.m_VehicleImage->m_Sprite->setFlippedX(true);

        if (i != VEHICLE_BOMBER) {
            makeImage(v.m_AlertImage, m_GameLayer, info.second, eng::Point(0.5f, 0.5f), start, kArrowZOrder);
            if (v.m_AlertImage) {
                eng::Sprite* arrow = v.m_AlertImage->m_Sprite;
                arrow->runAction(m_AnimationManager->WarningObjectNotice(false));
                if (!right) arrow->setFlippedX(true);
            }
        } else {
            const float markX = origin.x + 82 + static_cast<float>(eng::rand() % (796 - 32 * rw));
            const eng::Point mark(markX, y + 90);
            makeImage(v.m_AlertImage, m_GameLayer, info.second, eng::Point(0.5f, 0.5f), mark, kMarkZOrder);
            eng::Size markSize;
            if (v.m_AlertImage) {
                eng::Sprite* sprite = v.m_AlertImage->m_Sprite;
                sprite->runAction(m_AnimationManager->WarningObjectNotice(true));
                if (!right) sprite->setFlippedX(true);
                markSize = sprite->getTextureRect().size;
            }
            v.m_HitRect = eng::Rect(mark.x - 96, mark.y - 64, markSize.width * 2, markSize.height * 2);
        }

        // A strike whose images cannot be shown does not come; its timer
        // starts again.
        if (!v.m_VehicleImage || !v.m_AlertImage) {
            v.m_VehicleImage.reset();
            v.m_AlertImage.reset();
        }
        *timers[i] = 0;
    }

    // 5. The strikes under way, in the order ground vehicle, plane, bomber.
    for (int i = 0; i < kVehicles; ++i) {
        s_Vehicle& v = m_Vehicle[i];
        if (!v.m_VehicleImage) continue;
        eng::Sprite* vehicle = v.m_VehicleImage->m_Sprite;
        eng::Sprite* second = v.m_AlertImage.Sprite();

        // Move: the bomber on every frame, the others once their arrow is
        // fully transparent (one that is gone counts as such).
        if (i == VEHICLE_BOMBER || !second || second->getOpacity() == 0)
            vehicle->setPositionX(vehicle->getPositionX() + v.m_VehicleSpeed);
        const eng::Point p = vehicle->getPosition();

        if (i == VEHICLE_BOMBER) {
            // One bomb per bomber: the opacity 254 marks it as dropped.
            if (!v.m_BombImage && second && vehicle->getOpacity() == 255) {
                const eng::Point mark = second->getPosition();
                const bool reached = v.m_VehicleDirect == DIRECT_LEFT ? p.x <= mark.x : p.x >= mark.x;
                if (reached) {
                    vehicle->setOpacity(254);
                    makeImage(v.m_BombImage, m_GameLayer, "bullet_attack02.png", eng::Point(0.5f, 0.5f),
                              eng::Point(mark.x, mark.y + 100), kBombZOrder);
                    if (v.m_BombImage) {
                        eng::ActionInterval* fall = eng::Spawn::create(
                            eng::RotateTo::create(1.3f, 90), m_AnimationManager->MoveEaseScene(1.5f, mark));
                        v.m_BombImage->m_Sprite->runAction(
                            eng::Sequence::create(fall, eng::CallFunc::create(this, &CCountFunc::CreateBombEffect)));
                    }
                }
            }
        } else if (i == VEHICLE_GROUND) {
            ++m_TankFrame;
            v.m_HitRect = eng::Rect(p.x - 54, p.y + 10, 108, 28);
            // Two frames, five frames each: a texture swap, not an animation.
            const int shown = (m_TankFrame / 5) % TextureSlot::kVehicleFrames;
            if (eng::Texture* frame = m_ImageLoading->m_Texture[TextureSlot::kVehicle + shown])
                vehicle->setTexture(frame);
        } else {
            // A burst every fourth frame, 180 points ahead of the plane, also
            // while it still waits behind its arrow.
            ++m_PlaneGunFrame;
            if (m_PlaneGunFrame % 4 == 0) {
                const float ahead = v.m_VehicleDirect == DIRECT_LEFT ? -180.0f : 180.0f;
                CEffectManager::get_instance()->AddEffect(
                    new CDamageVehicle(m_GameLayer, eng::Point(p.x + ahead, p.y), 1));
                GameSound::PlayEffect("gunland.wav");
            }
        }

        // Past the far edge: the vehicle and its arrow or mark go; a falling
        // bomb is left to land.
        const bool gone = (v.m_VehicleDirect == DIRECT_RIGHT && p.x > halfW + kRemovalEdge) ||
                          (v.m_VehicleDirect == DIRECT_LEFT && p.x < halfW - kRemovalEdge);
        if (gone) {
            v.m_VehicleImage.reset();
            v.m_AlertImage.reset();
        }
    }
}

void CCountFunc::CreateBombEffect() {
    GameSound::PlayEffect("bombhit.wav");
    s_Vehicle& bomber = m_Vehicle[VEHICLE_BOMBER];
    if (bomber.m_BombImage) {
        const eng::Point at = bomber.m_BombImage->m_Sprite->getPosition();
        CEffectManager::get_instance()->AddEffect(new CDamageVehicle(m_GameLayer, at, 2));
        bomber.m_BombImage.reset();
    }
    m_BombHit = true;
}

void CCountFunc::vehiclePosArrow(eng::Point unitPos, eng::Point unitMapPos, int vehicle) {
    assert(vehicle == VEHICLE_GROUND || vehicle == VEHICLE_PLANE);
    if (vehicle != VEHICLE_GROUND && vehicle != VEHICLE_PLANE) return;
    s_Vehicle& v = m_Vehicle[vehicle];
    if (!v.m_VehicleImage || !v.m_AlertImage || !m_GameLayer) return;

    const eng::Point wh = DeviceWH::WH();
    const float halfW = wh.x / 2;
    const float halfH = wh.y / 2;
    const eng::Point at = v.m_VehicleImage->m_Sprite->getPosition();
    const float dx = unitPos.x - at.x;
    const float dy = unitPos.y - at.y;

    // Near a map edge the camera stops and the steered unit stands off the
    // screen's centre by this margin; it widens the screen on both sides.
    const eng::Point off = Battlefield::Current().OffCentre(unitMapPos);
    const float offX = off.x;
    const float offY = off.y;

    // The on-screen test looks at the vehicle's base, the vertical placing
    // below at the arrow's height above it.
    if (std::abs(dx) <= halfW + offX && std::abs(dy) <= halfH + offY) return;

    const eng::Point camera = m_GameLayer->getPosition();
    float x = at.x;
    if (dx > halfW + offX)
        x = 30 - camera.x;
    else if (dx < -(halfW + offX))
        x = wh.x - 30 - camera.x;
    float y = at.y + kArrowRise;
    if (dy > halfH + offY + kArrowRise)
        y = 18 - camera.y;
    else if (dy < -(halfH + offY) + kArrowRise)
        y = wh.y - 18 - camera.y;
    v.m_AlertImage->m_Sprite->setPosition(x, y);
}
