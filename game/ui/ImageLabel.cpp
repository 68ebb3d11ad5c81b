/*
 * Draws outlined text as five separately made labels with the same text and font: four black
 * copies first, then the main label on top. The choice between system and file font is made once
 * and steers both the factory call and the texture sampling. A failed main label ends the
 * constructor before anything reaches the parent.
 */
#include "game/ui/ImageLabel.h"

#include <cstring>

namespace {

eng::Label* makeLabel(const char* text, const char* fontFile, int fontSize, bool systemFont) {
    if (systemFont)
        return eng::Label::createWithSystemFont(text, fontFile, static_cast<float>(fontSize), eng::Size(),
                                                eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    return eng::Label::createWithTTF(text, fontFile, static_cast<float>(fontSize), eng::Size(),
                                     eng::TextHAlignment::Left, eng::TextVAlignment::Top);
}

}  // namespace

ImageLabel::ImageLabel(void* parent, const char* text, const char* fontFile, int fontSize, eng::Point anchor,
                       int opacity, eng::Point position, int zOrder) {
    setHorizontalAlignment(eng::TextHAlignment::Left);
    setVerticalAlignment(eng::TextVAlignment::Top);
    const bool systemFont = std::strcmp(fontFile, "Marker Felt") == 0;
    m_Label = makeLabel(text, fontFile, fontSize, systemFont);
    for (int i = 0; i < 4; ++i) m_Shadow[i] = makeLabel(text, fontFile, fontSize, systemFont);
    if (!m_Label) return;
    eng::Node* p = static_cast<eng::Node*>(parent);
    const uint8_t alpha = static_cast<uint8_t>(opacity & 0xFF);
    for (int i = 0; i < 4; ++i) {
        eng::Label* s = m_Shadow[i];
        // A copy that could not be made is left out; the others and the main label still go up.
        if (!s) continue;
        s->setAnchorPoint(anchor);
        // Offsets from the main label for i = 0 to 3: (-1, +1), (+1, +1), (-1, -1), (+1, -1).
        s->setPosition(eng::Point(position.x - 1 + 2 * (i % 2), position.y + 1 - 2 * (i / 2)));
        s->setOpacity(alpha);
        s->setColor(eng::Color3B::BLACK);
        s->setHorizontalAlignment(eng::TextHAlignment::Center);
        if (!systemFont) s->setAliasTexParameters();
        p->addChild(s, zOrder);
    }
    m_Label->setAnchorPoint(anchor);
    m_Label->setPosition(position);
    m_Label->setOpacity(alpha);
    m_Label->setHorizontalAlignment(eng::TextHAlignment::Center);
    if (!systemFont) m_Label->setAliasTexParameters();
    p->addChild(m_Label, zOrder);
}

ImageLabel::~ImageLabel() = default;
