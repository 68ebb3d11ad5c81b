#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label;

// Measures a label's text for its content size. The renderer installs one
// that asks the real font; the default estimates from the font size, so
// headless runs still have sizes.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Size measure(const Label& label) = 0;
};

// A text in a TrueType/OpenType font file or in a named system font. UTF-8,
// "\n" breaks lines. Anchor (0.5, 0.5).
class Label : public Node {
public:
    // Null (one debug-log line) when the font file is missing or is no font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // A system font by name ("Marker Felt"); the renderer maps names to
    // installed fonts.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    // An empty label with no font.
    static Label* create();

    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    bool setTTFFont(const std::string& fontFile, float fontSize);
    void setSystemFont(const std::string& fontName, float fontSize);
    const std::string& getFontName() const { return m_font; }
    bool isSystemFont() const { return m_systemFont; }
    float getFontSize() const { return m_fontSize; }

    // A fixed box (0 x 0: the text's own size).
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment a) { m_hAlign = a; ++m_version; }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    void setVerticalAlignment(TextVAlignment a) { m_vAlign = a; ++m_version; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // Colour of the glyphs (white by default); the node colour tints on top.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

    // Sampling of the glyph texture (linear by default).
    void setAliasTexParameters() { m_sampling = Sampling::Nearest; }
    void setAntiAliasTexParameters() { m_sampling = Sampling::Linear; }
    Sampling getSampling() const { return m_sampling; }

    // Not owned; null restores the estimate.
    static void setMeasurer(TextMeasurer* measurer);
    // The measurer in use (borrowed), or null for the estimate.
    static TextMeasurer* getMeasurer();
    // Whether `fontFile` names a usable font file (exists, has a font header).
    static bool isFontFile(const std::string& fontFile);

    void draw(Renderer& renderer, const AffineTransform& world) override;

    // Bumped at every change that alters the glyphs, for renderer caches.
    unsigned getVersion() const { return m_version; }

private:
    void relayout();
    // The end of both create functions: box, alignments, text, autorelease.
    Label* finishCreate(const std::string& text, const Size& dimensions, TextHAlignment hAlign,
                        TextVAlignment vAlign);

    std::string m_text;
    std::string m_font;
    bool m_systemFont = false;
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Color4B m_textColor;
    Sampling m_sampling = Sampling::Linear;
    unsigned m_version = 0;
};

}  // namespace eng
