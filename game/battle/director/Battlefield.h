#pragma once
#include "engine/scene/Geometry.h"

// The battlefield of the battle at hand, worked out once from the window and
// the whole tiles taken off it, and asked by everything that places, moves or
// tests by it: the director's searches and strikes, the units' map points and
// walk limits, the shots' bounds, the camera.
//
// The background is 1024 x 768 points (32 x 24 tiles of 32) with its
// lower-left corner at (W/2 - 512, H/2 - 384) of the battle layer, W x H the
// window. Each battle takes rw x rh whole tiles off it (d_GameBGResizeWidth,
// d_GameBGResizeHeight), half on each side; what is left is the playable
// area, (1024 - 32 rw) x (768 - 32 rh), whose lower-left corner is the map
// origin. Map coordinates are battle-layer coordinates minus the map origin.
//
// Each operation keeps the very order of operations its users always had, so
// every position it feeds comes out to the same bit in any window.
class Battlefield {
public:
    static constexpr int kWidth = 1024;  // the background, points
    static constexpr int kHeight = 768;

    // Four edges, each a coordinate on its own axis.
    struct Edges {
        float left, right, bottom, top;
    };

    // How far a unit's map point may come to each edge of the playable area
    // (inwards; a negative inset reaches beyond the edge). A unit moves only
    // while its map point is strictly inside the limit it walks towards.
    struct WalkInsets {
        float left, right, bottom, top;
    };
    // Commanders and every enemy that walks.
    static constexpr WalkInsets kCommanderWalk{16, 16, -15, 58};
    // The squad's allied soldiers stop a little earlier at the bottom, left
    // and right.
    static constexpr WalkInsets kSoldierWalk{21, 21, -10, 58};

    // The battlefield of the battle at hand: the window now, and the tiles
    // that d_GameBGResizeWidth and d_GameBGResizeHeight take off.
    static Battlefield Current();
    // The battlefield of a window of `window` points with rw x rh tiles off.
    Battlefield(eng::Point window, int rw, int rh);

    int TilesOffWide() const { return m_Rw; }
    int TilesOffHigh() const { return m_Rh; }

    // The background's lower-left corner, and its four edges.
    eng::Point BackgroundCorner() const;
    Edges Background() const;

    // The map origin, battle-layer coordinates.
    eng::Point Origin() const { return m_Origin; }
    // The playable area's size in points: 1024 - 32 rw by 768 - 32 rh.
    int Width() const { return kWidth - 32 * m_Rw; }
    int Height() const { return kHeight - 32 * m_Rh; }
    // The playable area, battle-layer coordinates.
    eng::Rect Playable() const;

    // A battle-layer point in map coordinates: the point minus the origin.
    eng::Point ToMap(eng::Point layer) const { return eng::Point(layer.x - m_Origin.x, layer.y - m_Origin.y); }
    // A map point on the battle layer: the point plus the origin.
    eng::Point ToLayer(eng::Point map) const { return eng::Point(map.x + m_Origin.x, map.y + m_Origin.y); }
    // The map point the squad's units take when they are made: the same
    // point as ToMap, reached in another order ((p + 512) - W/2 - 16 rw), so
    // in a window whose half height is not a short binary fraction it can
    // differ from ToMap in the last bit. The squad's positions rest on it.
    eng::Point ToMapInSquadOrder(eng::Point layer) const;

    // The camera window: the map points the window centre may look at
    // without showing anything beyond the playable area, x from W/2 to
    // 1024 - W/2 - 32 rw, y from H/2 to 768 - H/2 - 32 rh.
    Edges CameraWindow() const;
    // `map` held inside the camera window: a coordinate at or beyond a bound
    // becomes that bound.
    eng::Point ClampToCamera(eng::Point map) const;
    // How far the unit the player steers stands off the window centre
    // because the camera stops at the playable area's edges, per axis, for
    // the unit at map point `map`: the screen reaches that much farther on
    // both sides. 0 while the camera can centre it.
    eng::Point OffCentre(eng::Point map) const;

    // The walk limits in map coordinates: a unit walks left only while its
    // map x is above `left`, right while it is below `right`, down while its
    // map y is above `bottom` and up while it is below `top`.
    Edges WalkLimits(const WalkInsets& insets) const;

private:
    eng::Point m_Window;
    int m_Rw;
    int m_Rh;
    eng::Point m_Origin;
};
