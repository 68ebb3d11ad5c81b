// Screens, popups, buttons, banners and pages of both scenes.
#include <cmath>
#include <map>

#include "tools/assetgen/Figures.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

namespace {

// Float version of pi, so the angles in the burst of paintHighScore and the rays of
// paintBossIllustration stay in float arithmetic.
constexpr float kPi = 3.14159265358979f;
const Color kWhite = {255, 255, 255, 255};

// The canvas size as float, so that W(c) / 2 keeps its half pixel: a canvas 25 wide gives 12.5,
// where the integer width would give 12.
float W(const Canvas& c) { return static_cast<float>(c.width()); }
float H(const Canvas& c) { return static_cast<float>(c.height()); }

// ------------------------------------------------------------------ buttons

struct ButtonLook {
    ButtonStyle style;
    // An empty string stands for a button without a word. It must not be null, because
    // paintPlainButton reads the first character to find out.
    const char* caption;
};

// The keys serve twice: addInterfaceRules makes one rule per key, and paintPlainButton looks its
// button up by the same name. A row added here is therefore registered by itself, and the lookup
// finds an entry for each name those rules let through.
const std::map<std::string, ButtonLook>& plainButtons() {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const std::map<std::string, ButtonLook> looks = {
        {"button_startgame.png", {ButtonStyle::Green, "START GAME"}},
        {"button_yes.png", {ButtonStyle::Green, "OK"}},
        {"button_no.png", {ButtonStyle::Red, "NO"}},
        {"button_back.png", {ButtonStyle::Blue, "BACK"}},
        {"button_start.png", {ButtonStyle::Green, "START"}},
        {"button_start10wave.png", {ButtonStyle::Gold, "WAVE 10"}},
        {"button_start20wave.png", {ButtonStyle::Gold, "WAVE 20"}},
        {"button_infodone.png", {ButtonStyle::Green, "DONE"}},
        {"button_achievements_and.png", {ButtonStyle::Blue, "ACHIEVEMENTS"}},
        {"button_leaderboards_and.png", {ButtonStyle::Blue, "LEADERBOARDS"}},
        {"button_friend.png", {ButtonStyle::Green, "PICK"}},
        // No word: the game draws the rest's countdown over it.
        {"button_friendtime.png", {ButtonStyle::Grey, ""}},
        {"button_alone.png", {ButtonStyle::Blue, "PLAY ALONE"}},
        {"button_resume.png", {ButtonStyle::Green, "RESUME"}},
        {"button_quit.png", {ButtonStyle::Red, "QUIT"}},
        {"button_ok.png", {ButtonStyle::Green, "OK"}},
        {"button_share.png", {ButtonStyle::Blue, "SHARE"}},
    };
    return looks;
}

// Paints the face first, then a symbol for the three buttons that have one, then the word beside
// it. The symbol branches tell the word where to begin through x.
void paintPlainButton(Canvas& c, Job& job) {
    const ButtonLook& look = plainButtons().at(job.entry.name);
    buttonFace(c, look.style, std::min(10.0f, H(c) / 3));
    // The word takes 42 percent of the height, cut to a whole number and capped at 20: a button 40
    // high gets 16 (from 16.8), and one 48 high or more gets 20.
    const int size = static_cast<int>(std::min(H(c) * 0.42f, 20.0f));
    const std::string name = job.entry.name;
    // Left edge of the box the word is set in. The box is W(c) - x wide, so its right edge stays
    // at the button's edge while a symbol takes room on the left: with x at 36, a button 120 wide
    // leaves 84 for the word.
    float x = 0;
    if (name == "button_back.png") {
        c.fillPolygon(chevronLeftPoints(14, H(c) / 2, 10, 16, 4), kWhite);
        x = 14;
    }
    if (name == "button_achievements_and.png") {
        c.fillEllipse(22, H(c) / 2 + 3, 8, 8, rgb(250, 204, 52));
        c.fillPolygon(starPoints(22, H(c) / 2 + 3, 6, 2.6f), rgb(190, 120, 20));
        // The two ribbons hang at fixed heights from the top, while the medal follows the middle
        // of the button. At a height of 40 the disc begins at y 15 and the ribbons end at 16, so
        // they just meet; a very different height pulls them apart.
        c.fillPolygon({{16, 8}, {20, 8}, {22, 16}, {18, 16}}, rgb(220, 50, 50));
        c.fillPolygon({{28, 8}, {24, 8}, {22, 16}, {26, 16}}, rgb(60, 110, 230));
        x = 36;
    }
    if (name == "button_leaderboards_and.png") {
        // Three podium steps with one common foot, 12 below the middle: -2 + 14, -9 + 21 and 2 +
        // 10 come to the same line. A changed top needs its height changed by the same amount.
        c.fillRect(12, H(c) / 2 - 2, 8, 14, rgb(200, 200, 210));
        c.fillRect(20, H(c) / 2 - 9, 8, 21, rgb(250, 204, 52));
        c.fillRect(28, H(c) / 2 + 2, 8, 10, rgb(210, 140, 70));
        x = 36;
    }
    // Leaves the face as it is when the table gives no word.
    if (*look.caption == '\0') return;
    // The game puts the share reward's mark over the share button's bottom.
    if (name == "button_share.png") {
        // Keeps the word in the band from y 2 to 28, clear of the mark.
        buttonCaption(c, *job.context.text, look.caption, size, 0, 2, W(c), 26);
        return;
    }
    buttonCaption(c, *job.context.text, look.caption, size, x, 0, W(c) - x, H(c));
}

// Level-up, unlock and continue buttons leave room for a price the game
// draws at their bottom.
void paintPriceButton(Canvas& c, Job& job) {
    const std::string name = job.entry.name;
    const bool cont = name == "button_continue.png";
    // The condition groups as (unlock or continue), then picks the style, since ?: binds weaker
    // than ||. The level-up button is the one left with green.
    const ButtonStyle style = name == "button_unlock.png" || cont ? ButtonStyle::Gold : ButtonStyle::Green;
    buttonFace(c, style, 9);
    const char* caption = name == "button_lvup.png" ? "LEVEL UP" : (cont ? "CONTINUE" : "UNLOCK");
    if (cont) {
        // The continue button has its own layout: the word in the upper 20 pixels and a bank note
        // below it at the left, where the other two have a dark strip.
        buttonCaption(c, *job.context.text, caption, 14, 0, 2, W(c), 20);
        iconNote(c, 20, 24, 16);
    } else {
        // A translucent dark strip from 19 to 4 pixels above the lower edge, as a ground for the
        // price; the button's face shows through it.
        c.fillRoundRect(8, H(c) - 19, W(c) - 16, 15, 5, rgb(0, 0, 0, 70));
        float x = 0;
        if (name == "button_unlock.png") {
            // A small padlock before the word.
            c.ring(16, 12, 4.5f, 5, 1.8f, rgb(90, 60, 20));
            // The body covers the lower half of the ring drawn before it, so what remains above y
            // 12 reads as the shackle. Drawn the other way round, the ring would cross the body.
            c.fillRoundRect(10, 12, 12, 10, 2, rgb(90, 60, 20));
            c.fillRoundRect(11.5f, 13.5f, 9, 7, 1.5f, rgb(250, 220, 120));
            x = 20;
        }
        // The padlock moves the left edge to 20 and narrows the box by the same amount; without it
        // x is 0 and the word gets the full width.
        buttonCaption(c, *job.context.text, caption, 15, x, 2, W(c) - x, 26);
    }
}

// The pattern's first capture selects the symbol and the caption. The off variants take the same
// symbol as their on variants, on a grey face and with a red bar across; the caption comes last,
// near the lower edge.
void paintRoundButton(Canvas& c, Job& job) {
    const std::string kind = job.str(1);
    // The radius comes from the width alone, less one pixel of margin. On a canvas clearly lower
    // than it is wide the disc would be cut at top and bottom.
    const float cx = W(c) / 2, cy = H(c) / 2, r = W(c) / 2 - 1;
    const bool off = kind == "musicoff" || kind == "fxoff";
    const Color top = off ? rgb(170, 170, 176) : rgb(112, 172, 252);
    const Color bottom = off ? rgb(96, 96, 104) : rgb(30, 76, 184);
    c.fillEllipse(cx, cy, r, r, rgb(14, 24, 60));
    // The corner radius is half the side (side 2r - 3, corner r - 1.5), which makes this rounded
    // square a disc with a gradient. Being 1.5 smaller all round, it leaves the dark disc beneath
    // visible as a rim.
    c.gradientRoundRect(cx - r + 1.5f, cy - r + 1.5f, 2 * r - 3, 2 * r - 3, r - 1.5f, top, bottom);
    c.fillEllipse(cx, cy - r * 0.45f, r * 0.7f, r * 0.32f, rgb(255, 255, 255, 60));
    const Color ink = kWhite;
    // The symbols sit around a point 5 above the middle, which leaves the lower part of the disc
    // to the caption.
    const float iy = cy - 5;
    if (kind == "music" || kind == "musicoff") {
        c.fillEllipse(cx - 6, iy + 7, 4, 3.2f, ink);
        c.fillEllipse(cx + 6, iy + 5, 4, 3.2f, ink);
        c.fillRect(cx - 3, iy - 9, 2.2f, 16, ink);
        c.fillRect(cx + 9, iy - 11, 2.2f, 16, ink);
        // The beam joins the two stems: it starts at the left stem's left edge and ends at cx +
        // 11.2, the right edge of the right stem (9 + 2.2).
        c.fillPolygon({{cx - 3, iy - 9}, {cx + 11.2f, iy - 13}, {cx + 11.2f, iy - 9}, {cx - 3, iy - 5}}, ink);
    } else if (kind == "fx" || kind == "fxoff") {
        c.fillRect(cx - 11, iy - 4, 6, 8, ink);
        c.fillPolygon({{cx - 6, iy - 4}, {cx + 2, iy - 11}, {cx + 2, iy + 11}, {cx - 6, iy + 4}}, ink);
        // The muted speaker gets no waves, so fx and fxoff differ in shape as well as in colour.
        if (!off) {
            // Two sound waves: arcs to the right of the speaker.
            for (int k = 0; k < 2; ++k) {
                // The radius of the arc, 6 and then 10.5. Inside this loop it hides the button's
                // own r, so code that needs the disc's radius belongs outside.
                const float r = 6.0f + k * 4.5f;
                for (int s = -3; s < 3; ++s) {
                    // An arc is six straight pieces of 0.25 radians, from -0.75 to 0.75, about 43
                    // degrees to either side of the horizontal. Two neighbours share an end point,
                    // so the curve has no gaps.
                    const float a0 = s * 0.25f, a1 = (s + 1) * 0.25f;
                    c.line(cx + 2 + std::cos(a0) * r, iy + std::sin(a0) * r, cx + 2 + std::cos(a1) * r,
                           iy + std::sin(a1) * r, 1.8f, ink);
                }
            }
        }
    } else if (kind == "howtoplay") {
        job.context.text->draw(c, "?", 24, cx, iy + 1, ink, 0.5f, 0.5f, kTextOutline, 1);
    } else if (kind == "shop") {
        c.fillPolygon({{cx - 12, iy - 8}, {cx + 11, iy - 5}, {cx + 8, iy + 4}, {cx - 9, iy + 4}}, ink);
        c.fillRect(cx - 14, iy - 10, 4, 2, ink);
        c.fillEllipse(cx - 6, iy + 8, 2.5f, 2.5f, ink);
        c.fillEllipse(cx + 5, iy + 8, 2.5f, 2.5f, ink);
    } else if (kind == "gamecenterand") {
        c.fillPolygon({{cx - 9, iy - 10}, {cx + 9, iy - 10}, {cx + 6, iy + 1}, {cx - 6, iy + 1}}, rgb(250, 210, 60));
        c.ring(cx - 9, iy - 5, 4, 4, 1.6f, rgb(250, 210, 60));
        c.ring(cx + 9, iy - 5, 4, 4, 1.6f, rgb(250, 210, 60));
        c.fillRect(cx - 1.5f, iy + 1, 3, 6, rgb(250, 210, 60));
        c.fillRect(cx - 6, iy + 7, 12, 3, rgb(250, 210, 60));
    } else if (kind == "moregames") {
        c.fillRect(cx - 2.5f, iy - 10, 5, 20, ink);
        c.fillRect(cx - 10, iy - 2.5f, 20, 5, ink);
    }
    // Drawn after the symbol so that the bar crosses over it, and before the caption so that the
    // word stays on top.
    if (off) c.line(cx - 13, iy - 12, cx + 13, iy + 12, 3.2f, rgb(220, 40, 40));
    // The keys must match the alternatives in the button_ pattern of addInterfaceRules. A kind
    // added there but not here makes at() throw after the symbol has been painted.
    static const std::map<std::string, const char*> captions = {
        {"music", "MUSIC"}, {"musicoff", "MUSIC"}, {"fx", "SOUND"},  {"fxoff", "SOUND"},
        {"howtoplay", "HELP"}, {"shop", "SHOP"}, {"gamecenterand", "RANK"}, {"moregames", "MORE"}};
    job.context.text->drawFit(c, captions.at(kind), 9, W(c) - 12, cx, H(c) - 10, ink, kTextOutline, 1);
}

// ------------------------------------------------------------------ title

void paintTitleBackground(Canvas& c, Job& job) {
    // Painted from back to front: sky and ground, two hill layers, clouds, camp, grass. A later
    // step covers an earlier one, so the order of the blocks is the depth of the scene.
    const float w = W(c), h = H(c);
    for (int y = 0; y < c.height(); ++y) {
        const float t = y / h;
        // The horizon lies at 55 percent of the height. Both parts rescale t to run from 0 to 1
        // within their own range: at t = 0.775 the ground is (0.775 - 0.55) / 0.45 = 0.5, halfway
        // between its two greens.
        const Color sky = t < 0.55f ? mix(rgb(60, 120, 210), rgb(170, 210, 245), t / 0.55f)
                                    : mix(rgb(112, 168, 84), rgb(62, 110, 50), (t - 0.55f) / 0.45f);
        for (int x = 0; x < c.width(); ++x) c.set(x, y, sky);
    }
    // Hills far and near.
    for (int layer = 0; layer < 2; ++layer) {
        // The outline starts in the lower left corner, follows the crest to the right and closes
        // through the lower right corner, so the hill is filled down to the bottom.
        std::vector<Pt> hill;
        const float base = h * (layer == 0 ? 0.52f : 0.58f);
        hill.push_back({0, h});
        // The crest is sampled every 8 pixels up to x 568, whatever the canvas's width. On a
        // canvas 568 wide the last sample sits on the right edge; beyond 568 the outline runs
        // straight to the lower corner.
        for (int x = 0; x <= 568; x += 8) {
            // The two brackets range over 0.2 to 1 and 0.4 to 1, so their product stays between
            // 0.08 and 1: the far crest rises about 2 to 26 pixels over its base and never dips
            // below it. The layer number shifts both waves, so the two crests don't run in
            // parallel.
            const float y = base - (layer == 0 ? 26 : 18) *
                                       (0.6f + 0.4f * std::sin(x * (layer == 0 ? 0.012f : 0.021f) + layer * 2.0f)) *
                                       (0.7f + 0.3f * std::sin(x * 0.047f + layer));
            hill.push_back({static_cast<float>(x), y});
        }
        hill.push_back({w, h});
        c.fillPolygon(hill, layer == 0 ? rgb(96, 140, 110) : rgb(88, 146, 70));
    }
    // Clouds.
    for (int i = 0; i < 6; ++i) {
        // The positions come from the job's random source in sequence. Adding or removing a draw
        // here moves the tents and the grass below as well.
        const float cx = job.rng.range(20, w - 20), cy = job.rng.range(95, 170);
        // Four overlapping puffs at -21, -7, 7 and 21 from the centre, with the second and fourth
        // 3 pixels lower, which gives the cloud its uneven edge.
        for (int k = 0; k < 4; ++k)
            c.fillEllipse(cx + (k - 1.5f) * 14, cy + (k % 2) * 3, 16, 9, rgb(255, 255, 255, 150));
    }
    // A field camp: tents and flags on the near hill.
    for (int i = 0; i < 4; ++i) {
        // The tents stand 150 apart from x 40 on (40, 190, 340, 490). The shift is at most 20
        // either way, so two neighbours keep at least 110 between their centres, more than the 70
        // a tent with its flag takes.
        const float tx = 40 + i * 150 + job.rng.range(-20, 20), ty = h * 0.63f + job.rng.range(0, 14);
        c.fillPolygon({{tx - 26, ty + 18}, {tx, ty - 8}, {tx + 26, ty + 18}}, rgb(106, 120, 62));
        c.fillPolygon({{tx - 6, ty + 18}, {tx, ty + 4}, {tx + 6, ty + 18}}, rgb(50, 58, 30));
        c.line(tx + 30, ty + 18, tx + 30, ty - 14, 1.5f, rgb(60, 50, 40));
        c.fillPolygon({{tx + 30, ty - 14}, {tx + 44, ty - 10}, {tx + 30, ty - 6}},
                      i % 2 ? sideColor(false) : rgb(250, 204, 52));
    }
    // Grass strokes in the foreground.
    for (int i = 0; i < 260; ++i) {
        // The foot of a stroke lies in the lower 30 percent of the picture; the blade goes up from
        // there by 3 to 7 pixels.
        const float gx = job.rng.range(0, w), gy = job.rng.range(h * 0.7f, h);
        c.line(gx, gy, gx + job.rng.range(-2, 2), gy - job.rng.range(3, 7), 1.2f, rgb(54, 100, 40, 160));
    }
}

// A strip that can be laid end to end without a visible seam. The blobs repeat across the side
// edges, and the dashes keep their rhythm from one copy to the next if the width is a multiple of
// 24.
void paintTopLoop(Canvas& c, Job& job) {
    // Camouflage blobs that wrap around the 600-point period.
    c.gradientRoundRect(0, 0, W(c), H(c), 0, rgb(70, 84, 52), rgb(52, 64, 38));
    const Color tones[3] = {rgb(96, 110, 64), rgb(44, 54, 32), rgb(120, 112, 78)};
    for (int i = 0; i < 60; ++i) {
        // The random values are drawn once per blob, ahead of the three copies, because the copies
        // must be identical to meet at the seam.
        const float x = job.rng.range(0, W(c)), y = job.rng.range(0, H(c) - 10);
        const float rx = job.rng.range(10, 26), ry = job.rng.range(5, 12);
        const Color col = tones[job.rng.below(3)];
        // Copies one width to the left and right supply what a blob loses at an edge. With a width
        // of 600, a blob at x 590 with rx 20 runs to 610; its copy at -10 ends at 10 and fills in
        // the missing ten columns on the left.
        for (int k = -1; k <= 1; ++k) c.fillEllipse(x + k * W(c), y, rx, ry, col);
    }
    // The band goes over the blobs and cuts them off in a straight line, so it has to follow them.
    c.fillRect(0, H(c) - 8, W(c), 8, rgb(30, 34, 22));
    c.fillRect(0, H(c) - 9, W(c), 1.5f, rgb(196, 160, 70));
    // Dashes of 12 with gaps of 12. At a width of 600 the last dash ends at 594, and the 6 left
    // over plus the 6 before the first dash of the next copy make one normal gap across the seam.
    for (float x = 6; x < W(c); x += 24) c.fillRect(x, H(c) - 5, 12, 2, rgb(240, 200, 70));
}

// The words under the logo's upper line are set letter by letter in cells
// of one width, all at one size, as are the intro's three loose letters
// (N, A, E), each in a cell of its own. A loose letter standing on a cell of
// a word therefore covers that word's own letter exactly: the intro starts
// them on their cells of the first word and slides them onto their cells of
// the second.
constexpr float kLogoCell = 40;
// Shared by the words and the loose letters. A fitted size would depend on the length of the text,
// and a loose letter would then no longer cover its counterpart in a word.
constexpr int kLogoLetterSize = 36;

void paintLogoWord(Canvas& c, Job& job) {
    // The drawn text comes from this table and not from the file name: the vorlesk picture shows
    // KNAVES, the olts picture OLTSANDE. Changing a word also changes which cells the loose
    // letters have to stand on.
    static const std::map<std::string, const char*> cells = {{"titlelogo_vorlesk.png", "KNAVES"},
                                                             {"titlelogo_olts.png", "OLTSANDE"},
                                                             {"titlelogo_n.png", "N"},
                                                             {"titlelogo_a.png", "A"},
                                                             {"titlelogo_e.png", "E"}};
    const std::string name = job.entry.name;
    TextPainter& t = *job.context.text;
    // The upper line is fitted to the canvas as a whole and uses no cells. It has no entry in the
    // table, so it must return before the lookup, which would throw.
    if (name == "titlelogo_quarnvex.png") {
        t.drawFit(c, "QUARNVEX", static_cast<int>(H(c) * 0.8f), W(c) - 6, W(c) / 2, H(c) / 2, rgb(255, 210, 70),
                  rgb(120, 50, 0), 3);
        return;
    }
    const std::string letters = cells.at(name);
    // The centre of the first cell: the middle of the canvas, back by half the word and forward by
    // half a cell. Six letters on a canvas 240 wide start at 120 - 120 + 20 = 20 and end at 220; a
    // single letter lands in the exact middle.
    const float first = W(c) / 2 - kLogoCell * static_cast<float>(letters.size()) / 2 + kLogoCell / 2;
    // One byte is taken per cell, so the words must consist of plain ASCII letters; a multi-byte
    // character would be torn into pieces.
    for (size_t i = 0; i < letters.size(); ++i)
        t.draw(c, letters.substr(i, 1), kLogoLetterSize, first + kLogoCell * static_cast<float>(i), H(c) / 2,
               rgb(250, 250, 250), 0.5f, 0.5f, rgb(30, 40, 70), 3);
}

// The emblem and both lines are placed from the middle of the canvas. The disc reaches 84 above
// it, so a canvas lower than 168 would cut it off.
void paintLogoCard(Canvas& c, Job& job) {
    c.clear(rgb(250, 250, 246));
    const float cx = W(c) / 2, cy = H(c) / 2;
    c.fillEllipse(cx, cy - 40, 44, 44, rgb(40, 60, 120));
    c.fillPolygon(starPoints(cx, cy - 40, 34, 14), rgb(250, 204, 52));
    job.context.text->draw(c, "TELLORINE", 40, cx, cy + 32, rgb(40, 60, 120), 0.5f, 0.5f);
    job.context.text->draw(c, "GAMES", 22, cx, cy + 66, rgb(200, 140, 30), 0.5f, 0.5f);
}

void paintPresentCard(Canvas& c, Job& job) {
    c.clear(rgb(0, 0, 0));
    job.context.text->draw(c, "PRESENTS", 26, W(c) / 2, H(c) / 2, rgb(230, 230, 230), 0.5f, 0.5f);
}

// Background, hill and squad come first, then the word above them and a dark plate below. The
// plate is left empty, and it ends 134 below the middle, so the canvas has to be at least 268 high
// to hold it.
void paintLoading(Canvas& c, Job& job) {
    c.gradientRoundRect(0, 0, W(c), H(c), 0, rgb(20, 28, 48), rgb(8, 10, 20));
    const float cy = H(c) / 2;
    // A marching squad on a hill line.
    c.fillEllipse(W(c) / 2, cy + 40, 340, 60, rgb(30, 46, 34));
    for (int i = 0; i < 5; ++i) {
        UnitLook look;
        // Five figures of classes 1 to 5, 60 apart around the middle, with the third as the leader
        // in the centre. The frames run 0, 1, 2, 3, 0, so no two neighbours are caught in the same
        // step.
        look.unitClass = 1 + i;
        look.leader = i == 2;
        drawStandingFigure(c, look, i % 4, 1.3f, W(c) / 2 - 120 + i * 60, cy + 20);
    }
    job.context.text->draw(c, "LOADING...", 30, W(c) / 2, cy - 70, rgb(255, 214, 80), 0.5f, 0.5f, kTextOutline,
                           2);
    c.fillRoundRect(20, cy + 78, W(c) - 40, 56, 10, rgb(0, 0, 0, 120));  // room for the tip
}

void paintCurrencyIcon(Canvas& c, Job& job) {
    // Two names are registered for this painter, so whatever is not the gold icon is the buck
    // icon. A third currency would need a branch of its own.
    if (job.entry.name == "icon_gold.png") {
        iconCoin(c, 0.5f, 0.5f, W(c) - 1);
        job.context.text->draw(c, "G", 10, W(c) / 2, H(c) / 2, rgb(150, 92, 10), 0.5f, 0.5f);
    } else {
        iconNote(c, 0, 0, W(c));
        job.context.text->draw(c, "B", 9, W(c) / 2, H(c) / 2, kWhite, 0.5f, 0.5f);
    }
}

void paintTitleCommander(Canvas& c, Job& job) {
    // The class numbers must agree with the same tables in paintPortrait and paintCard, or a
    // commander would look different from one screen to another.
    static const std::map<std::string, int> classes = {{"rifle", 1}, {"swat", 2},   {"sniper", 3}, {"scout", 4},
                                                       {"ranger", 5}, {"medic", 6}, {"fire", 7},   {"hitman", 8}};
    UnitLook look;
    look.unitClass = classes.at(job.str(1));
    look.leader = true;
    // File names count from 1 and frames from 0: title_rifle1.png is frame 0.
    const int frame = job.num(2) - 1;
    // The shadow comes before the figure so that the feet stand on it.
    c.fillEllipse(W(c) / 2, H(c) - 5, 20, 5, rgb(0, 0, 0, 70));
    drawStandingFigure(c, look, frame, 1.9f, W(c) / 2, H(c) - 4);
}

void paintPortrait(Canvas& c, Job& job) {
    static const std::map<std::string, int> classes = {{"rifle", 1}, {"swat", 2},   {"sniper", 3}, {"scout", 4},
                                                       {"ranger", 5}, {"medic", 6}, {"fire", 7},   {"hitman", 8}};
    // The number picks both the background tint and the figure, so the portrait's colour follows
    // its class.
    const int cls = classes.at(job.str(1));
    const int frame = job.num(2) - 1;
    c.fillRoundRect(0, 0, W(c), H(c), 6, rgb(14, 20, 40));
    c.gradientRoundRect(1.5f, 1.5f, W(c) - 3, H(c) - 3, 5, mix(classAccent(cls), rgb(30, 50, 110), 0.65f),
                        rgb(16, 26, 60));
    // A light sweep that moves with the frame.
    const float sweep = 6 + frame * 12;
    c.fillPolygon({{sweep, 0}, {sweep + 8, 0}, {sweep - 14, H(c)}, {sweep - 22, H(c)}}, rgb(255, 255, 255, 26));
    UnitLook look;
    look.unitClass = cls;
    look.leader = true;
    Canvas figure(c.width(), c.height());
    // The figure stands 22 pixels below the lower edge, so its legs fall outside and the portrait
    // shows the upper body.
    drawStandingFigure(figure, look, frame, 2.1f, W(c) / 2, H(c) + 22);
    // No name: the game draws the level over the top and the best-condition
    // mark over the bottom, and names the commander in the info panel.
    c.blit(figure, 0, 0);
}

// ------------------------------------------------------------------ popups

void paintPanel(Canvas& c, Job& job) {
    // The yes/no popup passes false, as the tutorial pictures do; the two table backgrounds pass
    // true.
    panel(c, job.entry.name != "yesno_background.png");
}

void paintRibbon(Canvas& c, Job& job) {
    // Must hold each name of the ribbon list in addInterfaceRules; a name missing here makes at()
    // throw.
    static const std::map<std::string, const char*> titles = {
        {"title_commander.png", "COMMANDER"}, {"shop_title.png", "SHOP"},
        {"title_howtoplay.png", "HOW TO PLAY"}, {"gamecenter_title.png", "GAME SERVICES"},
        {"title_friend.png", "FRIENDS"},      {"title_pause.png", "PAUSE"},
        {"title_result.png", "RESULT"}};
    ribbon(c, *job.context.text, titles.at(job.entry.name));
}

void paintPlate(Canvas& c, Job&) {
    // The frame is a full plate with a second one laid 1.5 pixels inside it, not a stroked line.
    // The inner corner radius is smaller, so the border keeps about the same width round the
    // corners. Many painters here build their frames like this.
    c.fillRoundRect(0, 0, W(c), H(c), 4, rgb(120, 92, 30));
    c.gradientRoundRect(1.5f, 1.5f, W(c) - 3, H(c) - 3, 3, rgb(70, 78, 100), rgb(30, 34, 50));
}

void paintConditionMark(Canvas& c, Job&) {
    c.fillRoundRect(0, 0, W(c), H(c), 5, rgb(120, 30, 0));
    c.gradientRoundRect(1, 1, W(c) - 2, H(c) - 2, 4, rgb(255, 170, 60), rgb(230, 70, 20));
    c.fillPolygon(starPoints(W(c) / 2, H(c) / 2 + 0.5f, 5.5f, 2.3f), rgb(255, 240, 120));
}

void paintHintArrowUp(Canvas& c, Job&) {
    // Drawn pointing up: the popup turns it by 180.
    Canvas down(c.width(), c.height());
    // Painted pointing down on a scratch canvas and turned over at the end, so that the shared
    // arrow shape can be used.
    down.fillPolygon(arrowDownPoints(W(c) / 2, 2, H(c) - 3, W(c) / 2 - 3, 7), rgb(255, 214, 40));
    // The second pass goes round the result of the first and makes the rim thicker. The arrow
    // keeps a few pixels from the edges to leave room for it.
    down.outline(kTextOutline);
    down.outline(kTextOutline);
    // Row y takes row height - 1 - y: in a picture 30 high, row 0 comes from row 29. The source
    // must be a separate canvas, since a copy in place would overwrite rows before they are read.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.set(x, y, down.get(x, c.height() - 1 - y));
}

void paintInfoPanel(Canvas& c, Job& job) {
    c.fillRoundRect(0, 0, W(c), H(c), 8, rgb(120, 96, 40));
    c.gradientRoundRect(2, 2, W(c) - 4, H(c) - 4, 7, rgb(28, 36, 60), rgb(14, 18, 32));
    TextPainter& t = *job.context.text;
    const Color cap = rgb(150, 190, 240);
    // Rows match the labels the game places (y counted from the top here).
    const float rows[4] = {28, 43, 57, 72};
    const char* names[4] = {"HP", "ATTACK", "SPEED", "ALLIES"};
    for (int i = 0; i < 4; ++i) {
        // Anchored by the right end at x 64, so names of different length line up against the
        // values to their right.
        t.draw(c, names[i], 10, 64, rows[i], cap, 1.0f, 0.5f);
        c.fillRect(68, rows[i] + 6, W(c) - 80, 0.8f, rgb(255, 255, 255, 30));
    }
    // The fifth label stands apart from the loop because it has its own right end at x 146, in a
    // row below the other four.
    t.draw(c, "RESCUES", 10, 146, 86, cap, 1.0f, 0.5f);
    c.fillRect(6, 20, W(c) - 12, 1, rgb(196, 160, 70, 160));
}

void paintCard(Canvas& c, Job& job) {
    static const std::map<std::string, int> classes = {{"rifle", 1}, {"swat", 2},   {"sniper", 3}, {"scout", 4},
                                                       {"ranger", 5}, {"medic", 6}, {"fire", 7},   {"hitman", 8}};
    // Both arrays are in the order of the class numbers and are read at cls - 1, so a new class
    // needs an entry in the same place in both.
    static const char* names[8] = {"MARC", "KATE", "DEAN", "SUZY", "TURB", "NIA", "PYROID", "AGENT 32"};
    static const char* lines[8] = {
        "Steady rifle fire at a medium range.\nThe backbone of every squad.",
        "Very short reach, heavy shotgun hits.\nCharges into close fights.",
        "Long, narrow reach and a fast bullet.\nSlow to reload.",
        "Fast on foot with a light gun.\nSlows down while she fires.",
        "Tough, with a wide machine-gun reach.\nSlow but hard to stop.",
        "Heals the squad instead of shooting.\nKeep her close to the front.",
        "Flames that grow as they fly and set\nenemies burning. Short life.",
        "Hidden until he fires. Deadly single\nshots; visible for a moment after.",
    };
    const int cls = classes.at(job.str(1));
    const std::string lang = job.str(2);
    c.fillRoundRect(0, 0, W(c), H(c), 10, rgb(196, 160, 70));
    c.gradientRoundRect(3, 3, W(c) - 6, H(c) - 6, 8, rgb(36, 50, 84), rgb(16, 22, 40));
    // The figure's column runs from x 10 to 120; the figure stands at 65, its middle, and the text
    // starts at 134, clear of it.
    c.fillRoundRect(10, 10, 110, H(c) - 20, 8, mix(classAccent(cls), rgb(20, 30, 60), 0.7f));
    UnitLook look;
    look.unitClass = cls;
    look.leader = true;
    drawStandingFigure(c, look, 0, 1.9f, 65, H(c) - 18);
    TextPainter& t = *job.context.text;
    t.draw(c, className(cls), 20, 134, 18, rgb(255, 214, 80), 0.0f, 0.0f, kTextOutline, 2);
    t.draw(c, names[cls - 1], 13, 134, 46, rgb(150, 200, 255), 0.0f, 0.0f);
    // The same English lines go on the cards of the three languages; the capture changes nothing
    // but the tag in the corner.
    t.draw(c, lines[cls - 1], 12, 134, 70, rgb(235, 235, 235), 0.0f, 0.0f);
    // The set the card belongs to, so a wrong language set shows at once.
    std::string tag = lang == "kr" ? "KR" : (lang == "jp" ? "JP" : "EN");
    // The plate spans W - 40 to W - 10 and H - 24 to H - 8, so the tag's point at W - 25, H - 16
    // is its centre. Move the two together.
    c.fillRoundRect(W(c) - 40, H(c) - 24, 30, 16, 4, rgb(0, 0, 0, 120));
    t.draw(c, tag, 10, W(c) - 25, H(c) - 16, rgb(200, 200, 200), 0.5f, 0.5f);
}

void paintShopButton(Canvas& c, Job& job) {
    const bool gold = job.entry.name == "button_shopgold.png";
    buttonFace(c, gold ? ButtonStyle::Gold : ButtonStyle::Green, 10);
    if (gold) {
        // A small pile: a later coin lies 3 to the right and 5 higher and covers part of the one
        // before, so the loop's order decides which is on top. The notes below are stacked the
        // same way, 4 apart in height.
        for (int i = 0; i < 3; ++i) iconCoin(c, 6 + i * 3.0f, 18 - i * 5.0f, 20);
    } else {
        for (int i = 0; i < 3; ++i) iconNote(c, 5 + i * 3.0f, 16 - i * 4.0f, 24);
    }
    // The price tag on the right, under the label the game draws.
    c.fillRoundRect(W(c) - 70, gold ? H(c) - 18 : 16, 64, 16, 6, rgb(0, 0, 0, 60));
}

void paintArrowLeft(Canvas& c, Job&) {
    // Drawn and outlined on a canvas of its own, so the outline follows the arrow's shape alone
    // before the result is laid on the picture.
    Canvas a(c.width(), c.height());
    a.fillPolygon(chevronLeftPoints(W(c) / 2, H(c) / 2, 28, 52, 11), rgb(255, 214, 40));
    a.outline(kTextOutline);
    a.outline(kTextOutline);
    c.blit(a, 0, 0);
}

void paintListRow(Canvas& c, Job& job) {
    // A friend who is resting gets the grey row, others the blue one with a gold frame. The
    // colours are slightly translucent, so the popup behind shows through.
    const bool rest = job.entry.name == "list_friendtime.png";
    c.fillRoundRect(0, 0, W(c), H(c), 8, rest ? rgb(60, 60, 66, 220) : rgb(150, 120, 50, 230));
    c.gradientRoundRect(1.5f, 1.5f, W(c) - 3, H(c) - 3, 7, rest ? rgb(90, 92, 100, 220) : rgb(70, 96, 150, 230),
                        rest ? rgb(60, 62, 70, 220) : rgb(40, 56, 96, 230));
}

// ------------------------------------------------------------------ HUD

void paintPauseButton(Canvas& c, Job&) {
    const float r = W(c) / 2 - 1;
    c.fillEllipse(W(c) / 2, H(c) / 2, r, r, rgb(14, 18, 30, 220));
    c.fillEllipse(W(c) / 2, H(c) / 2, r - 2, r - 2, rgb(60, 70, 96, 220));
    // The two bars run from -7 to -2 and from 2 to 7 around the middle, which leaves an even gap
    // of 4.
    c.fillRoundRect(W(c) / 2 - 7, H(c) / 2 - 8, 5, 16, 1.5f, kWhite);
    c.fillRoundRect(W(c) / 2 + 2, H(c) / 2 - 8, 5, 16, 1.5f, kWhite);
}

void paintWaveStrip(Canvas& c, Job& job) {
    const std::string name = job.entry.name;
    // Writes column 0 alone, so these pictures are expected to be one pixel wide; further columns
    // would stay as they were. The gradient divides by the height less one to reach its end colour
    // in the last row, so it needs at least two rows.
    for (int y = 0; y < c.height(); ++y) {
        Color col;
        if (name == "wavebg.png")
            col = (y == 0 || y == c.height() - 1) ? rgb(200, 200, 210, 230) : rgb(24, 26, 34, 220);
        else if (name == "wavein.png")
            col = mix(rgb(130, 255, 240), rgb(0, 170, 200), y / (H(c) - 1));
        else
            col = rgb(255, 255, 255);
        c.set(0, y, col);
    }
}

void paintWindArrow(Canvas& c, Job&) {
    Canvas a(c.width(), c.height());
    a.fillPolygon(arrowDownPoints(W(c) / 2, 4, H(c) - 4, 12, 5), rgb(150, 220, 255));
    a.outline(kTextOutline);
    c.blit(a, 0, 0);
}

void paintWindSymbol(Canvas& c, Job&) {
    for (int i = 0; i < 3; ++i) {
        // Three strokes of 18, 14 and 10 pixels, 4.5 apart. The ring at the end sits 1.8 higher,
        // about its own radius, so the stroke runs into its lower edge like a curl.
        const float y = 3.5f + i * 4.5f, len = 18 - i * 4;
        c.line(2, y, 2 + len, y, 1.8f, rgb(220, 240, 255));
        c.ring(2 + len, y - 1.8f, 2, 2, 1.2f, rgb(220, 240, 255));
    }
}

void paintHighScore(Canvas& c, Job& job) {
    const bool white = job.entry.name == "highscorew.png";
    // A star with twelve points: 24 corners, 15 degrees apart, alternating between the full radius
    // and 82 percent of it. Width and height are scaled separately, so it fills a canvas that
    // isn't square.
    std::vector<Pt> burst;
    for (int i = 0; i < 24; ++i) {
        const float a = i * kPi / 12;
        const float r = (i % 2) ? 0.82f : 1.0f;
        burst.push_back({W(c) / 2 + std::cos(a) * (W(c) / 2 - 1) * r, H(c) / 2 + std::sin(a) * (H(c) / 2 - 1) * r});
    }
    // The white version is the same outline without text, so at the same canvas size it covers the
    // red one exactly.
    if (white) {
        c.fillPolygon(burst, kWhite);
        return;
    }
    c.fillPolygon(burst, rgb(200, 30, 30));
    c.fillEllipse(W(c) / 2, H(c) / 2, W(c) / 2 - 8, H(c) / 2 - 5, rgb(236, 60, 40));
    job.context.text->drawFit(c, "NEW HIGH\nSCORE", 10, W(c) - 26, W(c) / 2, H(c) / 2, rgb(255, 236, 120),
                              kTextOutline, 1);
}

void paintShareMark(Canvas& c, Job& job) {
    c.fillRoundRect(0, 0, W(c), H(c), 6, rgb(120, 60, 0));
    c.gradientRoundRect(1, 1, W(c) - 2, H(c) - 2, 5, rgb(255, 224, 100), rgb(230, 150, 30));
    // The amount is plain text in the picture, not read from a value, so it has to be edited here
    // to show a different one.
    job.context.text->drawFit(c, "+1000 G", 10, W(c) - 6, W(c) / 2, H(c) / 2, kWhite, rgb(110, 50, 0), 1);
}

void paintBanner(Canvas& c, Job& job, const std::string& text, Color a, Color b, Color ink, int size) {
    // A slanted band whose upper edge is shifted 14 to the right. The dark shape in a shade of b
    // shows as a border round the smaller one in a; the lower half then gets a veil of b, which
    // gives the band its two tones.
    c.fillPolygon({{14, 0}, {W(c), 0}, {W(c) - 14, H(c)}, {0, H(c)}}, shade(b, 0.6f));
    c.fillPolygon({{16, 2}, {W(c) - 3, 2}, {W(c) - 16, H(c) - 2}, {3, H(c) - 2}}, a);
    c.fillRect(14, H(c) / 2, W(c) - 28, H(c) / 2 - 3, withAlpha(b, 120));
    job.context.text->drawFit(c, text, size, W(c) - 40, W(c) / 2, H(c) / 2, ink, kTextOutline, 2);
}

void paintCommanderBanner(Canvas& c, Job& job) {
    paintBanner(c, job, "COMMANDER CHANGED", rgb(40, 90, 200), rgb(20, 40, 110), rgb(255, 214, 80), 20);
}

void paintBestCondition(Canvas& c, Job& job) {
    static const char* effects[12] = {"CMDR HP x2  ATK x1.2", "CMDR HP x5",     "CMDR ATK x3",
                                      "RESCUES +2",           "ALLIES +5",      "RESCUED EXP HIGH",
                                      "RESCUED EXP UP",       "SOLDIER HP x3",  "SOLDIER ATK x2",
                                      "SOLDIER HP x2  ATK x1.2", "ALL HP x2",   "ALL ATK x1.5"};
    // The captures are two digits, from 00 to 11, and stoi reads them as decimal, so 08 gives 8.
    // The number is the index into the effects.
    const int k = job.num(1);
    c.fillRoundRect(0, 0, W(c), H(c), 10, rgb(120, 40, 0));
    c.gradientRoundRect(2, 2, W(c) - 4, H(c) - 4, 8, rgb(255, 170, 50), rgb(210, 70, 10));
    c.fillPolygon(starPoints(20, H(c) / 2, 13, 5.5f), rgb(255, 240, 120));
    TextPainter& t = *job.context.text;
    // Both lines are centred 10 to the right of the middle, because the star takes up the left end
    // as far as x 33.
    t.draw(c, "BEST CONDITION", 10, W(c) / 2 + 10, 11, rgb(255, 245, 200), 0.5f, 0.5f, rgb(110, 40, 0), 1);
    // The pattern already keeps k below 12; if it were widened without new texts, entry 0 would be
    // shown rather than memory past the array.
    t.drawFit(c, effects[k < 12 ? k : 0], 15, W(c) - 50, W(c) / 2 + 10, 29, kWhite, kTextOutline, 2);
}

void paintBossWarning(Canvas& c, Job& job) {
    c.fillRoundRect(0, 0, W(c), H(c), 8, rgb(60, 0, 0, 200));
    c.fillRoundRect(3, 3, W(c) - 6, H(c) - 6, 6, rgb(170, 10, 10, 200));
    TextPainter& t = *job.context.text;
    t.draw(c, "WARNING!", 24, W(c) / 2, 20, rgb(255, 230, 80), 0.5f, 0.5f, kTextOutline, 2);
    t.draw(c, "THE BOSS IS COMING", 12, W(c) / 2, 43, kWhite, 0.5f, 0.5f, kTextOutline, 1);
}

void paintBossStripe(Canvas& c, Job& job) {
    const bool card = job.entry.name == "effect_bossillubg.png";
    c.fillRect(0, 0, W(c), H(c), card ? rgb(40, 6, 8, 230) : rgb(120, 0, 0, 150));
    // A stripe leans to the right by the canvas's height, so the first starts that far to the
    // left: at a height of 60 it runs from -60 at the bottom to 0 at the top and fills the upper
    // left corner. Stripes of 18 every 36 leave equal gaps.
    for (float x = -H(c); x < W(c); x += 36)
        c.fillPolygon({{x, H(c)}, {x + 18, H(c)}, {x + 18 + H(c), 0}, {x + H(c), 0}},
                      card ? rgb(90, 14, 18, 200) : rgb(220, 170, 0, 110));
    // The gold edges follow the stripes and cover their ends.
    c.fillRect(0, 0, W(c), 4, rgb(255, 210, 60));
    c.fillRect(0, H(c) - 4, W(c), 4, rgb(255, 210, 60));
}

void paintBossIllustration(Canvas& c, Job& job) {
    // The pattern admits 1 to 8, which is the range of the class numbers, so the capture is used
    // as the class directly.
    const int cls = job.num(1);
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays start 22.5 degrees apart and are half as wide, so rays and gaps are equal.
        // They are 200 long and run off a smaller canvas, where the edge cuts them.
        const float a0 = i * kPi / 8, a1 = a0 + kPi / 16;
        c.fillPolygon({{W(c) / 2, H(c) / 2},
                       {W(c) / 2 + std::cos(a0) * 200, H(c) / 2 + std::sin(a0) * 200},
                       {W(c) / 2 + std::cos(a1) * 200, H(c) / 2 + std::sin(a1) * 200}},
                      rgb(200, 40, 30, 140));
    }
    // Lies over the point where the rays meet and under the figure, which is painted last.
    glow(c, W(c) / 2, H(c) / 2, 80, 80, rgb(255, 200, 80, 160));
    UnitLook look;
    look.enemy = true;
    look.leader = true;
    look.unitClass = cls;
    drawStandingFigure(c, look, 0, 4.0f, W(c) / 2, H(c) - 8);
}

