#pragma once
// Reading what a headless frame shows inside the box of a node, for tests
// that look for a picture's own caption where the game draws something of
// its own, and for screenshots that check their picture shows the elements
// they are about.
#if defined(SQUAD_WITH_RENDER)

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace harness {

// The box an unrotated node covers on the screen, in design points.
inline eng::Rect ScreenBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Point a = node->convertToWorldSpace(eng::Point(0, 0));
    const eng::Point b = node->convertToWorldSpace(eng::Point(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Where two boxes overlap; an empty box when they do not.
inline eng::Rect Overlap(const eng::Rect& a, const eng::Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    if (left >= right || bottom >= top) return eng::Rect(left, bottom, 0, 0);
    return eng::Rect(left, bottom, right - left, top - bottom);
}

// The pixels of the last frame inside the design box `box` within
// `tolerance` of `colour` on each channel: what a text or a shape drawn in
// that colour leaves.
inline int PixelsOfColourIn(eng::SdlRenderer& renderer, const eng::Rect& box, eng::Color3B colour,
                            int tolerance = 12) {
    if (box.size.width <= 0 || box.size.height <= 0) return 0;
    const eng::Point from = renderer.designToPixel(eng::Point(box.getMinX(), box.getMaxY()));
    const eng::Point to = renderer.designToPixel(eng::Point(box.getMaxX(), box.getMinY()));
    int n = 0;
    for (int y = std::max(0, static_cast<int>(from.y)); y < std::min(renderer.getPixelsHigh(), static_cast<int>(to.y)); ++y)
        for (int x = std::max(0, static_cast<int>(from.x)); x < std::min(renderer.getPixelsWide(), static_cast<int>(to.x));
             ++x) {
            const uint32_t p = renderer.pixelAt(x, y);
            n += std::abs(static_cast<int>(p >> 24 & 0xFF) - colour.r) <= tolerance &&
                 std::abs(static_cast<int>(p >> 16 & 0xFF) - colour.g) <= tolerance &&
                 std::abs(static_cast<int>(p >> 8 & 0xFF) - colour.b) <= tolerance;
        }
    return n;
}

// The near-white pixels (every channel at least 235) of the last frame
// inside the design box `box`: what a caption drawn in white leaves.
inline int WhitePixelsIn(eng::SdlRenderer& renderer, const eng::Rect& box) {
    return PixelsOfColourIn(renderer, box, eng::Color3B(255, 255, 255), 255 - 235);
}

// Of the opaque texels of `sprite` inside `area` (a box in the sprite's own
// points, clipped to the sprite), every `step`-th one across and up: how
// many the last frame shows in their own colour (each channel within
// `tolerance`) under the points where they are drawn, and how many were
// looked at. For a sprite drawn untinted at full opacity and not turned, one
// texel to a point; an element covered, missing, faded or showing another
// picture shows fewer. A sprite without pixels, or not at full opacity,
// has nothing looked at.
struct TexelsShown {
    int shown = 0;
    int looked = 0;
    // At least `share` of the texels looked at are shown, and some were.
    bool atLeast(double share) const { return looked > 0 && shown >= share * looked; }
};

inline TexelsShown ShownTexels(eng::SdlRenderer& renderer, const eng::Sprite* sprite, eng::Rect area,
                               int step = 3, int tolerance = 12) {
    TexelsShown out;
    const eng::Texture* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || sprite->getOpacity() != 255) return out;
    const std::vector<uint8_t>& pixels = texture->getPixels();
    const int tw = texture->getPixelsWide();
    const int th = texture->getPixelsHigh();
    const eng::Rect rect = sprite->getTextureRect();
    const int w = static_cast<int>(rect.size.width);
    const int h = static_cast<int>(rect.size.height);
    const int x0 = std::max(0, static_cast<int>(area.getMinX()));
    const int y0 = std::max(0, static_cast<int>(area.getMinY()));
    const int x1 = std::min(w, static_cast<int>(area.getMaxX()));
    const int y1 = std::min(h, static_cast<int>(area.getMaxY()));
    const float screenW = static_cast<float>(renderer.getPixelsWide());
    const float screenH = static_cast<float>(renderer.getPixelsHigh());
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) {
            // The texel drawn at this point: rows counted from the top.
            const int col = static_cast<int>(rect.origin.x) + (sprite->isFlippedX() ? w - 1 - x : x);
            const int row = static_cast<int>(rect.origin.y) + (sprite->isFlippedY() ? y : h - 1 - y);
            if (col < 0 || row < 0 || col >= tw || row >= th) continue;
            const uint8_t* t = &pixels[(static_cast<size_t>(row) * tw + col) * 4];
            if (t[3] != 255) continue;
            const eng::Point at = renderer.designToPixel(sprite->convertToWorldSpace(eng::Point(x + 0.5f, y + 0.5f)));
            if (at.x < 0 || at.y < 0 || at.x >= screenW || at.y >= screenH) continue;
            ++out.looked;
            const uint32_t p = renderer.pixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
            const int r = p >> 24 & 0xFF, g = p >> 16 & 0xFF, b = p >> 8 & 0xFF;
            if (std::abs(r - t[0]) <= tolerance && std::abs(g - t[1]) <= tolerance && std::abs(b - t[2]) <= tolerance)
                ++out.shown;
        }
    return out;
}

// The same over the whole sprite.
inline TexelsShown ShownTexels(eng::SdlRenderer& renderer, const eng::Sprite* sprite) {
    if (!sprite) return TexelsShown();
    return ShownTexels(renderer, sprite, eng::Rect(eng::Point(0, 0), sprite->getContentSize()));
}

inline std::ostream& operator<<(std::ostream& out, const TexelsShown& t) {
    return out << t.shown << " of " << t.looked << " texels shown";
}

}  // namespace harness

#endif
