// The battlefield: backgrounds, map objects, air strikes, weather, shots,
// effects and the small marks over units.
#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
const Color kWhite = {255, 255, 255, 255};
const Color kInk = {20, 22, 30, 255};

// Sizes as floats, so that halves and fractions in the painters are not cut by integer division.
float W(const Canvas& c) { return static_cast<float>(c.width()); }
float H(const Canvas& c) { return static_cast<float>(c.height()); }

// ------------------------------------------------------------------ maps

// Smooth value noise in [0, 1] over a grid of `cell` points.
class ValueNoise {
public:
    // Two spare columns and rows let at() read the right and lower neighbours of the last cell.
    // For a width of 1024 and a cell of 160 there are 8 columns; x = 1023 falls in column 6 and
    // reads column 7.
    ValueNoise(Rng& rng, int width, int height, int cell) : m_cell(cell), m_cols(width / cell + 2) {
        const int rows = height / cell + 2;
        for (int i = 0; i < m_cols * rows; ++i) m_values.push_back(rng.unit());
    }
    // Blends the four surrounding grid values, first along x and then along y. There is no bounds
    // check, so the point must lie within the size given to the constructor.
    float at(float x, float y) const {
        const float fx = x / m_cell, fy = y / m_cell;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = smooth(fx - ix), ty = smooth(fy - iy);
        auto v = [&](int cx, int cy) { return m_values[cy * m_cols + cx]; };
        const float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
        const float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }

private:
    // The curve is flat at 0 and 1, which hides the grid lines that a straight blend would show;
    // 0.25 becomes about 0.16.
    static float smooth(float t) { return t * t * (3 - 2 * t); }
    int m_cell;
    int m_cols;
    std::vector<float> m_values;
};

void paintMap(Canvas& c, Job& job) {
    // The theme indexes both colour tables and selects the details below. The file name pattern
    // limits it to 0 to 4, so a new theme needs a colour in each table and a wider pattern.
    const int theme = job.num(1);
    Rng& rng = job.rng;
    const Color bases[5] = {rgb(100, 148, 70), rgb(214, 186, 128), rgb(226, 234, 242), rgb(146, 148, 152),
                            rgb(78, 104, 66)};
    const Color tints[5] = {rgb(128, 160, 64), rgb(196, 160, 104), rgb(200, 214, 236), rgb(126, 128, 134),
                            rgb(64, 92, 80)};
    const Color base = bases[theme];
    // The coarse grid makes broad patches and the next one finer mottling. Both fill themselves
    // from the job's generator when built, so their order is part of the picture.
    const ValueNoise broad(rng, c.width(), c.height(), 160);
    const ValueNoise fine(rng, c.width(), c.height(), 40);
    const int tile = 32;
    // Only whole tiles are painted, so the canvas sides should be multiples of 32.
    for (int ty = 0; ty < c.height() / tile; ++ty)
        for (int tx = 0; tx < c.width() / tile; ++tx) {
            // A step from -2 to 2 becomes a brightness of 0.98 to 1.02 for the whole tile.
            const int shift = rng.below(5) - 2;  // a slight difference per tile
            for (int y = 0; y < tile; ++y)
                for (int x = 0; x < tile; ++x) {
                    const int px = tx * tile + x, py = ty * tile + y;
                    // The weights add up to 1, so n stays between 0 and 1 and the colour between
                    // the base and the tint.
                    const float n = broad.at(static_cast<float>(px), static_cast<float>(py)) * 0.7f +
                                    fine.at(static_cast<float>(px), static_cast<float>(py)) * 0.3f;
                    Color p = mix(base, tints[theme], n);
                    p = shade(p, 1.0f + shift * 0.01f);
                    // Darkens one pixel in eleven along each row. The tile's own position shifts
                    // the pattern, so neighbouring tiles do not look stamped.
                    if (((x * 7 + y * 13 + tx * 3 + ty * 5) % 11) == 0) p = shade(p, 0.96f);
                    // Faint tile seams keep the 32-point grid readable.
                    if (x == 0 || y == 0) p = shade(p, theme == 3 ? 0.82f : 0.96f);
                    c.set(px, py, p);
                }
        }
    // Details per theme.
    const int count = 2600;
    // The number of details is fixed, not tied to the area, so a larger canvas would look sparser.
    // They are drawn after the tiles and cover the seams.
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(0, W(c)), y = rng.range(0, H(c));
        switch (theme) {
        case 0:  // grass tufts and flowers
            if (rng.below(5) == 0)
                c.fillEllipse(x, y, 1.6f, 1.6f, rng.below(2) ? rgb(250, 240, 120) : rgb(240, 250, 250));
            else
                for (int k = 0; k < 3; ++k)
                    c.line(x + k * 2, y, x + k * 2 + rng.range(-1.5f, 1.5f), y - rng.range(3, 6), 1.1f,
                           rgb(70, 120, 50));
            break;
        case 1:  // pebbles and cracks
            if (rng.below(3) == 0)
                c.line(x, y, x + rng.range(-10, 10), y + rng.range(-6, 6), 1.0f, rgb(180, 150, 96));
            else
                c.fillEllipse(x, y, rng.range(1.2f, 2.6f), rng.range(1, 2), rgb(170, 146, 104));
            break;
        // The drifts are partly transparent, so where they overlap they build up softly and the
        // ground shows through.
        case 2:  // snow drifts and stones
            if (rng.below(4) == 0)
                c.fillEllipse(x, y, rng.range(1.5f, 3), rng.range(1, 2), rgb(130, 136, 150));
            else
                c.fillEllipse(x, y, rng.range(5, 12), rng.range(2, 4), rgb(200, 212, 232, 120));
            break;
        case 3:  // stains and cracks on the slabs
            if (rng.below(2) == 0)
                c.fillEllipse(x, y, rng.range(3, 9), rng.range(2, 5), rgb(110, 112, 118, 70));
            else
                c.line(x, y, x + rng.range(-8, 8), y + rng.range(-8, 8), 0.9f, rgb(100, 100, 106));
            break;
        default:  // swamp reeds and puddles
            if (rng.below(6) == 0)
                c.fillEllipse(x, y, rng.range(6, 14), rng.range(3, 6), rgb(60, 90, 96, 150));
            else
                for (int k = 0; k < 2; ++k)
                    c.line(x + k * 3, y, x + k * 3 + rng.range(-2, 2), y - rng.range(5, 9), 1.2f, rgb(54, 78, 40));
            break;
        }
    }
    if (theme == 3) {
        // Road markings across the city blocks.
        for (int x = 0; x < c.width(); x += 64) c.fillRect(static_cast<float>(x) + 8, 383, 40, 3, rgb(236, 220, 120));
        for (int y = 0; y < c.height(); y += 64) c.fillRect(511, static_cast<float>(y) + 8, 3, 40, rgb(236, 220, 120));
    }
}

