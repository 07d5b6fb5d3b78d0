#include "screens/front/movie_screen.h"

#include <SDL_events.h>

#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "res/2da.h"
#include "res/dimm.h"
#include "res/mount.h"
#include "screens/front/subtitles.h"
#include "screens/view/cursor.h"
#include "sound/sound_mixer.h"
#include "ui/events.h"
#include "ui/input/event_kinds.h"
#include "video/res_webm.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t KEY_RETURN = 13;
constexpr int32_t KEY_ESCAPE = 27;
constexpr int32_t KEY_SPACE = 32;
constexpr int SOUNDTRACK_CHANNEL = 0;
constexpr int SUBTITLE_ENLARGEMENT = 15;

// The logo of the campaign stands for the studio's too, and the credits are offered in the list from the start.
constexpr const char* CAMPAIGN_LOGO = "OVKLOGO";
constexpr const char* STUDIO_LOGO = "ZOVUZERE";
constexpr const char* NEVER_RECORDED[] = {"CREDITS", "ENDCRDIT"};

CTavoshMivrel& App() { return *g_pTavoshMivrel; }

const C2DArray& SoundOverrides() { return Game().GetRuleTables().Table(CRuleTables::MOVIE_SOUND_OVERRIDE); }

// The cell of the movie's row, or empty when the table has nothing to say for it.
CString OverrideCell(const CResRef& movie, const char* column) {
    const C2DArray& table = SoundOverrides();
    const CString& cell = table.GetAt(column, movie.View());
    return cell == table.GetDefault() ? CString() : cell;
}

void RecordPlayed(const CResRef& asked, const CResRef& played) {
    if (played == CResRef(CAMPAIGN_LOGO)) {
        App().AddPlayedMovie(CAMPAIGN_LOGO);
        App().AddPlayedMovie(STUDIO_LOGO);
        return;
    }
    for (const char* name : NEVER_RECORDED)
        if (played == CResRef(name)) return;
    App().AddPlayedMovie(asked);
}

float MovieVolume() { return static_cast<float>(Game().GetOptions().m_soundMovieVolume) / 100.0f; }

// The host keeps the game still until every client has seen the movie through.
void TellHostMovieEnded() {
    if (App().IsMultiplayer() && !App().IsHosting())
        App().GetTavoshMessage()->SendSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_END_MAJOR_EVENT);
}

// A platform with a player of its own shows the movie from a file of its kind, in the language's folder if it has one.
void PlayOnPlatform(const CResRef& movie) {
    const CString name = movie.GetResRefStr().MakeLower();
    CString path = FormatString("install:/lang/%s/movies/%.8s.mp4", dimmGetLanguage().c_str(), name.c_str());
    if (!FileExists(path)) path = FormatString("install:/movies/%.8s.mp4", name.c_str());
    const CVidMode* mode = App().GetVideoMode();
    CPlatform::PlayMovie(ResolvePath(path.View()).c_str(), mode ? mode->GetWindow() : nullptr);
}

void ShowPointer(bool shown) {
    if (CVidMode* mode = App().GetVideoMode()) mode->m_pointerVisible = shown;
    App().GetObjectCursor()->m_bInitialized = shown;
}

}  // namespace

CRect FitMovie(CSize screen, CSize movie) {
    if (movie.cx <= 0 || movie.cy <= 0) return {0, 0, screen.cx, screen.cy};
    const int height = movie.cy * screen.cx / movie.cx;
    if (height <= screen.cy) {
        const int top = (screen.cy - height) / 2;
        return {0, top, screen.cx, top + height};
    }
    const int width = screen.cx * screen.cy / height;
    const int left = (screen.cx - width) / 2;
    return {left, 0, left + width, screen.cy};
}

CTavoshProjector::CTavoshProjector() {
    m_virtualKeys[0].m_keyCode = KEY_SPACE;
    m_virtualKeys[1].m_keyCode = KEY_ESCAPE;
}

CTavoshProjector::~CTavoshProjector() { ReleaseMovie(); }

// ---- Asking for movies

void CTavoshProjector::PlayMovie(const CResRef& name) {
    if (!name.IsValid()) return;
    if (App().m_bDisableMovies) {
        // Skipped is as good as seen: a host that announced it would otherwise wait for ever.
        TellHostMovieEnded();
        return;
    }
    m_queue.clear();
    PlayMovieInternal(name);
}

void CTavoshProjector::PlayMovieNext(const CResRef& name) { m_queue.push_back(name); }

void CTavoshProjector::PlayMovieInternal(const CResRef& asked) {
    if (!asked.IsValid()) return;
    if (CPlatform::CanPlayMovies()) {
        PlayOnPlatform(asked);
        RecordPlayed(asked, asked);
        if (App().GetActiveEngine() != this) SelectEngine(this);
        return;
    }
    const CString replacement = OverrideCell(asked, CRuleTables::OVERRIDE);
    const CResRef played = replacement.IsEmpty() ? asked : CResRef(replacement);

    ReleaseMovie();
    m_pMovie = static_cast<CResWebm*>(dimmGetResObject(played, CResWebm::TYPE));
    if (!m_pMovie || !dimmDemand(m_pMovie)) return GiveUpMovie();
    m_pMovie->SetVolume(MovieVolume());

    m_soundtrack.Stop();
    const CString soundtrack = OverrideCell(asked, CRuleTables::SOUND_OVERRIDE);
    if (!soundtrack.IsEmpty()) {
        m_soundtrack.SetResRef(CResRef(soundtrack));
        m_soundtrack.SetChannel(SOUNDTRACK_CHANNEL);
        m_soundtrack.Play();
    } else {
        m_soundtrack.SetResRef(CResRef());
    }

    RecordPlayed(asked, played);
    m_bPictureReady = false;
    if (App().GetActiveEngine() != this) SelectEngine(this);
}