void paintTutoArrow(Canvas& c, Job&) {
    Canvas a(c.width(), c.height());
    // Half the width less 4, and a few pixels free above and below, leave room for the two outline
    // passes.
    a.fillPolygon(arrowDownPoints(W(c) / 2, 3, H(c) - 4, W(c) / 2 - 4, 9), rgb(255, 214, 40));
    a.outline(kTextOutline);
    a.outline(kTextOutline);
    c.blit(a, 0, 0);
}

void paintHand(Canvas& c, Job&) {
    Canvas a(c.width(), c.height());
    const Color skin = rgb(250, 220, 190);
    // The parts overlap and share one colour, so they merge into one hand. The positions are
    // fixed: the hand takes x 4 to 38 and y 2 to 60, and the canvas has to be larger than that.
    a.fillRoundRect(16, 2, 10, 34, 5, skin);  // the pointing finger
    a.fillRoundRect(6, 26, 32, 30, 10, skin);
    a.fillRoundRect(4, 30, 8, 16, 4, skin);
    for (int i = 0; i < 3; ++i) a.fillRect(14 + i * 8, 30, 0.8f, 10, rgb(200, 160, 130));
    a.fillRect(10, 54, 26, 6, rgb(40, 90, 200));
    // Outlined once, after the parts are joined; an outline per part would draw lines across the
    // hand.
    a.outline(kTextOutline);
    c.blit(a, 0, 0);
}

