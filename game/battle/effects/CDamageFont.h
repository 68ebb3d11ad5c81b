#pragma once
#include "engine/scene/Geometry.h"
#include "game/battle/effects/CEffect.h"

// Cause of a hit-point change, which colours its number.
enum e_DamageFontType {
    FONT_NORMAL = 0,  // a shot's damage or a heal
    FONT_POISON = 1,  // a poison tick
    FONT_BURN = 2,    // a burn tick or a fire trap
};

// The number that pops up over a unit whose hit points change: "- n" for
// damage, "+ n" for a heal, 20 to 59 points above the unit and up to 20 to
// either side; it bounces to full size, holds and shrinks away (0.8 s).
class CDamageFont : public CEffect {
public:
    // `parent`: the battle layer (an eng::Node*, not owned); `p`: the unit's
    // position; `amount` > 0 is damage, <= 0 a heal of -amount; `type` one
    // of e_DamageFontType (any other value leaves the font's colours).
    CDamageFont(void* parent, eng::Point p, int amount, int type);
    ~CDamageFont() override;

    void UpdateEffect() override;
    void PauseEffect() override;
    void ResumeEffect() override;

    // The end of the number's action: finished, label off the layer.
    void SetDestroyEffect();
};
