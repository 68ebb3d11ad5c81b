// The two-phase button both scenes use.
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/AppGlobals.h"
#include "game/ui/ButtonPress.h"
#include "game/ui/HolderHandle.h"
#include "game/ui/ImageDraw.h"
#include "tests/support/GameFixture.h"

using eng::Point;

namespace {

// Checks a two-step button. Press tests a point against the sprite's box, records the caller's id
// in touchButton, grows the sprite and plays a click; Released then accepts a lift only for that
// id, and ScaleBack shrinks the sprite again. SetUp gives each test a fresh button in a running
// scene and turns effects on, which isSound expresses as 0 (1 is off). The box spans x 150 to 250
// and y 80 to 120, and the test points sit just either side of its edges.
class ButtonPressTest : public harness::GameFixture {
protected:
    eng::Scene* scene = nullptr;
    DrawHandle button;  // 100 x 40 around (200, 100)
    int touchButton = 0;

    void SetUp() override {
        engine().writePng("button.png", 100, 40);
        scene = eng::Scene::create();
        engine().runScene(scene);
        button = new ImageDraw(scene, "button.png", Point(0.5f, 0.5f), 255, Point(200, 100), 1);
        isSound = 0;
    }
    float scale() const { return button->m_Sprite->getScale(); }
};

}  // namespace

TEST_F(ButtonPressTest, PressInsideClicksRecordsTheIdAndGrowsTheButton) {
    EXPECT_TRUE(ButtonPress::Press(button, Point(249, 119), 7, touchButton));
    EXPECT_EQ(touchButton, 7);
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    EXPECT_EQ(audio().lines(), std::vector<std::string>({"playEffect button1.wav pitch=1 pan=0 gain=1"}));
}

TEST_F(ButtonPressTest, PressOutsideOrWithoutSpriteDoesNothing) {
    EXPECT_FALSE(ButtonPress::Press(button, Point(251, 100), 7, touchButton));
    DrawHandle missing;
    // No missing.png is written, so the holder's m_Sprite stays null; the press has to be refused
    // although the point is at the centre.
    missing = new ImageDraw(scene, "missing.png", Point(0.5f, 0.5f), 255, Point(200, 100), 1);
    EXPECT_FALSE(ButtonPress::Press(missing, Point(200, 100), 8, touchButton));
    EXPECT_EQ(touchButton, 0);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(audio().lines().empty());
}

TEST_F(ButtonPressTest, EffectsOffPressesWithoutAClick) {
    isSound = 1;
    EXPECT_TRUE(ButtonPress::Press(button, Point(200, 100), 3, touchButton));
    EXPECT_EQ(touchButton, 3);
    EXPECT_TRUE(audio().lines().empty());
}

TEST_F(ButtonPressTest, OnlyFullOpacityCountsAsEnabledWhereTheButtonCanBeDisabled) {
    struct Case {
        int opacity;
        bool pressedWithTest;
    };
    for (const Case& c : {Case{255, true}, Case{254, false}, Case{100, false}, Case{0, false}}) {
        SCOPED_TRACE(c.opacity);
        button->m_Sprite->setOpacity(static_cast<uint8_t>(c.opacity));
        // The last press of the previous round left the sprite at 1.1 and touchButton at 6. Both
        // are put back so that a refused press shows up as an id of 0.
        button->m_Sprite->setScale(1.0f);
        touchButton = 0;
        EXPECT_EQ(ButtonPress::IsEnabled(button), c.pressedWithTest);
        EXPECT_EQ(ButtonPress::Press(button, Point(200, 100), 5, touchButton, true), c.pressedWithTest);
        EXPECT_EQ(touchButton, c.pressedWithTest ? 5 : 0);
        // A button without a disabled state is pressed whatever its opacity.
        EXPECT_TRUE(ButtonPress::Press(button, Point(200, 100), 6, touchButton));
    }
}

TEST_F(ButtonPressTest, ReleaseActsOnlyForTheRecordedIdInsideTheGrownButton) {
    ASSERT_TRUE(ButtonPress::Press(button, Point(200, 100), 4, touchButton));
    // The grown button is 110 x 44: a point just outside its old box counts.
    EXPECT_TRUE(ButtonPress::Released(button, Point(253, 100), 4, touchButton));
    // Half of 110 is 55, so the grown right edge is at 255 and 256 misses. The check after it uses
    // a good point with the wrong id.
    EXPECT_FALSE(ButtonPress::Released(button, Point(256, 100), 4, touchButton));
    EXPECT_FALSE(ButtonPress::Released(button, Point(200, 100), 5, touchButton));
}

TEST_F(ButtonPressTest, ScaleBackTakesTheButtonToOneOverTwoTenthsOfASecond) {
    ASSERT_TRUE(ButtonPress::Press(button, Point(200, 100), 4, touchButton));
    ButtonPress::ScaleBack(button);
    // Twelve steps cover the 0.2 seconds, so six bring the scale halfway from 1.1 to 1, which is
    // 1.05.
    engine().step(6);
    EXPECT_NEAR(scale(), 1.05f, 1e-4f);
    engine().step(6);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}
