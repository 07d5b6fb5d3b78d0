// Where the party stood, kept so that a script can bring it back there; the travel region it crossed; and the moving of
// the game's own creatures from one area to another.
#include "net/messages/game_messages.h"
#include "net/messages/movement_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using List = CMessageUpdateStoredPartyLocations::List;

std::vector<CSavedGameStoredLocation>& LocationsOf(PartyState& party, int32_t list) {
    return list == List::POCKET_PLANE ? party.pocketPlaneLocations : party.storedLocations;
}

}  // namespace

void CZorGame::StorePartyLocations(int32_t list) {
    std::vector<CSavedGameStoredLocation> locations;
    for (const CGameSprite* member : GetPartyMembers()) {
        const CGameArea* area = member->GetArea();
        const CPoint at = member->GetPos();
        locations.push_back(
            {area ? area->m_resRef : CResRef(), static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)});
    }
    LocationsOf(m_party, list) = locations;

    // The others keep the same list, so that whichever machine restores the party puts it in the same places.
    const int32_t first = GetCharacterId(0);
    PostMessage(CMessageUpdateStoredPartyLocations(list == List::POCKET_PLANE ? List::POCKET_PLANE : List::PARTY,
                                                   std::move(locations), first, first));
}

int16_t CZorGame::RestorePartyToLocations(CGameSprite* actor, int32_t list) {
    const std::vector<CSavedGameStoredLocation> locations = LocationsOf(m_party, list);
    const std::vector<CGameSprite*> members = GetPartyMembers();
    int16_t result = CGameAIBase::ACTION_DONE;
    const auto restore = [&](CGameSprite& member, const CSavedGameStoredLocation& place) {
        if (!place.area.IsValid()) return;
        const CPoint point = {place.x, place.y};
        const CGameArea* area = member.GetArea();
        if (area && area->m_resRef == place.area && member.GetPos() == point) return;
        const int16_t moved = member.LeaveAreaLUA(place.area, point, member.m_pose.m_nDirection, CResRef(), false);
        if (moved != CGameAIBase::ACTION_DONE) result = moved;
    };
    // The one whose action this is goes last, so that nothing is cut short by its own leaving.
    const CSavedGameStoredLocation* actorsPlace = nullptr;
    for (size_t n = 0; n < members.size() && n < locations.size(); ++n) {
        if (members[n] == actor) {
            actorsPlace = &locations[n];
            continue;
        }
        restore(*members[n], locations[n]);
    }
    if (actorsPlace) restore(*actor, *actorsPlace);
    return result;
}

void CZorGame::SetPartyTriggerID(int32_t id) {
    for (const int32_t slotId : m_party.characterSlots) {
        if (auto* character = FindObject<CGameSprite>(slotId)) character->m_movement.travelRegionId = id;
    }
}

void CZorGame::MoveGlobals(const CResRef& from, const CResRef& to, CPoint point, int32_t actorId) {
    // The message may take a creature off the list, so the walk is over a copy.
    for (const int32_t id : std::vector(m_party.globalCreatures.begin(), m_party.globalCreatures.end())) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        // One whose area has been unloaded waits outside every area, and still belongs to it.
        const CGameArea* area = creature->GetArea();
        const CResRef& where = area ? area->m_resRef : creature->m_presence.m_savedAreaName;
        if (where == from) PostMessage(CMessageMoveGlobal(to, point, actorId, id));
    }
}
