// CTavoshMessage: the catalogue of typed messages, and the one place that decides whether a received one is taken. A
// row says which side takes the message and from whom, how long it must be, and which handler applies it; no handler
// runs for a message that its row refuses.
#include <concepts>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "net/messages/message.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

// Who may send a message to this machine. A message comes only from another player of the session: the transport
// drops whatever an unknown peer sends, so "anyone" is any of them.
enum class From : uint8_t {
    NOBODY,  // this side does not take it
    HOST,
    ANYONE,
    LEADER,            // a player who holds the leader permission
    LEADER_OR_MODIFY,  // ... or the permission to change characters
    PAUSER,            // a player who may pause the game
};

// What the payload says of its sender, which must hold: true when it does.
using Claim = bool (*)(int32_t senderId, ByteSpan payload);

using Handler = bool (*)(CTavoshMessage&, int32_t playerSlot, ByteSpan packet);

// The handlers take what they need of the slot and the packet.
template <auto HANDLER>
bool Call(CTavoshMessage& messages, int32_t playerSlot, ByteSpan packet) {
    if constexpr (std::invocable<decltype(HANDLER), CTavoshMessage&, int32_t, ByteSpan>) {
        return (messages.*HANDLER)(playerSlot, packet);
    } else if constexpr (std::invocable<decltype(HANDLER), CTavoshMessage&, int32_t>) {
        return (messages.*HANDLER)(playerSlot);
    } else {
        return (messages.*HANDLER)(packet);
    }
}

// A reply that nobody waits for goes into the working set.
bool InstallResource(CTavoshMessage& messages, int32_t, ByteSpan packet) {
    return messages.OnResourceReply(packet, true);
}

int32_t PlayerId(int32_t playerSlot) { return Network().GetRawPlayerID(playerSlot); }

int32_t HostId() { return Network().GetRawPlayerID(Network().m_nHostPlayerSlot); }

template <class Field, size_t OFFSET>
Field FieldAt(ByteSpan payload) {
    ByteReader reader(payload);
    reader.Skip(OFFSET);
    return reader.Read<Field>();
}

// The player id at that offset is the sender's own.
template <size_t OFFSET>
bool OwnId(int32_t senderId, ByteSpan payload) {
    return FieldAt<int32_t, OFFSET>(payload) == senderId;
}

// The sender controls the character slot that the payload begins with.
template <class Slot>
bool ControlsSlot(int32_t senderId, ByteSpan payload) {
    const std::array<int32_t, CMultiplayerSettings::MAX_CHARACTERS>& controllers =
        Game().GetMultiplayerSettings().m_controllers;
    const auto slot = FieldAt<Slot, 0>(payload);
    return IsIndexOf(controllers, slot) && controllers[slot] == senderId;
}

// The host speaks for every character; a client only for those it controls.
bool SpeaksForSlot(int32_t senderId, ByteSpan payload) {
    return senderId == HostId() || ControlsSlot<int16_t>(senderId, payload);
}

bool OwnsTarget(int32_t senderId, ByteSpan payload) { return CMessage::NamesNothingOrOwnedBy(payload, senderId); }

// The sender leads the journey on the world map that the host holds open for it.
bool LeadsJourney(int32_t senderId, ByteSpan) {
    const CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    return world && world->m_pending.m_nWorldMapPlayerId == senderId;
}

// The character slot that the payload begins with is one of the party's six.
bool NamesPartySlot(int32_t, ByteSpan payload) {
    const auto slot = FieldAt<int16_t, 0>(payload);
    return slot >= 0 && slot < CMultiplayerSettings::MAX_CHARACTERS;
}

// ... and the sender speaks for its character, or was asked for it.
bool SpeaksForPartySlot(int32_t senderId, ByteSpan payload) {
    if (!NamesPartySlot(senderId, payload)) return false;
    const auto slot = static_cast<size_t>(FieldAt<int16_t, 0>(payload));
    return SpeaksForSlot(senderId, payload) || HostMessages().m_characterAskedOf[slot] == senderId;
}

