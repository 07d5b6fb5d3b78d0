// The party's arrival at the end of a journey on the world map: the area is loaded, each member that this machine
// runs is placed about the entry in the formation, and in a session the host waits for the clients to do the same.
// Then the journey's time passes.
#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/message_subtypes.h"
#include "net/messages/sprite_update.h"
#include "net/transport/network.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/action.h"

namespace {

using travel::Progress;

constexpr int16_t FACING_NONE = -1;
constexpr int16_t FACING_NORTH = 8;
constexpr int16_t NUM_FACINGS = 16;
// The world screen counts so many encounters' worth down after the party arrives at one.
constexpr int32_t ENCOUNTER_COUNT = 5;
// Engine string shown while the host hands the clients what they need of the area.
constexpr uint32_t STRREF_SERVING = 0xF001F5;
constexpr int MAX_RESOURCE_POLLS = 40;
// The host removes those who still keep the others waiting once this few seconds are left.
constexpr uint32_t KICK_SECONDS = 10;
// From an edge, the party comes in so far: five times a traveller's width in search cells.
constexpr int EDGE_DISTANCE_X = 5 * CSearchBitmap::TRAVEL_WIDTH * SearchGrid::GRID_SQUARE_SIZEX;
constexpr int EDGE_DISTANCE_Y = 5 * CSearchBitmap::TRAVEL_WIDTH * SearchGrid::GRID_SQUARE_SIZEY;

// Where the party stands on arrival and which way it faces, in area pixels.
struct Entry {
    CPoint point;
    int16_t facing = 0;
};

CSize SizeOf(const CGameArea& area) { return {area.GetView().m_nAreaWidth, area.GetView().m_nAreaHeight}; }

// A party that comes with no way to face faces north.
Entry CentreOf(const CGameArea& area, int16_t facing) {
    const CSize size = SizeOf(area);
    return {{size.cx / 2, size.cy / 2}, facing >= 0 && facing < NUM_FACINGS ? facing : FACING_NORTH};
}

void ReportMissingEntry(const CGameArea& area, const CString& name) {
    Log("Bad Area file, in area \"%s\" need entry point \"%s\".", CString(area.m_resRef.View()).c_str(), name.c_str());
}

// A named entry point that the area lacks, or a facing that picks no edge, leaves the party at the area's centre.
Entry FindEntry(const CGameArea& area, const CString& name, int16_t facing, bool encounter) {
    if (!name.IsEmpty()) {
        Entry entry{{}, facing};
        if (area.GetEntryPoint(name.View().substr(0, 32), entry.point, entry.facing)) return entry;
        ReportMissingEntry(area, name);
        return CentreOf(area, facing);
    }
    if (encounter && facing == FACING_NONE) return CentreOf(area, FACING_NORTH);
    const CSize size = SizeOf(area);
    switch (facing) {
        case 0: return {{size.cx / 2, EDGE_DISTANCE_Y}, facing};
        case 4: return {{size.cx - EDGE_DISTANCE_X - 1, size.cy / 2}, facing};
        case 8: return {{size.cx / 2, size.cy - EDGE_DISTANCE_Y - 1}, facing};
        case 12: return {{EDGE_DISTANCE_X, size.cy / 2}, facing};
        default: ReportMissingEntry(area, name); return CentreOf(area, facing);
    }
}

// The first character of the six slots that this machine's player controls.
CGameSprite* FindLeader() {
    for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        auto* character = FindObject<CGameSprite>(Game().GetCharacterSlot(slot));
        if (character && (!InSession() || character->IsControlledHere())) return character;
    }
    return nullptr;
}

// One who travels, with its place in the formation.
struct Traveller {
    CGameSprite* creature = nullptr;
    size_t place = 0;
};

