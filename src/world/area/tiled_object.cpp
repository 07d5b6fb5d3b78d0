#include "world/area/tiled_object.h"

#include "foundation/containers.h"
#include "res/wed.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"

namespace {

void Enable(std::span<WedPolygon> walls, bool enabled) {
    for (WedPolygon& wall : walls)
        wall.flags = enabled ? wall.flags & ~WedPolygon::DISABLED : wall.flags | WedPolygon::DISABLED;
}

}  // namespace

void CTiledObject::Initialize(CGameArea& area, const CResRef& name, State state) {
    Detach();
    m_area = &area;
    m_name = name;
    m_wanted = state;
    area.m_lTiledObjects.push_back(this);
    SetNewResWED(area.m_pResWED);
}

void CTiledObject::Detach() {
    if (m_area) std::erase(m_area->m_lTiledObjects, this);
    m_area = nullptr;
    m_layout = nullptr;
}

CTiledObject::State CTiledObject::ToggleState() {
    return std::exchange(m_wanted, m_wanted == STATE_PRIMARY_TILE ? STATE_SECONDARY_TILE : STATE_PRIMARY_TILE);
}

void CTiledObject::SetNewResWED(CResWED* layout) {
    m_layout = layout;
    m_applied = false;
    SetWalls(m_wanted);
}

const WED_TiledObject_st* CTiledObject::FindRecord() const {
    if (!m_layout) return nullptr;
    const auto records = m_layout->GetTiledObjects();
    return FindIf(records, [&](const WED_TiledObject_st& record) { return record.name == m_name; });
}

void CTiledObject::SetWalls(State state) {
    if (const WED_TiledObject_st* record = FindRecord()) {
        SetPrimaryPolys(*record, state == STATE_PRIMARY_TILE);
        SetSecondaryPolys(*record, state == STATE_SECONDARY_TILE);
    }
}

void CTiledObject::SetPrimaryPolys(const WED_TiledObject_st& record, bool active) {
    if (m_layout) Enable(m_layout->GetPrimaryPolygons(record), active);
}

void CTiledObject::SetSecondaryPolys(const WED_TiledObject_st& record, bool active) {
    if (m_layout) Enable(m_layout->GetSecondaryPolygons(record), active);
}

void CTiledObject::CheckTileState(CZorbelin& view) {
    if (m_applied && m_shown == m_wanted) return;
    m_applied = true;
    m_shown = m_wanted;
    const WED_TiledObject_st* record = FindRecord();
    if (!record) return;

    for (const uint16_t cell : m_layout->GetTiledObjectList(*record)) {
        WedTileData* position = m_layout->GetTileData(0, cell);
        if (!position) continue;
        const bool showedSecondary = position->ShowsAlternate();
        position->flags = m_shown;
        const auto tiles = m_layout->GetTiles(0, *position);
        if (tiles.empty() || showedSecondary == position->ShowsAlternate()) continue;
        const auto secondary = static_cast<uint16_t>(position->alternateTile);
        view.SwapVRamTiles(showedSecondary ? secondary : tiles[0], showedSecondary ? tiles[0] : secondary);
    }
    SetWalls(m_shown);
}

void CGameArea::SetNewResWED(CResWED* layout) {
    m_pResWED = layout;
    for (CTiledObject* object : m_lTiledObjects) {
        object->SetNewResWED(layout);
        object->CheckTileState(*m_view);
    }
}
