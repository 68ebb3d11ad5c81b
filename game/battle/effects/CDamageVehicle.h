#pragma once
#include "engine/scene/Geometry.h"
#include "game/battle/effects/CEffect.h"

// The impact of an air strike: kind 1 a strafing burst of the plane (six
// frames, 90 points above the impact point), any other kind the bomb's blast
// (nine frames at twice the image size, 30 points above it).
class CDamageVehicle : public CEffect {
public:
    // `parent`: the battle layer (an eng::Node*, not owned); `p`: the impact point.
    CDamageVehicle(void* parent, eng::Point p, int kind);
    ~CDamageVehicle() override;

    void UpdateEffect() override;
    void PauseEffect() override;
    void ResumeEffect() override;

    // The end of the impact's action: finished, sprite off the layer.
    void SetDestroyEffect();
};
