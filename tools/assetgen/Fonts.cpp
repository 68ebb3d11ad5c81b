// The language fonts (copied from the system's free fonts under the names
// the game asks for) and the bitmap font of the floating numbers.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/Generator.h"

namespace assetgen {

namespace {

// Copies byte by byte in binary mode and replaces an existing target. The target's folder has to
// exist already. An empty source also counts as a failure, because inserting no characters sets
// the stream's fail bit.
bool copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read the font %s\n", from.c_str());
        return false;
    }
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return static_cast<bool>(out);
}

// The bitmap font: the glyphs the damage and heal numbers use.
const char kGlyphs[] = "0123456789+- ";
constexpr int kPageWidth = 256;
constexpr int kPageHeight = 64;
constexpr int kFontSize = 22;
constexpr int kOutline = 2;
constexpr int kSpacing = 2;

struct Glyph {
    char ch = 0;
    int x = 0, y = 0, w = 0, h = 0, advance = 0;
};

// The result of layout: glyph cells in page pixels plus the two line measures that the .fnt file
// needs.
struct NumberFont {
    std::vector<Glyph> glyphs;
    int lineHeight = 0;
    int base = 0;
};

// Opens the caption font twice (plain and outlined) and lays the glyphs out
// row by row on the page. Both the page and the .fnt file come from this
// one layout. The fonts stay owned by the caller.
bool layout(TTF_Font* plain, TTF_Font* outlined, NumberFont& out) {
    // Appends to out.glyphs, so out must start empty. On false it may hold part of the glyphs and
    // must not be used.
    int x = 0, y = 0, rowH = 0, maxH = 0;
    for (const char* p = kGlyphs; *p; ++p) {
        const char text[2] = {*p, 0};
        int w = 0, h = 0, ow = 0, oh = 0;
        if (TTF_SizeUTF8(plain, text, &w, &h) != 0 || TTF_SizeUTF8(outlined, text, &ow, &oh) != 0) return false;
        Glyph g;
        g.ch = *p;
        g.w = ow;
        g.h = oh;
        // The cell has the outlined size, but the advance comes from the plain width, so the dark
        // edges of neighbouring digits can overlap and the numbers stay tight.
        g.advance = w + 1;
        // Starts a new row when the cell would cross the right edge. A cell 18 wide at x = 240
        // would end at 258, past 256, so it moves to x = 0 below the tallest cell of the row.
        if (x + g.w > kPageWidth) {
            x = 0;
            y += rowH + kSpacing;
            rowH = 0;
        }
        if (y + g.h > kPageHeight) return false;
        g.x = x;
        g.y = y;
        x += g.w + kSpacing;
        rowH = std::max(rowH, g.h);
        maxH = std::max(maxH, g.h);
        out.glyphs.push_back(g);
    }
    out.lineHeight = maxH;
    // The plain glyph is painted kOutline pixels down inside its cell, so the baseline moves down
    // by the same amount.
    out.base = TTF_FontAscent(plain) + kOutline;
    return true;
}

// Owns two handles to the same font file, because the outline is a setting of the font object.
// Check ok() before use, and do not copy it: the destructor closes both handles.
struct FontPair {
    TTF_Font* plain = nullptr;
    TTF_Font* outlined = nullptr;
    explicit FontPair(const std::string& path) {
        plain = TTF_OpenFont(path.c_str(), kFontSize);
        outlined = TTF_OpenFont(path.c_str(), kFontSize);
        if (outlined) TTF_SetFontOutline(outlined, kOutline);
    }
    ~FontPair() {
        if (plain) TTF_CloseFont(plain);
        if (outlined) TTF_CloseFont(outlined);
    }
    bool ok() const { return plain && outlined; }
};

void paintGlyph(Canvas& page, SDL_Surface* s, int x, int y, Color c) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return;
    for (int sy = 0; sy < conv->h; ++sy)
        for (int sx = 0; sx < conv->w; ++sx) {
            // RGBA32 puts alpha in the fourth byte on either byte order. Rows are stepped by
            // pitch, as they may be padded. Only the coverage is used; the colour comes from c.
            const uint8_t a = static_cast<const uint8_t*>(conv->pixels)[sy * conv->pitch + sx * 4 + 3];
            if (a) page.blend(x + sx, y + sy, c, a / 255.0f);
        }
    SDL_FreeSurface(conv);
}

