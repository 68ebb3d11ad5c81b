// Placing map objects: kinds, footprints, hazards by commander levels, and
// the battle-start layout over many seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/CountFunc.h"
#include "game/data/DataManager.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;
using eng::Point;
using eng::Rect;

namespace {

// Places objects through CreateObject or LayOutField and reads the result back from the slot
// records in m_Stone and from their sprites. The draw-order tests first replay a seed by hand to
// work out the expected corner and kind, then seed again and let the battle state draw the same
// numbers. The next number from the generator then shows whether both used equally many draws.
// Levels and field have to be set before the object is created, since they decide which hazards
// may come and how far the corner may range.
class MapObjectsTest : public DirectorTest {
protected:
    // The image a slot shows.
    std::string fileOf(int slot) const {
        // Goes through image, sprite and texture without a null check, so the slot must hold an
        // object.
        return cc->m_Stone[slot].m_ObjectImage->m_Sprite->getTexture()->getSourceName();
    }
    // The position is the lower left corner because object sprites are anchored at (0, 0), which
    // the test of the kinds checks.
    Point cornerOf(int slot) const { return cc->m_Stone[slot].m_ObjectImage->m_Sprite->getPosition(); }
    // Holds only while the anchor is (0, 0); with a centred anchor the rectangle would be off by
    // half the size.
    Rect spriteRect(int slot) const {
        const eng::Sprite* s = cc->m_Stone[slot].m_ObjectImage->m_Sprite;
        return Rect(s->getPosition(), s->getContentSize());
    }
};

// What every object image gives its slot, relative to the corner (x, y).
struct KindCase {
    // The key of the row: the texture's name picks the expectations, since one kind can have
    // several images.
    const char* file;
    int kind;
    bool stopShot, solid;
    // Widths are the tiles in the file name times 32 plus a point on each side, so four tiles give
    // 130. The wide one adds nine more on each side, 148. The trapfire rows have no margin, and
    // both rectangles are equal there.
    Rect footprint, wide;  // origin relative to the corner
    bool zFromMapY;        // otherwise z order 0
    // Both ends count; 0 and 0 demand a timer of exactly 0.
    int timerMin, timerMax;
};

// The number of rows is also the goal of the test below, which runs until each image has turned up
// once. A new object image needs its row here, or that test stops at the file name.
const KindCase kKinds[] = {
    {"obj_nonpass_2x2.png", OBJECT_NONPASS, true, true, {-1, -1, 66, 50}, {-10, -1, 84, 50}, true, 0, 0},
    {"obj_nonpass_2x4.png", OBJECT_NONPASS, true, true, {-1, -1, 66, 114}, {-10, -1, 84, 114}, true, 0, 0},
    {"obj_nonpass_4x2.png", OBJECT_NONPASS, true, true, {-1, -1, 130, 50}, {-10, -1, 148, 50}, true, 0, 0},
    {"obj_pass_2x2_00.png", OBJECT_PASS_2X2, false, true, {-1, -1, 66, 76}, {-10, -1, 84, 76}, false, 0, 0},
    {"obj_pass_2x4_00.png", OBJECT_PASS_2X4, false, true, {-1, -1, 66, 140}, {-10, -1, 84, 140}, false, 0, 0},
    {"obj_pass_4x2_00.png", OBJECT_PASS_4X2, false, true, {-1, -1, 130, 76}, {-10, -1, 148, 76}, false, 0, 0},
    {"obj_mud_3x4.png", OBJECT_MUD, false, false, {-1, -1, 98, 114}, {-10, -1, 116, 140}, false, 0, 0},
    {"obj_mud_4x3.png", OBJECT_MUD, false, false, {-1, -1, 130, 82}, {-10, -1, 148, 108}, false, 0, 0},
    {"obj_pollution_3x4_00.png", OBJECT_POLLUTION_3X4, false, false, {-1, -1, 98, 140}, {-10, -1, 116, 140},
     false, 120, 239},
    {"obj_pollution_4x3_00.png", OBJECT_POLLUTION_4X3, false, false, {-1, -1, 130, 108}, {-10, -1, 148, 108},
     false, 120, 239},
    {"obj_trapfire_1x3_00.png", OBJECT_TRAPFIRE_1X3, false, false, {0, 0, 32, 96}, {0, 0, 32, 96}, false, 120, 120},
    {"obj_trapfire_3x1_00.png", OBJECT_TRAPFIRE_3X1, false, false, {0, 0, 96, 32}, {0, 0, 96, 32}, false, 120, 120},
};

// Moves the origin and keeps the size: {-1, -1, 66, 50} at corner (284, 160) becomes origin (283,
// 159), size 66 by 50.
Rect shifted(const Rect& r, Point corner) { return Rect(r.origin + corner, r.size); }

}  // namespace

