#include "world/area/search/search_bitmap.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/containers.h"
#include "foundation/log.h"
#include "video/bitmap.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr int HIGHEST_COST = SearchGrid::COST_IMPASSABLE - 1;
// How many times its own cost a cell gains for each moving creature that a path expects to have passed.
constexpr int CROWD_PENALTY = 10;

// A square with its corners cut off.
struct Footprint {
    int half = 0;
    int reach = 0;

    // What a creature marks, and the smaller one that must be free for it to stand somewhere.
    static Footprint Occupied(uint8_t personalSpace) { return {(personalSpace - 1) / 2, personalSpace / 2 + 1}; }
    static Footprint Tested(uint8_t personalSpace) { return {(personalSpace - 2) / 2, (personalSpace - 2) / 2 + 1}; }

    // Column by column through the cells inside the map, until `visit` answers true.
    bool Any(CPoint center, CSize map, auto visit) const {
        const int lastX = std::min(center.x + half, map.cx - 1);
        for (int x = std::max(center.x - half, 0); x <= lastX; ++x) {
            const int rows = std::min(half, reach - std::abs(x - center.x));
            const int lastY = std::min(center.y + rows, map.cy - 1);
            for (int y = std::max(center.y - rows, 0); y <= lastY; ++y) {
                if (visit(CPoint{x, y})) return true;
            }
        }
        return false;
    }
};

// Which sides of a cell a search in some direction covers: -1 or 0 for left and top, 0 or 1 for right and bottom.
constexpr CRect ALL_SIDES = {-1, -1, 1, 1};
constexpr CRect SIDES_TOWARDS[] = {{-1, 0, 1, 1},  {-1, 0, 0, 1}, {-1, -1, 0, 1}, {-1, -1, 0, 0},
                                   {-1, -1, 1, 0}, {0, -1, 1, 0}, {0, -1, 1, 1},  {0, 0, 1, 1}};

