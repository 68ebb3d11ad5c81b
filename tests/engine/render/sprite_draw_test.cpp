/*
 * Draws sprites made from small generated images and reads pixels back, covering transforms,
 * tinting, draw order, texture rects, sampling and the life of uploaded textures. The usual path
 * is to write an image, load it as a sprite, add that to the fixture's scene, run one frame with
 * h.step() and look at the result, so a step has to come between a change and its check. Positions
 * are design points with y up; window pixels count down from the top, two to a point, which at()
 * hides and renderer->pixelAt() does not.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace eng;
using namespace rendertest;

namespace {

// The helpers write their file on each call and then load it by name, so no image has to exist
// beforehand.
class SpriteDrawTest : public RenderFixture {
protected:
    // 20 x 20 texels in four quadrants: red top-left, green top-right, blue
    // bottom-left, white bottom-right (as the image is stored, rows from the top).
    Sprite* quadrants() {
        writeImage("quadrants.png", 20, 20, [](int x, int y) {
            if (y < 10) return x < 10 ? RED : GREEN;
            return x < 10 ? BLUE : WHITE;
        });
        return Sprite::create("quadrants.png");  // null when it cannot be read
    }
    // A height parameter named h would hide the fixture's harness h, which the body needs for
    // writePng().
    Sprite* plain(const char* name, uint32_t rgba, int w = 10, int hgt = 10) {
        h.writePng(name, w, hgt, rgba);
        return Sprite::create(name);  // null when it cannot be read
    }
};

}  // namespace

// The expected points are the centres of the transformed quadrants, so edge pixels play no part
// and colours can be compared exactly. A flip acts inside the sprite, before the rotation. With
// both, red sits at (30, 30) from the corner of the 40 x 40 sprite; a clockwise quarter turn maps
// (x, y) to (y, -x), giving (30, -30), and the position makes that (130, 70).
TEST_F(SpriteDrawTest, TransformsPlaceTheTextureExactly) {
    struct Case {
        const char* what;
        Point anchor, position;
        float scaleX, scaleY, rotation;
        bool flipX, flipY;
        // Design points and the colour expected there: where the top-left,
        // top-right, bottom-left and bottom-right quadrants must show.
        Point tl, tr, bl, br;
    };
    // In the last case the centre of the red quadrant is (5, 15) from the bottom left. Scaling
    // gives (10, 7.5), the counter-clockwise quarter turn (-7.5, 10), and the position (292.5,
    // 110).
    const Case cases[] = {
        {"anchor at the corner, scale 2", {0, 0}, {100, 100}, 2, 2, 0, false, false,
         {110, 130}, {130, 130}, {110, 110}, {130, 110}},
        {"centred anchor", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, false, false,
         {195, 105}, {205, 105}, {195, 95}, {205, 95}},
        {"flip x mirrors left and right", {0, 0}, {100, 100}, 2, 2, 0, true, false,
         {130, 130}, {110, 130}, {130, 110}, {110, 110}},
        {"flip y mirrors top and bottom", {0, 0}, {100, 100}, 2, 2, 0, false, true,
         {110, 110}, {130, 110}, {110, 130}, {130, 130}},
        // Clockwise by 90 degrees about the corner: the top-left quadrant
        // ends at the top right, the square below the anchor.
        {"rotation 90 clockwise", {0, 0}, {100, 100}, 2, 2, 90, false, false,
         {130, 90}, {130, 70}, {110, 90}, {110, 70}},
        {"rotation 180", {0, 0}, {100, 100}, 2, 2, 180, false, false,
         {90, 70}, {70, 70}, {90, 90}, {70, 90}},
        {"rotation 270 clockwise", {0, 0}, {100, 100}, 2, 2, 270, false, false,
         {70, 110}, {70, 130}, {90, 110}, {90, 130}},
        {"rotation 90 clockwise, flipped x", {0, 0}, {100, 100}, 2, 2, 90, true, false,
         {130, 70}, {130, 90}, {110, 70}, {110, 90}},
        {"negative x scale mirrors about the anchor", {0.5f, 0.5f}, {200, 100}, -1, 1, 0, false, false,
         {205, 105}, {195, 105}, {205, 95}, {195, 95}},
        // A non-uniform scale, then a turn: a 40 x 10 strip stood upright.
        {"non-uniform scale with rotation", {0, 0}, {300, 100}, 2, 0.5f, -90, false, false,
         {292.5f, 110}, {292.5f, 130}, {297.5f, 110}, {297.5f, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, sprites of earlier cases would stay in the scene and could supply a colour
        // that the current one fails to draw.
        scene->removeAllChildren();
        Sprite* s = quadrants();
        ASSERT_NE(s, nullptr);
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.position);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        scene->addChild(s);
        h.step();
        EXPECT_EQ(hex(at(c.tl.x, c.tl.y)), hex(RED));
        EXPECT_EQ(hex(at(c.tr.x, c.tr.y)), hex(GREEN));
        EXPECT_EQ(hex(at(c.bl.x, c.bl.y)), hex(BLUE));
        EXPECT_EQ(hex(at(c.br.x, c.br.y)), hex(WHITE));
    }
}

// The sprite is 80 pixels wide, so its edges are 40 pixels from the centre and a disc of radius 36
// stays inside at any angle. White at opacity 128 over black gives 0x80 per channel; blended twice
// it would be about 0xC0.
TEST_F(SpriteDrawTest, TurnedSpritesAreFilledEvenlyWithoutSeams) {
    // A half-transparent square: a pixel drawn twice, or missed, along the
    // seam of its two triangles would stand out.
    for (float degrees : {30.0f, 45.0f, 90.0f, 180.0f, 270.0f, 333.0f}) {
        SCOPED_TRACE(degrees);
        scene->removeAllChildren();
        Sprite* s = plain("white20.png", WHITE, 20, 20);
        ASSERT_NE(s, nullptr);
        s->setPosition(284, 160);
        s->setScale(2);
        s->setRotation(degrees);
        s->setOpacity(128);
        scene->addChild(s);
        h.step();
        const Point c = renderer->designToPixel(Point(284, 160));
        int uneven = 0;
        for (int y = -36; y <= 36; ++y)
            for (int x = -36; x <= 36; ++x) {
                // Leaves out the corners of the scanned square, which lie about 51 pixels from the
                // centre and would stick out of a sprite turned by 45 degrees.
                if (x * x + y * y > 36 * 36) continue;
                const uint32_t p = renderer->pixelAt(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
                if (!near(p, 0x808080FF, 1)) ++uneven;
            }
        EXPECT_EQ(uneven, 0);
    }
}

TEST_F(SpriteDrawTest, SpriteEdgesLandOnTheScaledDesignGrid) {
    // A 10 x 10 sprite with its corner at design (100, 100) covers window
    // pixels 200..219 across and 420..439 down (640 - 2 x 110 = 420).
    Sprite* s = plain("red.png", RED);
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Point(0, 0));
    s->setPosition(100, 100);
    scene->addChild(s);
    h.step();
    // The first two reads are the top-left and bottom-right pixels of the sprite; the other four
    // lie one pixel beyond its left, right, top and bottom edges. A shift of a single pixel fails
    // at least one of them.
    EXPECT_EQ(hex(renderer->pixelAt(200, 420)), hex(RED));
    EXPECT_EQ(hex(renderer->pixelAt(219, 439)), hex(RED));
    EXPECT_EQ(hex(renderer->pixelAt(199, 430)), hex(BLACK));
    EXPECT_EQ(hex(renderer->pixelAt(220, 430)), hex(BLACK));
    EXPECT_EQ(hex(renderer->pixelAt(210, 419)), hex(BLACK));
    EXPECT_EQ(hex(renderer->pixelAt(210, 440)), hex(BLACK));
}

// A white texture takes on the tint unchanged, and over black the result is colour x opacity /
// 255: green 255 at opacity 128 gives 0x80. The tolerance of 2 leaves room for rounding.
TEST_F(SpriteDrawTest, ColourTintsAndOpacityFadesTheTexture) {
    struct Case {
        Color3B color;
        uint8_t opacity;
        uint32_t expected;  // over the black clear colour
    };
    const Case cases[] = {
        {Color3B::WHITE, 255, WHITE},
        {Color3B::RED, 255, RED},
        {Color3B(0, 255, 0), 128, 0x008000FF},
        {Color3B(255, 255, 255), 64, 0x404040FF},
        {Color3B(200, 100, 50), 255, 0xC86432FF},
        {Color3B::WHITE, 0, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.expected));
        scene->removeAllChildren();
        Sprite* s = plain("white.png", WHITE);
        ASSERT_NE(s, nullptr);
        s->setPosition(100, 100);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        scene->addChild(s);
        h.step();
        EXPECT_TRUE(near(at(100, 100), c.expected, 2));
    }
}

// The parent spans x 80 to 120 and the child 120 to 160, so each pixel read belongs to one of
// them. Were opacity or colour inherited, the child would come out dimmed or red.
TEST_F(SpriteDrawTest, OpacityAndColourStayWithTheirNode) {
    Sprite* parent = plain("white.png", WHITE, 40, 40);
    ASSERT_NE(parent, nullptr);
    parent->setPosition(100, 100);
    parent->setOpacity(100);
    parent->setColor(Color3B::RED);
    Sprite* child = plain("white.png", WHITE, 40, 40);
    ASSERT_NE(child, nullptr);
    child->setAnchorPoint(Point(0, 0));
    // A child's position counts from the parent's bottom-left corner, not from its anchor: (80,
    // 80) + (40, 0) = (120, 80).
    child->setPosition(40, 0);  // beside the parent
    parent->addChild(child);
    scene->addChild(parent);
    h.step();
    EXPECT_TRUE(near(at(100, 100), 0x640000FF, 2));
    EXPECT_EQ(hex(at(140, 100)), hex(WHITE));
}

// The three squares coincide, so the pixel shows whichever was drawn last.
TEST_F(SpriteDrawTest, ChildrenDrawInZThenInsertionOrder) {
    Sprite* a = plain("red.png", RED);
    ASSERT_NE(a, nullptr);
    Sprite* b = plain("green.png", GREEN);
    ASSERT_NE(b, nullptr);
    Sprite* c = plain("blue.png", BLUE);
    ASSERT_NE(c, nullptr);
    for (Sprite* s : {a, b, c}) s->setPosition(100, 100);
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 0);
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(RED));  // b, c, then a on top
    a->setLocalZOrder(-1);
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(BLUE));  // a, b, then c, the later of the equals

    // A child below z 0 is drawn under its parent, one at 0 above it.
    scene->removeAllChildren();
    Sprite* parent = plain("white.png", WHITE);
    ASSERT_NE(parent, nullptr);
    parent->setPosition(200, 100);
    Sprite* under = plain("red.png", RED);
    ASSERT_NE(under, nullptr);
    // The strip covers only x 195 to 200 of the parent's 195 to 205. That leaves (203, 100) to
    // tell whether the parent hides the red child below it.
    Sprite* over = plain("green-strip.png", GREEN, 5, 10);
    ASSERT_NE(over, nullptr);
    for (Sprite* s : {under, over}) s->setAnchorPoint(Point(0, 0));
    parent->addChild(under, -1);
    parent->addChild(over, 0);
    scene->addChild(parent);
    h.step();
    EXPECT_EQ(hex(at(197, 100)), hex(GREEN));
    EXPECT_EQ(hex(at(203, 100)), hex(WHITE));
}

// The child spans x 120 to 130, clear of the parent's 95 to 105, so each pixel answers for one
// node.
TEST_F(SpriteDrawTest, InvisibleNodesHideTheirWholeSubtree) {
    Sprite* parent = plain("red.png", RED);
    ASSERT_NE(parent, nullptr);
    parent->setPosition(100, 100);
    Sprite* child = plain("green.png", GREEN);
    ASSERT_NE(child, nullptr);
    child->setPosition(30, 5);  // design (125, 100)
    parent->addChild(child);
    scene->addChild(parent);
    parent->setVisible(false);
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(BLACK));
    EXPECT_EQ(hex(at(125, 100)), hex(BLACK));
    parent->setVisible(true);
    child->setVisible(false);
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(RED));
    EXPECT_EQ(hex(at(125, 100)), hex(BLACK));
}

// Rect rows count from the top of the image, while the sprite's y runs upwards. Rect(0, -5, 10,
// 10) has its first five rows off the image, so the top half, at y = 107.5, is clear. Clamping or
// wrapping at the image border would show red there instead.
TEST_F(SpriteDrawTest, TextureRectOutsideTheImageDrawsTransparentThere) {
    struct Case {
        const char* what;
        Rect rect;
        bool flipX;
        Point red, clear;  // design points
    };
    // The sprite's corner sits at (100, 100); each case shows 10 x 10 texels
    // of a 10 x 10 red image.
    const Case cases[] = {
        {"reaching right", Rect(5, 0, 10, 10), false, {102.5f, 105}, {107.5f, 105}},
        {"reaching right, flipped", Rect(5, 0, 10, 10), true, {107.5f, 105}, {102.5f, 105}},
        {"reaching above", Rect(0, -5, 10, 10), false, {105, 102.5f}, {105, 107.5f}},
        {"reaching left and below", Rect(-5, 5, 10, 10), false, {107.5f, 107.5f}, {102.5f, 102.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        Sprite* s = plain("red.png", RED);
        ASSERT_NE(s, nullptr);
        s->setTextureRect(c.rect);
        s->setFlippedX(c.flipX);
        s->setAnchorPoint(Point(0, 0));
        s->setPosition(100, 100);
        scene->addChild(s);
        h.step();
        EXPECT_EQ(hex(at(c.red.x, c.red.y)), hex(RED));
        EXPECT_EQ(hex(at(c.clear.x, c.clear.y)), hex(BLACK));
    }
    // Entirely off the image: nothing at all.
    scene->removeAllChildren();
    Sprite* s = plain("red.png", RED);
    ASSERT_NE(s, nullptr);
    s->setTextureRect(Rect(20, 20, 10, 10));
    s->setPosition(100, 100);
    scene->addChild(s);
    h.step();
    EXPECT_FALSE(ink().any());
}

TEST_F(SpriteDrawTest, EachTextureKeepsItsOwnSampling) {
    // Two texels, red then blue, stretched to 80 x 40 design points: 40% of
    // the way across lies between the texel centres.
    struct Case {
        Sampling sampling;
        bool mixed;
    };
    for (const Case& c : {Case{Sampling::Nearest, false}, Case{Sampling::Linear, true}}) {
        SCOPED_TRACE(c.mixed ? "linear" : "nearest");
        scene->removeAllChildren();
        writeImage("pair.png", 2, 1, [](int x, int) { return x == 0 ? RED : BLUE; });
        Texture* t = h.director()->getTextureCache()->addImage("pair.png");
        ASSERT_NE(t, nullptr);
        // Both branches set the sampling, so the result does not hang on a default or on what the
        // previous pass left on a cached texture.
        if (c.sampling == Sampling::Nearest) t->setAliasTexParameters();
        else t->setAntiAliasTexParameters();
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint(Point(0, 0));
        s->setPosition(100, 100);
        s->setScale(40);
        scene->addChild(s);
        h.step();
        // This point is 32 / 80 x 2 = 0.8 texels across. Nearest sampling lands in texel 0, pure
        // red. Linear sampling is 0.3 of the way from centre 0.5 to centre 1.5, about 178 red and
        // 76 blue.
        const uint32_t p = at(132, 120);
        if (c.mixed) {
            EXPECT_GT(channel(p, 0), 128) << hex(p);
            EXPECT_GT(channel(p, 2), 30) << hex(p);
        } else {
            EXPECT_EQ(hex(p), hex(RED));
        }
    }
}

TEST_F(SpriteDrawTest, ChangedPixelsAreUploadedAgain) {
    Sprite* s = plain("tile.png", RED);
    ASSERT_NE(s, nullptr);
    s->setPosition(100, 100);
    scene->addChild(s);
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(RED));

    // New pixels of another size in the same texture.
    std::vector<uint8_t> green(20 * 20 * 4, 0);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    Image image;
    ASSERT_TRUE(image.initWithRgba(20, 20, green));
    s->getTexture()->initWithImage(image);
    // The texture has grown from 10 x 10 to 20 x 20. The point (108, 108) is outside the old
    // square, 95 to 105, and inside the new one, 90 to 110, so it turns green only if the sprite
    // has taken on the new size.
    s->setTexture(s->getTexture());
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(GREEN));
    EXPECT_EQ(hex(at(108, 108)), hex(GREEN));
}

TEST_F(SpriteDrawTest, UploadsGoWithTheirTextureAndSurviveTheRenderer) {
    Texture* t = Texture::createEmpty();
    std::vector<uint8_t> red(4 * 4 * 4, 255);
    for (size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
    Image image;
    ASSERT_TRUE(image.initWithRgba(4, 4, red));
    t->initWithImage(image);
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(100, 100);
    scene->addChild(s);
    // Taken before the texture is first drawn, which is when it gets uploaded.
    const size_t before = renderer->uploadedTextureCount();

    // A second renderer draws the texture and goes away first.
    {
        // This renderer has one pixel to a point, so design (100, 100) is pixel (100, 320 - 100).
        auto other = SdlRenderer::createOffscreen(568, 320);
        ASSERT_NE(other, nullptr);
        other->drawScene(*scene);
        EXPECT_EQ(other->uploadedTextureCount(), 1u);
        EXPECT_EQ(hex(other->pixelAt(100, 220)), hex(RED));
    }
    // The first one takes the texture over again.
    h.step();
    EXPECT_EQ(hex(at(100, 100)), hex(RED));
    EXPECT_EQ(renderer->uploadedTextureCount(), before + 1);

    // The last holder lets go: its upload is freed with it.
    scene->removeAllChildren();
    h.step();
    t->release();
    // No frame runs between the release and this check, so the upload has to go as the texture
    // dies, not at the next drawing.
    EXPECT_EQ(renderer->uploadedTextureCount(), before);
}

TEST_F(SpriteDrawTest, AnEmptyTextureDrawsNothing) {
    Texture* t = Texture::createEmpty();
    Sprite* s = Sprite::createWithTexture(t);
    // The sprite holds its own reference, so the one from createEmpty() can be given up at once.
    t->release();
    s->setPosition(100, 100);
    scene->addChild(s);
    h.step();
    EXPECT_FALSE(ink().any());
}
