// The host-client layer of a session, for what is shared but is no one object's: clients ask, the host decides and
// announces. Without a session every send answers false.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "net/host/chat_buffer.h"
#include "net/messages/message_subtypes.h"
#include "res/res_ref.h"
#include "world/objects/object_id.h"

class CItem;
class CProgressBar;

class CTavoshMessage {
public:
    static constexpr uint8_t MSG_TYPE_AREAMAP = 'A';
    static constexpr uint8_t MSG_TYPE_PROGRESSBAR = 'B';
    static constexpr uint8_t MSG_TYPE_CMESSAGE = 'C';
    static constexpr uint8_t MSG_TYPE_DIALOG = 'D';
    static constexpr uint8_t MSG_TYPE_SWAPITEM = 'I';
    static constexpr uint8_t MSG_TYPE_CHAPTER = 'J';
    static constexpr uint8_t MSG_TYPE_KICK_PLAYER = 'K';
    static constexpr uint8_t MSG_TYPE_MPSETTINGS = 'M';
    static constexpr uint8_t MSG_TYPE_MOVIES = 'N';
    static constexpr uint8_t MSG_TYPE_OBJECT = 'O';
    static constexpr uint8_t MSG_TYPE_PLAYERCHAR = 'P';
    static constexpr uint8_t MSG_TYPE_PAUSING = 'Q';
    static constexpr uint8_t MSG_TYPE_RESOURCE = 'R';
    static constexpr uint8_t MSG_TYPE_SIGNAL = 'S';
    static constexpr uint8_t MSG_TYPE_TIME_SYNCH = 'T';
    static constexpr uint8_t MSG_TYPE_VERSION = 'V';
    static constexpr uint8_t MSG_TYPE_WEATHER = 'W';
    static constexpr uint8_t MSG_TYPE_LEAVEAREALUA = 'X';
    static constexpr uint8_t MSG_TYPE_BIOGRAPHY = 'b';
    static constexpr uint8_t MSG_TYPE_JOURNAL = 'j';
    static constexpr uint8_t MSG_TYPE_DELETEAREA = 'k';
    static constexpr uint8_t MSG_TYPE_MAPWORLD = 'm';
    static constexpr uint8_t MSG_TYPE_CHAR_PARTY = 'p';
    static constexpr uint8_t MSG_TYPE_REFORMPARTY = 'q';
    static constexpr uint8_t MSG_TYPE_RESTING = 'r';
    static constexpr uint8_t MSG_TYPE_MPSYNCH = 's';
    static constexpr uint8_t MSG_TYPE_TEXT_SCREEN = 't';
    static constexpr uint8_t MSG_TYPE_LEAVEAREANAME = 'x';

    using enum MessageSubtype;

    // The subtypes of each type, which name the message.
    static constexpr uint8_t MSG_SUBTYPE_AREAMAP_ADD_NOTE = 'n';
    static constexpr uint8_t MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_NOTE = 'a';
    static constexpr uint8_t MSG_SUBTYPE_AREAMAP_ADD_A_NOTE = '1';
    static constexpr uint8_t MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_A_NOTE = '2';

    static constexpr uint8_t MSG_SUBTYPE_PROGRESSBAR_STATUS = 'S';

    static constexpr uint8_t MSG_SUBTYPE_DIALOG_PERMIT_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_DIALOG_PERMIT_REPLY = 'r';
    static constexpr uint8_t MSG_SUBTYPE_DIALOG_CANCEL_REQUEST = 'C';
    static constexpr uint8_t MSG_SUBTYPE_DIALOG_KILL_OR_USE = 'K';

    static constexpr uint8_t MSG_SUBTYPE_SWAPITEM_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_SWAPITEM_REPLY = 'r';

    static constexpr uint8_t MSG_SUBTYPE_CHAPTER_ADVANCE_REQUEST = 'r';
    static constexpr uint8_t MSG_SUBTYPE_CHAPTER_ADVANCE_ANNOUNCE = 'a';

    static constexpr uint8_t MSG_SUBTYPE_KICK_PLAYER_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_KICK_PLAYER_SERVER_SUPPORT = 'S';
    static constexpr uint8_t MSG_SUBTYPE_KICK_PLAYER_HOOFED_OUT = 'H';

    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_FULLSET = 'S';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_FULLDEMAND = 'D';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_PERMISSION = 'p';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_PLAYER_READY = 'y';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_CHAR_CONTROL = 'c';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_CHAR_READY = 'r';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_GORE_LEVEL = '6';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_IMPORTING = 'i';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_RESTRICT_STORE = '9';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_LISTEN_JOIN = 'j';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_SLOT_STATUS = 's';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_LOCK_REQUEST = 'L';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_LOCK_STATUS = 'l';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_LOCK_ALLOW_INPUT = 'a';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_NIGHTMAREMODE = 'N';
    static constexpr uint8_t MSG_SUBTYPE_MPSETTINGS_DEMAND_NIGHTMAREMODE = 'n';

