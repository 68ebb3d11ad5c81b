#include "game/battle/units/Projectiles.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameSound.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/units/Unit.h"
#include "game/ui/ImageDraw.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The fire sound of a class; null for the medic, who never fires.
const char* fireSound(int kind) {
    switch (kind) {
    case CLASS_RIFLE:
    case CLASS_SCOUT:
        return "gun.wav";
    case CLASS_SWAT:
    case CLASS_SNIPER:
    case CLASS_HITMAN:
        return "sniper.wav";
    case CLASS_RANGER:
        return "hgun.wav";
    case CLASS_FIRE:
        return "gunfire.wav";
    default:
        return nullptr;
    }
}

// Where the muzzle sits from the shooter's map point, by facing.
eng::Point muzzleOffset(int kind, int facing) {
    const bool swat = kind == CLASS_SWAT;
    switch (facing) {
    case DIRECT_DOWN:
        return swat ? eng::Point(4, -3) : eng::Point(4, 12);
    case DIRECT_LEFT:
        return swat ? eng::Point(-33, 26) : eng::Point(-18, 26);
    case DIRECT_UP:
        return swat ? eng::Point(-4, 55) : eng::Point(-4, 40);
    case DIRECT_RIGHT:
        return swat ? eng::Point(33, 26) : eng::Point(18, 26);
    default:
        return eng::Point(0, 0);
    }
}

const char* bulletImage(int team, int kind) {
    const bool a = team == TEAM_A;
    switch (kind) {
    case CLASS_SWAT:
        return a ? "Aeffect_bullet_swat.png" : "Beffect_bullet_swat.png";
    case CLASS_SNIPER:
        return a ? "Aeffect_bullet_sniper.png" : "Beffect_bullet_sniper.png";
    case CLASS_SCOUT:
    case CLASS_HITMAN:
        return a ? "Aeffect_bullet_scout.png" : "Beffect_bullet_scout.png";
    case CLASS_RANGER:
        return a ? "Aeffect_bullet_ranger.png" : "Beffect_bullet_ranger.png";
    case CLASS_FIRE:
        return a ? "Aeffect_bullet_fire.png" : "Beffect_bullet_fire.png";
    default:
        return a ? "Aeffect_bullet_normal.png" : "Beffect_bullet_normal.png";
    }
}

// Points per frame of a class's shot.
double shotSpeed(int kind) {
    switch (kind) {
    case CLASS_SNIPER:
        return 10.0;
    case CLASS_FIRE:
        return 2.5;
    case CLASS_HITMAN:
        return 7.5;
    default:
        return 5.0;
    }
}

// The muzzle flash's turn by facing; false for a facing outside 1-4.
bool flashRotation(int facing, float& degrees) {
    switch (facing) {
    case DIRECT_UP:
        degrees = 90;
        return true;
    case DIRECT_DOWN:
        degrees = 270;
        return true;
    case DIRECT_LEFT:
        degrees = 0;
        return true;
    case DIRECT_RIGHT:
        degrees = 180;
        return true;
    default:
        return false;
    }
}

}  // namespace

ProjectilesManager::ProjectilesManager()
    : m_Layer(nullptr),
      m_Done(false),
      m_HasLife(false),
      m_BulletImage(nullptr),
      m_FlashImage(nullptr),
      m_Damage(0),
      m_Velocity(0, 0),
      m_Kind(0),
      m_Life(0) {}

ProjectilesManager::~ProjectilesManager() {
    // Taking the flash off also stops its action, whose end would call back
    // into this object.
    m_FlashImage.reset();
    m_BulletImage.reset();
}

void ProjectilesManager::CreateProjectiles(void* layer, eng::Point from, eng::Point to, e_Team team, int kind,
                                           float damage, e_direction facing, int z) {
    m_Layer = static_cast<eng::Node*>(layer);
    if (m_BulletImage || m_Done) return;  // launched once
    m_Kind = kind;

    const Battlefield field = Battlefield::Current();
    from = field.ToLayer(from);
    to = field.ToLayer(to);
    to.y = to.y + 30;

    if (const char* sound = fireSound(kind)) GameSound::PlayEffect(sound);

    const eng::Point offset = muzzleOffset(kind, facing);
    from = eng::Point(from.x + offset.x, from.y + offset.y);

    // The muzzle flash, which takes itself off when its action ends. A flash
    // image that cannot be loaded only leaves the shot without a flash.
    const bool swat = kind == CLASS_SWAT;
    m_FlashImage = new ImageDraw(m_Layer, swat ? "Aeffect_fire_swat0.png" : "Aeffect_fire_normal.png",
                                 eng::Point(0.5f, 0.5f), 255, from, facing == DIRECT_UP ? z - 10 : z);
    if (eng::Sprite* flash = m_FlashImage->m_Sprite) {
        eng::FiniteTimeAction* play = nullptr;
        if (swat) {
            std::vector<std::string> frames;
            for (int i = 0; i < 10; ++i) frames.push_back("Aeffect_fire_swat" + std::to_string(i) + ".png");
            play = eng::Animate::create(eng::Animation::createWithFiles(frames, 0.02f));
        } else {
            play = eng::FadeOut::create(0.1f);
        }
        flash->runAction(
            eng::Sequence::create({play, eng::CallFunc::create(this, &ProjectilesManager::DeleteProjectilesEffect)}));
    } else {
        m_FlashImage.reset();
    }

    if (kind == CLASS_FIRE) {
        m_HasLife = true;
        m_Life = 90;
    }

    m_BulletImage = new ImageDraw(m_Layer, bulletImage(team, kind), eng::Point(0.5f, 0.5f), 255, from, z);
    if (!m_BulletImage->m_Sprite) {
        // Nothing to fly: the shot is over at once and is reaped like a
        // finished one.
        m_BulletImage.reset();
        m_Done = true;
    }
    m_Damage = damage;

    // Straight at the target point; a shot at its own start point flies up.
    const double theta = std::atan2(double(to.x) - double(from.x), double(to.y) - double(from.y));
    const double v = shotSpeed(kind);
    m_Velocity = eng::Point(static_cast<float>(std::sin(theta) * v), static_cast<float>(std::cos(theta) * v));

    if (m_BulletImage) {
        if (kind == CLASS_FIRE)
            m_BulletImage->m_Sprite->setScale(0.1f);  // the flame grows in flight, unturned
        else
            m_BulletImage->m_Sprite->setRotation(static_cast<float>(theta * 180.0 / kPi - 90.0));
    }

    float degrees = 0;
    if (m_FlashImage && flashRotation(facing, degrees)) m_FlashImage->m_Sprite->setRotation(degrees);
}

void ProjectilesManager::DeleteProjectilesEffect() { m_FlashImage.reset(); }
