// From a selector to the object that it names: by its id if it has one, or else the nearest that matches.
#include <algorithm>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/objects/ai_base.h"

namespace {

constexpr int32_t ANY_RANGE = 10000;

// An area's script stands nowhere, and sees everybody.
int32_t SearchWholeArea(const CAIObjectType& type, const CGameAIBase& owner) {
    const CZorbelin& view = owner.GetArea()->GetView();
    const int32_t width = std::max<int32_t>(view.m_nAreaWidth, 0);
    const int32_t height = std::max<int32_t>(view.m_nAreaHeight * 3 / 4, 0);
    return owner.GetArea()->GetNearest(
        CPoint{width / 2, height / 2},
        {.type = type, .range = width + height, .terrain = owner.GetVisibleTerrainTable(), .seeInvisible = true});
}

int32_t Search(const CAIObjectType& type, const CGameAIBase& owner, bool wholeArea, bool fallBack, bool ignoreRange) {
    const CGameArea* area = owner.GetArea();
    if (!area) return NO_OBJECT;
    const ObjectQuery query = {.type = type,
                               .range = ignoreRange ? ANY_RANGE : owner.GetVisualRange(),
                               .terrain = owner.GetVisibleTerrainTable(),
                               .checkSight = !ignoreRange,
                               .seeInvisible = owner.GetCanSeeInvisible()};
    const int32_t nearest = wholeArea ? SearchWholeArea(type, owner) : area->GetNearest(owner.GetId(), query);
    if (nearest != NO_OBJECT || !fallBack) return nearest;

    const std::vector<int32_t> lying = area->GetAllInRangeBack(owner.GetPos(), query);
    return lying.empty() ? NO_OBJECT : lying.front();
}

CGameObject* LookUp(const CAIObjectType& type, const CGameAIBase* owner, bool wholeArea, bool fallBack,
                    bool ignoreRange) {
    if (type.IsNoone()) return nullptr;
    const bool search = type.m_nInstance < 0 && owner;
    CGameObject* object =
        FindObject(search ? Search(type, *owner, wholeArea, fallBack, ignoreRange) : type.m_nInstance);
    // Dying changes the general, so whoever was meant alive is no longer found.
    return object && (type.m_nGeneral == 0 || type.m_nGeneral == object->GetAIType().m_nGeneral) ? object : nullptr;
}

}  // namespace

CGameObject* CAIObjectType::GetShare(CGameAIBase* owner, bool fallBack, bool ignoreRange) const {
    return LookUp(*this, owner, owner && owner->GetObjectType() == CGameObject::TYPE_AREA_AI, fallBack, ignoreRange);
}

CGameObject* CAIObjectType::GetDeny(CGameAIBase* owner) const { return LookUp(*this, owner, false, false, false); }

CGameObject* CAIObjectType::GetShareType(CGameAIBase* owner, uint8_t objectType, bool fallBack) const {
    CGameObject* object = GetShare(owner, fallBack);
    return object && object->IsOfType(objectType) ? object : nullptr;
}
