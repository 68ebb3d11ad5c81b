#pragma once
#include "engine/scene/Geometry.h"
#include "game/battle/effects/CEffect.h"
#include "game/battle/units/UnitTypes.h"

// A medic's heal in the art of the medic's side: kind 1 the flash on the
// healed unit (seven frames, 20 points above it), any other kind the beam at
// the medic (three frames, moved towards the medic's muzzle by its facing).
class CHealEffect : public CEffect {
public:
    // `parent`: the battle layer (an eng::Node*, not owned); `p`: the unit's
    // position; `d`: the medic's direction (the beam only); `t`: TEAM_A for
    // the "A" art, any other value the "B" art.
    CHealEffect(void* parent, eng::Point p, int kind, e_direction d, e_Team t);
    ~CHealEffect() override;

    void UpdateEffect() override;
    void PauseEffect() override;
    void ResumeEffect() override;

    // The end of the heal's action: finished, sprite off the layer.
    void SetDestroyEffect();
};
