#include "screens/view/tile_set.h"

#include <algorithm>

#include "foundation/engine_settings.h"
#include "video/draw.h"
#include "video/res_pvr.h"
#include "world/area/fog_of_war/visibility_map.h"

namespace {

constexpr int SIDE = CResTileSet::TILE_SIDE;

// Every tile draw carries it. Tiles are smoothed all the same.
constexpr uint32_t TILE_DRAW = 0x08000000;
// What of a draw's flags goes into a tile's preparation: the tones and how water shows through.
constexpr uint32_t PREPARATION_FLAGS = RENDER_SEPIA | RENDER_TRANSLUCENT_OVERLAYS | TILE_DRAW | RENDER_GREY;

uint32_t WaterAlpha() { return uint32_t(std::clamp(CZorTileSet::WATER_ALPHA, 0, 255)); }

}  // namespace

// ---- The pool

int CVRamPool::AttachSurfaces(CVidMode* mode) {
    DettachSurfaces();
    const int count = DrawGetNumTiles();
    if (!mode || count <= 0) return 0;
    m_pSlots = std::make_unique<CVRamSlot[]>(size_t(count));
    m_nSlots = count;
    return 1;
}

int CVRamPool::DettachSurfaces() {
    ClearAll();
    m_pSlots.reset();
    m_nSlots = 0;
    return 1;
}

int CVRamPool::AssociateTile(CZorTileSet* set, int tile) {
    CZorTileSet::CTileEntry* entry = set ? set->Find(tile) : nullptr;
    // A tile would otherwise hold two slots, and the first would never be given back.
    if (!entry || entry->nSlot != NO_SLOT) return NO_SLOT;
    for (int slot = 0; slot < m_nSlots; ++slot) {
        if (m_pSlots[size_t(slot)].nTile != CVRamSlot::FREE) continue;
        m_pSlots[size_t(slot)] = {tile, 1, 0, set};
        return entry->nSlot = slot;
    }
    return NO_SLOT;
}

int CVRamPool::EmptyTile(int slot) {
    if (slot < 0 || slot >= m_nSlots) return 0;
    const CVRamSlot emptied = std::exchange(m_pSlots[size_t(slot)], {});
    if (CZorTileSet::CTileEntry* entry = emptied.pOwner ? emptied.pOwner->Find(emptied.nTile) : nullptr)
        entry->nSlot = NO_SLOT;
    if (emptied.nTexture != 0) DrawDeleteTexture(emptied.nTexture);
    return 1;
}

void CVRamPool::ClearAll() {
    for (int slot = 0; slot < m_nSlots; ++slot) EmptyTile(slot);
}

CVRamPool* CVRamPool::InvalidateAll() {
    for (const CVRamSlot& slot : GetSlots()) {
        if (CZorTileSet::CTileEntry* entry = slot.pOwner ? slot.pOwner->Find(slot.nTile) : nullptr)
            entry->bFlags &= ~CZorTileSet::CTileEntry::READY;
    }
    return this;
}

// ---- Filling and emptying a set

int CZorTileSet::SetResID(const CResRef& name, const CResRef& rainName) {
    Release();
    m_pRes.SetResRef(name);
    m_pResRain.SetResRef(rainName);
    CResTileSet* tiles = m_pRes.DemandRes();
    CResTileSet* rain = m_pResRain.DemandRes();
    m_nTiles = tiles ? unsigned(tiles->GetTileCount()) : 0;
    m_nTileSize = tiles ? tiles->GetTileSize() : 0;
    if (m_nTiles == 0) return 1;

    m_pTiles = std::make_unique<std::unique_ptr<CTileEntry>[]>(m_nTiles);
    for (int i = 0; i < GetTileCount(); ++i) {
        CTileEntry& entry = *(m_pTiles[size_t(i)] = std::make_unique<CTileEntry>());
        tiles->SetTile(&entry, i);
        if (rain && i < rain->GetTileCount()) rain->SetTile((entry.pRain = std::make_unique<CResTile>()).get(), i);
    }
    return 1;
}

