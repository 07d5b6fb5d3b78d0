#include "world/area/area.h"

#include <algorithm>

#include "foundation/engine_settings.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"

CGameArea::CGameArea(uint8_t slot)
    : m_id(slot),
      m_bFrozen(IsCampaignMode()),
      m_searchMap(std::make_unique<CSearchBitmap>()),
      m_visibility(std::make_unique<CVisibilityMap>()) {}

CGameArea::~CGameArea() {
    for (int list = 0; list < CGameObject::LIST_COUNT; ++list) {
        std::vector<int32_t> ids = m_lPendingAdd[list];
        ids.insert(ids.end(), m_lVertical[list].begin(), m_lVertical[list].end());
        for (const int32_t id : ids) {
            CGameObject* object = FindObject(id);
            if (object && object->GetArea() == this) object->RemoveFromArea();
        }
    }
}

void CGameArea::AddObject(int32_t id, uint8_t listType) {
    if (listType < CGameObject::LIST_COUNT) m_lPendingAdd[listType].push_back(id);
}

void CGameArea::RemoveObject(DrawListPosition position, uint8_t listType, int32_t id) {
    if (listType >= CGameObject::LIST_COUNT) return;
    const bool neverMerged = std::erase(m_lPendingAdd[listType], id) > 0;
    if (position && !neverMerged) m_lPendingRemove[listType].push_back(*position);
}
