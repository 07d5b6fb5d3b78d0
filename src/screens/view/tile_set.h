// The tiles of one layer of an area, and the pool that counts which tiles are in view.
//
// The textures themselves are kept by the drawing layer, which finds a tile's picture by all that went into it. So a
// view may show more tiles than the pool has slots, and no change of light, tone, rain or water leaves anything to
// invalidate.
#pragma once

#include <memory>
#include <vector>

#include "res/res_helper.h"
#include "video/render_flags.h"
#include "video/tile.h"

class CZorTileSet;

struct CVRamSlot {
    static constexpr int FREE = -1;

    int nTile = FREE;
    int nRefCount = 0;  // the visible positions that use the tile
    CZorTileSet* pOwner = nullptr;
};

// There is one for the whole game. It may go before the tile sets that use it.
class CVRamPool {
public:
    static constexpr int NO_SLOT = -1;

    CVRamPool() = default;
    CVRamPool(const CVRamPool&) = delete;
    CVRamPool& operator=(const CVRamPool&) = delete;
    ~CVRamPool() { ClearAll(); }

    // Makes the slots; until then there are none.
    bool AttachSurfaces();
    void DettachSurfaces();

    // Binds the first free slot to the tile, with one reference, and gives its number or NO_SLOT.
    int AssociateTile(CZorTileSet* set, int tile);
    // False where there is no such slot.
    bool EmptyTile(int slot);
    void ClearAll();

    std::span<const CVRamSlot> GetSlots() const { return m_pSlots; }

private:
    friend class CZorTileSet;

    std::vector<CVRamSlot> m_pSlots;
};

class CZorTileSet {
public:
    static constexpr uint32_t USE_COLORKEY = RENDER_COLOR_KEY;
    static constexpr uint32_t TRANSLUCENT = RENDER_TRANSLUCENT;  // overlays lie under the tile
    static constexpr int NO_TILE = -1;
    static constexpr int NOT_ATTACHED = -1;
    // How much of a tile shows over its water. The area sets it.
    static inline int WATER_ALPHA = 128;

    explicit CZorTileSet(CVRamPool* pool = nullptr) : m_pPool(pool) {}
    CZorTileSet(const CZorTileSet&) = delete;
    CZorTileSet& operator=(const CZorTileSet&) = delete;
    ~CZorTileSet() { Release(); }

    // Empty when the resource is missing or broken. The rain variant may be either.
    void SetResID(const CResRef& name, const CResRef& rainName = {});
    void SetPool(CVRamPool* pool);
    int GetTileCount() const { return int(m_pTiles.size()); }

    // Each gives the tile's references afterwards; NOT_ATTACHED without a pool or such a tile, and for detaching a
    // tile that has no slot. A tile for which no slot is free stays at 0.
    int AttachToVRam(int tile);
    int DettachFromVRam(int tile);

    // Draws in the current colour and tone, with the corner at `place`. False for a tile that the set lacks.
    // `secondTile` is the part of a tile over water that stays solid.
    bool Render(int tile, int secondTile, const CRect& clip, CPoint place, uint32_t flags, bool rain = false);

private:
    friend class CVRamPool;

    struct CTileEntry {
        CResTile tile;
        int nSlot = CVRamPool::NO_SLOT;
        std::unique_ptr<CResTile> pRain;  // null where the set has no rain variant of the tile
    };

    CTileEntry* Find(int tile) { return tile >= 0 && tile < GetTileCount() ? &m_pTiles[size_t(tile)] : nullptr; }
    void EmptySlots();
    void Release();
    void RenderPaged(const CResTile& tile, const CResTile* second, const CRect& clip, CPoint place, bool translucent);

    CResHelper<CResTileSet> m_pRes;
    CResHelper<CResTileSet> m_pResRain;
    CVidTile m_vidTile;
    CVRamPool* m_pPool = nullptr;
    std::vector<CTileEntry> m_pTiles;
};