    static constexpr uint8_t MSG_SUBTYPE_MOVIES_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_MOVIES_ENDCREDITS = 'E';
    static constexpr uint8_t MSG_SUBTYPE_MOVIES_ANNOUNCE = 'A';

    static constexpr uint8_t MSG_SUBTYPE_OBJECT_ADD = 'A';
    static constexpr uint8_t MSG_SUBTYPE_OBJECT_CONTROL_REQUEST = 'c';
    static constexpr uint8_t MSG_SUBTYPE_OBJECT_CONTROL_SUGGESTION = 's';
    static constexpr uint8_t MSG_SUBTYPE_OBJECT_CONTROL = 'C';
    static constexpr uint8_t MSG_SUBTYPE_OBJECT_DELETE_REQUEST = 'd';
    static constexpr uint8_t MSG_SUBTYPE_OBJECT_DELETE = 'D';
    static constexpr uint8_t MSG_SUBTYPE_OBJECT_DELETE_FULL_ARRAY = 'P';

    static constexpr uint8_t MSG_SUBTYPE_PLAYERCHAR_DEMAND_SLOT = 'D';
    static constexpr uint8_t MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY = 'd';
    static constexpr uint8_t MSG_SUBTYPE_PLAYERCHAR_UPDATE_DEMAND = 'U';
    static constexpr uint8_t MSG_SUBTYPE_PLAYERCHAR_UPDATE_REPLY = 'u';

    static constexpr uint8_t MSG_SUBTYPE_PAUSING_PERMIT_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_PAUSING_ANNOUNCE = 'A';

    static constexpr uint8_t MSG_SUBTYPE_RESOURCE_DEMAND = 'D';
    static constexpr uint8_t MSG_SUBTYPE_RESOURCE_REPLY = 'R';
    static constexpr uint8_t MSG_SUBTYPE_RESOURCE_SUGGESTION = 'S';
    static constexpr uint8_t MSG_SUBTYPE_RESOURCE_SENDSERVER = 'C';

    static constexpr uint8_t MSG_SUBTYPE_SIGNAL_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_SIGNAL = 'S';

    static constexpr uint8_t MSG_SUBTYPE_TIME_SYNCH_BROADCAST = 't';
    static constexpr uint8_t MSG_SUBTYPE_TIME_CHANGE = 'c';

    static constexpr uint8_t MSG_SUBTYPE_VERSION_SERVER = 's';

    static constexpr uint8_t MSG_SUBTYPE_WEATHER_BROADCAST = 'w';

    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REPLY = 'r';
    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREALUA_ANNOUNCEMENT = 'A';
    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREALUA_PANIC_REQUEST = 'P';

    static constexpr uint8_t MSG_SUBTYPE_BIOGRAPHY_CHANGE = 'c';
    static constexpr uint8_t MSG_SUBTYPE_BIOGRAPHY_CHANGE_ANNOUNCE = 'C';

    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ADD_ENTRY = 'E';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ANNOUNCE = 'A';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_SET_DONE = 'd';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ANNOUNCE_SETDONE = 'D';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_DELETE_ENTRY = 'r';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ANNOUNCE_DELETEENTRY = 'R';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ADD_USER_ENTRY = 'u';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ANNOUNCE_USER_ENTRY = 'U';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_CHANGE_ENTRY = 'c';
    static constexpr uint8_t MSG_SUBTYPE_JOURNAL_ANNOUNCE_CHANGE = 'C';

    static constexpr uint8_t MSG_SUBTYPE_DELETEAREA_STARTPOLL = 's';
    static constexpr uint8_t MSG_SUBTYPE_DELETEAREA_RETURNBALLOT = 'r';
    static constexpr uint8_t MSG_SUBTYPE_DELETEAREA_DELETEAREA = 'd';

    static constexpr uint8_t MSG_SUBTYPE_MAPWORLD_REQUEST = 'r';
    static constexpr uint8_t MSG_SUBTYPE_MAPWORLD_CANCEL_REQUEST = 'c';
    static constexpr uint8_t MSG_SUBTYPE_MAPWORLD_ANNOUNCE_STATUS = 's';
    static constexpr uint8_t MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREAREQUEST = 'Q';
    static constexpr uint8_t MSG_SUBTYPE_MAPWORLD_ANNOUNCE_AREA = 'a';
    static constexpr uint8_t MSG_SUBTYPE_MAPWORLD_REVEAL_AREA = 'R';

    static constexpr uint8_t MSG_SUBTYPE_CHAR_PARTY_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_CHAR_PARTY_ANNOUNCE = 'A';
    static constexpr uint8_t MSG_SUBTYPE_CHAR_PARTY_REMOVE_PICK_PANEL = 'P';

    static constexpr uint8_t MSG_SUBTYPE_REFORMPARTY_REQUEST = 'r';
    static constexpr uint8_t MSG_SUBTYPE_REFORMPARTY_ANNOUNCE_STATUS = 's';

    static constexpr uint8_t MSG_SUBTYPE_RESTING_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_RESTING_ANNOUNCE = 'A';

    static constexpr uint8_t MSG_SUBTYPE_MPSYNCH_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_MPSYNCH_REPLY = 'P';

