#include "foundation/pending.h"
#include "net/host/host_messages.h"

// clang-format off
bool CTavoshMessage::ObjectAdd(int32_t id, uint8_t objectType, ByteSpan payload) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectDeleteRequest(int32_t id) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendSignal(uint8_t type, uint8_t value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DemandResourceFromServer(const CResRef& name, int type) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendProgressBarStatus(const CProgressBar& bar) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendPermissionToServer(const CString& player, int32_t permission, bool value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendPlayerReadyToServer(int32_t playerId, bool ready) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendCharacterControlToServer(const CString& player, int32_t slot, bool broadcast, bool release) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendCharacterReadyToServer(int32_t slot, bool ready) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendCharacterSlotStatusToServer(int16_t slot, uint8_t signal) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendGoreRequirementToServer(uint32_t gore, uint32_t goreAllowed) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendImportingOptionToServer(uint8_t option) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendRestrictStoreOptionToServer(bool restricted) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJoinRequestOptionToServer(bool listen) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendFullSettingsToClients(const CString& player) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendSettingsNightmareMode(const CString& player) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendArbitrationLockStatus(bool locked) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendArbitrationLockAllowInput(bool allow) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DemandCharacterSlot(int16_t slot, bool wait, int16_t playerSlot) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::UpdateDemandCharacters(bool all, int16_t slot, int32_t progress, bool leaveScreen) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::BroadcastUpdateCharacterSlot(bool all, int16_t slot, bool progress) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectControlSuggestion(int32_t playerId, int32_t objectId) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJournalEntryToServer(uint32_t strref, int32_t chapter, int32_t time, uint16_t type) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceJournalEntry(uint32_t strref, int32_t chapter, int32_t time, uint16_t type) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJournalSetQuestDoneToServer(uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceJournalSetQuestDone(uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJournalDeleteEntryToServer(uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceJournalDeleteEntry(uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJournalUserEntry(const CString& text, uint8_t mask, int32_t chapter, int32_t time, uint32_t position, uint16_t type, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceJournalUserEntry(const CString& text, uint8_t mask, int32_t chapter, int32_t time, uint32_t position, uint16_t type, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendJournalEntryChangeToServer(const CString& text, uint8_t mask, int32_t chapter, uint32_t position) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceJournalEntryChange(const CString& text, uint8_t mask, int32_t chapter, uint32_t position) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendChatMessage(const CString& text, bool withoutLabel) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::WeatherBroadcast(uint16_t state) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendAreaMapNoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceAreaMapNote(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendAreaMapANoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceAreaMapANote(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::VersionServer(const CString& player) { NOT_YET_BUILT(); return {}; }

void CChatBuffer::ClearMessages() { NOT_YET_BUILT(); }
void CChatBuffer::UpdateTextDisplay() { NOT_YET_BUILT(); }
bool CTavoshMessage::PauseAnnounceStatus(bool hardPaused, bool paused, int32_t playerId, bool acceptOrders, bool toggle, bool lock) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendPauseRequestToServer(bool acceptOrders, bool pause) { NOT_YET_BUILT(); return {}; }
int CTavoshMessage::NonBlockingWaitForSignal(uint8_t type, uint8_t value) { NOT_YET_BUILT(); return -1; }
Bytes CTavoshMessage::PollSpecificMessageType(uint8_t type, uint8_t subtype, int32_t& playerSlot) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::BroadcastDemandCharacterSlotReply(bool, int16_t, int32_t) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendRestRequestToServer(int32_t hitPoints, bool atInn, bool announce, int32_t price) { NOT_YET_BUILT(); return false; }
bool CTavoshMessage::RestAnnounceStatus(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price) { NOT_YET_BUILT(); return false; }
bool CTavoshMessage::ObjectControlRequest(int32_t objectId) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectControl() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::ObjectArrayDelete() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CharacterPartyRemovePickPanel(bool pausedBefore) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::RequestClientSignal(uint8_t value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::MovieAnnounceStatus(const CResRef& movie) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMovieRequestToServer(const CResRef& movie) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMovieEndCreditsToServer() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldAnnounceStatus(bool open, int32_t playerId, int16_t parameter) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendReformPartyAnnounceStatus() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendReformPartyRequestToServer() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CharacterPartyOrderAnnounce() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendBiographyToServer(uint8_t slot, const CString& text) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceBiography(uint8_t slot, const CString& text) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DeleteAreaStartPoll(const CResRef& area, bool resend) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DeleteAreaBallotComplete() const { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DeleteAreaBallotResult() const { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DeleteAreaDeleteArea(const CResRef& area, bool unload) { NOT_YET_BUILT(); return {}; }
void CTavoshMessage::CancelDeleteAreaPoll() { NOT_YET_BUILT(); }
bool CTavoshMessage::MultiplayerSynchReply() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::MultiplayerSynchRequest() { NOT_YET_BUILT(); return {}; }
uint8_t CTavoshMessage::SendDialogRequestToServer(bool byPlayer) { NOT_YET_BUILT(); return 1; }
bool CTavoshMessage::SendLeaveAreaLuaPanicToServer(CPoint point, int16_t facing, const CString& area, const CString& parchment) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CharacterPartyOrderRequest() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::DialogRequestKillOrUse() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::CancelDialogRequestToServer() { NOT_YET_BUILT(); return {}; }
uint8_t CTavoshMessage::SendLeaveAreaLuaRequestToServer(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area, const CResRef& parchment) { NOT_YET_BUILT(); return TRAVEL_REFUSED; }
uint8_t CTavoshMessage::SendLeaveAreaNameRequestToServer(int32_t creatureId, int32_t regionId, const CResRef& area) { NOT_YET_BUILT(); return TRAVEL_REFUSED; }
bool CTavoshMessage::SendLeaveAreaLuaAnnouncement(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area, const CResRef& parchment) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendLeaveAreaNameAnnouncement(int32_t creatureId, int32_t regionId, const CResRef& area) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldRequestToServer(int16_t edge) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendChapterRequestToServer(uint8_t chapter, const CResRef& text) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendTextScreenRequestToServer(const CResRef& text) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldRevealArea(const CResRef& area, bool reveal) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldCancelRequestToServer() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldAnnounceAreaRequest(const CResRef& area, int32_t link, const CString& entry, int16_t facing, bool encounter, uint32_t time) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldAnnounceArea(const CResRef& area, int32_t link, const CString& entry, int16_t facing, bool encounter, uint32_t time) { NOT_YET_BUILT(); return {}; }
void CTavoshMessage::KickOutWaitingForSignal() { NOT_YET_BUILT(); }
void CTavoshMessage::OnResourceDemanded(int32_t playerSlot, ByteSpan message) { NOT_YET_BUILT(); }