TEST_F(MapObjectsTest, EveryKindGetsItsFootprintsFlagsAndTimer) {
    // A level sum of 40 is the least at which trapfires can come, so that every row of the table
    // can be reached.
    setLevels({40, 0, 0, 0, 0, 0, 0, 0});
    std::set<std::string> seen;
    // Ends as soon as all images were seen; the limit of 400 keeps an image that never comes from
    // looping forever, and the size check after the loop reports it.
    for (long seed = 1; seed <= 400 && seen.size() < std::size(kKinds); ++seed) {
        eng::srand(seed);
        // Varies the field with the seed: seed 8 gives 2 and 4.
        makeOnField(int(seed % 7) * 2, int(seed % 6) * 2);
        // Even seeds place an obstacle (type 1), odd ones a hazard (type 2), always in slot 2.
        cc->CreateObject(Point(), layer, 2, seed % 2 == 0 ? 1 : 2);
        ASSERT_NE(cc->m_Stone[2].m_ObjectImage, nullptr);
        const std::string file = fileOf(2);
        const KindCase* k = nullptr;
        for (const KindCase& c : kKinds)
            if (file == c.file) k = &c;
        // An image without a row stops the test here, before k is used.
        ASSERT_NE(k, nullptr) << file;
        SCOPED_TRACE(file);
        seen.insert(file);
        const CCountFunc::s_Stone& s = cc->m_Stone[2];
        const Point corner = cornerOf(2);
        EXPECT_EQ(s.m_ObjectKind, k->kind);
        EXPECT_EQ(s.m_StopShot, k->stopShot);
        EXPECT_EQ(s.m_Solid, k->solid);
        EXPECT_FALSE(s.m_Burning);
        EXPECT_EQ(s.m_Footprint, shifted(k->footprint, corner));
        EXPECT_EQ(s.m_WideFootprint, shifted(k->wide, corner));
        EXPECT_GE(s.m_ObjectTimer, k->timerMin);
        EXPECT_LE(s.m_ObjectTimer, k->timerMax);
        const eng::Sprite* sprite = s.m_ObjectImage->m_Sprite;
        EXPECT_EQ(sprite->getParent(), layer);
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0, 0));
        EXPECT_EQ(sprite->getOpacity(), 255);
        const int mapY = int(corner.y - CCountFunc::MapOrigin().y);
        // The order falls as the corner rises: 160 points above the map's origin give 768 - 160 =
        // 608. The other kinds stay at 0 wherever they lie.
        EXPECT_EQ(sprite->getLocalZOrder(), k->zFromMapY ? 768 - mapY : 0);
        EXPECT_EQ(occupiedSlots(), std::vector<int>{2});
    }
    EXPECT_EQ(seen.size(), std::size(kKinds));
}

TEST_F(MapObjectsTest, TypeZeroOnlyHandsOverTheLayer) {
    make();
    eng::srand(3);
    const long first = eng::rand();
    // Seeding again puts the generator back before the number just read, so getting that number
    // once more after the call proves that the call drew nothing. The weather tests rely on this
    // when they hand over the layer.
    eng::srand(3);
    cc->CreateObject(Point(284, 160), layer, 0, 0);
    EXPECT_EQ(cc->m_GameLayer, layer);
    EXPECT_TRUE(occupiedSlots().empty());
    EXPECT_EQ(eng::rand(), first);
}

