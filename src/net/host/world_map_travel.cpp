// CTavoshMessage: journeys over the world map. A client asks the host to open the map; the host opens it for everybody
// and names the player who leads the journey; the journey that player picks is made by the host, which takes every
// client along.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/ingame/world_map_screen.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/world_map.h"

namespace {

constexpr uint32_t NO_LINK = UINT32_MAX;

struct MapRequest {
    int32_t parameter = 0;  // the edge that the journey starts from

    static void Fields(auto& io, auto& self) { io(self.parameter); }
};

struct MapStatus {
    bool open = false;
    int32_t playerId = 0;  // who leads the journey
    int32_t parameter = 0;

    static void Fields(auto& io, auto& self) { io(self.open, self.playerId, self.parameter); }
};

// A journey that a client asks for, and the host's announcement of it.
struct Journey {
    CResRef area;
    uint32_t link = NO_LINK;  // the link of an encounter
    CString entry;
    int16_t facing = 0;
    bool encounter = false;
    uint32_t time = 0;  // in ticks

    static void Fields(auto& io, auto& self) {
        io(Counted<uint8_t>(self.area), self.link, Counted<uint8_t>(self.entry), self.facing, self.encounter,
           self.time);
    }
};

struct RevealedArea {
    CResRef area;
    bool reveal = false;

    static void Fields(auto& io, auto& self) { io(Counted<uint8_t>(self.area), self.reveal); }
};

CScreenWorld* World() { return g_pTavoshMivrel->GetEngineWorld(); }
CScreenWorldMap* WorldMap() { return g_pTavoshMivrel->GetEngineWorldMap(); }

bool MapShown() {
    CScreenWorldMap* map = WorldMap();
    return map && g_pTavoshMivrel->GetActiveEngine() == map;
}

bool ToHost(uint8_t subtype, const Bytes& payload) {
    const CString host = Network().GetHostName();
    return IsSessionClient() && !host.IsEmpty() &&
           Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, CTavoshMessage::MSG_TYPE_MAPWORLD, subtype,
                                         payload);
}

bool ToAll(uint8_t subtype, const Bytes& payload) {
    return InSession() && Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                                        CTavoshMessage::MSG_TYPE_MAPWORLD, subtype, payload);
}

void Autosave() {
    CZorGame& game = Game();
    const int slot = game.m_campaign.m_bExpansionPack ? CZorGame::SAVESLOT_AUTO_MHX : CZorGame::SAVESLOT_AUTO;
    game.m_lifecycle.saveName = game.GetSaveGameName(slot, 1);
    game.SaveGame(true, false, true, false);
}

// The party sets out, on the host as on every client; the map gives way to the world.
void MakeJourney(const Journey& journey) {
    CZorGame& game = Game();
    game.m_travel.destination = journey.area;
    game.m_travel.pendingAreaEntry = journey.link == NO_LINK ? -1 : static_cast<int32_t>(journey.link);
    CScreenWorldMap* map = WorldMap();
    if (!map) return;
    map->EnterArea(journey.area, journey.entry, journey.facing, journey.encounter ? 1 : 0, journey.time);
    map->StopWorldMap(1);
    g_pTavoshMivrel->SelectEngine(World());
    if (journey.encounter) map->AnnounceEncounter();
}

}  // namespace

bool CTavoshMessage::SendMapWorldRequestToServer(int32_t edge) {
    return ToHost(MSG_SUBTYPE_MAPWORLD_REQUEST, WritePayload(MapRequest{edge}));
}

bool CTavoshMessage::SendMapWorldCancelRequestToServer() { return ToHost(MSG_SUBTYPE_MAPWORLD_CANCEL_REQUEST, {}); }

bool CTavoshMessage::SendMapWorldAnnounceStatus(bool open, int32_t playerId, int32_t parameter) {
    if (!IsSessionHost()) return false;
    // Who may pick the journey, for the host to hold the pick to.
    if (CScreenWorld* world = World()) {
        world->m_pending.m_nWorldMapPlayerId = open ? playerId : 0;
        world->m_pending.m_nWorldMapParameter = open ? static_cast<int16_t>(parameter) : int16_t{0};
    }
    return ToAll(MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS, WritePayload(MapStatus{open, playerId, parameter}));
}

bool CTavoshMessage::SendMapWorldAnnounceAreaRequest(const CResRef& area, int32_t link, const CString& entry,
                                                     int16_t facing, bool encounter, uint32_t time) {
    const Journey journey = {area, static_cast<uint32_t>(link), entry, facing, encounter, time};
    return ToAll(MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST, WritePayload(journey));
}

