/*
 * Keeps a label's text, font and box and works out its content size, leaving the glyphs to the
 * renderer. A change of font, text or box runs through relayout, which bumps the version and sets
 * the size from the box, the installed measurer or a rough estimate. The measurer is one pointer
 * shared by all labels.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Renderer.h"

namespace eng {

namespace {

TextMeasurer* g_measurer = nullptr;

// Number of code points of a UTF-8 text.
size_t codePoints(const std::string& s, size_t begin, size_t end) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes count: "é" is C3 A9 and
    // adds 1.
    for (size_t i = begin; i < end; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

Size estimate(const Label& label) {
    const std::string& text = label.getString();
    const float size = label.getFontSize();
    size_t lines = 1, longest = 0, start = 0;
    // Runs one step past the last byte so that the last line, which has no "\n" behind it, is
    // measured too. "ab\ncde" at size 10 has 2 lines, the longest of 3, and gives 18 x 24.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            longest = std::max(longest, codePoints(text, start, i));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    if (text.empty()) return Size(0, 0);
    return Size(0.6f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines));
}

}  // namespace

Label::Label() { setAnchorPoint(Point(0.5f, 0.5f)); }

Label* Label::create() {
    auto* l = new Label();
    l->autorelease();
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    // The label joins the pool only in finishCreate, so on a bad font it is still owned here and
    // can be deleted directly.
    if (!l->setTTFFont(fontFile, fontSize)) {
        delete l;
        return nullptr;
    }
    return l->finishCreate(text, dimensions, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    l->setSystemFont(fontName, fontSize);
    return l->finishCreate(text, dimensions, hAlign, vAlign);
}

Label* Label::finishCreate(const std::string& text, const Size& dimensions, TextHAlignment hAlign,
                           TextVAlignment vAlign) {
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    setString(text);
    autorelease();
    return this;
}

bool Label::isFontFile(const std::string& fontFile) {
    FILE* f = std::fopen(AssetPaths::fullPath(fontFile).c_str(), "rb");
    if (!f) return false;
    unsigned char head[4] = {0, 0, 0, 0};
    const size_t n = std::fread(head, 1, 4, f);
    std::fclose(f);
    if (n != 4) return false;
    // Only the first four bytes are compared; the font's tables are not parsed here.
    static const unsigned char kTrueType[4] = {0, 1, 0, 0};
    return std::memcmp(head, kTrueType, 4) == 0 || std::memcmp(head, "OTTO", 4) == 0 ||
           std::memcmp(head, "true", 4) == 0 || std::memcmp(head, "ttcf", 4) == 0;
}

bool Label::setTTFFont(const std::string& fontFile, float fontSize) {
    // Checked before any field changes, so a refused font leaves the label with its old one.
    if (!isFontFile(fontFile)) {
        logDebug("Label: no font \"%s\"", fontFile.c_str());
        return false;
    }
    m_font = fontFile;
    m_systemFont = false;
    m_fontSize = fontSize;
    relayout();
    return true;
}

void Label::setSystemFont(const std::string& fontName, float fontSize) {
    m_font = fontName;
    m_systemFont = true;
    m_fontSize = fontSize;
    relayout();
}

void Label::setString(const std::string& text) {
    // Version 0 means never laid out, so a first text goes through even when it equals the initial
    // empty one.
    if (text == m_text && m_version != 0) return;
    m_text = text;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    m_dimensions = dimensions;
    relayout();
}

void Label::setMeasurer(TextMeasurer* measurer) { g_measurer = measurer; }

TextMeasurer* Label::getMeasurer() { return g_measurer; }

void Label::relayout() {
    // Bumped before measuring and even if the size stays the same, since the glyphs may differ.
    ++m_version;
    if (m_dimensions.width > 0 && m_dimensions.height > 0) {
        setContentSize(m_dimensions);
        return;
    }
    Size measured = g_measurer ? g_measurer->measure(*this) : estimate(*this);
    // A box with only a width fixes that width and keeps the measured height: 200 x 0 around a
    // text of 18 x 24 gives 200 x 24. A height alone has no effect on the size.
    if (m_dimensions.width > 0) measured.width = m_dimensions.width;
    setContentSize(measured);
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (!m_text.empty() && !m_font.empty()) renderer.drawLabel(*this, world);
}

}  // namespace eng
