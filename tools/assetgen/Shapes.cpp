/*
 * Draws buttons, panels, ribbons, glows and small icons onto a Canvas, and builds point lists for
 * star, arrow and chevron outlines. Shapes are layered back to front, so the order of the calls
 * decides what stays visible. Buttons, panels and ribbons take their size from the canvas, while
 * the icons scale to the box they are given. Text goes through the caller's TextPainter.
 */
#include "tools/assetgen/Shapes.h"

#include <cmath>

namespace assetgen {

namespace {
constexpr float kPi = 3.14159265358979f;

struct StyleColors {
    Color top, bottom, border, highlight;
};

// The switch has no default, so a new style needs its own case; without one it gets the
// value-initialised colours returned at the end.
StyleColors colorsFor(ButtonStyle s) {
    switch (s) {
    case ButtonStyle::Green: return {rgb(124, 214, 92), rgb(36, 138, 42), rgb(18, 70, 20), rgb(200, 255, 180, 120)};
    case ButtonStyle::Red: return {rgb(244, 116, 96), rgb(178, 38, 30), rgb(96, 16, 12), rgb(255, 200, 190, 120)};
    case ButtonStyle::Blue: return {rgb(112, 172, 252), rgb(38, 88, 200), rgb(16, 36, 104), rgb(200, 225, 255, 120)};
    case ButtonStyle::Gold: return {rgb(255, 222, 110), rgb(218, 146, 28), rgb(112, 64, 8), rgb(255, 245, 200, 130)};
    case ButtonStyle::Grey: return {rgb(188, 188, 192), rgb(112, 112, 118), rgb(56, 56, 60), rgb(240, 240, 240, 100)};
    case ButtonStyle::Dark: return {rgb(72, 80, 100), rgb(30, 34, 48), rgb(12, 14, 20), rgb(170, 180, 210, 90)};
    }
    return {};
}
}  // namespace

// Ten points, 36 degrees apart, alternate between the outer and inner radius, starting with an
// outer one. At -90 degrees the first is (cx, cy - outer), so the star stands on two points.
std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, float rotationDeg) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2) ? inner : outer;
        const float a = rotationDeg * kPi / 180 + i * kPi / 5;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

std::vector<Pt> arrowDownPoints(float cx, float top, float bottom, float halfWidth, float shaftHalfWidth) {
    // The head is 1.1 times as tall as its half width: with bottom 40 and halfWidth 10 it starts
    // at 29. top has to be above that for the shaft to have any length.
    const float headTop = bottom - halfWidth * 1.1f;
    return {{cx - shaftHalfWidth, top}, {cx + shaftHalfWidth, top}, {cx + shaftHalfWidth, headTop},
            {cx + halfWidth, headTop},  {cx, bottom},               {cx - halfWidth, headTop},
            {cx - shaftHalfWidth, headTop}};
}

// t is measured horizontally. With w 10 and t 4 the outer tip is at cx - 5, the inner corner at cx
// - 1, and the arm ends run from cx + 1 to cx + 5.
std::vector<Pt> chevronLeftPoints(float cx, float cy, float w, float h, float t) {
    return {{cx - w / 2, cy}, {cx + w / 2 - t, cy - h / 2}, {cx + w / 2, cy - h / 2},
            {cx - w / 2 + t, cy}, {cx + w / 2, cy + h / 2}, {cx + w / 2 - t, cy + h / 2}};
}

void buttonFace(Canvas& c, ButtonStyle style, float radius) {
    const StyleColors k = colorsFor(style);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fillRoundRect(0, 0, w, h, radius, k.border);
    // The border is what stays uncovered of the full-size shape beneath, 1.5 wide. The radius
    // shrinks by the same 1.5 so the corners keep an even border.
    c.gradientRoundRect(1.5f, 1.5f, w - 3, h - 3, radius - 1.5f, k.top, k.bottom);
    c.fillRoundRect(3, 2.5f, w - 6, std::max(2.0f, h * 0.28f), radius * 0.6f, k.highlight);
    // A thin shade line near the bottom edge, kept between the rounded corners by leaving out one
    // radius at each end.
    c.fillRect(radius, h - 3.5f, w - 2 * radius, 1.2f, withAlpha(k.border, 120));
}

void buttonCaption(Canvas& c, TextPainter& text, const std::string& caption, int size, float x, float y, float w,
                   float h) {
    // Without a width the whole canvas is used, and any x, y and h passed in are ignored.
    if (w <= 0) {
        x = 0;
        y = 0;
        w = static_cast<float>(c.width());
        h = static_cast<float>(c.height());
    }
    text.drawFit(c, caption, size, w - 6, x + w / 2, y + h / 2, rgb(255, 255, 255), kTextOutline, 2);
}

