// CTavoshMessage: the session's housekeeping. The order of the party and of those who wait to join it is the same on
// every machine; a player can be put out of the session; and what a player who dropped out controlled passes to the
// host.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/objects/game_object.h"

namespace {

using M = CTavoshMessage;

constexpr RemoteObjectId NOBODY = {0, NO_OBJECT};

// The party's six places and the overflow, by the names all machines know the characters by.
struct PartyOrder {
    std::array<RemoteObjectId, MAX_PARTY_SIZE> party;
    std::vector<RemoteObjectId> overflow;

    static RemoteObjectId NameOf(int32_t id) {
        const CGameObject* object = FindObject(id);
        return object ? object->GetRemoteId() : NOBODY;
    }

    static PartyOrder OfGame() {
        const CZorGame& game = Game();
        PartyOrder order;
        for (int portrait = 0; portrait < MAX_PARTY_SIZE; ++portrait)
            order.party[portrait] = NameOf(game.GetCharacterId(portrait));
        // The count goes in one byte.
        const size_t count = std::min<size_t>(game.m_party.overflow.size(), UINT8_MAX);
        for (const int32_t id : std::span(game.m_party.overflow).first(count)) order.overflow.push_back(NameOf(id));
        return order;
    }

    Bytes Write() const {
        ByteWriter writer;
        writer.WriteRecords(party);
        writer(static_cast<uint8_t>(overflow.size()));
        writer.WriteRecords(overflow);
        return writer.Take();
    }

    bool Read(ByteSpan packet) {
        ByteReader reader(packet);
        reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
        reader(party);
        overflow = reader.ReadRecords<RemoteObjectId>(reader.Read<uint8_t>());
        return reader.Ok();
    }

    // What a name stands for here; -1 for one not known.
    static int32_t Local(RemoteObjectId name) {
        int32_t id = NO_OBJECT;
        return Game().GetRemoteObjectArray().Find(name.playerId, name.objectId, id) ? id : NO_OBJECT;
    }

    void Apply() const {
        std::array<int32_t, MAX_PARTY_SIZE> ids;
        std::transform(party.begin(), party.end(), ids.begin(), Local);
        std::vector<int32_t> waiting;
        std::transform(overflow.begin(), overflow.end(), std::back_inserter(waiting), Local);
        Game().UpdateCharacterPartyOrder(ids, static_cast<int>(waiting.size()), waiting);
    }
};

CScreenWorld* ShownPickParty() {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    CScreenWorld* world = app.GetEngineWorld();
    return app.IsActive(Screen::World) && world && world->m_panels.m_bPickPartyShown ? world : nullptr;
}

// The name as the receiver reads it: at most the field it keeps names in.
CString KickedName(ByteSpan packet) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto length = reader.Read<uint8_t>();
    const std::string_view name = reader.ReadText(std::min<uint64_t>(length, reader.Remaining()));
    return name.substr(0, M::MAX_PLAYER_LENGTH);
}

}  // namespace

// ---- The party's order

bool CTavoshMessage::CharacterPartyOrderRequest() {
    if (!InSession()) return false;
    if (IsSessionHost()) return CharacterPartyOrderAnnounce();
    const CString host = Network().GetHostPlayerName();
    if (host.IsEmpty()) return false;
    Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_CHAR_PARTY, MSG_SUBTYPE_CHAR_PARTY_REQUEST,
                                  PartyOrder::OfGame().Write());
    return true;
}

bool CTavoshMessage::OnCharacterPartyOrderRequest(int32_t, ByteSpan packet) {
    PartyOrder order;
    if (!order.Read(packet)) return false;
    order.Apply();
    return true;
}

bool CTavoshMessage::CharacterPartyOrderAnnounce() {
    if (!IsSessionHost()) return false;
    SendFullSettingsToClients();
    Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_CHAR_PARTY,
                                  MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE, PartyOrder::OfGame().Write());
    return true;
}

bool CTavoshMessage::OnCharacterPartyOrderAnnounce(int32_t, ByteSpan packet) {
    PartyOrder order;
    if (!order.Read(packet)) return false;
    order.Apply();
    // As many members must leave as wait for room.
    if (CScreenWorld* world = ShownPickParty()) {
        Game().m_party.overflowCount = static_cast<int16_t>(order.overflow.size());
        world->m_panels.m_nPickPartyRemoveId = NO_OBJECT;
        world->ResetPickParty();
    }
    return true;
}

