/*
 * Checks how image and font files become textures, sprites and labels, and what a caller gets when
 * a file is missing or unsound. Each test writes its own small files through the harness and loads
 * them by the same names. Captured log lines are counted, so a failure has to be reported, but
 * only once. Images decoded ahead wait behind static calls of Image, not in the fixture, so the
 * tests that fill that store also leave it empty.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/support/EngineHarness.h"

using namespace eng;

namespace {
class TextureTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    // Asked of the director at each use, so the tests work on the cache the engine itself uses.
    TextureCache* cache() { return h.director()->getTextureCache(); }
};
}  // namespace

TEST_F(TextureTest, SpriteTakesItsSizeFromTheImage) {
    h.writePng("unit.png", 32, 40, 0xFF0000FF);
    Sprite* s = Sprite::create("unit.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(32, 40));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(s->getTexture()->getPixels()[0], 0xFF);
    int w = 0, hgt = 0;
    // Gives the size from the file's name alone, with no sprite or texture involved.
    EXPECT_TRUE(Image::readPngSize("unit.png", w, hgt));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(hgt, 40);
}

TEST_F(TextureTest, MissingOrUndecodableImagesGiveNullSpritesAndEmptyTextures) {
    // The three names fail at different points: no file at all, a PNG signature with nothing sound
    // behind it, and no signature.
    h.writeFile("broken.png", "\x89PNG\r\n\x1a\n not really");
    h.writeFile("text.png", "hello");
    for (const char* name : {"missing.png", "broken.png", "text.png"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the count below belongs to one file.
        LogCapture log;
        EXPECT_EQ(Sprite::create(name), nullptr);
        Texture* t = cache()->addImage(name);
        // Unlike the sprite, the cache never answers null here: callers get a texture and have to
        // ask whether it is empty.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isEmpty());
        EXPECT_EQ(log.debugLines().size(), 1u);  // reported once, from the first attempt
    }
}

TEST_F(TextureTest, ATextureLivesWhileAnyHolderKeepsIt) {
    h.writePng("a.png", 4, 4);
    const int before = Texture::liveCount();
    Texture* t = cache()->addImage("a.png");
    EXPECT_EQ(cache()->addImage("a.png"), t);  // decoded once
    EXPECT_EQ(cache()->decodeCount(), 1);
    Sprite* first = Sprite::createWithTexture(t);
    Sprite* second = Sprite::createWithTexture(t);
    // The test's own references, which let it decide when each sprite goes, whatever a step cleans
    // up.
    first->retain();
    second->retain();
    // Only the cache's hold ends here; the sprites keep the texture alive.
    cache()->removeTextureForKey("a.png");
    EXPECT_EQ(Texture::liveCount(), before + 1);
    first->release();
    // A sprite may still have a reference waiting for the clean-up, so the step comes before the
    // count.
    h.step();
    EXPECT_EQ(Texture::liveCount(), before + 1);  // the second sprite still holds it
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 4);
    second->release();
    h.step();
    EXPECT_EQ(Texture::liveCount(), before);
}

TEST_F(TextureTest, SettingATextureShowsAllOfItAndKeepsTheRest) {
    h.writePng("small.png", 8, 8);
    h.writePng("big.png", 20, 30);
    Sprite* s = Sprite::create("small.png");
    // A part of the image, so that the new texture can be seen to reset the rectangle instead of
    // keeping 4 x 4.
    s->setTextureRect(Rect(0, 0, 4, 4));
    s->setPosition(7, 9);
    s->setAnchorPoint(Point(0, 1));
    s->setFlippedX(true);
    s->setColor(Color3B(1, 2, 3));
    s->setTexture(cache()->addImage("big.png"));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 20, 30));
    EXPECT_EQ(s->getContentSize(), Size(20, 30));
    EXPECT_EQ(s->getPosition(), Point(7, 9));
    EXPECT_EQ(s->getAnchorPoint(), Point(0, 1));
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_EQ(s->getColor(), Color3B(1, 2, 3));
}

TEST_F(TextureTest, SamplingIsAFlagPerTexture) {
    h.writePng("a.png", 2, 2);
    Texture* t = cache()->addImage("a.png");
    // Linear is what a texture starts with; the call below takes no argument and switches this one
    // to Nearest.
    EXPECT_EQ(t->getSampling(), Sampling::Linear);
    t->setAliasTexParameters();
    EXPECT_EQ(t->getSampling(), Sampling::Nearest);
}

TEST_F(TextureTest, LabelsNeedARealFontFileButSystemFontsAlwaysWork) {
    h.writeFile("fonts/fake.ttf", "not a font at all");
    // The length is needed because the text starts with a zero byte: without it the string would
    // end there and the file would be empty. Four bytes of tag and four of filler make 8.
    h.writeFile("fonts/ok.ttf", std::string("\x00\x01\x00\x00rest", 8));
    h.writeFile("fonts/ok.otf", "OTTOrest");
    LogCapture log;
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 12), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "fonts/fake.ttf", 12), nullptr);
    // One line for the missing file and one for the file that has the right ending but the wrong
    // content.
    EXPECT_EQ(log.debugLines().size(), 2u);
    Label* a = Label::createWithTTF("Score", "fonts/ok.ttf", 12);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isSystemFont());
    EXPECT_NE(Label::createWithTTF("x", "fonts/ok.otf", 12), nullptr);
    Label* m = Label::createWithSystemFont("Friend", "Marker Felt", 14);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isSystemFont());
    EXPECT_GT(m->getContentSize().width, 0);
    // Two lines are taller than one.
    const float oneLine = a->getContentSize().height;
    a->setString("Score\n10");
    EXPECT_GT(a->getContentSize().height, oneLine);
}

TEST_F(TextureTest, BitmapFontLabelsLayOutGlyphsFromTheFntFile) {
    h.writePng("fonts/number.png", 64, 16);
    // The font knows only "1" (49), "2" (50) and "-" (45). Its page is named without a folder and
    // is found beside the .fnt file.
    h.writeFile("fonts/number.fnt",
                "info face=\"number\" size=16\n"
                "common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1 packed=0\n"
                "page id=0 file=\"number.png\"\n"
                "chars count=3\n"
                "char id=49 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
                "char id=50 x=8 y=0 width=9 height=12 xoffset=0 yoffset=2 xadvance=11 page=0 chnl=15\n"
                "char id=45 x=17 y=0 width=6 height=3 xoffset=0 yoffset=7 xadvance=8 page=0 chnl=15\n");
    BitmapFontLabel* l = BitmapFontLabel::create("-12?", "fonts/number.fnt");
    ASSERT_NE(l, nullptr);
    // The width adds up the advances, 8 + 10 + 11 = 29, and the height is one lineHeight.
    EXPECT_EQ(l->getContentSize(), Size(29, 16));  // '?' is not in the font: no space
    ASSERT_EQ(l->getQuads().size(), 3u);
    EXPECT_EQ(l->getQuads()[1].origin, Point(9, 2));  // x 8 + 1, y 16 - 2 - 12
    // The third quad is "2", whose glyph starts at x 8 of the page image.
    EXPECT_EQ(l->getQuads()[2].source.origin.x, 8);
    l->setString("1\n1");
    // Two lines of 16 each.
    EXPECT_EQ(l->getContentSize().height, 32);

    // A readable font file whose page image is absent fails just like an absent font file.
    h.writeFile("fonts/nopage.fnt", "common lineHeight=16 base=13\npage id=0 file=\"gone.png\"\n");
    EXPECT_EQ(BitmapFontLabel::create("1", "fonts/nopage.fnt"), nullptr);
    EXPECT_EQ(BitmapFontLabel::create("1", "fonts/absent.fnt"), nullptr);
}

TEST_F(TextureTest, ImagesDecodedAheadLoadAsIfDecodedThenAndOnlyOnce) {
    h.writePng("a.png", 3, 2, 0x11223344);
    h.writePng("b.png", 2, 5, 0x55667788);
    h.writeFile("broken.png", "\x89PNG\r\n\x1a\n not really");
    // Decoded the plain way first, as the standard for the loads below, before the files are
    // overwritten.
    Image a, b;
    ASSERT_TRUE(a.initWithFile("a.png"));
    ASSERT_TRUE(b.initWithFile("b.png"));

    LogCapture log;
    // "a.png" twice: it stands for two loads.
    Image::decodeAhead({"a.png", "broken.png", "b.png", "missing.png", "a.png"});
    EXPECT_TRUE(log.debugLines().empty()) << "failures are told when the files are loaded";
    // Files are counted, not loads: the repeated "a.png" is one entry, and the two that failed
    // have one each.
    EXPECT_EQ(Image::decodedAheadCount(), 4u);
    // The files change on the disk: the loads still take what was decoded ahead.
    h.writePng("a.png", 1, 1, 0);
    h.writePng("b.png", 1, 1, 0);
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Image again;
        // A width of 3 proves the source, since the file on the disk is now 1 wide.
        ASSERT_TRUE(again.initWithFile("a.png"));
        EXPECT_EQ(again.getWidth(), 3);
        EXPECT_EQ(again.getPixels(), a.getPixels());
    }
    // Loading through the texture cache takes from the same store as a direct load.
    Texture* t = cache()->addImage("b.png");
    EXPECT_EQ(t->getPixelsWide(), 2);
    EXPECT_EQ(t->getPixels(), b.getPixels());
    // Taking a failed entry is what reports it, and that uses the entry up as well.
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(log.debugLines().size(), 2u) << "one line for each failed file, as without decoding ahead";
    EXPECT_EQ(Image::decodedAheadCount(), 0u);

    // Taken once: the next load reads the file as it is now.
    Image now;
    ASSERT_TRUE(now.initWithFile("a.png"));
    EXPECT_EQ(now.getWidth(), 1);

    // What nobody takes can be dropped; a load then decodes the file.
    Image::decodeAhead({"a.png"});
    Image::dropDecodedAhead();
    EXPECT_EQ(Image::decodedAheadCount(), 0u);
}

TEST_F(TextureTest, AnImageDecodedAheadAgainBeforeItsLoadIsTakenByThatLoad) {
    // The title decodes its slots' files ahead with its own images, and the
    // slot load decodes the same files ahead again before it loads them.
    h.writePng("a.png", 3, 2, 0x11223344);
    Image a;
    ASSERT_TRUE(a.initWithFile("a.png"));
    Image::decodeAhead({"a.png"});
    Image::decodeAhead({"a.png"});
    // A second call replaces what is waiting and does not add to it. Only a name repeated within
    // one call stands for several loads, as in the test above.
    EXPECT_EQ(Image::decodedAheadCount(), 1u);
    Image loaded;
    ASSERT_TRUE(loaded.initWithFile("a.png"));
    EXPECT_EQ(loaded.getPixels(), a.getPixels());
    EXPECT_EQ(Image::decodedAheadCount(), 0u) << "one load takes it: no copy stays waiting";
}