// Margins, radii and rivets are fixed pixel values, so they don't grow with the canvas; the title
// band always spans y 14 to 56.
void panel(Canvas& c, bool header) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fillRoundRect(0, 0, w, h, 12, rgb(196, 160, 70));
    c.gradientRoundRect(3, 3, w - 6, h - 6, 10, rgb(40, 54, 88, 245), rgb(20, 26, 46, 245));
    c.fillRoundRect(7, 7, w - 14, h - 14, 8, rgb(255, 255, 255, 14));
    if (header) c.fillRoundRect(10, 14, w - 20, 42, 6, rgb(255, 255, 255, 22));
    // Rivets in the corners.
    const float inset = 9;
    const Pt corners[4] = {{inset, inset}, {w - inset, inset}, {inset, h - inset}, {w - inset, h - inset}};
    for (const Pt& p : corners) {
        c.fillEllipse(p.x, p.y, 3, 3, rgb(120, 96, 40));
        // The smaller bright spot is shifted up and left, which makes the rivet look lit from the
        // top left.
        c.fillEllipse(p.x - 0.6f, p.y - 0.6f, 1.6f, 1.6f, rgb(236, 210, 130));
    }
}

void ribbon(Canvas& c, TextPainter& text, const std::string& caption) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Color back = rgb(150, 86, 16), front = rgb(240, 176, 48);
    // The tails go first, since the band drawn later starts at x 10 and hides their inner 6
    // pixels. The point at x 8 cuts the notch into the outer edge, and the tails hang below the
    // band, which ends at 0.82 of the height.
    c.fillPolygon({{0, h * 0.25f}, {16, h * 0.25f}, {16, h}, {0, h}, {8, h * 0.62f}}, back);
    c.fillPolygon({{w, h * 0.25f}, {w - 16, h * 0.25f}, {w - 16, h}, {w, h}, {w - 8, h * 0.62f}}, back);
    c.fillRoundRect(10, 0, w - 20, h * 0.82f, 4, rgb(110, 60, 10));
    c.gradientRoundRect(11.5f, 1.5f, w - 23, h * 0.82f - 3, 3, rgb(255, 214, 96), front);
    // 0.41 is half of the band's 0.82, so the text is centred on the band and not on the canvas.
    // At height 50 the band is 41 tall and the text is size 25, centred at 20.5.
    text.drawFit(c, caption, static_cast<int>(h * 0.5f), w - 36, w / 2, h * 0.41f, rgb(255, 255, 255),
                 rgb(110, 50, 0), 2);
}

// rx and ry are divisors and must not be 0.
void glow(Canvas& c, float cx, float cy, float rx, float ry, Color centre) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // The added 0.5 measures from the pixel's centre. Dividing by the radii makes d equal
            // 1 on the edge of the ellipse.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Needed because the squared falloff below would rise again past the edge. Inside, it
            // is 1 at the centre and 0.25 halfway out.
            if (d >= 1) continue;
            const float a = (1 - d) * (1 - d);
            c.blend(x, y, centre, a);
        }
}

void iconCoin(Canvas& c, float x, float y, float s) {
    const float cx = x + s / 2, cy = y + s / 2, r = s / 2;
    c.fillEllipse(cx, cy, r, r, rgb(150, 92, 10));
    c.fillEllipse(cx, cy, r * 0.86f, r * 0.86f, rgb(250, 204, 52));
    // The 0.8 minimum takes over for boxes smaller than 16, where a tenth of the radius would be
    // too thin a ring.
    c.ring(cx, cy, r * 0.62f, r * 0.62f, std::max(0.8f, r * 0.1f), rgb(200, 140, 20));
    c.fillEllipse(cx - r * 0.3f, cy - r * 0.35f, r * 0.22f, r * 0.16f, rgb(255, 250, 210));
}

void iconNote(Canvas& c, float x, float y, float s) {
    // The note is 0.7 as tall as the box and centred in it: for s 20 it is 14 high and starts 3
    // below y.
    const float h = s * 0.7f;
    const float top = y + (s - h) / 2;
    c.fillRoundRect(x, top, s, h, s * 0.1f, rgb(20, 96, 40));
    // The insets are fractions of different sides, yet give a nearly even border: 1.6 at the sides
    // and 1.68 at the top for s 20.
    c.fillRoundRect(x + s * 0.08f, top + h * 0.12f, s * 0.84f, h * 0.76f, s * 0.06f, rgb(96, 200, 110));
    c.fillEllipse(x + s / 2, top + h / 2, s * 0.18f, h * 0.28f, rgb(20, 110, 44));
}

}  // namespace assetgen
