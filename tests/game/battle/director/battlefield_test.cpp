// The battlefield's geometry and the searches for free places.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/platform/Random.h"
#include "engine/scene/GLView.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/ui/ImageDraw.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;
using eng::Point;
using eng::Rect;

namespace {

class BattlefieldTest : public DirectorTest {
protected:
    // Puts an object of footprint `f` into `slot` (any image will do).
    void occupy(int slot, const Rect& f) {
        CCountFunc::s_Stone& s = cc->m_Stone[slot];
        s.m_ObjectImage = new ImageDraw(layer, "obj_nonpass_2x2.png", Point(0, 0), 255, f.origin, 0);
        s.m_Footprint = f;
        s.m_WideFootprint = f;
    }
    // A footprint given in map coordinates.
    Rect mapRect(float x, float y, float w, float h) const {
        const Point o = CCountFunc::MapOrigin();
        return Rect(o.x + x, o.y + y, w, h);
    }
    // The probe of a unit spawn test at p.
    static Rect probe(Point p) { return Rect(p.x + 5, p.y + 5, 54, 54); }
};

}  // namespace

TEST_F(BattlefieldTest, TheMapOriginTakesHalfTheTilesOffEachSide) {
    struct Case {
        int rw, rh;
        Rect area;
    } cases[] = {
        {0, 0, Rect(-228, -224, 1024, 768)},
        {12, 10, Rect(-36, -64, 640, 448)},
        {4, 6, Rect(-164, -128, 896, 576)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rw << " x " << c.rh);
        makeOnField(c.rw, c.rh);
        EXPECT_EQ(CCountFunc::MapOrigin(), c.area.origin);
        EXPECT_EQ(CCountFunc::PlayableArea(), c.area);
    }
}

// One value of the battlefield gives every bound that follows from its size
// and the window: the camera window, the walk limits of commanders (and every
// enemy) and of allied soldiers, and map points to battle-layer points and back.
TEST_F(BattlefieldTest, TheBattlefieldGivesTheBoundsOfItsSizeInItsWindow) {
    struct Case {
        float windowH;
        int rw, rh;
        Point origin;
        Battlefield::Edges background, camera, commanderWalk, soldierWalk;
    } cases[] = {
        {320, 0, 0, {-228, -224}, {-228, 796, -224, 544}, {284, 740, 160, 608}, {16, 1008, -15, 710},
         {21, 1003, -10, 710}},
        {320, 12, 10, {-36, -64}, {-228, 796, -224, 544}, {284, 356, 160, 288}, {16, 624, -15, 390},
         {21, 619, -10, 390}},
        {384, 4, 6, {-164, -96}, {-228, 796, -192, 576}, {284, 612, 192, 384}, {16, 880, -15, 518},
         {21, 875, -10, 518}},
    };
    auto expectEdges = [](const Battlefield::Edges& got, const Battlefield::Edges& want, const char* what) {
        EXPECT_EQ(Point(got.left, got.right), Point(want.left, want.right)) << what;
        EXPECT_EQ(Point(got.bottom, got.top), Point(want.bottom, want.top)) << what;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "568 x " << c.windowH << ", " << c.rw << " x " << c.rh);
        const Battlefield field(Point(568, c.windowH), c.rw, c.rh);
        EXPECT_EQ(field.Origin(), c.origin);
        EXPECT_EQ(field.BackgroundCorner(), Point(c.background.left, c.background.bottom));
        expectEdges(field.Background(), c.background, "background");
        expectEdges(field.CameraWindow(), c.camera, "camera window");
        expectEdges(field.WalkLimits(Battlefield::kCommanderWalk), c.commanderWalk, "commanders");
        expectEdges(field.WalkLimits(Battlefield::kSoldierWalk), c.soldierWalk, "soldiers");
        // The camera holds a look point inside its window.
        EXPECT_EQ(field.ClampToCamera(Point(-50, 5000)), Point(c.camera.left, c.camera.top));
        EXPECT_EQ(field.ClampToCamera(Point(300, 200)), Point(300, 200));
        // Map point (300, 200) stands at origin + (300, 200) of the battle
        // layer, and back; the squad's order of operations finds it too.
        const Point layer = c.origin + Point(300, 200);
        EXPECT_EQ(field.ToLayer(Point(300, 200)), layer);
        EXPECT_EQ(field.ToMap(layer), Point(300, 200));
        EXPECT_EQ(field.ToMapInSquadOrder(layer), Point(300, 200));
    }
}

