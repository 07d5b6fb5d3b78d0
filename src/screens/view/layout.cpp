// CZorbelin: the area's layout, its tile sets, and their references in the pool.
#include <algorithm>
#include <bit>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "res/dimm.h"
#include "res/wed.h"
#include "screens/view/tile_set.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"

namespace {

// The empty name when there is no room for the suffix.
CResRef WithSuffix(const CResRef& name, std::string_view suffix) {
    const CString longer = name.GetResRefStr() + suffix;
    return size_t(longer.GetLength()) <= CResRef::SIZE ? CResRef(longer) : CResRef();
}

std::unique_ptr<CZorTileSet> MakeTileSet(const WedLayerHeader* layer, bool withRain) {
    auto set = std::make_unique<CZorTileSet>();
    if (!layer || !layer->tileSet.IsValid()) return set;
    set->SetResID(layer->tileSet, withRain ? WithSuffix(layer->tileSet, CZorbelin::RAIN_RESREF_SUFFIX) : CResRef());
    if (set->GetTileCount() == 0) Log("Tile set %s not found", layer->tileSet.GetResRefStr().c_str());
    return set;
}

bool Holds(const CRect& tiles, int column, int row) {
    return column >= tiles.left && column <= tiles.right && row >= tiles.top && row <= tiles.bottom;
}

}  // namespace

bool CZorbelin::HasDayNightCycle() const {
    return m_wAreaFlags & (IsCampaignMode() ? AREA_CAMPAIGN_DAY_NIGHT : AREA_DAY_NIGHT);
}

bool CZorbelin::HasNightLayout() const { return m_wAreaFlags & AREA_NIGHT_LAYOUT && !IsCampaignMode(); }

bool CZorbelin::HasRainTiles() const { return m_wAreaFlags & AREA_WEATHER && !IsCampaignMode(); }

bool CZorbelin::AttachWED(CResWED* wed, uint16_t areaFlags, uint8_t dayNight) {
    if (!wed) return false;
    FreeWED();
    m_pResWED = wed;
    m_bWEDAttached = true;
    m_wAreaFlags = areaFlags;
    if (!wed->Demand()) return false;

    m_nDayNight = m_nDayNightAttached = dayNight;
    m_nAreaTilesWide = wed->GetLayerHeader(0)->width;
    m_nAreaTilesHigh = wed->GetLayerHeader(0)->height;
    m_nAreaWidth = m_nAreaTilesWide * CResWED::TILE_SIZE;
    m_nAreaHeight = m_nAreaTilesHigh * CResWED::TILE_SIZE;
    for (unsigned layer = 0; layer < m_pTileSets.size(); ++layer) {
        m_pTileSets[layer] = MakeTileSet(wed->GetLayerHeader(layer), layer > 0 && HasRainTiles());
    }
    return true;
}

// The resource stays, for a layout that failed to load as well.
bool CZorbelin::FreeWED() {
    if (!std::exchange(m_bWEDAttached, false)) return false;
    m_bViewReady = false;
    DetachVRamRect();
    m_pTileSets = {};
    m_nAreaTilesWide = m_nAreaTilesHigh = 0;
    return true;
}

bool CZorbelin::AttachVRamPool(CVRamPool* pool) {
    if (!pool) return false;
    m_pVRamPool = pool;
    for (const std::unique_ptr<CZorTileSet>& set : m_pTileSets) {
        if (set) set->SetPool(pool);
    }
    return true;
}

void CZorbelin::AttachVRamRect(int left, int top, int right, int bottom) {
    if (!m_pTileSets[0]) return;
    const auto column = [this](int value) { return std::clamp(value, 0, m_nAreaTilesWide - 1); };
    const auto row = [this](int value) { return std::clamp(value, 0, m_nAreaTilesHigh - 1); };
    const CRect tiles{column(left), row(top), column(right), row(bottom)};
    if (tiles == m_rectVRam) return;
    CountReferences(m_rectVRam, tiles, &CZorTileSet::DettachFromVRam);
    CountReferences(tiles, m_rectVRam, &CZorTileSet::AttachToVRam);
    m_rectVRam = tiles;
}

bool CZorbelin::DetachVRamRect() {
    if (m_rectVRam == NO_TILES) return false;
    CountReferences(std::exchange(m_rectVRam, NO_TILES), NO_TILES, &CZorTileSet::DettachFromVRam);
    return true;
}

void CZorbelin::CountReferences(const CRect& tiles, const CRect& except, int (CZorTileSet::*count)(int)) {
    const auto countFrames = [&](unsigned layer, const WedTileData& position) {
        for (const uint16_t tile : m_pResWED->GetTiles(layer, position)) (*m_pTileSets[layer].*count)(tile);
    };
    for (int row = tiles.top; row <= tiles.bottom; ++row) {
        for (int column = tiles.left; column <= tiles.right; ++column) {
            const WedTileData* position = Holds(except, column, row) ? nullptr : m_pResWED->GetTileData(0, column, row);
            if (!position) continue;
            if (!(position->mask & WedTileData::NO_BASE_TILE)) {
                if (position->ShowsAlternate()) {
                    (*m_pTileSets[0].*count)(position->alternateTile);
                } else {
                    countFrames(0, *position);
                }
            }
            // A position over several overlays counts for the first layer alone; tiles draw without a slot too.
            const unsigned overlays = position->mask & WedTileData::OVERLAYS;
            if (overlays == 0) continue;
            const unsigned layer = std::has_single_bit(overlays) ? unsigned(std::countr_zero(overlays)) : 1;
            for (const WedTileData& overlay : m_pResWED->GetTileMap(layer)) countFrames(layer, overlay);
        }
    }
}

void CZorbelin::SwapVRamTiles(uint16_t from, uint16_t to) {
    CZorTileSet* base = m_pTileSets[0].get();
    if (!base) return;
    const int references = base->DettachFromVRam(from);
    TILE_CODE code{};
    base->GetTileRenderCode(from, code);
    if (references == CZorTileSet::NOT_ATTACHED) return;
    base->AttachToVRam(to);
    base->SetTileRenderCode(to, code);
}

// Where the other layout cannot be had, this one stays, and is lit for the time of day like any other.
void CZorbelin::SwapDayNightLayout() {
    if (!HasNightLayout() || m_nDayNight == m_nDayNightAttached || m_nDayNight == m_nDayNightRefused) return;
    const CString current = m_pResWED->GetResRef().GetResRefStr();
    const CResRef name =
        m_nDayNight & NIGHT ? WithSuffix(current, NIGHT_RESREF_SUFFIX) : CResRef(current.Left(current.GetLength() - 1));
    CResWED* other = dimmGet<CResWED>(name);
    if (!dimmDemand(other)) {
        Log("Layout %s has no usable twin for the %s", current.c_str(), m_nDayNight & NIGHT ? "night" : "day");
        m_nDayNightRefused = m_nDayNight;
        return;
    }
    AttachWED(other, m_wAreaFlags, m_nDayNight);
    AttachVRamPool(m_pVRamPool);
    ViewHost::Current().SetNewResWED(m_pArea, other);
    if (m_pVRamPool) m_pVRamPool->InvalidateAll();
    m_bRefreshVRamRect = m_bViewReady = true;
}
