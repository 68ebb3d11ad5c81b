/*
 * Reads a text bitmap font into glyph records and retained page textures, and lays out a label's
 * text as quads that point into those pages. load reads the file and hands its text to parse,
 * which splits each line with fields and number. A label borrows its font from the director, and
 * layout rebuilds all its quads when the text is set: glyphs are first placed downwards from the
 * top, then each line is aligned and flipped to y upwards. Drawing uses the finished quads and
 * does no layout.
 */
#include "engine/scene/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Texture.h"

namespace eng {

namespace {

// key=value pairs of one .fnt line; values may be quoted.
std::unordered_map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::unordered_map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    tag = line.substr(start, i - start);
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is skipped; i has already moved past it, so the loop goes on.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line as its value.
            if (close == std::string::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// A missing key and a value that is not a number both give 0, so a page line without an id
// describes page 0.
float number(const std::unordered_map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? 0.0f : static_cast<float>(std::atof(it->second.c_str()));
}

// Next code point of a UTF-8 text (invalid bytes pass as themselves).
unsigned nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow, and its low bits start the code point. For C3 A9,
    // extra is 1 and cp starts as 3; the loop then makes (3 << 6) | 0x29 = 233, which is U+00E9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    // Stops in front of a byte that is not a continuation, so a cut-off sequence does not swallow
    // the character after it, such as a newline.
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::load(const std::string& fntFile, TextureCache& cache) {
    std::string text;
    if (!AssetPaths::readText(fntFile, text)) {
        logDebug("BitmapFont: cannot read \"%s\"", fntFile.c_str());
        return nullptr;
    }
    const size_t slash = fntFile.rfind('/');
    // Keeps the slash, so that page names can simply be appended: "fonts/number.fnt" gives
    // "fonts/", and a name without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    std::unique_ptr<BitmapFont> font = parse(text, folder, cache);
    if (!font) logDebug("BitmapFont: cannot use \"%s\"", fntFile.c_str());
    return font;
}

std::unique_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& folder,
                                              TextureCache& cache) {
    std::unique_ptr<BitmapFont> font(new BitmapFont());
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a CRLF line ending, which would otherwise become part of an
        // unquoted last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag;
        auto f = fields(line, tag);
        if (tag == "common") {
            font->m_lineHeight = number(f, "lineHeight");
            font->m_base = number(f, "base");
            haveCommon = true;
        } else if (tag == "page") {
            const int id = static_cast<int>(number(f, "id"));
            if (id < 0 || id > 64 || f.find("file") == f.end()) return nullptr;
            // Ids may come in any order; slots skipped here stay null and make the font fail the
            // check at the end unless a later line fills them.
            if (font->m_pages.size() <= static_cast<size_t>(id)) font->m_pages.resize(id + 1, nullptr);
            Texture* t = cache.addImage(folder + f["file"]);
            if (t->isEmpty()) {
                // The pages are released and the list cleared here, because the destructor runs on
                // return and would release them a second time.
                for (Texture* p : font->m_pages)
                    if (p) p->release();
                font->m_pages.clear();
                return nullptr;
            }
            // Retained before the slot's old texture is released, so a repeated id that names the
            // same image keeps it referenced throughout.
            t->retain();
            if (font->m_pages[id]) font->m_pages[id]->release();
            font->m_pages[id] = t;
        } else if (tag == "char") {
            Glyph g;
            g.source = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
            g.xOffset = number(f, "xoffset");
            g.yOffset = number(f, "yoffset");
            g.xAdvance = number(f, "xadvance");
            g.page = static_cast<int>(number(f, "page"));
            // The id passes through a float, which is exact up to 16777216 and so holds every
            // Unicode code point (the largest is 1114111). A repeated id keeps the last glyph.
            font->m_glyphs[static_cast<unsigned>(number(f, "id"))] = g;
        }
    }
    // Returning null destroys the half-built font, whose destructor gives back the pages retained
    // so far.
    if (!haveCommon || font->m_pages.empty()) return nullptr;
    for (Texture* p : font->m_pages)
        if (!p) return nullptr;
    return font;
}

BitmapFont::~BitmapFont() {
    for (Texture* p : m_pages)
        if (p) p->release();
}

const BitmapFont::Glyph* BitmapFont::glyph(unsigned codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

Texture* BitmapFont::page(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_pages.size() ? m_pages[index] : nullptr;
}

BitmapFontLabel::BitmapFontLabel() { setAnchorPoint(Point(0.5f, 0.5f)); }

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile, float width,
                                         TextHAlignment alignment, const Point& imageOffset) {
    const BitmapFont* font = Director::getInstance()->getBitmapFont(fntFile);
    if (!font) return nullptr;
    auto* l = new BitmapFontLabel();
    l->m_font = font;
    l->m_fntFile = fntFile;
    l->m_width = width;
    l->m_alignment = alignment;
    l->m_imageOffset = imageOffset;
    l->m_text = text;
    // Runs once the font, width, alignment and offset are set, since layout reads them all.
    l->layout();
    l->autorelease();
    return l;
}

void BitmapFontLabel::setString(const std::string& text) {
    m_text = text;
    layout();
}

void BitmapFontLabel::layout() {
    m_quads.clear();
    if (!m_font) return;
    struct Line {
        size_t firstQuad;
        float width;
    };
    // Starting with one line keeps lines.back() valid and makes an empty text one line high.
    std::vector<Line> lines{{0, 0}};
    const float lineHeight = m_font->getLineHeight();
    float cursor = 0;
    // First pass with y measured downwards from the top of the text.
    size_t i = 0;
    while (i < m_text.size()) {
        const unsigned cp = nextCodePoint(m_text, i);
        if (cp == '\n') {
            lines.back().width = cursor;
            lines.push_back({m_quads.size(), 0});
            cursor = 0;
            continue;
        }
        const BitmapFont::Glyph* g = m_font->glyph(cp);
        if (!g) continue;
        // With a line height of 30 and a yOffset of 4, a glyph on the second line has its top at
        // 34. The image offset is added in this downward measure, so a positive y lowers the
        // image; it changes neither the cursor nor the content size.
        const float top = (lines.size() - 1) * lineHeight + g->yOffset;
        m_quads.push_back({g->source, Point(cursor + g->xOffset + m_imageOffset.x, top + m_imageOffset.y), g->page});
        cursor += g->xAdvance;
    }
    lines.back().width = cursor;
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    // A positive m_width replaces the measured width but does not wrap the text. A line of 140
    // centred in 100 gets a shift of -20 and sticks out by 20 on both sides.
    if (m_width > 0) width = m_width;
    const float height = lineHeight * lines.size();
    for (size_t li = 0; li < lines.size(); ++li) {
        // A line's quads end where the next line's begin; an empty line has the same index for
        // both, so the loop below does nothing.
        const size_t end = li + 1 < lines.size() ? lines[li + 1].firstQuad : m_quads.size();
        float shift = 0;
        if (m_alignment == TextHAlignment::Center) shift = (width - lines[li].width) / 2;
        if (m_alignment == TextHAlignment::Right) shift = width - lines[li].width;
        for (size_t q = lines[li].firstQuad; q < end; ++q) {
            // Flipping needs the final height, hence the second pass: with two lines of 30, a top
            // at 34 and a glyph 20 high, y becomes 60 - 34 - 20 = 6.
            Quad& quad = m_quads[q];
            quad.origin.x += shift;
            // From "top, downwards" to "bottom-left corner, upwards".
            quad.origin.y = height - quad.origin.y - quad.source.size.height;
        }
    }
    setContentSize(Size(width, height));
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& world) {
    if (m_font && !m_quads.empty()) renderer.drawBitmapFontLabel(*this, world);
}

}  // namespace eng
