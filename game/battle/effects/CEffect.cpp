#include "game/battle/effects/CEffect.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"

CEffect::CEffect() = default;

CEffect::~CEffect() {
    m_Image.reset();
    m_Font.reset();
}

bool CEffect::MakeImage(const char* firstFile, eng::Point position) {
    m_Image = new ImageDraw(m_Parent, firstFile, eng::Point(0.5f, 0.5f), 255, position, 1000);
    if (m_Image.Sprite()) return true;
    // A missing frame image leaves nothing to animate: the effect ends here
    // and is reaped like any finished one.
    m_Image.reset();
    m_Destroyed = true;
    return false;
}

void CEffect::RunFrames(const std::vector<std::string>& files, float frameSec, eng::FiniteTimeAction* end) {
    eng::Animation* animation = eng::Animation::createWithFiles(files, frameSec);
    m_Image.RunAction(eng::Sequence::create({eng::Animate::create(animation), end}));
}