// On an empty field every corner lands on the 32-point grid of map
// coordinates, and every grid line of the search range is reached.
TEST_F(BattlefieldTest, ObjectCornersLandOnTheGridOfTheSearchRange) {
    struct Case {
        int rw, rh, columns, rows;  // grid lines from 32, step 32
    } cases[] = {
        {12, 10, 16, 10},
        {0, 0, 28, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rw << " x " << c.rh);
        makeOnField(c.rw, c.rh);
        const Point o = CCountFunc::MapOrigin();
        std::set<int> xs, ys;
        for (int i = 0; i < 20000; ++i) {
            const Point p = cc->GetFindObjectPos(0) - o;
            ASSERT_EQ(std::fmod(p.x, 32.0f), 0.0f) << p.x;
            ASSERT_EQ(std::fmod(p.y, 32.0f), 0.0f) << p.y;
            xs.insert(int(p.x));
            ys.insert(int(p.y));
        }
        EXPECT_EQ(int(xs.size()), c.columns);
        EXPECT_EQ(*xs.begin(), 32);
        EXPECT_EQ(*xs.rbegin(), 32 * c.columns);
        EXPECT_EQ(int(ys.size()), c.rows);
        EXPECT_EQ(*ys.begin(), 32);
        EXPECT_EQ(*ys.rbegin(), 32 * c.rows);
    }
}

// The corners follow the background's tiles in windows of 320, 384 and 426
// points: a height that is not a multiple of 32 shifts them down with the
// background.
TEST_F(BattlefieldTest, ObjectCornersFollowTheBackgroundTilesInEveryWindow) {
    struct Case {
        float pixelsHigh;  // the window is 1136 pixels wide: 568 points
        float pointsHigh;
    } cases[] = {{640, 320}, {852, 426}, {768, 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsHigh);
        engine().director()->getOpenGLView()->setFrameSize(1136, c.pixelsHigh);
        ASSERT_EQ(DeviceWH::WH().y, c.pointsHigh);
        for (Point tiles : {Point(0, 0), Point(6, 4), Point(12, 10)}) {
            makeOnField(int(tiles.x), int(tiles.y));
            const Point wh = DeviceWH::WH();
            const Point background(wh.x / 2 - 512, wh.y / 2 - 384);
            for (int shape = 0; shape < 7; ++shape)
                for (int i = 0; i < 200; ++i) {
                    const Point p = cc->GetFindObjectPos(shape) - background;
                    ASSERT_EQ(std::fmod(p.x, 32.0f), 0.0f) << "shape " << shape << " x " << p.x;
                    ASSERT_EQ(std::fmod(p.y, 32.0f), 0.0f) << "shape " << shape << " y " << p.y;
                }
        }
    }
}

TEST_F(BattlefieldTest, SpawnPointsKeepTheirMarginsInsideThePlayableArea) {
    struct Case {
        int rw, rh;
    } cases[] = {{0, 0}, {12, 10}, {6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rw << " x " << c.rh);
        makeOnField(c.rw, c.rh);
        const Point o = CCountFunc::MapOrigin();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < 20000; ++i) {
            const Point p = cc->GetFindPos() - o;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        EXPECT_GE(minX, 36);
        EXPECT_LT(minX, 40);
        EXPECT_LT(maxX, 988 - 32 * c.rw);
        EXPECT_GE(maxX, 984 - 32 * c.rw);
        EXPECT_GE(minY, 58);
        EXPECT_LT(minY, 62);
        EXPECT_LT(maxY, 710 - 32 * c.rh);
        EXPECT_GE(maxY, 706 - 32 * c.rh);
    }
}

// A unit's spawn point and a guard's place draw their x, then their y.
TEST_F(BattlefieldTest, TheUnitSearchesDrawXBeforeY) {
    makeOnField(6, 4);
    const Point o = CCountFunc::MapOrigin();
    cc->m_BossPos = o + Point(300, 200);
    for (long seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        eng::srand(seed);
        const Point spawn = cc->GetFindPos();
        const Point guard = cc->GetFindGuardPos();
        const int after = eng::rand();
        eng::srand(seed);
        const int sx = eng::rand() % (952 - 32 * 6);
        const int sy = eng::rand() % (652 - 32 * 4);
        const int gx = eng::rand() % 64;
        const int gy = eng::rand() % 64;
        EXPECT_EQ(spawn, o + Point(36.0f + sx, 58.0f + sy));
        EXPECT_EQ(guard, cc->m_BossPos + Point(-32.0f + gx, -32.0f + gy));
        EXPECT_EQ(after, eng::rand());
    }
}

