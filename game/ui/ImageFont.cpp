/*
 * Builds a bitmap-font label and hangs it on the parent; when creation fails the constructor
 * returns early, leaving m_Label null and the parent untouched.
 */
#include "game/ui/ImageFont.h"

ImageFont::ImageFont(void* parent, const char* text, const char* fntFile, float scale, eng::Point anchor,
                     int opacity, eng::Point position, int zOrder) {
    m_Label = eng::BitmapFontLabel::create(text, fntFile, 0, eng::TextHAlignment::Left, eng::Point());
    if (!m_Label) return;
    m_Label->setAnchorPoint(anchor);
    m_Label->setPosition(position);
    m_Label->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
    m_Label->setScale(scale);
    static_cast<eng::Node*>(parent)->addChild(m_Label, zOrder);
}

ImageFont::~ImageFont() = default;