bool CTavoshMessage::CharacterPartyRemovePickPanel(bool pausedBefore) {
    if (!IsSessionHost()) return false;
    Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_CHAR_PARTY,
                                  MSG_SUBTYPE_CHAR_PARTY_REMOVE_PICK_PANEL, EncodeFields(uint8_t{pausedBefore}));
    return true;
}

// The panel closes as the client's own Done would close it: input, cursor and action bar come back too. With the menu
// closed alone, the game would stay in the panel's input mode with no panel to leave it by.
bool CTavoshMessage::OnCharacterPartyRemovePickPanel(int32_t, ByteSpan packet) {
    CScreenWorld* world = ShownPickParty();
    if (!world) return true;
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const bool keepPaused = reader.Read<uint8_t>() != 0;
    if (!reader.Ok()) return false;
    world->m_panels.m_nPickPartyRemoveId = NO_OBJECT;
    if (!keepPaused) {
        Game().m_worldTime.StartTime();
        world->m_pause.m_bPaused = false;
    }
    world->StopPickParty();
    return true;
}

// ---- Kicks

bool CTavoshMessage::KickPlayerRequest(const CString& player) {
    CNetwork& network = Network();
    const CString host = network.GetHostPlayerName();
    const CString name = player.View().substr(0, MAX_PLAYER_LENGTH);
    if (!InSession() || host.IsEmpty() || name.IsEmpty() || name == host) return false;
    if (IsSessionClient()) {
        ByteWriter request;
        request(static_cast<uint8_t>(name.GetLength()));
        request.WriteText(name.View());
        network.SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_KICK_PLAYER,
                                    MSG_SUBTYPE_KICK_PLAYER_REQUEST, request.Take());
        return true;
    }

    const int slot = network.FindPlayerLocationByName(name, true);
    if (slot == -1) return false;
    const int32_t playerId = network.GetRawPlayerID(slot);
    KickPlayerServerSupport(name);
    network.SendSpecificMessage(name, CNetwork::SEND_GUARANTEED | CNetwork::SEND_JOINING_PLAYERS, MSG_TYPE_KICK_PLAYER,
                                MSG_SUBTYPE_KICK_PLAYER_HOOFED_OUT, {});
    if (playerId != 0) {
        // It hears why before its connection goes: left in the slot's queue, the message would go with the slot.
        network.m_window[slot].FlushOutgoing(network);
        network.KickPlayer(playerId, true);
    }
    return true;
}

bool CTavoshMessage::OnKickPlayerRequest(int32_t, ByteSpan packet) {
    const CString name = KickedName(packet);
    CNetwork& network = Network();
    if (network.FindPlayerLocationByName(name, true) == -1 || name == network.GetHostPlayerName()) return false;
    return KickPlayerRequest(name);
}

bool CTavoshMessage::KickPlayerServerSupport(const CString& player) {
    CNetwork& network = Network();
    const int32_t kicked = network.FindPlayerIDByName(player, false);
    if (!IsSessionHost() || kicked == 0) return false;
    bool told = false;
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        const int32_t id = network.GetPlayerID(slot);
        if (id == 0 || id == LocalPlayerId() || id == kicked) continue;
        told |=
            network.SendSpecificMessage(network.GetPlayerName(slot), CNetwork::SEND_GUARANTEED, MSG_TYPE_KICK_PLAYER,
                                        MSG_SUBTYPE_KICK_PLAYER_SERVER_SUPPORT, EncodeFields(kicked));
    }
    return told;
}

bool CTavoshMessage::OnKickPlayerServerSupport(int32_t, ByteSpan packet) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto kicked = reader.Read<int32_t>();
    // Never the host: that would end the session on the host's word that someone else was put out.
    if (!reader.Ok() || kicked == LocalPlayerId() ||
        Network().FindPlayerLocationByID(kicked, true) == Network().m_nHostPlayerSlot)
        return false;
    return Network().RemovePlayerFromList(kicked, false);
}

// As if the connection had been lost: the game leaves for the connection screen.
bool CTavoshMessage::OnKickPlayerHoofedOut(int32_t) {
    Network().CloseSession(false);
    return true;
}

// ---- Players who have left

void CTavoshMessage::PurgeDroppedPlayers() {
    if (!std::exchange(m_bDroppedPlayersPending, false)) return;
    for (int32_t& playerId : m_droppedPlayerIds) {
        if (playerId == 0) continue;
        Game().GetRemoteObjectArray().RemovePlayer(playerId);
        std::erase_if(m_controlOffers, [&](const ControlOffer& offer) { return offer.playerId == playerId; });
        playerId = 0;
    }
}
