#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace assetgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

Color rgb(int r, int g, int b, int a = 255);
// Linear mix of two colours, t = 0 gives `a`.
Color mix(Color a, Color b, float t);
// Multiplies the colour channels by `f` (keeps alpha).
Color shade(Color c, float f);
Color withAlpha(Color c, int a);

struct Pt {
    float x = 0, y = 0;
};

// An RGBA image held in an SDL surface, with anti-aliased shape drawing in
// image coordinates (origin top left, y down). A transform (offset and
// uniform scale) applies to every shape, so one drawing routine can paint a
// figure at several sizes.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The surface stays owned by the canvas.
    SDL_Surface* surface() const { return m_surface; }

    Color get(int x, int y) const;
    void set(int x, int y, Color c);
    // Source-over blend of `c` with the given coverage (0..1).
    void blend(int x, int y, Color c, float coverage = 1.0f);
    void clear(Color c);

    void setTransform(float offsetX, float offsetY, float scale);
    void resetTransform() { setTransform(0, 0, 1); }
    float scale() const { return m_scale; }

    void fillRect(float x, float y, float w, float h, Color c);
    void fillRoundRect(float x, float y, float w, float h, float radius, Color c);
    // A rounded rectangle with a vertical gradient from `top` to `bottom`.
    void gradientRoundRect(float x, float y, float w, float h, float radius, Color top, Color bottom);
    void fillEllipse(float cx, float cy, float rx, float ry, Color c);
    void ring(float cx, float cy, float rx, float ry, float thickness, Color c);
    void fillPolygon(const std::vector<Pt>& points, Color c);
    // A line with round caps.
    void line(float x0, float y0, float x1, float y1, float width, Color c);

    // Adds a one-pixel border of `c` around every pixel whose alpha is at
    // least `threshold`.
    void outline(Color c, int threshold = 96);
    // Multiplies every pixel's alpha by `f`.
    void fade(float f);
    void flipHorizontal();
    // Blends `src` onto this canvas with its top-left corner at (x, y).
    void blit(const Canvas& src, int x, int y, float alpha = 1.0f);
    // Blends `src` rotated by `degrees` (clockwise) about its point
    // (pivotX, pivotY), which lands on (x, y) here; bilinear sampling.
    void blitRotated(const Canvas& src, float degrees, float pivotX, float pivotY, float x, float y,
                     float scale = 1.0f);
    // Counts the pixels whose RGBA differs from `other` (same size only).
    int differingPixels(const Canvas& other) const;

    bool savePng(const std::string& path) const;

private:
    template <typename Inside>
    void fillShape(float x0, float y0, float x1, float y1, Color c, Inside inside);
    Pt map(float x, float y) const { return {m_offsetX + x * m_scale, m_offsetY + y * m_scale}; }

    int m_width;
    int m_height;
    SDL_Surface* m_surface;
    float m_offsetX = 0;
    float m_offsetY = 0;
    float m_scale = 1;
};

}  // namespace assetgen
