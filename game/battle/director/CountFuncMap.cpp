// The placing of map objects and the searches for free places, on the
// battlefield of the battle at hand (game/battle/director/Battlefield.h).
#include <cassert>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/battle/director/Battlefield.h"
#include "game/battle/director/CountFunc.h"
#include "game/ui/ImageDraw.h"

namespace {

// Per object shape: the search ranges in tiles and the probe of the free test.
struct ShapeInfo {
    int a, b;
    float probeW, probeH;
};

constexpr ShapeInfo kShapes[7] = {
    {28, 20, 74, 74},    // 0: 2 x 2
    {28, 18, 74, 148},   // 1: 2 x 4
    {26, 20, 148, 74},   // 2: 4 x 2
    {27, 18, 106, 138},  // 3: 3 x 4
    {26, 19, 138, 106},  // 4: 4 x 3
    {29, 19, 106, 138},  // 5: 1 x 3
    {27, 21, 138, 106},  // 6: 3 x 1
};

constexpr int kAnyObject = 100;

// Down to a multiple of 32; the remainder keeps the dividend's sign, so a
// negative value moves up towards zero.
float snapToTile(float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i - i % 32);
}

// The probe of a unit spawn test at candidate p.
eng::Rect unitProbe(eng::Point p) { return eng::Rect(p.x + 5, p.y + 5, 54, 54); }

}  // namespace

eng::Point CCountFunc::MapOrigin() { return Battlefield::Current().Origin(); }

eng::Rect CCountFunc::PlayableArea() { return Battlefield::Current().Playable(); }

void CCountFunc::CreateObject(eng::Point, void* layer, int slot, int type) {
    m_GameLayer = static_cast<eng::Node*>(layer);
    if (type != 1 && type != 2) return;
    assert(slot >= 0 && slot < kObjectSlots);
    if (slot < 0 || slot >= kObjectSlots) return;
    s_Stone& stone = m_Stone[slot];
    assert(!stone.m_ObjectImage);  // each slot is placed once per battle

    // Finds a place for `shape` and puts `file` there; false leaves the slot free.
    auto place = [&](const char* file, int shape) {
        eng::Point q;
        if (!SearchObjectPos(shape, q)) {
            eng::logDebug("CreateObject: no free place for %s; slot %d stays free", file, slot);
            return false;
        }
        stone.m_ObjectImage = new ImageDraw(m_GameLayer, file, eng::Point(0, 0), 255, q, 0);
        if (!stone.m_ObjectImage.Sprite()) {
            eng::logDebug("CreateObject: %s could not be shown; slot %d stays free", file, slot);
            stone.m_ObjectImage.reset();
            return false;
        }
        return true;
    };
    // The placed sprite's position and texture size.
    auto placed = [&]() {
        eng::Sprite* sprite = stone.m_ObjectImage->m_Sprite;
        return eng::Rect(sprite->getPosition(), sprite->getTextureRect().size);
    };

    if (type == 1) {
        if (eng::rand() % 2 == 0) {
            static const char* const kFiles[3] = {"obj_nonpass_2x2.png", "obj_nonpass_2x4.png", "obj_nonpass_4x2.png"};
            const int s = eng::rand() % 3;
            if (!place(kFiles[s], s)) return;
            const eng::Rect r = placed();
            const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
            stone.m_StopShot = true;
            stone.m_Solid = true;
            stone.m_ObjectTimer = 0;
            stone.m_ObjectKind = OBJECT_NONPASS;
            stone.m_Footprint = eng::Rect(x - 1, y - 1, w + 2, h - 14);
            stone.m_WideFootprint = eng::Rect(x - 10, y - 1, w + 20, h - 14);
            // Lower on the map is drawn in front.
            const float mapY = Battlefield::Current().ToMap(r.origin).y;
            stone.m_ObjectImage->m_Sprite->setLocalZOrder(static_cast<int>(Battlefield::kHeight - mapY));
        } else {
            static const char* const kFiles[3] = {"obj_pass_2x2_00.png", "obj_pass_2x4_00.png", "obj_pass_4x2_00.png"};
            const int s = eng::rand() % 3;
            if (!place(kFiles[s], s)) return;
            stone.m_ObjectKind = OBJECT_PASS_2X2 + s;
            const eng::Rect r = placed();
            const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
            stone.m_StopShot = false;
            stone.m_Solid = true;
            stone.m_ObjectTimer = 0;
            stone.m_Footprint = eng::Rect(x - 1, y - 1, w + 2, h + 12);
            stone.m_WideFootprint = eng::Rect(x - 10, y - 1, w + 20, h + 12);
        }
        return;
    }

    // Land hazards come with the commander levels: mud from a sum of 10,
    // pollution from 20, fire traps from 40.
    if (m_CommanderLevelSum < 10) return;
    int v = 0;
    if (m_CommanderLevelSum >= 40)
        v = eng::rand() % 3;
    else if (m_CommanderLevelSum >= 20)
        v = eng::rand() % 2;
    const int t = eng::rand() % 2;
    if (v == 0) {
        if (!place(t == 0 ? "obj_mud_3x4.png" : "obj_mud_4x3.png", t == 0 ? 3 : 4)) return;
        const eng::Rect r = placed();
        const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        stone.m_StopShot = false;
        stone.m_Solid = false;
        stone.m_ObjectTimer = 0;
        stone.m_ObjectKind = OBJECT_MUD;
        stone.m_Footprint = eng::Rect(x - 1, y - 1, w + 2, h - 14);
        stone.m_WideFootprint = eng::Rect(x - 10, y - 1, w + 20, h + 12);
    } else if (v == 1) {
        if (!place(t == 0 ? "obj_pollution_3x4_00.png" : "obj_pollution_4x3_00.png", t == 0 ? 3 : 4)) return;
        stone.m_ObjectKind = t == 0 ? OBJECT_POLLUTION_3X4 : OBJECT_POLLUTION_4X3;
        const eng::Rect r = placed();
        const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        stone.m_StopShot = false;
        stone.m_Solid = false;
        stone.m_ObjectTimer = eng::rand() % 120 + 120;
        stone.m_Footprint = eng::Rect(x - 1, y - 1, w + 2, h + 12);
        stone.m_WideFootprint = eng::Rect(x - 10, y - 1, w + 20, h + 12);
    } else {
        if (!place(t == 0 ? "obj_trapfire_1x3_00.png" : "obj_trapfire_3x1_00.png", t == 0 ? 5 : 6)) return;
        stone.m_ObjectKind = t == 0 ? OBJECT_TRAPFIRE_1X3 : OBJECT_TRAPFIRE_3X1;
        const eng::Rect r = placed();
        const float x = r.origin.x, y = r.origin.y, w = r.size.width;
        stone.m_Footprint = eng::Rect(x, y, w, t == 0 ? 96 : 32);
        stone.m_WideFootprint = stone.m_Footprint;
        stone.m_StopShot = false;
        stone.m_Solid = false;
        stone.m_ObjectTimer = 120;
    }
}

