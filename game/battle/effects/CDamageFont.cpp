/*
 * Builds the text of a hit-point change, colours it by cause and runs it through one scale
 * sequence. The constructor does all the work; afterwards the action alone drives the label, so
 * UpdateEffect is empty. The sequence ends in SetDestroyEffect, which drops the label and leaves
 * the object for CEffectManager to delete.
 */
#include "game/battle/effects/CDamageFont.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/platform/Random.h"
#include "game/ui/ImageFont.h"

CDamageFont::CDamageFont(void* parent, eng::Point p, int amount, int type) {
    m_Parent = static_cast<eng::Node*>(parent);
    char text[32];
    // The sign picks the prefix: 25 gives "- 25", -10 gives "+ 10", and 0 gives "+ 0".
    if (amount > 0)
        std::snprintf(text, sizeof text, "- %d", amount);
    else
        std::snprintf(text, sizeof text, "+ %d", -amount);
    const int dx = eng::rand() % 40;  // x first
    const int dy = eng::rand() % 40;
    const eng::Point position(p.x - 20 + dx, p.y + 20 + dy);
    m_Font = new ImageFont(m_Parent, text, "fonts/number.fnt", 0.7f, eng::Point(0.5f, 0.5f), 255, position, 1000);
    eng::BitmapFontLabel* label = m_Font.Label();
    if (!label) {
        // No usable font: nothing to show, the number ends here.
        m_Font.reset();
        m_Destroyed = true;
        return;
    }
    switch (type) {
    case FONT_NORMAL:
        // Zero takes the green of a heal, matching its "+ 0" text; the other types ignore the
        // sign.
        label->setColor(amount > 0 ? eng::Color3B(255, 90, 90) : eng::Color3B(50, 255, 50));
        break;
    case FONT_POISON:
        label->setColor(eng::Color3B(215, 59, 241));
        break;
    case FONT_BURN:
        label->setColor(eng::Color3B(255, 0, 0));
        break;
    default:
        break;
    }
    // Pops up to full size (not the 0.7 it was made with), holds, shrinks away.
    label->setScale(0.0f);
    label->runAction(eng::Sequence::create({eng::EaseBounceOut::create(eng::ScaleTo::create(0.3f, 1.0f)),
                                            eng::DelayTime::create(0.3f),
                                            eng::EaseBounceOut::create(eng::ScaleTo::create(0.2f, 0.0f)),
                                            eng::CallFunc::create(this, &CDamageFont::SetDestroyEffect)}));
}

CDamageFont::~CDamageFont() { m_Font.reset(); }

void CDamageFont::UpdateEffect() {}

void CDamageFont::PauseEffect() {
    // A finished effect stays listed until DestoryCheck reaches it, so this can run when the label
    // is already gone.
    if (eng::BitmapFontLabel* label = m_Font.Label()) label->pause();
}

void CDamageFont::ResumeEffect() {
    if (eng::BitmapFontLabel* label = m_Font.Label()) label->resume();
}

void CDamageFont::SetDestroyEffect() {
    m_Destroyed = true;
    m_Font.reset();
}