// A small battle sketch: a unit of each side with range boxes.
void sketchRange(Canvas& c, float ux, float uy, bool enemyBox, float scale) {
    // The offsets below are multiplied by the scale, so the sketch grows and shrinks around the
    // point (ux, uy), where the player's unit stands.
    UnitLook me;
    me.unitClass = 1;
    UnitLook foe;
    foe.enemy = true;
    foe.unitClass = 1;
    // Changes the colour alone: the red box lies in the same place as the blue one, between the
    // two units.
    const Color box = enemyBox ? rgb(255, 0, 0, 70) : rgb(0, 97, 255, 70);
    // At scale 1 the box runs from 12 to 82 right of the unit, so the enemy at 60 stands inside
    // it.
    c.fillRect(ux + 12 * scale, uy - 36 * scale, 70 * scale, 34 * scale, box);
    drawStandingFigure(c, me, 0, scale, ux, uy);
    drawStandingFigure(c, foe, 1, scale, ux + 60 * scale, uy - 6 * scale);
    // Three dashes of 6 with gaps of 6, from 18 to 48, mark the shots on their way to the enemy.
    for (int i = 0; i < 3; ++i)
        c.line(ux + (18 + i * 12) * scale, uy - 22 * scale, ux + (24 + i * 12) * scale, uy - 22 * scale, 2 * scale,
               rgb(255, 230, 80));
}