// The obstacle's draws: even or odd, the shape, then the corner's x and y.
TEST_F(MapObjectsTest, AnObstaclesDrawsComeInTheirOrder) {
    makeOnField(0, 0);
    for (long seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        eng::srand(seed);
        const int parity = eng::rand() % 2;
        const int shape = eng::rand() % 3;
        // In tiles of 32 points: shape 0 has 28 * 32 = 896 possible x offsets, 0 to 895.
        static const int kA[3] = {28, 28, 26}, kB[3] = {20, 18, 20};  // search ranges of shapes 0-2
        const int rx = eng::rand() % (kA[shape] * 32);
        const int ry = eng::rand() % (kB[shape] * 32);
        // The number after the obstacle's four draws; one draw more or less in CreateObject would
        // give another.
        const long after = eng::rand();
        // Rounds down to a multiple of 32 for values from 0 on, 100 to 96; below 0 it rounds
        // towards 0.
        auto snap = [](int v) { return v - v % 32; };
        const Point o = CCountFunc::MapOrigin();
        // An x sum of 300 snaps to 288 and ends at 284. The 4 points fit the tiles of the
        // background, whose left edge in a window 568 wide is 284 - 512 = -228, itself 4 below a
        // multiple of 32.
        const Point want(float(snap(int(o.x) + 32 + rx) - 4), float(snap(int(o.y) + 32 + ry)));

        make();
        // Seeded after make(), so that nothing drawn while the battle state is built can shift the
        // sequence.
        eng::srand(seed);
        cc->CreateObject(Point(), layer, 0, 1);
        EXPECT_EQ(cornerOf(0), want);
        // Adding the shape needs the three pass kinds to be numbered in a row, in shape order. The
        // nonpass images share one kind.
        EXPECT_EQ(cc->m_Stone[0].m_ObjectKind, parity == 0 ? OBJECT_NONPASS : OBJECT_PASS_2X2 + shape);
        EXPECT_EQ(eng::rand(), after);
    }
}

// The hazard's draws: its variant (from a level sum of 20, a wider one from
// 40), its shape, the corner's x and y, and a pollution pool's first timer.
TEST_F(MapObjectsTest, AHazardsDrawsComeInTheirOrder) {
    // Search ranges of shapes 3-6, in tiles.
    static const int kA[7] = {0, 0, 0, 27, 26, 29, 27}, kB[7] = {0, 0, 0, 18, 19, 19, 21};
    // One sum from each tier: mud alone, mud or pollution, and all three variants.
    for (int sum : {15, 25, 45}) {
        setLevels({sum, 0, 0, 0, 0, 0, 0, 0});
        for (long seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("sum " + std::to_string(sum) + ", seed " + std::to_string(seed));
            eng::srand(seed);
            // The lowest tier makes no draw here, which moves each later draw one place forward.
            const int variant = sum >= 40 ? eng::rand() % 3 : sum >= 20 ? eng::rand() % 2 : 0;
            const int t = eng::rand() % 2;
            // Mud and pollution share shapes 3 and 4; trapfires use 5 and 6.
            const int shape = variant == 2 ? 5 + t : 3 + t;
            // The 4 and the 2 taken off are the values given to makeOnField below. Shape 3 keeps
            // (27 - 4) * 32 = 736 x offsets.
            const int rx = eng::rand() % ((kA[shape] - 4) * 32);
            const int ry = eng::rand() % ((kB[shape] - 2) * 32);
            // Only pollution draws its timer, 120 to 239; a trapfire starts at a fixed 120 and mud
            // at 0.
            const int timer = variant == 1 ? eng::rand() % 120 + 120 : variant == 2 ? 120 : 0;
            const long after = eng::rand();
            const int kinds[3][2] = {{OBJECT_MUD, OBJECT_MUD},
                                     {OBJECT_POLLUTION_3X4, OBJECT_POLLUTION_4X3},
                                     {OBJECT_TRAPFIRE_1X3, OBJECT_TRAPFIRE_3X1}};
            auto snap = [](int v) { return v - v % 32; };

            // Must come before the origin is read and before the generator is seeded again.
            makeOnField(4, 2);
            const Point o = CCountFunc::MapOrigin();
            eng::srand(seed);
            cc->CreateObject(Point(), layer, 1, 2);
            ASSERT_NE(cc->m_Stone[1].m_ObjectImage, nullptr);
            EXPECT_EQ(cornerOf(1), Point(float(snap(int(o.x) + 32 + rx) - 4), float(snap(int(o.y) + 32 + ry))));
            EXPECT_EQ(cc->m_Stone[1].m_ObjectKind, kinds[variant][t]);
            EXPECT_EQ(cc->m_Stone[1].m_ObjectTimer, timer);
            EXPECT_EQ(eng::rand(), after);
        }
    }
}

