// An area's walking map: the terrain of each cell, from the area's search image, and the doors and creatures on it.
// Every cost is looked up in the asker's own terrain table. Cells outside the map are blocked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/bytes.h"
#include "world/area/search/grid.h"
#include "world/objects/game_object.h"

class CResRef;
class CVisibilityMap;

class CSearchBitmap : public SearchGrid {
public:
    // The width of the band along an area's edges from which the party may leave it.
    static constexpr int TRAVEL_WIDTH = 2;
    static constexpr int16_t TERRAIN_TRAVEL = 14;

    static constexpr int16_t IMPASSABLE_HEIGHT_ONE = 0;
    static constexpr int16_t IMPASSABLE_HEIGHT_TWO = 10;
    static constexpr int16_t IMPASSABLE_HEIGHT_THREE = 13;
    // How many fog cells of a wall's face can be seen from before it.
    static int GetStructureHeight(int16_t terrain);

    // False, and the map is empty, when there is no such image. One larger than the grid is cut.
    bool Init(const CResRef& image);
    // From one terrain code a cell, row after row.
    void Init(CSize size, ByteSpan terrain);
    void Uninit() { *this = {}; }

    CSize GetSize() const { return m_size; }
    bool Contains(CPoint cell) const { return CRect::FromSize({}, m_size).PtInRect(cell); }
    int16_t GetTerrain(CPoint cell) const { return Contains(cell) ? At(cell).terrain : IMPASSABLE_HEIGHT_ONE; }

    // ---- Creatures and doors. The counts wrap, so that every add is undone by its remove whatever the crowd.

    void AddObject(CPoint cell, uint8_t personalSpace, bool moving);
    void RemoveObject(CPoint cell, uint8_t personalSpace, bool moving);
    void AddDoor(std::span<const CPoint> cells, bool seeThrough, bool full);
    void RemoveDoor(std::span<const CPoint> cells, bool seeThrough, bool full);
    // Whether no creature is in the way.
    bool CanToggleDoor(std::span<const CPoint> cells) const;
    bool HasCreature(CPoint cell) const;
    // Who holds a cell: creatures that may be pushed aside, those that may not, and a door that blocks sight. Nobody
    // outside the map.
    struct Occupants {
        uint8_t moving = 0;
        uint8_t standing = 0;
        bool solidDoor = false;
    };
    Occupants GetOccupants(CPoint cell) const;

    // ---- Costs

    // For a walker of that size standing on the cell.
    uint8_t GetCost(CPoint cell, const TerrainTable& table, uint8_t personalSpace, int16_t& terrain,
                    bool movingBlocks) const;
    uint8_t GetCost(CPoint cell, const TerrainTable& table, uint8_t personalSpace, bool movingBlocks = true) const;
    // Of the doors and creatures alone; 0 when there are none.
    uint8_t GetMobileCost(CPoint cell, const TerrainTable& table, uint8_t personalSpace, bool movingBlocks) const;
    // For a line of sight, which creatures do not block. Outdoors, neither do plain doors.
    uint8_t GetLOSCost(CPoint cell, const TerrainTable& table, int16_t& terrain, bool outdoor) const;

    // Looks towards an even `direction` (of sixteen) first, and all round for any other. Gives `cell` if all is
    // blocked.
    CPoint GetNearestOpenSquare(CPoint cell, const TerrainTable& table, uint8_t personalSpace,
                                int16_t direction = -1) const;

    // ---- The map as one path search sees it. Its changes are made in place, and SnapshotEnd takes them back.

    // With `explored`, cells that are not are blocked.
    void SnapshotInit(const TerrainTable& table, const CVisibilityMap* explored, uint8_t personalSpace);
    void SnapshotEnd();
    void SnapshotRemoveObject(CPoint cell, uint8_t personalSpace, bool moving);
    // Fills the corners of a footprint's square, so that its owner cannot slip out diagonally.
    void SnapshotAddObjectDiagonals(CPoint cell, uint8_t personalSpace, bool moving);
    uint8_t SnapshotGetCost(CPoint cell, bool movingPassable) const;

    // ---- Debugging aids. `scroll` is the world point at the viewport's top left.

    void RenderStatic(const CRect& viewport, CPoint scroll) const;
    void RenderDynamic(const CRect& viewport, CPoint scroll) const;

private:
    // Of a terrain table: what a door that blocks sight costs, and what anything else in the way does.
    static constexpr int16_t TERRAIN_SOLID = 0;
    static constexpr int16_t TERRAIN_OBSTACLE = 8;

    struct Cell {
        uint8_t terrain : 4 = 0;
        uint8_t hugging : 4 = 0;  // how near a wall it lies
        uint8_t seeThroughDoor : 1 = 0;
        uint8_t solidDoor : 1 = 0;
        uint8_t moving : 3 = 0;
        uint8_t standing : 3 = 0;

        void Count(bool isMoving, int change) {
            if (isMoving) {
                moving += change;
            } else {
                standing += change;
            }
        }
    };

    struct Snapshot {
        struct Change {
            CPoint cell;
            Cell before;
        };

        TerrainTable table = {};
        const CVisibilityMap* explored = nullptr;
        uint8_t personalSpace = 0;
        bool hugging = false;
        std::vector<Change> changes;
    };

    Cell& At(CPoint cell) { return m_cells[cell.x + cell.y * m_size.cx]; }
    const Cell& At(CPoint cell) const { return m_cells[cell.x + cell.y * m_size.cx]; }
    bool HugsTerrain() const;
    uint8_t BaseCost(CPoint cell, const TerrainTable& table, bool hugging) const;
    void Occupy(CPoint cell, uint8_t personalSpace, bool moving, int change);
    void SnapshotCount(CPoint cell, bool moving, int change);
    void MarkDoor(std::span<const CPoint> cells, bool seeThrough, bool full, bool closed);

    CSize m_size;
    std::vector<Cell> m_cells;
    bool m_hasHugging = false;
    std::vector<uint32_t> m_colors;  // the image's, for RenderStatic
    Snapshot m_snapshot;
};