void paintTutoPicture(Canvas& c, Job& job) {
    const std::string name = job.entry.name;
    if (name == "tuto6.png") {
        for (int x = 0; x < c.width(); ++x) {
            // The strength of the band: 0 at the outermost columns, rising to 1 over 60 pixels. At
            // x 30 it is 0.5, which halves the alpha of the lines from 230 to 115 and of the
            // ground from 200 to 100.
            const float edge = std::min(1.0f, std::min(x, c.width() - 1 - x) / 60.0f);
            for (int y = 0; y < c.height(); ++y) {
                const bool line = y < 4 || y >= c.height() - 4;
                c.set(x, y, line ? rgb(255, 210, 60, static_cast<int>(230 * edge))
                                 : rgb(10, 20, 50, static_cast<int>(200 * edge)));
            }
        }
        return;
    }
    panel(c, false);
    TextPainter& t = *job.context.text;
    if (name == "tuto4.png") {
        sketchRange(c, 40, 90, false, 1.0f);
        t.drawFit(c, "Your squad fires by itself\nat enemies in its range.", 11, W(c) - 16, W(c) / 2, 108,
                  kWhite, kTextOutline, 1);
    } else {
        // The game prints its tap prompt across the lower band, in the
        // device's language: the sketch and the caption keep above it.
        sketchRange(c, 24, 50, true, 0.85f);
        t.drawFit(c, "Enemies have a red range.\nStay out of it!", 11, 150, 188, 29, kWhite, kTextOutline, 1);
    }
}