void CZorTileSet::SetPool(CVRamPool* pool) {
    if (pool != m_pPool) EmptySlots();
    m_pPool = pool;
}

void CZorTileSet::EmptySlots() {
    for (int i = 0; i < GetTileCount(); ++i) {
        if (const CTileEntry* entry = Find(i); entry && entry->nSlot != CVRamPool::NO_SLOT)
            m_pPool->EmptyTile(entry->nSlot);
    }
}

void CZorTileSet::Release() {
    EmptySlots();
    for (int i = 0; i < GetTileCount(); ++i) {
        const CTileEntry* entry = Find(i);
        if (!entry) continue;
        dimmDump(entry->pPage);
        if (entry->pRain) dimmDump(entry->pRain->pPage);
    }
    m_pTiles.reset();
    m_nTiles = 0;
    m_nTileSize = 0;
    dimmDump(m_pRes.GetRes());
    dimmDump(m_pResRain.GetRes());
}

// ---- References

int CZorTileSet::AttachToVRam(int tile) {
    CTileEntry* entry = Find(tile);
    if (!entry || !m_pPool) return NOT_ATTACHED;
    if (entry->nSlot != CVRamPool::NO_SLOT) return ++m_pPool->m_pSlots[size_t(entry->nSlot)].nRefCount;
    entry->bFlags &= ~CTileEntry::READY;
    return m_pPool->AssociateTile(this, tile) == CVRamPool::NO_SLOT ? 0 : 1;
}

int CZorTileSet::DettachFromVRam(int tile) {
    const CTileEntry* entry = Find(tile);
    if (!entry || !m_pPool || entry->nSlot == CVRamPool::NO_SLOT) return NOT_ATTACHED;
    const int slot = entry->nSlot;
    const int references = --m_pPool->m_pSlots[size_t(slot)].nRefCount;
    if (references > 0) return references;
    m_pPool->EmptyTile(slot);
    return 0;
}

// ---- Drawing

// A tile that the rain set lacks shows dry: pointing the drawing object at the missing rain tile would draw nothing
// there, a hole in the ground of an area whose rain set is shorter than its own.
const CResTile& CZorTileSet::Shown(const CTileEntry& entry, uint8_t kind) {
    return (kind == 2 || kind == KIND_RAIN) && entry.pRain ? *entry.pRain : static_cast<const CResTile&>(entry);
}

void CZorTileSet::PointAt(const CTileEntry& entry, uint8_t kind) {
    if (kind <= 2 || kind == KIND_RAIN) m_vidTile.SetRes(&Shown(entry, kind));
}

int CZorTileSet::ReadyTexture(int texture, int tile, int secondTile, const TILE_CODE& /*code*/, uint8_t kind,
                              uint32_t flags) {
    const CTileEntry* entry = Find(tile);
    if (!entry) return 0;
    PointAt(*entry, kind);
    const CTileEntry* second = Find(secondTile);
    uint32_t preparation = flags & PREPARATION_FLAGS;
    if (flags & TRANSLUCENT && !second) preparation |= TRANSLUCENT;
    const uint32_t alpha = flags & (TRANSLUCENT | RENDER_TRANSLUCENT_OVERLAYS) ? WaterAlpha() : 255;
    if (m_nTileSize < CResTileSet::PALETTE_ENTRY_SIZE) return 0;
    return m_vidTile.ReadyTexture(texture, second, preparation, alpha) ? 1 : 0;
}

