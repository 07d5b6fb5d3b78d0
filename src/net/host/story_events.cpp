// CTavoshMessage: the events that take every player out of the world at once: a new chapter, a text screen, a movie,
// the party's reform. A client asks; the host starts the event, or keeps it in the world screen while the world is
// busy, and announces it; every client follows.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/front/chapter_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"

namespace {

struct ChapterChange {
    uint8_t chapter = 0;
    CResRef text;  // the chapter's text; none only moves the count on

    static void Fields(auto& io, auto& self) { io(self.chapter, Counted<uint8_t>(self.text)); }
};

// A text screen or a movie.
struct NamedEvent {
    CResRef name;

    static void Fields(auto& io, auto& self) { io(Counted<uint8_t>(self.name)); }
};

struct ReformAnnouncement {
    uint8_t unused = 1;

    static void Fields(auto& io, auto& self) { io(self.unused); }
};

bool ToHost(uint8_t type, uint8_t subtype, const Bytes& payload) {
    const CString host = Network().GetHostName();
    return IsSessionClient() && !host.IsEmpty() &&
           Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, type, subtype, payload);
}

bool ToAll(uint8_t type, uint8_t subtype, const Bytes& payload) {
    return IsSessionHost() && Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                                            type, subtype, payload);
}

CScreenWorld* World() { return g_pTavoshMivrel->GetEngineWorld(); }

bool WorldBusy() { return World() && World()->IsWorldBusy(); }

// The day and night cycle starts these on the host itself, whatever a client asks.
bool IsDayOrNightMovie(const CResRef& movie) {
    const std::string_view name = movie.View();
    return name.starts_with(CZorbelin::DAWN_MOVIE) || name.starts_with(CZorbelin::DUSK_MOVIE);
}

CScreenChapter* ShowChapterScreen() {
    CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter();
    if (chapter) g_pTavoshMivrel->SelectEngine(chapter);
    return chapter;
}

}  // namespace

// ---- Chapters

bool CTavoshMessage::SendChapterRequestToServer(uint8_t chapter, const CResRef& text) {
    return ToHost(MSG_TYPE_CHAPTER, MSG_SUBTYPE_CHAPTER_ADVANCE_REQUEST, WritePayload(ChapterChange{chapter, text}));
}

bool CTavoshMessage::ChapterAnnounceStatus(uint8_t chapter, const CResRef& text) {
    return ToAll(MSG_TYPE_CHAPTER, MSG_SUBTYPE_CHAPTER_ADVANCE_ANNOUNCE, WritePayload(ChapterChange{chapter, text}));
}

bool CTavoshMessage::OnChapterSendRequest(int32_t, ByteSpan packet) {
    ChapterChange change;
    if (!ReadPayload(packet, change)) return false;
    // Only a chapter after the current one is ever started.
    if (change.chapter <= Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL)) return false;
    if (WorldBusy()) {
        World()->SetPendingChapterChange(change.chapter, change.text);
    } else if (CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter()) {
        chapter->StartChapterMultiplayerHost(change.chapter, change.text);
    }
    return true;
}

bool CTavoshMessage::OnChapterAnnounceStatus(int32_t, ByteSpan packet) {
    ChapterChange change;
    if (!ReadPayload(packet, change)) return false;
    if (CVariable* chapter = Game().GetVariables().FindKey(CZorGame::CHAPTER_GLOBAL))
        chapter->m_nValue = change.chapter;
    if (!change.text.IsValid()) return true;
    if (CScreenChapter* chapter = ShowChapterScreen()) chapter->StartChapter(change.text);
    return true;
}

// ---- Text screens

bool CTavoshMessage::SendTextScreenRequestToServer(const CResRef& text) {
    return ToHost(MSG_TYPE_TEXT_SCREEN, MSG_SUBTYPE_TEXT_SCREEN_REQUEST, WritePayload(NamedEvent{text}));
}

bool CTavoshMessage::TextScreenAnnounceStatus(const CResRef& text) {
    return ToAll(MSG_TYPE_TEXT_SCREEN, MSG_SUBTYPE_TEXT_SCREEN_ANNOUNCE, WritePayload(NamedEvent{text}));
}