// ------------------------------------------------------------------ map objects

// A solid obstacle: the lower part is its front, the top 14 points its top.
void paintSolid(Canvas& c, Job& job) {
    // The shape in the name selects the material, and whatever is not 2x2 or 2x4 becomes the
    // bunker. Each one is layered: a dark body, a lighter face set inside it as a border, then the
    // bright top over the upper edge.
    const std::string shape = job.str(1);
    const float w = W(c), h = H(c);
    if (shape == "2x2") {  // wooden crates
        const Color wood = rgb(170, 120, 60), dark = rgb(110, 70, 30);
        c.fillRoundRect(2, 14, w - 4, h - 16, 3, dark);
        c.fillRoundRect(4, 16, w - 8, h - 20, 2, wood);
        c.fillRoundRect(2, 2, w - 4, 16, 3, rgb(200, 150, 86));
        for (float y = 22; y < h - 6; y += 10) c.fillRect(4, y, w - 8, 1.5f, dark);
        // The two diagonals go on after the boards so that the brace lies across them.
        c.line(6, 18, w - 6, h - 6, 3, dark);
        c.line(w - 6, 18, 6, h - 6, 3, dark);
    } else if (shape == "2x4") {  // a column of sandbags
        for (int row = 0; row < 7; ++row) {
            // Rows are laid from the bottom up, 15 points apart with bags 16 high, so each row
            // overlaps the one below by a point and no gap shows.
            const float y = h - 18 - row * 15.0f;
            for (int k = 0; k < 2; ++k) {
                // The two corrections combine to a shift of 2 points on odd rows, enough to break
                // up the vertical joint.
                const float x = 4 + k * 28 + ((row % 2) ? 8 : 0) - ((row % 2) ? 6 : 0);
                c.fillRoundRect(x, y, 28, 16, 7, rgb(120, 104, 70));
                c.fillRoundRect(x + 1.5f, y + 1.5f, 25, 11, 6, rgb(196, 176, 126));
            }
        }
        c.fillRoundRect(3, 2, w - 6, 14, 6, rgb(214, 196, 146));
    } else {  // a concrete bunker
        c.fillRoundRect(2, 12, w - 4, h - 14, 4, rgb(96, 98, 104));
        c.fillRoundRect(4, 14, w - 8, h - 18, 3, rgb(150, 152, 158));
        c.fillRoundRect(2, 2, w - 4, 16, 4, rgb(186, 188, 194));
        c.fillRoundRect(20, 28, w - 40, 8, 2, rgb(30, 30, 34));  // the firing slit
        for (float x = 12; x < w - 8; x += 24) c.fillRect(x, 40, 1.2f, h - 46, rgb(110, 112, 118));
    }
    // A translucent strip along the foot, shared by the three shapes, grounds the object on the
    // map.
    c.fillRect(4, h - 4, w - 8, 3, rgb(0, 0, 0, 60));
}

// A pond: blocks walking, shots fly over it; four ripple frames.
void paintPond(Canvas& c, Job& job) {
    const int frame = job.num(2);
    const float w = W(c), h = H(c);
    // Three nested ellipses make the bank, the deep water and the lighter middle; each must be
    // drawn after the larger one it lies in.
    c.fillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, rgb(150, 130, 90));
    c.fillEllipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, rgb(50, 110, 170));
    c.fillEllipse(w / 2, h / 2 - 2, w / 2 - 10, h / 2 - 10, rgb(70, 140, 200));
    for (int k = 0; k < 3; ++k) {
        // Adds a quarter cycle per frame and a third per ring. Frame 0 has phases 0, 0.33 and
        // 0.67; a frame 4 would equal frame 0, so the four frames loop smoothly.
        const float t = ((frame + k * 4 / 3.0f) / 4.0f);
        const float phase = t - std::floor(t);
        // A ring grows from a quarter of the pond to its full reach while its alpha falls from 200
        // to 0, so its jump back to the small size is not seen.
        const float rx = (w / 2 - 12) * (0.25f + 0.75f * phase), ry = (h / 2 - 12) * (0.25f + 0.75f * phase);
        c.ring(w / 2 + (k - 1) * 4, h / 2 + (k - 1) * 3, rx, ry, 1.5f,
               rgb(200, 230, 255, static_cast<int>(200 * (1 - phase))));
    }
    c.fillEllipse(w * 0.32f + frame * 2, h * 0.3f, 4, 2, rgb(240, 250, 255, 180));
}

// An irregular pool built from overlapping ellipses.
void pool(Canvas& c, Rng& rng, Color edge, Color body) {
    const float w = W(c), h = H(c);
    std::vector<Pt> centres;
    // The centres stay in the middle 40% of the canvas, which makes the seven ellipses overlap
    // into one pool.
    for (int i = 0; i < 7; ++i) centres.push_back({rng.range(w * 0.3f, w * 0.7f), rng.range(h * 0.3f, h * 0.7f)});
    for (const Pt& p : centres) {
        // The radius is the distance to the nearer side less 2, so an ellipse never leaves the
        // canvas: with a width of 96 and a centre at 40, it is 38.
        const float rx = std::min(p.x, w - p.x) - 2, ry = std::min(p.y, h - p.y) - 2;
        c.fillEllipse(p.x, p.y, rx, ry, edge);
    }
    // The bodies wait until all the edges are down. They then cover the rims inside the pool and
    // leave one border, about 5 points wide, around the joined shape; in a single loop, later rims
    // would cut across earlier bodies.
    for (const Pt& p : centres) {
        const float rx = std::min(p.x, w - p.x) - 7, ry = std::min(p.y, h - p.y) - 7;
        c.fillEllipse(p.x, p.y, std::max(2.0f, rx), std::max(2.0f, ry), body);
    }
}

