// The journey that the player picks on the world map: its route over the map's links, its time, the encounter that
// may cut it short, and the autosave before the party sets out.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "res/tlk_table.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* CAMPAIGN_ENTRY = "frommap";
// The facing of a party that an encounter stops on its way.
constexpr int16_t FACING_ENCOUNTER = 10;
// A probability above this is one encounter for certain, and drops by it once it has happened.
constexpr uint32_t GUARANTEED = 100;
constexpr int ENCOUNTER_SOUND_CHANNEL = 6;

enum ArrivalSide : uint32_t { ARRIVE_NORTH = 0x1, ARRIVE_EAST = 0x2, ARRIVE_SOUTH = 0x4, ARRIVE_WEST = 0x8 };

// Where the party comes out of the last link of its way.
int16_t FacingOf(uint32_t sides) {
    if (sides & ARRIVE_NORTH) return 0;
    if (sides & ARRIVE_SOUTH) return 8;
    if (sides & ARRIVE_WEST) return 12;
    if (sides & ARRIVE_EAST) return 4;
    return FACING_ENCOUNTER;
}

// The link's encounter areas that are named and not loaded.
std::vector<CResRef> EncounterCandidates(const CWorldMapLinks& link) {
    std::vector<CResRef> candidates;
    for (const CResRef& area : link.m_encounterAreas) {
        if (area.IsValid() && !Game().GetArea(area)) candidates.push_back(area);
    }
    return candidates;
}

// The bounty hunters' version of the area, whose name ends in "10".
CResRef BountyName(const CResRef& area) {
    const std::string_view name = area.View();
    const std::string_view kept = name.substr(0, name.size() >= 2 ? name.size() - 2 : 0);
    return CResRef((CString(kept) + "10").View());
}

// A party of low repute draws the bounty hunters' version.
CResRef BountyVariant(const CResRef& area) {
    const int16_t reputation = Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER;
    if (RandMod(100) >= Rules().GetBountyChance(reputation)) return area;
    return BountyName(area);
}

void Autosave() {
    CZorGame& game = Game();
    const CGameArea* area = game.GetVisibleArea();
    if (!area || (area->m_header.flags & AreaHeader::FLAG_NO_SAVING) || IsSessionClient()) return;
    const int slot = game.m_campaign.m_bExpansionPack ? CZorGame::SAVESLOT_AUTO_MHX : CZorGame::SAVESLOT_AUTO;
    game.m_lifecycle.saveName = game.GetSaveGameName(slot, 1);
    if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->RenderBlack();
    game.SaveGame(true, false, true, false);
}

}  // namespace

void CScreenWorldMap::TravelToSelected() {
    if (m_nSelectedArea != INVALID_AREA) OnAreaMouseClick(static_cast<uint32_t>(m_nSelectedArea));
}

bool CScreenWorldMap::IsForcedRandomEncounterActive(const CString& area) const {
    if (area.IsEmpty()) return m_forcedEncounterArea.IsValid();
    return EqualsNoCase(area.View(), m_forcedEncounterArea.View());
}