int CZorTileSet::Render(int tile, int secondTile, const CRect& clip, int x, int y, const TILE_CODE& code,
                        uint32_t flags, uint8_t kind) {
    if (x + SIDE < clip.left || clip.right < x || y + SIDE < clip.top || clip.bottom < y) return 1;
    CTileEntry* entry = Find(tile);
    if (!entry) return 0;
    if (entry->code != code) entry->bFlags &= ~CTileEntry::READY;

    m_pRes.Demand();
    flags |= TILE_DRAW;
    if (IsCampaignMode()) flags |= RENDER_TRANSLUCENT_OVERLAYS;
    const CTileEntry* second = Find(secondTile);
    if (m_nTileSize < CResTileSet::PALETTE_ENTRY_SIZE) {
        PointAt(*entry, kind);
        RenderPaged(Shown(*entry, kind), second, clip, x, y, flags);
        return 1;
    }

    // Without a second tile to say where the water is, it shows through all of the tile or through none.
    if (second || !(flags & RENDER_TRANSLUCENT_OVERLAYS)) flags &= ~TRANSLUCENT;
    int texture = TEMPORARY_SURFACE;
    if (m_pPool && entry->nSlot != CVRamPool::NO_SLOT) {
        CVRamSlot& slot = m_pPool->m_pSlots[size_t(entry->nSlot)];
        if (slot.nTexture == 0) slot.nTexture = DrawGenTileTexture();
        texture = slot.nTexture;
        if (!(entry->bFlags & CTileEntry::READY)) {
            ReadyTexture(texture, tile, secondTile, code, kind, flags);
            entry->bFlags |= CTileEntry::READY;
            entry->code = code;
        }
    } else {
        ReadyTexture(TEMPORARY_SURFACE, tile, secondTile, code, kind, flags);
    }
    RenderTexture(texture, clip, x, y, code, flags);
    DrawAlpha(ALPHA_MASK);
    return 1;
}

void CZorTileSet::RenderPaged(const CResTile& shown, const CTileEntry* second, const CRect& clip, int x, int y,
                              uint32_t flags) {
    const int page = shown.pPage ? shown.pPage->GetTexture() : 0;
    const bool translucent = flags & RENDER_TRANSLUCENT_OVERLAYS && flags & TRANSLUCENT && !second;
    // The other formats carry their own alpha.
    if (translucent && page && shown.pPage->GetPixelFormat() == CResPVR::FORMAT_DXT1)
        DrawAlpha(WithAlpha(0, WaterAlpha()));
    m_vidTile.RenderTexture(page, clip, x, y);

    if (const int secondPage = second && second->pPage ? second->pPage->GetTexture() : 0) {
        DrawAlpha(WithAlpha(0, WaterAlpha()));
        m_vidTile.SetRes(second);
        m_vidTile.RenderTexture(secondPage, clip, x, y);
    }
    DrawAlpha(ALPHA_MASK);
}

int CZorTileSet::RenderTexture(int texture, const CRect& clip, int x, int y, const TILE_CODE& /*code*/,
                               uint32_t flags) {
    m_vidTile.RenderTexture(texture, clip, x, y, flags);
    return 1;
}

int CZorTileSet::RenderBlack(CVidMode*, const CRect&, int x, int y) {
    const DrawStateScope state;
    DrawDisable(DrawFeature::Texture);
    CVisibilityMap::BltFogOWar3d(CRect::FromSize({x, y}, {SIDE, SIDE}), CVisibilityMap::UNEXPLORED_FULL, true);
    return 1;
}

// ---- Readiness

int CZorTileSet::GetTileRenderCode(int tile, TILE_CODE& code) const {
    const CTileEntry* entry = Find(tile);
    if (!entry) return 0;
    code = entry->code;
    return 1;
}

int CZorTileSet::SetTileRenderCode(int tile, const TILE_CODE& code) {
    CTileEntry* entry = Find(tile);
    if (!entry) return 0;
    entry->code = code;
    return 1;
}

int CZorTileSet::Invalidate() {
    for (int i = 0; m_pPool && i < GetTileCount(); ++i) {
        if (CTileEntry* entry = Find(i)) entry->bFlags &= ~CTileEntry::READY;
    }
    return GetTileCount();
}