// The object named first is one that the host lets the requester, named next, control: taken at its word, any client
// could take over the creatures of every other player.
bool MayControl(int32_t senderId, ByteSpan payload) {
    const RemoteObjectId object = {FieldAt<int32_t, 0>(payload), FieldAt<int32_t, 4>(payload)};
    return OwnId<8>(senderId, payload) && HostMessages().MayTakeControl(senderId, object);
}

struct Length {
    uint16_t payload = 0;
    bool exact = false;  // else it is the least that the handler reads before any length of its own
};
constexpr Length Exactly(uint16_t payload) { return {payload, true}; }
constexpr Length AtLeast(uint16_t payload) { return {payload, false}; }

struct Rule {
    uint8_t type = 0;
    uint8_t subtype = 0;
    From onHost = From::NOBODY;
    From onClient = From::NOBODY;
    Length length;
    Handler handler = nullptr;
    Claim claim = nullptr;
};

using enum From;

// By direction: a client's request is taken on the host only, the host's announcements and replies on a client only
// and from the host; what any player sends to all is taken from anyone. Four take any sender on purpose:
// OnResourceSuggestLoad, OnSettingsGoreRequirement (which can only lower the gore), OnSettingsFullDemanded and
// OnMapWorldRevealArea. The swap-item reply is missing: only the request that waits for it takes it in.
constexpr Rule RULES[] = {
    {M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_NOTE, ANYONE, NOBODY, AtLeast(17), Call<&M::OnSendAreaMapNote>},
    {M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_NOTE, NOBODY, HOST, AtLeast(17),
     Call<&M::OnAnnounceAreaMapNote>},
    {M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_A_NOTE, ANYONE, NOBODY, AtLeast(17), Call<&M::OnSendAreaMapANote>},
    {M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_A_NOTE, NOBODY, HOST, AtLeast(17),
     Call<&M::OnAnnounceAreaMapANote>},

    {M::MSG_TYPE_PROGRESSBAR, M::MSG_SUBTYPE_PROGRESSBAR_STATUS, ANYONE, ANYONE, AtLeast(18),
     Call<&M::OnProgressBarStatus>},

    {M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REQUEST, ANYONE, NOBODY, AtLeast(1),
     Call<&M::OnDialogRequestToServer>},
    {M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_PERMIT_REPLY, NOBODY, HOST, AtLeast(1),
     Call<&M::OnDialogReplyFromServer>},
    {M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_CANCEL_REQUEST, ANYONE, NOBODY, AtLeast(1),
     Call<&M::OnCancelDialogRequestToServer>},
    {M::MSG_TYPE_DIALOG, M::MSG_SUBTYPE_DIALOG_KILL_OR_USE, NOBODY, HOST, AtLeast(0),
     Call<&M::OnDialogRequestKillOrUse>},

    // To the machine that owns the container or the character, whichever that is.
    {M::MSG_TYPE_SWAPITEM, M::MSG_SUBTYPE_SWAPITEM_REQUEST, ANYONE, ANYONE, AtLeast(14), Call<&M::OnSwapItemRequest>},

    {M::MSG_TYPE_CHAPTER, M::MSG_SUBTYPE_CHAPTER_ADVANCE_REQUEST, ANYONE, NOBODY, AtLeast(2),
     Call<&M::OnChapterSendRequest>},
    {M::MSG_TYPE_CHAPTER, M::MSG_SUBTYPE_CHAPTER_ADVANCE_ANNOUNCE, NOBODY, HOST, AtLeast(2),
     Call<&M::OnChapterAnnounceStatus>},

    {M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_REQUEST, LEADER, NOBODY, AtLeast(1),
     Call<&M::OnKickPlayerRequest>},
    {M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_SERVER_SUPPORT, NOBODY, HOST, AtLeast(4),
     Call<&M::OnKickPlayerServerSupport>},
    {M::MSG_TYPE_KICK_PLAYER, M::MSG_SUBTYPE_KICK_PLAYER_HOOFED_OUT, NOBODY, HOST, AtLeast(0),
     Call<&M::OnKickPlayerHoofedOut>},

    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET, NOBODY, HOST, AtLeast(0), Call<&M::OnSettingsFullSet>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLDEMAND, ANYONE, NOBODY, AtLeast(0),
     Call<&M::OnSettingsFullDemanded>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PERMISSION, LEADER, HOST, Exactly(9),
     Call<&M::OnSettingsPermissionSet>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_PLAYER_READY, ANYONE, NOBODY, Exactly(5),
     Call<&M::OnSettingsPlayerReadySet>, OwnId<0>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_CHAR_CONTROL, LEADER, HOST, Exactly(10),
     Call<&M::OnSettingsCharacterControlSet>},
    // On a client the host must control the slot too.
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_CHAR_READY, ANYONE, HOST, Exactly(5),
     Call<&M::OnSettingsCharacterReadySet>, ControlsSlot<int32_t>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_GORE_LEVEL, ANYONE, NOBODY, AtLeast(8),
     Call<&M::OnSettingsGoreRequirement>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_IMPORTING, LEADER, HOST, Exactly(1),
     Call<&M::OnSettingsImportingOptionSet>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_RESTRICT_STORE, LEADER, HOST, Exactly(1),
     Call<&M::OnSettingsRestrictStoreOptionSet>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LISTEN_JOIN, LEADER, HOST, Exactly(1),
     Call<&M::OnSettingsJoinRequestOptionSet>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_SLOT_STATUS, ANYONE, NOBODY, Exactly(3),
     Call<&M::OnSettingsCharacterSlotStatus>, ControlsSlot<int16_t>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LOCK_REQUEST, LEADER_OR_MODIFY, NOBODY, AtLeast(1),
     Call<&M::OnSettingsArbitrationLockRequest>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS, NOBODY, HOST, Exactly(1),
     Call<&M::OnSettingsArbitrationLockStatus>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_LOCK_ALLOW_INPUT, NOBODY, HOST, AtLeast(1),
     Call<&M::OnSettingsArbitrationLockAllowInput>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE, NOBODY, HOST, AtLeast(1),
     Call<&M::OnSettingsNightmareMode>},
    {M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_DEMAND_NIGHTMAREMODE, ANYONE, NOBODY, AtLeast(0),
     Call<&M::OnDemandSettingsNightmareMode>},

    {M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_REQUEST, ANYONE, NOBODY, AtLeast(1), Call<&M::OnMovieRequest>},
    {M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_ENDCREDITS, ANYONE, NOBODY, AtLeast(0), Call<&M::OnMovieEndCredits>},
    {M::MSG_TYPE_MOVIES, M::MSG_SUBTYPE_MOVIES_ANNOUNCE, NOBODY, HOST, AtLeast(1), Call<&M::OnMovieAnnounceStatus>},

    // A player announces only objects of its own.
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_ADD, ANYONE, ANYONE, AtLeast(13), Call<&M::OnObjectAdd>, OwnId<0>},
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL_REQUEST, ANYONE, NOBODY, AtLeast(16),
     Call<&M::OnObjectControlRequest>, MayControl},
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL_SUGGESTION, NOBODY, HOST, AtLeast(8),
     Call<&M::OnObjectControlSuggestion>},
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_CONTROL, NOBODY, HOST, AtLeast(0), Call<&M::OnObjectControl>},
    // A player may have only what it owns removed.
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE_REQUEST, ANYONE, NOBODY, AtLeast(8),
     Call<&M::OnObjectDeleteRequest>, OwnsTarget},
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE, NOBODY, HOST, AtLeast(2), Call<&M::OnObjectDelete>},
    {M::MSG_TYPE_OBJECT, M::MSG_SUBTYPE_OBJECT_DELETE_FULL_ARRAY, NOBODY, HOST, AtLeast(0),
     Call<&M::OnObjectArrayDelete>},

    // The host hands out the party's characters, and takes in the ones its players made; a client asks the host. Only
    // the host, the player who controls the slot or the player asked for it fills or empties it.
    {M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT, ANYONE, HOST, AtLeast(2),
     Call<&M::OnDemandCharacterSlot>, NamesPartySlot},
    {M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY, ANYONE, HOST, AtLeast(3),
     Call<&M::OnDemandCharacterSlotReply>, SpeaksForPartySlot},
    // Anyone may ask for a character's state, but only whoever speaks for it tells it.
    {M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND, ANYONE, ANYONE, AtLeast(3),
     Call<&M::OnUpdateDemandCharacterSlot>, NamesPartySlot},
    {M::MSG_TYPE_PLAYERCHAR, M::MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY, ANYONE, ANYONE, AtLeast(3),
     Call<&M::OnUpdateCharacterSlotReply>, SpeaksForPartySlot},

    {M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_PERMIT_REQUEST, PAUSER, NOBODY, AtLeast(2),
     Call<&M::OnPauseRequestToServer>},
    {M::MSG_TYPE_PAUSING, M::MSG_SUBTYPE_PAUSING_ANNOUNCE, NOBODY, HOST, AtLeast(9), Call<&M::OnPauseAnnounceStatus>},

    {M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_DEMAND, ANYONE, NOBODY, AtLeast(4), Call<&M::OnResourceDemanded>},
    {M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_REPLY, NOBODY, HOST, AtLeast(9), InstallResource},
    {M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_SUGGESTION, ANYONE, ANYONE, AtLeast(8),
     Call<&M::OnResourceSuggestLoad>},
    {M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_SENDSERVER, ANYONE, NOBODY, AtLeast(9),
     Call<&M::OnSendResourceToServer>},

    {M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL_REQUEST, NOBODY, HOST, AtLeast(1), Call<&M::OnRequestClientSignal>},
    // Kept under the sender's slot, which is what a wait asks about.
    {M::MSG_TYPE_SIGNAL, M::MSG_SUBTYPE_SIGNAL, ANYONE, ANYONE, AtLeast(2), Call<&M::OnSignal>},

    {M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_SYNCH_BROADCAST, NOBODY, HOST, AtLeast(5),
     Call<&M::OnTimeSynchBroadcast>},
    {M::MSG_TYPE_TIME_SYNCH, M::MSG_SUBTYPE_TIME_CHANGE, ANYONE, NOBODY, AtLeast(4), Call<&M::OnTimeChangeToServer>},

    {M::MSG_TYPE_VERSION, M::MSG_SUBTYPE_VERSION_SERVER, NOBODY, HOST, AtLeast(8), Call<&M::OnVersionServer>},

    {M::MSG_TYPE_WEATHER, M::MSG_SUBTYPE_WEATHER_BROADCAST, NOBODY, HOST, AtLeast(2), Call<&M::OnWeatherBroadcast>},

    {M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REQUEST, ANYONE, NOBODY, AtLeast(20),
     Call<&M::OnLeaveAreaLuaRequestToServer>},
    {M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REPLY, NOBODY, HOST, AtLeast(1),
     Call<&M::OnLeaveAreaLuaReplyFromServer>},
    // Only the host moves everybody.
    {M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_ANNOUNCEMENT, NOBODY, HOST, AtLeast(20),
     Call<&M::OnLeaveAreaLuaAnnouncement>},
    {M::MSG_TYPE_LEAVEAREALUA, M::MSG_SUBTYPE_LEAVEAREALUA_PANIC_REQUEST, ANYONE, NOBODY, AtLeast(12),
     Call<&M::OnLeaveAreaLuaPanicToServer>},

    {M::MSG_TYPE_BIOGRAPHY, M::MSG_SUBTYPE_BIOGRAPHY_CHANGE, ANYONE, NOBODY, AtLeast(5), Call<&M::OnSendBiography>},
    {M::MSG_TYPE_BIOGRAPHY, M::MSG_SUBTYPE_BIOGRAPHY_CHANGE_ANNOUNCE, NOBODY, HOST, AtLeast(5),
     Call<&M::OnAnnounceBiography>},

    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ADD_ENTRY, ANYONE, NOBODY, AtLeast(14), Call<&M::OnSendJournalEntry>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE, NOBODY, HOST, AtLeast(14), Call<&M::OnAnnounceJournalEntry>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_SET_DONE, ANYONE, NOBODY, AtLeast(4),
     Call<&M::OnSendJournalSetQuestDone>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_SETDONE, NOBODY, HOST, AtLeast(4),
     Call<&M::OnAnnounceJournalSetQuestDone>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_DELETE_ENTRY, ANYONE, NOBODY, AtLeast(4),
     Call<&M::OnSendJournalDeleteEntry>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_DELETEENTRY, NOBODY, HOST, AtLeast(4),
     Call<&M::OnAnnounceJournalDeleteEntry>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ADD_USER_ENTRY, ANYONE, NOBODY, AtLeast(23),
     Call<&M::OnSendJournalUserEntry>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_USER_ENTRY, NOBODY, HOST, AtLeast(23),
     Call<&M::OnAnnounceJournalUserEntry>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_CHANGE_ENTRY, ANYONE, NOBODY, AtLeast(13),
     Call<&M::OnSendEntryJournalChange>},
    {M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_CHANGE, NOBODY, HOST, AtLeast(13),
     Call<&M::OnAnnounceJournalEntryChange>},

    {M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_STARTPOLL, NOBODY, HOST, AtLeast(1),
     Call<&M::OnDeleteAreaStartPoll>},
    {M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_RETURNBALLOT, ANYONE, NOBODY, AtLeast(2),
     Call<&M::OnDeleteAreaReturnBallot>},
    {M::MSG_TYPE_DELETEAREA, M::MSG_SUBTYPE_DELETEAREA_DELETEAREA, NOBODY, HOST, AtLeast(2),
     Call<&M::OnDeleteAreaDeleteArea>},

    {M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_REQUEST, ANYONE, NOBODY, AtLeast(4), Call<&M::OnMapWorldRequest>},
    {M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS, NOBODY, HOST, AtLeast(9),
     Call<&M::OnMapWorldAnnounceStatus>},
    // Only the client that leads a journey asks the host to run it, or gives it up: taken from any client, one could
    // close the map under the leader, or pick the journey in its place. The host tells everybody of the journey.
    {M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_CANCEL_REQUEST, ANYONE, NOBODY, AtLeast(0),
     Call<&M::OnMapWorldCancelRequest>, LeadsJourney},
    {M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST, ANYONE, NOBODY, AtLeast(13),
     Call<&M::OnMapWorldAnnounceAreaRequest>, LeadsJourney},
    // Only the host's world map announces a journey: taken from anyone, one client could send every party elsewhere.
    {M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREA, NOBODY, HOST, AtLeast(13),
     Call<&M::OnMapWorldAnnounceArea>},
    {M::MSG_TYPE_MAPWORLD, M::MSG_SUBTYPE_MAPWORLD_REVEAL_AREA, ANYONE, ANYONE, AtLeast(2),
     Call<&M::OnMapWorldRevealArea>},

    {M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REQUEST, ANYONE, NOBODY, AtLeast(49),
     Call<&M::OnCharacterPartyOrderRequest>},
    {M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE, NOBODY, HOST, AtLeast(49),
     Call<&M::OnCharacterPartyOrderAnnounce>},
    {M::MSG_TYPE_CHAR_PARTY, M::MSG_SUBTYPE_CHAR_PARTY_REMOVE_PICK_PANEL, NOBODY, HOST, AtLeast(1),
     Call<&M::OnCharacterPartyRemovePickPanel>},

    {M::MSG_TYPE_REFORMPARTY, M::MSG_SUBTYPE_REFORMPARTY_REQUEST, LEADER, NOBODY, AtLeast(0),
     Call<&M::OnReformPartyRequest>},
    {M::MSG_TYPE_REFORMPARTY, M::MSG_SUBTYPE_REFORMPARTY_ANNOUNCE_STATUS, NOBODY, HOST, AtLeast(1),
     Call<&M::OnReformPartyAnnounceStatus>},

    {M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_REQUEST, ANYONE, NOBODY, AtLeast(10), Call<&M::OnRestRequest>},
    {M::MSG_TYPE_RESTING, M::MSG_SUBTYPE_RESTING_ANNOUNCE, NOBODY, HOST, AtLeast(11), Call<&M::OnRestAnnounceStatus>},

    {M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REQUEST, ANYONE, NOBODY, AtLeast(0),
     Call<&M::OnMultiplayerSynchRequest>},
    {M::MSG_TYPE_MPSYNCH, M::MSG_SUBTYPE_MPSYNCH_REPLY, NOBODY, HOST, AtLeast(0), Call<&M::OnMultiplayerSynchReply>},

    {M::MSG_TYPE_TEXT_SCREEN, M::MSG_SUBTYPE_TEXT_SCREEN_REQUEST, ANYONE, NOBODY, AtLeast(1),
     Call<&M::OnTextScreenSendRequest>},
    {M::MSG_TYPE_TEXT_SCREEN, M::MSG_SUBTYPE_TEXT_SCREEN_ANNOUNCE, NOBODY, HOST, AtLeast(1),
     Call<&M::OnTextScreenAnnounceStatus>},
    {M::MSG_TYPE_TEXT_SCREEN, M::MSG_SUBTYPE_TEXT_SCREEN_COMPLETION, NOBODY, HOST, AtLeast(0),
     Call<&M::OnTextScreenCompletion>},

    {M::MSG_TYPE_LEAVEAREANAME, M::MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REQUEST, ANYONE, NOBODY, AtLeast(17),
     Call<&M::OnLeaveAreaNameRequestToServer>},
    {M::MSG_TYPE_LEAVEAREANAME, M::MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REPLY, NOBODY, HOST, AtLeast(1),
     Call<&M::OnLeaveAreaNameReplyFromServer>},
    {M::MSG_TYPE_LEAVEAREANAME, M::MSG_SUBTYPE_LEAVEAREANAME_ANNOUNCEMENT, NOBODY, HOST, AtLeast(17),
     Call<&M::OnLeaveAreaNameAnnouncement>},
};