void paintMud(Canvas& c, Job& job) {
    // The outline of the pool comes from a generator seeded by the shape alone, while the lumps
    // and highlights below use the job's own generator.
    Rng rng = Rng::fromName("mud" + job.str(1));
    pool(c, rng, rgb(96, 66, 36), rgb(126, 90, 50));
    for (int i = 0; i < 16; ++i)
        c.fillEllipse(job.rng.range(16, W(c) - 16), job.rng.range(16, H(c) - 16), job.rng.range(2, 6),
                      job.rng.range(1.5f, 3), rgb(86, 58, 30));
    for (int i = 0; i < 5; ++i)
        c.fillEllipse(job.rng.range(20, W(c) - 20), job.rng.range(20, H(c) - 20), 4, 1.6f, rgb(200, 170, 120, 150));
}

void paintPollution(Canvas& c, Job& job) {
    const int frame = job.num(2);
    // Every frame shares the pool's shape: seed by the shape, not the name.
    Rng rng = Rng::fromName("pollution" + job.str(1));
    pool(c, rng, rgb(70, 100, 30), rgb(130, 200, 40));
    // The bubbles have their own stream, also seeded without the frame number. They stay put
    // through the animation, and a change to the number of draws in pool() does not move them.
    Rng dots = Rng::fromName("pollution-dots" + job.str(1));
    for (int i = 0; i < 10; ++i)
        c.fillEllipse(dots.range(18, W(c) - 18), dots.range(18, H(c) - 18), dots.range(2, 4), dots.range(2, 4),
                      rgb(180, 240, 90));
    // A rusty barrel at the edge.
    c.fillRoundRect(W(c) - 26, H(c) - 34, 16, 22, 3, rgb(150, 80, 30));
    c.fillRect(W(c) - 26, H(c) - 28, 16, 2, rgb(90, 50, 20));
    c.fillRect(W(c) - 26, H(c) - 20, 16, 2, rgb(90, 50, 20));
    // Frame 0 is the pool at rest. What comes before this line is the same in each frame, so only
    // the puff seems to move.
    if (frame == 0) return;
    // The puff: a bubble swells and bursts (1-3), then gas rises and fades (4-6).
    const float cx = W(c) / 2, cy = H(c) / 2;
    if (frame <= 3) {
        // The bubble's radius is 9, 13 and 17 on frames 1 to 3, and the last of these adds a ring
        // for the burst.
        const float r = 5.0f + frame * 4.0f;
        c.fillEllipse(cx, cy, r, r * 0.85f, rgb(170, 240, 80, 220));
        c.fillEllipse(cx - r * 0.35f, cy - r * 0.35f, r * 0.25f, r * 0.2f, rgb(240, 255, 200, 220));
        if (frame == 3) c.ring(cx, cy, r + 6, r * 0.85f + 6, 2, rgb(200, 255, 120, 180));
    } else {
        // Frames 4 to 6 lift the gas by 12, 24 and 36 points while its alpha goes 200, 140, 80.
        const float rise = (frame - 3) * 12.0f;
        const int alpha = 200 - (frame - 4) * 60;
        for (int k = 0; k < 4; ++k)
            c.fillEllipse(cx + (k - 1.5f) * 10, cy - rise + (k % 2) * 5, 14 + frame * 2.0f, 10 + frame * 1.5f,
                          rgb(150, 220, 60, alpha));
    }
}

void paintFireTrap(Canvas& c, Job& job) {
    // The 1x3 trap stands upright, so its slots and flames are stacked downwards; the 3x1 trap
    // spreads them from left to right.
    const bool tall = job.str(1) == "1x3";
    const int frame = job.num(2);
    const float w = W(c), h = H(c);
    c.fillRoundRect(0, 0, w, h, 3, rgb(50, 50, 54));
    c.fillRoundRect(2, 2, w - 4, h - 4, 2, rgb(96, 96, 102));
    // Slots of the grate.
    if (tall)
        for (float y = 6; y < h - 4; y += 8) c.fillRect(6, y, w - 12, 3, rgb(30, 20, 16));
    else
        for (float x = 6; x < w - 4; x += 8) c.fillRect(x, 6, 3, h - 12, rgb(30, 20, 16));
    // Flame strength for each frame: it builds up to full at frame 4 and then dies down. The table
    // needs one entry for each frame the file name pattern allows, 0 to 7.
    static const float strength[8] = {0, 0.3f, 0.55f, 0.8f, 1.0f, 0.7f, 0.45f, 0.2f};
    const float s = strength[frame];
    if (s <= 0) {
        // Resting: a faint glow in the slots.
        c.fillRoundRect(4, 4, w - 8, h - 8, 2, rgb(255, 120, 40, 40));
        return;
    }
    // Seeded by the full file name, so the flames differ from frame to frame and flicker, unlike
    // the pools, which must hold still.
    Rng rng = Rng::fromName(job.entry.name);
    const int tongues = tall ? 6 : 6;
    for (int i = 0; i < tongues; ++i) {
        // On the wide trap the six tongues share the length evenly, starting 8 points in; with a
        // width of 96 they stand 16 apart. On the tall one they keep to the centre line with a
        // random sway.
        const float bx = tall ? w / 2 + rng.range(-8, 8) : 8 + i * (w - 16) / (tongues - 1);
        const float by = tall ? 10 + i * (h - 20) / (tongues - 1) : h - 4;
        const float fh = (tall ? 26 : 28) * s * rng.range(0.7f, 1.0f);
        const float fw = (tall ? 9 : 8) * (0.6f + 0.4f * s);
        // An orange tongue that narrows to a tip, then a yellow core half as wide and 60% as high,
        // drawn second so that it lies inside.
        c.fillPolygon({{bx - fw, by}, {bx + fw, by}, {bx + fw * 0.3f, by - fh * 0.6f}, {bx, by - fh},
                       {bx - fw * 0.3f, by - fh * 0.6f}},
                      rgb(240, 90, 20, 230));
        c.fillPolygon({{bx - fw * 0.5f, by}, {bx + fw * 0.5f, by}, {bx, by - fh * 0.6f}}, rgb(255, 220, 80, 240));
    }
}

// ------------------------------------------------------------------ air strikes

