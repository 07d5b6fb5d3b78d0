// Movies asked for from the world, and the end of the game. In a session the host plays a movie for everybody and
// holds the game still until all have seen it; a client only asks, or plays what the host announced.
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "screens/front/movie_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* DEATH_MOVIE = "DEATHAND";
constexpr uint32_t STRREF_WAITING_FOR_MOVIE = 0xF00000 + 1293;
// The creature file marks the characters that go on into a later game.
constexpr uint32_t CREATURE_FLAG_EXPORTABLE = 0x800;

CZorGame& G() { return Game(); }

}  // namespace

// The switches of day and night that the movie shows come into force when the world is back on view.
void CScreenWorld::MarkDayOrNight(const CResRef& movie) {
    if (movie == CResRef(CZorbelin::DAWN_MOVIE)) m_pending.m_bPendingDay = true;
    if (movie == CResRef(CZorbelin::DUSK_MOVIE)) m_pending.m_bPendingNight = true;
}

void CScreenWorld::PlayWaitedMovie() {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    cursor.m_bInitialized = false;
    CTavoshProjector& projector = *g_pTavoshMivrel->GetEngineProjector();
    projector.PlayMovie(m_pending.m_waitResRef);
    // A movie that did not start gives the pointer back, unless a cut-scene keeps it hidden.
    if (!g_pTavoshMivrel->IsActive(Screen::Projector) && !G().m_gameSave.InCutScene()) cursor.m_bInitialized = true;
    m_pending.m_waitResRef = {};
}

bool CScreenWorld::ReadyMovie(const CResRef& movie, bool announced, bool defer) {
    if (defer) {
        m_pending.m_pendingMovie = movie;
        return false;
    }
    if (InSession() && !(IsSessionClient() && announced)) {
        if (IsSessionClient()) {
            HostMessages().SendMovieRequestToServer(movie);
        } else {
            StartMovieMultiplayerHost(movie);
        }
        return false;
    }
    m_pending.m_waitResRef = movie;
    if (announced) {
        MarkDayOrNight(movie);
        if (movie == CResRef(DEATH_MOVIE)) {
            g_pTavoshMivrel->GetActiveEngine()->SelectEngine(this);
            m_pending.m_bGameOverPending = true;
        }
    }
    PlayWaitedMovie();
    return true;
}

void CScreenWorld::StartMovieMultiplayerHost(const CResRef& movie) {
    StartHardPause();
    if (!m_pause.m_bPaused) AnnounceHardPause(STRREF_WAITING_FOR_MOVIE);
    HostMessages().MovieAnnounceStatus(movie);
    m_pending.m_waitResRef = movie;
    MarkDayOrNight(movie);
    PlayWaitedMovie();
}

// ---- The end

bool CScreenWorld::ReadyEndCredits(bool /*unused*/) {
    if (IsSessionClient()) return HostMessages().SendMovieEndCreditsToServer();

    CZorGame& game = G();
    int exported = 0;
    for (const int32_t id : std::vector(game.m_party.members)) {
        const auto* member = FindObject<CGameSprite>(id);
        if (!member || (member->m_baseStats.m_flags & CREATURE_FLAG_EXPORTABLE) == 0) continue;
        CString name;
        name.Format("CHAR%d", ++exported);
        game.CharacterExport(id, name, 0);
    }
    // Without other players the wait is over at once, and the next tick ends the game.
    HostMessages().RequestClientSignal(CTavoshMessage::SIGNAL_END_GAME);
    m_pending.m_bEndCreditsPending = true;
    return true;
}
