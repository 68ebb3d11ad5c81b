/*
 * Makes a sprite from a picture file and adds it to the given parent, which keeps it alive.
 */
#include "game/ui/ImageDraw.h"

#include "engine/scene/Texture.h"

ImageDraw::ImageDraw(void* parent, const char* file, eng::Point anchor, int opacity, eng::Point position,
                     int zOrder) {
    m_Sprite = eng::Sprite::create(file);
    // A failed load leaves m_Sprite null, which the handle's operations test for.
    if (!m_Sprite) return;
    m_Parent = static_cast<eng::Node*>(parent);
    m_Sprite->setAnchorPoint(anchor);
    m_Sprite->setPosition(position);
    m_Sprite->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
    m_Sprite->getTexture()->setAliasTexParameters();
    m_Parent->addChild(m_Sprite, zOrder);
}

ImageDraw::~ImageDraw() = default;