TEST_F(BattlefieldTest, SearchesSkipTheGrownFootprints) {
    makeOnField(4, 4);
    occupy(1, mapRect(300, 200, 66, 50));
    occupy(4, mapRect(600, 400, 130, 82));
    cc->m_BossPos = cc->GetFindPos();
    for (int i = 0; i < 3000; ++i) {
        const Point p = cc->GetFindPos();
        ASSERT_FALSE(cc->ObjectWithoutPos(probe(p), 100));
        const Point g = cc->GetFindGuardPos();
        ASSERT_FALSE(cc->ObjectWithoutPos(probe(g), 100));
        ASSERT_TRUE(cc->WorldMapInPos(g));
        ASSERT_GE(g.x, cc->m_BossPos.x - 32);
        ASSERT_LE(g.x, cc->m_BossPos.x + 31);
        ASSERT_GE(g.y, cc->m_BossPos.y - 32);
        ASSERT_LE(g.y, cc->m_BossPos.y + 31);
        const Point q = cc->GetFindObjectPos(int(i % 7));
        ASSERT_FALSE(cc->ObjectWithoutPos(Rect(q.x - 5, q.y - 5, 74, 74), 100));
    }
}

TEST_F(BattlefieldTest, ObjectWithoutPosTestsTheGrownFootprint) {
    make();
    const Rect r(100, 100, 10, 10);
    EXPECT_FALSE(cc->ObjectWithoutPos(r, 100));  // no object at all
    EXPECT_FALSE(cc->ObjectWithoutPos(r, 3));     // a free slot
    occupy(2, Rect(130, 50, 40, 40));              // grown: (110, 30) to (190, 110)
    struct Case {
        const char* name;
        Rect r;
        int index;
        bool taken;
    } cases[] = {
        {"meets the margin", Rect(100, 100, 15, 10), 2, true},
        {"only touches the margin", Rect(100, 100, 10, 10), 2, true},
        {"a point short", Rect(99, 100, 10, 10), 2, false},
        {"above it", Rect(120, 111, 10, 10), 2, false},
        {"any object", Rect(150, 70, 1, 1), 100, true},
        {"another slot", Rect(150, 70, 1, 1), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cc->ObjectWithoutPos(c.r, c.index), c.taken);
    }
}

TEST_F(BattlefieldTest, AFreedSlotIsSkippedWhereverItsFootprintLies) {
    make();
    occupy(0, Rect(-10000, -10000, 0, 0));
    EXPECT_TRUE(cc->ObjectWithoutPos(Rect(-10010, -10010, 5, 5), 100));
    cc->ClearObject(0);
    EXPECT_FALSE(cc->ObjectWithoutPos(Rect(-10010, -10010, 5, 5), 100));
    EXPECT_FALSE(cc->ObjectWithoutPos(Rect(-10010, -10010, 5, 5), 0));
}

// Six objects that leave one point free: the search settles on it even when
// its random draws miss it.
TEST_F(BattlefieldTest, ACrowdedFieldStillYieldsItsOneFreeSpawnPoint) {
    makeOnField(0, 0);
    // Grown footprints around the probe of map point (500, 402).
    occupy(0, mapRect(-100, -100, 584, 1000));   // left of it, grown up to x 504
    occupy(1, mapRect(580, -100, 1000, 1000));   // right of it, from x 560
    occupy(2, mapRect(400, -100, 300, 486));     // below it, up to y 406
    occupy(3, mapRect(400, 482, 300, 1000));     // above it, from y 462
    const Point want = CCountFunc::MapOrigin() + Point(500, 402);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cc->GetFindPos(), want);
}

// A field with no free place used to hang the searches; now each ends.
TEST_F(BattlefieldTest, AFullFieldStillAnswersEverySearch) {
    makeOnField(12, 10);
    occupy(0, mapRect(-500, -500, 3000, 3000));
    const Rect spawnRange = mapRect(36, 58, 952 - 384, 652 - 320);
    const Point p = cc->GetFindPos();
    EXPECT_TRUE(spawnRange.containsPoint(p));
    cc->m_BossPos = p;
    EXPECT_EQ(cc->GetFindGuardPos(), p);  // the guard spawns where the boss did
    const Point q = cc->GetFindObjectPos(3);
    EXPECT_TRUE(CCountFunc::PlayableArea().containsPoint(q));

    cc->m_CommanderLevelSum = 50;
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        cc->CreateObject(Point(), layer, 5, type);
        EXPECT_EQ(cc->m_Stone[5].m_ObjectImage, nullptr);  // no place: the slot stays free
    }
}
