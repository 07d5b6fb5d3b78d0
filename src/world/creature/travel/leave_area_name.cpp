// The party leaves through a travel region: who must have gathered, the host's say in a session, the autosave, the fade
// to black, and the journey itself, which the host's move for every player runs too.
#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/sprite_update.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/palette.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"
#include "world/script/action.h"

namespace {

using travel::Notify;

using travel::GATHER_ANYWHERE;
using travel::GATHER_FLAGS;
using travel::GATHER_NEAR;
static_assert(GATHER_FLAGS == (CGameTrigger::FLAG_PARTY_REQUIRED | CGameTrigger::FLAG_PROXIMITY_IGNORED));

// The campaign's own places of the entrance of that name.
constexpr const char* MAZE_ENTRANCE = "MAZESPECIAL";

// The sparkle of a portal on a member who comes through one standing.
constexpr uint8_t PORTAL_SPARKLE = 6;

constexpr uint32_t TEXT_COLOR = 0xD7C8A0;

struct Gathering {
    int16_t refusal = 0;  // an action result, or 0 when the company may go
    bool companions = false;
};

// Who goes with the leader, and whether somebody stands near the region.
Gathering Gather(const CGameSprite& leader, const CGameTrigger& region, uint32_t gather) {
    const CPoint exit = region.GetPos();
    const int32_t regionId = region.GetId();
    bool near = travel::IsWithin(leader, exit, CGameTrigger::RANGE_TRIGGER);
    Gathering result;
    const auto comesNear = [&](const CGameSprite& member) {
        near = near || gather == GATHER_ANYWHERE || travel::IsWithin(member, exit, CGameTrigger::RANGE_TRIGGER);
    };
    const auto fail = [&] {
        if (gather == GATHER_NEAR) Notify(travel::GATHER_NOTICE);
        return Gathering{CGameAIBase::ACTION_ERROR};
    };

    // Party members are held to the gathering only where the region asks for those near it; the familiars, and the
    // journey itself, take everybody along whenever the region gathers at all.
    for (const CGameSprite* member : travel::OtherMembers(leader)) {
        if ((gather & GATHER_NEAR) == 0 && member->m_movement.travelRegionId != regionId) continue;
        if (travel::HoldsBack(*member)) return {CGameAIBase::ACTION_ERROR};
        if (member->IsDead()) continue;
        const bool withLeader = travel::IsPresent(*member) && member->GetArea() == leader.GetArea() &&
                                travel::IsWithin(*member, exit, CGameTrigger::RANGE_PARTY);
        if (!withLeader && gather == GATHER_NEAR) {
            Notify(travel::GATHER_NOTICE);
            return {CGameAIBase::ACTION_ERROR};
        }
        result.companions = true;
        comesNear(*member);
    }
    for (const CGameSprite* familiar : travel::OtherFamiliars(leader)) {
        if (!travel::TakesPart(*familiar, regionId, gather) || familiar->IsDead()) continue;
        // One that is in no area is fetched wherever it is.
        if (familiar->GetArea()) {
            if (!travel::IsPresent(*familiar) || familiar->GetArea() != leader.GetArea() ||
                !travel::IsWithin(*familiar, exit, CGameTrigger::RANGE_PARTY))
                return fail();
        }
        comesNear(*familiar);
    }
    if (!near) return fail();
    return result;
}

void ReleaseFade(bool fadeBackIn) {
    TravelState& journey = Game().m_travel;
    journey.fadePending = false;
    journey.fadeOwnerId = NO_OBJECT;
    Game().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    CVidMode* video = g_pTavoshMivrel->GetVideoMode();
    if (fadeBackIn && video) video->SetFade(false, 0);
}

// The failures after the party has begun to leave put it back in the area on screen.
int16_t Abandon(travel::Progress& progress) {
    progress.Off();
    travel::RestoreSoundAndWeather();
    return CGameAIBase::ACTION_ERROR;
}

bool FindEntrance(const CGameArea& area, const CString& entrance, CPoint& point, int16_t& facing) {
    if (entrance.CompareNoCase(MAZE_ENTRANCE) == 0) {
        const CVariableHash& variables = Game().GetVariables();
        const auto value = [&](std::string_view name) {
            const CVariable* variable = variables.FindKey(name);
            return variable ? variable->m_nValue : 0;
        };
        point = {value("Maze_Exit_Xpos"), value("Maze_Exit_Ypos")};
        facing = 0;
        return true;
    }
    return area.GetEntryPoint(entrance.View(), point, facing);
}

CPoint OffsetAt(const std::vector<CPoint>& offsets, size_t place) {
    return offsets.empty() ? CPoint{} : offsets[std::min(place, offsets.size() - 1)];
}

int16_t LeaveThroughRegion(CGameSprite& leader);

}  // namespace