void paintJeep(Canvas& c, Job& job) {
    const int frame = job.num(1);
    // On frame 2 the body sinks by one point while the wheels stay at the same height, so
    // alternating the two frames looks like driving.
    const float bounce = frame == 2 ? 1.0f : 0.0f;
    const Color body = rgb(96, 104, 70), dark = rgb(60, 66, 42);
    c.fillRoundRect(6, 14 + bounce, 100, 20, 5, body);
    c.fillPolygon({{30, 14 + bounce}, {70, 14 + bounce}, {78, 2 + bounce}, {40, 2 + bounce}}, dark);  // cabin frame
    c.fillPolygon({{44, 5 + bounce}, {74, 5 + bounce}, {70, 13 + bounce}, {46, 13 + bounce}}, rgb(150, 200, 230));
    c.fillRoundRect(92, 16 + bounce, 16, 12, 3, dark);  // bonnet
    c.fillRect(104, 20 + bounce, 5, 5, rgb(250, 240, 160));  // head lamp facing right
    c.fillPolygon(starPoints(56, 24 + bounce, 7, 3), kWhite);
    for (const float wx : {26.0f, 86.0f}) {
        c.fillEllipse(wx, 37, 10, 10, rgb(26, 26, 28));
        c.fillEllipse(wx, 37, 5, 5, rgb(140, 140, 146));
        for (int k = 0; k < 3; ++k) {
            // Three lines through the hub make six spokes, 60 degrees apart. Frame 2 turns them by
            // 30 degrees, half the spacing, so the wheel seems to roll when the frames alternate.
            const float a = (frame == 1 ? 0.0f : kPi / 6) + k * kPi / 3;
            c.line(wx - std::cos(a) * 8, 37 - std::sin(a) * 8, wx + std::cos(a) * 8, 37 + std::sin(a) * 8, 1.6f,
                   rgb(70, 70, 74));
        }
    }
}

void paintPlane(Canvas& c, Job& job, bool bomber) {
    (void)job;
    // Most positions are fractions of the canvas, so the same drawing serves the plane and the
    // bomber at different image sizes.
    const float w = W(c), h = H(c), cy = h / 2;
    const Color body = bomber ? rgb(110, 116, 98) : rgb(120, 132, 110);
    const Color dark = shade(body, 0.7f);
    // Shadow, wings, tail, fuselage, cockpit; the nose points right.
    c.fillPolygon({{w * 0.45f, 6}, {w * 0.62f, 6}, {w * 0.58f, h - 6}, {w * 0.4f, h - 6}}, dark);
    c.fillPolygon({{w * 0.47f, 8}, {w * 0.6f, 8}, {w * 0.56f, h - 8}, {w * 0.42f, h - 8}}, body);
    c.fillPolygon({{w * 0.06f, cy - h * 0.2f}, {w * 0.16f, cy - h * 0.2f}, {w * 0.18f, cy + h * 0.2f},
                   {w * 0.06f, cy + h * 0.2f}},
                  dark);
    c.fillRoundRect(w * 0.04f, cy - 7, w * 0.86f, 14, 7, body);
    c.fillEllipse(w * 0.9f, cy, 8, 7, dark);
    c.fillEllipse(w * 0.74f, cy, 8, 4.5f, rgb(150, 200, 230));
    c.fillEllipse(w * 0.5f, cy - h * 0.3f, 5, 5, rgb(214, 40, 40));
    c.fillEllipse(w * 0.5f, cy + h * 0.3f, 5, 5, rgb(214, 40, 40));
    if (bomber) {
        // Two engines on each side of the fuselage, given as fractions of the height from the
        // centre line, each with a thin translucent line for the propeller.
        for (const float f : {-0.32f, -0.18f, 0.18f, 0.32f}) {
            c.fillRoundRect(w * 0.55f, cy + h * f - 4, 18, 8, 3, dark);
            c.fillRect(w * 0.55f + 17, cy + h * f - 7, 2, 14, rgb(40, 40, 40, 180));
        }
    } else {
        c.fillRect(w * 0.95f, cy - 12, 2.5f, 24, rgb(40, 40, 40, 180));  // propeller blur
    }
}

void paintBomb(Canvas& c, Job&) {
    // Drawn at fixed points, not scaled to the canvas. The nose is on the right, over the end of
    // the body, and the fins are on the left.
    c.fillRoundRect(6, 2, 22, 10, 5, rgb(50, 54, 44));
    c.fillEllipse(26, 7, 5, 5, rgb(50, 54, 44));
    c.fillPolygon({{2, 0}, {8, 4}, {8, 10}, {2, 14}}, rgb(80, 86, 70));
    c.fillRect(16, 2, 1.5f, 10, rgb(230, 200, 60));
}

void paintAlertArrow(Canvas& c, Job& job) {
    const bool plane = job.entry.name == "alert_attack01.png";
    // The arrow is built on a canvas of its own so that outline() works on the arrow alone; the
    // result is then laid over the target.
    Canvas a(c.width(), c.height());
    const float w = W(c), h = H(c);
    a.fillPolygon({{2, h * 0.28f}, {w * 0.6f, h * 0.28f}, {w * 0.6f, 2}, {w - 2, h / 2}, {w * 0.6f, h - 2},
                   {w * 0.6f, h * 0.72f}, {2, h * 0.72f}},
                  rgb(230, 30, 30));
    a.outline(kInk);
    c.blit(a, 0, 0);
    // Uses the text painter from the job's context, which must be set before this rule runs.
    job.context.text->draw(c, "!", 16, w * 0.62f, h / 2, rgb(255, 240, 120), 0.5f, 0.5f, kInk, 1);
    // A tiny sign of what comes: a plane's wing or the jeep's wheels.
    if (plane)
        c.fillRect(8, h / 2 - 1, 18, 2.5f, kWhite);
    else
        for (const float x : {11.0f, 21.0f}) c.fillEllipse(x, h / 2, 3, 3, kWhite);
}

void paintTargetMark(Canvas& c, Job&) {
    const float w = W(c), h = H(c);
    c.ring(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 3, rgb(230, 30, 30, 220));
    c.ring(w / 2, h / 2, w / 4, h / 4, 2, rgb(230, 30, 30, 200));
    c.fillRect(w / 2 - 1, 4, 2, h - 8, rgb(230, 30, 30, 180));
    c.fillRect(4, h / 2 - 1, w - 8, 2, rgb(230, 30, 30, 180));
    // A faint wash over the whole disc, drawn last, so it also tints the rings and cross lines
    // beneath it.
    c.fillEllipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, rgb(230, 30, 30, 40));
}

