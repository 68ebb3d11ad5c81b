// Shots: the launch of a ProjectilesManager by class, side and facing (fire
// sound, muzzle flash, bullet image, start point, velocity and turn), the
// flash playing once, and a shot launched only once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "game/app/AppGlobals.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/units/UnitFixture.h"

using eng::Point;

namespace {

// Goes from the holder to its sprite to the texture and yields the texture's source name. A null
// at any of the three gives "", so a comparison with an expected file name fails as a normal
// mismatch instead of dereferencing a null.
std::string imageOf(ImageDraw* holder) {
    if (!holder || !holder->m_Sprite || !holder->m_Sprite->getTexture()) return "";
    return holder->m_Sprite->getTexture()->getSourceName();
}

// Tiles off the field so that the map origin is not (0, 0): with the
// 568 x 320 window it lies at (-196, -160).
class ShotTest : public units_test::UnitsTest {
protected:
    // These globals must be set before a launch, because the start point of a shot depends on the
    // map origin. In the same window the whole field has its corner at (-228, -224); with 2 and 4
    // here the corner moves by 32 and 64 to (-196, -160).
    ShotTest() {
        d_GameBGResizeWidth = 2;
        d_GameBGResizeHeight = 4;
    }
    // Written out by hand to match the two values set in the constructor; change them together or
    // the muzzle positions no longer agree.
    const Point origin{-196, -160};

    // The shot goes into the list before it is launched, so the fixture owns it from the start and
    // the returned pointer is borrowed. The damage is fixed at 12.5, a value with a fraction, so
    // that a truncation on the way into m_Damage would show.
    ProjectilesManager* launch(Point from, Point to, e_Team team, int kind, e_direction facing, int z = 300) {
        shots.push_back(new ProjectilesManager());
        shots.back()->CreateProjectiles(layer, from, to, team, kind, 12.5f, facing, z);
        return shots.back();
    }
    // This body runs before the base fixture is torn down, so the inherited layer still exists
    // while the shots remove their sprites from it.
    ~ShotTest() override {
        for (ProjectilesManager* shot : shots) delete shot;
    }
    // Owning raw pointers. A test that deletes a shot itself must take it out of this list first,
    // otherwise the destructor deletes it a second time.
    std::vector<ProjectilesManager*> shots;
};

}  // namespace

// Launches each class for both sides along one slanted path. Facing up, the muzzle lies at map
// point (96, 140), or (96, 155) for the swat, and the target point is (250, 430), so the bullet
// must be turned by some angle other than 0 unless it is a flame.
TEST_F(ShotTest, SoundImagesSpeedAndLifeByClassAndSide) {
    struct Case {
        int kind;
        const char* sound;  // "" = none
        const char* bulletA;
        const char* bulletB;
        float speed;
    };
    // The bullet image depends on class and side, the sound and speed on the class alone. The
    // medic has no fire sound and shares the rifle's bullet image; the hitman borrows the scout's.
    const Case cases[] = {
        {CLASS_RIFLE, "gun.wav", "Aeffect_bullet_normal.png", "Beffect_bullet_normal.png", 5.0f},
        {CLASS_SWAT, "sniper.wav", "Aeffect_bullet_swat.png", "Beffect_bullet_swat.png", 5.0f},
        {CLASS_SNIPER, "sniper.wav", "Aeffect_bullet_sniper.png", "Beffect_bullet_sniper.png", 10.0f},
        {CLASS_SCOUT, "gun.wav", "Aeffect_bullet_scout.png", "Beffect_bullet_scout.png", 5.0f},
        {CLASS_RANGER, "hgun.wav", "Aeffect_bullet_ranger.png", "Beffect_bullet_ranger.png", 5.0f},
        {CLASS_MEDIC, "", "Aeffect_bullet_normal.png", "Beffect_bullet_normal.png", 5.0f},
        {CLASS_FIRE, "gunfire.wav", "Aeffect_bullet_fire.png", "Beffect_bullet_fire.png", 2.5f},
        {CLASS_HITMAN, "sniper.wav", "Aeffect_bullet_scout.png", "Beffect_bullet_scout.png", 7.5f},
    };
    // 0 means that sound effects are on and 1 that they are off, the reverse of what the name
    // suggests.
    isSound = 0;
    for (const Case& c : cases) {
        for (e_Team team : {TEAM_A, TEAM_B}) {
            SCOPED_TRACE("class " + std::to_string(c.kind) + " team " + std::to_string(team));
            // Each pass compares the whole audio log with one expected line, so the lines of the
            // previous launch have to go first.
            audio().clear();
            ProjectilesManager* shot = launch(Point(100, 100), Point(250, 400), team, c.kind, DIRECT_UP);
            if (*c.sound)
                EXPECT_EQ(audio().lines(), std::vector<std::string>{"playEffect " + std::string(c.sound) +
                                                                     " pitch=1 pan=0 gain=1"});
            else
                EXPECT_TRUE(audio().lines().empty());
            EXPECT_EQ(imageOf(shot->m_BulletImage), team == TEAM_A ? c.bulletA : c.bulletB);
            // Both sides use the same flashes.
            EXPECT_EQ(imageOf(shot->m_FlashImage),
                      c.kind == CLASS_SWAT ? "Aeffect_fire_swat0.png" : "Aeffect_fire_normal.png");
            // The length of the velocity is checked instead of its parts, because it equals the
            // class speed whatever the direction of the shot.
            EXPECT_NEAR(std::hypot(shot->m_Velocity.x, shot->m_Velocity.y), c.speed, 1e-4);
            EXPECT_EQ(shot->m_Kind, c.kind);
            EXPECT_FLOAT_EQ(shot->m_Damage, 12.5f);
            EXPECT_FALSE(shot->m_Done);
            eng::Sprite* bullet = shot->m_BulletImage->m_Sprite;
            // A flame starts at a tenth of its size with 90 frames to live. For the other classes
            // m_Life stays 0 and means nothing, since m_HasLife is false.
            if (c.kind == CLASS_FIRE) {
                EXPECT_TRUE(shot->m_HasLife);
                EXPECT_EQ(shot->m_Life, 90);
                EXPECT_FLOAT_EQ(bullet->getScaleX(), 0.1f);
                EXPECT_FLOAT_EQ(bullet->getRotation(), 0.0f);  // the flame is never turned
            } else {
                EXPECT_FALSE(shot->m_HasLife);
                EXPECT_EQ(shot->m_Life, 0);
                EXPECT_FLOAT_EQ(bullet->getScaleX(), 1.0f);
                EXPECT_NE(bullet->getRotation(), 0.0f);
            }
        }
    }
}

