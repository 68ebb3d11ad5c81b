#include "game/battle/effects/CEffect.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"

CEffect::CEffect() = default;

CEffect::~CEffect() {
    RemoveImage();
    RemoveFont();
}

bool CEffect::MakeImage(const char* firstFile, eng::Point position) {
    m_Image = new ImageDraw(m_Parent, firstFile, eng::Point(0.5f, 0.5f), 255, position, 1000);
    if (m_Image->m_Sprite) return true;
    // A missing frame image leaves nothing to animate: the effect ends here
    // and is reaped like any finished one.
    delete m_Image;
    m_Image = nullptr;
    m_Destroyed = true;
    return false;
}

void CEffect::RunFrames(const std::vector<std::string>& files, float frameSec, eng::FiniteTimeAction* end) {
    eng::Animation* animation = eng::Animation::createWithFiles(files, frameSec);
    m_Image->m_Sprite->runAction(eng::Sequence::create({eng::Animate::create(animation), end}));
}

void CEffect::RemoveImage() {
    if (!m_Image) return;
    if (m_Parent && m_Image->m_Sprite) m_Parent->removeChild(m_Image->m_Sprite, true);
    delete m_Image;
    m_Image = nullptr;
}

void CEffect::RemoveFont() {
    if (!m_Font) return;
    if (m_Parent && m_Font->m_Label) m_Parent->removeChild(m_Font->m_Label, true);
    delete m_Font;
    m_Font = nullptr;
}
