#pragma once
// Reading what a headless frame shows inside the box of a node, for tests
// that look for a picture's own caption where the game draws something of
// its own.
#if defined(SQUAD_WITH_RENDER)

#include <algorithm>
#include <cstdint>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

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

// The near-white pixels (every channel at least 235) of the last frame
// inside the design box `box`: what a caption drawn in white leaves.
inline int WhitePixelsIn(eng::SdlRenderer& renderer, const eng::Rect& box) {
    if (box.size.width <= 0 || box.size.height <= 0) return 0;
    const eng::Point from = renderer.designToPixel(eng::Point(box.getMinX(), box.getMaxY()));
    const eng::Point to = renderer.designToPixel(eng::Point(box.getMaxX(), box.getMinY()));
    int white = 0;
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
        for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
            const uint32_t p = renderer.pixelAt(x, y);
            white += (p >> 24 & 0xFF) >= 235 && (p >> 16 & 0xFF) >= 235 && (p >> 8 & 0xFF) >= 235;
        }
    return white;
}

}  // namespace harness

#endif