// Checks where flash and bullet start. The swat stands for its own longer muzzle and the ranger
// for the other classes. For each real facing the swat's muzzle lies 15 points further along the
// facing: up it is 55 instead of 40, down -3 instead of 12.
TEST_F(ShotTest, MuzzleOffsetFlashDepthAndTurnByFacing) {
    struct Case {
        e_direction facing;
        Point swat;       // muzzle offset of the swat
        Point other;      // and of every other class
        int flashZ;       // with the shooter at z 300
        float flashTurn;  // -1: left unturned
    };
    // Facing up puts the flash at z 290, behind the shooter at 300. A facing of none or a detour
    // has no muzzle offset and no turn, so flash and bullet start exactly at the shooter's point.
    const Case cases[] = {
        {DIRECT_DOWN, Point(4, -3), Point(4, 12), 300, 270},
        {DIRECT_LEFT, Point(-33, 26), Point(-18, 26), 300, 0},
        {DIRECT_UP, Point(-4, 55), Point(-4, 40), 290, 90},
        {DIRECT_RIGHT, Point(33, 26), Point(18, 26), 300, 180},
        {DIRECT_NONE, Point(0, 0), Point(0, 0), 300, -1},
        {DIRECT_DETOUR_LEFT, Point(0, 0), Point(0, 0), 300, -1},
    };
    for (const Case& c : cases) {
        for (int kind : {CLASS_SWAT, CLASS_RANGER}) {
            SCOPED_TRACE("facing " + std::to_string(c.facing) + " class " + std::to_string(kind));
            ProjectilesManager* shot = launch(Point(100, 100), Point(400, 400), TEAM_B, kind, c.facing);
            const Point offset = kind == CLASS_SWAT ? c.swat : c.other;
            // Converts the map point to a layer point and adds the offset. A swat facing left
            // starts at x = 100 - 196 - 33 = -129 and y = 100 - 160 + 26 = -34.
            const Point muzzle(100 + origin.x + offset.x, 100 + origin.y + offset.y);
            eng::Sprite* flash = shot->m_FlashImage->m_Sprite;
            eng::Sprite* bullet = shot->m_BulletImage->m_Sprite;
            EXPECT_EQ(flash->getParent(), layer);
            EXPECT_EQ(bullet->getParent(), layer);
            EXPECT_FLOAT_EQ(flash->getPositionX(), muzzle.x);
            EXPECT_FLOAT_EQ(flash->getPositionY(), muzzle.y);
            EXPECT_FLOAT_EQ(bullet->getPositionX(), muzzle.x);
            EXPECT_FLOAT_EQ(bullet->getPositionY(), muzzle.y);
            EXPECT_EQ(flash->getLocalZOrder(), c.flashZ);
            EXPECT_EQ(bullet->getLocalZOrder(), 300);  // the bullet keeps the shooter's depth
            // The -1 marker is expected as rotation 0, the same value that facing left gives.
            EXPECT_FLOAT_EQ(flash->getRotation(), c.flashTurn < 0 ? 0.0f : c.flashTurn);
            EXPECT_EQ(flash->getOpacity(), 255);
            EXPECT_EQ(flash->getAnchorPoint(), Point(0.5f, 0.5f));
        }
    }
}

