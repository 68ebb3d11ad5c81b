/*
 * Paints anti-aliased shapes into an RGBA surface and copies, turns, compares and saves such
 * images. Each shape method maps its arguments through the current transform and gives fillShape a
 * bounding box and an inside test, both in pixels. fillShape turns the share of samples inside
 * into a coverage for blend, which reads and writes through get and set. The whole-image methods
 * and the blits work in plain pixels and ignore the transform. Coordinates off the canvas read as
 * transparent and are dropped on writing.
 */
#include "tools/assetgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {
constexpr int kSamples = 4;  // 4 x 4 samples per pixel for the edges

uint8_t clampByte(float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); }
}  // namespace

// The casts keep only the low eight bits, so arguments belong in 0..255; 256 would become 0.
// withAlpha clamps instead.
Color rgb(int r, int g, int b, int a) {
    return Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}

Color mix(Color a, Color b, float t) {
    return Color{clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
                 clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

Color shade(Color c, float f) { return Color{clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f), c.a}; }

Color withAlpha(Color c, int a) {
    c.a = static_cast<uint8_t>(std::min(255, std::max(0, a)));
    return c;
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {
    // RGBA32 puts the bytes in memory as r, g, b, a on every platform, which get and set rely on.
    // If creation fails the surface stays null: drawing then does nothing and savePng returns
    // false.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface) SDL_FillRect(m_surface, nullptr, 0);
}

Canvas::~Canvas() {
    if (m_surface) SDL_FreeSurface(m_surface);
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_surface(other.m_surface) {
    // Without this both destructors would free the same surface.
    other.m_surface = nullptr;
}

Color Canvas::get(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return Color{0, 0, 0, 0};
    // Rows are `pitch` bytes apart, which may be more than width * 4.
    const uint8_t* p = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
    return Color{p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Color c) {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = static_cast<uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Colours are stored without alpha multiplied in. Opaque red at coverage 0.5 over opaque blue
// gives (128, 0, 128, 255); over an empty pixel it gives (255, 0, 0, 128), still full red.
void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const float sa = c.a / 255.0f * std::min(1.0f, std::max(0.0f, coverage));
    if (sa <= 0) return;
    const Color d = get(x, y);
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    // Weights both colours by their share of the result; dividing by `oa` takes the alpha back
    // out.
    auto ch = [&](uint8_t s, uint8_t dd) { return (s * sa + dd * da * (1 - sa)) / oa; };
    set(x, y, Color{clampByte(ch(c.r, d.r)), clampByte(ch(c.g, d.g)), clampByte(ch(c.b, d.b)), clampByte(oa * 255)});
}

void Canvas::clear(Color c) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) set(x, y, c);
}

// Affects only shapes drawn from now on. With offset 10 and scale 2, x = 5 lands on pixel
// coordinate 20.
void Canvas::setTransform(float offsetX, float offsetY, float scale) {
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_scale = scale;
}

template <typename Inside>
void Canvas::fillShape(float x0, float y0, float x1, float y1, Color c, Inside inside) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(m_width - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(m_height - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++hits;
            if (hits) blend(x, y, c, static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void Canvas::fillRect(float x, float y, float w, float h, Color c) {
    const Pt a = map(x, y);
    const float W = w * m_scale, H = h * m_scale;
    fillShape(a.x, a.y, a.x + W, a.y + H, c,
              [&](float px, float py) { return px >= a.x && px < a.x + W && py >= a.y && py < a.y + H; });
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, Color c) {
    gradientRoundRect(x, y, w, h, radius, c, c);
}

void Canvas::gradientRoundRect(float x, float y, float w, float h, float radius, Color top, Color bottom) {
    const Pt a = map(x, y);
    const float W = w * m_scale, H = h * m_scale;
    // Caps the radius at half the shorter side: 30 on a 40 x 20 box becomes 10.
    const float r = std::min(radius * m_scale, std::min(W, H) / 2);
    auto inside = [&](float px, float py) {
        if (px < a.x || px >= a.x + W || py < a.y || py >= a.y + H) return false;
        // (cx, cy) is the nearest point of the box shrunk by `r`, so only the corners are rounded.
        // With a 100 x 40 box at the origin and r = 10, sample (2, 2) is measured from (10, 10):
        // 64 + 64 = 128 exceeds 100, so it is outside.
        const float cx = std::min(std::max(px, a.x + r), a.x + W - r);
        const float cy = std::min(std::max(py, a.y + r), a.y + H - r);
        const float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= r * r;
    };
    if (top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a) {
        fillShape(a.x, a.y, a.x + W, a.y + H, top, inside);
        return;
    }
    // Row by row, so each row takes its own colour.
    const int iy0 = std::max(0, static_cast<int>(std::floor(a.y)));
    const int iy1 = std::min(m_height - 1, static_cast<int>(std::ceil(a.y + H)));
    for (int row = iy0; row <= iy1; ++row) {
        // Taken at the row's centre: over a height of 10 starting at 0, row 0 gets 0.05 and row 9
        // gets 0.95.
        const float t = H > 0 ? std::min(1.0f, std::max(0.0f, (row + 0.5f - a.y) / H)) : 0;
        const Color c = mix(top, bottom, t);
        // fillShape rounds the box's lower end up and so visits the next row too. The test on `py`
        // rejects that row's samples, which keeps each row to its own colour and a single blend.
        fillShape(a.x, static_cast<float>(row), a.x + W, static_cast<float>(row) + 0.999f, c,
                  [&](float px, float py) { return py >= row && py < row + 1 && inside(px, py); });
    }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Color c) {
    const Pt m = map(cx, cy);
    // The lower limit keeps the inside test from dividing by zero.
    const float RX = std::max(0.01f, rx * m_scale), RY = std::max(0.01f, ry * m_scale);
    fillShape(m.x - RX, m.y - RY, m.x + RX, m.y + RY, c, [&](float px, float py) {
        const float dx = (px - m.x) / RX, dy = (py - m.y) / RY;
        return dx * dx + dy * dy <= 1.0f;
    });
}

void Canvas::ring(float cx, float cy, float rx, float ry, float thickness, Color c) {
    const Pt m = map(cx, cy);
    const float RX = rx * m_scale, RY = ry * m_scale, T = thickness * m_scale;
    // A thickness as large as the radius leaves a hole of only 0.01, in effect a filled ellipse.
    const float irx = std::max(0.01f, RX - T), iry = std::max(0.01f, RY - T);
    fillShape(m.x - RX, m.y - RY, m.x + RX, m.y + RY, c, [&](float px, float py) {
        const float dx = (px - m.x) / RX, dy = (py - m.y) / RY;
        const float ix = (px - m.x) / irx, iy = (py - m.y) / iry;
        return dx * dx + dy * dy <= 1.0f && ix * ix + iy * iy > 1.0f;
    });
}

void Canvas::fillPolygon(const std::vector<Pt>& points, Color c) {
    if (points.size() < 3) return;
    std::vector<Pt> p;
    p.reserve(points.size());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& q : points) {
        const Pt m = map(q.x, q.y);
        p.push_back(m);
        x0 = std::min(x0, m.x);
        y0 = std::min(y0, m.y);
        x1 = std::max(x1, m.x);
        y1 = std::max(y1, m.y);
    }
    fillShape(x0, y0, x1, y1, c, [&](float px, float py) {
        bool in = false;  // even-odd rule
        // `j` trails `i` and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // Counts edges crossed to the right of the sample. A horizontal edge fails the first
            // comparison, so the division never sees a zero height.
            if ((p[i].y > py) != (p[j].y > py) &&
                px < (p[j].x - p[i].x) * (py - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        }
        return in;
    });
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Color c) {
    const Pt a = map(x0, y0), b = map(x1, y1);
    // The minimum radius keeps very thin lines from slipping between the samples.
    const float r = std::max(0.3f, width * m_scale / 2);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    fillShape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, c,
              [&](float px, float py) {
                  // `t` is the sample's projection onto the segment. Clamping it measures from an
                  // end point beyond the ends, which makes the round caps; a line of no length
                  // becomes a dot.
                  float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
                  t = std::min(1.0f, std::max(0.0f, t));
                  const float qx = a.x + dx * t - px, qy = a.y + dy * t - py;
                  return qx * qx + qy * qy <= r * r;
              });
}

void Canvas::outline(Color c, int threshold) {
    // The mask is taken before anything is written; otherwise new border pixels would count as
    // solid and the border would spread. Only the four direct neighbours count, not the diagonals.
    std::vector<uint8_t> solid(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) solid[y * m_width + x] = get(x, y).a >= threshold;
    auto isSolid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && solid[y * m_width + x];
    };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (solid[y * m_width + x]) continue;
            if (isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) || isSolid(x, y + 1)) {
                // The outline goes under whatever soft edge is already there.
                const Color d = get(x, y);
                set(x, y, c);
                if (d.a > 0) blend(x, y, d);
            }
        }
    }
}