// ------------------------------------------------------------------ effects

void paintStrafeImpact(Canvas& c, Job& job) {
    const int frame = job.num(1);
    // Frames 1 to 6 become 0 to 1. Over that span the alpha drops from 230 to about 46 and each
    // puff grows from 3 to 11 points.
    const float t = (frame - 1) / 5.0f;
    const int alpha = static_cast<int>(230 * (1 - t * 0.8f));
    // A fixed seed puts the five impacts at the same places in all six frames; with the job's
    // generator they would jump about.
    Rng rng = Rng::fromName("strafe");
    for (int i = 0; i < 5; ++i) {
        const float x = rng.range(10, W(c) - 10), y = rng.range(H(c) * 0.5f, H(c) - 6);
        const float r = 3 + t * 8;
        c.fillEllipse(x, y - t * 6, r, r * 0.7f, rgb(150, 130, 100, alpha));
        // The bright sparks belong to the first half; later frames show only rising dust.
        if (frame <= 3) c.fillEllipse(x, y, 2.5f, 1.5f, rgb(255, 230, 120, 240));
    }
}

void paintBlast(Canvas& c, Job& job) {
    const int frame = job.num(1);  // 1..9
    const float cx = W(c) / 2, cy = H(c) / 2;
    // The fireball reaches full size at frame 4: its radius goes 18.5, 27, 35.5, 44 and then holds
    // until the fire ends after frame 6.
    const float grow = std::min(1.0f, frame / 4.0f);
    if (frame <= 6) {
        const float r = 10 + 34 * grow;
        c.fillEllipse(cx, cy, r, r, rgb(240, 90, 20, frame <= 4 ? 240 : 200));
        c.fillEllipse(cx, cy - 2, r * 0.7f, r * 0.7f, rgb(255, 170, 40, 240));
        if (frame <= 4) c.fillEllipse(cx, cy - 3, r * 0.4f, r * 0.4f, rgb(255, 250, 200, 255));
    }
    // Smoke begins while the fire still burns, so frames 4 to 6 show both and 7 to 9 smoke alone.
    if (frame >= 4) {
        // Alpha drops by 38 a frame, from 220 at frame 4 to 30 at frame 9. The lower limit keeps
        // it from going negative should frames be added.
        const int alpha = std::max(30, 220 - (frame - 4) * 38);
        // The fixed seed repeats the same angles in each frame, so the eight puffs travel outwards
        // along steady paths while drifting up.
        Rng rng = Rng::fromName("smoke");
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4 + rng.range(0, 0.4f);
            const float d = 14 + (frame - 4) * 5.0f;
            c.fillEllipse(cx + std::cos(a) * d, cy + std::sin(a) * d - (frame - 4) * 2.0f, 12 + frame, 10 + frame,
                          rgb(70, 66, 62, alpha));
        }
    }
}

void paintSpark(Canvas& c, Job& job) {
    const int frame = job.num(1);
    // Over frames 0 to 2 the star grows through 5, 8.5 and 12 and its alpha falls through 255, 195
    // and 135, while the core shrinks from 3.5 to 1.5. Many more frames would make the core's
    // radius negative.
    const float r = 5 + frame * 3.5f;
    const int alpha = 255 - frame * 60;
    c.fillPolygon(starPoints(12, 12, r, r * 0.35f, frame * 20.0f), rgb(255, 220, 80, alpha));
    c.fillEllipse(12, 12, 3.5f - frame, 3.5f - frame, rgb(255, 255, 230, alpha));
}

void paintHeal(Canvas& c, Job& job) {
    const bool enemy = job.str(1) == "B";
    const int frame = job.num(2);  // 0..6
    const Color tone = enemy ? rgb(255, 150, 40) : rgb(90, 240, 110);
    // Frame 6 gives t = 1, where the glow is fully transparent but the crosses still have an alpha
    // of about 76.
    const float t = frame / 6.0f;
    glow(c, W(c) / 2, H(c) * 0.65f, 18, 16 * (1 - t * 0.5f), withAlpha(tone, static_cast<int>(160 * (1 - t))));
    for (int i = 0; i < 3; ++i) {
        // The crosses climb 30 points over the animation, each starting 5 higher than the one to
        // its left.
        const float x = 10 + i * 10.0f, y = H(c) - 10 - t * 30 - i * 5;
        const float s = 3.5f;
        const int a = static_cast<int>(255 * (1 - t * 0.7f));
        c.fillRect(x - s, y - 1.2f, 2 * s, 2.4f, withAlpha(tone, a));
        c.fillRect(x - 1.2f, y - s, 2.4f, 2 * s, withAlpha(tone, a));
    }
}

void paintMedicBeam(Canvas& c, Job& job) {
    const bool enemy = job.str(1) == "B";
    const int frame = job.num(2);
    const Color tone = enemy ? rgb(255, 150, 40) : rgb(90, 240, 110);
    // The ring grows from 5 to 13 points about the centre at 14, which keeps it inside a 28-point
    // image, and fades through 230, 180 and 130.
    const float r = 5 + frame * 4.0f;
    c.ring(14, 14, r, r, 2, withAlpha(tone, 230 - frame * 50));
    c.fillEllipse(14, 14, 4, 4, withAlpha(kWhite, 230 - frame * 50));
}