bool makePage(Job& job) {
    // Declared before the fonts so that it is destroyed after them: the fonts are closed while the
    // lock is still held. makeFnt relies on the same order.
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    if (job.entry.width != kPageWidth || job.entry.height != kPageHeight) {
        std::fprintf(stderr, "assetgen: fonts/number.png must be %dx%d\n", kPageWidth, kPageHeight);
        return false;
    }
    FontPair fonts(job.context.text->fontPath());
    NumberFont font;
    if (!fonts.ok() || !layout(fonts.plain, fonts.outlined, font)) return false;
    Canvas page(kPageWidth, kPageHeight);
    const SDL_Color white{255, 255, 255, 255};
    for (const Glyph& g : font.glyphs) {
        // The space keeps its cell and its entry in the .fnt file for the advance, but has nothing
        // to paint.
        if (g.ch == ' ') continue;
        const char text[2] = {g.ch, 0};
        // White glyphs with a dark edge: the game tints them per number.
        if (SDL_Surface* o = TTF_RenderUTF8_Blended(fonts.outlined, text, white)) {
            paintGlyph(page, o, g.x, g.y, rgb(30, 20, 20));
            SDL_FreeSurface(o);
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fonts.plain, text, white)) {
            // Shifted by the outline width in both directions, so the white glyph sits in the
            // middle of the dark one painted before it.
            paintGlyph(page, s, g.x + kOutline, g.y + kOutline, rgb(255, 255, 255));
            SDL_FreeSurface(s);
        }
    }
    return page.savePng(job.outPath());
}

// Runs the layout again instead of sharing it with makePage. The two files match because both use
// the same font path, size and glyph list.
bool makeFnt(Job& job) {
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    FontPair fonts(job.context.text->fontPath());
    NumberFont font;
    if (!fonts.ok() || !layout(fonts.plain, fonts.outlined, font)) return false;
    std::ostringstream out;
    out << "info face=\"number\" size=" << kFontSize << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100"
        << " smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing << "," << kSpacing << " outline=" << kOutline << "\n";
    out << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << kPageWidth
        << " scaleH=" << kPageHeight << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    out << "page id=0 file=\"number.png\"\n";
    out << "chars count=" << font.glyphs.size() << "\n";
    for (const Glyph& g : font.glyphs) {
        // The character is written as its number, so '0' becomes 48; without the casts the stream
        // would print the character itself.
        out << "char id=" << static_cast<int>(static_cast<unsigned char>(g.ch)) << " x=" << g.x << " y=" << g.y
            << " width=" << g.w << " height=" << g.h << " xoffset=0 yoffset=0 xadvance=" << g.advance
            << " page=0 chnl=15\n";
    }
    // Binary mode keeps the line ends as single newlines on Windows as well.
    std::ofstream f(job.outPath(), std::ios::binary);
    f << out.str();
    return static_cast<bool>(f);
}

}  // namespace

// Maps output paths to their makers. The patterns are anchored at both ends and escape the dot, so
// each fits one exact path.
void addFontRules(std::vector<Rule>& rules) {
    rules.push_back({Pattern(R"(^fonts/BMHANNA_11yrs\.ttf$)"),
                     [](Job& job) { return copyFile(job.context.fontKorean, job.outPath()); }});
    rules.push_back({Pattern(R"(^fonts/orbitron-black\.otf$)"),
                     [](Job& job) { return copyFile(job.context.fontEnglish, job.outPath()); }});
    rules.push_back({Pattern(R"(^fonts/PixelMplus10-Regular\.ttf$)"),
                     [](Job& job) { return copyFile(job.context.fontJapanese, job.outPath()); }});
    rules.push_back({Pattern(R"(^fonts/number\.png$)"), makePage});
    rules.push_back({Pattern(R"(^fonts/number\.fnt$)"), makeFnt});
}

}  // namespace assetgen
