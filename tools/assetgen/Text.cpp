/*
 * Renders captions with SDL_ttf and blends them onto a Canvas line by line. Text is split at line
 * breaks, measured with the plain font and placed by its anchor; glyphs are rendered in white so
 * that their alpha can serve as coverage for any colour. Opened fonts are cached by size and
 * outline width. One process-wide lock guards the cache and the library calls, and it is recursive
 * because methods holding it call one another. SDL_ttf must be initialised before a font is
 * requested.
 */
#include "tools/assetgen/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {
// The result has at least one entry: empty text gives one empty line, and a trailing break adds
// another, so both count towards the height.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char ch : text) {
        if (ch == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    lines.push_back(cur);
    return lines;
}

// Blends a white-on-transparent glyph surface onto the canvas in `c`.
void paintSurface(Canvas& canvas, SDL_Surface* s, int x, int y, Color c) {
    // The conversion fixes the byte order so that alpha is the fourth byte of a pixel on any host.
    // The copy is freed here; the surface passed in still belongs to the caller.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return;
    for (int sy = 0; sy < conv->h; ++sy) {
        // Rows are stepped by pitch, since SDL may pad them beyond the width.
        const uint8_t* row = static_cast<const uint8_t*>(conv->pixels) + sy * conv->pitch;
        for (int sx = 0; sx < conv->w; ++sx) {
            const uint8_t a = row[sx * 4 + 3];
            if (a) canvas.blend(x + sx, y + sy, c, a / 255.0f);
        }
    }
    SDL_FreeSurface(conv);
}
}  // namespace

std::recursive_mutex& ttfLock() {
    static std::recursive_mutex lock;
    return lock;
}

TextPainter::~TextPainter() {
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    for (auto& entry : m_fonts)
        if (entry.second) TTF_CloseFont(entry.second);
}

bool TextPainter::ready() {
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    return font(12, 0) != nullptr;
}

TTF_Font* TextPainter::font(int size, int outline) {
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    const auto key = std::make_pair(size, outline);
    auto it = m_fonts.find(key);
    // A null from a failed open is returned as well, so a missing font is not tried again for that
    // size.
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(m_path.c_str(), size);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
        // The outline is a setting of the font itself, so outlined text needs its own font object
        // and its own key.
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    m_fonts[key] = f;
    return f;
}

Pt TextPainter::measure(const std::string& text, int size) {
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    TTF_Font* f = font(size, 0);
    if (!f) return {0, 0};
    int maxW = 0;
    const auto lines = splitLines(text);
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        maxW = std::max(maxW, w);
    }
    return {static_cast<float>(maxW), static_cast<float>(TTF_FontLineSkip(f) * static_cast<int>(lines.size()))};
}

void TextPainter::draw(Canvas& canvas, const std::string& text, int size, float x, float y, Color fill, float ax,
                       float ay, Color outline, int outlinePx) {
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    TTF_Font* f = font(size, 0);
    if (!f) return;
    TTF_Font* fo = outlinePx > 0 ? font(size, outlinePx) : nullptr;
    const Pt block = measure(text, size);
    const int skip = TTF_FontLineSkip(f);
    const auto lines = splitLines(text);
    const SDL_Color white{255, 255, 255, 255};
    float top = y - ay * block.y;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty()) {
            int w = 0, h = 0;
            TTF_SizeUTF8(f, line.c_str(), &w, &h);
            const float left = x - ax * block.x + (block.x - w) * ax;  // lines follow the anchor
            const int lx = static_cast<int>(std::lround(left));
            const int ly = static_cast<int>(std::lround(top + i * skip));
            if (fo) {
                SDL_Surface* so = TTF_RenderUTF8_Blended(fo, line.c_str(), white);
                if (so) {
                    // The outlined glyphs extend outlinePx further on each side, so they are moved
                    // back by that much. They go first so that the fill covers their middle.
                    paintSurface(canvas, so, lx - outlinePx, ly - outlinePx, outline);
                    SDL_FreeSurface(so);
                }
            }
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), white);
            if (s) {
                paintSurface(canvas, s, lx, ly, fill);
                SDL_FreeSurface(s);
            }
        }
    }
}

void TextPainter::drawFit(Canvas& canvas, const std::string& text, int size, float maxWidth, float x, float y,
                          Color fill, Color outline, int outlinePx) {
    // Tries one size smaller at a time, adding the outline that measure() leaves out. It stops at
    // size 6 even if the text is still too wide.
    std::lock_guard<std::recursive_mutex> guard(ttfLock());
    while (size > 6 && measure(text, size).x + 2 * outlinePx > maxWidth) --size;
    draw(canvas, text, size, x, y, fill, 0.5f, 0.5f, outline, outlinePx);
}

}  // namespace assetgen
