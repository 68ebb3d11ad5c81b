// The four effect kinds: what each shows, where, for how long, with which
// sound, and that each takes its own node off the battle layer at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/battle/effects/CDamageEffect.h"
#include "game/battle/effects/CDamageFont.h"
#include "game/battle/effects/CDamageVehicle.h"
#include "game/battle/effects/CHealEffect.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageFont.h"
#include "tests/game/battle/effects/EffectFixture.h"

using eng::Point;
using effects_test::numbered;

namespace {

// Builds battle effects on the fixture's layer and checks their look, sound, lifetime and
// clean-up. Each effect made here is handed to the manager, then examined through its sprite or
// label. Where a lifetime is checked, only engine().step() moves time on, at 60 frames a second:
// the effect's own actions take the node off the layer and mark the effect destroyed, and
// DestoryCheck afterwards drops it from the manager's list. The tests share two global inputs, the
// isSound switch and the engine's random sequence, so a test that depends on either sets it before
// making its effects.
class EffectKindsTest : public effects_test::EffectFixture {};

// One row of the table that drives both the playback test and the silence test. The effect is held
// as a factory, not an object, so that it is built inside the loop, after the sound log and the
// node count have been taken for that row.
struct SpriteCase {
    const char* what;
    std::function<CEffect*(eng::Node*)> make;
    const char* sound;  // null: silent
    std::vector<std::string> frames;
    // Compared only for rows that have a sound, so the spark's row can leave it as a default
    // Point.
    Point centre;
    float scale;
    // The duration times 60, rounded up, because an action can only end on a whole frame: 0.18 s
    // is 10.8 frames and ends on 11, 0.72 s is 43.2 and ends on 44.
    int endFrame;  // the frame (of 1/60 s) whose actions end the effect
};

// The spark is placed at random; its own test pins that.
std::vector<SpriteCase> spriteCases() {
    // The lambdas capture this by value because they run after the function has returned.
    const Point unit(200, 300);
    // The expected centres are offsets from the point passed in. The strafing burst stands 90
    // above it (60 to 150), the blast 30 above at double size, the heal flash 20 above. A beam
    // shifts with its direction: down (+4, +12), left (-18, +26), up (-4, +40), right (+18, +26),
    // and not at all for a detour or no direction. The odd arguments pin the fallbacks: vehicle
    // kind 0 gives the blast, heal kind 5 the beam, and team 7 the side B flash.
    return {
        {"spark", [](eng::Node* l) { return new CDamageEffect(l, Point(100, 100)); }, nullptr,
         numbered("Aeffect_damage%d.png", 0, 2), Point(), 1.0f, 9},  // 0.15 s
        {"strafing burst", [](eng::Node* l) { return new CDamageVehicle(l, Point(50, 60), 1); }, "hgun.wav",
         numbered("attackeff_bullet%02d.png", 1, 6), Point(50, 150), 1.0f, 11},  // 0.18 s
        {"bomb blast", [](eng::Node* l) { return new CDamageVehicle(l, Point(50, 60), 2); }, "shotgunhit.wav",
         numbered("attackeff_bigboom%02d.png", 1, 9), Point(50, 90), 2.0f, 44},  // 0.72 s
        {"blast for any other kind", [](eng::Node* l) { return new CDamageVehicle(l, Point(50, 60), 0); },
         "shotgunhit.wav", numbered("attackeff_bigboom%02d.png", 1, 9), Point(50, 90), 2.0f, 44},
        {"heal flash, side A", [unit](eng::Node* l) { return new CHealEffect(l, unit, 1, DIRECT_LEFT, TEAM_A); },
         "healhit.wav", numbered("Aeffect_heal%d.png", 0, 6), Point(200, 320), 1.0f, 13},  // 0.21 s
        {"heal flash, side B", [unit](eng::Node* l) { return new CHealEffect(l, unit, 1, DIRECT_UP, TEAM_B); },
         "healhit.wav", numbered("Beffect_heal%d.png", 0, 6), Point(200, 320), 1.0f, 13},
        {"heal flash, any other side",
         [unit](eng::Node* l) { return new CHealEffect(l, unit, 1, DIRECT_NONE, static_cast<e_Team>(7)); },
         "healhit.wav", numbered("Beffect_heal%d.png", 0, 6), Point(200, 320), 1.0f, 13},
        {"beam down, side A", [unit](eng::Node* l) { return new CHealEffect(l, unit, 2, DIRECT_DOWN, TEAM_A); },
         "heal.wav", numbered("Aeffect_medic%d.png", 0, 2), Point(204, 312), 1.0f, 18},  // 0.3 s
        {"beam left, side A", [unit](eng::Node* l) { return new CHealEffect(l, unit, 2, DIRECT_LEFT, TEAM_A); },
         "heal.wav", numbered("Aeffect_medic%d.png", 0, 2), Point(182, 326), 1.0f, 18},
        {"beam up, side B", [unit](eng::Node* l) { return new CHealEffect(l, unit, 2, DIRECT_UP, TEAM_B); },
         "heal.wav", numbered("Beffect_medic%d.png", 0, 2), Point(196, 340), 1.0f, 18},
        {"beam right, side B", [unit](eng::Node* l) { return new CHealEffect(l, unit, 2, DIRECT_RIGHT, TEAM_B); },
         "heal.wav", numbered("Beffect_medic%d.png", 0, 2), Point(218, 326), 1.0f, 18},
        {"beam on a detour move",
         [unit](eng::Node* l) { return new CHealEffect(l, unit, 2, DIRECT_DETOUR_LEFT, TEAM_A); }, "heal.wav",
         numbered("Aeffect_medic%d.png", 0, 2), Point(200, 300), 1.0f, 18},
        {"beam with no direction", [unit](eng::Node* l) { return new CHealEffect(l, unit, 5, DIRECT_NONE, TEAM_A); },
         "heal.wav", numbered("Aeffect_medic%d.png", 0, 2), Point(200, 300), 1.0f, 18},
    };
}

}  // namespace

