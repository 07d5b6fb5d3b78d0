// Area tiles: the TIS resource, the handle of one tile in it, and the object that uploads and draws them.
#pragma once

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "res/res.h"
#include "video/image_cache.h"

class CResPVR;
class CResTileSet;

struct CResTile {
    CResTileSet* pRes = nullptr;
    int nIndex = 0;
    CResPVR* pPage = nullptr;  // null for a palette tile, and for a page tile that is all black
};

class CResTileSet : public CRes {
public:
    static constexpr int TYPE = RES_TIS;
    static constexpr int TILE_SIDE = 64;
    static constexpr int PALETTE_ENTRY_SIZE = 5120;
    static constexpr int PAGE_ENTRY_SIZE = 12;

    static CResRef PageName(const CResRef& tileSet, int page);

    // These hold once it is demanded.
    int GetTileCount() const { return m_entrySize == 0 ? 0 : int(m_entries.size()) / m_entrySize; }
    int GetTileSize() const { return m_entrySize; }
    bool IsPaged() const { return m_entrySize == PAGE_ENTRY_SIZE; }
    ImageKey GetKey() const { return m_pictures.Key(); }

    // These demand it. The entry of a tile that the set does not have is empty.
    void SetTile(CResTile* tile, int index);
    ByteSpan GetEntry(int index);

    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    ByteSpan m_entries;
    int m_entrySize = 0;
    ImageFamily m_pictures;
};

// Tiles take their light and their tone from the drawing state, so neither needs a new upload.
class CVidTile {
public:
    // In place of a texture: the temporary surface of a tile that holds no slot of the tile pool. It is realised in the
    // drawing layer's picture cache, which paints and uploads a tile once and not at every draw: a view of 1280 x 720
    // shows some 270 tiles a layer and one of 1920 x 1080 some 510, against the pool's 128 slots, and every tile past
    // the 128th would otherwise be painted and uploaded again at every frame.
    static constexpr int SHARED_TEXTURE = -1;

    void SetRes(const CResTile* tile) { m_tile = tile ? *tile : CResTile(); }

    // Uploads a palette tile; false for any other. With RENDER_TRANSLUCENT all of it gets `alpha`.
    bool ReadyTexture(int texture, uint32_t flags, uint32_t alpha) {
        return ReadyTexture(texture, nullptr, flags, alpha);
    }
    // Where `second` has the colour key, the tile is cut out, or gets `alpha` with RENDER_TRANSLUCENT_OVERLAYS.
    bool ReadyTexture(int texture, const CResTile* second, uint32_t flags, uint32_t alpha);
    // `texture` is what was readied, or a page tile's page; 0 draws black. Only page tiles take the drawing alpha. The
    // last argument is taken and not used.
    void RenderTexture(int texture, const CRect& clip, int x, int y, uint32_t /*unused*/ = 0) const;

private:
    // What goes into a palette tile's picture.
    struct Recipe {
        CResTile tile;
        CResTile second;
        int alpha = 255;
        int alphaUnderKey = 0;

        ImageKey Key() const;
        Image Paint() const;
    };

    CResTile m_tile;
    Recipe m_shared;
};
