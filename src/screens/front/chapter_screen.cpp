#include "screens/front/chapter_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>
#include <utility>

#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/front/movie_list_screen.h"
#include "screens/front/start_screen.h"
#include "screens/ingame/store_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/journal.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* MENU_CHAPTER = "CHAPTER";
constexpr const char* MENU_EPILOGUE = "EPILOGUE";
constexpr const char* MENU_WAITING = "CHAPTER_WAITING_FOR_PROVIDER";
constexpr char EPILOGUE_MARK = '*';
constexpr int32_t LAST_CHAPTER = CGameJournal::NUM_CHAPTERS + 1;
// Who reads the text when the party has nobody: a human fighter.
constexpr uint8_t NOBODY_RACE = 1;
constexpr uint8_t NOBODY_CLASS = 2;
// The area picks its music anew once play resumes.
constexpr int16_t SONG_TYPE_CHOOSE_AGAIN = 256;
constexpr int VOICE_CHANNEL = 0;

// Songs of the song list.
constexpr int SONG_NONE = -1;
constexpr int SONG_EPILOGUE = 83;
constexpr int SONG_CHAPTER = 5;
constexpr int SONG_FIRST_CHAPTER = 1;
constexpr int SONG_AFTER_CHAPTER = 51;
constexpr int SONG_CHAPTER_ODD = 42;
constexpr int SONG_CHAPTER_EVEN = 41;
constexpr int SONG_CREDITS_CAMPAIGN = 35;
constexpr int SONG_CREDITS = 74;
constexpr int SONG_CREDITS_NO_CAMPAIGN = 82;
// A text screen of its own silences these mixer channels, in this order.
constexpr int SILENCED_CHANNELS[] = {1, 17, 16};

CSoundMixer* Mixer() { return g_pTavoshMivrel->GetSoundMixer(); }

void StartSong(int song, uint32_t transition) {
    if (CSoundMixer* mixer = Mixer()) mixer->StartSong(song, transition, false);
}

void FadeOutMusic() { StartSong(SONG_NONE, SONG_TRANSITION_QUICK_FADE); }

// The party's reputation in whole points, and the race and class of its first member.
ChapterReader Reader() {
    ChapterReader reader{
        .race = NOBODY_RACE,
        .classId = NOBODY_CLASS,
        .reputation = static_cast<int16_t>(Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER)};
    if (const auto* first = FindObject<CGameSprite>(Game().GetCharacterId(0))) {
        reader.race = first->GetAIType().m_nRace;
        reader.classId = first->GetAIType().GetClass();
    }
    return reader;
}

int32_t GameVariable(const char* name) { return Game().GetVariables().PeekValue(name, 0); }

// The table's default value: a number for the background, a picture, or an epilogue picture after a "*".
CString ReadBackground(const CResRef& table, int32_t& chapter) {
    CString background = Rules().NamedTable(table).GetDefault();
    TryParseInt(background.View(), chapter);
    return background;
}

bool IsEpilogue(const CString& background) { return !background.IsEmpty() && background.View()[0] == EPILOGUE_MARK; }

void SelectFromActive(CTavoshEngine* engine) {
    if (CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine(); active && engine) active->SelectEngine(engine);
}

}  // namespace

CScreenChapter::CScreenChapter() { SetupSmallKeyboardInput(m_aVirtualKeys.data(), NUM_VIRTUAL_KEYS); }

CScreenChapter::~CScreenChapter() { m_voice.Stop(); }

// ---- Reading a table

bool CScreenChapter::StartText(const CResRef& table) {
    m_bFirstFrame = false;
    m_table = table;
    const ChapterReader reader = Reader();
    ChapterText text = Rules().GetChapterText(table, reader);
    m_nChapterSong = Rules().GetChapterSong(table);
    m_power = text.picture;
    FreePictures();
    m_pictures = Rules().GetChapterBMP(table, reader);
    m_lines = std::move(text.pages);
    m_bHasLines = !m_lines.empty();
    if (m_bHasLines) m_bEndSignalOwed = true;
    return m_bHasLines;
}

void CScreenChapter::StopText(bool signal) {
    // The host waits for the signal whether or not the text had lines to show: sent only after a text with lines, a
    // chapter whose table gave none would hold the host's wait for good.
    if (signal && std::exchange(m_bEndSignalOwed, false) && IsSessionClient()) {
        g_pTavoshMivrel->GetTavoshMessage()->SendSignal(CTavoshMessage::SIGNAL_SERVER,
                                                        CTavoshMessage::SIGNAL_END_MAJOR_EVENT);
    }
    if (m_bHasLines) {
        m_lines.clear();
        m_bHasLines = false;
        if (m_voice.IsSoundPlaying()) {
            m_voice.Stop();
            m_nNextVoiceLine = -1;
        }
        m_bFirstFrame = false;
    }
    FreePictures();
}