bool CTavoshMessage::TextScreenCompletion() {
    return ToAll(MSG_TYPE_TEXT_SCREEN, MSG_SUBTYPE_TEXT_SCREEN_COMPLETION, {});
}

bool CTavoshMessage::OnTextScreenSendRequest(int32_t, ByteSpan packet) {
    NamedEvent text;
    if (!ReadPayload(packet, text)) return false;
    if (WorldBusy()) {
        World()->SetPendingTextScreenChange(text.name);
    } else if (CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter()) {
        chapter->StartTextScreenMultiplayerHost(text.name);
    }
    return true;
}

bool CTavoshMessage::OnTextScreenAnnounceStatus(int32_t, ByteSpan packet) {
    NamedEvent text;
    if (!ReadPayload(packet, text)) return false;
    // With nothing to show, this client is through with it at once.
    if (!text.name.IsValid()) return SendSignal(SIGNAL_SERVER, SIGNAL_END_MAJOR_EVENT);
    if (CScreenChapter* chapter = ShowChapterScreen()) chapter->StartTextScreen(text.name.GetResRefStr());
    return true;
}

bool CTavoshMessage::OnTextScreenCompletion(int32_t, ByteSpan) {
    CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter();
    if (!chapter) return false;
    chapter->m_bRelease = true;
    return true;
}

// ---- Movies

bool CTavoshMessage::SendMovieRequestToServer(const CResRef& movie) {
    return ToHost(MSG_TYPE_MOVIES, MSG_SUBTYPE_MOVIES_REQUEST, WritePayload(NamedEvent{movie}));
}

bool CTavoshMessage::MovieAnnounceStatus(const CResRef& movie) {
    return ToAll(MSG_TYPE_MOVIES, MSG_SUBTYPE_MOVIES_ANNOUNCE, WritePayload(NamedEvent{movie}));
}

bool CTavoshMessage::SendMovieEndCreditsToServer() {
    return ToHost(MSG_TYPE_MOVIES, MSG_SUBTYPE_MOVIES_ENDCREDITS, {});
}

bool CTavoshMessage::OnMovieRequest(int32_t, ByteSpan packet) {
    NamedEvent movie;
    if (!ReadPayload(packet, movie) || IsDayOrNightMovie(movie.name) || !World()) return false;
    if (WorldBusy()) {
        World()->SetPendingMovie(movie.name);
    } else {
        World()->StartMovieMultiplayerHost(movie.name);
    }
    return true;
}

bool CTavoshMessage::OnMovieAnnounceStatus(int32_t, ByteSpan packet) {
    NamedEvent movie;
    if (!ReadPayload(packet, movie) || !World()) return false;
    World()->ReadyMovie(movie.name, true, false);
    return true;
}

bool CTavoshMessage::OnMovieEndCredits(int32_t, ByteSpan) { return World() && World()->ReadyEndCredits(false); }

// ---- The party's reform

bool CTavoshMessage::SendReformPartyRequestToServer() {
    return ToHost(MSG_TYPE_REFORMPARTY, MSG_SUBTYPE_REFORMPARTY_REQUEST, {});
}

bool CTavoshMessage::SendReformPartyAnnounceStatus() {
    return ToAll(MSG_TYPE_REFORMPARTY, MSG_SUBTYPE_REFORMPARTY_ANNOUNCE_STATUS, WritePayload(ReformAnnouncement{}));
}

bool CTavoshMessage::OnReformPartyRequest(int32_t, ByteSpan) {
    if (!World()) return false;
    if (WorldBusy()) {
        World()->SetPendingReformParty();
    } else {
        World()->StartReformPartyMultiplayerHost();
    }
    return true;
}

bool CTavoshMessage::OnReformPartyAnnounceStatus(int32_t, ByteSpan) {
    CScreenWorld* world = World();
    if (!world) return false;
    if (g_pTavoshMivrel->GetActiveEngine() != world) g_pTavoshMivrel->SelectEngine(world);
    world->m_panels.m_bPausedBeforePickParty = world->CheckIfPaused();
    world->StartPickParty(true);
    return true;
}