    static constexpr uint8_t MSG_SUBTYPE_TEXT_SCREEN_REQUEST = 'r';
    static constexpr uint8_t MSG_SUBTYPE_TEXT_SCREEN_ANNOUNCE = 'a';
    static constexpr uint8_t MSG_SUBTYPE_TEXT_SCREEN_COMPLETION = 'c';

    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REQUEST = 'R';
    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REPLY = 'r';
    static constexpr uint8_t MSG_SUBTYPE_LEAVEAREANAME_ANNOUNCEMENT = 'A';

    static constexpr uint8_t SIGNAL_END_MAJOR_EVENT = '1';
    static constexpr uint8_t SIGNAL_SAVE_GAME = '2';
    static constexpr uint8_t SIGNAL_AREA_TRANSITION_CLIENT = '3';
    static constexpr uint8_t SIGNAL_AREA_TRANSITION_COMPLETE = '4';
    static constexpr uint8_t SIGNAL_MPSYNCH = '5';
    static constexpr uint8_t SIGNAL_END_GAME = '6';
    static constexpr uint8_t SIGNAL_ALL_CLIENTS = 'C';
    static constexpr uint8_t SIGNAL_SERVER = 'S';
    static constexpr int32_t SIGNAL_SECONDSTOMPTIMEOUT = 200;

    // Whose items an item swap moves.
    static constexpr uint8_t SWAP_ITEM_PERSONAL = 'P';
    static constexpr uint8_t SWAP_ITEM_GROUP = 'g';
    static constexpr uint8_t SWAP_ITEM_GROUND = 'G';

    // A player's vote on unloading an area.
    static constexpr uint8_t DELETEAREA_YES_VOTE = 'y';
    static constexpr uint8_t DELETEAREA_NO_VOTE = 'n';
    static constexpr uint8_t DELETEAREA_PENDING_VOTE = 'p';
    static constexpr uint8_t DELETEAREA_EMPTY_VOTE = 'e';

    static constexpr int VERSION_NUM_FIELDS = 3;
    static constexpr int MAX_PLAYER_LENGTH = 32;

    // Each is set while a change that came from the network is applied, so that it is not announced again.
    struct Applying {
        bool m_bApplyingObjectAdd = false;
        bool m_bApplyingObjectDelete = false;
        bool m_bApplyingRest = false;
        bool m_bApplyingJournal = false;
        bool m_bApplyingMapNote = false;
        bool m_bApplyingBiography = false;
        bool m_bApplyingReputationChange = false;
        bool m_bApplyingDrawPoly = false;
    };

    // ---- Objects

    // Tells the other players of a new object, with what they need to make their own copy of it.
    bool ObjectAdd(int32_t id, uint8_t objectType, ByteSpan payload);
    bool ObjectDeleteRequest(int32_t id);
    bool ObjectControlSuggestion(int32_t playerId, int32_t objectId);
    // A client asks the host for control of that object; the host takes it back from whoever has it.
    bool ObjectControlRequest(int32_t objectId);
    // Whether that player may have the object: one the host has offered it, a character whose slot it controls, or
    // another object of the host's.
    bool MayTakeControl(int32_t playerId, RemoteObjectId object) const;
    // The host removes an object on the network's behalf, and tells everybody at the end of the frame.
    bool ObjectDelete(int32_t id);
    // Sends the changes of control that are queued.
    bool ObjectControl();
    // The remote-object table is emptied, on every machine of the session.
    bool ObjectArrayDelete();
    // Asks the machine that owns a container or a character to swap an item ("G" a container or pile, "g" a member's
    // pack, "P" a member's own slot), and waits. `item` goes in, and comes out as what the swap gave back; `index` is
    // the slot that changed, -1 when none did.
    bool SwapItemRequest(uint8_t kind, int32_t objectId, int16_t slot, std::unique_ptr<CItem>& item, int32_t& index,
                         uint16_t value);
    bool SwapItemReply(int32_t playerSlot, uint8_t result, const CItem* item, int32_t index);

    // ---- Resources and progress

    // A client asks the host for the bytes of a shared resource: an area, the game, a store, the world map, or (under
    // any name) the strings that the players have added. With `wait` it takes the answer in, into the working set with
    // `keep`; a caller may send in one call and wait in a later one. False when nothing was sent, when the session
    // ended meanwhile, or when the host has no such resource.
    bool DemandResourceFromServer(const CResRef& name, int type, bool send = true, bool wait = true, bool keep = true);
    // Asks every other player to load that area as well: bits 0-7 of `loadFlags` are the first flag of the load, bit 8
    // the second.
    bool ResourceSuggestLoad(const CResRef& name, int type, uint32_t loadFlags);
    // A client hands the host its copy of a store or a world map.
    bool SendResourceToServer(const CResRef& name, int type);
    bool SendProgressBarStatus(const CProgressBar& bar);

    // ---- Settings and players

    bool SendChatMessage(const CString& text, bool withoutLabel);

    // Lets a joining player compare its version with the host's.
    bool VersionServer(const CString& player);
    // What the player leaves behind is cleared away at the end of the frame.
    void AddDroppedPlayer(int32_t playerId);

