#pragma once
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/battle/units/UnitTypes.h"
#include "game/ui/HolderHandle.h"

// One shot in flight: a bullet (or flame) sprite flying straight at a fixed
// velocity, the muzzle flash that plays once where it left, and the damage it
// carries. Made with new by a unit's CShootBullet, launched at once with
// CreateProjectiles and kept in that unit's m_Projectiles; the per-frame
// rules move it and mark it finished, and CUnitManager deletes it. The object
// is never added to the scene graph; both sprites stand on the battle layer.
class ProjectilesManager : public eng::Layer {
public:
    ProjectilesManager();
    // Takes off the battle layer whatever is still shown (normally the unit
    // manager has done so already) and frees the holders.
    ~ProjectilesManager() override;

    // Launches the shot from the shooter's map point `from` at the target's
    // map point `to`. `layer` is the battle layer (an eng::Node*, not owned);
    // `team` the shooter's side, `kind` its class 1-8, `damage` its attack,
    // `facing` the way it faces (1-4; others give no muzzle offset and no
    // flash turn), `z` the z order of its sprite. Plays the class's fire
    // sound, shows the flash, the bullet, and sets the velocity. A second
    // call only takes the new layer.
    void CreateProjectiles(void* layer, eng::Point from, eng::Point to, e_Team team, int kind, float damage,
                           e_direction facing, int z);
    // End of the muzzle flash's action: the flash leaves the battle layer.
    void DeleteProjectilesEffect();

    // Fields, in this order.
    eng::Node* m_Layer;         // the battle layer; not owned
    bool m_Done;                // finished: hit, blocked, out of the field or expired
    bool m_HasLife;             // the flame expires after m_Life frames
    DrawHandle m_BulletImage;   // empty when there is nothing to fly
    DrawHandle m_FlashImage;    // empty once the flash is over
    float m_Damage;
    eng::Point m_Velocity;      // points per frame, battle-layer coordinates
    int m_Kind;                 // the shooter's class
    int m_Life;                 // frames left (90 at launch) while m_HasLife
};