// Those who travel here, with their places: in a session the six slots, each at its own slot's place whoever controls
// it, so that every machine puts its own characters where the others expect them; else the party in portrait order,
// on the places in turn. Then the allies, on the places after those. Only those that this machine runs are here. An
// id that no longer resolves is left out: ending the arrival there would skip the host's wait and its signal, which
// the clients wait for, and the journey's hours.
std::vector<Traveller> Travellers() {
    CZorGame& game = Game();
    const bool session = InSession();
    std::vector<Traveller> travellers;
    size_t next = 0;
    const auto add = [&](int32_t id, size_t place) {
        if (auto* creature = FindObject<CGameSprite>(id); creature && creature->IsControlledHere()) {
            travellers.push_back({creature, place});
            next = place + 1;
        }
    };
    if (session) {
        for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) add(game.GetCharacterSlot(slot), static_cast<size_t>(slot));
        next = MAX_PARTY_SIZE;
    } else {
        for (int portrait = 0; portrait < game.GetNumCharacters(); ++portrait) add(game.GetCharacterId(portrait), next);
    }
    size_t allyPlace = next;
    for (const int32_t ally : game.m_party.allies) {
        add(ally, session ? allyPlace : next);
        ++allyPlace;
    }
    return travellers;
}

// A living character of the six slots that has not come to the area yet.
bool IsStraggler(const CGameSprite& character, const CGameArea& area) {
    return !character.IsDead() && character.GetArea() && character.GetArea() != &area;
}

std::vector<CGameSprite*> Stragglers(const CGameArea& area) {
    std::vector<CGameSprite*> stragglers;
    for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        auto* character = FindObject<CGameSprite>(Game().GetCharacterSlot(slot));
        if (character && IsStraggler(*character, area)) stragglers.push_back(character);
    }
    return stragglers;
}

// A straggler follows the party on its own, to where the party came in.
void SendAfterParty(CGameSprite& character, const CGameArea& area, const Entry& entry) {
    CAIAction follow(CAIAction::LEAVEAREALUA, entry.point, entry.facing, 0);
    follow.m_sString1 = CString(area.m_resRef.View());
    character.ClearActions(false);
    character.AddAction(follow);
    character.ExecuteAction();
}

void ServeResourceDemands() {
    int32_t slot = -1;
    for (Bytes demand; !(demand = HostMessages().PollSpecificMessageType(
                             CTavoshMessage::MSG_TYPE_RESOURCE, CTavoshMessage::MSG_SUBTYPE_RESOURCE_DEMAND, slot))
                            .empty();)
        HostMessages().OnResourceDemanded(slot, demand);
}

// The progress that the others report is shown here while this machine waits for them.
void ServeProgressReports() {
    int32_t slot = -1;
    for (Bytes status;
         !(status = HostMessages().PollSpecificMessageType(CTavoshMessage::MSG_TYPE_PROGRESSBAR,
                                                           CTavoshMessage::MSG_SUBTYPE_PROGRESSBAR_STATUS, slot))
              .empty();)
        HostMessages().DispatchMessage(slot, status);
}

// What the others say of their creatures meanwhile runs only where it knows of the area that the party entered.
void ServeArrivalUpdates(const CGameArea& area) {
    int32_t slot = -1;
    for (Bytes update; !(update = HostMessages().PollSpecificMessageType(CTavoshMessage::MSG_TYPE_CMESSAGE,
                                                                         MSG_SUBTYPE_CMESSAGE_SPRITE_UPDATE, slot))
                            .empty();)
        RunUpdateOnArrival(update, area.m_resRef);
}

int CountOtherPlayers() {
    int count = 0;
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        const int32_t id = Network().GetPlayerID(slot);
        count += id != 0 && id != LocalPlayerId();
    }
    return count;
}

// Before it loads the area the host hands each client one resource that it asked for, or gives up after a while.
void ServeClientsBeforeLoading() {
    const int others = CountOtherPlayers();
    g_pTavoshMivrel->m_progressBar.m_nCaption = static_cast<int32_t>(STRREF_SERVING);
    int served = 0;
    for (int poll = 0; poll < MAX_RESOURCE_POLLS && served < others; ++poll) {
        Network().ThreadLoop();
        int32_t slot = -1;
        const Bytes demand = HostMessages().PollSpecificMessageType(CTavoshMessage::MSG_TYPE_RESOURCE,
                                                                    CTavoshMessage::MSG_SUBTYPE_RESOURCE_DEMAND, slot);
        if (demand.empty()) continue;
        HostMessages().OnResourceDemanded(slot, demand);
        ++served;
    }
    g_pTavoshMivrel->m_bRedrawRequested = true;
}