// ------------------------------------------------------------------ pages

struct PageText {
    const char* title;
    const char* body;
};

// Read by paintHelpPage and paintTutorialPage at the file's number less one. The order must match
// the cases in drawPageSketch, where page 4 is the default, or a text would stand beside the wrong
// picture.
const PageText kPages[5] = {
    {"SWIPE TO MOVE", "Swipe up, down, left or right.\nThe whole squad follows."},
    {"RESCUE ALLIES", "Walk into a soldier who waits\nfor rescue: he joins the squad."},
    {"AUTO FIRE", "Units shoot by themselves at\nenemies inside their range box."},
    {"WAVES AND BOSSES", "Defeat enemies to call the boss.\nBeat the boss for the next wave."},
    {"HAZARDS", "Mud slows, poison and fire hurt.\nClouds heal. Beware air strikes!"},
};

void drawPageSketch(Canvas& c, TextPainter& t, int page, float x, float y, float w, float h) {
    bool helpText = false;  // the rescue sketch's bubble gets its word last
    // The sketches are placed from the middle of the box they are given, which lets the narrow
    // help page and the wider tutorial page share them.
    const float cx = x + w / 2, cy = y + h / 2;
    c.fillRoundRect(x, y, w, h, 8, rgb(90, 140, 70));
    for (float gx = x + 8; gx < x + w - 4; gx += 16)
        for (float gy = y + 8; gy < y + h - 4; gy += 16) c.fillRect(gx, gy, 1, 1, rgb(120, 170, 90));
    UnitLook me;
    me.unitClass = 1;
    me.leader = true;
    switch (page) {
    case 0: {
        drawStandingFigure(c, me, 0, 1.2f, cx, cy + 22);
        const Color ink = rgb(255, 214, 40);
        // As large as the target, so the same coordinates apply. Outlined separately, the arrows
        // get their rim without the ground and the figure being touched.
        Canvas arrows(c.width(), c.height());
        arrows.fillPolygon(arrowDownPoints(cx, cy + 26, cy + 50, 9, 3.5f), ink);
        // The downward arrow's shape turned over by hand: a shaft 3.5 to either side of the middle
        // and a head 9 to either side. The two sideways arrows below swap x and y and mirror each
        // other.
        arrows.fillPolygon({{cx - 3.5f, cy - 30}, {cx + 3.5f, cy - 30}, {cx + 3.5f, cy - 44}, {cx + 9, cy - 44},
                            {cx, cy - 56}, {cx - 9, cy - 44}, {cx - 3.5f, cy - 44}},
                           ink);
        arrows.fillPolygon({{cx + 24, cy - 3.5f}, {cx + 24, cy + 3.5f}, {cx + 40, cy + 3.5f}, {cx + 40, cy + 9},
                            {cx + 52, cy}, {cx + 40, cy - 9}, {cx + 40, cy - 3.5f}},
                           ink);
        arrows.fillPolygon({{cx - 24, cy - 3.5f}, {cx - 24, cy + 3.5f}, {cx - 40, cy + 3.5f}, {cx - 40, cy + 9},
                            {cx - 52, cy}, {cx - 40, cy - 9}, {cx - 40, cy - 3.5f}},
                           ink);
        arrows.outline(kTextOutline);
        c.blit(arrows, 0, 0);
        break;
    }
    case 1: {
        drawStandingFigure(c, me, 0, 1.2f, cx - 35, cy + 24);
        UnitLook captive;
        captive.unitClass = 6;
        drawStandingFigure(c, captive, 1, 1.2f, cx + 35, cy + 24);
        // The bubble spans cx + 14 to cx + 58 and cy - 40 to cy - 22, so the word set later at cx
        // + 36, cy - 31 is in its centre. The tail starts one pixel inside, which hides the joint.
        c.fillRoundRect(cx + 14, cy - 40, 44, 18, 6, kWhite);
        c.fillPolygon({{cx + 30, cy - 23}, {cx + 38, cy - 23}, {cx + 33, cy - 16}}, kWhite);
        helpText = true;
        c.line(cx - 12, cy + 10, cx + 12, cy + 10, 3, rgb(255, 214, 40));
        c.fillPolygon({{cx + 12, cy + 4}, {cx + 20, cy + 10}, {cx + 12, cy + 16}}, rgb(255, 214, 40));
        break;
    }
    case 2:
        // This one is placed from the left edge. At this scale the box ends about 116 pixels in,
        // so it fits both the 170 of the help page and the 280 of the tutorial page.
        sketchRange(c, x + 22, cy + 28, false, 1.15f);
        break;
    case 3: {
        UnitLook boss;
        boss.enemy = true;
        boss.leader = true;
        boss.unitClass = 5;
        // A red patch under the boss, painted first so that the figure stands on it.
        c.fillEllipse(cx, cy + 26, 22, 7, rgb(220, 30, 30, 180));
        drawStandingFigure(c, boss, 0, 1.6f, cx, cy + 28);
        break;
    }
    // The last page gathers the hazards in one picture: a brown puddle, a green one with bubbles,
    // a flame over a dark barrel and, above them, a body on two wheels.
    default: {
        c.fillEllipse(cx - 40, cy + 10, 22, 14, rgb(110, 78, 44));
        c.fillEllipse(cx + 5, cy + 12, 20, 13, rgb(120, 200, 60, 220));
        for (int i = 0; i < 4; ++i) c.fillEllipse(cx - 6 + i * 7, cy + 6 - (i % 2) * 6, 3, 3, rgb(190, 250, 120));
        c.fillRoundRect(cx + 32, cy - 2, 20, 30, 3, rgb(60, 60, 66));
        c.fillPolygon({{cx + 34, cy + 10}, {cx + 42, cy - 22}, {cx + 50, cy + 10}}, rgb(255, 150, 30, 230));
        c.fillRoundRect(cx - 40, cy - 44, 60, 18, 5, rgb(96, 110, 60));
        c.fillEllipse(cx - 30, cy - 26, 5, 5, rgb(30, 30, 30));
        c.fillEllipse(cx + 10, cy - 26, 5, 5, rgb(30, 30, 30));
        break;
    }
    }
    if (helpText) t.draw(c, "HELP!", 11, cx + 36, cy - 31, rgb(200, 30, 30), 0.5f, 0.5f);
}