void CScreenWorldMap::OnAreaMouseClick(uint32_t destination) {
    CZorGame& game = Game();
    if (!FindObject<CGameSprite>(game.GetProtagonist()) || !IsTravelOpen()) return;
    CWorldMap& map = game.GetWorldMap();
    const std::optional<JourneyStart> start = FindJourneyStart(destination);
    const CWorldMapArea* target = map.GetArea(0, destination);
    if (!start || !target) return;
    constexpr uint32_t DESTINATION = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE;
    if ((target->m_flags & DESTINATION) != DESTINATION) return;
    if (destination == start->area) {
        StopWorldMap(0);
        SelectEngine(g_pTavoshMivrel->GetEngineWorld());
        return;
    }
    const std::optional<CWorldMap::Links> route = map.GetShortestPath(0, start->area, destination);
    if (!route || route->empty()) return;

    // The way, link by link, until an encounter stops it.
    uint32_t time = start->baseTime;
    CWorldMapLinks* encounterLink = nullptr;
    CResRef area;
    CString entry;
    int16_t facing = 0;
    int32_t travelLink = -1;
    for (const uint32_t index : *route) {
        if (static_cast<int32_t>(index) == m_nCurrentLink || index == start->reverseLink) continue;
        CWorldMapLinks& link = *map.GetLink(0, index);
        const uint32_t linkTime = CRuleTables::TIME_TRAVELLING * link.m_nDistance;
        const std::vector<CResRef> candidates = EncounterCandidates(link);
        if (candidates.empty() || static_cast<uint32_t>(RandMod(GUARANTEED + 1)) >= link.m_nEncounterProbability) {
            time += linkTime;
            continue;
        }
        area = BountyVariant(candidates[static_cast<size_t>(RandMod(static_cast<int>(candidates.size())))]);
        time += linkTime / 2;
        entry = IsCampaignMode() ? CAMPAIGN_ENTRY : "";
        facing = FACING_ENCOUNTER;
        travelLink = static_cast<int32_t>(index);
        encounterLink = &link;
        break;
    }
    if (!encounterLink) {
        const CWorldMapLinks& last = *map.GetLink(0, route->back());
        area = target->m_resRef;
        facing = FacingOf(last.m_arrivalFlags);
        entry = CString(last.m_entryPoint.View());
        if (entry.IsEmpty() && IsCampaignMode()) entry = CAMPAIGN_ENTRY;
        travelLink = m_forcedEncounterArea.IsValid() ? static_cast<int32_t>(route->back()) : -1;
    }

    WorldScreen().GetWeather().OnAreaChange(true);
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->SetActiveArea(SOUND_AREA_NONE);
    g_pTavoshMivrel->UninitSound();
    g_pTavoshMivrel->InitSound();
    Autosave();

    // What EnterArea must give back should the area fail to load.
    m_undo = {.pending = true,
              .destination = game.m_travel.destination,
              .travelLink = game.m_travel.pendingAreaEntry,
              .link = encounterLink,
              .guaranteeUsed = encounterLink && encounterLink->m_nEncounterProbability > GUARANTEED};
    if (m_undo.guaranteeUsed) encounterLink->m_nEncounterProbability -= GUARANTEED;
    game.m_travel.destination = area;
    game.m_travel.pendingAreaEntry = travelLink;

    const bool encounter = encounterLink != nullptr;
    bool entered = true;
    if (IsSessionClient()) {
        HostMessages().SendMapWorldAnnounceAreaRequest(area, travelLink, entry, facing, encounter, time);
        m_bWaiting = true;
        return;
    }
    entered = EnterArea(area, entry, facing, encounter ? 1 : 0, time);
    StopWorldMap(destination != start->area ? 1 : 0);
    SelectEngine(g_pTavoshMivrel->GetEngineWorld());
    // An arrival that failed leaves the party where it was: announced, the encounter would be one that never happened.
    if (encounter && entered) AnnounceEncounter();
}

std::optional<uint32_t> CScreenWorldMap::GetJourneyTime(const CResRef& area, int32_t link, bool encounter) const {
    if (m_nEngineState != STATE_TRAVEL || !area.IsValid()) return std::nullopt;
    CWorldMap& map = Game().GetWorldMap();
    if (!encounter) {
        uint32_t index = CWorldMap::NONE;
        const CWorldMapArea* target = map.GetAreaIndex(0, area, index) ? map.GetArea(0, index) : nullptr;
        constexpr uint32_t DESTINATION = CWorldMapArea::VISIBLE | CWorldMapArea::EXPLORABLE;
        if (!target || (target->m_flags & DESTINATION) != DESTINATION) return std::nullopt;
        const int32_t time = CalculateTravelTime(index);
        if (time < 0) return std::nullopt;
        return static_cast<uint32_t>(time);
    }

    // An encounter stops the party halfway along the link, after the way to where the link begins.
    const CWorldMapLinks* record = link < 0 ? nullptr : map.GetLink(0, static_cast<uint32_t>(link));
    if (!record || std::ranges::none_of(record->m_encounterAreas, [&](const CResRef& candidate) {
            return candidate.IsValid() && (candidate == area || BountyName(candidate) == area);
        })) {
        return std::nullopt;
    }
    const uint32_t source = map.FindSourceAreaIndex(0, static_cast<uint32_t>(link));
    const int32_t before = source == CWorldMap::NONE ? -1 : CalculateTravelTime(source);
    if (before < 0) return std::nullopt;
    return static_cast<uint32_t>(before) + CRuleTables::TIME_TRAVELLING * record->m_nDistance / 2;
}

void CScreenWorldMap::AnnounceEncounter() {
    STR_RES text;
    TalkTable().Fetch(STRREF_AMBUSH, text);
    WorldScreen().DisplayText({}, text.text);
    if (!text.sound.IsValid()) return;
    m_encounterSound.SetResRef(text.sound);
    m_encounterSound.SetChannel(ENCOUNTER_SOUND_CHANNEL);
    m_encounterSound.Play();
}