TEST_F(MapObjectsTest, HazardsComeWithTheCommanderLevels) {
    struct Case {
        int levelSum;
        std::set<int> kinds;  // the hazard kinds that may come, all of them over 300 battles
    } cases[] = {
        {9, {}},
        {10, {OBJECT_MUD}},
        {19, {OBJECT_MUD}},
        {20, {OBJECT_MUD, OBJECT_POLLUTION_3X4, OBJECT_POLLUTION_4X3}},
        {39, {OBJECT_MUD, OBJECT_POLLUTION_3X4, OBJECT_POLLUTION_4X3}},
        {40, {OBJECT_MUD, OBJECT_POLLUTION_3X4, OBJECT_POLLUTION_4X3, OBJECT_TRAPFIRE_1X3, OBJECT_TRAPFIRE_3X1}},
        {95, {OBJECT_MUD, OBJECT_POLLUTION_3X4, OBJECT_POLLUTION_4X3, OBJECT_TRAPFIRE_1X3, OBJECT_TRAPFIRE_3X1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelSum);
        setLevels({c.levelSum, 0, 0, 0, 0, 0, 0, 0});
        std::set<int> kinds;
        for (int i = 0; i < 300; ++i) {
            make();
            ASSERT_EQ(cc->m_CommanderLevelSum, c.levelSum);
            // Each battle takes its seed from the running sequence, so the 300 battles differ from
            // one another.
            const long first = eng::rand();
            eng::srand(first);
            const long expected = eng::rand();
            eng::srand(first);
            cc->CreateObject(Point(), layer, 4, 2);
            if (c.levelSum < 10) {
                ASSERT_TRUE(occupiedSlots().empty());
                ASSERT_EQ(eng::rand(), expected);  // not a single draw
                continue;
            }
            ASSERT_EQ(occupiedSlots(), std::vector<int>{4});
            kinds.insert(cc->m_Stone[4].m_ObjectKind);
        }
        // Comparing whole sets catches a missing kind as well as one that came too early. From 40
        // on each variant and shape has a chance of one in six, so 300 battles leave practically
        // no room for a gap.
        EXPECT_EQ(kinds, c.kinds);
    }
}

// The battle-start layout on fields of every size: corners on the
// background's tiles, no two objects meeting, sprites and footprints apart.
TEST_F(MapObjectsTest, BattleStartLayoutsAreAlignedAndNeverOverlap) {
    DataManager::get_instance()->TutoSave(1);
    // Adds up to 45, enough for each hazard kind to appear among the objects.
    setLevels({25, 10, 10, 0, 0, 0, 0, 0});
    int placedTotal = 0;
    for (long seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        eng::srand(seed);
        makeOnField(int(seed * 5 % 7) * 2, int(seed * 3 % 6) * 2);
        cc->LayOutField(layer, true);
        const Point wh = DeviceWH::WH();
        // Lower left corner of a background of 1024 by 768 centred in the window.
        const Point background(wh.x / 2 - 512, wh.y / 2 - 384);
        const std::vector<int> slots = occupiedSlots();
        placedTotal += int(slots.size());
        for (int a : slots) {
            const Point c = cornerOf(a) - background;
            // The comparison also works left of or below the background's corner, since fmod then
            // gives -0, which equals 0.
            ASSERT_EQ(std::fmod(c.x, 32.0f), 0.0f);
            ASSERT_EQ(std::fmod(c.y, 32.0f), 0.0f);
            const Rect area = CCountFunc::PlayableArea();
            // 28 is the one-tile border of 32 less the 4 points by which corners are shifted in x;
            // y has no such shift.
            ASSERT_GE(cornerOf(a).x, area.getMinX() + 28);
            ASSERT_GE(cornerOf(a).y, area.getMinY() + 32);
            for (int b : slots) {
                // Takes each pair once and never compares an object with itself.
                if (b <= a) continue;
                ASSERT_FALSE(cc->m_Stone[a].m_Footprint.intersectsRect(cc->m_Stone[b].m_Footprint)) << a << " " << b;
                ASSERT_FALSE(spriteRect(a).intersectsRect(spriteRect(b))) << a << " " << b;
            }
        }
    }
    // More than one object a battle on average, so that the loops above cannot pass on empty
    // fields.
    EXPECT_GT(placedTotal, 400);
}

TEST_F(MapObjectsTest, TheTutorialBattleHasNoObjects) {
    // A sum of 50 lets all hazard kinds come, so low levels cannot be the reason for the empty
    // field.
    setLevels({50, 0, 0, 0, 0, 0, 0, 0});
    make();
    EXPECT_EQ(cc->LayOutField(layer, DataManager::get_instance()->TutoLoad() == 1), 0);
    EXPECT_TRUE(occupiedSlots().empty());
    // The layer is handed over even when nothing is placed.
    EXPECT_EQ(cc->m_GameLayer, layer);
}