void paintHelpPage(Canvas& c, Job& job) {
    // The pattern admits 1 to 5, so the index stays within kPages; widening it needs more pages
    // there first.
    const int page = job.num(1) - 1;
    c.fillRoundRect(0, 0, W(c), H(c), 10, rgb(120, 96, 40));
    c.gradientRoundRect(2, 2, W(c) - 4, H(c) - 4, 9, rgb(250, 244, 226), rgb(226, 214, 184));
    drawPageSketch(c, *job.context.text, page, 10, 10, 170, H(c) - 20);
    TextPainter& t = *job.context.text;
    // The text is centred at 282 and at most 180 or 186 wide, so it starts no further left than
    // 189, beyond the sketch that ends at 180.
    t.drawFit(c, kPages[page].title, 17, 180, 282, 40, rgb(180, 60, 10));
    t.drawFit(c, kPages[page].body, 11, 186, 282, 92, rgb(40, 40, 50));
    t.draw(c, std::to_string(page + 1) + " / 5", 10, 282, H(c) - 18, rgb(120, 110, 90), 0.5f, 0.5f);
}

void paintTutorialPage(Canvas& c, Job& job) {
    const int page = job.num(1) - 1;
    // Used for the tag alone; title and body are the same English text in the three language sets.
    const std::string lang = job.str(2);
    c.fillRoundRect(0, 0, W(c), H(c), 12, rgb(196, 160, 70));
    c.gradientRoundRect(3, 3, W(c) - 6, H(c) - 6, 10, rgb(250, 244, 226), rgb(226, 214, 184));
    TextPainter& t = *job.context.text;
    t.drawFit(c, kPages[page].title, 22, 300, W(c) / 2, 30, rgb(180, 60, 10), rgb(255, 255, 255), 1);
    // The sketch takes y 52 to 192, between the title at 30 and the text at 222.
    drawPageSketch(c, *job.context.text, page, 90, 52, 280, 140);
    t.drawFit(c, kPages[page].body, 14, 300, W(c) / 2, 222, rgb(40, 40, 50));
    t.draw(c, std::to_string(page + 1) + " / 5", 11, 60, H(c) - 22, rgb(120, 110, 90), 0.5f, 0.5f);
    const std::string tag = lang == "kr" ? "KR" : (lang == "jp" ? "JP" : "EN");
    c.fillRoundRect(W(c) - 48, 12, 34, 18, 5, rgb(0, 0, 0, 90));
    t.draw(c, tag, 11, W(c) - 31, 21, kWhite, 0.5f, 0.5f);
}

}  // namespace