    // A client's requests.
    bool SendPermissionToServer(const CString& player, int32_t permission, bool value);
    bool SendPlayerReadyToServer(int32_t playerId, bool ready);
    bool SendCharacterControlToServer(const CString& player, int32_t slot, bool broadcast, bool release);
    bool SendCharacterReadyToServer(int32_t slot, bool ready);
    bool SendCharacterSlotStatusToServer(int16_t slot, uint8_t signal);
    bool SendGoreRequirementToServer(uint32_t gore, uint32_t goreAllowed);
    bool SendImportingOptionToServer(uint8_t option);
    bool SendRestrictStoreOptionToServer(bool restricted);
    bool SendJoinRequestOptionToServer(bool listen);
    bool SendArbitrationLockRequestToServer(uint8_t locked);
    // With `wait`, the answer is taken in before they return; false when the session ended meanwhile.
    bool DemandFullSettingsFromServer(bool wait);
    bool DemandSettingsNightmareMode(bool wait);

    // The host's announcements; to everybody where no player is named.
    bool SendFullSettingsToClients(const CString& player = {});
    // The characters of one slot, or of all, to every other player: as saved party members, or as they are now.
    // `progress` shows it on the loading screen.
    bool BroadcastDemandCharacterSlotReply(bool all, int16_t slot, bool progress);
    bool SendSettingsNightmareMode(const CString& player = {});
    bool SendArbitrationLockStatus(bool locked);
    bool SendArbitrationLockAllowInput(bool allow);

    // With `wait`, a client asks the host and takes the character in; without, it asks the player in that slot.
    bool DemandCharacterSlot(int16_t slot, bool wait, int16_t playerSlot);
    // The character in the slot, when there is one and `present`: as a saved party member to that player, and as it
    // is now to that player or, with an empty name, to everybody.
    bool DemandCharacterSlotReply(const CString& player, int16_t slot, bool present);
    bool UpdateCharacterSlotReply(const CString& player, int16_t slot, bool present);
    // Fetches the state of each character from the player who controls it, waiting for every answer.
    bool UpdateDemandCharacters(bool all, int16_t slot, int32_t progress, bool leaveScreen);
    bool UpdateDemandCharacterSlot(int16_t slot, int32_t playerSlot, bool leaveScreen);
    bool BroadcastUpdateCharacterSlot(bool all, int16_t slot, bool progress);
    // The host has closed the pick-party panel; `pausedBefore` says whether the game stays paused.
    bool CharacterPartyRemovePickPanel(bool pausedBefore);
    // On the host the player goes at once; a client asks the host. Never the host itself.
    bool KickPlayerRequest(const CString& player);
    // Tells every other client which player is being put out.
    bool KickPlayerServerSupport(const CString& player);

    // ---- Pause

    // `toggle` says that the pause changed; `lock` keeps the clients from lifting it.
    bool PauseAnnounceStatus(bool hardPaused, bool paused, int32_t playerId, bool acceptOrders, bool toggle, bool lock);
    bool SendPauseRequestToServer(bool acceptOrders, bool pause);
    // A client's rest, which the host starts for everybody.
    bool SendRestRequestToServer(int32_t hitPoints, bool atInn, bool announce, int32_t price);
    // The host's rest, which every client then takes as its own.
    bool RestAnnounceStatus(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price);

    // ---- Time, weather and signals

    // 1 once every player awaited has sent that signal, 0 while some have not, -1 without a session. A client awaits
    // the host; the host, in class SIGNAL_SERVER, every client. Call it once a frame.
    int NonBlockingWaitForSignal(uint8_t type, uint8_t value);
    // The same, pumping the network itself until all have signalled (true) or the session ends (false).
    bool WaitForSignal(uint8_t type, uint8_t value);
    // Throws out the first player awaited who has not sent that signal; a client asks the host to. -1 without a
    // session.
    int KickOutWaitingForSignal(uint8_t type, uint8_t value);
    // Drops every queued signal of that class and id, and packs the others at the front of the ring.
    bool RemoveSignalsFromQueue(uint8_t type, uint8_t value);
    // The wait's time-out, from the options, when they are loaded.
    void SetSignalDefaultSecondsToTimeout();
    // The host asks every client for that signal.
    bool RequestClientSignal(uint8_t value);
    // Takes one received message of that type and subtype out of the queue, from the first player who sent one, and
    // names that player's slot; empty when none waits.
    Bytes PollSpecificMessageType(uint8_t type, uint8_t subtype, int32_t& playerSlot);

    bool TimeChangeToServer(uint32_t ticks);
    bool TimeSynchBroadcast(uint32_t time, bool jump);
    bool SendSignal(uint8_t type, uint8_t value);
    bool WeatherBroadcast(uint16_t state);

    // ---- Journal and map notes

