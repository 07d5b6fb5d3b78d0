// The party leaves by an edge of the area for the world map, once everybody who goes has gathered near it.
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "screens/ingame/world_map_screen.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr int32_t EDGE_MASK = 0xFFFF;
// Set when the area lets the party go by that edge without gathering.
constexpr int32_t EDGE_UNGATHERED = 0x10000;

// A member that stands too far, in the leader's area, holds the party back without a word while the player has it
// selected: the player sees where it is.
int16_t Scattered(const CGameSprite& member, bool absent) {
    if (absent || !member.m_presence.m_bSelected) travel::Notify(travel::GATHER_NOTICE);
    return CGameAIBase::ACTION_ERROR;
}

}  // namespace

int16_t CGameSprite::LeaveArea() {
    const CPoint point = m_curAction.m_ptDest;
    const auto edge = static_cast<int16_t>(m_curAction.m_nParam1 & EDGE_MASK);
    const bool ungathered = (m_curAction.m_nParam1 & EDGE_UNGATHERED) != 0;
    if (!travel::MayLead(*this) || !travel::IsWithin(*this, point, CGameTrigger::RANGE_PARTY)) return ACTION_DONE;
    CZorGame& game = Game();
    if (!ungathered && InSession() &&
        !game.GetLocalPermissions().GetSinglePermission(CGamePermission::AREA_TRANSITION)) {
        travel::Notify(travel::NO_PERMISSION_NOTICE);
        return ACTION_DONE;
    }

    bool near = travel::IsWithin(*this, point, CGameTrigger::RANGE_EDGE);
    for (const CGameSprite* member : travel::OtherMembers(*this)) {
        if (travel::HoldsBack(*member)) return ACTION_ERROR;
        if (ungathered) {
            near = true;
            continue;
        }
        if (member->IsDead()) continue;
        const bool absent = !travel::IsPresent(*member) || member->GetArea() != m_pArea;
        if (absent || !travel::IsWithin(*member, point, CGameTrigger::RANGE_PARTY)) return Scattered(*member, absent);
        near = near || travel::IsWithin(*member, point, CGameTrigger::RANGE_EDGE);
    }
    for (const CGameSprite* familiar : travel::OtherFamiliars(*this)) {
        if (familiar->IsDead()) continue;
        const bool absent = !travel::IsPresent(*familiar) || (familiar->GetArea() && familiar->GetArea() != m_pArea);
        if (absent) return Scattered(*familiar, true);
        if (familiar->GetArea() && !travel::IsWithin(*familiar, point, CGameTrigger::RANGE_PARTY))
            return Scattered(*familiar, false);
        near = near || ungathered || travel::IsWithin(*familiar, point, CGameTrigger::RANGE_EDGE);
    }
    if (!near) {
        travel::Notify(travel::GATHER_NOTICE);
        return ACTION_ERROR;
    }

    game.UnselectAll();
    if (IsSessionClient()) {
        HostMessages().SendMapWorldRequestToServer(edge);
        return ACTION_DONE;
    }
    if (IsSessionHost()) HostMessages().SendMapWorldAnnounceStatus(true, LocalPlayerId(), edge);
    CScreenWorldMap* map = g_pTavoshMivrel->GetEngineWorldMap();
    map->StartWorldMap(true, edge, true);
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(map);
    return ACTION_DONE;
}
