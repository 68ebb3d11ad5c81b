#pragma once
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "tools/assetgen/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// SDL_ttf and FreeType share state between fonts: every call into them takes
// this lock, so the generator's worker threads may draw text.
std::recursive_mutex& ttfLock();

// Draws captions into images with one TrueType font (the pack's caption
// font), at any pixel size, with an optional dark outline. Text may hold
// line breaks. Fonts are opened on first use and closed with the object.
// Safe to share between threads.
class TextPainter {
public:
    explicit TextPainter(std::string fontPath) : m_path(std::move(fontPath)) {}
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ready();
    const std::string& fontPath() const { return m_path; }

    // Width and height of the text block in pixels (without outline).
    Pt measure(const std::string& text, int size);
    // Draws the block with its anchor point (ax, ay in 0..1 of the block)
    // at (x, y); lines align the way the anchor does (left, centre, right).
    void draw(Canvas& canvas, const std::string& text, int size, float x, float y, Color fill,
              float ax = 0.5f, float ay = 0.5f, Color outline = Color{0, 0, 0, 0}, int outlinePx = 0);
    // As draw, but shrinks the size until the block is at most maxWidth wide.
    void drawFit(Canvas& canvas, const std::string& text, int size, float maxWidth, float x, float y, Color fill,
                 Color outline = Color{0, 0, 0, 0}, int outlinePx = 0);

private:
    TTF_Font* font(int size, int outline);

    std::string m_path;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;
};

}  // namespace assetgen