void Canvas::fade(float f) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Color c = get(x, y);
            c.a = clampByte(c.a * f);
            set(x, y, c);
        }
}

void Canvas::flipHorizontal() {
    // Swaps pairs from the two halves, so the middle column of an odd width stays put. Going the
    // full width would swap everything back.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width / 2; ++x) {
            const Color a = get(x, y), b = get(m_width - 1 - x, y);
            set(x, y, b);
            set(m_width - 1 - x, y, a);
        }
}

void Canvas::blit(const Canvas& src, int x, int y, float alpha) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            const Color c = src.get(sx, sy);
            // `alpha` serves as coverage and scales the source's own alpha. Parts hanging over the
            // edge are dropped by blend.
            if (c.a) blend(x + sx, y + sy, c, alpha);
        }
}

// `scale` must not be zero, as the inverse mapping divides by it. With y pointing down, 90 degrees
// takes a point right of the pivot to one below it.
void Canvas::blitRotated(const Canvas& src, float degrees, float pivotX, float pivotY, float x, float y,
                         float scale) {
    const float rad = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    auto sample = [&](float fx, float fy) {
        // Bilinear, with premultiplied alpha so edges stay clean.
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        float acc[4] = {0, 0, 0, 0};
        const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        const int ox[4] = {0, 1, 0, 1}, oy[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            // Neighbours outside the source read as transparent, which softens its border. Halfway
            // between opaque red and an empty pixel the sums are 127.5 and 0.5, giving full red at
            // alpha 128.
            const Color c = src.get(x0 + ox[i], y0 + oy[i]);
            const float a = c.a / 255.0f * w[i];
            acc[0] += c.r * a;
            acc[1] += c.g * a;
            acc[2] += c.b * a;
            acc[3] += a;
        }
        if (acc[3] <= 0.001f) return Color{0, 0, 0, 0};
        return Color{clampByte(acc[0] / acc[3]), clampByte(acc[1] / acc[3]), clampByte(acc[2] / acc[3]),
                     clampByte(acc[3] * 255)};
    };
    // Only the destination pixels the turned source can reach.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    const float corners[4][2] = {{0, 0}, {static_cast<float>(src.width()), 0},
                                 {0, static_cast<float>(src.height())},
                                 {static_cast<float>(src.width()), static_cast<float>(src.height())}};
    for (const auto& k : corners) {
        const float ux = (k[0] - pivotX) * scale, uy = (k[1] - pivotY) * scale;
        const float px = cs * ux - sn * uy + x, py = sn * ux + cs * uy + y;
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
    // The margin of 2 leaves room for the soft border that sampling adds around the source.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 2);
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(maxX)) + 2);
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(maxY)) + 2);
    for (int dy = y0; dy <= y1; ++dy)
        for (int dx = x0; dx <= x1; ++dx) {
            // Inverse mapping: destination pixel centre back into the source.
            const float rx = (dx + 0.5f - x) / scale, ry = (dy + 0.5f - y) / scale;
            // Turns back by the transposed rotation; the 0.5 converts a position into a texel
            // index. Unturned at scale 1 with pivot and target at 0, pixel 3 gives 3.5 - 0.5 = 3,
            // exactly texel 3.
            const float sx = cs * rx + sn * ry + pivotX - 0.5f;
            const float sy = -sn * rx + cs * ry + pivotY - 0.5f;
            // Beyond these limits all four neighbours lie outside the source.
            if (sx < -1 || sy < -1 || sx > src.width() || sy > src.height()) continue;
            const Color c = sample(sx, sy);
            if (c.a) blend(dx, dy, c);
        }
}

int Canvas::differingPixels(const Canvas& other) const {
    // Another size counts as wholly different: the result is this canvas's full pixel count.
    if (other.width() != m_width || other.height() != m_height) return m_width * m_height;
    int n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const Color a = get(x, y), b = other.get(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++n;
        }
    return n;
}

bool Canvas::savePng(const std::string& path) const {
    if (!m_surface) return false;
    // IMG_SavePNG returns 0 on success.
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace assetgen