// Connects file names to the painters above. A rule pairs a pattern with a painter wrapped by
// image(), and the pattern's captures reach the painter through job.str() and job.num(). Several
// painters look their name up in a table with at() or fall through to a default branch, so a name
// added here usually needs an entry or a branch there too.
void addInterfaceRules(std::vector<Rule>& rules) {
    auto exact = [&](const std::string& name, Painter p) {
        std::string escaped;
        for (char ch : name) {
            // An unescaped dot would match any character, so the rule would accept more than the
            // one name. The dot is the one special character handled; a name with a plus sign or
            // brackets would need more.
            if (ch == '.') escaped += "\\.";
            else escaped += ch;
        }
        // Anchored at both ends, so button_start.png doesn't also claim a longer name that
        // contains it.
        rules.push_back({Pattern("^" + escaped + "$"), image(std::move(p))});
    };
    for (const auto& entry : plainButtons()) exact(entry.first, paintPlainButton);
    for (const char* n : {"button_lvup.png", "button_unlock.png", "button_continue.png"}) exact(n, paintPriceButton);
    rules.push_back({Pattern(R"(^button_(music|musicoff|fx|fxoff|howtoplay|shop|gamecenterand|moregames)\.png$)"),
                     image(paintRoundButton)});
    exact("title_background.png", paintTitleBackground);
    exact("title_toploop.png", paintTopLoop);
    // The captures go unused: paintLogoWord works from the whole name, and its table must cover
    // the names given here except quarnvex.
    rules.push_back({Pattern(R"(^titlelogo_(quarnvex|vorlesk|olts|n|a|e)\.png$)"), image(paintLogoWord)});
    exact("titlelogo_white.png", [](Canvas& c, Job&) { glow(c, W(c) / 2, H(c) / 2, W(c) / 2, H(c) / 2, kWhite); });
    // Opaque black between its gold edges, so that the intro's first word,
    // turned black on it, disappears into it.
    exact("titlelogo_blackbar.png", [](Canvas& c, Job&) {
        // One column again, as in paintWaveStrip: two gold rows at the top, two at the bottom and
        // black between.
        for (int y = 0; y < c.height(); ++y) c.set(0, y, (y < 2 || y >= c.height() - 2) ? rgb(200, 160, 60) : rgb(0, 0, 0));
    });
    exact("black.png", [](Canvas& c, Job&) { c.clear(rgb(0, 0, 0)); });
    exact("logo.png", paintLogoCard);
    exact("present.png", paintPresentCard);
    exact("loading.png", paintLoading);
    exact("icon_gold.png", paintCurrencyIcon);
    exact("icon_buck.png", paintCurrencyIcon);
    rules.push_back({Pattern(R"(^title_(rifle|swat|sniper|scout|ranger|medic)([1-4])\.png$)"),
                     image(paintTitleCommander)});
    // The digit after the class keeps portraits apart from the cards in the next rule, which have
    // an underscore and a language there; no name fits both.
    rules.push_back({Pattern(R"(^cmd_(rifle|swat|sniper|scout|ranger|medic|fire|hitman)([1-4])\.png$)"),
                     image(paintPortrait)});
    rules.push_back({Pattern(R"(^cmd_(rifle|swat|sniper|scout|ranger|medic|fire|hitman)_(kr|en|jp)\.png$)"),
                     image(paintCard)});
    for (const char* n : {"table_background.png", "tablesmall_background.png", "yesno_background.png"})
        exact(n, paintPanel);
    for (const char* n : {"title_commander.png", "shop_title.png", "title_howtoplay.png", "gamecenter_title.png",
                          "title_friend.png", "title_pause.png", "title_result.png"})
        exact(n, paintRibbon);
    exact("cmd_bottom.png", paintPlate);
    exact("cmd_condition.png", paintConditionMark);
    exact("tuto_arrow2.png", paintHintArrowUp);
    exact("cmd_info.png", paintInfoPanel);
    exact("button_shopgold.png", paintShopButton);
    exact("button_shopbuck.png", paintShopButton);
    exact("arrow.png", paintArrowLeft);
    rules.push_back({Pattern(R"(^howtoplay_0([1-5])\.png$)"), image(paintHelpPage)});
    rules.push_back({Pattern(R"(^tutohow0([1-5])_(kr|en|jp)\.png$)"), image(paintTutorialPage)});
    exact("list_friend.png", paintListRow);
    exact("list_friendtime.png", paintListRow);
    exact("button_pause.png", paintPauseButton);
    for (const char* n : {"wavebg.png", "wavein.png", "wavewhite.png"}) exact(n, paintWaveStrip);
    exact("weather_arrow.png", paintWindArrow);
    exact("weather_windsymbol.png", paintWindSymbol);
    exact("highscore.png", paintHighScore);
    exact("highscorew.png", paintHighScore);
    exact("icon_share.png", paintShareMark);
    exact("effect_cmd.png", paintCommanderBanner);
    // Written out as 00 to 09, 10 and 11 so that the number can't exceed the twelve effects.
    rules.push_back({Pattern(R"(^effect_bestcondition(0[0-9]|1[01])\.png$)"), image(paintBestCondition)});
    exact("effect_boss.png", paintBossWarning);
    exact("effect_bossbg.png", paintBossStripe);
    exact("effect_bossillubg.png", paintBossStripe);
    rules.push_back({Pattern(R"(^BB1_([1-8])\.png$)"), image(paintBossIllustration)});
    exact("tuto_arrow.png", paintTutoArrow);
    exact("tuto_hand.png", paintHand);
    // paintTutoPicture tests for tuto6 and tuto4 and treats the rest as tuto5, so a further name
    // in this list would get the picture with the red range.
    for (const char* n : {"tuto4.png", "tuto5.png", "tuto6.png"}) exact(n, paintTutoPicture);
}

}  // namespace assetgen