TEST_F(EffectKindsTest, SpriteKindsPlayTheirFramesInPlaceThenTakeThemselvesOff) {
    // Zero means sounds are on; the silence test sets 1.
    isSound = 0;
    for (const SpriteCase& c : spriteCases()) {
        SCOPED_TRACE(c.what);
        // The log keeps growing across rows, so without this a row would also see the sounds of
        // those before it.
        audio().clear();
        const int nodesBefore = eng::Node::liveCount();
        CEffect* effect = c.make(layer);
        manager()->AddEffect(effect);

        EXPECT_EQ(audio().effects(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        ASSERT_NE(effect->m_Image, nullptr);
        EXPECT_EQ(effect->m_Font, nullptr);
        EXPECT_EQ(effect->m_Parent, layer);
        // A plain pointer that keeps nothing alive. It is good only until the step that ends the
        // effect, so nothing below that step may use it.
        eng::Sprite* sprite = effect->m_Image->m_Sprite;
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), layer);
        EXPECT_EQ(sprite->getLocalZOrder(), 1000);
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(sprite->getOpacity(), 255);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scale);
        if (c.sound) {  // every kind but the spark stands exactly where its table puts it, unturned
            EXPECT_EQ(sprite->getPosition(), c.centre);
            EXPECT_EQ(sprite->getRotation(), 0.0f);
        }

        // The frames shown, frame by frame, until the one that ends it.
        std::vector<std::string> shown{sprite->getTexture()->getSourceName()};
        // Runs to the frame before the end: for the spark, steps 1 to 8 must leave it alive and
        // the ninth, after the loop, ends it.
        for (int frame = 1; frame < c.endFrame; ++frame) {
            engine().step();
            // An ASSERT, because once the effect has ended the sprite is gone and the next lines
            // would read freed memory.
            ASSERT_FALSE(effect->isDestroyEffect()) << "frame " << frame;
            ASSERT_EQ(sprite->getParent(), layer);
            const std::string& name = sprite->getTexture()->getSourceName();
            // A frame stays up for several steps, so only changes are recorded. The list then
            // matches only if each image appears once, in order, with none skipped, the last
            // included.
            if (name != shown.back()) shown.push_back(name);
        }
        EXPECT_EQ(shown, c.frames);
        engine().step();
        EXPECT_TRUE(effect->isDestroyEffect());
        EXPECT_EQ(effect->m_Image, nullptr);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(eng::Node::liveCount(), nodesBefore + 1);  // sprite and holder gone; the effect waits

        manager()->DestoryCheck(layer);
        EXPECT_TRUE(manager()->m_EffectList.empty());
        // Back to the starting count: the one node still alive above was the effect itself, and
        // reaping freed it.
        EXPECT_EQ(eng::Node::liveCount(), nodesBefore);
    }
}

