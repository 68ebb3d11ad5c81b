/*
 * Sorts unit indices into two sets of cells, one per side, so that a query reads a few cells
 * instead of the whole list. Build lays out and fills the grid, Moved shifts one index when its
 * unit's cells change, and Near and Within read. Units and queries share one clamped cell mapping,
 * so a unit beyond the border is still found. Until Build has run, Moved does nothing and queries
 * return an empty list.
 */
#include "game/battle/units/UnitGrid.h"

#include <algorithm>
#include <cmath>

#include "game/battle/director/Battlefield.h"
#include "game/battle/units/Unit.h"
#include "game/battle/units/UnitGeometry.h"

namespace {

// The battlefield and a margin round it; anything beyond falls into the
// border cells.
constexpr float kMargin = 64;

int side(int team) { return team == TEAM_A ? 0 : 1; }

// A cell index of a coordinate already relative to the grid's origin,
// clamped to [0, n - 1]; monotonic, so a point inside a rectangle falls in a
// cell of the rectangle's span.
int cellOf(float offset, int n) {
    const float c = std::floor(offset / UnitGrid::kCellSize);
    if (!(c >= 0)) return 0;  // NaN too
    // Compared as a float before the cast, because converting a value too large for int is
    // undefined. With 10 columns, offset 400 gives 12 and lands in cell 9.
    if (c >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(c);
}

}  // namespace

int UnitGrid::CellX(float x) const { return cellOf(x - m_OriginX, m_Columns); }
int UnitGrid::CellY(float y) const { return cellOf(y - m_OriginY, m_Rows); }

UnitGrid::Span UnitGrid::SpanOf(const CUnit* unit) const {
    // The inverted span makes Bin's loops run zero times, so the unit keeps its index but enters
    // no cell.
    if (!UnitGeometry::Body(unit)) return Span{1, 1, 0, 0};
    if (m_Binning == Binning::Positions) {
        const eng::Point p = UnitGeometry::Position(unit);
        return Span{CellX(p.x), CellY(p.y), CellX(p.x), CellY(p.y)};
    }
    // The 24 x 30 rectangle is smaller than a cell and touches at most two columns and two rows:
    // from 20 to 44 past the origin it spans columns 0 and 1.
    const eng::Rect r = UnitGeometry::HitRect(unit);
    return Span{CellX(r.getMinX()), CellY(r.getMinY()), CellX(r.getMaxX()), CellY(r.getMaxY())};
}

void UnitGrid::Bin(int index, const Span& span, bool add) {
    // Removal expects the index in each cell of the span, so the span and the unit's m_Team must
    // be those it was added with.
    std::vector<std::vector<int>>& cells = m_Cells[side((*m_Units)[static_cast<size_t>(index)]->m_Team)];
    for (int y = span.y0; y <= span.y1; ++y)
        for (int x = span.x0; x <= span.x1; ++x) {
            const size_t c = static_cast<size_t>(y * m_Columns + x);
            std::vector<int>& cell = cells[c];
            if (add) {
                // A cell emptied and refilled by moves is listed twice, which only clears it twice
                // in Build.
                if (cell.empty()) m_Used[side((*m_Units)[static_cast<size_t>(index)]->m_Team)].push_back(c);
                cell.push_back(index);
            } else
                cell.erase(std::find(cell.begin(), cell.end(), index));
        }
}

void UnitGrid::Build(const std::vector<CUnit*>& units) {
    const Battlefield::Edges field = Battlefield::Current().Background();
    m_OriginX = field.left - kMargin;
    m_OriginY = field.bottom - kMargin;
    m_Columns = static_cast<int>((Battlefield::kWidth + 2 * kMargin) / kCellSize);
    m_Rows = static_cast<int>((Battlefield::kHeight + 2 * kMargin) / kCellSize);
    // Only the address is kept, so the list must outlive the grid's use.
    m_Units = &units;
    for (int k = 0; k < 2; ++k) {
        std::vector<std::vector<int>>& cells = m_Cells[k];
        if (cells.size() != static_cast<size_t>(m_Columns * m_Rows)) {
            cells.assign(static_cast<size_t>(m_Columns * m_Rows), std::vector<int>());
        } else {
            for (size_t c : m_Used[k]) cells[c].clear();
        }
        m_Used[k].clear();
    }
    m_Spans.clear();
    m_At.clear();
    for (size_t i = 0; i < units.size(); ++i) {
        const int index = static_cast<int>(i);
        m_Spans.push_back(SpanOf(units[i]));
        m_At.push_back(UnitGeometry::Position(units[i]));
        Bin(index, m_Spans.back(), true);
    }
    m_Built = true;
}

void UnitGrid::Moved(size_t i) {
    if (!m_Built) return;
    if (i >= m_Spans.size()) {
        m_Built = false;
        return;
    }
    const CUnit* unit = (*m_Units)[i];
    const eng::Point now = UnitGeometry::Position(unit);
    if (now.x == m_At[i].x && now.y == m_At[i].y) return;
    m_At[i] = now;
    const Span span = SpanOf(unit);
    const Span& was = m_Spans[i];
    if (span.x0 == was.x0 && span.y0 == was.y0 && span.x1 == was.x1 && span.y1 == was.y1) return;
    // `was` refers to m_Spans[i], so the new span is stored only after the old cells are left.
    Bin(static_cast<int>(i), was, false);
    Bin(static_cast<int>(i), span, true);
    m_Spans[i] = span;
}

void UnitGrid::Near(eng::Point p, int team, std::vector<int>& out) const {
    out.clear();
    if (!m_Built) return;
    // One cell suffices with hit rectangles: a rectangle holding `p` was entered in every cell it
    // spans, including this one.
    const std::vector<int>& cell =
        m_Cells[side(team) ^ 1][static_cast<size_t>(CellY(p.y) * m_Columns + CellX(p.x))];
    out.assign(cell.begin(), cell.end());
    // Moved appends, so a cell holding 2 and 5 that unit 3 enters reads 2, 5, 3 until sorted.
    std::sort(out.begin(), out.end());
}

void UnitGrid::Within(float x0, float y0, float x1, float y1, int team, bool otherSide, std::vector<int>& out) const {
    out.clear();
    if (!m_Built) return;
    const std::vector<std::vector<int>>& cells = m_Cells[side(team) ^ (otherSide ? 1 : 0)];
    const int cx0 = CellX(x0), cx1 = CellX(x1), cy0 = CellY(y0), cy1 = CellY(y1);
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x) {
            const std::vector<int>& cell = cells[static_cast<size_t>(y * m_Columns + x)];
            out.insert(out.end(), cell.begin(), cell.end());
        }
    // A unit binned by its position stands in one cell only; by its hit
    // rectangle it may stand in several.
    std::sort(out.begin(), out.end());
    if (m_Binning == Binning::HitRects) out.erase(std::unique(out.begin(), out.end()), out.end());
}
