/*
 * Builds sprites around a retained texture and a rectangle of it, and passes drawing to the
 * renderer while a texture is set. The create functions leave the new sprite's first reference to
 * the autorelease pool. Texture changes go through setTextureRect, which keeps the content size
 * equal to the rectangle's size.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Texture.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Texture* t = Director::getInstance()->getTextureCache()->addImage(file);
    // The cache wrote the one log line when the file first failed.
    if (t->isEmpty()) return nullptr;
    return createWithTexture(t);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // Nothing is released here, so this suits only a sprite that has no texture yet; setTexture
    // handles replacement.
    texture->retain();
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Retain comes before release so that setting the current texture again cannot free it when
    // the sprite holds the sole reference.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    setTextureRect(texture ? Rect(Point(), texture->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::getInstance()->getTextureCache()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (m_texture) renderer.drawSprite(*this, world);
}

}  // namespace eng
