#include "world/objects/tiled_area_object.h"

#include <algorithm>

#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/objects/placing.h"

namespace {

// A file counts a tiled object's cells in 16 bits.
uint16_t CopyCells(const AreaPoints& from, std::unique_ptr<CPoint[]>& to) {
    const auto count = static_cast<uint16_t>(std::min<size_t>(from.size(), UINT16_MAX));
    if (count > 0) {
        to = std::make_unique<CPoint[]>(count);
        std::copy_n(from.begin(), count, to.get());
    }
    return count;
}

}  // namespace

CGameTiledObject* CGameTiledObject::Create(CGameArea& area, const STiledObjectWrapper& stored) {
    auto* built = PlaceObject(std::make_unique<CGameTiledObject>(stored), area, {}, 0, LIST_FRONT, stored.record.name);
    if (!built) return nullptr;
    const auto state = built->ShowsSecondary() ? CTiledObject::STATE_SECONDARY_TILE : CTiledObject::STATE_PRIMARY_TILE;
    built->m_tiledObject.Initialize(area, built->m_resTileObject, state);
    if (!built->BlockedCells().empty())
        area.GetSearchMap().AddDoor(built->BlockedCells(), built->IsSeeThrough(), false);
    return built;
}

CGameTiledObject::CGameTiledObject(const STiledObjectWrapper& stored)
    : CGameAIBase(TYPE_TILED_OBJECT),
      m_resTileObject(stored.record.tiledObject),
      m_dwTileFlags(stored.record.flags),
      m_szName(stored.record.name) {
    m_szScriptName = stored.record.name;
    m_nPrimaryCells = CopyCells(stored.primaryCells, m_pPrimaryCells);
    m_nSecondaryCells = CopyCells(stored.secondaryCells, m_pSecondaryCells);
}

void CGameTiledObject::ToggleState() {
    if (!m_pArea) return;
    CSearchBitmap& map = m_pArea->GetSearchMap();
    if (!BlockedCells().empty()) map.RemoveDoor(BlockedCells(), IsSeeThrough(), false);
    m_dwTileFlags ^= FLAG_SECONDARY;
    m_tiledObject.ToggleState();
    if (!BlockedCells().empty()) map.AddDoor(BlockedCells(), IsSeeThrough(), false);
}

// The area's writer numbers the cells.
void CGameTiledObject::MarshalInto(AreaContents& file) {
    STiledObjectWrapper stored;
    stored.record.name = m_szName;
    stored.record.tiledObject = m_resTileObject;
    stored.record.flags = m_dwTileFlags;
    const std::span<const CPoint> primary = GetPrimaryCells();
    const std::span<const CPoint> secondary = GetSecondaryCells();
    stored.primaryCells.assign(primary.begin(), primary.end());
    stored.secondaryCells.assign(secondary.begin(), secondary.end());
    file.tiledObjects.push_back(std::move(stored));
}

void CGameTiledObject::RemoveFromArea() {
    m_tiledObject.Detach();
    CGameAIBase::RemoveFromArea();
}