// The row "3 right, 4 up" aims at (148, 136 + 30) = (148, 166), which is (30, 40) from the muzzle.
// That is 50 long, so a speed of 5 gives (3, 4) and the sniper's 10 gives (6, 8).
TEST_F(ShotTest, FliesStraightAtTheTargetPointRaisedBy30) {
    // A rifle facing right leaves from the map point (100, 100) at the muzzle
    // (118, 126); the target point is the target's map point + (0, 30).
    struct Case {
        const char* name;
        int kind;
        Point to;
        Point velocity;
        float turn;
    };
    // The angle is measured from straight up, clockwise, less 90 because the bullet image points
    // right when unturned: atan2(30, 40) is about 36.87 degrees, so the turn is about -53.13.
    const float t345 = static_cast<float>(std::atan2(30.0, 40.0) * 180.0 / 3.14159265358979323846 - 90.0);
    // The last row has no distance to cover, so no direction follows from it. The shot must then
    // fly straight up at full speed rather than divide by zero.
    const Case cases[] = {
        {"straight right", CLASS_RIFLE, Point(300, 96), Point(5, 0), 0},
        {"straight left", CLASS_RIFLE, Point(0, 96), Point(-5, 0), -180},
        {"straight up", CLASS_RIFLE, Point(118, 196), Point(0, 5), -90},
        {"straight down", CLASS_RIFLE, Point(118, 0), Point(0, -5), 90},
        {"3 right, 4 up", CLASS_RIFLE, Point(148, 136), Point(3, 4), t345},
        {"sniper, 3 right, 4 up", CLASS_SNIPER, Point(148, 136), Point(6, 8), t345},
        {"at its own start point", CLASS_RIFLE, Point(118, 96), Point(0, 5), -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectilesManager* shot = launch(Point(100, 100), c.to, TEAM_A, c.kind, DIRECT_RIGHT);
        EXPECT_NEAR(shot->m_Velocity.x, c.velocity.x, 1e-4);
        EXPECT_NEAR(shot->m_Velocity.y, c.velocity.y, 1e-4);
        EXPECT_NEAR(shot->m_BulletImage->m_Sprite->getRotation(), c.turn, 1e-3);
    }
}

TEST_F(ShotTest, TheFlashPlaysOnceAndLeavesTheLayer) {
    ProjectilesManager* normal = launch(Point(100, 100), Point(100, 300), TEAM_A, CLASS_RIFLE, DIRECT_UP);
    ProjectilesManager* swat = launch(Point(200, 100), Point(200, 300), TEAM_A, CLASS_SWAT, DIRECT_UP);
    // Kept apart because m_FlashImage becomes null when the flash ends, and the check that the
    // sprite has left the layer still needs its address.
    eng::Sprite* normalFlash = normal->m_FlashImage->m_Sprite;
    engine().step(4);  // 0.067 s
    ASSERT_NE(normal->m_FlashImage, nullptr);
    EXPECT_LT(normalFlash->getOpacity(), 255);  // fading out
    engine().step(1);  // 0.083 s
    // After 5 steps 0.083 / 0.02 is a little over 4, so frame 4 is showing. After 11 steps 0.183 /
    // 0.02 is a little over 9, which is the last frame.
    EXPECT_EQ(imageOf(swat->m_FlashImage), "Aeffect_fire_swat4.png");
    engine().step(3);  // 0.133 s: the fade of 0.1 s is over
    EXPECT_EQ(normal->m_FlashImage, nullptr);
    EXPECT_FALSE(onLayer(normalFlash));
    ASSERT_NE(swat->m_FlashImage, nullptr);
    eng::Sprite* swatFlash = swat->m_FlashImage->m_Sprite;
    engine().step(3);  // 0.183 s
    EXPECT_EQ(imageOf(swat->m_FlashImage), "Aeffect_fire_swat9.png");
    engine().step(3);  // 0.233 s: ten frames of 0.02 s are over
    EXPECT_EQ(swat->m_FlashImage, nullptr);
    EXPECT_FALSE(onLayer(swatFlash));
    // The bullets fly on.
    EXPECT_TRUE(onLayer(normal->m_BulletImage->m_Sprite));
    EXPECT_TRUE(onLayer(swat->m_BulletImage->m_Sprite));
}

// The second launch differs from the first in side, class, damage, facing, target and depth, so
// whichever of them leaked into the running shot would break one of the checks. m_Layer changes,
// but the sprites stay where they are.
TEST_F(ShotTest, ASecondLaunchOnlyTakesTheNewLayer) {
    isSound = 0;
    ProjectilesManager* shot = launch(Point(100, 100), Point(300, 300), TEAM_A, CLASS_RIFLE, DIRECT_RIGHT);
    ImageDraw* bullet = shot->m_BulletImage;
    ImageDraw* flash = shot->m_FlashImage;
    const Point velocity = shot->m_Velocity;
    // Drops the fire sound of the first launch, so an empty log proves that the second one was
    // silent.
    audio().clear();
    eng::Layer* other = eng::Layer::create();
    scene->addChild(other);
    shot->CreateProjectiles(other, Point(0, 0), Point(5, 5), TEAM_B, CLASS_FIRE, 99.0f, DIRECT_DOWN, 10);
    EXPECT_EQ(shot->m_Layer, other);
    EXPECT_EQ(shot->m_BulletImage, bullet);
    EXPECT_EQ(shot->m_FlashImage, flash);
    EXPECT_EQ(shot->m_Velocity, velocity);
    EXPECT_EQ(shot->m_Kind, CLASS_RIFLE);
    EXPECT_FLOAT_EQ(shot->m_Damage, 12.5f);
    EXPECT_FALSE(shot->m_HasLife);
    EXPECT_TRUE(audio().lines().empty());
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

// Uses the sniper because it has a fire sound when effects are on; with the medic an empty log
// would prove nothing.
TEST_F(ShotTest, WithSoundEffectsOffTheShotIsMadeSilently) {
    isSound = 1;
    ProjectilesManager* shot = launch(Point(100, 100), Point(300, 300), TEAM_A, CLASS_SNIPER, DIRECT_UP);
    EXPECT_TRUE(audio().lines().empty());
    EXPECT_NE(shot->m_FlashImage, nullptr);
    EXPECT_NE(shot->m_BulletImage, nullptr);
}

// Removes the one file that a side B flame needs for its bullet. The flash has another image and
// is still made, and the velocity is still set, so only the missing bullet marks the shot as done.
TEST_F(ShotTest, AShotWhoseBulletImageIsMissingIsFinishedAtOnce) {
    std::remove((engine().assetRoot() + "/Beffect_bullet_fire.png").c_str());
    ProjectilesManager* shot = launch(Point(100, 100), Point(100, 300), TEAM_B, CLASS_FIRE, DIRECT_UP);
    EXPECT_EQ(shot->m_BulletImage, nullptr);
    EXPECT_TRUE(shot->m_Done);  // the unit manager reaps it like any finished shot
    EXPECT_NE(shot->m_FlashImage, nullptr);
    EXPECT_NEAR(std::hypot(shot->m_Velocity.x, shot->m_Velocity.y), 2.5f, 1e-4);
}

TEST_F(ShotTest, AShotDeletedWhileItsFlashPlaysTakesItsSpritesAlong) {
    const size_t before = layer->getChildrenCount();
    ProjectilesManager* shot = launch(Point(100, 100), Point(100, 300), TEAM_A, CLASS_SWAT, DIRECT_UP);
    EXPECT_EQ(layer->getChildrenCount(), before + 2);
    // Taken out of the fixture's list before the delete, so that the destructor does not free it
    // again.
    shots.pop_back();
    delete shot;
    EXPECT_EQ(layer->getChildrenCount(), before);
    // 20 steps are 0.333 s, well past the 0.2 s of the swat's flash, so an end action left running
    // would have fired by now.
    engine().step(20);  // the flash's end never calls back into the deleted shot
}

#ifdef SQUAD_ASSET_DIR
// Every image and sound a shot loads by name is in the game's pack.
TEST(ShotAssetsTest, EveryNameAShotLoadsIsInThePack) {
    namespace fs = std::filesystem;
    // Written by hand, so a new image or sound in the launch code has to be added here too. The
    // swat's ten flash frames and the bullet images are appended below.
    std::vector<std::string> names = {"Aeffect_fire_normal.png", "gun.wav", "sniper.wav", "hgun.wav", "gunfire.wav"};
    for (int i = 0; i < 10; ++i) names.push_back("Aeffect_fire_swat" + std::to_string(i) + ".png");
    for (const units_test::BulletArt& art : units_test::bulletArt()) names.push_back(art.file);
    // Uses EXPECT with the name attached, so one run lists every missing file instead of stopping
    // at the first.
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(fs::path(SQUAD_ASSET_DIR) / name)) << name;
}
#endif
