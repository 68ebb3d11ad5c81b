#pragma once
#include "engine/scene/Geometry.h"
#include "game/battle/effects/CEffect.h"

// The spark where a shot hits a unit, a map object or the ground vehicle:
// three frames, 0.05 s each, up to 2 points off the hit point and turned at
// random.
class CDamageEffect : public CEffect {
public:
    // `parent`: the battle layer (an eng::Node*, not owned); `p`: the hit point.
    CDamageEffect(void* parent, eng::Point p);
    ~CDamageEffect() override;

    void UpdateEffect() override;
    void PauseEffect() override;
    void ResumeEffect() override;

    // The end of the spark's action: finished, sprite off the layer.
    void SetDestroyEffect();
};
