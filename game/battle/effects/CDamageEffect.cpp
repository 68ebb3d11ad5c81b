/*
 * Plays a three-frame spark that starts in the constructor and ends itself: the last step of its
 * action calls SetDestroyEffect, and the finished object then waits for CEffectManager to delete
 * it.
 */
#include "game/battle/effects/CDamageEffect.h"

#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "game/ui/ImageDraw.h"

CDamageEffect::CDamageEffect(void* parent, eng::Point p) {
    m_Parent = static_cast<eng::Node*>(parent);
    // Drawn in this order: x offset, y offset, angle.
    const int dx = eng::rand() % 4;
    const int dy = eng::rand() % 4;
    const int angle = eng::rand() % 360;
    // Each draw is 0 to 3, so the offset runs from -2 to +1. On failure MakeImage has already
    // marked the effect finished.
    if (!MakeImage("Aeffect_damage0.png", eng::Point(p.x - 2 + dx, p.y - 2 + dy))) return;
    m_Image->m_Sprite->setRotation(static_cast<float>(angle));
    RunFrames({"Aeffect_damage0.png", "Aeffect_damage1.png", "Aeffect_damage2.png"}, 0.05f,
              eng::CallFunc::create(this, &CDamageEffect::SetDestroyEffect));
}

CDamageEffect::~CDamageEffect() { m_Image.reset(); }

void CDamageEffect::UpdateEffect() {}

void CDamageEffect::PauseEffect() {
    m_Image.Pause();
}

void CDamageEffect::ResumeEffect() {
    m_Image.Resume();
}

void CDamageEffect::SetDestroyEffect() {
    m_Destroyed = true;
    m_Image.reset();
}
