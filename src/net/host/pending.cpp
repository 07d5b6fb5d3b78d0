#include "foundation/pending.h"
#include "net/host/host_messages.h"

// clang-format off
bool CTavoshMessage::SendSignal(uint8_t type, uint8_t value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendProgressBarStatus(const CProgressBar& bar) { NOT_YET_BUILT(); return {}; }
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
bool CTavoshMessage::WeatherBroadcast(uint16_t state) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendAreaMapNoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceAreaMapNote(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendAreaMapANoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::AnnounceAreaMapANote(const CResRef& area, CPoint point, const CString& text, uint32_t flags, uint32_t strref) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::VersionServer(const CString& player) { NOT_YET_BUILT(); return {}; }

bool CTavoshMessage::PauseAnnounceStatus(bool hardPaused, bool paused, int32_t playerId, bool acceptOrders, bool toggle, bool lock) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendPauseRequestToServer(bool acceptOrders, bool pause) { NOT_YET_BUILT(); return {}; }
int CTavoshMessage::NonBlockingWaitForSignal(uint8_t type, uint8_t value) { NOT_YET_BUILT(); return -1; }
bool CTavoshMessage::SendRestRequestToServer(int32_t hitPoints, bool atInn, bool announce, int32_t price) { NOT_YET_BUILT(); return false; }
bool CTavoshMessage::RestAnnounceStatus(uint8_t dream, int32_t hitPoints, bool atInn, bool announce, int32_t price) { NOT_YET_BUILT(); return false; }
bool CTavoshMessage::RequestClientSignal(uint8_t value) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::MovieAnnounceStatus(const CResRef& movie) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMovieRequestToServer(const CResRef& movie) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMovieEndCreditsToServer() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendMapWorldAnnounceStatus(bool open, int32_t playerId, int16_t parameter) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendReformPartyAnnounceStatus() { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::SendReformPartyRequestToServer() { NOT_YET_BUILT(); return {}; }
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
bool CTavoshMessage::OnSendAreaMapNote(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceAreaMapNote(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendAreaMapANote(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceAreaMapANote(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnProgressBarStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDialogRequestToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDialogReplyFromServer(ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnCancelDialogRequestToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDialogRequestKillOrUse(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnChapterSendRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnChapterAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMovieRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMovieEndCredits(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMovieAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnPauseRequestToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnPauseAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnRequestClientSignal(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSignal(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnTimeSynchBroadcast(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnTimeChangeToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnVersionServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnWeatherBroadcast(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaLuaRequestToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaLuaReplyFromServer(ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaLuaAnnouncement(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaLuaPanicToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaNameRequestToServer(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaNameReplyFromServer(ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnLeaveAreaNameAnnouncement(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendBiography(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceBiography(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendJournalEntry(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceJournalEntry(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendJournalSetQuestDone(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceJournalSetQuestDone(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendJournalDeleteEntry(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceJournalDeleteEntry(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendJournalUserEntry(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceJournalUserEntry(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnSendEntryJournalChange(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnAnnounceJournalEntryChange(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDeleteAreaStartPoll(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDeleteAreaReturnBallot(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnDeleteAreaDeleteArea(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMapWorldRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMapWorldCancelRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMapWorldAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMapWorldAnnounceAreaRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMapWorldAnnounceArea(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMapWorldRevealArea(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnReformPartyRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnReformPartyAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnRestRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnRestAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMultiplayerSynchRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnMultiplayerSynchReply(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnTextScreenSendRequest(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnTextScreenAnnounceStatus(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
bool CTavoshMessage::OnTextScreenCompletion(int32_t playerSlot, ByteSpan packet) { NOT_YET_BUILT(); return {}; }