    bool SendJournalEntryToServer(uint32_t strref, int32_t chapter, int32_t time, uint16_t type);
    bool AnnounceJournalEntry(uint32_t strref, int32_t chapter, int32_t time, uint16_t type);
    bool SendJournalSetQuestDoneToServer(uint32_t strref);
    bool AnnounceJournalSetQuestDone(uint32_t strref);
    bool SendJournalDeleteEntryToServer(uint32_t strref);
    bool AnnounceJournalDeleteEntry(uint32_t strref);
    bool SendJournalUserEntry(const CString& text, uint8_t mask, int32_t chapter, int32_t time, uint32_t position,
                              uint16_t type, uint32_t strref);
    bool AnnounceJournalUserEntry(const CString& text, uint8_t mask, int32_t chapter, int32_t time, uint32_t position,
                                  uint16_t type, uint32_t strref);
    bool SendJournalEntryChangeToServer(const CString& text, uint8_t mask, int32_t chapter, uint32_t position);
    bool AnnounceJournalEntryChange(const CString& text, uint8_t mask, int32_t chapter, uint32_t position);

    bool SendAreaMapNoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags,
                                 uint32_t strref);
    bool AnnounceAreaMapNote(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref);
    bool SendAreaMapANoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags,
                                  uint32_t strref);
    bool AnnounceAreaMapANote(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref);

    // ---- Movies, chapters, the world map and the party

    bool MovieAnnounceStatus(const CResRef& movie);
    bool SendMovieRequestToServer(const CResRef& movie);
    bool SendMovieEndCreditsToServer();
    bool SendMapWorldAnnounceStatus(bool open, int32_t playerId, int32_t parameter);
    // A client asks the host to move the story on to that chapter, or to show that text screen.
    bool SendChapterRequestToServer(uint8_t chapter, const CResRef& text);
    bool SendTextScreenRequestToServer(const CResRef& text);
    // The host's chapter or text screen, which every client then shows; and the word that every player has read the
    // text screen to its end.
    bool ChapterAnnounceStatus(uint8_t chapter, const CResRef& text);
    bool TextScreenAnnounceStatus(const CResRef& text);
    bool TextScreenCompletion();
    // An area of the world map is shown or hidden, for the other players.
    bool SendMapWorldRevealArea(const CResRef& area, bool reveal);
    bool SendReformPartyAnnounceStatus();
    // A client asks the host to let the party be chosen anew.
    bool SendReformPartyRequestToServer();
    // The host's order of the party and of those who wait to join, to everybody.
    bool CharacterPartyOrderAnnounce();
    // The biography of the character in that slot.
    bool SendBiographyToServer(uint8_t slot, const CString& text);
    bool AnnounceBiography(uint8_t slot, const CString& text);

    // ---- Unloading areas and synchronising

    // The host asks every player whether the area may go; `resend` repeats the question to those who have not said.
    bool DeleteAreaStartPoll(const CResRef& area, bool resend);
    bool DeleteAreaBallotComplete() const;
    // True when every player agreed.
    bool DeleteAreaBallotResult() const;
    // A client's vote, under the area's name as the host wrote it.
    bool DeleteAreaReturnBallot(const CString& area, bool agree);
    // The host's decision, to everybody.
    bool DeleteAreaDeleteArea(const CResRef& area, bool unload);
    void CancelDeleteAreaPoll();
    bool MultiplayerSynchReply();
    // A client's script has reached the point at which every machine waits for the others.
    bool MultiplayerSynchRequest();

    // ---- Dialogue, travel and rest

    // The answers to a request to leave an area: refused, or no session; granted, and the host moves everybody; not
    // answered yet; the host has the area loaded, so the move is the asker's own; the host is busy, so ask again.
    enum TravelAnswer : uint8_t {
        TRAVEL_REFUSED = 0,
        TRAVEL_HOST_MOVES = 1,
        TRAVEL_WAITING = 2,
        TRAVEL_MOVE_LOCALLY = 3,
        TRAVEL_HOST_BUSY = 4,
    };
    static constexpr uint8_t LEAVEAREALUA_REQUESTPENDING = TRAVEL_WAITING;
    static constexpr uint8_t LEAVEAREALUA_DONTCARE = TRAVEL_MOVE_LOCALLY;
    static constexpr uint8_t LEAVEAREALUA_ASKAGAINLATERYOUTOOL = TRAVEL_HOST_BUSY;
    static constexpr uint8_t LEAVEAREANAME_REQUESTPENDING = TRAVEL_WAITING;
    static constexpr uint8_t LEAVEAREANAME_DONTCARE = TRAVEL_MOVE_LOCALLY;
    // Each is asked again on every update until its answer is in.
    uint8_t SendLeaveAreaLuaRequestToServer(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                            const CResRef& parchment);
    uint8_t SendLeaveAreaNameRequestToServer(int32_t creatureId, int32_t regionId, const CResRef& area);
    // A request that is given up: its answer, should one come, is not waited for.
    void CleanLeaveAreaLuaRequest() {
        m_bLeaveAreaLuaRequestPending = m_bLeaveAreaLuaReplyArrived = false;
        m_nLeaveAreaLuaReply = 0;
    }
    void CleanLeaveAreaNameRequest() {
        m_bLeaveAreaNameRequestPending = m_bLeaveAreaNameReplyArrived = false;
        m_nLeaveAreaNameReply = 0;
    }
    // The host's moves, announced to the clients.
    bool SendLeaveAreaLuaAnnouncement(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                      const CResRef& parchment);
    bool SendLeaveAreaNameAnnouncement(int32_t creatureId, int32_t regionId, const CResRef& area);
    // A client asks the host to open the world map for a journey from that edge.
    bool SendMapWorldRequestToServer(int32_t edge);
    // The client that leads a journey on the world map gives it up.
    bool SendMapWorldCancelRequestToServer();
    // The journey that the client that leads it chose, for the host to run; the host's announcement of the journey,
    // which every client then makes.
    bool SendMapWorldAnnounceAreaRequest(const CResRef& area, int32_t link, const CString& entry, int16_t facing,
                                         bool encounter, uint32_t time);
    bool SendMapWorldAnnounceArea(const CResRef& area, int32_t link, const CString& entry, int16_t facing,
                                  bool encounter, uint32_t time);

    // The answers to a request to hold a conversation, besides granted (1) and refused or no session (0).
    static constexpr uint8_t DIALOG_REQUESTPENDING = 2;
    static constexpr uint8_t DIALOG_NOT_PERMITTED = 3;
    // Asked again on every tick while it answers DIALOG_REQUESTPENDING; `byPlayer` for one that the player began.
    uint8_t SendDialogRequestToServer(bool byPlayer);
    // A move of the whole party that the host carries out a little later, whatever the party is doing.
    bool SendLeaveAreaLuaPanicToServer(CPoint point, int16_t facing, const CString& area, const CString& parchment);
    // The order of the party and the overflow has changed here: the host announces it, a client asks for it.
    bool CharacterPartyOrderRequest();
    // The host takes back a conversation lock that was granted but not used.
    bool DialogRequestKillOrUse();
    // Gives back a granted or pending request to hold a conversation.
    bool CancelDialogRequestToServer();

    // ---- Receiving

    // Hands a received typed message (from its first byte, the 0xFF) to its handler, when the catalogue has its type
    // and subtype, this machine takes it in its role, its sender may send it, and it is long enough. Whoever takes
    // messages in goes through here, so that no handler has to judge the sender itself. False when it is refused.
    bool DispatchMessage(int32_t playerSlot, ByteSpan packet);
    // Whether DispatchMessage would hand it on.
    bool AcceptsMessage(int32_t playerSlot, ByteSpan packet) const;
    // While this machine waits for an answer of its own, it serves the requests that would leave others waiting for it.
    void HandleBlockingMessages();
    // What the players who have left owned is cleared away, on the host.
    void PurgeDroppedPlayers();

    // The handlers of the catalogue, each of its message. The sender's slot, not any id in the payload, says who sent
    // it; the packet is the whole message, header included. Each answers whether it applied the message.

    bool OnSendAreaMapNote(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceAreaMapNote(int32_t playerSlot, ByteSpan packet);
    bool OnSendAreaMapANote(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceAreaMapANote(int32_t playerSlot, ByteSpan packet);
    bool OnProgressBarStatus(int32_t playerSlot, ByteSpan packet);

    bool OnDialogRequestToServer(int32_t playerSlot, ByteSpan packet);
    bool OnDialogReplyFromServer(ByteSpan packet);
    bool OnCancelDialogRequestToServer(int32_t playerSlot, ByteSpan packet);
    bool OnDialogRequestKillOrUse(int32_t playerSlot, ByteSpan packet);

    bool OnSwapItemRequest(int32_t playerSlot, ByteSpan packet);
    // Never dispatched: the request that waits for it takes it from the transport. Gives the result, 1 when the swap
    // was made, and reads what came back into `item` and `index`.
    uint8_t OnSwapItemReply(ByteSpan packet, std::unique_ptr<CItem>& item, int32_t& index);
    bool OnChapterSendRequest(int32_t playerSlot, ByteSpan packet);
    bool OnChapterAnnounceStatus(int32_t playerSlot, ByteSpan packet);

    bool OnKickPlayerRequest(int32_t playerSlot, ByteSpan packet);
    bool OnKickPlayerServerSupport(int32_t playerSlot, ByteSpan packet);
    bool OnKickPlayerHoofedOut(int32_t playerSlot);

    bool OnSettingsFullSet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsFullDemanded(int32_t playerSlot);
    bool OnSettingsPermissionSet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsPlayerReadySet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsCharacterControlSet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsCharacterReadySet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsGoreRequirement(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsImportingOptionSet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsRestrictStoreOptionSet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsJoinRequestOptionSet(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsCharacterSlotStatus(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsArbitrationLockRequest(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsArbitrationLockStatus(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsArbitrationLockAllowInput(int32_t playerSlot, ByteSpan packet);
    bool OnSettingsNightmareMode(int32_t playerSlot, ByteSpan packet);
    bool OnDemandSettingsNightmareMode(int32_t playerSlot);

    bool OnMovieRequest(int32_t playerSlot, ByteSpan packet);
    bool OnMovieEndCredits(int32_t playerSlot, ByteSpan packet);
    bool OnMovieAnnounceStatus(int32_t playerSlot, ByteSpan packet);

    bool OnObjectAdd(int32_t playerSlot, ByteSpan packet);
    bool OnObjectControlRequest(int32_t playerSlot, ByteSpan packet);
    bool OnObjectControlSuggestion(int32_t playerSlot, ByteSpan packet);
    bool OnObjectControl(int32_t playerSlot, ByteSpan packet);
    bool OnObjectDeleteRequest(int32_t playerSlot, ByteSpan packet);
    bool OnObjectDelete(int32_t playerSlot, ByteSpan packet);
    bool OnObjectArrayDelete(int32_t playerSlot, ByteSpan packet);

    bool OnDemandCharacterSlot(int32_t playerSlot, ByteSpan packet);
    bool OnDemandCharacterSlotReply(int32_t playerSlot, ByteSpan packet);
    bool OnUpdateDemandCharacterSlot(int32_t playerSlot, ByteSpan packet);
    bool OnUpdateCharacterSlotReply(int32_t playerSlot, ByteSpan packet);

    bool OnPauseRequestToServer(int32_t playerSlot, ByteSpan packet);
    bool OnPauseAnnounceStatus(int32_t playerSlot, ByteSpan packet);

    // The host sends a resource that a client asked for.
    bool OnResourceDemanded(int32_t playerSlot, ByteSpan packet);
    // A client installs what the host sent, in the working set with `keep`.
    bool OnResourceReply(ByteSpan packet, bool keep);
    bool OnResourceSuggestLoad(int32_t playerSlot, ByteSpan packet);
    bool OnSendResourceToServer(int32_t playerSlot, ByteSpan packet);

    bool OnRequestClientSignal(int32_t playerSlot, ByteSpan packet);
    bool OnSignal(int32_t playerSlot, ByteSpan packet);
    bool OnTimeSynchBroadcast(int32_t playerSlot, ByteSpan packet);
    bool OnTimeChangeToServer(int32_t playerSlot, ByteSpan packet);
    bool OnVersionServer(int32_t playerSlot, ByteSpan packet);
    bool OnWeatherBroadcast(int32_t playerSlot, ByteSpan packet);

    bool OnLeaveAreaLuaRequestToServer(int32_t playerSlot, ByteSpan packet);
    bool OnLeaveAreaLuaReplyFromServer(ByteSpan packet);
    bool OnLeaveAreaLuaAnnouncement(int32_t playerSlot, ByteSpan packet);
    bool OnLeaveAreaLuaPanicToServer(int32_t playerSlot, ByteSpan packet);
    bool OnLeaveAreaNameRequestToServer(int32_t playerSlot, ByteSpan packet);
    bool OnLeaveAreaNameReplyFromServer(ByteSpan packet);
    bool OnLeaveAreaNameAnnouncement(int32_t playerSlot, ByteSpan packet);

    bool OnSendBiography(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceBiography(int32_t playerSlot, ByteSpan packet);
    bool OnSendJournalEntry(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceJournalEntry(int32_t playerSlot, ByteSpan packet);
    bool OnSendJournalSetQuestDone(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceJournalSetQuestDone(int32_t playerSlot, ByteSpan packet);
    bool OnSendJournalDeleteEntry(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceJournalDeleteEntry(int32_t playerSlot, ByteSpan packet);
    bool OnSendJournalUserEntry(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceJournalUserEntry(int32_t playerSlot, ByteSpan packet);
    bool OnSendEntryJournalChange(int32_t playerSlot, ByteSpan packet);
    bool OnAnnounceJournalEntryChange(int32_t playerSlot, ByteSpan packet);

    bool OnDeleteAreaStartPoll(int32_t playerSlot, ByteSpan packet);
    bool OnDeleteAreaReturnBallot(int32_t playerSlot, ByteSpan packet);
    bool OnDeleteAreaDeleteArea(int32_t playerSlot, ByteSpan packet);

    bool OnMapWorldRequest(int32_t playerSlot, ByteSpan packet);
    bool OnMapWorldCancelRequest(int32_t playerSlot, ByteSpan packet);
    bool OnMapWorldAnnounceStatus(int32_t playerSlot, ByteSpan packet);
    bool OnMapWorldAnnounceAreaRequest(int32_t playerSlot, ByteSpan packet);
    bool OnMapWorldAnnounceArea(int32_t playerSlot, ByteSpan packet);
    bool OnMapWorldRevealArea(int32_t playerSlot, ByteSpan packet);

    bool OnCharacterPartyOrderRequest(int32_t playerSlot, ByteSpan packet);
    bool OnCharacterPartyOrderAnnounce(int32_t playerSlot, ByteSpan packet);
    bool OnCharacterPartyRemovePickPanel(int32_t playerSlot, ByteSpan packet);
    bool OnReformPartyRequest(int32_t playerSlot, ByteSpan packet);
    bool OnReformPartyAnnounceStatus(int32_t playerSlot, ByteSpan packet);
    bool OnRestRequest(int32_t playerSlot, ByteSpan packet);
    bool OnRestAnnounceStatus(int32_t playerSlot, ByteSpan packet);
    bool OnMultiplayerSynchRequest(int32_t playerSlot, ByteSpan packet);
    bool OnMultiplayerSynchReply(int32_t playerSlot, ByteSpan packet);
    bool OnTextScreenSendRequest(int32_t playerSlot, ByteSpan packet);
    bool OnTextScreenAnnounceStatus(int32_t playerSlot, ByteSpan packet);
    bool OnTextScreenCompletion(int32_t playerSlot, ByteSpan packet);

    // A line of chat: any message that does not begin with 0xFF.
    bool OnChatMessage(int32_t playerSlot, ByteSpan packet);

    CChatBuffer m_cChatBuffer;

    Applying m_applying;
    bool m_bInBlockingWait = false;
    bool m_bCloseSessionPending = false;
    bool m_bSessionTerminated = false;

    // Signals that have come and are not yet waited for, in a ring.
    static constexpr uint8_t SIGNAL_QUEUE_SIZE = 24;
    static constexpr uint8_t NO_SIGNAL_PLAYER = 0xFF;
    uint8_t m_nSignalQueueSize = SIGNAL_QUEUE_SIZE;
    uint8_t m_nSignalQueueHead = 0;
    uint8_t m_nSignalQueueTail = 0;
    std::array<uint8_t, SIGNAL_QUEUE_SIZE> m_signalPlayer = FilledWith<SIGNAL_QUEUE_SIZE>(NO_SIGNAL_PLAYER);
    std::array<uint8_t, SIGNAL_QUEUE_SIZE> m_signalType = {};
    std::array<uint8_t, SIGNAL_QUEUE_SIZE> m_signalValue = {};
    int32_t m_nSignalSecondsToTimeout = SIGNAL_SECONDSTOMPTIMEOUT;

    bool m_bDialogRequestPending = false;
    bool m_bDialogReplyArrived = false;
    uint8_t m_nDialogReply = 0;
    int32_t m_nDialogReplyCountdown = 0;  // frames until a permission that was not taken up is given back
    bool m_bLeaveAreaLuaRequestPending = false;
    bool m_bLeaveAreaLuaReplyArrived = false;
    uint8_t m_nLeaveAreaLuaReply = 0;
    bool m_bLeaveAreaNameRequestPending = false;
    bool m_bLeaveAreaNameReplyArrived = false;
    uint8_t m_nLeaveAreaNameReply = 0;

    // The one vote on unloading an area that may run at a time, with one vote for each player slot and the player who
    // held the slot when it opened.
    bool m_bDeleteAreaPollOpen = false;
    CResRef m_sDeleteAreaName;
    uint32_t m_nDeleteAreaPollDeadline = 0;  // in milliseconds: the question is put again after it
    std::array<uint8_t, 6> m_deleteAreaVotes = FilledWith<6>(DELETEAREA_EMPTY_VOTE);
    std::array<int32_t, 6> m_deleteAreaVoterIds = {};

    bool m_bSynchRequested = false;
    bool m_bSynchReplied = false;
    bool m_bSynchRunning = false;
    bool m_bSynchDone = false;
    uint8_t m_nSynchRequester = NO_SIGNAL_PLAYER;  // the last to ask
    uint8_t m_nSynchRequesters = 0;                // a bit for each slot whose player waits for the answer

    // Which of the host's values this client's differs in (1 the version text, 3 the frame rate, 4 the arena flag).
    bool m_bVersionMismatch = false;
    CString m_sVersionLocal;
    CString m_sVersionRemote;
    uint8_t m_nVersionMismatchKind = 0;

    bool m_bDroppedPlayersPending = false;
    std::array<int32_t, 6> m_droppedPlayerIds = {};

    // Objects the host has told a player to ask for.
    struct ControlOffer {
        int32_t playerId = 0;
        RemoteObjectId object;

        bool operator==(const ControlOffer&) const = default;
    };
    std::vector<ControlOffer> m_controlOffers;

    // The player each character slot was last asked of, until it answers: its answer is taken even when it does not
    // control the slot.
    std::array<int32_t, 6> m_characterAskedOf = {};

private:
    // The lowest slot awaited that has not sent that signal, or -1.
    int FirstMissingSignal(uint8_t type, uint8_t value) const;
    // Moves a signal that the player has sent from the transport into the ring; false when none waits.
    bool TakeWaitingSignal(int playerSlot);
    // Leaves the session whose host differs in that: false.
    bool VersionMismatch(uint8_t kind, const CString& host, const CString& own);
    // Until that player's message of the type has come; false when the session ended first, or with `untilGone` the
    // player left.
    bool WaitForReply(const CString& from, uint8_t type, uint8_t subtype, bool untilGone = false);
    bool AwaitCharacterUpdate(int16_t slot, int32_t playerSlot, bool leaveScreen, bool mayKick);

    template <size_t N>
    static constexpr std::array<uint8_t, N> FilledWith(uint8_t value) {
        std::array<uint8_t, N> values;
        values.fill(value);
        return values;
    }
};