void paintMuzzle(Canvas& c, Job& job) {
    // Flashes point left: the burst opens towards x = 0.
    const std::string name = job.entry.name;
    const bool swat = name.find("swat") != std::string::npos;
    // Two patterns lead here, and the one for the normal flash has no group to read. The frame
    // number is therefore taken only when the name contains swat.
    const int frame = swat ? job.num(1) : 0;
    const float w = W(c), h = H(c);
    const float t = swat ? frame / 9.0f : 0;
    // The animated flash starts at half the width and fills it from frame 3 on; the single normal
    // flash has full length from the start.
    const float len = swat ? w * (0.5f + 0.5f * std::min(1.0f, frame / 3.0f)) : w;
    const int alpha = static_cast<int>(255 * (swat ? (1 - t * 0.85f) : 1));
    // Starts narrow at the right edge and widens to the left, with a notch cut back to 70% of the
    // length that splits it into two points.
    c.fillPolygon({{w, h / 2 - 2}, {w - len, 1}, {w - len * 0.7f, h / 2}, {w - len, h - 1}, {w, h / 2 + 2}},
                  rgb(255, 150, 30, alpha));
    c.fillPolygon({{w, h / 2 - 1.5f}, {w - len * 0.6f, h / 2 - 3}, {w - len * 0.5f, h / 2}, {w - len * 0.6f, h / 2 + 3},
                   {w, h / 2 + 1.5f}},
                  rgb(255, 245, 170, alpha));
    // Smoke joins from frame 4, when the flash has reached its full length and goes on fading.
    if (swat && frame >= 4)
        for (int k = 0; k < 3; ++k)
            c.fillEllipse(w - len * (0.4f + k * 0.2f), h / 2 + (k - 1) * 5.0f, 3 + t * 4, 3 + t * 4,
                          rgb(160, 160, 160, static_cast<int>(160 * (1 - t))));
}

void paintBullet(Canvas& c, Job& job) {
    const bool enemy = job.str(1) == "B";
    const std::string kind = job.str(2);
    const Color hot = enemy ? rgb(255, 90, 60) : rgb(255, 230, 90);
    const Color tail = enemy ? rgb(200, 40, 30, 140) : rgb(255, 180, 40, 140);
    const float w = W(c), h = H(c);
    if (kind == "fire") {
        glow(c, w / 2, h / 2, w / 2, h / 2, enemy ? rgb(255, 70, 30) : rgb(255, 140, 30));
        c.fillEllipse(w / 2, h / 2, w * 0.28f, h * 0.28f, rgb(255, 230, 120, 230));
        return;
    }
    if (kind == "swat") {
        // Four pellets in two rows: the integer division picks the row and the added i staggers
        // them, giving x = 3, 9, 5, 11.
        for (int i = 0; i < 4; ++i) c.fillEllipse(3 + (i % 2) * 5.0f + i, 2.5f + (i / 2) * 5.0f, 2.2f, 2.2f, hot);
        return;
    }
    // The remaining kinds share one drawing that follows the canvas size: a translucent tail on
    // the left, a bright head over it and a white glint at the right end, so the bullet points
    // right.
    c.fillRoundRect(0, h * 0.2f, w * 0.7f, h * 0.6f, h * 0.3f, tail);
    c.fillRoundRect(w * 0.35f, 0, w * 0.65f, h, h / 2, hot);
    c.fillEllipse(w - h / 2, h / 2, h * 0.3f, h * 0.3f, kWhite);
}

void paintCloud(Canvas& c, Job& job) {
    Rng& rng = job.rng;
    // The puffs are painted solid on a separate canvas and made translucent together by the final
    // blit. Painted translucent one by one, their overlaps would show as denser patches.
    Canvas cloud(c.width(), c.height());
    for (int i = 0; i < 9; ++i) {
        const float x = rng.range(40, W(c) - 40), y = rng.range(40, H(c) - 36);
        const float r = rng.range(22, 36);
        cloud.fillEllipse(x, y, r, r * 0.8f, rgb(250, 252, 255));
    }
    for (int i = 0; i < 5; ++i)
        cloud.fillEllipse(rng.range(50, W(c) - 50), H(c) - 34, rng.range(20, 30), 10, rgb(214, 222, 236));
    c.blit(cloud, 0, 0, 0.62f);
}

void paintWind(Canvas& c, Job& job) {
    const int variant = job.num(1);
    for (int k = 0; k < 3; ++k) {
        const float y0 = 6 + k * 8.0f;
        std::vector<Pt> pts;
        for (int s = 0; s <= 12; ++s) {
            const float x = 4 + s * (W(c) - 8) / 12;
            // Thirteen points cover a little over one wave. Adding k offsets the three streaks
            // from one another, and the variant shifts them all to give the second picture.
            pts.push_back({x, y0 + std::sin(s * 0.6f + k + variant * 1.5f) * 2.5f});
        }
        // The curve is joined from short straight segments, and each streak further down is
        // fainter: 150, 120, then 90.
        for (size_t i = 1; i < pts.size(); ++i)
            c.line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, 1.6f, rgb(255, 255, 255, 150 - k * 30));
    }
}

// ------------------------------------------------------------------ unit marks

void paintHpBar(Canvas& c, Job& job) {
    const std::string name = job.entry.name;
    if (name == "hp_background.png") {
        c.fillRect(0, 0, W(c), H(c), rgb(20, 20, 24, 220));
        return;
    }
    const Color top = name == "hp.png" ? rgb(150, 255, 120) : rgb(255, 140, 110);
    const Color bottom = name == "hp.png" ? rgb(40, 180, 50) : rgb(200, 30, 30);
    // Dividing by the height less one gives the last row exactly the bottom colour, so a bar needs
    // at least two rows.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.set(x, y, mix(top, bottom, y / (H(c) - 1)));
}

void paintRope(Canvas& c, Job&) {
    const Color rope = rgb(150, 110, 60), dark = rgb(96, 66, 30);
    // Each turn of the rope is a wide dark line with a thinner light one a point higher, which
    // leaves a shaded lower edge.
    for (const float y : {8.0f, 15.0f, 22.0f}) {
        c.line(3, y + 1, W(c) - 3, y - 1, 2.4f, dark);
        c.line(3, y, W(c) - 3, y - 2, 1.4f, rope);
    }
    c.line(W(c) / 2 + 3, 22, W(c) / 2 + 6, H(c) - 6, 2.0f, rope);  // line down to the stake
    c.fillRoundRect(W(c) / 2 + 3, H(c) - 8, 5, 8, 1, rgb(110, 80, 40));
    c.fillEllipse(W(c) / 2 - 2, 15, 3, 2.2f, dark);  // knot
}

