#include <cmath>

#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/cell_line.h"
#include "world/area/search/search_bitmap.h"

namespace {

constexpr int32_t WALK_TEST_RANGE = CVisibilityMap::EXPLORED_RANGE_3 * CVisibilityMap::SQUARE_SIZEX;
constexpr int32_t WALK_TEST_STEP = 12;
constexpr int32_t OFF_THE_MAP = 0x7FFF;

// In pixels, where a caller gives no range.
int32_t UsualSightRange(const CVisibilityMap& fog) {
    return (fog.m_bSightOverride ? fog.m_nSightOverride : fog.m_nExploreRange) * CVisibilityMap::SQUARE_SIZEX;
}

// What every line is asked before it is walked. No answer means that it must be walked.
std::optional<bool> JudgeEnds(const CGameArea& area, CPoint from, CPoint to, int32_t range, bool checkFog) {
    if (from == to) return true;
    const CPoint fromCell = SearchGrid::CellOf(from), toCell = SearchGrid::CellOf(to);
    if (PerspectiveDistanceSquared(from, to) > Squared(range)) return false;
    if (!area.GetSearchMap().Contains(fromCell) || !area.GetSearchMap().Contains(toCell)) return false;
    if (fromCell == toCell) return true;
    if (checkFog && !(area.GetVisibility().IsExplored(from) && area.GetVisibility().IsVisible(to))) return false;
    return std::nullopt;
}

// The cells from the first point's up to the second point's, which is left out, for as long as `visit` answers true.
bool AllCellsBetween(CPoint from, CPoint to, auto visit) {
    const CPoint end = SearchGrid::CellOf(to);
    for (CellLine line(SearchGrid::CellOf(from), end); line.Cell() != end; line.Step()) {
        if (!visit(line.Cell())) return false;
    }
    return true;
}

}  // namespace

bool CGameArea::CheckLOS(CPoint from, CPoint to, const TerrainTable& terrain, bool checkFog, int32_t range) const {
    const CVisibilityMap& fog = *m_visibility;
    if (range == 0) range = UsualSightRange(fog);
    if (const auto answer = JudgeEnds(*this, from, to, range, checkFog)) return *answer;

    return AllCellsBetween(from, to, [&](CPoint cell) {
        int16_t code = 0;
        return m_searchMap->GetLOSCost(cell, terrain, code, false) != TERRAIN_BLOCKED &&
               (!checkFog || fog.IsExplored(SearchGrid::CornerOf(cell)));
    });
}

// Of the ends' tests, the clear line has passed the bounds, the same cell and the walk: the distance alone may differ.
bool CGameArea::CheckLOSReach(CPoint from, CPoint to) const {
    return from == to || PerspectiveDistanceSquared(from, to) <= Squared(UsualSightRange(*m_visibility));
}

bool CGameArea::CheckWalkable(CPoint from, CPoint to, const TerrainTable& terrain, uint8_t personalSpace,
                              bool checkFog) const {
    if (const auto answer = JudgeEnds(*this, from, to, WALK_TEST_RANGE, checkFog)) return *answer;

    constexpr int SCALE = CellLine::EXACT_SCALE;
    const auto length =
        static_cast<int32_t>(std::sqrt(static_cast<double>(PerspectiveDistanceSquared(from, to))) + 0.5);
    const int32_t steps = (length + WALK_TEST_STEP - 1) / WALK_TEST_STEP;
    const CPoint stride = {((to.x - from.x) << SCALE) / steps, ((to.y - from.y) << SCALE) / steps};
    CPoint exact = {from.x << SCALE, from.y << SCALE};
    for (int32_t step = 0; step < steps; ++step) {
        exact += stride;
        const CPoint point = {exact.x >> SCALE, exact.y >> SCALE};
        if (checkFog && !m_visibility->IsExplored(point)) return false;
        if (m_searchMap->GetCost(SearchGrid::CellOf(point), terrain, personalSpace) == TERRAIN_BLOCKED) return false;
    }
    return true;
}

int32_t CGameArea::GetLOSDifficulty(CPoint from, CPoint to) const {
    if (const auto answer = JudgeEnds(*this, from, to, INT32_MAX, false)) return *answer ? 0 : OFF_THE_MAP;
    int32_t crowded = 0;
    AllCellsBetween(from, to, [&](CPoint cell) {
        crowded += m_searchMap->HasCreature(cell);
        return true;
    });
    return crowded;
}

bool CGameArea::AdjustTarget(CPoint start, CPoint& target, uint8_t personalSpace, int16_t steps) const {
    return PullTargetIn(start, target, steps, [&](CPoint cell) {
        return m_searchMap->GetCost(cell, CGameObject::DEFAULT_TERRAIN_TABLE, personalSpace) != TERRAIN_BLOCKED &&
               m_visibility->IsExplored(SearchGrid::CenterOf(cell));
    });
}

bool CGameArea::SnapshotAdjustTarget(CPoint start, CPoint& target, bool movingPassable, int16_t steps) const {
    return PullTargetIn(start, target, steps, [&](CPoint cell) {
        return m_searchMap->SnapshotGetCost(cell, movingPassable) != TERRAIN_BLOCKED;
    });
}
