#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/Geometry.h"

class CUnit;

// The units of the battle's list binned by side into square cells of the
// battlefield, by their hit rectangles (a shot, or a unit's foot point,
// asks only the few units near where it is) or by their positions (a
// unit's attack or heal box asks only the units standing in it), instead of
// the whole list.
//
// It answers for the positions the units had when it was built or last told
// of a move: the unit manager builds it on its first use in a frame and
// tells it of each unit's walk in that frame. Units are named by their
// index in the list it was built from; no unit may be added or removed
// while it is in use (the per-frame rules add and remove none).
class UnitGrid {
public:
    // Cells of this many points a side.
    static constexpr float kCellSize = 32;

    enum class Binning { HitRects, Positions };
    explicit UnitGrid(Binning binning) : m_Binning(binning) {}

    // Forgets every unit: the next Build makes it anew.
    void Reset() { m_Built = false; }
    bool IsBuilt() const { return m_Built; }
    // Bins every unit of `units` with a body at its present position.
    void Build(const std::vector<CUnit*>& units);
    // After the unit at `index` of the list may have moved: bins it again
    // when it did. A unit it does not know (added after the grid was built)
    // makes it forget everything (built again on the next use).
    void Moved(size_t index);
    // The indices, lowest first, of the units not on side `team` whose hit
    // rectangle may hold `p` (a few more perhaps, never fewer).
    void Near(eng::Point p, int team, std::vector<int>& out) const;
    // The indices, lowest first, of the units of side `team` (or, with
    // `otherSide`, of the other side) binned in the cells the rectangle from
    // (x0, y0) to (x1, y1) reaches: every one standing in it, perhaps more.
    void Within(float x0, float y0, float x1, float y1, int team, bool otherSide, std::vector<int>& out) const;

private:
    struct Span {
        int x0, y0, x1, y1;  // cells, inclusive; x0 > x1: not binned
    };
    Span SpanOf(const CUnit* unit) const;
    int CellX(float x) const;
    int CellY(float y) const;
    void Bin(int index, const Span& span, bool add);

    Binning m_Binning;
    bool m_Built = false;
    float m_OriginX = 0, m_OriginY = 0;
    int m_Columns = 0, m_Rows = 0;
    const std::vector<CUnit*>* m_Units = nullptr;
    // Per side (0, 1), per cell: unit indices.
    std::vector<std::vector<int>> m_Cells[2];
    std::vector<Span> m_Spans;       // per index: where it is binned
    std::vector<eng::Point> m_At;    // per index: the position it was binned at
    std::vector<size_t> m_Used[2];    // per side: cells that hold someone
};
