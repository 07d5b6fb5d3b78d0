#include "screens/view/tile_set.h"

#include <algorithm>

#include "foundation/engine_settings.h"
#include "video/draw.h"
#include "video/res_pvr.h"

bool CVRamPool::AttachSurfaces() {
    DettachSurfaces();
    m_pSlots.resize(size_t(std::max(0, DrawGetNumTiles())));
    return !m_pSlots.empty();
}

void CVRamPool::DettachSurfaces() {
    ClearAll();
    m_pSlots.clear();
}

int CVRamPool::AssociateTile(CZorTileSet* set, int tile) {
    CZorTileSet::CTileEntry* entry = set ? set->Find(tile) : nullptr;
    const auto free =
        std::find_if(m_pSlots.begin(), m_pSlots.end(), [](const CVRamSlot& slot) { return !slot.pOwner; });
    if (!entry || entry->nSlot != NO_SLOT || free == m_pSlots.end()) return NO_SLOT;
    *free = {tile, 1, set};
    return entry->nSlot = int(free - m_pSlots.begin());
}

bool CVRamPool::EmptyTile(int slot) {
    if (slot < 0 || slot >= int(m_pSlots.size())) return false;
    const CVRamSlot emptied = std::exchange(m_pSlots[size_t(slot)], {});
    if (emptied.pOwner) emptied.pOwner->Find(emptied.nTile)->nSlot = NO_SLOT;
    return true;
}

void CVRamPool::ClearAll() {
    for (int slot = 0; slot < int(m_pSlots.size()); ++slot) EmptyTile(slot);
}

void CZorTileSet::SetResID(const CResRef& name, const CResRef& rainName) {
    Release();
    m_pRes.SetResRef(name);
    m_pResRain.SetResRef(rainName);
    CResTileSet* tiles = m_pRes.DemandRes();
    CResTileSet* rain = m_pResRain.DemandRes();
    m_pTiles.resize(tiles ? size_t(tiles->GetTileCount()) : 0);
    for (int i = 0; i < GetTileCount(); ++i) {
        tiles->SetTile(&Find(i)->tile, i);
        if (rain && i < rain->GetTileCount()) rain->SetTile((Find(i)->pRain = std::make_unique<CResTile>()).get(), i);
    }
}

void CZorTileSet::SetPool(CVRamPool* pool) {
    if (pool != m_pPool) EmptySlots();
    m_pPool = pool;
}

void CZorTileSet::EmptySlots() {
    for (const CTileEntry& entry : m_pTiles) {
        if (entry.nSlot != CVRamPool::NO_SLOT) m_pPool->EmptyTile(entry.nSlot);
    }
}

void CZorTileSet::Release() {
    EmptySlots();
    for (const CTileEntry& entry : m_pTiles) {
        dimmDump(entry.tile.pPage);
        if (entry.pRain) dimmDump(entry.pRain->pPage);
    }
    m_pTiles.clear();
    dimmDump(m_pRes.GetRes());
    dimmDump(m_pResRain.GetRes());
}

int CZorTileSet::AttachToVRam(int tile) {
    const CTileEntry* entry = Find(tile);
    if (!entry || !m_pPool) return NOT_ATTACHED;
    if (entry->nSlot != CVRamPool::NO_SLOT) return ++m_pPool->m_pSlots[size_t(entry->nSlot)].nRefCount;
    return m_pPool->AssociateTile(this, tile) == CVRamPool::NO_SLOT ? 0 : 1;
}

int CZorTileSet::DettachFromVRam(int tile) {
    const CTileEntry* entry = Find(tile);
    if (!entry || entry->nSlot == CVRamPool::NO_SLOT) return NOT_ATTACHED;
    const int references = --m_pPool->m_pSlots[size_t(entry->nSlot)].nRefCount;
    if (references == 0) m_pPool->EmptyTile(entry->nSlot);
    return references;
}

bool CZorTileSet::Render(int tile, int secondTile, const CRect& clip, CPoint place, uint32_t flags, bool rain) {
    constexpr int SIDE = CResTileSet::TILE_SIDE;
    if (!CRect::FromSize(place, {SIDE, SIDE}).Intersects(clip)) return true;
    const CTileEntry* entry = Find(tile);
    if (!entry) return false;
    const CResTile& shown = rain && entry->pRain ? *entry->pRain : entry->tile;
    const CResTile* second = Find(secondTile) ? &Find(secondTile)->tile : nullptr;

    if (IsCampaignMode()) flags |= RENDER_TRANSLUCENT_OVERLAYS;
    // Without a second tile to say where the water is, it shows through all of the tile or through none.
    if (second || !(flags & RENDER_TRANSLUCENT_OVERLAYS)) flags &= ~TRANSLUCENT;

    m_vidTile.SetRes(&shown);
    if (m_vidTile.ReadyTexture(CVidTile::SHARED_TEXTURE, second, flags, uint32_t(WATER_ALPHA))) {
        m_vidTile.RenderTexture(CVidTile::SHARED_TEXTURE, clip, place.x, place.y);
    } else {
        RenderPaged(shown, second, clip, place, flags & TRANSLUCENT);
    }
    return true;
}

void CZorTileSet::RenderPaged(const CResTile& tile, const CResTile* second, const CRect& clip, CPoint place,
                              bool translucent) {
    const uint32_t waterAlpha = WithAlpha(0, std::clamp(WATER_ALPHA, 0, 255));
    const int page = tile.pPage ? tile.pPage->GetTexture() : 0;
    // The other formats carry their own alpha.
    if (translucent && page && tile.pPage->GetPixelFormat() == CResPVR::FORMAT_DXT1) DrawAlpha(waterAlpha);
    m_vidTile.RenderTexture(page, clip, place.x, place.y);

    if (const int secondPage = second && second->pPage ? second->pPage->GetTexture() : 0) {
        DrawAlpha(waterAlpha);
        m_vidTile.SetRes(second);
        m_vidTile.RenderTexture(secondPage, clip, place.x, place.y);
    }
    DrawAlpha(ALPHA_MASK);
}
