// The searches for doors, ways out, and somebody or something to talk to.
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/list_walks.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"
#include "world/script/script.h"

namespace {

constexpr size_t MAX_DOORS_RANKED = 128;

// The first of the nearest, within a range.
struct Nearest {
    Nearest(CPoint point, int32_t range) : from(point), limit(range < 0 ? INT64_MAX : Squared(range) + 1) {}

    void Offer(const CGameObject& object) {
        const int64_t distance = SearchDistanceSquared(from, object.GetPos());
        if (distance >= limit) return;
        limit = distance;
        id = object.GetId();
    }
    // Whether a walk outwards along a sorted list can still find a nearer one.
    bool Reaches(const CGameObject& object) const { return Squared(VerticalDistance(from, object.GetPos())) < limit; }

    CPoint from;
    int64_t limit;
    int32_t id = NO_OBJECT;
};

template <class Kind>
void WalkListed(const DrawList& list, auto visit) {
    WalkAll(list, [&](CGameObject& object) {
        if (auto* found = ObjectAs<Kind>(&object); found && found->GetVertListPos()) visit(*found);
    });
}

// Null unless it stands upright, and, if it goes by sight, in a place that it can see.
const CGameObject* WaySeeker(const CGameArea& area, int32_t id, const ObjectQuery& query) {
    const CGameObject* searcher = FindObject(id);
    if (!searcher || searcher->GetVertListType() != CGameObject::LIST_FRONT) return nullptr;
    const CVisibilityMap& fog = area.GetVisibility();
    const CPoint at = searcher->GetPos();
    return !query.checkSight || (Game().IsPartyMember(id) ? fog.IsVisible(at) : fog.IsExplored(at)) ? searcher
                                                                                                    : nullptr;
}

// Of the objects that are no creatures, doors, containers and regions have a dialogue.
bool HasDialog(CGameObject& object, const CResRef& dialog) {
    if (const auto* door = ObjectAs<CGameDoor>(&object)) return door->GetRecord().dialog == dialog;
    if (const auto* container = ObjectAs<CGameContainer>(&object)) return container->m_dialog == dialog;
    const auto* region = ObjectAs<CGameTrigger>(&object);
    return region && region->m_resDialog == dialog;
}

}  // namespace

int32_t CGameArea::GetNearestDoor(int32_t searcherId, const ObjectQuery& query, uint32_t excludedFlags) const {
    const CGameObject* searcher = WaySeeker(*this, searcherId, query);
    if (!searcher) return NO_OBJECT;
    Nearest nearest(searcher->GetPos(), std::max(query.range, 0));
    std::vector<std::pair<int64_t, int32_t>> doors;
    WalkListed<CGameDoor>(m_lVertical[CGameObject::LIST_FRONT], [&](const CGameDoor& door) {
        if (door.HasFlag(excludedFlags) || doors.size() == MAX_DOORS_RANKED) return;
        if (query.checkSight && !CheckLOS(nearest.from, door.GetPos(), query.terrain)) return;
        doors.emplace_back(SearchDistanceSquared(nearest.from, door.GetPos()), door.GetId());
        nearest.Offer(door);
    });
    if (doors.size() <= query.rank) return nearest.id;

    // The exchanges decide among equals.
    for (size_t place = 0; place <= query.rank; ++place) {
        for (size_t later = place + 1; later < doors.size(); ++later) {
            if (doors[later].first < doors[place].first) std::swap(doors[place], doors[later]);
        }
    }
    return doors[query.rank].second;
}

int32_t CGameArea::GetNearestAreaTransition(int32_t searcherId, const ObjectQuery& query, bool skipPartyOnly) const {
    const CGameObject* searcher = WaySeeker(*this, searcherId, query);
    if (!searcher) return NO_OBJECT;
    skipPartyOnly |= !Game().IsPartyMember(searcherId);
    Nearest nearest(searcher->GetPos(), std::max(query.range, 0));
    WalkListed<CGameTrigger>(m_lVertical[CGameObject::LIST_BACK], [&](const CGameTrigger& region) {
        if (!region.IsTravel() || (skipPartyOnly && region.HasFlag(CGameTrigger::FLAG_PARTY_ONLY))) return;
        if (!query.checkSight || CheckLOS(nearest.from, region.GetPos(), query.terrain)) nearest.Offer(region);
    });
    return nearest.id;
}