void CTavoshProjector::GiveUpMovie() {
    ReleaseMovie();
    // A first movie that is missing leaves the caller's screen as it was. While the screen plays a queue, the queue
    // goes on: deactivated but still the active screen, it would stand blank, with nothing left to end it, until a
    // key was pressed, and a client would tell its host that its movies were over while it still had some to play.
    if (App().GetActiveEngine() == this)
        m_bMovieFinished = true;
    else
        EngineDeactivated();
}

void CTavoshProjector::ReleaseMovie() {
    if (m_pMovie) m_pMovie->Dump();
    m_pMovie = nullptr;
    m_bPictureReady = false;
}

void CTavoshProjector::ReturnToPreviousEngine() {
    m_bReturn = false;
    CWarp* previous = m_pPreviousEngine;
    if (!previous || previous == this) previous = App().GetScreen(Screen::Start);
    SelectEngine(previous);
}

// ---- The engine

void CTavoshProjector::EngineActivated() {
    m_subtitleFont.SetResRef(CMivrel::ENGINE_MODE == 3 ? "BOOKMANI" : "NORMAL");
    m_subtitleFont.SetPointSize(m_subtitleFont.GetPointSize() + SUBTITLE_ENLARGEMENT);
    m_subtitleFont.SetColor(RGB_WHITE);

    CSoundMixer& mixer = *App().GetSoundMixer();
    mixer.StartSong(CSoundMixer::NO_SONG, SONG_TRANSITION_QUICK_FADE, false);
    m_soundtrack.Stop();
    if (m_soundtrack.GetResRef().IsValid()) m_soundtrack.Play();
    App().m_bMoviePlaying = true;
    mixer.StartSong(CSoundMixer::NO_SONG, SONG_TRANSITION_QUICK_FADE, false);

    // A platform's own player has the window to itself.
    if (!CPlatform::CanPlayMovies()) {
        if (!m_pMovie) {
            m_bMovieFinished = true;
        } else {
            dimmDemand(m_pMovie);
            m_pMovie->SetTransparent(CResWebm::OPAQUE_MOVIE);
            m_pMovie->SetVolume(MovieVolume());
        }
    }
    ShowPointer(false);
}

void CTavoshProjector::EngineDeactivated() {
    m_soundtrack.Stop();
    ReleaseMovie();
    if (CPlatform::CanPlayMovies()) CPlatform::StopMovie();
    ShowPointer(true);
    App().m_bMoviePlaying = false;
    TellHostMovieEnded();
}

bool CTavoshProjector::OnEvent(SDL_Event* event) {
    switch (event->type) {
        case SDL_QUIT:
            m_queue.clear();
            m_bMovieFinished = true;
            return false;
        case SDL_KEYDOWN: {
            const int32_t key = event->key.keysym.sym;
            if (key != KEY_RETURN && key != KEY_ESCAPE && key != KEY_SPACE) break;
            m_bMovieFinished = true;
            return true;
        }
        case SDL_MOUSEBUTTONUP:
        case EVENT_TAP: m_bMovieFinished = true; return true;
        case SDL_MOUSEBUTTONDOWN: return true;
        default: break;
    }
    return CTavoshEngine::OnEvent(event);
}

void CTavoshProjector::TimerAsynchronousUpdate() {
    if (CPlatform::CanPlayMovies() && !CPlatform::IsMoviePlaying()) m_bMovieFinished = true;
    if (m_pMovie && !m_pMovie->Complete()) {
        while (m_pMovie->Update()) m_bPictureReady = true;
        const int wait = m_pMovie->GetFrameWaitTime();
        if (wait > 0) ClockSleep(static_cast<uint32_t>(wait));
    }
    if (m_pMovie && m_pMovie->Complete()) {
        if (m_bReturn)
            ReturnToPreviousEngine();
        else
            m_bMovieFinished = true;
        return;
    }
    if (m_bReturn) ReturnToPreviousEngine();
}

void CTavoshProjector::TimerSynchronousUpdate() {
    if (m_bReturn || !m_bMovieFinished) return;
    m_bMovieFinished = false;
    if (m_queue.empty()) {
        m_bReturn = true;
        return;
    }
    const CResRef next = m_queue.front();
    m_queue.pop_front();
    PlayMovieInternal(next);
}

// The main loop clears the screen before each frame and shows it after, so the movie is drawn here, every frame.
void CTavoshProjector::RenderUI() {
    if (!m_pMovie || !m_bPictureReady) return;
    const CSize screen{CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT};
    m_pMovie->SetRenderRect(FitMovie(screen, m_pMovie->GetSize()));
    m_pMovie->Render();
    if (!App().m_bDisplaySubtitles) return;

    SubtitleContext context{.movie = m_pMovie,
                            .font = m_subtitleFont.GetResRef(),
                            .movieName = m_pMovie->GetResRef().GetResRefStr().MakeLower(),
                            .frame = m_pMovie->GetFrame()};
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "movies");
    if (!LuaIsNil(g_lua, -1)) parseTableObj(DisplaySubtitlesCallback, &context);
}