void CScreenChapter::FreePictures() {
    m_pictures.clear();
    m_nPictureTimer = 0;
    m_nPictureIndex = 0;
}

void CScreenChapter::ResetMainPanel() {
    // The first line is the title, which only the save screen shows.
    CString text;
    for (size_t line = 1; line < m_lines.size(); ++line) {
        if (line > 1) text += "\n\n";
        text += FetchString(m_lines[line]);
    }
    LuaSetGlobal("text_CHAPTERSCROLL", text.View());
    LuaSetGlobal("text_CHAPTERSCROLL_timeStart", ClockMilliseconds());
    LuaSetGlobal("text_CHAPTERSCROLL_auto", 1);
    m_nNextVoiceLine = 1;
}

void CScreenChapter::SwitchMainPanel(uint32_t background) {
    LuaCall("setChapterBackground", background);
    ResetMainPanel();
}

void CScreenChapter::ShowBackground(const CString& background, bool epilogue) {
    if (epilogue) {
        SwitchMainPanel(BACKGROUND_EPILOGUE);
        LuaSetGlobal("epilogueImage", background.View().substr(1));
        uiPush(MENU_EPILOGUE);
        StartSong(SONG_EPILOGUE, SONG_TRANSITION_FADE);
    } else if (!background.IsEmpty() && dimmResourceExists(CResRef(background.View()), RES_MOS)) {
        SwitchMainPanel(BACKGROUND_PICTURE);
        LuaSetGlobal("chapterBackground", background.View());
        uiPush(MENU_CHAPTER);
    } else {
        SwitchMainPanel(static_cast<uint32_t>(m_nChapter) + BACKGROUND_NUMBERED);
        uiPush(MENU_CHAPTER);
    }
}

// ---- Starting a text

namespace {

// A world left blank by a revival or an opening shows again once a chapter or a text has been told.
void LetTheWorldShow() {
    if (CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld()) world->m_camera.m_bBlankWorld = false;
}

}  // namespace

void CScreenChapter::StartChapter(const CResRef& text) {
    LetTheWorldShow();
    m_nEngineState = STATE_CHAPTER;
    m_nChapter = std::clamp(GameVariable(CZorGame::CHAPTER_GLOBAL), 0, LAST_CHAPTER);
    StopText(false);
    m_bEndSignalOwed = true;
    if (text.IsValid()) {
        StartText(text);
        SwitchMainPanel(Game().m_campaign.m_bonusCampaign ? BACKGROUND_BONUS_CAMPAIGN
                                                          : static_cast<uint32_t>(m_nChapter));
    }
    uiPush(MENU_CHAPTER);
    if (CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld()) world->m_panels.m_bDeathShown = false;
}

void CScreenChapter::StartTextScreen(const CString& name) {
    LetTheWorldShow();
    CResRef table(name.View());
    m_nEngineState = STATE_TEXT_SCREEN;
    if (EqualsNoCase(name.View(), END_CREDITS)) m_nEngineState = STATE_END_CREDITS;
    if (EqualsNoCase(name.View(), CREDITS_FROM_MOVIES)) {
        m_nEngineState = STATE_CREDITS_FROM_MOVIES;
        table = CResRef(END_CREDITS);
    }
    const CString background = ReadBackground(table, m_nChapter);
    const bool epilogue = IsEpilogue(background);
    if (epilogue && m_nEngineState == STATE_TEXT_SCREEN) {
        for (const int channel : SILENCED_CHANNELS)
            if (CSoundMixer* mixer = Mixer()) mixer->SetChannelVolume(channel, 0);
    }
    StopText(false);
    m_bEndSignalOwed = true;
    if (!StartText(table)) return;
    ShowBackground(background, epilogue);
}

bool CScreenChapter::StartDream(bool fromInn, const CString& name) {
    m_nEngineState = fromInn ? STATE_DREAM_AT_INN : STATE_DREAM;
    CResRef table;
    CString background;
    if (!name.IsEmpty()) {
        table = CResRef(name.View());
        background = ReadBackground(table, m_nChapter);
    } else {
        m_nChapter = GameVariable(CZorGame::DREAM_GLOBAL);
        table = CResRef(FormatString(DREAM_TABLE, m_nChapter).View());
    }
    StopText(false);
    if (!StartText(table)) return false;
    ShowBackground(background, IsEpilogue(background));
    return true;
}