int32_t CGameArea::GetNearestTransitionPoint(int32_t searcherId, const CResRef& destination, int32_t range) const {
    const CGameObject* searcher = FindObject(searcherId);
    if (!searcher) return NO_OBJECT;
    Nearest nearest(searcher->GetPos(), range);
    WalkListed<CGameTrigger>(m_lVertical[CGameObject::LIST_BACK], [&](const CGameTrigger& region) {
        const bool allowed = Game().IsPartyMember(searcherId) || !region.HasFlag(CGameTrigger::FLAG_PARTY_ONLY);
        if (allowed && region.m_resDestinationArea == destination) nearest.Offer(region);
    });
    return nearest.id;
}

int32_t CGameArea::GetNearestDialogMatch(int32_t searcherId, const CResRef& dialog, int32_t range) const {
    const CGameObject* searcher = FindObject(searcherId);
    if (!searcher) return NO_OBJECT;
    Nearest nearest(searcher->GetPos(), range);
    if (searcher->GetArea() == this && searcher->GetVertListPos()) {
        // Doors are looked for on both sides of the searcher: a door that stands below it in the list is as near a
        // partner for a conversation as one above it.
        const auto visit = [&](CGameObject& object, bool /*towardHead*/) {
            const auto* creature = ObjectAs<CGameSprite>(&object);
            const uint8_t type = object.GetObjectType();
            const bool takesPart = creature ? creature->IsFullyActive()
                                            : type == CGameObject::TYPE_TRIGGER || type == CGameObject::TYPE_DOOR;
            if (!takesPart) return true;
            if (!nearest.Reaches(object)) return false;
            if (creature ? creature->m_talk.m_dialog == dialog || creature->m_talk.m_interactionDialog == dialog
                         : HasDialog(object, dialog))
                nearest.Offer(object);
            return true;
        };
        WalkOutwards(m_lVertical[searcher->GetVertListType()], *searcher->GetVertListPos(), visit);
    }
    return nearest.id != NO_OBJECT ? nearest.id : GetNearestDialogBackgroundMatch(searcherId, dialog, range);
}

int32_t CGameArea::GetNearestDialogBackgroundMatch(int32_t searcherId, const CResRef& dialog, int32_t range) const {
    const CGameObject* searcher = FindObject(searcherId);
    if (!searcher) return NO_OBJECT;
    Nearest nearest(searcher->GetPos(), range);
    WalkListed<TrappedObject>(m_lVertical[CGameObject::LIST_BACK], [&](TrappedObject& object) {
        if (HasDialog(object, dialog)) nearest.Offer(object);
    });
    return nearest.id;
}

int32_t CGameArea::GetNearestDialogItemHost(int32_t searcherId, const CResRef& dialog, int32_t range) const {
    const CGameObject* searcher = FindObject(searcherId);
    if (!searcher) return NO_OBJECT;
    const DrawList& list = m_lVertical[CGameObject::LIST_FRONT];
    Nearest nearest(searcher->GetPos(), range);
    const bool upright = searcher->GetVertListType() == CGameObject::LIST_FRONT;
    auto start = std::ranges::find_if(list, [&](int32_t id) {
        const CGameObject* object = FindObject(id);
        return upright ? id == searcherId : object && object->GetPos().y > nearest.from.y;
    });
    if (start != list.end()) ++start;

    WalkOutwards(list, start, start, [&](CGameObject& object) {
        const auto* creature = ObjectAs<CGameSprite>(&object);
        if (!creature) return true;
        if (!nearest.Reaches(object)) return false;
        const auto& presence = creature->m_presence;
        if (presence.m_bActive && presence.m_bActiveAI && presence.m_bRenderable &&
            creature->FindDialogItemPersonal(dialog) >= 0)
            nearest.Offer(object);
        return true;
    });
    return nearest.id;
}

int32_t CGameArea::LockAndCloseDoors() {
    int32_t count = 0;
    for (const auto list : {CGameObject::LIST_BACK, CGameObject::LIST_FRONT}) {
        WalkListed<CGameDoor>(m_lVertical[list], [&](CGameDoor& door) {
            door.CloseAndLock(false);
            ++count;
        });
    }
    return count;
}

void CGameArea::ResetTriggerScripts() {
    for (const auto list :
         {CGameObject::LIST_FLIGHT, CGameObject::LIST_BACK, CGameObject::LIST_UNDER, CGameObject::LIST_FRONT}) {
        const DrawList& objects = m_lVertical[list];
        // From last to first, on a copy: a script that loads may not change the lists under the walk.
        for (const int32_t id : std::vector<int32_t>(objects.rbegin(), objects.rend())) {
            auto* region = FindObject<CGameTrigger>(id);
            if (!region) continue;
            if (const auto& script = region->m_pScripts[CGameAIBase::SCRIPT_LEVEL_OVERRIDE])
                region->LoadScript(CGameAIBase::SCRIPT_LEVEL_OVERRIDE, CResRef(script->m_cResRef));
        }
    }
}
