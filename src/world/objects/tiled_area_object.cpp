#include "world/objects/tiled_area_object.h"

#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/objects/placing.h"

CGameTiledObject* CGameTiledObject::Create(CGameArea& area, const STiledObjectWrapper& stored) {
    auto* built = PlaceObject(std::make_unique<CGameTiledObject>(stored), area, {}, 0, LIST_FRONT, stored.record.name);
    if (!built) return nullptr;
    const auto state = built->ShowsSecondary() ? CTiledObject::STATE_SECONDARY_TILE : CTiledObject::STATE_PRIMARY_TILE;
    built->m_tiledObject.Initialize(area, stored.record.tiledObject, state);
    area.GetSearchMap().AddDoor(built->BlockedCells(), built->IsSeeThrough(), false);
    return built;
}

CGameTiledObject::CGameTiledObject(const STiledObjectWrapper& stored)
    : CGameAIBase(TYPE_TILED_OBJECT), m_stored(stored) {
    m_szScriptName = stored.record.name;
}

void CGameTiledObject::ToggleState() {
    if (!m_pArea) return;
    CSearchBitmap& map = m_pArea->GetSearchMap();
    if (!BlockedCells().empty()) map.RemoveDoor(BlockedCells(), IsSeeThrough(), false);
    m_stored.record.flags ^= CAreaFileTiledObject::FLAG_SECONDARY;
    m_tiledObject.ToggleState();
    map.AddDoor(BlockedCells(), IsSeeThrough(), false);
}

void CGameTiledObject::RemoveFromArea() {
    m_tiledObject.Detach();
    CGameAIBase::RemoveFromArea();
}