TEST_F(EffectKindsTest, NoSoundWhileSoundsAreSwitchedOff) {
    isSound = 1;
    for (const SpriteCase& c : spriteCases()) {
        SCOPED_TRACE(c.what);
        manager()->AddEffect(c.make(layer));
    }
    // The number effect is not in the table, so it is added by hand.
    manager()->AddEffect(new CDamageFont(layer, Point(10, 10), 5, FONT_NORMAL));
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(EffectKindsTest, SparkLandsWithinTwoPointsOfTheHitAtARandomAngle) {
    for (long seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        eng::srand(seed);
        // Draws the numbers the constructor should draw, then reseeds so that it gets the same
        // ones. The order of the draws matters: swapping x and y would fail for most seeds.
        const int dx = eng::rand() % 4;  // x, then y, then the angle
        const int dy = eng::rand() % 4;
        const int angle = eng::rand() % 360;
        const int next = eng::rand();

        eng::srand(seed);
        CDamageEffect* spark = new CDamageEffect(layer, Point(100, 100));
        manager()->AddEffect(spark);
        eng::Sprite* sprite = spark->m_Image->m_Sprite;
        // The offset runs from -2 to +1: a draw of 0 gives 98 and a draw of 3 gives 101.
        EXPECT_EQ(sprite->getPosition(), Point(98 + dx, 98 + dy));
        EXPECT_GE(sprite->getPositionX(), 98);
        EXPECT_LE(sprite->getPositionX(), 101);
        EXPECT_GE(sprite->getPositionY(), 98);
        EXPECT_LE(sprite->getPositionY(), 101);
        EXPECT_EQ(sprite->getRotation(), static_cast<float>(angle));
        // The fourth number of the sequence must come next, which shows that the effect took
        // exactly three.
        EXPECT_EQ(eng::rand(), next);  // three draws, no more
        manager()->DestoryEffect();
    }
}

TEST_F(EffectKindsTest, NumberTextAndColourFollowAmountAndCause) {
    // A positive amount is damage and reads "- "; zero or less reads "+ " with the sign dropped,
    // so -12 gives "+ 12". Only the normal type picks its colour by that sign. Poison and burn
    // keep one colour both ways, and unknown types such as 7 and -1 come out white.
    struct Case {
        int amount, type;
        const char* text;
        eng::Color3B colour;
    } cases[] = {
        {37, FONT_NORMAL, "- 37", {255, 90, 90}},   {-12, FONT_NORMAL, "+ 12", {50, 255, 50}},
        {0, FONT_NORMAL, "+ 0", {50, 255, 50}},     {1, FONT_NORMAL, "- 1", {255, 90, 90}},
        {5, FONT_POISON, "- 5", {215, 59, 241}},    {-5, FONT_POISON, "+ 5", {215, 59, 241}},
        {-5, FONT_BURN, "+ 5", {255, 0, 0}},        {120, FONT_BURN, "- 120", {255, 0, 0}},
        {3, 7, "- 3", eng::Color3B::WHITE},         {-4, -1, "+ 4", eng::Color3B::WHITE},
    };
    // Sounds are on, so the empty log checked at the end shows that numbers are silent by
    // themselves.
    isSound = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " type " + std::to_string(c.type));
        CDamageFont* number = new CDamageFont(layer, Point(300, 200), c.amount, c.type);
        manager()->AddEffect(number);
        EXPECT_EQ(number->m_Image, nullptr);
        ASSERT_NE(number->m_Font, nullptr);
        eng::BitmapFontLabel* label = number->m_Font->m_Label;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getFontFile(), "fonts/number.fnt");
        EXPECT_EQ(label->getColor(), c.colour);
        EXPECT_EQ(label->getParent(), layer);
        EXPECT_EQ(label->getLocalZOrder(), 1000);
        EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(label->getOpacity(), 255);
        EXPECT_EQ(label->getScale(), 0.0f);  // invisible in the frame it is made
    }
    EXPECT_TRUE(audio().calls().empty());  // numbers are silent
}

