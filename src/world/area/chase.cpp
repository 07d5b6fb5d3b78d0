// Before an area is unloaded, those who were leaving it, or following somebody out of it, complete their journeys.
#include "net/messages/movement_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

struct Whereabouts {
    CResRef area;
    CPoint point;
};

Whereabouts LocateProtagonist(const CGameArea& leaving) {
    const CGameObject* protagonist = FindObject(Game().GetProtagonist());
    if (!protagonist) return {};

    const CGameArea* area = protagonist->GetArea();
    // Between two areas, the likeliest is the one that was loaded last.
    for (int slot = CZorGame::MAX_AREAS - 1; !area && slot >= 0; --slot) {
        if (Game().GetAreaInSlot(slot) != &leaving) area = Game().GetAreaInSlot(slot);
    }
    return {area ? area->m_resRef : CResRef(), protagonist->GetPos()};
}

void FinishEscape(CGameSprite& creature, const CAIAction& action) {
    PostMessage(CMessageStopEscapeArea(creature.GetId(), creature.GetId()));
    creature.m_presence.m_bEscapingArea = false;
    creature.JumpToArea(action.m_sString1, {action.m_nParam1, action.m_nParam2}, static_cast<int16_t>(action.m_nParam3),
                        0, false, creature.GetPos());
}

void FollowQuarry(CGameSprite& creature, const CAIAction& action) {
    const CAIObjectType& selector = action.OfType(CAIAction::ATTACKREEVALUATE) ? action.m_target2 : action.m_target;
    const CGameObject* quarry = creature.GetTargetShareType(selector, CGameObject::TYPE_AIBASE);
    if (quarry && quarry->GetArea() && quarry->GetArea() != creature.GetArea())
        creature.FakeWalkToArea(quarry->GetArea()->m_resRef);
}

}  // namespace

void CGameArea::ForceChaseCode() {
    const Whereabouts protagonist = LocateProtagonist(*this);
    // A copy, since travel settles the draw lists.
    for (const int32_t id : DrawList(m_lVertical[CGameObject::LIST_FRONT])) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->GetArea() != this || !creature->IsControlledHere()) continue;

        const CAIAction action = creature->m_curAction;
        if (action.OfType(CAIAction::LEAVEAREALUA)) {
            creature->LeaveAreaLUA(action.m_sString1, action.m_ptDest, static_cast<int16_t>(action.m_nParam1),
                                   action.m_sString2, action.m_nParam2 != 0);
        } else if (action.OfType(CAIAction::ESCAPEAREA) && !action.m_sString1.IsEmpty()) {
            FinishEscape(*creature, action);
            // The copy that the party's leaving wrote still holds it: the area is written again without it.
            m_writeBack.m_bMarshalled = false;
        } else if (Game().IsFamiliar(id)) {
            creature->LeaveAreaLUA(protagonist.area, protagonist.point, 0, {}, false);
        } else if (Rules().List(CRuleTables::CHASE_ACTIONS).Find(action.m_nActionID)) {
            FollowQuarry(*creature, action);
            m_writeBack.m_bMarshalled = false;
        }
    }
}
