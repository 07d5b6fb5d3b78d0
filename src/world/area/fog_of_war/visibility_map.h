// An area's fog of war: for each cell of 32 x 32 pixels, whether the party has ever seen it, and which of up to fifteen
// viewers see it now. Points are in area pixels unless they are called cells; ranges are in fog cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "world/area/fog_of_war/tile_code.h"
#include "world/objects/game_object.h"

class CSearchBitmap;

class CVisibilityMap {
public:
    static constexpr int32_t SQUARE_SIZEX = 32;
    static constexpr int32_t SQUARE_SIZEY = 32;

    static constexpr int MAXIMUM_CHARACTERS = 15;
    static constexpr uint16_t VISIBILITY_MASK = 0x7FFF;  // a bit for each viewer
    static constexpr uint16_t EXPLORED_FLAG = 0x8000;

    static constexpr uint8_t INVALID_CHAR_ID = 255;  // the slot of nobody

    static constexpr uint8_t EXPLORED_RANGE_0 = 4;
    static constexpr uint8_t EXPLORED_RANGE_1 = 8;
    static constexpr uint8_t EXPLORED_RANGE_2 = 12;
    static constexpr uint8_t EXPLORED_RANGE_3 = 14;  // the usual one
    static constexpr uint8_t EXPLORED_RANGE_4 = 16;
    static constexpr uint8_t EXPLORED_RANGE_5 = 20;
    static constexpr uint8_t EXPLORED_RANGE_6 = 24;  // beyond the longest, so the longest
    static constexpr uint8_t MAXIMUM_RANGE = 23;

    // A sub-tile code: its low nibble holds the unexplored corners, its high nibble the unseen ones.
    static constexpr int FOGOWAR_SHIFT = 4;
    static constexpr uint8_t FOGOWAR_MASK = 0xF0;
    static constexpr int FOGOWAR_EXPLORED_SHIFT = 0;
    static constexpr uint8_t FOGOWAR_EXPLORED_MASK = 0x0F;
    // Which corners of a quarter are dark, named for where the darkness lies.
    static constexpr uint8_t EXPLORED = 0;
    static constexpr uint8_t UNEXPLORED = 15;
    static constexpr uint8_t UNEXPLORED_N = 9;
    static constexpr uint8_t UNEXPLORED_NE = 13;
    static constexpr uint8_t UNEXPLORED_E = 12;
    static constexpr uint8_t UNEXPLORED_SE = 14;
    static constexpr uint8_t UNEXPLORED_S = 6;
    static constexpr uint8_t UNEXPLORED_SW = 7;
    static constexpr uint8_t UNEXPLORED_W = 3;
    static constexpr uint8_t UNEXPLORED_NW = 11;

    static constexpr TILE_CODE EXPLORED_FULL = {};
    static constexpr TILE_CODE UNEXPLORED_FULL = {0x0F, 0x0F, 0x0F, 0x0F};

    CVisibilityMap();

    // All unexplored, and without viewers. Outdoors, plain doors do not block sight.
    void Init(CGameArea* area, const CSearchBitmap& searchMap, CSize areaSize, bool outdoor);
    void Uninit();

    CSize GetSize() const { return m_size; }
    bool HasOutdoorSight() const { return m_bOutdoorSight; }
    void SetExploreRange(int16_t range);

    // ---- Looking up. Outside the map nothing is explored or seen.

    static CPoint CellOf(CPoint point) { return {point.x / SQUARE_SIZEX, point.y / SQUARE_SIZEY}; }
    static CPoint CellOfSearchCell(CPoint searchCell);
    uint16_t GetCell(CPoint cell) const { return Contains(cell) ? m_cells[IndexOf(cell)] : 0; }
    bool IsExplored(CPoint point) const { return (GetCell(CellOf(point)) & EXPLORED_FLAG) != 0; }
    bool IsVisible(CPoint point) const { return (GetCell(CellOf(point)) & VISIBILITY_MASK) != 0; }

    // ---- Viewers. A sixteenth explores, but sees nothing.

    void AddCharacter(CPoint position, int32_t id, const TerrainTable& sight, uint8_t range);
    void UpDate(CPoint from, CPoint to, int32_t id, const TerrainTable& sight, uint8_t range, bool force);
    // With `release`, the viewer also gives up its slot.
    void RemoveCharacter(CPoint position, int32_t id, uint8_t range, bool release);
    // Each gives the viewer's bit, or -1.
    int RemoveCharacterId(int32_t id, bool release);
    int GetCharacterPos(int32_t id) const;
    bool IsCharacterIdOnMap(int32_t id) const { return GetCharacterPos(id) != -1; }
    int32_t GetCharacterId(uint8_t slot) const { return slot < MAXIMUM_CHARACTERS ? m_characterIds[slot] : NO_OBJECT; }

    // ---- Marking

    void SetTileVisible(CPoint cell, uint16_t viewers);
    void SetAreaExplored();
    void SetAreaUnexplored();
    // Nearly the whole square, not a circle: only its far corners are left out. Scripts count on that shape.
    void SetRegionExplored(CPoint center, int32_t radius, bool unexplore);
    // Sight along one line, from a search cell towards a fog cell.
    void MarkTileLine(CPoint searchCell, CPoint toCell, uint16_t viewers, const TerrainTable& sight, bool markWalls);

    // ---- The explored bits, eight cells to a byte. Reading them only ever explores.

    Bytes Marshal() const;
    void Unmarshal(ByteSpan bits);

    // ---- Drawing

    uint8_t GetSubTileCode(CPoint cell) const;
    // For the 64-pixel tile of that number. Quarters beyond the map are left as they are.
    void GetTileCode(int tile, TILE_CODE& code) const;
    // Nothing while the game's fog of war is switched off.
    static void BltFogOWar3d(const CRect& tile, const TILE_CODE& code, bool withVisibility);
    // The shades of an unexplored corner, an unseen one and any other. Each tile drawn gives them the fog's colour
    // under the screen's fade and brightness; their alpha stays.
    static inline uint32_t EXPLORESHADE = 0xFF000000;
    static inline uint32_t FOGOWARSHADE = 0x80000000;
    static inline uint32_t CLEARSHADE = 0;

    int16_t m_nExploreRange = 0;  // of a line of sight that names none
    int16_t m_nExploreRangeInner = 0;
    // A spell's scene may shorten every line of sight.
    bool m_bSightOverride = false;
    int32_t m_nSightOverride = EXPLORED_RANGE_3;

private:
    class Sweep;

    bool Contains(CPoint cell) const { return CRect::FromSize({}, m_size).PtInRect(cell); }
    size_t IndexOf(CPoint cell) const { return static_cast<size_t>(cell.y) * m_size.cx + cell.x; }
    CPoint GetBossTile(int tile) const;
    void PrivateAddCharacter(CPoint position, uint16_t viewers, const TerrainTable& sight, uint8_t range);
    void ClearSight(CPoint position, uint16_t viewers, uint8_t range);
    void ClimbWall(CPoint cell, int topRow, uint16_t viewers, int height);
    static void BltExploration3d(uint8_t corners, const CRect& quarter);
    static void BltVisibility3d(uint8_t corners, const CRect& quarter);

    CGameArea* m_pArea = nullptr;
    const CSearchBitmap* m_pSearchBitmap = nullptr;
    CSize m_areaSize;
    CSize m_size;
    bool m_bOutdoorSight = false;
    std::vector<uint16_t> m_cells;
    std::array<int32_t, MAXIMUM_CHARACTERS> m_characterIds = {};
};