bool SessionGone() { return !Network().m_bSessionOpen || HostMessages().m_bSessionTerminated; }

uint32_t SecondsLeft(uint32_t start, uint32_t wait) {
    const uint32_t elapsed = (ClockMilliseconds() - start) / 1000;
    return elapsed >= wait ? 0 : wait - elapsed;
}

// The host waits for every client to have placed its own, and removes those who take too long.
void HostWaitForClients(const CGameArea& area, const Entry& entry) {
    const uint32_t wait = g_pTavoshMivrel->m_nAreaTransitionWaitSeconds;
    const uint32_t start = ClockMilliseconds();
    CProgressBar& bar = g_pTavoshMivrel->m_progressBar;
    bar.m_bTimeoutVisible = true;
    bar.m_nSecondsToTimeout = wait;
    uint32_t shown = wait + 1;
    bool kicked = false;
    while (!SessionGone() && HostMessages().NonBlockingWaitForSignal(
                                 CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_AREA_TRANSITION_CLIENT) == 0) {
        uint32_t left = SecondsLeft(start, wait);
        if (left == 0)
            HostMessages().KickOutWaitingForSignal(CTavoshMessage::SIGNAL_SERVER,
                                                   CTavoshMessage::SIGNAL_AREA_TRANSITION_CLIENT);
        if (left <= KICK_SECONDS && !std::exchange(kicked, true)) {
            for (const CGameSprite* straggler : Stragglers(area)) {
                const int32_t owner = straggler->GetRemoteId().playerId;
                if (owner != 0 && owner != LocalPlayerId()) Network().KickPlayer(owner, true);
            }
        }
        if (left != shown) {
            shown = left;
            bar.m_nSecondsToTimeout = left;
            HostMessages().SendProgressBarStatus(bar);
        }
        ServeResourceDemands();
        ServeProgressReports();
        ServeArrivalUpdates(area);
        Network().ThreadLoop();
        if (left == 0) break;
    }
    for (CGameSprite* straggler : Stragglers(area)) {
        if (!straggler->IsControlledHere()) continue;
        SendAfterParty(*straggler, area, entry);
    }
    HostMessages().SendSignal(CTavoshMessage::SIGNAL_ALL_CLIENTS, CTavoshMessage::SIGNAL_AREA_TRANSITION_COMPLETE);
}

// A client waits until the host has all of the party in the area, then for the host to say that it is done. Neither
// wait outlasts the session or the transition's wait time: a character that never comes, or a signal that never
// does, would hold this machine for good.
void ClientWaitForHost(const CGameArea& area) {
    const uint32_t wait = g_pTavoshMivrel->m_nAreaTransitionWaitSeconds;
    uint32_t start = ClockMilliseconds();
    while (!SessionGone() && SecondsLeft(start, wait) > 0 && !Stragglers(area).empty()) {
        Network().ThreadLoop();
        ServeProgressReports();
        ServeArrivalUpdates(area);
    }
    HostMessages().SendSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_AREA_TRANSITION_CLIENT);
    start = ClockMilliseconds();
    while (!SessionGone() && SecondsLeft(start, wait) > 0 &&
           HostMessages().NonBlockingWaitForSignal(CTavoshMessage::SIGNAL_ALL_CLIENTS,
                                                   CTavoshMessage::SIGNAL_AREA_TRANSITION_COMPLETE) == 0) {
        Network().ThreadLoop();
        ServeProgressReports();
    }
}

// The journey's hours pass for the party: nobody comes out of it more than thirty hours awake. A member whose id no
// longer resolves is passed over rather than ending the count, which would lose the journey's hours for every
// member after it: they would come out of it as rested as they went in.
void PassJourneyTime(uint32_t time) {
    CZorGame& game = Game();
    for (CGameSprite* member : game.GetPartyMembers()) {
        if (!member->IsControlledHere()) continue;
        uint32_t& lastRest = member->m_status.m_nTimeOfLastRest;
        const int64_t room = int64_t{GameTime()} + time - CScreenWorldMap::FATIGUE_TIME_CAP - lastRest;
        lastRest += static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(time, room)));
        member->m_armament.expiryCountdown = 0;
    }
    if (IsSessionClient()) return;
    game.m_worldTime.AddCurrentTime(time);
    game.FeedBack(CZorGame::FEEDBACK_TIMEPASSEDJOURNEY, static_cast<int32_t>(time));
}

}  // namespace

