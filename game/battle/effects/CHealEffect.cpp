/*
 * Plays a heal's sound and frame animation in one of two forms, chosen in the constructor by kind.
 * The flash ignores the direction; the beam is shifted by beamOffset. File names come from
 * sideFrames, and the action's last step calls SetDestroyEffect, which removes the sprite and
 * leaves the object for CEffectManager to delete.
 */
#include "game/battle/effects/CHealEffect.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "game/app/GameSound.h"
#include "game/ui/ImageDraw.h"

namespace {

// The beam starts at the medic's muzzle, which sits by the way it faces; a
// detour move or no direction keeps the unit's own position.
eng::Point beamOffset(int d) {
    switch (d) {
    case DIRECT_DOWN: return eng::Point(4, 12);
    case DIRECT_LEFT: return eng::Point(-18, 26);
    case DIRECT_UP: return eng::Point(-4, 40);
    case DIRECT_RIGHT: return eng::Point(18, 26);
    default: return eng::Point(0, 0);
    }
}

// "<side><stem>0.png" .. "<side><stem>(count - 1).png".
std::vector<std::string> sideFrames(char side, const char* stem, int count) {
    std::vector<std::string> files;
    char name[64];
    for (int i = 0; i < count; ++i) {
        // Counted from 0 without padding: side A, stem effect_medic and count 3 give
        // Aeffect_medic0.png to Aeffect_medic2.png.
        std::snprintf(name, sizeof name, "%c%s%d.png", side, stem, i);
        files.emplace_back(name);
    }
    return files;
}

}  // namespace

CHealEffect::CHealEffect(void* parent, eng::Point p, int kind, e_direction d, e_Team t) {
    m_Parent = static_cast<eng::Node*>(parent);
    const char side = t == TEAM_A ? 'A' : 'B';
    const bool flash = kind == 1;
    GameSound::PlayEffect(flash ? "healhit.wav" : "heal.wav");
    const std::vector<std::string> frames =
        flash ? sideFrames(side, "effect_heal", 7) : sideFrames(side, "effect_medic", 3);
    eng::Point position = p;
    if (flash) {
        position.y += 20;
    } else {
        const eng::Point offset = beamOffset(d);
        // A medic at (100, 200) facing left starts its beam at (82, 226).
        position.x += offset.x;
        position.y += offset.y;
    }
    if (!MakeImage(frames[0].c_str(), position)) return;
    // The flash lasts 7 x 0.03 = 0.21 s, the beam 3 x 0.1 = 0.3 s.
    RunFrames(frames, flash ? 0.03f : 0.1f, eng::CallFunc::create(this, &CHealEffect::SetDestroyEffect));
}

CHealEffect::~CHealEffect() { m_Image.reset(); }

void CHealEffect::UpdateEffect() {}

void CHealEffect::PauseEffect() {
    m_Image.Pause();
}

void CHealEffect::ResumeEffect() {
    m_Image.Resume();
}

void CHealEffect::SetDestroyEffect() {
    m_Destroyed = true;
    m_Image.reset();
}
