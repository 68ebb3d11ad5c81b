#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "game/ui/ImageLabel.h"
#include "tests/support/EngineHarness.h"

using eng::Point;

namespace {

class HoldersTest : public ::testing::Test {
protected:
    harness::EngineHarness h;
    eng::Scene* scene = nullptr;
    void SetUp() override {
        scene = eng::Scene::create();
        h.runScene(scene);
        h.writePng("unit.png", 32, 40);
        h.writeFile("fonts/game.ttf", std::string("\x00\x01\x00\x00" "font", 8));
        h.writePng("fonts/number.png", 32, 16);
        h.writeFile("fonts/number.fnt",
                    "common lineHeight=16 base=13 scaleW=32 scaleH=16 pages=1\n"
                    "page id=0 file=\"number.png\"\n"
                    "char id=49 x=0 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0\n");
    }
};

}  // namespace

TEST_F(HoldersTest, ImageDrawSetsItsSpriteUpAndAddsIt) {
    ImageDraw holder(scene, "unit.png", Point(0.5f, 0), 300, Point(100, 50), 7);
    ASSERT_NE(holder.m_Sprite, nullptr);
    EXPECT_EQ(holder.m_Parent, scene);
    EXPECT_EQ(holder.m_Sprite->getParent(), scene);
    EXPECT_EQ(holder.m_Sprite->getLocalZOrder(), 7);
    EXPECT_EQ(holder.m_Sprite->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(holder.m_Sprite->getPosition(), Point(100, 50));
    EXPECT_EQ(holder.m_Sprite->getOpacity(), 44);  // the low 8 bits of 300
    EXPECT_EQ(holder.m_Sprite->getTexture()->getSampling(), eng::Sampling::Nearest);
}

TEST_F(HoldersTest, OpacityArgumentsKeepTheirLowEightBits) {
    struct Case {
        int given, stored;
    } cases[] = {{255, 255}, {256, 0}, {300, 44}, {100, 100}, {-1, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ImageDraw holder(scene, "unit.png", Point(), c.given, Point(), 0);
        EXPECT_EQ(holder.m_Sprite->getOpacity(), c.stored);
    }
}

TEST_F(HoldersTest, AMissingImageAddsNothing) {
    ImageDraw holder(scene, "absent.png", Point(), 255, Point(), 0);
    EXPECT_EQ(holder.m_Sprite, nullptr);
    EXPECT_EQ(holder.m_Parent, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(HoldersTest, SpriteRectIsTheUnitBodyBox) {
    EXPECT_EQ(ImageDraw::GetSpriteRect(Point(100, 200)), eng::Rect(88, 218, 24, 30));
}

TEST_F(HoldersTest, OutlinedLabelPutsFourBlackCopiesBeneathTheMainLabel) {
    ImageLabel label(scene, "Score", "fonts/game.ttf", 12, Point(0.5f, 0.5f), 255, Point(100, 50), 20);
    ASSERT_NE(label.m_Label, nullptr);
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 5u);
    const Point offsets[4] = {{99, 51}, {101, 51}, {99, 49}, {101, 49}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i], label.m_Shadow[i]);
        EXPECT_EQ(label.m_Shadow[i]->getPosition(), offsets[i]);
        EXPECT_EQ(label.m_Shadow[i]->getColor(), eng::Color3B::BLACK);
        EXPECT_EQ(label.m_Shadow[i]->getLocalZOrder(), 20);
        EXPECT_EQ(label.m_Shadow[i]->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(label.m_Shadow[i]->getSampling(), eng::Sampling::Nearest);
        EXPECT_EQ(label.m_Shadow[i]->getAnchorPoint(), Point(0.5f, 0.5f));
    }
    EXPECT_EQ(children[4], label.m_Label);  // added last: drawn on top
    EXPECT_EQ(label.m_Label->getPosition(), Point(100, 50));
    EXPECT_EQ(label.m_Label->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(label.m_Label->getString(), "Score");
}

TEST_F(HoldersTest, OnlyTheExactNameMarkerFeltIsTheSystemFont) {
    ImageLabel system(scene, "Friend", "Marker Felt", 14, Point(), 255, Point(), 0);
    ASSERT_NE(system.m_Label, nullptr);
    EXPECT_TRUE(system.m_Label->isSystemFont());
    EXPECT_EQ(system.m_Label->getSampling(), eng::Sampling::Linear);  // no sampling change

    ImageLabel misspelt(scene, "Friend", "Marker felt", 14, Point(), 255, Point(), 0);
    EXPECT_EQ(misspelt.m_Label, nullptr);  // taken as a font file, which does not exist
    EXPECT_EQ(scene->getChildrenCount(), 5u);
}

TEST_F(HoldersTest, ImageFontScalesAndAddsItsLabel) {
    ImageFont font(scene, "11", "fonts/number.fnt", 0.7f, Point(0.5f, 0.5f), 255, Point(10, 20), 1000);
    ASSERT_NE(font.m_Label, nullptr);
    EXPECT_EQ(font.m_Label->getParent(), scene);
    EXPECT_FLOAT_EQ(font.m_Label->getScale(), 0.7f);
    EXPECT_EQ(font.m_Label->getLocalZOrder(), 1000);
    EXPECT_EQ(font.m_Label->getPosition(), Point(10, 20));

    ImageFont missing(scene, "1", "fonts/none.fnt", 1, Point(), 255, Point(), 0);
    EXPECT_EQ(missing.m_Label, nullptr);
}
