// The host-client layer of a session, for what is shared but is no one object's: clients ask, the host decides and
// announces. Without a session every send answers false.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "net/host/chat_buffer.h"
#include "net/messages/message_subtypes.h"
#include "res/res_ref.h"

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

    static constexpr uint8_t MSG_SUBTYPE_RESOURCE_DEMAND = 'D';
    static constexpr uint8_t MSG_SUBTYPE_TIME_CHANGE = 'c';
    static constexpr uint8_t MSG_SUBTYPE_TIME_SYNCH = 't';

    static constexpr uint8_t SIGNAL_END_MAJOR_EVENT = '1';
    static constexpr uint8_t SIGNAL_SAVE_GAME = '2';
    static constexpr uint8_t SIGNAL_AREA_TRANSITION_CLIENT = '3';
    static constexpr uint8_t SIGNAL_AREA_TRANSITION_COMPLETE = '4';
    static constexpr uint8_t SIGNAL_MPSYNCH = '5';
    static constexpr uint8_t SIGNAL_END_GAME = '6';
    static constexpr uint8_t SIGNAL_ALL_CLIENTS = 'C';
    static constexpr uint8_t SIGNAL_SERVER = 'S';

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

    // A question put to the host, and its answer.
    struct Request {
        bool pending = false;
        bool replyArrived = false;
        uint8_t reply = 0;
    };

    // ---- Objects

    // Tells the other players of a new object, with what they need to make their own copy of it.
    bool ObjectAdd(int32_t id, uint8_t objectType, ByteSpan payload);
    bool ObjectDeleteRequest(int32_t id);
    bool ObjectControlSuggestion(int32_t playerId, int32_t objectId);
    // A client asks the host for control of that object; the host takes it back from whoever has it.
    bool ObjectControlRequest(int32_t objectId);
    // Sends the changes of control that are queued.
    bool ObjectControl();
    // The remote-object table is emptied, on every machine of the session.
    bool ObjectArrayDelete();

    // ---- Resources and progress

    // Waits until the host has sent the resource.
    bool DemandResourceFromServer(const CResRef& name, int type);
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

    // The host's announcements; to everybody where no player is named.
    bool SendFullSettingsToClients(const CString& player = {});
    // Answers the clients' requests for character slots: granted, or not, for one slot or for all.
    bool BroadcastDemandCharacterSlotReply(bool granted, int16_t slot, int32_t player);
    bool SendSettingsNightmareMode(const CString& player = {});
    bool SendArbitrationLockStatus(bool locked);
    bool SendArbitrationLockAllowInput(bool allow);

    bool DemandCharacterSlot(int16_t slot, bool wait, int16_t playerSlot);
    bool UpdateDemandCharacters(bool all, int16_t slot, int32_t progress, bool leaveScreen);
    bool BroadcastUpdateCharacterSlot(bool all, int16_t slot, bool progress);
    // The host has closed the pick-party panel; `pausedBefore` says whether the game stays paused.
    bool CharacterPartyRemovePickPanel(bool pausedBefore);

    // ---- Pause

    // `toggle` says that the pause changed; `lock` keeps the clients from lifting it.
    bool PauseAnnounceStatus(bool hardPaused, bool paused, int32_t playerId, bool acceptOrders, bool toggle, bool lock);
    bool SendPauseRequestToServer(bool acceptOrders, bool pause);
    // A client's rest, which the host starts for everybody.
    bool SendRestRequestToServer(int32_t hitPoints, bool atInn, bool announce, int32_t price);
    // The host's rest, which every client then takes as its own.
    bool RestAnnounceStatus(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price);

    // ---- Time, weather and signals

    // 1 once every player has sent that signal, 0 while some have not, -1 without a session.
    int NonBlockingWaitForSignal(uint8_t type, uint8_t value);
    // Stops waiting for a signal that some players have not sent.
    void KickOutWaitingForSignal();
    // The host sends a resource that a client asked for, from a message of the resource demand kind.
    void OnResourceDemanded(int32_t playerSlot, ByteSpan message);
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
    bool SendMapWorldAnnounceStatus(bool open, int32_t playerId, int16_t parameter);
    // A client asks the host to move the story on to that chapter, or to show that text screen.
    bool SendChapterRequestToServer(uint8_t chapter, const CResRef& text);
    bool SendTextScreenRequestToServer(const CResRef& text);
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
    // Each is asked again on every update until its answer is in.
    uint8_t SendLeaveAreaLuaRequestToServer(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                            const CResRef& parchment);
    uint8_t SendLeaveAreaNameRequestToServer(int32_t creatureId, int32_t regionId, const CResRef& area);
    // A request that is given up: its answer, should one come, is not waited for.
    void CleanLeaveAreaLuaRequest() { m_leaveAreaLuaRequest = {}; }
    void CleanLeaveAreaNameRequest() { m_leaveAreaNameRequest = {}; }
    // The host's moves, announced to the clients.
    bool SendLeaveAreaLuaAnnouncement(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                      const CResRef& parchment);
    bool SendLeaveAreaNameAnnouncement(int32_t creatureId, int32_t regionId, const CResRef& area);
    // A client asks the host to open the world map for a journey from that edge.
    bool SendMapWorldRequestToServer(int16_t edge);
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

    CChatBuffer m_cChatBuffer;

    Applying m_applying;
    bool m_bInBlockingWait = false;
    bool m_bCloseSessionPending = false;
    bool m_bSessionTerminated = false;

    Request m_dialogRequest;
    int32_t m_nDialogReplyCountdown = 0;  // frames until a permission that was not taken up is given back
    Request m_leaveAreaLuaRequest;
    Request m_leaveAreaNameRequest;

    // The one vote on unloading an area that may run at a time.
    struct DeletePoll {
        bool active = false;
        CResRef area;
        uint32_t resendTime = 0;  // in milliseconds
    };
    DeletePoll m_deletePoll;

    bool m_bSynchRequested = false;
    bool m_bSynchReplied = false;
    bool m_bSynchRunning = false;
    bool m_bSynchDone = false;

    bool m_bDroppedPlayersPending = false;
    std::array<int32_t, 6> m_droppedPlayerIds = {};
};
