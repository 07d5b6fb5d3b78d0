#include <algorithm>
#include <cstdlib>

#include "world/area/area.h"
#include "world/area/fog_of_war/ray_tree.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"

namespace {

// Eight rows of search cells are as tall as three of fog cells.
constexpr int SEARCHSQUARE_ENTRIES = 8;
constexpr int VISSQUARE_ENTRIES = 3;
constexpr int m_SSToVSTable[SEARCHSQUARE_ENTRIES] = {0, 0, 1, 1, 1, 2, 2, 2};
constexpr int m_VsToSSTable[VISSQUARE_ENTRIES] = {0, 2, 5};

CPoint Mirrored(CPoint offset, CPoint signs) { return {offset.x * signs.x, offset.y * signs.y}; }

}  // namespace

// Marks what rays from one cell see. A ray that meets a wall goes on through it for as long as it gets no lower, and so
// shows the wall's face and nothing behind.
class CVisibilityMap::Sweep {
public:
    // The height of the wall that a ray is in.
    using Wall = std::optional<int>;

    Sweep(CVisibilityMap& map, uint16_t viewers, const TerrainTable& sight)
        : m_map(map), m_viewers(viewers), m_sight(sight) {}

    // False where the ray ends.
    bool Look(CPoint searchCell, Wall& wall, int topRow) {
        const CPoint cell = CellOfSearchCell(searchCell);
        if (!m_map.Contains(cell)) return false;

        int16_t terrain = 0;
        if (m_map.m_pSearchBitmap->GetLOSCost(searchCell, m_sight, terrain, m_map.m_bOutdoorSight) == TERRAIN_BLOCKED) {
            const int height = CSearchBitmap::GetStructureHeight(terrain);
            if (height < wall.value_or(0)) return false;
            wall = height;
            if (cell != m_lastMarked) m_map.ClimbWall(cell, topRow, m_viewers, height);
        } else if (wall) {
            return false;
        } else if (cell != m_lastMarked) {
            m_map.SetTileVisible(cell, m_viewers);
        }
        m_lastMarked = cell;
        return true;
    }

    void TraverseTree(const RayTree& tree, int16_t from, CPoint viewer, CPoint signs) {
        for (const int16_t kid : tree[from].m_kids) {
            if (kid == 0) break;
            // All branches within one wall share its greatest height so far.
            const bool inWall = m_wall.has_value();
            if (Look(viewer + Mirrored(tree[kid].m_offset, signs), m_wall, 0)) TraverseTree(tree, kid, viewer, signs);
            if (!inWall) m_wall.reset();
        }
    }

private:
    CVisibilityMap& m_map;
    uint16_t m_viewers = 0;
    const TerrainTable& m_sight;
    Wall m_wall;
    CPoint m_lastMarked = {-1, -1};
};

CPoint CVisibilityMap::CellOfSearchCell(CPoint searchCell) {
    return {searchCell.x >> 1, m_SSToVSTable[searchCell.y & 7] + (searchCell.y >> 3) * VISSQUARE_ENTRIES};
}

void CVisibilityMap::ClimbWall(CPoint cell, int topRow, uint16_t viewers, int height) {
    for (int row = std::max(cell.y - height + 1, topRow); row <= cell.y; ++row) SetTileVisible({cell.x, row}, viewers);
}

void CVisibilityMap::PrivateAddCharacter(CPoint position, uint16_t viewers, const TerrainTable& sight, uint8_t range) {
    if (m_cells.empty()) return;
    SetTileVisible(CellOf(position), viewers);
    if (range > 0) {
        const RayTree& tree = GetRayTree(std::min(range, MAXIMUM_RANGE));
        for (const CPoint signs : {CPoint{1, 1}, CPoint{-1, 1}, CPoint{-1, -1}, CPoint{1, -1}}) {
            Sweep(*this, viewers, sight).TraverseTree(tree, 0, SearchGrid::CellOf(position), signs);
        }
    }
    if (m_pArea) m_pArea->PlaceListenerIfUnset();
}

void CVisibilityMap::MarkTileLine(CPoint searchCell, CPoint toCell, uint16_t viewers, const TerrainTable& sight,
                                  bool markWalls) {
    if (!Contains(CellOfSearchCell(searchCell))) return;
    toCell = {std::clamp(toCell.x, 0, m_size.cx - 1), std::clamp(toCell.y, 0, m_size.cy - 1)};
    const CPoint end = {toCell.x * 2, m_VsToSSTable[toCell.y % VISSQUARE_ENTRIES] +
                                          toCell.y / VISSQUARE_ENTRIES * SEARCHSQUARE_ENTRIES};
    const CPoint back = searchCell - end;
    const CPoint signs = {back.x < 0 ? -1 : 1, back.y < 0 ? -1 : 1};
    const int topRow = markWalls ? toCell.y : m_size.cy;

    Sweep sweep(*this, viewers, sight);
    Sweep::Wall wall;
    bool open = true;
    WalkRayInwards(Mirrored(back, signs),
                   [&](CPoint offset) { return open = sweep.Look(end + Mirrored(offset, signs), wall, topRow); });
    if (open) sweep.Look(end, wall, topRow);
}
