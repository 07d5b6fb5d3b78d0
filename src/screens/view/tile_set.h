// The tiles of one layer of an area, and the pool of tile textures that every layer of every area shares.
//
// A tile takes a slot of the pool while some visible position uses it. The slot's texture is made at the tile's first
// draw and filled whenever the tile's record is not ready: after it takes the slot, after an invalidation, and when it
// is drawn with another fog code. A tile for which no slot is left is prepared again at every draw.
#pragma once

#include <memory>
#include <span>

#include "res/res_helper.h"
#include "video/render_flags.h"
#include "video/tile.h"
#include "world/area/fog_of_war/tile_code.h"

class CVidMode;
class CZorTileSet;

struct CVRamSlot {
    static constexpr int FREE = -1;

    int nTile = FREE;
    int nRefCount = 0;  // the visible positions that use the tile
    int nTexture = 0;   // none until the tile is first drawn
    CZorTileSet* pOwner = nullptr;
};

// There is one for the whole game. It may go before the tile sets that use it.
class CVRamPool {
public:
    static constexpr int NO_SLOT = -1;

    CVRamPool() = default;
    CVRamPool(const CVRamPool&) = delete;
    CVRamPool& operator=(const CVRamPool&) = delete;
    ~CVRamPool() { DettachSurfaces(); }

    // Makes as many free slots as the drawing layer has tile textures; 0 without a mode or without such textures.
    int AttachSurfaces(CVidMode* mode);
    int DettachSurfaces();

    // Binds the first free slot to the tile, with one reference, and gives its number or NO_SLOT.
    int AssociateTile(CZorTileSet* set, int tile);
    // Frees the slot and its texture; 0 where there is no such slot.
    int EmptyTile(int slot);
    void ClearAll();
    // Every pooled tile is prepared again at its next draw.
    CVRamPool* InvalidateAll();

    std::span<const CVRamSlot> GetSlots() const { return {m_pSlots.get(), size_t(m_nSlots)}; }

private:
    friend class CZorTileSet;

    int m_nSlots = 0;
    std::unique_ptr<CVRamSlot[]> m_pSlots;
};

class CZorTileSet {
public:
    static constexpr uint32_t USE_COLORKEY = RENDER_COLOR_KEY;
    static constexpr uint32_t TRANSLUCENT = RENDER_TRANSLUCENT;  // overlays lie under the tile
    static constexpr int NO_TILE = -1;
    static constexpr int NOT_ATTACHED = -1;
    // In place of a slot's texture: the tile is prepared and drawn for this draw alone.
    static constexpr int TEMPORARY_SURFACE = CVidTile::SHARED_TEXTURE;
    // What a draw shows of a tile: the tile itself (0 or 1) or its rain variant (2 or 4).
    static constexpr uint8_t KIND_TILE = 0;
    static constexpr uint8_t KIND_RAIN = 4;
    // How much of a tile shows over its water. The area sets it.
    static inline int WATER_ALPHA = 128;

    explicit CZorTileSet(CVRamPool* pool = nullptr) : m_pPool(pool) {}
    CZorTileSet(const CZorTileSet&) = delete;
    CZorTileSet& operator=(const CZorTileSet&) = delete;
    ~CZorTileSet() { Release(); }

    // Empty when the resource is missing or broken. The rain variant may be either. Gives 1.
    int SetResID(const CResRef& name, const CResRef& rainName = {});
    void SetPool(CVRamPool* pool);
    int GetTileCount() const { return int(m_nTiles); }
    int GetTileSize() const { return m_nTileSize; }

    // Each gives the tile's references afterwards; NOT_ATTACHED without a pool or such a tile, and for detaching a
    // tile that has no slot. A tile for which no slot is free stays at 0, and so does one whose slot was emptied.
    int AttachToVRam(int tile);
    int DettachFromVRam(int tile);

    // Fills `texture`, or the temporary surface, with the tile as `flags` and `kind` show it. 0 for a paged tile,
    // which is drawn from its page as it stands. `secondTile` is the part of a tile over water that stays solid.
    int ReadyTexture(int texture, int tile, int secondTile, const TILE_CODE& code, uint8_t kind, uint32_t flags);
    // Draws in the current colour and tone with the corner at (x, y). 0 for a tile that the set lacks, else 1.
    int Render(int tile, int secondTile, const CRect& clip, int x, int y, const TILE_CODE& code, uint32_t flags,
               uint8_t kind);
    // The tile last readied, from `texture`.
    int RenderTexture(int texture, const CRect& clip, int x, int y, const TILE_CODE& code, uint32_t flags);
    // A tile that nobody has explored.
    int RenderBlack(CVidMode* mode, const CRect& clip, int x, int y);

    // 0 for a tile that the set lacks.
    int GetTileRenderCode(int tile, TILE_CODE& code) const;
    int SetTileRenderCode(int tile, const TILE_CODE& code);
    // Every tile is prepared again at its next draw, while there is a pool. Gives the number of tiles.
    int Invalidate();

private:
    friend class CVRamPool;

    struct CTileEntry : CResTile {
        static constexpr uint8_t READY = 0x1;  // the slot's texture holds the tile as last drawn

        int nSlot = CVRamPool::NO_SLOT;
        TILE_CODE code{};                 // the fog code of the last preparation
        std::unique_ptr<CResTile> pRain;  // null where the set has no rain variant of the tile
        uint8_t bFlags = 0;
    };

    CTileEntry* Find(int tile) const {
        return tile >= 0 && unsigned(tile) < m_nTiles ? m_pTiles[size_t(tile)].get() : nullptr;
    }
    static const CResTile& Shown(const CTileEntry& entry, uint8_t kind);
    void PointAt(const CTileEntry& entry, uint8_t kind);
    void EmptySlots();
    void Release();
    void RenderPaged(const CResTile& shown, const CTileEntry* second, const CRect& clip, int x, int y, uint32_t flags);

    CResHelper<CResTileSet> m_pRes;
    CResHelper<CResTileSet> m_pResRain;
    CVidTile m_vidTile;
    CVRamPool* m_pPool = nullptr;
    std::unique_ptr<std::unique_ptr<CTileEntry>[]> m_pTiles;
    unsigned m_nTiles = 0;
    int m_nTileSize = 0;  // of the resource's entries: palette or page tiles
};
