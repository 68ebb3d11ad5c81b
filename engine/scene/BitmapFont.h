#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;
class TextureCache;

// An AngelCode text-format bitmap font (.fnt) with its page images.
class BitmapFont {
public:
    struct Glyph {
        Rect source;  // in the page image, pixels, origin top-left
        float xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // Parses `fntFile` (under the asset root) and loads its pages through
    // `cache`; null (one debug-log line) when the file cannot be used.
    static std::unique_ptr<BitmapFont> load(const std::string& fntFile, TextureCache& cache);
    // Parses the text of a .fnt file; page names are relative to `folder`.
    static std::unique_ptr<BitmapFont> parse(const std::string& text, const std::string& folder,
                                             TextureCache& cache);
    ~BitmapFont();

    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    const Glyph* glyph(unsigned codePoint) const;
    // Borrowed; the font holds a reference on each page.
    Texture* page(int index) const;
    size_t pageCount() const { return m_pages.size(); }

private:
    BitmapFont() = default;
    float m_lineHeight = 0;
    float m_base = 0;
    std::unordered_map<unsigned, Glyph> m_glyphs;
    std::vector<Texture*> m_pages;
};

// A text drawn with a bitmap font. Anchor (0.5, 0.5). Characters the font
// lacks take no space.
class BitmapFontLabel : public Node {
public:
    struct Quad {
        Rect source;   // in the page image
        Point origin;  // bottom-left corner in the label's content space
        int page;
    };

    // Null when the font file cannot be used.
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile, float width = 0,
                                   TextHAlignment alignment = TextHAlignment::Left,
                                   const Point& imageOffset = Point());
    BitmapFontLabel();

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getFontFile() const { return m_fntFile; }
    // Borrowed, owned by the director's font cache.
    const BitmapFont* getFont() const { return m_font; }
    const std::vector<Quad>& getQuads() const { return m_quads; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void layout();
    std::string m_text;
    std::string m_fntFile;
    const BitmapFont* m_font = nullptr;
    float m_width = 0;
    TextHAlignment m_alignment = TextHAlignment::Left;
    Point m_imageOffset;
    std::vector<Quad> m_quads;
};

}  // namespace eng
