/*
 * Plays the impact's sound and frame animation, both chosen in the constructor by the one flag
 * burst. The object then runs on its action alone until SetDestroyEffect marks it finished and
 * removes the sprite, after which CEffectManager can delete it.
 */
#include "game/battle/effects/CDamageVehicle.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "game/app/GameSound.h"
#include "game/ui/ImageDraw.h"

namespace {

// "<prefix>01.png" .. "<prefix>NN.png".
std::vector<std::string> numberedFrames(const char* prefix, int count) {
    std::vector<std::string> files;
    char name[64];
    for (int i = 1; i <= count; ++i) {
        // Two digits counted from 1: prefix attackeff_bullet with count 6 gives
        // attackeff_bullet01.png to attackeff_bullet06.png.
        std::snprintf(name, sizeof name, "%s%02d.png", prefix, i);
        files.emplace_back(name);
    }
    return files;
}

}  // namespace

CDamageVehicle::CDamageVehicle(void* parent, eng::Point p, int kind) {
    m_Parent = static_cast<eng::Node*>(parent);
    const bool burst = kind == 1;
    GameSound::PlayEffect(burst ? "hgun.wav" : "shotgunhit.wav");
    const std::vector<std::string> frames =
        burst ? numberedFrames("attackeff_bullet", 6) : numberedFrames("attackeff_bigboom", 9);
    const eng::Point position = burst ? eng::Point(p.x, p.y + 90) : eng::Point(p.x, p.y + 30);
    if (!MakeImage(frames[0].c_str(), position)) return;
    if (!burst) m_Image.SetScale(2.0f);
    // The burst lasts 6 x 0.03 = 0.18 s, the blast 9 x 0.08 = 0.72 s.
    RunFrames(frames, burst ? 0.03f : 0.08f, eng::CallFunc::create(this, &CDamageVehicle::SetDestroyEffect));
}

CDamageVehicle::~CDamageVehicle() { m_Image.reset(); }

void CDamageVehicle::UpdateEffect() {}

void CDamageVehicle::PauseEffect() {
    m_Image.Pause();
}

void CDamageVehicle::ResumeEffect() {
    m_Image.Resume();
}

void CDamageVehicle::SetDestroyEffect() {
    m_Destroyed = true;
    m_Image.reset();
}