bool CCountFunc::SearchObjectPos(int shape, eng::Point& out) {
    assert(shape >= 0 && shape < 7);
    const ShapeInfo& info = kShapes[shape];
    const Battlefield field = Battlefield::Current();
    const eng::Point origin = field.Origin();
    const eng::Point wh = DeviceWH::WH();
    const int wi = static_cast<int>(wh.x);
    const int hi = static_cast<int>(wh.y);
    for (int draw = 0; draw < kMaxSearchDraws; ++draw) {
        float x = origin.x + 32 + eng::rand() % ((info.a - field.TilesOffWide()) * 32);
        float y = origin.y + 32 + eng::rand() % ((info.b - field.TilesOffHigh()) * 32);
        x = snapToTile(x);
        y = snapToTile(y);
        // Onto the background's tile grid, which the window's centre places.
        x -= (32 - wi % 32) / 2;
        if (hi % 32 != 0) y -= (32 - hi % 32) / 2;
        out = eng::Point(x, y);
        if (!ObjectWithoutPos(eng::Rect(x - 5, y - 5, info.probeW, info.probeH), kAnyObject)) return true;
    }
    return false;
}

eng::Point CCountFunc::GetFindObjectPos(int shape) {
    eng::Point found;
    SearchObjectPos(shape, found);
    return found;
}

bool CCountFunc::ObjectWithoutPos(eng::Rect r, int index) {
    auto meets = [&](const s_Stone& stone) {
        if (!stone.m_ObjectImage) return false;
        const eng::Rect& f = stone.m_Footprint;
        const eng::Rect grown(f.origin.x - 20, f.origin.y - 20, f.size.width + 40, f.size.height + 40);
        return grown.intersectsRect(r);
    };
    if (index == kAnyObject) {
        for (const s_Stone& stone : m_Stone)
            if (meets(stone)) return true;
        return false;
    }
    assert(index >= 0 && index < kObjectSlots);
    if (index < 0 || index >= kObjectSlots) return false;
    return meets(m_Stone[index]);
}

eng::Point CCountFunc::GetFindPos() {
    // From 36 inside the playable area's left edge and 58 above its bottom
    // edge; 37 short of its right edge and 59 short of its top edge.
    const Battlefield field = Battlefield::Current();
    const eng::Point origin = field.Origin();
    const int spanX = field.Width() - 72;
    const int spanY = field.Height() - 116;
    eng::Point p;
    for (int draw = 0; draw < kMaxSearchDraws; ++draw) {
        const float x = origin.x + 36 + eng::rand() % spanX;
        const float y = origin.y + 58 + eng::rand() % spanY;
        p = eng::Point(x, y);
        if (!ObjectWithoutPos(unitProbe(p), kAnyObject)) return p;
    }
    // A crowded field: the first free point of an 8-point grid over the
    // spawn range, or the last candidate when the objects cover it all.
    for (int dy = 0; dy < spanY; dy += 8)
        for (int dx = 0; dx < spanX; dx += 8) {
            const eng::Point q(origin.x + 36 + dx, origin.y + 58 + dy);
            if (!ObjectWithoutPos(unitProbe(q), kAnyObject)) return q;
        }
    eng::logDebug("GetFindPos: no free spawn point; a unit spawns on an object");
    return p;
}

eng::Point CCountFunc::GetFindGuardPos() {
    for (int draw = 0; draw < kMaxSearchDraws; ++draw) {
        const float x = m_BossPos.x - 32 + eng::rand() % 64;
        const float y = m_BossPos.y - 32 + eng::rand() % 64;
        const eng::Point p(x, y);
        if (WorldMapInPos(p) && !ObjectWithoutPos(unitProbe(p), kAnyObject)) return p;
    }
    // No free point near the boss: the guard spawns where the boss did.
    return m_BossPos;
}

bool CCountFunc::WorldMapInPos(eng::Point p) { return PlayableArea().containsPoint(p); }