void paintBubble(Canvas& c, Job& job) {
    const bool help = job.entry.name == "effect_help.png";
    Canvas b(c.width(), c.height());
    b.fillRoundRect(1, 1, W(c) - 2, H(c) - 7, 7, kWhite);
    // The tail is added before outline() runs, so the ink goes round the joined shape and no line
    // separates the tail from the bubble.
    b.fillPolygon({{W(c) / 2 - 5, H(c) - 7}, {W(c) / 2 + 3, H(c) - 7}, {W(c) / 2 - 2, H(c) - 1}}, kWhite);
    b.outline(kInk);
    c.blit(b, 0, 0);
    // The text is centred in the body alone, which is why 6 points for the tail are taken off the
    // height. drawFit() reduces the size if the word is wider than the bubble less its margins.
    job.context.text->drawFit(c, help ? "HELP!" : "THX!", 11, W(c) - 8, W(c) / 2, (H(c) - 6) / 2 + 0.5f,
                              help ? rgb(210, 30, 30) : rgb(30, 150, 50));
}

void paintNotice(Canvas& c, Job& job) {
    job.context.text->draw(c, "!", 18, W(c) / 2, H(c) / 2, rgb(255, 220, 40), 0.5f, 0.5f, kInk, 2);
}

void paintPanic(Canvas& c, Job& job) {
    if (job.entry.name == "effect_panic.png") {
        std::vector<Pt> pts;
        // A spiral of almost two turns around the point (7, 7), its radius growing from 0.5 to
        // about 6.4, joined by short lines below.
        for (int i = 0; i < 28; ++i) {
            const float a = i * 0.45f, r = 0.5f + i * 0.22f;
            pts.push_back({7 + std::cos(a) * r, 7 + std::sin(a) * r});
        }
        for (size_t i = 1; i < pts.size(); ++i)
            c.line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, 1.6f, rgb(255, 240, 90));
    } else {
        // The other panic image is a drop: a triangle for the tip, an ellipse for the round part
        // and a small highlight.
        c.fillPolygon({{6, 1}, {10, 7}, {2, 7}}, rgb(120, 200, 255));
        c.fillEllipse(6, 8, 4, 3.5f, rgb(120, 200, 255));
        c.fillEllipse(5, 7.5f, 1.2f, 1.2f, kWhite);
    }
}

void paintParachute(Canvas& c, Job&) {
    const float w = W(c);
    Canvas canopy(c.width(), c.height());
    canopy.fillEllipse(w / 2, 22, w / 2 - 2, 20, rgb(230, 230, 230));
    // Colours strips 0, 2 and 4 of five, leaving the pale canopy between them. Each strip narrows
    // to 40% towards the top to suggest the curve of the dome.
    for (int k = 0; k < 5; k += 2) {
        const float x0 = 2 + k * (w - 4) / 5, x1 = 2 + (k + 1) * (w - 4) / 5;
        canopy.fillPolygon({{x0, 22}, {x1, 22}, {w / 2 + (x1 - w / 2) * 0.4f, 2}, {w / 2 + (x0 - w / 2) * 0.4f, 2}},
                           rgb(204, 58, 52));
    }
    // Keep only the dome.
    for (int y = 22; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) canopy.set(x, y, Color{0, 0, 0, 0});
    // The outline comes after the lower half has been cleared, so it also follows the flat rim of
    // the dome.
    canopy.outline(kInk);
    c.blit(canopy, 0, 0);
    // Five cords run from the rim to points 4 apart below. They go straight onto the target after
    // the blit, so they get no ink outline.
    for (int k = 0; k <= 4; ++k) {
        const float x = 3 + k * (w - 6) / 4;
        c.line(x, 23, w / 2 + (k - 2) * 4.0f, H(c) - 2, 1.0f, rgb(60, 60, 60));
    }
}

void paintShadow(Canvas& c, Job&) { c.fillEllipse(W(c) / 2, H(c) / 2, W(c) / 2 - 0.5f, H(c) / 2 - 0.5f, rgb(0, 0, 0)); }

void paintStatusMark(Canvas& c, Job& job) {
    const bool poison = job.str(1) == "poison";
    const int frame = job.num(2);
    // Seeded by the kind of mark without the frame, so both frames draw the same random values and
    // differ only where the frame number enters the sums.
    Rng rng = Rng::fromName(job.str(1));
    if (poison) {
        for (int i = 0; i < 7; ++i) {
            // On the second frame the bubbles sit 4 points higher and are slightly larger.
            const float x = rng.range(8, W(c) - 8), y = rng.range(6, 34) - frame * 4.0f;
            const float r = rng.range(2, 4) + frame * 0.7f;
            c.fillEllipse(x, y + 6, r, r, rgb(150, 60, 200, 200));
            c.fillEllipse(x - r * 0.3f, y + 6 - r * 0.3f, r * 0.3f, r * 0.3f, rgb(240, 200, 255, 220));
        }
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const float bx = 6 + i * (W(c) - 12) / 4, by = H(c) - 14 - rng.range(0, 12);
        // Every other tongue is 6 points taller, and the frame number swaps which ones, so the two
        // frames flicker in turn.
        const float fh = rng.range(10, 18) + ((i + frame) % 2) * 6.0f;
        c.fillPolygon({{bx - 5, by}, {bx + 5, by}, {bx + 1.5f, by - fh * 0.6f}, {bx, by - fh}, {bx - 1.5f, by - fh * 0.6f}},
                      rgb(250, 100, 20, 220));
        c.fillPolygon({{bx - 2.5f, by}, {bx + 2.5f, by}, {bx, by - fh * 0.55f}}, rgb(255, 230, 90, 230));
    }
}

void paintGroundRing(Canvas& c, Job& job) {
    const std::string name = job.entry.name;
    const float w = W(c), h = H(c);
    if (name == "icon_cmdwhite.png") {
        c.ring(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 3.5f, kWhite);
        return;
    }
    const bool boss = name == "icon_boss.png";
    const Color ring = boss ? rgb(230, 30, 30) : rgb(250, 204, 52);
    // The darker, wider ring goes underneath and shows as a rim around the bright one.
    c.ring(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 3, shade(ring, 0.6f));
    c.ring(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 2, ring);
    if (boss)
        for (int k = 0; k < 6; ++k) {
            // Six studs, 60 degrees apart, mark the boss ring; the ordinary command ring has the
            // gold colour and no studs.
            const float a = k * kPi / 3;
            c.fillEllipse(w / 2 + std::cos(a) * (w / 2 - 2), h / 2 + std::sin(a) * (h / 2 - 2), 2, 2,
                          rgb(255, 230, 200));
        }
}

