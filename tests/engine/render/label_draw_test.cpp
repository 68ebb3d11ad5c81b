/*
 * Judges text by the pixels it leaves: TrueType, system-font and bitmap-font labels go into the
 * fixture's scene, are stepped, and their ink is compared with the label's own box, alignment or
 * colour. pixelBox() tells where a label claims to be and ink() where it really drew, both in
 * frame pixels, so the two can be compared directly. Cases of one test share a scene, so the loops
 * empty it first to keep an earlier label's ink out. Two tests also change state outside the
 * scene, the font configuration and the label measurer, and there the order of steps matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/FontFinder.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Label.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/TemporaryFonts.h"

using namespace eng;
using namespace rendertest;

namespace {

class LabelDrawTest : public RenderFixture {
protected:
    // The label's bounding box in window pixels: x0, y0 (top), x1, y1.
    struct Box {
        int x0, y0, x1, y1;
    };
    // Design y grows upwards and pixel rows grow downwards, so the box's top-left pixel comes from
    // its smallest x and largest y. Casting drops fractions, so an edge can be off by up to a
    // pixel.
    Box pixelBox(const Node* n) const {
        const Rect bb = n->getBoundingBox();
        const Point tl = renderer->designToPixel(Point(bb.getMinX(), bb.getMaxY()));
        const Point br = renderer->designToPixel(Point(bb.getMaxX(), bb.getMinY()));
        return Box{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x), static_cast<int>(br.y)};
    }
    Label* ttf(const std::string& text, float size) {
        return Label::createWithTTF(text, copyFont("fonts/test.ttf"), size);  // null when the font fails
    }
    // The brightest pixel of the frame.
    uint32_t brightest() const {
        uint32_t best = 0;
        // Starting below zero lets even an all-black frame return a real pixel, 0x000000FF,
        // instead of the initial 0.
        int bestSum = -1;
        for (int y = 0; y < renderer->getPixelsHigh(); ++y)
            for (int x = 0; x < renderer->getPixelsWide(); ++x) {
                const uint32_t p = renderer->pixelAt(x, y);
                // Glyph edges are blended with the black background, so the largest sum belongs to
                // a pixel the glyph covers fully, which shows the text colour undiluted. Alpha is
                // left out of the sum.
                const int sum = channel(p, 0) + channel(p, 1) + channel(p, 2);
                if (sum > bestSum) {
                    bestSum = sum;
                    best = p;
                }
            }
        return best;
    }
};

}  // namespace

TEST_F(LabelDrawTest, TrueTypeTextFillsTheBoxItWasMeasuredTo) {
    for (float size : {16.0f, 24.0f, 40.0f}) {
        SCOPED_TRACE(size);
        scene->removeAllChildren();
        Label* l = ttf("SQUAD 42", size);
        ASSERT_NE(l, nullptr);
        l->setPosition(284, 160);
        scene->addChild(l);
        h.step();
        const Box box = pixelBox(l);
        const Ink found = ink();
        ASSERT_TRUE(found.any());
        // One pixel of slack on each side absorbs the fractions pixelBox() cuts off.
        EXPECT_GE(found.minX, box.x0 - 1);
        EXPECT_LE(found.maxX, box.x1 + 1);
        EXPECT_GE(found.minY, box.y0 - 1);
        EXPECT_LE(found.maxY, box.y1 + 1);
        // The measured width is the drawn width (give or take the side bearings).
        EXPECT_NEAR(found.maxX - found.minX, box.x1 - box.x0, 0.08 * (box.x1 - box.x0) + 4);
        // Cap height: about 0.73 of the font size, two pixels a point.
        EXPECT_NEAR(found.maxY - found.minY, 0.73 * size * 2, 0.1 * size * 2 + 2);
    }
}

TEST_F(LabelDrawTest, TextColourNodeColourAndOpacityMultiply) {
    struct Case {
        Color4B text;
        Color3B node;
        uint8_t opacity;
        uint32_t expected;
    };
    // Channels multiply as fractions of 255: yellow text on a magenta node keeps only red, the one
    // channel both have. Opacity 128 over black leaves 0x80 in a full channel, and the last case
    // shows that alpha in the text colour dims just as node opacity does. The expected alpha stays
    // FF because the frame itself is opaque.
    const Case cases[] = {
        {Color4B(255, 255, 255, 255), Color3B::WHITE, 255, WHITE},
        {Color4B(255, 255, 0, 255), Color3B(255, 0, 255), 255, RED},
        {Color4B(255, 255, 255, 255), Color3B::BLUE, 128, 0x000080FF},
        {Color4B(0, 255, 0, 128), Color3B::WHITE, 255, 0x008000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.expected));
        scene->removeAllChildren();
        // A large H has stems several pixels thick, so some pixels are fully covered, as
        // brightest() needs.
        Label* l = ttf("H", 40);
        ASSERT_NE(l, nullptr);
        l->setTextColor(c.text);
        l->setColor(c.node);
        l->setOpacity(c.opacity);
        l->setPosition(284, 160);
        scene->addChild(l);
        h.step();
        EXPECT_TRUE(near(brightest(), c.expected, 2));
    }
}

TEST_F(LabelDrawTest, AFixedBoxPlacesTheTextByItsAlignment) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int column, row;  // thirds of the box: 0 left / top .. 2 right / bottom
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, 1, 1},
        {TextHAlignment::Right, TextVAlignment::Bottom, 2, 2},
        {TextHAlignment::Right, TextVAlignment::Top, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        scene->removeAllChildren();
        Label* l = Label::createWithTTF("I", copyFont("fonts/test.ttf"), 20, Size(200, 100), c.h, c.v);
        ASSERT_NE(l, nullptr);
        // With fixed dimensions the content size is the box itself, not the extent of the text;
        // otherwise there would be no room to align in.
        EXPECT_EQ(l->getContentSize(), Size(200, 100));
        l->setAnchorPoint(Point(0, 0));
        l->setPosition(100, 100);
        scene->addChild(l);
        h.step();
        const Box box = pixelBox(l);
        const Ink found = ink();
        ASSERT_TRUE(found.any());
        const float third = (box.x1 - box.x0) / 3.0f;
        const float thirdY = (box.y1 - box.y0) / 3.0f;
        // The box spans pixel columns 200 to 600, so a third is about 133.3. Ink centred on column
        // 400 gives 200 / 133.3 = 1.5, which is cut to column 1. Rows work the same way, counted
        // from the top.
        EXPECT_EQ(static_cast<int>((found.midX() - box.x0) / third), c.column);
        EXPECT_EQ(static_cast<int>((found.midY() - box.y0) / thirdY), c.row);
    }
}

TEST_F(LabelDrawTest, LinesBreakAtNewlinesAndAlignAmongThemselves) {
    struct Case {
        TextHAlignment align;
        const char* what;
    };
    for (const Case& c : {Case{TextHAlignment::Left, "left"}, Case{TextHAlignment::Center, "centre"},
                          Case{TextHAlignment::Right, "right"}}) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        // This label is only measured and never joins the scene; it gives the height and width of
        // a single line.
        Label* one = ttf("WWWWWW", 20);
        ASSERT_NE(one, nullptr);
        Label* two = ttf("WWWWWW\nI", 20);
        ASSERT_NE(two, nullptr);
        two->setHorizontalAlignment(c.align);
        EXPECT_NEAR(two->getContentSize().height, 2 * one->getContentSize().height, 1);
        // The widest line sets the width, so the short second line must not change it.
        EXPECT_EQ(two->getContentSize().width, one->getContentSize().width);
        two->setPosition(284, 160);
        scene->addChild(two);
        h.step();
        const Ink all = ink();
        ASSERT_TRUE(all.any());
        // Neither line has descenders, so the middle row of all the ink falls in the gap between
        // them. ink() excludes its upper bound, so the split row is counted once, in the second
        // half.
        const int split = static_cast<int>(all.midY());
        const Ink first = ink(0, 0, 1 << 30, split);
        const Ink second = ink(0, split, 1 << 30, 1 << 30);
        ASSERT_TRUE(first.any());
        ASSERT_TRUE(second.any());
        // Six W against one I: this fails if the break is ignored or the lines come out in the
        // wrong order.
        EXPECT_GT(first.maxX - first.minX, 5 * (second.maxX - second.minX));
        if (c.align == TextHAlignment::Left) {
            EXPECT_NEAR(second.minX, first.minX, 4);
        } else if (c.align == TextHAlignment::Center) {
            EXPECT_NEAR(second.midX(), first.midX(), 4);
        } else {
            EXPECT_NEAR(second.maxX, first.maxX, 4);
        }
    }
}

TEST_F(LabelDrawTest, GlyphSamplingFollowsTheLabel) {
    // Blown up eight times, nearest sampling repeats each glyph pixel in
    // 16 x 16 blocks; linear sampling shades smoothly between them.
    long distinct[2] = {0, 0};
    for (int linear = 0; linear < 2; ++linear) {
        scene->removeAllChildren();
        Label* l = ttf("x", 8);
        ASSERT_NE(l, nullptr);
        if (linear) l->setAntiAliasTexParameters();
        else l->setAliasTexParameters();
        l->setScale(8);
        l->setPosition(284, 160);
        scene->addChild(l);
        h.step();
        const Ink found = ink();
        ASSERT_TRUE(found.any());
        std::set<uint32_t> values;
        // The bounds of Ink are inclusive, hence <= in both loops.
        for (int y = found.minY; y <= found.maxY; ++y)
            for (int x = found.minX; x <= found.maxX; ++x) values.insert(renderer->pixelAt(x, y));
        distinct[linear] = static_cast<long>(values.size());
    }
    // Nearest sampling can only repeat values the small glyph image already holds, while linear
    // sampling adds blends between them. Comparing the two counts avoids depending on the exact
    // shades of the font.
    EXPECT_GT(distinct[1], 2 * distinct[0]) << distinct[0] << " nearest, " << distinct[1] << " linear";
}

TEST_F(LabelDrawTest, KoreanAndJapaneseTextsDrawTheirOwnGlyphs) {
    // Two letters of one script must look different; boxes for missing
    // glyphs would all look the same.
    struct Case {
        const char* what;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"Korean", "가", "힣"},
        {"Japanese kana", "あ", "ん"},
        {"Japanese kanji", "進", "人"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image shots[2];
        const char* texts[2] = {c.first, c.second};
        for (int i = 0; i < 2; ++i) {
            scene->removeAllChildren();
            Label* l = Label::createWithSystemFont(texts[i], "Marker Felt", 30);
            l->setPosition(284, 160);
            scene->addChild(l);
            h.step();
            ASSERT_TRUE(ink().any());
            // Each frame is copied into its own image, because the next step draws over the one
            // the renderer holds.
            ASSERT_TRUE(renderer->readFrame(shots[i]));
        }
        long differing = 0;
        for (int y = 0; y < shots[0].getHeight(); ++y)
            for (int x = 0; x < shots[0].getWidth(); ++x)
                if (shots[0].pixelAt(x, y) != shots[1].pixelAt(x, y)) ++differing;
        // Both texts sit at the same position, so two identical boxes would differ in no pixel at
        // all.
        EXPECT_GT(differing, 100);
    }
}

TEST_F(LabelDrawTest, SystemFontsAreFoundWhereverTheFontFolderKeepsThem) {
    // The source fonts must be looked up before fonts.use(), after which only the fonts in the
    // temporary folder can be found.
    const std::string latin = TemporaryFonts::systemLatin();
    const std::string korean = TemporaryFonts::systemKorean();
    ASSERT_NE(latin, "");
    ASSERT_NE(korean, "");
    struct Case {
        const char* what;
        const char* latinAt;             // where a copy of the Latin font goes ("" none)
        const char* koreanAt;            // and one of the Korean font
        std::vector<std::string> junk;   // files that are no fonts
        const char* expected;            // "" when no font can be had
    };
    // The first case offers both fonts, so the Latin one has to win for a Latin text. The second
    // adds a junk file with a font's extension, which must be passed over by its content rather
    // than its name.
    const Case cases[] = {
        {"the Latin font, deep down", "a/b/DejaVuSans.ttf", "z/Other.ttf", {}, "a/b/DejaVuSans.ttf"},
        {"no Latin font: any font at all", "", "k/First.ttf", {"m/Second.otf", "notes.txt"}, "k/First.ttf"},
        {"no font", "", "", {"notes.txt"}, ""},
    };
    TemporaryFonts fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fonts.clear();
        if (*c.latinAt) fonts.add(c.latinAt, latin);
        if (*c.koreanAt) fonts.add(c.koreanAt, korean);
        for (const std::string& j : c.junk) fonts.addJunk(j);
        // The configuration is loaded again for each case, after the folder has been filled, so
        // that the lookup sees this case's fonts and not the previous ones.
        ASSERT_TRUE(fonts.use());
        const std::string expected = *c.expected ? fonts.path(c.expected) : std::string();
        EXPECT_EQ(SdlRenderer::systemFontFile("Marker Felt", "Lv1"), expected);
        // A family that is not installed falls back to the same font as the other name does.
        EXPECT_EQ(SdlRenderer::systemFontFile("No Such Font", "Lv1"), expected);
    }
    // Without any font a system-font label draws nothing, and no harm done.
    Label* l = Label::createWithSystemFont("Lv1", "Marker Felt", 20);
    // This relies on the last case having left a configuration without fonts; a case with a font
    // placed after it would make the label draw.
    l->setPosition(284, 160);
    scene->addChild(l);
    h.step();
    EXPECT_FALSE(ink().any());
    // The system's fonts are brought back here, ahead of the destructor of `fonts`, so that the
    // next line can check that they are found again.
    ASSERT_TRUE(FontFinder::useConfiguration(""));
    EXPECT_NE(SdlRenderer::systemFontFile("Marker Felt", "Lv1"), "");
}

TEST_F(LabelDrawTest, LabelsAreMeasuredWithTheRealFontWhileTheRendererLives) {
    // The fixture's renderer installed this measurer when it was created; the pointer is kept only
    // to compare identities.
    TextMeasurer* ours = Label::getMeasurer();
    ASSERT_NE(ours, nullptr);
    // The engine's estimate gives equal widths to equal letter counts.
    Label* narrow = ttf("iiii", 20);
    ASSERT_NE(narrow, nullptr);
    Label* wide = ttf("WWWW", 20);
    ASSERT_NE(wide, nullptr);
    EXPECT_GT(wide->getContentSize().width, 2 * narrow->getContentSize().width);

    {
        auto other = SdlRenderer::createOffscreen(100, 100);
        ASSERT_NE(other, nullptr);
        // A newer renderer takes over measuring, and its end at the closing brace must hand the
        // job back to the older one.
        EXPECT_NE(Label::getMeasurer(), ours);
    }
    EXPECT_EQ(Label::getMeasurer(), ours);

    // Renderers may also go in the order they came.
    auto other = SdlRenderer::createOffscreen(100, 100);
    ASSERT_NE(other, nullptr);
    // The director has to be switched first, or it would keep a pointer to the renderer destroyed
    // on the next line.
    h.director()->setRenderer(other.get());
    renderer.reset();
    Label* later = ttf("WWWW", 20);  // measured by the renderer still alive
    ASSERT_NE(later, nullptr);
    // Sizes are in design points, so a renderer of 100 x 100 pixels must measure the same text
    // exactly as the one of 1136 x 640 did.
    EXPECT_EQ(later->getContentSize(), wide->getContentSize());
    other.reset();
    h.director()->setRenderer(nullptr);
    EXPECT_EQ(Label::getMeasurer(), nullptr);
}

TEST_F(LabelDrawTest, RenderedTextsAreCachedPerLabelAndDroppedWhenUnused) {
    Label* l = ttf("0", 20);
    ASSERT_NE(l, nullptr);
    l->setPosition(284, 160);
    scene->addChild(l);
    for (int i = 0; i < 50; ++i) {
        l->setString(std::to_string(i));
        h.step();
    }
    // Fifty different strings were drawn, one a frame, yet one entry remains: a new string
    // replaces the label's old entry instead of adding another.
    EXPECT_EQ(renderer->cachedTextCount(), 1u);

    l->removeFromParent();
    // Steps 40 past the cache limit, so the check does not hang on the exact frame in which the
    // entry is dropped.
    h.step(static_cast<int>(SdlRenderer::kTextCacheFrames) + 40);
    EXPECT_EQ(renderer->cachedTextCount(), 0u);
}

TEST_F(LabelDrawTest, BitmapFontGlyphsComeFromTheirPage) {
    // Page: 'A' a red 8 x 8 square, 'B' a green one beside it.
    writeImage("fonts/page.png", 16, 8, [](int x, int) { return x < 8 ? RED : GREEN; });
    // The page is named relative to the .fnt file, so "page.png" means fonts/page.png. Ids 65 and
    // 66 are the character codes of A and B.
    h.writeFile("fonts/digits.fnt",
                "info face=\"test\" size=8\n"
                "common lineHeight=8 base=8 scaleW=16 scaleH=8 pages=1\n"
                "page id=0 file=\"page.png\"\n"
                "chars count=2\n"
                "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"
                "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");
    struct Case {
        const char* text;
        uint8_t opacity;
        uint32_t left, right;
    };
    const Case cases[] = {
        {"AB", 255, RED, GREEN},
        {"BA", 255, GREEN, RED},
        {"AB", 128, 0x800000FF, 0x008000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scene->removeAllChildren();
        BitmapFontLabel* l = BitmapFontLabel::create(c.text, "fonts/digits.fnt");
        ASSERT_NE(l, nullptr);
        l->setAnchorPoint(Point(0, 0));
        l->setPosition(100, 100);
        l->setOpacity(c.opacity);
        scene->addChild(l);
        h.step();
        // Each glyph advances 8 points from x = 100, so the first covers 100 to 108 and the second
        // 108 to 116. The samples at 104 and 112 hit their middles, and 120 lies past the end of
        // the text.
        EXPECT_TRUE(near(at(104, 104), c.left, 2));
        EXPECT_TRUE(near(at(112, 104), c.right, 2));
        EXPECT_EQ(hex(at(120, 104)), hex(BLACK));
    }
}
