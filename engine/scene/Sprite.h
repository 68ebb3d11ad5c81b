#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture;

// A node that shows a texture, or a rectangle of it. A rectangle may reach
// outside the image; that part draws transparent. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    // From an image file under the asset root, through the texture cache;
    // null when the file is missing or undecodable (logged once per file).
    static Sprite* create(const std::string& file);
    // The whole texture; null when `texture` is null. An empty texture gives
    // a sprite of size 0 x 0.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    // A sprite with no texture (draws nothing).
    static Sprite* create();

    Sprite();
    ~Sprite() override;

    // Shows the whole new texture (the content size follows it); position,
    // anchor, z order, flip and colour stay. The sprite retains it.
    void setTexture(Texture* texture);
    // Loads `file` through the texture cache first.
    void setTexture(const std::string& file);
    // Borrowed pointer; the sprite holds a reference while it shows it.
    Texture* getTexture() const { return m_texture; }
    // The part of the texture shown, in texture pixels (origin top-left).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    bool initWithTexture(Texture* texture, const Rect& rect);
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace eng
