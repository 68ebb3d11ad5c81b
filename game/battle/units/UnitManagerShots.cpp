// Shots in flight: every frame each shot of the unit whose turn it is moves
// on, a flame grows, and the shot may hit one unit of the other side, stop
// at a blocking object or at the ground vehicle, leave the battlefield or,
// for a flame, burn out.
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/app/GameSound.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CEffectManager.h"
#include "game/battle/units/Projectiles.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitGeometry.h"
#include "game/battle/units/UnitManager.h"
#include "game/ui/ImageDraw.h"

namespace {

// A flame grows by this much a frame until it is twice its size.
constexpr float kFlameGrowth = 0.03f;
constexpr float kFlameFullScale = 2.0f;

// A flame that hits sets its target burning for this many frames, each burn
// tick doing three times the flame's damage.
constexpr int kFlameBurnFrames = 300;
constexpr float kFlameBurnFactor = 3;

// The sound of a shot of the shooter's class striking something; null for
// the classes whose shots strike silently (the medic, the flame, the hitman).
const char* hitSound(int unitClass) {
    switch (unitClass) {
    case CLASS_RIFLE:
    case CLASS_SCOUT:
    case CLASS_RANGER:
        return "gunhit.wav";
    case CLASS_SWAT:
        return "shotgunhit.wav";
    case CLASS_SNIPER:
        return "sniperhit.wav";
    default:
        return nullptr;
    }
}

void playHitSound(int unitClass) {
    if (const char* sound = hitSound(unitClass)) GameSound::PlayEffect(sound);
}

}  // namespace

void CUnitManager::MoveShots(CUnit* unit) {
    CEffectManager* effects = CEffectManager::get_instance();
    const CCountFunc::s_Vehicle& ground = m_CountFunc->m_Vehicle[VEHICLE_GROUND];
    // The whole battlefield, whole tiles taken off or not.
    const Battlefield::Edges field = Battlefield::Current().Background();

    // The units of the other side that can be struck are looked up where
    // the shot is. Nobody moves while the shots fly, and a hit can only take
    // a unit out of reach (it dies), never bring one in: each is asked
    // whether it can be struck when a shot lies on it.
    if (!unit->m_Projectiles.empty() && !m_HitGrid.IsBuilt()) m_HitGrid.Build(m_UnitList);
    static std::vector<int> near;  // kept between turns, so no turn allocates

    // Finished shots fly on too, until the removal step takes them.
    for (size_t s = 0; s < unit->m_Projectiles.size(); ++s) {
        ProjectilesManager* shot = unit->m_Projectiles[s];
        // A shot with nothing to fly was over at its launch.
        eng::Sprite* bullet = shot->m_BulletImage.Sprite();
        if (!bullet) continue;

        // 1-2. The move, and a flame's growth.
        const eng::Point from = bullet->getPosition();
        const eng::Point p(from.x + shot->m_Velocity.x, from.y + shot->m_Velocity.y);
        bullet->setPosition(p);
        const bool flame = shot->m_Kind == CLASS_FIRE;
        if (flame && bullet->getScale() < kFlameFullScale) bullet->setScale(bullet->getScale() + kFlameGrowth);

        // 3. The first hittable unit of the other side it lies on takes the
        // hit; no other unit does.
        m_HitGrid.Near(p, unit->m_Team, near);
        for (size_t i = 0; i < near.size() && !shot->m_Done; ++i) {
            CUnit* victim = m_UnitList[static_cast<size_t>(near[i])];
            if (!UnitGeometry::Hittable(victim) || !UnitGeometry::HitRect(victim).containsPoint(p)) continue;
            const int damage = static_cast<int>(shot->m_Damage);
            if (flame) {
                victim->m_BurnTime = kFlameBurnFrames;
                victim->DamageUnit(damage);
                victim->m_BurnDamage = static_cast<int>(shot->m_Damage * kFlameBurnFactor);
                // A target the flame killed burns on unmarked.
                if (victim->m_Hp > 0 && !victim->m_FireImage) NewMark(victim, victim->m_FireImage, "effect_fire00.png");
            } else {
                victim->DamageUnit(damage);
            }
            // The hit that kills an enemy is the shooter's experience.
            if (victim->m_Hp <= 0 && victim->m_Team == TEAM_B) {
                unit->m_Exp += victim->m_KillScore;
                unit->LvupUnit();
            }
            effects->AddEffect(new CDamageEffect(m_Layer, p));
            ShowNumber(victim, damage, FONT_NORMAL);
            shot->m_Done = true;
            if (!flame) playHitSound(unit->m_Class);
        }

        // 4. Objects that stop shots; a finished shot is tested as well.
        for (const CCountFunc::s_Stone& stone : m_CountFunc->m_Stone) {
            if (!stone.m_ObjectImage || !stone.m_StopShot || !stone.m_Footprint.containsPoint(p)) continue;
            effects->AddEffect(new CDamageEffect(m_Layer, p));
            shot->m_Done = true;
            playHitSound(unit->m_Class);
        }

        // 5. The ground vehicle stops shots of both sides and takes no harm.
        if (ground.m_VehicleImage && ground.m_HitRect.containsPoint(p)) {
            effects->AddEffect(new CDamageEffect(m_Layer, p));
            shot->m_Done = true;
            playHitSound(unit->m_Class);
        }

        // 6. Off the battlefield.
        if (p.x < field.left || p.x > field.right || p.y < field.bottom || p.y > field.top) shot->m_Done = true;

        // 7. A flame burns out.
        if (shot->m_HasLife && --shot->m_Life <= 0) shot->m_Done = true;
    }
}