void paintLevelBadge(Canvas& c, Job& job) {
    const int level = job.num(1);
    // Levels 1 to 3 are bronze, 4 to 6 silver, 7 to 9 gold and 10 red.
    const Color tier = level >= 10 ? rgb(230, 50, 40)
                                   : (level >= 7 ? rgb(246, 196, 50) : (level >= 4 ? rgb(200, 206, 216) : rgb(196, 126, 66)));
    c.fillEllipse(8, 8, 7.5f, 7.5f, kInk);
    c.fillEllipse(8, 8, 6.3f, 6.3f, tier);
    // The width limit matters for the two digits of level 10, which are made smaller if they
    // exceed 14 points with their outline.
    job.context.text->drawFit(c, std::to_string(level), 10, 14, 8, 8.5f, kWhite, kInk, 1);
}

void paintWings(Canvas& c, Job& job) {
    const int n = job.num(1);
    const Color tones[4] = {rgb(255, 255, 255), rgb(180, 230, 255), rgb(255, 236, 140), rgb(255, 200, 90)};
    // The wing number starts at 1, so it is reduced for the table. The pattern stops at 4, the
    // last colour.
    const Color tone = tones[n - 1];
    // The side is -1 or 1 and mirrors each feather about x = 16.
    for (int side = -1; side <= 1; side += 2) {
        for (int f = 0; f < 3; ++f) {
            // Feathers shorten by 2 points going down and lengthen by half a point per wing level:
            // 9.5, 7.5 and 5.5 at level 1.
            const float len = 9 - f * 2.0f + n * 0.5f;
            const float y = 5 + f * 3.0f;
            const float x0 = 16 + side * 5.0f;
            c.fillPolygon({{x0, y}, {x0 + side * len, y - 2}, {x0 + side * (len - 2), y + 2.5f}, {x0, y + 2}},
                          withAlpha(tone, 230));
        }
    }
}

void paintLevelLetter(Canvas& c, Job& job) {
    static const char letters[] = "LEVELUP";
    // The number picks one letter of the word, counted from 1. The pattern allows 1 to 7, which
    // matches the word's length.
    const int index = job.num(1) - 1;
    // A 2 after the letter's number selects the enemy colour, so effect_lvup_42.png is the fourth
    // letter, E, in orange.
    const bool enemy = !job.str(2).empty();
    const std::string ch(1, letters[index]);
    job.context.text->drawFit(c, ch, 12, W(c), W(c) / 2, H(c) / 2, enemy ? rgb(255, 120, 80) : rgb(255, 224, 70),
                              kInk, 1);
}

}  // namespace

// Connects file names to painters. Painters read the bracketed groups by number, so adding,
// removing or reordering brackets in a pattern means changing its painter. The digit ranges also
// guard the painters' table lookups and must grow together with the tables.
void addWorldRules(std::vector<Rule>& rules) {
    auto add = [&](const char* pattern, Painter p) { rules.push_back({Pattern(pattern), image(std::move(p))}); };
    add(R"(^map0([0-4])\.png$)", paintMap);
    add(R"(^obj_nonpass_(2x2|2x4|4x2)\.png$)", paintSolid);
    add(R"(^obj_pass_(2x2|2x4|4x2)_0([0-3])\.png$)", paintPond);
    add(R"(^obj_mud_(3x4|4x3)\.png$)", paintMud);
    add(R"(^obj_pollution_(3x4|4x3)_0([0-6])\.png$)", paintPollution);
    add(R"(^obj_trapfire_(1x3|3x1)_0([0-7])\.png$)", paintFireTrap);
    add(R"(^attack03_0([12])\.png$)", paintJeep);
    // The two aircraft share a painter, and the small wrappers supply the flag that tells the
    // bomber from the plane.
    add(R"(^attack01_01\.png$)", [](Canvas& c, Job& j) { paintPlane(c, j, false); });
    add(R"(^attack02_01\.png$)", [](Canvas& c, Job& j) { paintPlane(c, j, true); });
    add(R"(^bullet_attack02\.png$)", paintBomb);
    // The digit is not in a group here, so the painter compares the whole file name to tell the
    // two arrows apart.
    add(R"(^alert_attack0[13]\.png$)", paintAlertArrow);
    add(R"(^alert_attack02\.png$)", paintTargetMark);
    add(R"(^attackeff_bullet0([1-6])\.png$)", paintStrafeImpact);
    add(R"(^attackeff_bigboom0([1-9])\.png$)", paintBlast);
    add(R"(^Aeffect_damage([0-2])\.png$)", paintSpark);
    add(R"(^(A|B)effect_heal([0-6])\.png$)", paintHeal);
    add(R"(^(A|B)effect_medic([0-2])\.png$)", paintMedicBeam);
    add(R"(^Aeffect_fire_normal\.png$)", paintMuzzle);
    add(R"(^Aeffect_fire_swat([0-9])\.png$)", paintMuzzle);
    add(R"(^(A|B)effect_bullet_(normal|swat|sniper|scout|ranger|fire)\.png$)", paintBullet);
    add(R"(^weather_cloud0([1-4])\.png$)", paintCloud);
    add(R"(^weather_wind0([01])\.png$)", paintWind);
    add(R"(^1pixel\.png$)", [](Canvas& c, Job&) { c.set(0, 0, kWhite); });
    // The bar's suffix is optional, so this covers three images, which the painter tells apart by
    // their full names.
    add(R"(^hp(_background|_red)?\.png$)", paintHpBar);
    add(R"(^effect_rope\.png$)", paintRope);
    add(R"(^effect_(help|Thx)\.png$)", paintBubble);
    add(R"(^effect_notice\.png$)", paintNotice);
    add(R"(^effect_panic2?\.png$)", paintPanic);
    add(R"(^effect_parachute\.png$)", paintParachute);
    add(R"(^effect_shadow\.png$)", paintShadow);
    add(R"(^effect_(poison|fire)0([01])\.png$)", paintStatusMark);
    add(R"(^icon_(cmd|cmdwhite|boss)\.png$)", paintGroundRing);
    add(R"(^lv_([1-9]|10)\.png$)", paintLevelBadge);
    add(R"(^lv_w([1-4])\.png$)", paintWings);
    add(R"(^effect_lvup_([1-7])(2?)\.png$)", paintLevelLetter);
}

}  // namespace assetgen