void CScreenChapter::GetNextDreamIndex(int32_t& index) const {
    const int32_t chapter = GameVariable(CZorGame::CHAPTER_GLOBAL);
    for (int32_t dream = index + 1; dream <= chapter; ++dream) {
        if (dimmResourceExists(CResRef(FormatString(DREAM_TABLE, dream).View()), RES_2DA)) {
            index = dream;
            return;
        }
    }
    index = -1;
}

void CScreenChapter::OnMixerInitialize() {
    if (m_bHasLines) OnReplayButtonClick();
}

// ---- The menu's buttons

void CScreenChapter::OnReplayButtonClick() {
    m_voice.Stop();
    LuaSetGlobal("text_CHAPTERSCROLL_timeStart", ClockMilliseconds());
    LuaSetGlobal("text_CHAPTERSCROLL_auto", 1);
    m_nNextVoiceLine = 1;
    m_nPictureIndex = 0;
}

bool CScreenChapter::IsReplayButtonClickable() const { return !g_pTavoshMivrel->IsMultiplayer(); }

void CScreenChapter::OnDoneButtonClick() {
    m_bWaiting = false;
    m_pReturnEngine = nullptr;
    CTavoshEngine* world = g_pTavoshMivrel->GetEngineWorld();
    switch (m_nEngineState) {
        case STATE_CHAPTER:
            StopText(true);
            m_pReturnEngine = world;
            break;
        case STATE_DREAM:
            StopDream();
            m_pReturnEngine = world;
            break;
        case STATE_DREAM_AT_INN:
            StopDream();
            m_pReturnEngine = g_pTavoshMivrel->GetScreen(Screen::Store);
            break;
        case STATE_END_CREDITS:
            StopText(true);
            if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) start->m_nEngineState = 0;
            m_pReturnEngine = g_pTavoshMivrel->GetEngineStart();
            break;
        case STATE_CREDITS_FROM_MOVIES:
            StopText(true);
            m_pReturnEngine = g_pTavoshMivrel->GetScreen(Screen::Movies);
            break;
        default:
            StopText(true);
            if (g_pTavoshMivrel->IsMultiplayer()) m_bWaiting = true;
            m_pReturnEngine = world;
            break;
    }
    uiPop(MENU_CHAPTER);
    uiPop(MENU_EPILOGUE);
    if (m_bWaiting) {
        uiPush(MENU_WAITING);
        return;
    }
    SelectFromActive(m_pReturnEngine);
}

void CScreenChapter::StopDream() {
    CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist) return;
    if (m_power.IsValid()) protagonist->AddSpecialAbility(m_power, true);
    StopText(true);
    if (m_nEngineState == STATE_DREAM_AT_INN && IsSessionHost()) WaitForEveryPlayer();
}

// ---- The engine

void CScreenChapter::EngineInitialized() {
    m_nSelectedCharacter = 0;
    m_bCtrlKey = false;
}

void CScreenChapter::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_bCtrlKey = false;
}

void CScreenChapter::EngineActivated() {
    m_font.SetResRef(CResRef(IsCampaignMode() ? "BOOKMANI" : "REALMS"));
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    cursor.m_bInitialized = true;
    cursor.SetCursor(CZorCursor::CURSOR_ARROW, true);
    cursor.CursorUpdate();
    if (CGameArea* area = Game().GetVisibleArea(); area && area->m_music.m_nBattleSongCounter > 0) {
        area->m_music.m_nBattleSongCounter = 0;
        area->m_music.m_nCurrentSongType = SONG_TYPE_CHOOSE_AGAIN;
    }
    m_nMusicCountdown = MUSIC_COUNTDOWN;
    FadeOutMusic();
    m_bWaiting = false;
    m_pReturnEngine = nullptr;
}

void CScreenChapter::EngineDeactivated() {
    CZorCursor& cursor = *g_pTavoshMivrel->GetObjectCursor();
    if (Game().m_gameSave.InCutScene()) cursor.m_bInitialized = false;
    cursor.CursorUpdate();
    uiKillCapture();
    if (Game().m_gameSave.InDialog()) {
        if (CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld()) world->EndDialog(false, true);
    }
    FadeOutMusic();
    uiPop(MENU_CHAPTER);
    uiPop(MENU_EPILOGUE);
    uiPop(MENU_WAITING);
}