const Rule* FindRule(ByteSpan packet) {
    if (packet.size() < CNetwork::SPEC_MSG_HEADER_LENGTH ||
        packet[CNetwork::SPEC_MSG_FLAG] != CNetwork::SPEC_MSG_FLAG_ENABLED)
        return nullptr;
    const uint8_t type = packet[CNetwork::SPEC_MSG_TYPE];
    const uint8_t subtype = packet[CNetwork::SPEC_MSG_SUBTYPE];
    return FindIf(RULES, [&](const Rule& rule) { return rule.type == type && rule.subtype == subtype; });
}

bool HasPermission(int32_t playerSlot, int permission) {
    return Game().GetMultiplayerSettings().GetPermission(playerSlot, permission);
}

bool Admits(From from, int32_t playerSlot) {
    switch (from) {
        case NOBODY: return false;
        case HOST: return PlayerId(playerSlot) == HostId();
        case ANYONE: return true;
        case LEADER: return HasPermission(playerSlot, CGamePermission::LEADER);
        case LEADER_OR_MODIFY:
            return HasPermission(playerSlot, CGamePermission::LEADER) ||
                   HasPermission(playerSlot, CGamePermission::MODIFY_CHARS);
        case PAUSER: return HasPermission(playerSlot, CGamePermission::PAUSING);
    }
    return false;
}

}  // namespace

bool CTavoshMessage::AcceptsMessage(int32_t playerSlot, ByteSpan packet) const {
    const Rule* rule = FindRule(packet);
    // A typed message comes only from a player: the transport's own notices are chat.
    if (!rule || !InSession() || PlayerId(playerSlot) == 0) return false;
    if (!Admits(IsSessionHost() ? rule->onHost : rule->onClient, playerSlot)) return false;

    const ByteSpan payload = packet.subspan(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const bool fits =
        rule->length.exact ? payload.size() == rule->length.payload : payload.size() >= rule->length.payload;
    return fits && (!rule->claim || rule->claim(PlayerId(playerSlot), payload));
}

bool CTavoshMessage::DispatchMessage(int32_t playerSlot, ByteSpan packet) {
    return AcceptsMessage(playerSlot, packet) && FindRule(packet)->handler(*this, playerSlot, packet);
}
