// The host's moves between areas, which every player carries out on its own copy of the game: a creature's scripted
// exit, and the party's way out through a travel region.
#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/message_subtypes.h"
#include "net/messages/sprite_update.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"

namespace {

// What the other players said of their creatures meanwhile is taken now, and only where it knows of the area entered.
void TakeArrivalUpdates(const CResRef& area) {
    if (!InSession()) return;
    int32_t sender = 0;
    for (;;) {
        const Bytes packet = HostMessages().PollSpecificMessageType(CTavoshMessage::MSG_TYPE_CMESSAGE,
                                                                    MSG_SUBTYPE_CMESSAGE_SPRITE_UPDATE, sender);
        if (packet.empty()) return;
        RunUpdateOnArrival(packet, area);
    }
}

// Whether the region is a way to that area. The campaign may send a party through a way elsewhere than the region names
// (into its maze), so there any way will do.
bool LeadsTo(const CGameTrigger& region, const CResRef& area) {
    return region.IsTravel() && (IsCampaignMode() || region.m_resDestinationArea == area);
}

// The region nearest the creature, in its area, that leads to that area.
CGameTrigger* WayTo(const CGameSprite& creature, const CResRef& area) {
    const CGameArea* here = creature.GetArea();
    return here ? FindObject<CGameTrigger>(here->GetNearestTransitionPoint(creature.GetId(), area, -1)) : nullptr;
}

}  // namespace

void CZorGame::LeaveAreaLuaMultiplayer(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                       const CResRef& parchment) {
    if (IsSessionHost()) HostMessages().SendLeaveAreaLuaAnnouncement(creatureId, point, facing, area, parchment);
    if (auto* creature = FindObject<CGameSprite>(creatureId))
        travel::MoveByScript(*creature, area, point, facing, parchment);
    if (g_pTavoshMivrel) g_pTavoshMivrel->GetCacheStatus().InvalidateScreen();
}

void CZorGame::LeaveAreaNameMultiplayer(int32_t creatureId, int32_t regionId, const CResRef& area) {
    if (IsSessionHost()) HostMessages().SendLeaveAreaNameAnnouncement(creatureId, regionId, area);
    auto* region = FindObject<CGameTrigger>(regionId);
    // A creature that this machine does not know is led by the first member.
    auto* leader = FindObject<CGameSprite>(creatureId);
    if (!leader) leader = FindObject<CGameSprite>(GetCharacterId(0));
    // An area that each machine loaded on its own gives its regions ids of its own there, so the host's name for the
    // region may be unknown here, or name another region: the leader's way to the same area stands for it.
    if (!leader) return;
    if (region && IsSessionClient() && !LeadsTo(*region, area)) region = nullptr;
    if (!region) region = WayTo(*leader, area);
    if (!region) return;
    regionId = region->GetId();

    const uint32_t gather = IsCampaignMode() ? 1 : region->m_flags & travel::GATHER_FLAGS;
    HostMessages().CleanLeaveAreaNameRequest();
    travel::LeaveWeather();
    // The host keeps the one autosave of the session.
    if (gather != 0 && !region->HasFlag(CGameTrigger::FLAG_NO_AUTOSAVE) && !IsSessionClient()) travel::Autosave();
    travel::TravelParty(*leader, regionId, area, CString(region->m_szDestinationEntrance.View()), gather,
                        IsCampaignMode() && static_cast<uint32_t>(region->m_nCursor) == travel::PORTAL_CURSOR);
    TakeArrivalUpdates(area);
}