std::optional<CPoint> SearchRings(CPoint center, CRect sides, int rings, auto isOpen) {
    for (int r = 0; r < rings; ++r) {
        const CRect box = CRect{sides.left * r, sides.top * r, sides.right * r, sides.bottom * r} + center;
        for (int y = box.top; y <= box.bottom; ++y) {
            const int step = y == box.top || y == box.bottom ? 1 : box.Width();
            for (int x = box.left; x <= box.right; x += step) {
                if (isOpen(CPoint{x, y})) return CPoint{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int CSearchBitmap::GetStructureHeight(int16_t terrain) {
    switch (terrain) {
        case IMPASSABLE_HEIGHT_ONE: return 1;
        case IMPASSABLE_HEIGHT_TWO: return 2;
        case IMPASSABLE_HEIGHT_THREE: return 3;
        default: return 0;
    }
}

void CSearchBitmap::Init(CSize size, ByteSpan terrain) {
    Uninit();
    m_size = {std::clamp(size.cx, 0, GRID_ACTUALX), std::clamp(size.cy, 0, GRID_ACTUALY)};
    m_cells.resize(m_size.cx * m_size.cy);
    for (size_t i = 0; i < std::min(m_cells.size(), terrain.size()); ++i) m_cells[i].terrain = terrain[i];
}

bool CSearchBitmap::Init(const CResRef& name) {
    const CVidBitmap holder(name);
    CSize size;
    const bool found = holder.GetImageDimensions(size);
    Init(size, {});
    if (!found) {
        Log("The search map %s is missing", name.GetResRefStr().c_str());
        return false;
    }
    if (size != m_size) Log("The search map %s is too large, and is cut", name.GetResRefStr().c_str());

    m_hasHugging = holder.GetBitCount() == 8;
    for (int y = 0; y < m_size.cy; ++y) {
        for (int x = 0; x < m_size.cx; ++x) {
            const uint8_t pixel = holder.GetPixelValue(x, y);
            At({x, y}) = m_hasHugging ? Cell{uint8_t(pixel >> 4), uint8_t(pixel & 0xF)} : Cell{uint8_t(pixel & 0xF)};
        }
    }
    for (const tagRGBQUAD& color : std::span(holder.GetColorTable(), holder.GetColorCount())) {
        m_colors.push_back(color.ToColor() & RGB_MASK);
    }
    return true;
}

// ---- Creatures and doors

void CSearchBitmap::Occupy(CPoint cell, uint8_t personalSpace, bool moving, int change) {
    if (!WHOLE_GRID.PtInRect(cell)) return;
    Footprint::Occupied(personalSpace).Any(cell, m_size, [&](CPoint covered) {
        At(covered).Count(moving, change);
        return false;
    });
}

void CSearchBitmap::AddObject(CPoint cell, uint8_t personalSpace, bool moving) {
    Occupy(cell, personalSpace, moving, 1);
}

void CSearchBitmap::RemoveObject(CPoint cell, uint8_t personalSpace, bool moving) {
    Occupy(cell, personalSpace, moving, -1);
}

void CSearchBitmap::MarkDoor(std::span<const CPoint> cells, bool seeThrough, bool full, bool closed) {
    for (const CPoint cell : cells) {
        if (!Contains(cell)) continue;
        if (full || seeThrough) At(cell).seeThroughDoor = closed;
        if (full || !seeThrough) At(cell).solidDoor = closed;
    }
}

void CSearchBitmap::AddDoor(std::span<const CPoint> cells, bool seeThrough, bool full) {
    MarkDoor(cells, seeThrough, full, true);
}

void CSearchBitmap::RemoveDoor(std::span<const CPoint> cells, bool seeThrough, bool full) {
    MarkDoor(cells, seeThrough, full, false);
    if (seeThrough || !HasGameObject()) return;
    for (CGameSprite* member : Game().GetPartyMembers()) member->m_update.forceVisibilityRefresh = true;
}

CSearchBitmap::Occupants CSearchBitmap::GetOccupants(CPoint cell) const {
    if (!Contains(cell)) return {};
    const Cell on = At(cell);
    return {.moving = on.moving, .standing = on.standing, .solidDoor = on.solidDoor != 0};
}

bool CSearchBitmap::HasCreature(CPoint cell) const { return Contains(cell) && (At(cell).moving || At(cell).standing); }

bool CSearchBitmap::CanToggleDoor(std::span<const CPoint> cells) const {
    return std::none_of(cells.begin(), cells.end(), [&](CPoint cell) { return HasCreature(cell); });
}

// ---- Costs

bool CSearchBitmap::HugsTerrain() const { return m_hasHugging && HasGameObject() && Options().m_bTerrainHugging; }

uint8_t CSearchBitmap::BaseCost(CPoint cell, const TerrainTable& table, bool hugging) const {
    if (!Contains(cell)) return COST_IMPASSABLE;
    const uint8_t cost = table[At(cell).terrain];
    if (!hugging || cost == COST_IMPASSABLE) return cost;
    return std::min(cost * (At(cell).hugging + 2) / 2, HIGHEST_COST);
}

uint8_t CSearchBitmap::GetCost(CPoint cell, const TerrainTable& table, uint8_t personalSpace, bool movingBlocks) const {
    const uint8_t base = BaseCost(cell, table, HugsTerrain());
    const auto isWall = [&](CPoint tested) { return table[At(tested).terrain] == COST_IMPASSABLE; };
    if (base == COST_IMPASSABLE || Footprint::Tested(personalSpace).Any(cell, m_size, isWall)) return COST_IMPASSABLE;
    const uint8_t mobile = GetMobileCost(cell, table, personalSpace, movingBlocks);
    return mobile != 0 ? mobile : base;
}

uint8_t CSearchBitmap::GetCost(CPoint cell, const TerrainTable& table, uint8_t personalSpace, int16_t& terrain,
                               bool movingBlocks) const {
    terrain = GetTerrain(cell);
    return GetCost(cell, table, personalSpace, movingBlocks);
}

uint8_t CSearchBitmap::GetMobileCost(CPoint cell, const TerrainTable& table, uint8_t personalSpace,
                                     bool movingBlocks) const {
    uint8_t cost = 0;
    Footprint::Tested(personalSpace).Any(cell, m_size, [&](CPoint tested) {
        const Cell on = At(tested);
        const bool occupied = on.solidDoor || on.seeThroughDoor || on.standing || (on.moving && movingBlocks);
        if (occupied) cost = table[on.solidDoor ? TERRAIN_SOLID : TERRAIN_OBSTACLE];
        return occupied;
    });
    return cost;
}

uint8_t CSearchBitmap::GetLOSCost(CPoint cell, const TerrainTable& table, int16_t& terrain, bool outdoor) const {
    terrain = GetTerrain(cell);
    if (!Contains(cell) || table[terrain] == COST_IMPASSABLE) return COST_IMPASSABLE;

    const Cell on = At(cell);
    if (on.solidDoor && (on.seeThroughDoor || !outdoor)) {
        terrain = TERRAIN_SOLID;
    } else if (on.solidDoor || on.seeThroughDoor) {
        terrain = TERRAIN_OBSTACLE;
    }
    return table[terrain];
}

CPoint CSearchBitmap::GetNearestOpenSquare(CPoint cell, const TerrainTable& table, uint8_t personalSpace,
                                           int16_t direction) const {
    const int rings = std::min(m_size.cx, m_size.cy);
    // From further off no ring reaches the map.
    if (!CRect{-rings, -rings, m_size.cx + rings, m_size.cy + rings}.PtInRect(cell)) return cell;

    const auto isOpen = [&](CPoint tried) { return GetCost(tried, table, personalSpace) != COST_IMPASSABLE; };
    if (const auto* sides = direction % 2 == 0 ? ElementAt(SIDES_TOWARDS, direction / 2) : nullptr) {
        if (const auto found = SearchRings(cell, *sides, rings, isOpen)) return *found;
    }
    return SearchRings(cell, ALL_SIDES, rings, isOpen).value_or(cell);
}

// ---- Snapshot

void CSearchBitmap::SnapshotInit(const TerrainTable& table, const CVisibilityMap* explored, uint8_t personalSpace) {
    SnapshotEnd();
    m_snapshot.table = table;
    m_snapshot.explored = explored;
    m_snapshot.personalSpace = personalSpace;
    m_snapshot.hugging = HugsTerrain();
}

void CSearchBitmap::SnapshotEnd() {
    for (auto& changes = m_snapshot.changes; !changes.empty(); changes.pop_back()) {
        At(changes.back().cell) = changes.back().before;
    }
    m_snapshot.explored = nullptr;
}

void CSearchBitmap::SnapshotCount(CPoint cell, bool moving, int change) {
    if (!Contains(cell)) return;
    m_snapshot.changes.push_back({cell, At(cell)});
    At(cell).Count(moving, change);
}

void CSearchBitmap::SnapshotRemoveObject(CPoint cell, uint8_t personalSpace, bool moving) {
    if (personalSpace == 0 || !WHOLE_GRID.PtInRect(cell)) return;
    Footprint::Occupied(personalSpace).Any(cell, m_size, [&](CPoint covered) {
        SnapshotCount(covered, moving, -1);
        return false;
    });
}

void CSearchBitmap::SnapshotAddObjectDiagonals(CPoint cell, uint8_t personalSpace, bool moving) {
    if (!WHOLE_GRID.PtInRect(cell)) return;
    const int half = Footprint::Occupied(personalSpace).half;
    for (const int dx : {-half, half}) {
        for (const int dy : {-half, half}) SnapshotCount(cell + CPoint{dx, dy}, moving, 1);
    }
}

uint8_t CSearchBitmap::SnapshotGetCost(CPoint cell, bool movingPassable) const {
    const TerrainTable& table = m_snapshot.table;
    const int base = BaseCost(cell, table, m_snapshot.hugging);
    if (base == COST_IMPASSABLE) return COST_IMPASSABLE;
    if (m_snapshot.explored && !m_snapshot.explored->IsExplored(CornerOf(cell))) return COST_IMPASSABLE;

    int cost = base;
    const bool obstructed = Footprint::Tested(m_snapshot.personalSpace).Any(cell, m_size, [&](CPoint tested) {
        const Cell on = At(tested);
        if (table[on.terrain] == COST_IMPASSABLE) {
            cost = COST_IMPASSABLE;
        } else if (on.solidDoor) {
            cost = table[TERRAIN_SOLID];
        } else if (on.seeThroughDoor || on.standing || (on.moving && !movingPassable)) {
            cost = table[TERRAIN_OBSTACLE];
        } else {
            cost += on.moving * base * CROWD_PENALTY;
            return false;
        }
        return true;
    });
    return static_cast<uint8_t>(obstructed ? cost : std::min(cost, HIGHEST_COST));
}