namespace travel {

void Autosave() {
    CZorGame& game = Game();
    const int slot = game.m_campaign.m_bExpansionPack ? CZorGame::SAVESLOT_AUTO_MHX : CZorGame::SAVESLOT_AUTO;
    game.m_lifecycle.saveName = game.GetSaveGameName(slot, 1);
    game.SaveGame(true, false, true, false);
}

bool TakesPart(const CGameSprite& member, int32_t regionId, uint32_t gather) {
    return gather != 0 || member.m_movement.travelRegionId == regionId;
}

int16_t TravelParty(CGameSprite& leader, int32_t regionId, const CResRef& destination, const CString& entrance,
                    uint32_t gather, bool arrivalEffect) {
    CZorGame& game = Game();
    const int32_t leaderId = leader.GetId();
    LeaveSound();
    game.m_travel.loadingScreenIndex = RandMod(CCacheStatus::NUM_RANDOM_SCREENS);
    Progress progress;
    const bool loading = game.GetArea(destination) == nullptr;
    const bool progressForLoad = loading && gather != 0;
    if (progressForLoad) progress.Start(Progress::AREA_LOAD);

    CGameArea* there = game.LoadArea(destination);
    if (!there || !FindObject<CGameSprite>(leaderId)) return Abandon(progress);
    CPoint entry;
    int16_t facing = 0;
    if (!FindEntrance(*there, entrance, entry, facing)) return Abandon(progress);

    const std::vector<CPoint> offsets = TravelOffsets(facing);
    CompanyMove move(leader, *there, SearchGrid::CellOf(entry), facing, progress, progressForLoad);

    const bool bySlot = InSession() && gather != 0;
    std::vector<std::pair<int32_t, size_t>> party;  // each member, with the place it takes in the formation
    if (InSession()) {
        for (size_t slot = 0; slot < game.m_party.characterSlots.size(); ++slot)
            if (game.m_party.characterSlots[slot] != NO_OBJECT)
                party.emplace_back(game.m_party.characterSlots[slot], slot);
    } else {
        for (const int32_t id : game.m_party.members) party.emplace_back(id, 0);
    }
    size_t placed = 0;
    for (const auto& [id, slot] : party) {
        CGameSprite* member = FindObject<CGameSprite>(id);
        if (!member) {
            game.SelectToolbar();
            return Abandon(progress);
        }
        if (!TakesPart(*member, regionId, gather)) continue;
        const size_t place = bySlot ? slot : placed;
        const CompanyMove::Arrival arrival = move.Move(*member, OffsetAt(offsets, place));
        if (arrival == CompanyMove::Arrival::None) continue;
        if (arrival == CompanyMove::Arrival::Standing && IsCampaignMode() && arrivalEffect)
            member->StartSpriteEffect(PORTAL_SPARKLE, 0, 0);
        game.GetWorldMap().EnableArea(0, destination, true);
        ++placed;
    }
    // The familiars all make for the leader's place.
    for (const int32_t id : std::vector(game.m_party.familiars.begin(), game.m_party.familiars.end())) {
        CGameSprite* familiar = FindObject<CGameSprite>(id);
        if (familiar && TakesPart(*familiar, regionId, gather)) move.Move(*familiar, OffsetAt(offsets, 0));
    }

    if (progressForLoad || move.SavedAnArea()) {
        progress.Complete();
        progress.Off();
    }
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->SetActiveArea(there->GetSoundAreaId());
    WorldScreen().GetWeather().OnAreaChange(false);
    game.SelectToolbar();
    if (leader.GetArea() || (leader.IsControlledHere() && leader.GetPos() != CPoint{-1, -1}))
        PostMessage(CMessageSpriteUpdate(&leader, leaderId, leaderId));
    return CGameAIBase::ACTION_DONE;
}

}  // namespace travel

int16_t CGameSprite::LeaveAreaName() {
    CZorGame& game = Game();
    TravelState& journey = game.m_travel;
    CVidMode* video = g_pTavoshMivrel->GetVideoMode();
    const bool smooth = Options().m_bSmoothAreaTransitions;
    const bool ownsFade = journey.fadePending && journey.fadeOwnerId == m_nId;

    // While the screen fades, the one who began it waits for the dark; everybody else waits for it.
    if (smooth && journey.fadePending) {
        if (!ownsFade) return ACTION_NORMAL;
        if (video) {
            video->UpdateFade();
            if (!video->IsHeldBlack()) return ACTION_NORMAL;
        }
    }

    const int16_t result = LeaveThroughRegion(*this);
    // Whatever ends the journey before it begins gives the player the screen back, and the weather that was told the
    // party was leaving.
    const bool ended = result != ACTION_NORMAL && result != ACTION_INTERRUPTABLE;
    if (ended && journey.fadePending && journey.fadeOwnerId == m_nId) {
        ReleaseFade(true);
        travel::RestoreSoundAndWeather();
    }
    return result;
}

