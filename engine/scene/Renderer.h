#pragma once
#include "engine/scene/Geometry.h"

namespace eng {

class Scene;
class Sprite;
class Label;
class BitmapFontLabel;

// Draws what the scene graph shows. The director calls drawScene once per
// frame; nodes call back the draw operation of their kind while the scene
// is visited. A headless program has no renderer (or a recording one).
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the whole frame; the default clears, visits the scene, presents.
    virtual void drawScene(Scene& scene);
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // `world` maps the node's content space to design points.
    virtual void drawSprite(const Sprite& sprite, const AffineTransform& world) = 0;
    virtual void drawLabel(const Label& label, const AffineTransform& world) = 0;
    virtual void drawBitmapFontLabel(const BitmapFontLabel& label, const AffineTransform& world) = 0;
};

}  // namespace eng
