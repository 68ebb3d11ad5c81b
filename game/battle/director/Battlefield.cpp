/*
 * Works out a battle's geometry from the window and the tiles taken off: the playable area, layer
 * and map points, the camera window and the walk limits. Current reads the window and the tile
 * globals afresh, but the object keeps what it was given, so a change in either needs a new one.
 */
#include "game/battle/director/Battlefield.h"

#include "game/app/AppGlobals.h"
#include "game/app/DeviceWH.h"

namespace {

constexpr float kHalfWidth = Battlefield::kWidth / 2;    // 512
constexpr float kHalfHeight = Battlefield::kHeight / 2;  // 384

// The low bound wins when the two cross: with low 300 and high 280, a v of 290 gives 300.
float ClampAxis(float v, float low, float high) {
    if (v <= low) return low;
    if (v >= high) return high;
    return v;
}

// Off the centre on one axis: near the far edge the camera stops `half`
// short of it, near the near edge at `half` from it.
float OffCentreAxis(float span, float half, float map) {
    // The far edge is tested first and decides when both are near. With span 1024 and half 284,
    // map 900 leaves 124 and gives 160, while map 100 gives 184; both results are positive.
    if (span - map < half) return half - (span - map);
    if (map < half) return half - map;
    return 0.0f;
}

}  // namespace

Battlefield Battlefield::Current() { return Battlefield(DeviceWH::WH(), d_GameBGResizeWidth, d_GameBGResizeHeight); }

// Each tile taken off moves the origin inwards by half a tile: a window 568 wide with rw = 2 puts
// its x at 284 - 512 + 32 = -196.
Battlefield::Battlefield(eng::Point window, int rw, int rh)
    : m_Window(window),
      m_Rw(rw),
      m_Rh(rh),
      m_Origin(window.x / 2 - kHalfWidth + 16 * rw, window.y / 2 - kHalfHeight + 16 * rh) {}

eng::Point Battlefield::BackgroundCorner() const {
    return eng::Point(m_Window.x / 2 - kHalfWidth, m_Window.y / 2 - kHalfHeight);
}

Battlefield::Edges Battlefield::Background() const {
    const float halfW = m_Window.x / 2;
    const float halfH = m_Window.y / 2;
    return {halfW - kHalfWidth, halfW + kHalfWidth, halfH - kHalfHeight, halfH + kHalfHeight};
}

eng::Rect Battlefield::Playable() const {
    return eng::Rect(m_Origin, eng::Size(static_cast<float>(Width()), static_cast<float>(Height())));
}

eng::Point Battlefield::ToMapInSquadOrder(eng::Point layer) const {
    return eng::Point(layer.x + kHalfWidth - m_Window.x / 2 - 16 * m_Rw,
                      layer.y + kHalfHeight - m_Window.y / 2 - 16 * m_Rh);
}

Battlefield::Edges Battlefield::CameraWindow() const {
    const float rw = static_cast<float>(m_Rw);
    const float rh = static_cast<float>(m_Rh);
    // Map coordinates start at the trimmed corner, so the near bounds ignore the tiles and the far
    // ones lose the full 32 points for each: width 568 and rw = 2 give x from 284 to 676.
    return {m_Window.x / 2, kWidth - m_Window.x / 2 - 32 * rw, m_Window.y / 2, kHeight - m_Window.y / 2 - 32 * rh};
}

eng::Point Battlefield::ClampToCamera(eng::Point map) const {
    const Edges w = CameraWindow();
    return eng::Point(ClampAxis(map.x, w.left, w.right), ClampAxis(map.y, w.bottom, w.top));
}

eng::Point Battlefield::OffCentre(eng::Point map) const {
    return eng::Point(OffCentreAxis(static_cast<float>(Width()), m_Window.x / 2, map.x),
                      OffCentreAxis(static_cast<float>(Height()), m_Window.y / 2, map.y));
}

Battlefield::Edges Battlefield::WalkLimits(const WalkInsets& insets) const {
    // With kCommanderWalk and rw = 2 the right limit is 960 - 16 = 944.
    return {insets.left, Width() - insets.right, insets.bottom, Height() - insets.top};
}