void CScreenChapter::OnLButtonDown(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = true; }
void CScreenChapter::OnLButtonUp(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = false; }
void CScreenChapter::OnRButtonDown(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = true; }
void CScreenChapter::OnRButtonUp(CPoint) { g_pTavoshMivrel->GetObjectCursor()->m_bPressed = false; }

void CScreenChapter::OnKeyDown(int count) {
    for (const int32_t code : std::span(m_aVirtualKeysFlags).first(std::clamp(count, 0, NUM_VIRTUAL_KEYS))) {
        if (code == SDLK_RETURN || code == SDLK_ESCAPE) {
            OnDoneButtonClick();
        } else if (code == SDLK_PRINTSCREEN) {
            if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->m_screenshotRequested = true;
        }
    }
}

void CScreenChapter::TimerAsynchronousUpdate() {
    if (m_nMusicCountdown > 0) --m_nMusicCountdown;
    if (m_nMusicCountdown == 0) {
        ChooseMusic();
        m_nMusicCountdown = -1;
    }
    PlayNextVoice();
    if (!m_pictures.empty()) ShowNextPicture();
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
}

void CScreenChapter::ChooseMusic() {
    if (CSoundMixer* mixer = Mixer()) mixer->QuietMusic(true);
    switch (m_nEngineState) {
        case STATE_CHAPTER:
            if (g_engineMode == 2) {
                StartSong(m_nChapter % 2 != 0 ? SONG_CHAPTER_ODD : SONG_CHAPTER_EVEN, SONG_TRANSITION_QUICK_FADE);
            } else if (g_engineMode == 0) {
                StartSong(m_nChapter == 0 ? SONG_FIRST_CHAPTER : SONG_CHAPTER, SONG_TRANSITION_QUICK_FADE);
                StartSong(SONG_AFTER_CHAPTER, SONG_TRANSITION_FADE);
            } else {
                StartSong(SONG_NONE, SONG_TRANSITION_FADE);
            }
            break;
        case STATE_DREAM:
        case STATE_DREAM_AT_INN:
            if (g_engineMode == 0) {
                StartSong(SONG_CHAPTER, SONG_TRANSITION_QUICK_FADE);
                StartSong(SONG_AFTER_CHAPTER, SONG_TRANSITION_FADE);
            } else {
                StartSong(SONG_NONE, SONG_TRANSITION_FADE);
            }
            break;
        case STATE_END_CREDITS:
        case STATE_CREDITS_FROM_MOVIES:
            if (Game().m_campaign.active) {
                StartSong(IsCampaignMode() ? SONG_CREDITS_CAMPAIGN : SONG_CREDITS, SONG_TRANSITION_CUT);
            } else {
                StartSong(SONG_CREDITS_NO_CAMPAIGN, SONG_TRANSITION_CUT);
                if (g_engineMode == 1)
                    if (CSoundMixer* mixer = Mixer()) mixer->QuietMusic(false);
            }
            break;
        default: break;
    }
    if (m_nChapterSong != -1) StartSong(m_nChapterSong, SONG_TRANSITION_FADE);
}

// Each line's voice when the one before it has ended, from the second line on.
void CScreenChapter::PlayNextVoice() {
    if (!m_bFirstFrame || !m_bHasLines || m_nNextVoiceLine <= 0 || m_voice.IsSoundPlaying()) return;
    if (m_nNextVoiceLine >= static_cast<int32_t>(m_lines.size())) {
        m_nNextVoiceLine = -1;
        return;
    }
    CResRef sound;
    TalkTable().FetchSound(m_lines[static_cast<size_t>(m_nNextVoiceLine)], sound);
    m_voice.Stop();
    m_voice.SetResRef(sound);
    m_voice.SetChannel(VOICE_CHANNEL);
    m_voice.Play();
    ++m_nNextVoiceLine;
}

void CScreenChapter::ShowNextPicture() {
    if (m_nPictureTimer++ <= PICTURE_UPDATES) return;
    m_nPictureTimer = 0;
    if (IsCampaignMode()) {
        LuaCall("incrementEpilogueImages");
        return;
    }
    const CResRef& picture = m_pictures[static_cast<size_t>(m_nPictureIndex)];
    m_nPictureIndex = (m_nPictureIndex + 1) % static_cast<int32_t>(m_pictures.size());
    LuaSetGlobal("epilogueImage", picture.View());
}

void CScreenChapter::TimerSynchronousUpdate() {
    Game().SynchronousUpdate();
    m_bFirstFrame = true;
    if (m_bWaiting && g_pTavoshMivrel->IsMultiplayer()) UpdateMultiplayerWait();
}
