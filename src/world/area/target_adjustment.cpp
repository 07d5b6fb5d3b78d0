#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/cell_line.h"
#include "world/area/search/search_bitmap.h"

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
