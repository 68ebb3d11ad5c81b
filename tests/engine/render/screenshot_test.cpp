/*
 * Follows a drawn frame out of the renderer: into a PNG that is read back, into offscreen images
 * of several sizes, and into a window. Expected colours are worked out by hand from the scene, and
 * the file is also held against the live frame. h.step() draws through the director's renderer, so
 * tests that create a renderer of their own pass the fixture's scene to its drawScene() instead.
 * The final test draws nothing and checks by table how renderers and pixel formats are classified.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace eng;
using namespace rendertest;

namespace {
class ScreenshotTest : public RenderFixture {};
}  // namespace

// A small battle-like scene drawn headless and written as a PNG: a turned,
// flipped, tinted, half-faded unit, a TrueType caption and bitmap-font digits.
TEST_F(ScreenshotTest, AHeadlessFrameIsWrittenAsPngWithTheDrawnPixels) {
    // A 20 x 10 unit: left half red, right half green.
    writeImage("unit.png", 20, 10, [](int x, int) { return x < 10 ? RED : GREEN; });
    Sprite* unit = Sprite::create("unit.png");
    ASSERT_NE(unit, nullptr);
    unit->setAnchorPoint(Point(0, 0));
    unit->setPosition(100, 200);
    unit->setScale(2);
    unit->setRotation(90);         // now 20 wide, 40 high, below (100, 200)
    unit->setFlippedX(true);       // green half first, so at the top
    // The unit has only red and green texels, so the halved blue of this tint must leave no trace
    // in the samples.
    unit->setColor(Color3B(255, 255, 128));
    // A full channel becomes 128 over black, the 0x80 in the expected colours.
    unit->setOpacity(128);
    scene->addChild(unit);

    Label* caption = Label::createWithTTF("WAVE 3", copyFont("fonts/caption.ttf"), 24);
    ASSERT_NE(caption, nullptr);
    caption->setAnchorPoint(Point(0, 0));
    caption->setPosition(300, 250);
    caption->setTextColor(Color4B(255, 255, 0, 255));
    scene->addChild(caption);

    writeImage("fonts/page.png", 16, 8, [](int x, int) { return x < 8 ? BLUE : WHITE; });
    h.writeFile("fonts/number.fnt",
                "common lineHeight=8 base=8 scaleW=16 scaleH=8 pages=1\n"
                "page id=0 file=\"page.png\"\n"
                "char id=49 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"
                "char id=50 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");
    BitmapFontLabel* digits = BitmapFontLabel::create("12", "fonts/number.fnt");
    ASSERT_NE(digits, nullptr);
    digits->setAnchorPoint(Point(0.5f, 0.5f));
    digits->setPosition(400, 100);
    // Two 8-point glyphs at scale 1.5, centred on x = 400, cover 388 to 412 and meet at 400. The
    // samples at 394 and 406 are the middles of the digits, and 414 is just beyond them.
    digits->setScale(0.75f * 2);  // 24 x 12 design points
    scene->addChild(digits);

    h.step();
    const std::string path = h.assetRoot() + "/shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    // The file has the size of the frame in pixels, not of the 568 x 320 design space.
    ASSERT_EQ(shot.getWidth(), 1136);
    ASSERT_EQ(shot.getHeight(), 640);

    struct Sample {
        const char* what;
        Point design;
        uint32_t expected;
    };
    const Sample samples[] = {
        // Clockwise by 90 about its corner and mirrored: green above red,
        // spanning x 100..120 and y 160..200. Yellow-tinted, half opaque.
        {"unit, upper half", {110, 190}, 0x008000FF},
        {"unit, lower half", {110, 170}, 0x800000FF},
        {"left of the unit", {97, 180}, BLACK},
        {"below the unit", {110, 157}, BLACK},
        {"first digit", {394, 100}, BLUE},
        {"second digit", {406, 100}, WHITE},
        {"beside the digits", {414, 100}, BLACK},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        const Point p = renderer->designToPixel(s.design);
        // Two pixels a point with y turned over: design (110, 190) is pixel (220, 640 - 380) =
        // (220, 260).
        const uint32_t inFile = shot.pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(near(inFile, s.expected, 2));
        // The tolerance above is for rounding in the blend; writing and reading the PNG may change
        // nothing, so this comparison is exact.
        EXPECT_EQ(hex(inFile), hex(renderer->pixelAt(static_cast<int>(p.x), static_cast<int>(p.y))));
    }
    // The caption: yellow glyphs inside its box, nothing else there.
    const Point tl = renderer->designToPixel(Point(300, 250 + caption->getContentSize().height));
    const Point br = renderer->designToPixel(Point(300 + caption->getContentSize().width, 250));
    // The region is the caption's measured box, which keeps the unit and the digits out of the
    // count.
    const Ink text =
        ink(static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x), static_cast<int>(br.y));
    EXPECT_GT(text.count, 200);
    bool sawYellow = false;
    for (int y = text.minY; y <= text.maxY; ++y)
        for (int x = text.minX; x <= text.maxX; ++x) {
            const uint32_t px = shot.pixelAt(x, y);
            // Yellow blended with black at any strength has no blue, so this holds for the soft
            // glyph edges as well as for the background.
            EXPECT_EQ(channel(px, 2), 0) << hex(px);
            // Edge pixels are dimmer than the text colour, so one fully covered pixel is enough.
            if (near(px, 0xFFFF00FF, 2)) sawYellow = true;
        }
    EXPECT_TRUE(sawYellow);
}

TEST_F(ScreenshotTest, NoFrameOrNoFileIsReportedAsAFailure) {
    auto fresh = SdlRenderer::createOffscreen(64, 32);
    ASSERT_NE(fresh, nullptr);
    // The capture starts after the renderer is created, so that messages from its creation are not
    // counted below.
    LogCapture log;
    EXPECT_FALSE(fresh->saveScreenshot(h.assetRoot() + "/early.png"));
    // Before the first frame a pixel reads as 0 with alpha 0, which tells it apart from drawn
    // black, 0x000000FF.
    EXPECT_EQ(fresh->pixelAt(0, 0), 0u);
    fresh->drawScene(*scene);
    EXPECT_TRUE(fresh->saveScreenshot(h.assetRoot() + "/ok.png"));
    EXPECT_FALSE(fresh->saveScreenshot(h.assetRoot() + "/no/such/folder/shot.png"));
    // The two failed saves account for one line each; the successful one logs nothing.
    EXPECT_EQ(log.debugLines().size(), 2u);
}

TEST_F(ScreenshotTest, TheDesignSpaceKeepsItsWidthAtEveryWindowSize) {
    // Ten-point squares in the bottom-left and top-right corners of the
    // design space land in the corners of the image.
    struct Case {
        int w, hgt;
    };
    h.writePng("red.png", 10, 10, RED);
    for (const Case& c : {Case{1136, 640}, Case{568, 320}, Case{800, 600}, Case{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.hgt);
        auto out = SdlRenderer::createOffscreen(c.w, c.hgt);
        ASSERT_NE(out, nullptr);
        // Width alone sets the scale, and the design height follows from the window's shape: 800 x
        // 600 gives 568 * 600 / 800 = 426 points.
        EXPECT_FLOAT_EQ(out->getScale(), c.w / 568.0f);
        const Size design = out->getDesignSize();
        EXPECT_FLOAT_EQ(design.width, 568);
        EXPECT_NEAR(design.height, 568.0f * c.hgt / c.w, 1e-3);
        scene->removeAllChildren();
        Sprite* low = Sprite::create("red.png");
        low->setAnchorPoint(Point(0, 0));
        Sprite* high = Sprite::create("red.png");
        high->setAnchorPoint(Point(1, 1));
        // Anchored at its own top-right corner, the square ends exactly at the design size, so a
        // wrong height would move it off the corner pixel.
        high->setPosition(design.width, design.height);
        scene->addChild(low);
        scene->addChild(high);
        out->drawScene(*scene);
        // Pixel rows count from the top, so the bottom-left corner of the design space is in row
        // hgt - 1.
        EXPECT_EQ(hex(out->pixelAt(0, c.hgt - 1)), hex(RED));
        EXPECT_EQ(hex(out->pixelAt(c.w - 1, 0)), hex(RED));
        EXPECT_EQ(hex(out->pixelAt(c.w / 2, c.hgt / 2)), hex(BLACK));
    }
}

TEST_F(ScreenshotTest, AWindowShowsTheFrameAndKeepsItForScreenshots) {
    // SDL's dummy video driver: a window with no display, drawn in software,
    // by our rasterizer into the window's surface.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Here the capture comes before the renderer, since the line logged at creation is what gets
    // checked.
    LogCapture log;
    auto window = SdlRenderer::createWindow("Squad Battle", 568, 320);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(log.debugLines().size(), 1u);
    EXPECT_NE(log.debugLines()[0].find("drawn by our rasterizer"), std::string::npos) << log.debugLines()[0];
    EXPECT_TRUE(window->isWindow());
    EXPECT_NE(window->windowId(), 0u);
    EXPECT_FLOAT_EQ(window->getScale(), 1.0f);
    EXPECT_EQ(window->pixelAt(0, 0), 0u);  // nothing drawn yet

    h.writePng("green.png", 10, 10, GREEN);
    Sprite* s = Sprite::create("green.png");
    s->setPosition(100, 100);
    scene->addChild(s);
    window->drawScene(*scene);
    // The scale is 1, so design y = 100 is row 320 - 100 = 220. The 10-point square is centred
    // there and ends near column 105, leaving column 120 black.
    EXPECT_EQ(hex(window->pixelAt(100, 220)), hex(GREEN));
    EXPECT_EQ(hex(window->pixelAt(120, 220)), hex(BLACK));
    const std::string path = h.assetRoot() + "/window.png";
    ASSERT_TRUE(window->saveScreenshot(path));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    EXPECT_EQ(shot.getWidth(), 568);
    EXPECT_EQ(hex(shot.pixelAt(100, 220)), hex(GREEN));
}

TEST(SdlRendererChoice, RenderersThatDrawInSoftwareAreToldApart) {
    struct Case {
        const char* name;
        uint32_t flags;
        const char* gl;
        bool software;
    };
    // The name, the flags or the GL description can each mark a renderer as software. Words such
    // as LLVM and Mesa occur on both sides of the table, so they cannot decide alone, and an
    // accelerated renderer with an empty description counts as hardware.
    const Case cases[] = {
        {"opengl", SDL_RENDERER_ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengles2", SDL_RENDERER_ACCELERATED, "softpipe", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "Mesa X11 SWRast", true},
        {"software", 0, "", true},
        {"whatever", SDL_RENDERER_SOFTWARE, "", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {"opengl", SDL_RENDERER_ACCELERATED, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"opengl", SDL_RENDERER_ACCELERATED, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.gl);
        EXPECT_EQ(SdlRenderer::isSoftwareRenderer(c.name, c.flags, c.gl), c.software);
    }
    // Surfaces our texels go straight into: 32-bit words, alpha or nothing on top.
    EXPECT_TRUE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_ARGB8888, true));
    EXPECT_TRUE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_RGB888, true));
    EXPECT_TRUE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_ABGR8888, false));
    EXPECT_TRUE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_BGR888, false));
    // The flag selects the channel order of the texels: ARGB8888 fits with true, as above, but not
    // with false.
    EXPECT_FALSE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_ARGB8888, false));
    // RGB565 has 16 bits a pixel and RGB24 has 24, so neither can take 32-bit texels unchanged.
    EXPECT_FALSE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_RGB565, false));
    EXPECT_FALSE(SdlRenderer::keepsTexelOrder(SDL_PIXELFORMAT_RGB24, true));
}