bool CTavoshMessage::SendMapWorldAnnounceArea(const CResRef& area, int32_t link, const CString& entry, int16_t facing,
                                              bool encounter, uint32_t time) {
    const Journey journey = {area, static_cast<uint32_t>(link), entry, facing, encounter, time};
    return IsSessionHost() && ToAll(MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREA, WritePayload(journey));
}

bool CTavoshMessage::SendMapWorldRevealArea(const CResRef& area, bool reveal) {
    return ToAll(MSG_SUBTYPE_MAPWORLD_REVEAL_AREA, WritePayload(RevealedArea{area, reveal}));
}

bool CTavoshMessage::OnMapWorldRequest(int32_t playerSlot, ByteSpan packet) {
    MapRequest request;
    CScreenWorld* world = World();
    if (!ReadPayload(packet, request) || !world) return false;
    const int32_t playerId = Network().GetRawPlayerID(playerSlot);
    // The world screen keeps the edge as a 16-bit number.
    const auto parameter = static_cast<int16_t>(request.parameter);
    if (world->IsWorldBusy()) {
        world->SetPendingMapWorld(playerId, parameter);
    } else {
        world->StartMapWorldMultiplayerHost(playerId, parameter);
    }
    return true;
}

bool CTavoshMessage::OnMapWorldCancelRequest(int32_t, ByteSpan) {
    if (!MapShown()) return false;
    SendMapWorldAnnounceStatus(false, 0, 0);
    WorldMap()->StopWorldMap(0);
    g_pTavoshMivrel->SelectEngine(World());
    return true;
}

bool CTavoshMessage::OnMapWorldAnnounceStatus(int32_t, ByteSpan packet) {
    MapStatus status;
    CScreenWorldMap* map = WorldMap();
    if (!ReadPayload(packet, status) || !map) return false;
    // The journey that this client asked for will not come.
    map->ForgetJourney();
    const bool leading = status.playerId == LocalPlayerId();
    if (MapShown()) {
        map->StopWorldMap(1);
        if (status.open) {
            map->StartWorldMap(CScreenWorldMap::STATE_TRAVEL, status.parameter, leading);
            g_pTavoshMivrel->SelectEngine(map);
        } else {
            g_pTavoshMivrel->SelectEngine(World());
        }
    } else if (status.open) {
        map->StartWorldMap(CScreenWorldMap::STATE_TRAVEL, status.parameter, leading);
        g_pTavoshMivrel->SelectEngine(map);
    }
    return true;
}

bool CTavoshMessage::OnMapWorldAnnounceAreaRequest(int32_t playerSlot, ByteSpan packet) {
    Journey journey;
    CScreenWorld* world = World();
    if (!ReadPayload(packet, journey) || !world) return false;
    CNetwork& network = Network();

    // The player who leads the journey picks it while the map is open for it, and the links say how long it takes:
    // taken as the packet gives them, a peer could send the party where the map offers no way, and move the clock on
    // by any number of hours.
    const bool open = MapShown();
    const int32_t link = journey.link == NO_LINK ? -1 : static_cast<int32_t>(journey.link);
    const std::optional<uint32_t> time =
        open ? WorldMap()->GetJourneyTime(journey.area, link, journey.encounter) : std::nullopt;
    if (!time) {
        // The client waits for the journey: the map as it stands here ends the wait.
        const MapStatus status =
            open ? MapStatus{true, world->m_pending.m_nWorldMapPlayerId, world->m_pending.m_nWorldMapParameter}
                 : MapStatus{};
        network.SendSpecificMessage(network.GetRawPlayerName(playerSlot), CNetwork::SEND_GUARANTEED, MSG_TYPE_MAPWORLD,
                                    MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS, WritePayload(status));
        return false;
    }
    journey.time = *time;
    Autosave();
    MakeJourney(journey);
    return true;
}

bool CTavoshMessage::OnMapWorldAnnounceArea(int32_t, ByteSpan packet) {
    Journey journey;
    if (!ReadPayload(packet, journey)) return false;
    MakeJourney(journey);
    return true;
}

bool CTavoshMessage::OnMapWorldRevealArea(int32_t, ByteSpan packet) {
    RevealedArea revealed;
    if (!ReadPayload(packet, revealed)) return false;
    Game().GetWorldMap().EnableArea(0, revealed.area, revealed.reveal);
    return true;
}