void CScreenWorldMap::UndoJourney() {
    if (!std::exchange(m_undo.pending, false)) return;
    TravelState& travel = Game().m_travel;
    travel.destination = m_undo.destination;
    travel.pendingAreaEntry = m_undo.travelLink;
    if (m_undo.guaranteeUsed && m_undo.link) m_undo.link->m_nEncounterProbability += 100;
}

bool CScreenWorldMap::EnterArea(const CResRef& name, CString entryName, int16_t facing, int32_t encounter,
                                uint32_t time) {
    CZorGame& game = Game();
    CResRef area = name;
    if (m_forcedEncounterArea.IsValid()) {
        area = m_forcedEncounterArea;
        if (!m_forcedEncounterEntrance.IsEmpty()) {
            entryName = m_forcedEncounterEntrance;
        } else {
            facing = FACING_NONE;
        }
        PostMessage(CMessageForceRandomEncounter({}, {}, NO_OBJECT, NO_OBJECT));
        m_forcedEncounterArea = {};
        m_forcedEncounterEntrance = {};
        WorldScreen().m_nEncounterCounter = ENCOUNTER_COUNT;
        encounter = 1;
        time = 0;
    } else if (encounter) {
        facing = FACING_NONE;
        WorldScreen().m_nEncounterCounter = ENCOUNTER_COUNT;
    }
    if (IsSessionHost())
        HostMessages().SendMapWorldAnnounceArea(area, game.m_travel.pendingAreaEntry, entryName, facing, encounter != 0,
                                                time);

    game.m_travel.loadingScreenIndex = RandMod(CCacheStatus::NUM_RANDOM_SCREENS);
    Progress progress;
    progress.Start(Progress::AREA_LOAD);
    CMultiplayerSettings& settings = game.GetMultiplayerSettings();
    const bool listened = settings.m_bListenToJoin;
    // Taken now: a failed load closes the session, and the setting must still come back.
    const bool host = IsSessionHost();
    if (host) {
        settings.SetListenToJoinOption(false, true);
        ServeClientsBeforeLoading();
    }
    const auto restoreJoining = [&] {
        if (host) settings.SetListenToJoinOption(listened, true);
    };

    CGameArea* there = game.LoadArea(area);
    if (!there) {
        restoreJoining();
        if (InSession()) Network().CloseSession(true);
        progress.Off();
        UndoJourney();
        return false;
    }
    m_undo.pending = false;

    const Entry entry = FindEntry(*there, entryName, facing, encounter != 0);
    CGameSprite* leader = FindLeader();
    // A machine that runs none of the party places nobody, and has no bar of its own to fill for the others.
    if (leader) {
        const std::vector<CPoint> offsets = travel::TravelOffsets(entry.facing);
        travel::CompanyMove move(*leader, *there, SearchGrid::CellOf(entry.point), entry.facing, progress, true);
        for (const auto& [traveller, place] : Travellers())
            move.Move(*traveller, place < offsets.size() ? offsets[place] : CPoint{});
        game.SelectToolbar();
        if (leader->IsControlledHere() && (leader->GetArea() || leader->GetPos() != CPoint{-1, -1}))
            PostMessage(CMessageSpriteUpdate(leader, leader->GetId(), leader->GetId()));
        progress.Complete();
        if (InSession()) HostMessages().SendProgressBarStatus(g_pTavoshMivrel->m_progressBar);
    }

    if (host) {
        HostWaitForClients(*there, entry);
        restoreJoining();
    } else if (IsSessionClient()) {
        ClientWaitForHost(*there);
    }
    progress.Off();

    if (time > 0) PassJourneyTime(time);
    if (IsSessionHost()) {
        for (CGameSprite* straggler : Stragglers(*there)) {
            if (straggler->GetRemoteId().playerId != 0) continue;
            straggler->SetRemoteId({LocalPlayerId(), straggler->GetId()});
            SendAfterParty(*straggler, *there, entry);
        }
    }
    return true;
}
