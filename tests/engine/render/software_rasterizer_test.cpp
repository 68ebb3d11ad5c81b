/*
 * Draws small frames with SoftwareRasterizer and compares the pixels with coverage rules, with
 * colours worked out by hand, or with a floating-point drawing of the same quad. Textures come
 * from a function per texel and quads from chained transforms; a test sizes the frame, clears it,
 * queues quads, finishes the frame and only then reads pixels back. The geometry helpers build on
 * one another: the clipped corners give the depth of a point inside a quad, and that depth decides
 * whether the floating-point drawing samples the texture. Colours travel through the helpers as
 * 0xRRGGBBAA words, whatever the order in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"

using namespace eng;

namespace {

std::string hex(uint32_t rgba) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

// Index 0 is red in the top byte and index 3 is alpha in the lowest: for 0x80007FC0, index 2
// shifts by 24 - 16 = 8 and yields 0x7F. The result is a signed int so that callers can subtract
// two channels without wrapping.
int channel(uint32_t rgba, int i) { return static_cast<int>((rgba >> (24 - 8 * i)) & 0xFF); }

// A texture from a colour per texel (0xRRGGBBAA).
std::shared_ptr<const RasterTexture> makeTexture(int w, int h, const std::function<uint32_t(int, int)>& color) {
    // Widened to size_t before multiplying, so the product is not formed in int. A 0 by 0 texture
    // leaves the vector empty and the colour function uncalled.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The colour function runs once per texel, row by row from the top. Functions that
            // draw from a random generator depend on this order for a repeatable texture.
            const uint32_t c = color(x, y);
            for (int i = 0; i < 4; ++i)
                rgba[(static_cast<size_t>(y) * w + x) * 4 + i] = static_cast<uint8_t>(channel(c, i));
        }
    return std::make_shared<RasterTexture>(w, h, rgba.data());
}

// Undoes the little-endian load of the four bytes: R, G, B, A = 11, 22, 33, 44 reads as 0x44332211
// and comes back as 0x11223344, the order that channel() expects.
uint32_t texelAt(const RasterTexture& t, int x, int y) {
    const uint32_t p = t.row(y)[x];  // R, G, B, A in memory
    return ((p & 0xFF) << 24) | (((p >> 8) & 0xFF) << 16) | (((p >> 16) & 0xFF) << 8) | (p >> 24);
}

AffineTransform translate(double x, double y) {
    return AffineTransform::translation(static_cast<float>(x), static_cast<float>(y));
}
AffineTransform scale(double sx, double sy) {
    return AffineTransform::scaling(static_cast<float>(sx), static_cast<float>(sy));
}
// Turned clockwise on the screen (pixel y runs down).
AffineTransform turn(double degrees) { return AffineTransform::rotationClockwise(static_cast<float>(-degrees)); }

// The transform maps texel coordinates, not a unit square, to pixels: scale(8, 8) makes one texel
// eight pixels wide and high. The default colour leaves texels as they are, which the cases
// passing a plain Color4B() count on.
RasterQuad quadOf(std::shared_ptr<const RasterTexture> texture, const AffineTransform& texelToPixel, const Rect& source,
                  Sampling sampling = Sampling::Nearest, Color4B color = Color4B()) {
    RasterQuad q;
    q.texture = std::move(texture);
    q.texelToPixel = texelToPixel;
    q.source = source;
    q.sampling = sampling;
    q.color = color;
    return q;
}

struct Vec {
    double x, y;
};

// Works in double from the float coefficients, so the reference adds little rounding of its own.
// The pair (a, b) is the step on screen for one texel along u, and (c, d) the step along v.
Vec apply(const AffineTransform& m, double u, double v) {
    return {double(m.a) * u + double(m.c) * v + m.tx, double(m.b) * u + double(m.d) * v + m.ty};
}

// Signed distance of p from the line a -> b (positive on its left, as the
// screen shows it with y down).
double sideOf(Vec a, Vec b, Vec p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The cross product divided by the edge's length gives pixels. From (0, 0) to (10, 0), the
    // point (3, -2) gives (3 * 0 + 2 * 10) / 10 = 2, positive because it lies above an edge
    // heading right. The two ends must differ, or this divides by zero.
    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

double distanceToSegment(Vec a, Vec b, Vec p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Clamping t makes points past an end measure to that end. For the segment (0, 0) to (10, 0)
    // and the point (13, 4), t falls from 1.3 to 1 and the distance is hypot(3, 4) = 5. A segment
    // of no length would give 0 / 0.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The corners of the part of a quad that lies on its image, in pixels.
std::array<Vec, 4> cornersOf(const RasterQuad& q) {
    // The source rectangle may reach off the image, and only the overlap is drawn: Rect(-3, -2,
    // 30, 26) on a 24 by 20 texture leaves u from 0 to 24 and v from 0 to 20. The texture must not
    // be null here.
    const double u0 = std::max<double>(q.source.getMinX(), 0),
                 u1 = std::min<double>(q.source.getMaxX(), q.texture->getPixelsWide());
    const double v0 = std::max<double>(q.source.getMinY(), 0),
                 v1 = std::min<double>(q.source.getMaxY(), q.texture->getPixelsHigh());
    // The corners go round the outline, so entries k and k + 1 share an edge. Both depthIn and the
    // search for shared edges rely on that.
    return {apply(q.texelToPixel, u0, v0), apply(q.texelToPixel, u1, v0), apply(q.texelToPixel, u1, v1),
            apply(q.texelToPixel, u0, v1)};
}

// How far inside the quad p lies (negative: outside), in pixels.
double depthIn(const RasterQuad& q, Vec p) {
    std::array<Vec, 4> c = cornersOf(q);
    double area = 0;
    // Shoelace sum, twice the signed area. With y running down it is positive when the corners go
    // clockwise on the screen, as they do for an upright quad that is not mirrored.
    for (int k = 0; k < 4; ++k) area += c[k].x * c[(k + 1) % 4].y - c[(k + 1) % 4].x * c[k].y;
    // A mirrored quad winds the other way; swapping the second and fourth corners reverses the
    // walk, so that the inside is on the right of each edge for the loop below.
    if (area < 0) std::swap(c[1], c[3]);
    double depth = 1e30;
    // Inside is on the right, where sideOf is negative, hence the minus. The smallest value
    // belongs to the edge line that p is nearest to crossing or furthest beyond, so one negative
    // value is enough to put p outside. This holds because a transformed rectangle is convex.
    for (int k = 0; k < 4; ++k) depth = std::min(depth, -sideOf(c[k], c[(k + 1) % 4], p));
    return depth;
}

// A quad drawn by hand in floating point: the frame colour expected at
// pixel (px, py) over `under`, or false when the pixel centre or its sample
// lies too near an edge to call.
bool expectedPixel(const RasterQuad& q, int px, int py, const double under[4], double out[4]) {
    const Vec p{px + 0.5, py + 0.5};
    const double depth = depthIn(q, p);
    // On an edge, rounding alone decides which side the centre falls, so the caller is told to
    // skip the pixel. The ownership of such centres is pinned down by the edge tests instead.
    if (std::fabs(depth) < 1e-3) return false;
    std::copy(under, under + 4, out);
    // Outside the quad the frame must be untouched, and `out` already holds `under`.
    if (depth < 0) return true;
    const RasterTexture& t = *q.texture;
    // Drawing goes backwards from pixel to texel: the inverse takes the pixel centre to the point
    // (u, v) that it samples. The transform therefore needs an area; a flattened one has no
    // inverse.
    const AffineTransform inv = q.texelToPixel.inverted();
    const double u = double(inv.a) * p.x + double(inv.c) * p.y + inv.tx;
    const double v = double(inv.b) * p.x + double(inv.d) * p.y + inv.ty;
    const int wLast = t.getPixelsWide() - 1, hLast = t.getPixelsHigh() - 1;
    double texel[4];
    if (q.sampling == Sampling::Nearest) {
        const double fu = u - std::floor(u), fv = v - std::floor(v);
        // Within a hundredth of a texel of a boundary, either neighbour may be the right answer.
        // Linear sampling needs no such skip, as its blend does not jump there.
        if (std::min(fu, 1 - fu) < 0.01 || std::min(fv, 1 - fv) < 0.01) return false;
        const uint32_t c = texelAt(t, std::clamp(static_cast<int>(std::floor(u)), 0, wLast),
                                   std::clamp(static_cast<int>(std::floor(v)), 0, hLast));
        for (int i = 0; i < 4; ++i) texel[i] = channel(c, i);
    } else {
        // Texel i has its centre at i + 0.5. With u = 1.25, su is 0.75, i0 is 0 and fu is 0.75, so
        // a quarter comes from texel 0 and three quarters from texel 1.
        const double su = u - 0.5, sv = v - 0.5;
        // floor, not a plain cast, which would round towards zero: u = 0.2 gives su = -0.3, i0 =
        // -1 and fu = 0.7, and the clamp in `at` then turns both neighbours into texel 0.
        const int i0 = static_cast<int>(std::floor(su)), j0 = static_cast<int>(std::floor(sv));
        const double fu = su - i0, fv = sv - j0;
        for (int i = 0; i < 4; ++i) {
            auto at = [&](int x, int y) {
                return channel(texelAt(t, std::clamp(x, 0, wLast), std::clamp(y, 0, hLast)), i);
            };
            const double top = at(i0, j0) * (1 - fu) + at(i0 + 1, j0) * fu;
            const double bottom = at(i0, j0 + 1) * (1 - fu) + at(i0 + 1, j0 + 1) * fu;
            // Each channel is filtered on its own, without weighting by alpha. The colour of a
            // fully transparent texel therefore does count where it blends with a visible
            // neighbour.
            texel[i] = top * (1 - fv) + bottom * fv;
        }
    }
    const double tint[4] = {double(q.color.r), double(q.color.g), double(q.color.b), double(q.color.a)};
    // Texel alpha times quad opacity, both 0 to 255, brought to the range 0 to 1.
    const double a = texel[3] * tint[3] / 255 / 255;
    for (int i = 0; i < 3; ++i) out[i] = texel[i] * tint[i] / 255 * a + under[i] * (1 - a);
    // Alpha builds up instead of being averaged: 128 over a frame alpha of 128 gives 128 + 128 *
    // 127 / 255, about 192. Over an opaque frame it stays 255.
    out[3] = 255 * a + under[3] * (1 - a);
    return true;
}

// Keeps no state between tests; it only lends them the frame comparison below, and each test makes
// its own rasterizers.
class SoftwareRasterizerTest : public ::testing::Test {
protected:

    // The frame's pixels that differ from `expected` by more than `tolerance`
    // in a channel, described (at most a few).
    static std::string mismatches(const SoftwareRasterizer& r, const std::function<bool(int, int, uint32_t&)>& expected,
                                  int tolerance, int* checked = nullptr) {
        std::string found;
        int count = 0, looked = 0;
        for (int y = 0; y < r.getPixelsHigh(); ++y)
            for (int x = 0; x < r.getPixelsWide(); ++x) {
                uint32_t want = 0;
                // The callback returns false for a pixel it cannot judge. Such pixels count
                // neither as wrong nor as looked at, so a caller whose callback skips many should
                // test `checked` too.
                if (!expected(x, y, want)) continue;
                ++looked;
                const uint32_t got = r.pixelAt(x, y);
                bool off = false;
                for (int i = 0; i < 4; ++i) off = off || std::abs(channel(got, i) - channel(want, i)) > tolerance;
                // `count` goes up for each wrong pixel, also after the first five, because the
                // increment comes before the comparison. The total below depends on that. An empty
                // string means that no judged pixel was off.
                if (off && ++count <= 5)
                    found += "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + hex(got) + " not " +
                             hex(want) + "; ";
            }
        if (checked) *checked = looked;
        if (count > 5) found += std::to_string(count) + " pixels in all";
        return found;
    }
};

}  // namespace

// Half opacity makes gaps and overlaps on the seams visible as different greys, and the tolerance
// is 0. Only centres on the outline of the union are left unjudged; those on inner seams must be
// drawn by exactly one tile.
TEST_F(SoftwareRasterizerTest, QuadsSharingEdgesCoverEachPixelExactlyOnce) {
    // Every quad draws white at half opacity over black: a pixel drawn once
    // reads 0x80, twice 0xC0, never 0x00 inside the tiles' union.
    auto white = makeTexture(4, 4, [](int, int) { return 0xFFFFFFFFu; });
    struct Case {
        const char* what;
        std::vector<RasterQuad> tiles;
    };
    auto grid = [&](const AffineTransform& m, Sampling sampling) {
        // One transform, the image cut into four texel squares: the tiles
        // share their corners exactly, the middle one four ways.
        std::vector<RasterQuad> tiles;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                tiles.push_back(
                    quadOf(white, m, Rect(2.0f * i, 2.0f * j, 2, 2), sampling, Color4B(255, 255, 255, 128)));
        return tiles;
    };
    AffineTransform sheared;
    // With scale(0.25, 0.25) in front, four texels span this transform once. Its left edge runs
    // from (30.5, 10.5) to (30.5, 30.5), which is the right edge of the upright square: 10.5 + 4 *
    // 5 = 30.5. That edge passes through the centres of column 30.
    sheared.a = 20, sheared.b = 10, sheared.c = 0, sheared.d = 20, sheared.tx = 30.5f, sheared.ty = 10.5f;
    const Case cases[] = {
        {"upright, seams through pixel centres", grid(translate(10.5, 20.5) * scale(10, 7.5), Sampling::Nearest)},
        {"upright, fractional seams", grid(translate(10.37, 20.81) * scale(9.13, 7.77), Sampling::Linear)},
        {"a diamond, seams through pixel centres",
         grid(translate(60.5, 20.5) * turn(45) * scale(7.0710678, 7.0710678), Sampling::Nearest)},
        {"turned 33 degrees", grid(translate(60.2, 30.9) * turn(33) * scale(6.3, 8.1), Sampling::Linear)},
        {"mirrored and turned", grid(translate(60.2, 30.9) * turn(-71) * scale(-6.3, 8.1), Sampling::Nearest)},
        {"a quarter turn", grid(translate(40.5, 10.5) * turn(90) * scale(5, 5), Sampling::Nearest)},
        // An upright square beside a sheared one: different paths, one edge.
        {"upright beside sheared",
         {quadOf(white, translate(10.5, 10.5) * scale(5, 5), Rect(0, 0, 4, 4), Sampling::Nearest,
                 Color4B(255, 255, 255, 128)),
          quadOf(white, sheared * scale(0.25, 0.25), Rect(0, 0, 4, 4), Sampling::Nearest,
                 Color4B(255, 255, 255, 128))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRasterizer r(3);
        r.resize(100, 64);
        r.beginFrame(Color4B(0, 0, 0, 255));
        for (const RasterQuad& q : c.tiles) r.addQuad(q);
        r.finishFrame();
        // Edges no other tile shares bound the union.
        std::vector<std::pair<Vec, Vec>> outer;
        for (const RasterQuad& q : c.tiles) {
            const std::array<Vec, 4> k = cornersOf(q);
            for (int e = 0; e < 4; ++e) {
                const Vec a = k[e], b = k[(e + 1) % 4];
                int shared = 0;
                for (const RasterQuad& o : c.tiles) {
                    const std::array<Vec, 4> m = cornersOf(o);
                    for (int f = 0; f < 4; ++f) {
                        const Vec c0 = m[f], c1 = m[(f + 1) % 4];
                        // Neighbours walk a common edge in opposite directions, so the match is
                        // start against end. A tile thus never matches its own edge. This needs
                        // tiles of equal winding; the small tolerance allows for corners reached
                        // through two different transforms.
                        if (std::hypot(c0.x - b.x, c0.y - b.y) < 1e-4 && std::hypot(c1.x - a.x, c1.y - a.y) < 1e-4)
                            ++shared;
                    }
                }
                if (!shared) outer.emplace_back(a, b);
            }
        }
        int inside = 0;
        const std::string bad = mismatches(
            r,
            [&](int x, int y, uint32_t& want) {
                const Vec p{x + 0.5, y + 0.5};
                // Measured to the segment, not to its endless line: the upright square's bottom
                // edge, prolonged, would run through row 30 inside the sheared tile and excuse
                // pixels that must be checked.
                for (const auto& e : outer)
                    if (distanceToSegment(e.first, e.second, p) < 1e-3) return false;
                bool in = false;
                // A centre on a seam has a depth of about 0 in both tiles, and rounding may push
                // both slightly below. The slack keeps it inside the union.
                for (const RasterQuad& q : c.tiles) in = in || depthIn(q, p) > -1e-3;
                want = in ? 0x808080FF : 0x000000FF;
                inside += in;
                return true;
            },
            0);
        EXPECT_EQ(bad, "");
        // Guards against a case that passes because its tiles miss the frame.
        EXPECT_GT(inside, 100);
    }
}

// Here no pixel is skipped: `covers` states the exact answer also for centres that lie on an edge,
// and the tolerance is 0.
TEST_F(SoftwareRasterizerTest, CentresOnAnEdgeBelongToTheQuadRightOfItOrBelow) {
    auto white = makeTexture(1, 1, [](int, int) { return 0xFFFFFFFFu; });
    struct Case {
        const char* what;
        AffineTransform texelToPixel;
        std::function<bool(int, int)> covers;
    };
    // The mirrored square starts at (20.5, 30.5) and runs back to (10.5, 20.5), yet must fill the
    // same pixels: ownership goes by where an edge lies on the screen, not by the order of the
    // corners. The hair of 1/1024 is a quarter of a grid step, so it rounds away.
    const Case cases[] = {
        // Edges through the centres of columns 10 and 20, rows 20 and 30:
        // the left and top ones keep theirs.
        {"upright square", translate(10.5, 20.5) * scale(10, 10),
         [](int x, int y) { return x >= 10 && x < 20 && y >= 20 && y < 30; }},
        {"mirrored square", translate(20.5, 30.5) * scale(-10, -10),
         [](int x, int y) { return x >= 10 && x < 20 && y >= 20 && y < 30; }},
        // Corners sit on a 1/256-pixel grid: an edge a hair right of the
        // centres lands on them and takes them, with the edge texel.
        {"an edge a hair off the centres", translate(10.5 + 1.0 / 1024, 20.5) * scale(10, 10),
         [](int x, int y) { return x >= 10 && x < 20 && y >= 20 && y < 30; }},
        // A diamond with its corners on centres: centres on its two left
        // edges count, on the right ones not; 200 pixels, its area.
        {"diamond", translate(50.5, 40.5) * turn(45) * scale(14.142136, 14.142136),
         [](int x, int y) {
             // The diamond's centre is the centre of pixel (50, 50), and its corners are 10 pixels
             // away. 181 pixels have s < 10, and 19 of those with s == 10 have dx < 0, which makes
             // 200. The top and bottom corners, with dx = 0, stay out.
             const int dx = x - 50, dy = y - 50, s = std::abs(dx) + std::abs(dy);
             return s < 10 || (s == 10 && dx < 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRasterizer r(2);
        r.resize(80, 70);
        r.beginFrame(Color4B(0, 0, 0, 255));
        r.addQuad(quadOf(white, c.texelToPixel, Rect(0, 0, 1, 1)));
        r.finishFrame();
        int covered = 0;
        const std::string bad = mismatches(
            r,
            [&](int x, int y, uint32_t& want) {
                want = c.covers(x, y) ? 0xFFFFFFFF : 0x000000FF;
                covered += c.covers(x, y);
                return true;
            },
            0);
        EXPECT_EQ(bad, "");
        EXPECT_GE(covered, 100);
    }
}

TEST_F(SoftwareRasterizerTest, NearestRepeatsTexelsAndLinearBlendsBetweenTheirCentres) {
    // Red then blue, eight pixels a texel: nearest switches at the middle;
    // linear blends from one texel centre (pixel 4) to the next (pixel 12),
    // clamped to the edge texels beyond them. Upright and a quarter turn
    // take different paths and must agree.
    auto pair = makeTexture(2, 1, [](int x, int) { return x == 0 ? 0xFF0000FFu : 0x0000FFFFu; });
    struct Case {
        const char* what;
        Sampling sampling;
        bool turned;
    };
    const Case cases[] = {
        {"nearest, upright", Sampling::Nearest, false},
        {"linear, upright", Sampling::Linear, false},
        {"nearest, turned", Sampling::Nearest, true},
        {"linear, turned", Sampling::Linear, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRasterizer r(2);
        r.resize(20, 20);
        r.beginFrame(Color4B(0, 0, 0, 255));
        // Turned: the strip runs down the frame, from row 0 to row 15.
        const AffineTransform m = c.turned ? translate(2, 0) * turn(90) * scale(8, 2) : scale(8, 2);
        // The quarter turn sends the strip's two pixels of height to x from -2 to 0; the shift by
        // 2 brings them back to columns 0 and 1.
        r.addQuad(quadOf(pair, m, Rect(0, 0, 2, 1), c.sampling));
        r.finishFrame();
        for (int k = 0; k < 16; ++k) {
            // Row 1 upright and column 0 turned both sample v = 0.75, so the two runs can be
            // compared with the same expectation.
            const uint32_t p = c.turned ? r.pixelAt(0, k) : r.pixelAt(k, 1);
            // Position in texels, less the half texel to the first centre: k = 3 gives -0.0625,
            // clamped to pure red, k = 4 gives 0.0625 and k = 11 gives 0.9375.
            const double blue =
                c.sampling == Sampling::Nearest ? (k < 8 ? 0 : 1) : std::clamp((k + 0.5) / 8 - 0.5, 0.0, 1.0);
            SCOPED_TRACE(k);
            EXPECT_NEAR(channel(p, 0), 255 * (1 - blue), 1) << hex(p);
            EXPECT_EQ(channel(p, 1), 0) << hex(p);
            EXPECT_NEAR(channel(p, 2), 255 * blue, 1) << hex(p);
            EXPECT_EQ(channel(p, 3), 255) << hex(p);
        }
    }
}

TEST_F(SoftwareRasterizerTest, TexelsBlendOverTheFrameByTheirAlphaTimesOpacity) {
    struct Case {
        const char* what;
        Color4B clear;
        uint32_t texel;
        Color4B color;
        uint32_t expected;
    };
    // The expected words follow from source times alpha plus frame times the rest. Faded blue over
    // white: alpha is 64 / 255, so red keeps 255 - 64 = 191, or 0xBF. Tinted and faded: the
    // frame's blue of 100 keeps 127 / 255 of itself, about 50, or 0x32.
    const Case cases[] = {
        {"half-transparent red over black", Color4B(0, 0, 0, 255), 0xFF000080, Color4B(), 0x800000FF},
        {"opaque blue faded to a quarter over white", Color4B(255, 255, 255, 255), 0x0000FFFF,
         Color4B(255, 255, 255, 64), 0xBFBFFFFF},
        {"tinted, opaque", Color4B(10, 20, 30, 255), 0xC86432FF, Color4B(128, 255, 0, 255), 0x646400FF},
        {"tinted and faded", Color4B(0, 0, 100, 255), 0xFFFFFFFF, Color4B(255, 0, 0, 128), 0x800032FF},
        {"over a transparent frame", Color4B(0, 0, 0, 0), 0xFFFFFF80, Color4B(), 0x80808080},
        {"over a half-transparent frame", Color4B(0, 0, 255, 128), 0xFF000080, Color4B(), 0x80007FC0},
        {"a transparent texel leaves the frame", Color4B(1, 2, 3, 4), 0xFFFFFF00, Color4B(9, 9, 9, 255), 0x01020304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = makeTexture(1, 1, [&](int, int) { return c.texel; });
        // With a single texel, linear sampling blends clamped copies of the same colour, so both
        // modes must give the same result.
        for (Sampling sampling : {Sampling::Nearest, Sampling::Linear}) {
            SoftwareRasterizer r(1);
            r.resize(8, 8);
            r.beginFrame(c.clear);
            r.addQuad(quadOf(texture, scale(8, 8), Rect(0, 0, 1, 1), sampling, c.color));
            r.finishFrame();
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(channel(r.pixelAt(3, 5), i), channel(c.expected, i), 1) << hex(r.pixelAt(3, 5));
        }
    }
    // Later quads go over earlier ones.
    auto red = makeTexture(1, 1, [](int, int) { return 0xFF000080u; });
    auto blue = makeTexture(1, 1, [](int, int) { return 0x0000FF80u; });
    SoftwareRasterizer r(1);
    r.resize(4, 4);
    r.beginFrame(Color4B(0, 0, 0, 255));
    r.addQuad(quadOf(red, scale(4, 4), Rect(0, 0, 1, 1)));
    r.addQuad(quadOf(blue, scale(4, 4), Rect(0, 0, 1, 1)));
    r.finishFrame();
    // Red first becomes 0x80 over black, then blue at half alpha leaves 128 * 127 / 255, about 64,
    // of it. Drawn in the other order, the result would have 0x80 in red and 0x40 in blue.
    EXPECT_EQ(hex(r.pixelAt(1, 1)), hex(0x400080FF));
}

TEST_F(SoftwareRasterizerTest, QuadsDrawAsWorkedOutByHandAndAreCutAtTheFrameBorder) {
    // A texture with empty rows and columns, holes and half-transparent
    // texels (transparent ones keep a bright colour, so that drawing them
    // would show), drawn every way over a coloured frame; each pixel is
    // checked against a floating-point drawing of the same quad.
    std::mt19937 rng(1234);
    std::vector<uint32_t> texels(24 * 20);
    // The fixed seed gives the same texels on every run. They start opaque, and the loop below
    // then changes only alpha.
    for (uint32_t& t : texels) t = (rng() & 0xFFFFFF00u) | 0xFF;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            uint32_t& t = texels[static_cast<size_t>(y) * 24 + x];
            if (y == 0 || y == 13 || x == 3 || x == 22 || (x > 8 && x < 12 && y > 4 && y < 9)) t &= 0xFFFFFF00u;
            // Comes after the line that clears alpha, so the half-transparent lines win at
            // crossings: texel (15, 13) ends with alpha 0x80 although row 13 is otherwise emptied.
            if (y == 17 || (x == 15 && y > 2)) t = (t & 0xFFFFFF00u) | 0x80;
        }
    auto texture = makeTexture(24, 20, [&](int x, int y) { return texels[static_cast<size_t>(y) * 24 + x]; });
    const Rect whole(0, 0, 24, 20);
    AffineTransform shear;
    shear.c = 0.6f;
    struct Case {
        const char* what;
        AffineTransform texelToPixel;
        Rect source;
        Sampling sampling;
        Color4B color;
    };
    const Case cases[] = {
        {"upright, magnified, nearest", translate(7.3, 4.6) * scale(3, 2.5), whole, Sampling::Nearest, Color4B()},
        {"upright, magnified, linear", translate(7.3, 4.6) * scale(3, 2.5), whole, Sampling::Linear, Color4B()},
        {"mirrored both ways, linear", translate(90.2, 70.7) * scale(-3.5, -2.25), whole, Sampling::Linear, Color4B()},
        {"upright, shrunk, linear", translate(20.1, 30.2) * scale(0.4, 0.45), whole, Sampling::Linear, Color4B()},
        {"upright, shrunk, nearest", translate(20.1, 30.2) * scale(0.7, 0.45), whole, Sampling::Nearest, Color4B()},
        {"turned, nearest", translate(60, 10) * turn(30) * scale(2.5, 2), whole, Sampling::Nearest, Color4B()},
        {"turned, linear, tinted and faded", translate(60, 10) * turn(30) * scale(2.5, 2), whole, Sampling::Linear,
         Color4B(200, 150, 255, 180)},
        {"faded, upright, nearest", translate(3, 3) * scale(2, 2), whole, Sampling::Nearest,
         Color4B(255, 255, 255, 99)},
        {"sheared, nearest", translate(10, 12) * scale(2, 2) * shear, whole, Sampling::Nearest, Color4B()},
        {"a quarter turn, linear", translate(100, 5) * turn(90) * scale(2, 3), whole, Sampling::Linear, Color4B()},
        {"past every side of the frame, linear", translate(-20, -15) * scale(8, 8), whole, Sampling::Linear, Color4B()},
        {"past every side of the frame, nearest", translate(-20, -15) * scale(8, 8), whole, Sampling::Nearest,
         Color4B()},
        {"past the left and bottom, turned", translate(-10, 70) * turn(-20) * scale(3, 3), whole, Sampling::Linear,
         Color4B()},
        {"past the right and top, turned", translate(110, -30) * turn(50) * scale(3, 3), whole, Sampling::Nearest,
         Color4B()},
        {"a texture rect reaching off the image, linear", translate(30, 20) * scale(2, 2), Rect(-3, -2, 30, 26),
         Sampling::Linear, Color4B()},
        {"a texture rect reaching off the image, turned", translate(60, 20) * turn(10) * scale(2, 2),
         Rect(10, -5, 20, 30), Sampling::Nearest, Color4B()},
    };
    // Must stay equal to the clear colour passed to beginFrame below, since the reference blends
    // over it.
    const double under[4] = {30, 60, 90, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRasterizer r;
        r.resize(120, 80);
        r.beginFrame(Color4B(30, 60, 90, 255));
        const RasterQuad q = quadOf(texture, c.texelToPixel, c.source, c.sampling, c.color);
        r.addQuad(q);
        r.finishFrame();
        int checked = 0;
        const std::string bad = mismatches(
            r,
            [&](int x, int y, uint32_t& want) {
                double out[4];
                if (!expectedPixel(q, x, y, under, out)) return false;
                want = 0;
                // Packs red first, so that it ends in the top byte. Rounded values fit a byte
                // because each is a weighted mean of values from 0 to 255.
                for (int i = 0; i < 4; ++i) want = (want << 8) | static_cast<uint32_t>(std::lround(out[i]));
                return true;
            },
            c.sampling == Sampling::Linear ? 3 : 1, &checked);
        EXPECT_EQ(bad, "");
        // At least nine tenths of the 9600 pixels must really have been judged, so that the
        // skipping near edges and texel boundaries cannot empty the test.
        EXPECT_GT(checked, 120 * 80 * 9 / 10);
    }
}

TEST_F(SoftwareRasterizerTest, QuadsThatCannotShowAPixelAreDroppedHarmlessly) {
    auto white = makeTexture(2, 2, [](int, int) { return 0xFFFFFFFFu; });
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        AffineTransform texelToPixel;
        Rect source;
        Color4B color;
    };
    AffineTransform flat = scale(4, 4);
    flat.d = 0;  // no area
    AffineTransform notANumber = scale(4, 4);
    notANumber.tx = nan;
    // The rect off the image starts at u = 2, just where the two-texel image ends, so nothing is
    // left after clipping. The last quad reaches from x = -3e6 to 5e6 and so crosses the frame,
    // but is still to be dropped for its far corners.
    const Case cases[] = {
        {"off the frame", translate(50, 5), Rect(0, 0, 2, 2), Color4B()},
        {"opacity 0", scale(4, 4), Rect(0, 0, 2, 2), Color4B(255, 255, 255, 0)},
        {"the rect off the image", scale(4, 4), Rect(2, 0, 2, 2), Color4B()},
        {"no area", flat, Rect(0, 0, 2, 2), Color4B()},
        {"not a number", notANumber, Rect(0, 0, 2, 2), Color4B()},
        {"infinitely far", translate(inf, 0), Rect(0, 0, 2, 2), Color4B()},
        {"farther than anything is drawn", translate(-3e6, 0) * scale(4e6, 4), Rect(0, 0, 2, 2), Color4B()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRasterizer r(2);
        r.resize(16, 16);
        r.beginFrame(Color4B(0, 0, 0, 255));
        r.addQuad(quadOf(white, c.texelToPixel, c.source, Sampling::Linear, c.color));
        // Read before finishFrame, so it shows that addQuad itself turned the quad away.
        EXPECT_EQ(r.queuedQuadCount(), 0u);
        r.finishFrame();
        EXPECT_EQ(hex(r.pixelAt(1, 1)), hex(0x000000FF));
    }
    // No texture, or an empty one.
    SoftwareRasterizer r(1);
    r.resize(4, 4);
    // Nothing may be read from the texture before it is checked: one pointer is null, and the
    // other texture has no texels.
    r.addQuad(quadOf(nullptr, scale(4, 4), Rect(0, 0, 1, 1)));
    r.addQuad(quadOf(makeTexture(0, 0, [](int, int) { return 0u; }), scale(4, 4), Rect(0, 0, 1, 1)));
    EXPECT_EQ(r.queuedQuadCount(), 0u);
}

TEST_F(SoftwareRasterizerTest, EveryThreadCountDrawsTheSameBytes) {
    // A busy frame: hundreds of overlapping quads of every kind, in an order
    // where blending order shows.
    std::mt19937 rng(99);
    auto unit = makeTexture(32, 40, [](int x, int y) {
        const bool body = x >= 4 && x < 28 && y >= 2 && y < 36;
        const uint32_t alpha = body ? 255 : (y >= 36 ? 96 : 0);
        return (static_cast<uint32_t>(60 + x * 5) << 24) | (static_cast<uint32_t>(80 + y * 3) << 16) | (120u << 8) |
               alpha;
    });
    // Alpha runs from 0 to 40 * (4 + 2) = 240, so it fits its byte and the OR leaves blue alone.
    auto glass = makeTexture(5, 3, [](int x, int y) { return 0x40A0F000u | static_cast<uint32_t>(40 * (x + y)); });
    std::vector<RasterQuad> quads;
    // The quads are made once and reused for each thread count. What the distributions yield may
    // vary between standard libraries, but the frames are only compared with one another.
    std::uniform_real_distribution<double> across(-40, 300), down(-40, 220), turnBy(0, 360), size(0.3, 3);
    for (int i = 0; i < 400; ++i) {
        const double x = across(rng), y = down(rng);
        const double degrees = i % 3 == 0 ? turnBy(rng) : 0;
        const double s = size(rng);
        const bool mirrored = i % 7 == 0;
        // Read from right to left: the middle of the 32 by 40 image moves to the origin, is
        // scaled, mirrored and turned there, and then goes to (x, y).
        const AffineTransform m = translate(x, y) * turn(degrees) * scale(mirrored ? -s : s, s) * translate(-16, -20);
        const Sampling sampling = i % 2 ? Sampling::Linear : Sampling::Nearest;
        // The order in which the two rng() calls run is not fixed by the language. That is
        // harmless here because the list is built only once.
        const Color4B color =
            i % 5 == 0 ? Color4B(static_cast<uint8_t>(rng()), 200, 90, static_cast<uint8_t>(rng())) : Color4B();
        quads.push_back(
            quadOf(i % 4 == 3 ? glass : unit, m, i % 4 == 3 ? Rect(-1, 0, 6, 3) : Rect(0, 0, 32, 40), sampling, color));
    }
    std::vector<std::vector<uint8_t>> frames;
    for (int threads : {1, 2, 5, 8}) {
        SoftwareRasterizer r(threads);
        r.resize(260, 190);  // bands do not divide it evenly
        // The second frame reuses the same rasterizer, so anything wrongly carried over from the
        // first would show in the copy taken below.
        for (int frame = 0; frame < 2; ++frame) {
            r.beginFrame(Color4B(5, 10, 15, 255));
            for (const RasterQuad& q : quads) r.addQuad(q);
            r.finishFrame();
        }
        // Copied out because the rasterizer goes away at the end of the loop. The length assumes
        // rows without gaps, as after resize.
        frames.emplace_back(r.pixels(), r.pixels() + 260 * 190 * 4);
    }
    long lit = 0;
    // The first byte of a pixel is red, and the clear colour has 5 there. More than half the frame
    // must have been drawn on, or equal frames would prove little.
    for (size_t i = 0; i < frames[0].size(); i += 4) lit += frames[0][i] != 5;
    EXPECT_GT(lit, 260 * 190 / 2);
    for (size_t k = 1; k < frames.size(); ++k) EXPECT_TRUE(frames[k] == frames[0]) << "frame " << k;
}

TEST_F(SoftwareRasterizerTest, ThreadCountsAreClampedAndTheDefaultUsesTheHardware) {
    EXPECT_EQ(SoftwareRasterizer(0).getThreadCount(), 1);
    EXPECT_EQ(SoftwareRasterizer(100).getThreadCount(), SoftwareRasterizer::kMaxThreads);
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    const int hardware = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                    SoftwareRasterizer::kMaxThreads);
    // SQUAD_RENDER_THREADS sets the default when it names a count we can draw with.
    const char* before = std::getenv("SQUAD_RENDER_THREADS");
    // Copied at once, since the setenv calls below may invalidate the pointer from getenv.
    // Afterwards `before` serves only to tell unset from set.
    const std::string saved = before ? before : "";
    struct Case {
        const char* value;  // null: unset
        int threads;
    };
    // The variable is not clamped as the constructor's argument is: "0" and "9" are ignored and
    // fall back to the hardware count, just like text that is no number.
    const Case cases[] = {{nullptr, hardware}, {"1", 1}, {"3", 3}, {"8", 8}, {"0", hardware}, {"9", hardware},
                          {"many", hardware}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value) ::setenv("SQUAD_RENDER_THREADS", c.value, 1);
        else ::unsetenv("SQUAD_RENDER_THREADS");
        EXPECT_EQ(SoftwareRasterizer::defaultThreadCount(), c.threads);
    }
    // The environment belongs to the whole process, so later tests would see a leftover value. The
    // checks above use EXPECT, which lets a failing case still get here.
    if (before) ::setenv("SQUAD_RENDER_THREADS", saved.c_str(), 1);
    else ::unsetenv("SQUAD_RENDER_THREADS");
}

TEST_F(SoftwareRasterizerTest, AFrameWithoutBeginDrawsOverTheLastOne) {
    auto red = makeTexture(1, 1, [](int, int) { return 0xFF0000FFu; });
    SoftwareRasterizer r(2);
    r.resize(10, 10);
    // A freshly sized frame reads as zero before anything is drawn.
    EXPECT_EQ(hex(r.pixelAt(0, 0)), hex(0));
    r.beginFrame(Color4B(0, 0, 255, 255));
    r.finishFrame();
    // Covers columns 0 to 4 only. The right half must keep the blue of the frame before, as no
    // clear was asked for.
    r.addQuad(quadOf(red, scale(5, 10), Rect(0, 0, 1, 1)));
    r.finishFrame();
    EXPECT_EQ(hex(r.pixelAt(2, 2)), hex(0xFF0000FF));
    EXPECT_EQ(hex(r.pixelAt(7, 2)), hex(0x0000FFFF));
    // Column 10 is one past the last; reads outside the frame give 0 rather than a neighbouring
    // pixel.
    EXPECT_EQ(r.pixelAt(10, 2), 0u);
    EXPECT_EQ(r.pixelAt(-1, 2), 0u);
}

TEST_F(SoftwareRasterizerTest, PixelsBlendedFourAtATimeComeOutAsOneAtATime) {
    // A row of every kind of texel over a busy frame: drawn as one wide quad
    // (four pixels a step) and as one-pixel quads (one at a time).
    std::mt19937 rng(5);
    const int w = 64;
    // Both ends and the middle of the alpha range, laid out twice over the first 16 texels; the
    // rest are random.
    const uint8_t alphas[] = {0, 1, 2, 127, 128, 253, 254, 255};
    auto row = makeTexture(w, 1, [&](int x, int) {
        // Alpha is drawn in a statement of its own, ahead of the colour, which fixes the order of
        // the generator calls.
        const uint32_t a = x < 16 ? alphas[x % 8] : static_cast<uint32_t>(rng() & 0xFF);
        return (static_cast<uint32_t>(rng() & 0xFFFFFF) << 8) | a;
    });
    auto under = makeTexture(w, 1, [&](int, int) { return static_cast<uint32_t>(rng()); });
    const Color4B tints[] = {Color4B(), Color4B(255, 255, 255, 77), Color4B(200, 100, 30, 255),
                             Color4B(10, 250, 128, 190), Color4B(255, 255, 255, 1)};
    for (const Color4B& tint : tints) {
        SCOPED_TRACE(hex((uint32_t(tint.r) << 24) | (uint32_t(tint.g) << 16) | (uint32_t(tint.b) << 8) | tint.a));
        std::vector<uint8_t> frames[2];
        for (int oneByOne = 0; oneByOne < 2; ++oneByOne) {
            SoftwareRasterizer r(1);
            r.resize(w, 1);
            r.beginFrame(Color4B(0, 0, 0, 0));
            r.addQuad(quadOf(under, translate(0, 0), Rect(0, 0, w, 1)));
            if (oneByOne) {
                // The transform stays the same and only the source rectangle moves, so pixel x
                // samples texel x just as in the wide quad.
                for (int x = 0; x < w; ++x)
                    r.addQuad(quadOf(row, translate(0, 0), Rect(float(x), 0, 1, 1), Sampling::Nearest, tint));
            } else {
                r.addQuad(quadOf(row, translate(0, 0), Rect(0, 0, w, 1), Sampling::Nearest, tint));
            }
            r.finishFrame();
            frames[oneByOne].assign(r.pixels(), r.pixels() + w * 4);
        }
        // Compared byte for byte with no tolerance: a rounding difference of 1 between the two
        // ways of blending fails.
        EXPECT_TRUE(frames[0] == frames[1]);
    }
}

TEST_F(SoftwareRasterizerTest, AnOpaqueQuadOverTheWholeFrameHidesAllThatCameBefore) {
    auto opaque = makeTexture(4, 3, [](int x, int y) { return 0x20406000u | (x * 40u << 24) | (y * 50u << 16) | 0xFF; });
    auto glass = makeTexture(2, 2, [](int x, int y) { return 0xF0801000u | static_cast<uint32_t>(60 + 50 * (x + y)); });
    auto red = makeTexture(1, 1, [](int, int) { return 0xFF0000FFu; });
    struct Case {
        const char* what;
        AffineTransform cover;
        Color4B color;
        bool hides;
    };
    // The short cover ends at x = 29.4, just before the centre of column 29 at 29.5, so that
    // column shows what lies below. An opacity of 254 is one step from opaque and already lets the
    // frame below shift the result.
    const Case cases[] = {
        {"stretched over it", scale(30.0 / 4, 20.0 / 3), Color4B(), true},
        {"tinted, opaque", translate(-3, -2) * scale(9, 8), Color4B(90, 200, 255, 255), true},
        {"linear, beyond every edge", translate(-1, -1) * scale(8, 8), Color4B(), true},
        {"half a pixel short", scale(29.4 / 4, 20.0 / 3), Color4B(), false},
        {"faded", scale(30.0 / 4, 20.0 / 3), Color4B(255, 255, 255, 254), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> frames[2];
        for (int k = 0; k < 2; ++k) {
            SoftwareRasterizer r(2);
            r.resize(30, 20);
            // A first frame in red; the second is drawn over it with or
            // without a clear and with or without quads below the cover.
            r.beginFrame(Color4B(255, 0, 0, 255));
            r.finishFrame();
            // Only the first run clears to blue and puts red over the left half. In the second run
            // the whole area below the cover is still red, so the two runs differ in the right
            // half wherever the cover lets it through.
            if (k == 0) r.beginFrame(Color4B(0, 0, 255, 255));
            if (k == 0) r.addQuad(quadOf(red, scale(15, 20), Rect(0, 0, 1, 1)));
            // Sampling is chosen by the first letter of the label, so renaming a case can change
            // what it draws. Only the label starting with "linear" selects linear sampling.
            r.addQuad(quadOf(opaque, c.cover, Rect(0, 0, 4, 3), c.what[0] == 'l' ? Sampling::Linear : Sampling::Nearest,
                             c.color));
            r.addQuad(quadOf(glass, translate(5, 5) * scale(6, 4), Rect(0, 0, 2, 2), Sampling::Linear));
            r.finishFrame();
            frames[k].assign(r.pixels(), r.pixels() + 30 * 20 * 4);
        }
        // Works both ways: the covers that do not hide must give different frames, which shows
        // that the test can notice what lies below.
        EXPECT_EQ(frames[0] == frames[1], c.hides);
    }
}

TEST_F(SoftwareRasterizerTest, FramesDrawnIntoAnotherBufferKeepItsStrideAndTheTexelOrder) {
    auto unit = makeTexture(6, 5, [](int x, int y) {
        return (static_cast<uint32_t>(30 * x) << 24) | (static_cast<uint32_t>(40 * y) << 16) | 0x9000u |
               static_cast<uint32_t>(x == 0 ? 0 : 50 * y + 5);
    });
    // The same texels with red and blue swapped, for a frame kept as B, G, R, A.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const uint32_t c = texelAt(*unit, x, y);
            for (int i = 0; i < 4; ++i) rgba.push_back(static_cast<uint8_t>(channel(c, i)));
        }
    // The bytes go in as R, G, B, A as before; the last argument asks the texture to swap red and
    // blue.
    auto swapped = std::make_shared<RasterTexture>(6, 5, rgba.data(), true);
    // The stride counts pixels, not bytes: six words of padding follow the 23 drawn in a row, and
    // three more words lie behind the last row.
    const int w = 23, h = 17, stride = 29;
    const uint32_t kPad = 0xDEADBEEF;
    std::vector<uint32_t> buffer(static_cast<size_t>(stride) * h + 3, kPad);
    SoftwareRasterizer own(3), into(3);
    own.resize(w, h);
    // Takes the place of resize. The caller owns the buffer, which is declared before the
    // rasterizers and so outlives them.
    into.drawInto(buffer.data(), w, h, stride);
    EXPECT_EQ(into.getStride(), stride);
    for (int frame = 0; frame < 2; ++frame) {
        for (SoftwareRasterizer* r : {&own, &into}) {
            const bool bgra = r == &into;
            // The rasterizer is not told about the other order. The caller swaps red and blue in
            // the clear colour, the texture and the tint, and the blending then works on channels
            // without regard to their meaning.
            r->beginFrame(Color4B(bgra ? 30 : 10, 20, bgra ? 10 : 30, 255));
            for (int i = 0; i < 3; ++i)
                r->addQuad(quadOf(bgra ? swapped : unit, translate(3 + 5 * i, 2 + frame) * turn(20.0 * i) * scale(2, 2),
                                  Rect(0, 0, 6, 5), i == 1 ? Sampling::Linear : Sampling::Nearest,
                                  bgra ? Color4B(90, 200, 250, 180) : Color4B(250, 200, 90, 180)));
            r->finishFrame();
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = own.pixelAt(x, y), q = into.pixelAt(x, y);
            // Swaps red and blue back: the mask keeps green and alpha, and the shifts exchange the
            // other two bytes, so 0x11223344 becomes 0x33221144.
            ASSERT_EQ(hex(p), hex((q & 0x00FF00FFu) | ((q >> 16) & 0xFF00u) | ((q & 0xFF00u) << 16)))
                << "(" << x << ", " << y << ")";
        }
        // Words 23 to 28 of a row must keep their fill, so drawing may not run on past the width
        // towards the next row.
        for (int x = w; x < stride && y + 1 < h; ++x)
            ASSERT_EQ(buffer[static_cast<size_t>(y) * stride + x], kPad) << "between rows";
    }
    EXPECT_EQ(buffer.back(), kPad);
}