namespace {

constexpr int16_t ACTION_DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ACTION_ERROR = CGameAIBase::ACTION_ERROR;
constexpr int16_t ACTION_NORMAL = CGameAIBase::ACTION_NORMAL;

int16_t LeaveThroughRegion(CGameSprite& leader) {
    CZorGame& game = Game();
    TravelState& journey = game.m_travel;
    const int32_t id = leader.GetId();
    CGameArea* here = leader.GetArea();
    auto* region = FindObject<CGameTrigger>(leader.m_curAction.m_nParam1);
    if (!region || region->HasFlag(CGameTrigger::FLAG_DEACTIVATED)) return ACTION_ERROR;
    uint32_t gather = IsCampaignMode() ? 1 : region->m_flags & GATHER_FLAGS;
    bool autosave = !region->HasFlag(CGameTrigger::FLAG_NO_AUTOSAVE);
    const CPoint exit = region->GetPos();

    if (!travel::MayLead(leader) || !travel::IsWithin(leader, exit, CGameTrigger::RANGE_PARTY)) return ACTION_DONE;
    if (!IsCampaignMode() && (gather & GATHER_NEAR) != 0 &&
        !game.GetLocalPermissions().GetSinglePermission(CGamePermission::AREA_TRANSITION)) {
        Notify(travel::NO_PERMISSION_NOTICE);
        return ACTION_DONE;
    }
    const Gathering gathering = Gather(leader, *region, gather);
    if (gathering.refusal != 0) return gathering.refusal;

    CResRef destination = region->m_resDestinationArea;
    CString entrance(region->m_szDestinationEntrance.View());
    if (IsCampaignMode() && g_OVK) {
        const int16_t decision = g_OVK->OstravelleLeaveAreaName(
            leader, leader.m_nActionTicks, here ? here->m_resRef : CResRef(), region->GetMovePosition(), destination,
            entrance, CString(region->m_szScriptName.View()), gather, autosave);
        if (decision != COstravelle::LEAVE_AREA_GO_ON) return decision;
    }

    if (!destination.IsValid()) return ACTION_ERROR;
    if (!game.IsPartyMember(id) && !gathering.companions && !game.GetArea(destination)) {
        leader.DisplayTextRef(static_cast<int32_t>(leader.GetNameRef()), EngineString(travel::FAMILIAR_ALONE),
                              CVidPalette::RANGE_COLORS[leader.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
                              TEXT_COLOR, 0, true);
        return ACTION_DONE;
    }
    if (IsCampaignMode()) travel::MarkLeft(here, destination);

    // In a session the host moves everybody, once it agrees.
    if (InSession() && gather != 0) {
        switch (HostMessages().SendLeaveAreaNameRequestToServer(id, region->GetId(), destination)) {
            case CTavoshMessage::TRAVEL_WAITING: return ACTION_NORMAL;
            case CTavoshMessage::TRAVEL_HOST_MOVES: return ACTION_DONE;
            default: return ACTION_ERROR;
        }
    }
    // Alone, it waits while the players vote on unloading where it goes.
    if (gather == 0) {
        const CGameArea* there = game.GetArea(destination);
        if (there && !there->m_session.m_bDeletePollMark) return ACTION_NORMAL;
    }

    HostMessages().CleanLeaveAreaNameRequest();
    if (InSession() && g_pTavoshMivrel->IsActive(Screen::Map))
        g_pTavoshMivrel->GetActiveEngine()->SelectEngine(g_pTavoshMivrel->GetEngineWorld());
    travel::LeaveWeather();

    if (gather != 0 && autosave && !journey.fadePending) travel::Autosave();

    CVidMode* video = g_pTavoshMivrel->GetVideoMode();
    if (journey.fadePending) {
        // Its own fade, now dark: the journey goes on under it.
        if (journey.fadeOwnerId == id) ReleaseFade(false);
    } else if (Options().m_bSmoothAreaTransitions && video && (video->IsHeldBlack() || video->IsFadedIn())) {
        video->SetFade(true, travel::TRANSITION_FADE_FRAMES);
        journey.soundFadeTicks = travel::TRANSITION_FADE_FRAMES;
        journey.fadePending = true;
        journey.fadeOwnerId = id;
        game.m_gameSave.SetInputMode(CGameSave::MODE_CUTSCENE);
        return ACTION_NORMAL;
    }

    return travel::TravelParty(leader, region->GetId(), destination, entrance, gather,
                               IsCampaignMode() && leader.m_curAction.m_nParam2 == 1);
}

}  // namespace