TEST_F(EffectKindsTest, NumberFloatsTwentyToFiftyNinePointsAboveTheUnit) {
    for (long seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        eng::srand(seed);
        const int dx = eng::rand() % 40;  // x first
        const int dy = eng::rand() % 40;
        const int next = eng::rand();

        eng::srand(seed);
        CDamageFont* number = new CDamageFont(layer, Point(300, 200), 10, FONT_NORMAL);
        manager()->AddEffect(number);
        const Point at = number->m_Font->m_Label->getPosition();
        // x spreads evenly about the unit, from -20 to +19, while y is always above it, from +20
        // to +59: a dy of 39 gives 259.
        EXPECT_EQ(at, Point(280 + dx, 220 + dy));
        EXPECT_GE(at.x, 280);
        EXPECT_LE(at.x, 319);
        EXPECT_GE(at.y, 220);
        EXPECT_LE(at.y, 259);
        EXPECT_EQ(eng::rand(), next);  // two draws, no more
        manager()->DestoryEffect();
    }
}

TEST_F(EffectKindsTest, NumberPopsToFullSizeHoldsAndShrinksAwayInPointEightSeconds) {
    CDamageFont* number = new CDamageFont(layer, Point(300, 200), 10, FONT_NORMAL);
    manager()->AddEffect(number);
    eng::BitmapFontLabel* label = number->m_Font->m_Label;
    engine().step(18);  // 0.3 s: the bounce ends on 1.0, not the 0.7 it was made with
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    engine().step(18);  // the end of the 0.3 s hold
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    // 18 + 18 + 11 makes frame 47, the last one on which the number is alive. The shrink takes the
    // 12 frames (0.2 s) after the hold, and the label must not be used once it ends.
    engine().step(11);
    EXPECT_FALSE(number->isDestroyEffect());
    EXPECT_EQ(label->getParent(), layer);
    engine().step();  // frame 48: 0.8 s
    EXPECT_TRUE(number->isDestroyEffect());
    EXPECT_EQ(number->m_Font, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(EffectKindsTest, AnEffectWhoseArtIsMissingEndsAtOnceAndIsReaped) {
    namespace fs = std::filesystem;
    // Only the first of the nine blast frames is removed, and one missing frame is enough to end
    // the effect. Both files must go before the effects are made.
    fs::remove(fs::path(engine().assetRoot()) / "attackeff_bigboom01.png");
    fs::remove(fs::path(engine().assetRoot()) / "fonts/number.fnt");
    isSound = 0;
    const int nodesBefore = eng::Node::liveCount();

    CDamageVehicle* blast = new CDamageVehicle(layer, Point(50, 60), 2);
    CDamageFont* number = new CDamageFont(layer, Point(50, 60), 3, FONT_NORMAL);
    manager()->AddEffect(blast);
    manager()->AddEffect(number);
    EXPECT_EQ(audio().effects(), std::vector<std::string>{"shotgunhit.wav"});  // the sound comes first
    // No engine step has run yet, so the effects are already marked destroyed by the time they
    // have been added.
    EXPECT_TRUE(blast->isDestroyEffect());
    EXPECT_TRUE(number->isDestroyEffect());
    EXPECT_EQ(blast->m_Image, nullptr);
    EXPECT_EQ(number->m_Font, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // The effects are still listed here with neither image nor font, so each manager pass has to
    // cope with null members. The second DestoryCheck runs on a list that is already empty.
    manager()->PauseCheck();  // nothing to hold
    manager()->ResumeCheck();
    manager()->UpdateCheck();
    manager()->DestoryCheck(layer);
    manager()->DestoryCheck(layer);
    EXPECT_TRUE(manager()->m_EffectList.empty());
    EXPECT_EQ(eng::Node::liveCount(), nodesBefore);
}

#ifdef SQUAD_ASSET_DIR
// Every frame, sound and font an effect loads by name is in the game's pack.
TEST(EffectAssetsTest, EveryNameTheEffectsLoadIsInThePack) {
    namespace fs = std::filesystem;
    for (const std::string& name : effects_test::allEffectImages())
        EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / name)) << name;
    // Written out by hand: a new sound in the table of sprite cases has to be added here too.
    for (const char* sound : {"hgun.wav", "shotgunhit.wav", "healhit.wav", "heal.wav"})
        EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / sound)) << sound;
    EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / "fonts/number.fnt"));
}
#endif
