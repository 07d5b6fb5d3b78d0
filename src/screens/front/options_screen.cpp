#include "screens/front/options_screen.h"

#include <SDL_keycode.h>

#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/front/connection_screen.h"
#include "screens/front/load_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/save_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr const char* MENU_ESCAPE = "ESC_MENU";
constexpr uint32_t STRREF_REST_QUESTION = 0xF0039F;
constexpr int32_t NO_CHARACTER_ID = -1;
constexpr int PORTRAITS = 6;

// Hit points healed each period of a rest that the menu starts.
constexpr int32_t REST_HEALING_CAMPAIGN = 10;
constexpr int32_t REST_HEALING = 1;
constexpr uint8_t DREAM_OF_THE_GAMES_CHOOSING = 255;

// The entries of the key map that mean something here.
constexpr int32_t KEY_INVENTORY = 0;
constexpr int32_t KEY_CHARACTER_RECORD = 1;
constexpr int32_t KEY_RETURN_TO_GAME = 2;
constexpr int32_t KEY_JOURNAL = 3;
constexpr int32_t KEY_MAP = 4;
constexpr int32_t KEY_WIZARD_SPELLS = 5;
constexpr int32_t KEY_PRIEST_SPELLS = 6;
constexpr int32_t KEY_OPTIONS = 7;
constexpr int32_t KEY_ARBITRATION = 8;
constexpr int32_t KEY_REST = 31;
constexpr int32_t KEY_FIRST_PORTRAIT = 175;
constexpr int32_t KEY_LAST_PORTRAIT = 180;

CTavoshMivrel& App() { return *g_pTavoshMivrel; }

void ShowRefusal(uint32_t reason) {
    LuaSetGlobal("TEXT_popup_info", reason);
    uiPush("POPUP_INFO");
}

void RestAsAsked() {
    const int32_t healing = CMivrel::ENGINE_MODE == 3 ? REST_HEALING_CAMPAIGN : REST_HEALING;
    Game().RestParty(DREAM_OF_THE_GAMES_CHOOSING, healing, false, true, 0);
}

// Every session's party member goes back to the host before the game is thrown away.
void HandPartyBackForLoad() {
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    if (settings.m_bArbitrationLocked) return;
    CTavoshMessage& message = *App().GetTavoshMessage();
    for (int portrait = 0; portrait < PORTRAITS; ++portrait) {
        const int32_t id = Game().GetCharacterId(portrait);
        if (id != NO_CHARACTER_ID) message.ObjectControlRequest(id);
    }
    message.ObjectControl();
    settings.SetArbitrationLockAllowInput(false);
    settings.SetArbitrationLockStatus(true);
}

// The names as ranges of spell numbers, for the levels and the gaps between them.
struct SpellRange {
    int first;
    int last;
};
constexpr SpellRange PRIEST_SPELLS[] = {{101, 110}, {201, 214}, {301, 302}, {304, 312},
                                        {401, 408}, {501, 504}, {506, 506}, {508, 508}};
constexpr SpellRange MAGE_SPELLS[] = {{101, 108}, {111, 119}, {201, 203}, {205, 215}, {217, 219},
                                      {301, 306}, {308, 314}, {316, 317}, {401, 402}, {404, 407},
                                      {409, 416}, {501, 509}, {601, 605}};
constexpr const char* KEYMAP_NAMES[] = {
    "Inventory",
    "Character Record",
    "Return To Game",
    "Journal",
    "Map",
    "Wizard Spells",
    "Priest Spells",
    "Options",
    "Character Arbitration",
    "Guard / Protect",
    "Turn Undead",
    "Battle Song",
    "Cast Spell",
    "Use Item",
    "Dialog",
    "Thieving",
    "Stealth",
    "Trap Detection",
    "Group Stop",
    "Group Attack",
    "Special Abilities",
    "Equip Melee Weapon",
    "Equip Range Weapon",
    "Quick Load",
    "Hide Interface",
    "Right Interface",
    "Chat Window",
    "Location",
    "Quick Save",
    "Toggle AI",
    "Left Interface",
    "Rest",
    "Hard Pause",
    "Spell Slot 1",
    "Spell Slot 2",
    "Spell Slot 3",
    "Weapon Slot 1",
    "Weapon Slot 2",
    "Weapon Slot 3",
    "Weapon Slot 4",
    "Item Slot 1",
    "Item Slot 2",
    "Item Slot 3",
    "Formation Slot 1",
    "Formation Slot 2",
    "Formation Slot 3",
    "Formation Slot 4",
    "Formation Slot 5",
};

std::array<CString, CScreenOptions::KEYMAP_SIZE> BuildKeymapRefs() {
    std::array<CString, CScreenOptions::KEYMAP_SIZE> refs;
    size_t next = 0;
    for (const char* name : KEYMAP_NAMES) refs[next++] = name;
    const auto addSpells = [&](const char* prefix, std::span<const SpellRange> ranges) {
        for (const SpellRange& range : ranges)
            for (int number = range.first; number <= range.last; ++number)
                refs[next++] = FormatString("%s%d", prefix, number);
    };
    addSpells("SPPR", PRIEST_SPELLS);
    addSpells("SPWI", MAGE_SPELLS);
    return refs;
}

}  // namespace

const std::array<CString, CScreenOptions::KEYMAP_SIZE>& CScreenOptions::KEYMAP_REFS() {
    static const std::array<CString, KEYMAP_SIZE> refs = BuildKeymapRefs();
    return refs;
}

CScreenOptions::CScreenOptions() { SetupFullKeyboardInput(m_aVirtualKeys.data(), FULL_KEYBOARD_KEYS); }

CScreenOptions::~CScreenOptions() = default;

// ---- Leaving the game, saving and loading it

void CScreenOptions::QuitGame() {
    if (CSoundMixer* mixer = App().GetSoundMixer()) mixer->StopMusic(true);
    m_bFromStartScreen = false;

    CScreenStart& start = *App().GetEngineStart();
    start.m_nEngineState = Game().m_campaign.tutorial ? CScreenStart::STATE_OPENING : CScreenStart::STATE_TITLE;
    SelectEngine(&start);

    if (InSession()) {
        if (CScreenMultiPlayer* lobby = App().GetEngineMultiPlayer()) {
            lobby->Logout();
            lobby->m_nEngineState = CScreenMultiPlayer::STATE_UNUSED;
            lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_UNUSED);
        }
        if (CScreenConnection* connection = App().GetEngineConnection()) {
            SelectEngine(connection);
            connection->ShowSessionTerminatedMessage();
        }
        App().GetNetwork()->CloseSession(true);
        App().GetTavoshMessage()->m_bCloseSessionPending = false;
    }
    Game().DestroyGame(true, false);
}

void CScreenOptions::SaveGame(uint32_t mode) {
    uint32_t reason = 0;
    if (!Game().CanSaveGame(reason, false, false, true)) return ShowRefusal(reason);
    CScreenSave& save = *App().GetEngineSave();
    save.StartSave(static_cast<int32_t>(mode));
    SelectEngine(&save);
}

void CScreenOptions::LoadGame() {
    int32_t mode = CScreenLoad::MODE_IN_GAME;
    if (InSession()) {
        mode = CScreenLoad::MODE_IN_SESSION;
        HandPartyBackForLoad();
    }
    if (CSoundMixer* mixer = App().GetSoundMixer()) mixer->StopMusic(false);
    if (m_nEngineState != STATE_FROM_START) Game().DestroyGame(true, false);
    App().GetTavoshMessage()->ObjectArrayDelete();

    CScreenLoad& load = *App().GetEngineLoad();
    load.StartLoad(mode);
    SelectEngine(&load);
}

void CScreenOptions::OnRestButtonClick() {
    uint32_t reason = 0;
    if (!Game().CanRestParty(reason, 0)) return ShowRefusal(reason);
    if (Game().GetOptions().m_bOverConfirmEverything) {
        // The menus ask, and rest through the function that they are handed when the player agrees.
        LuaRun(FormatString("popup2Button(%d,%s,%s)", static_cast<int>(STRREF_REST_QUESTION), "'REST_BUTTON'",
                            "Zorbelin_OnRest")
                   .View());
        return;
    }
    RestAsAsked();
}

void CScreenOptions::OnPortraitLClick(uint32_t portrait) {
    if (portrait >= static_cast<uint32_t>(Game().GetNumCharacters())) return;
    m_nSelectedCharacter = static_cast<int32_t>(portrait);
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
}

// ---- The option records that the panels keep while they are open

void CScreenOptions::PushOptions(const CGameOptions& options) {
    m_lOptionsStack.push_back(std::make_unique<CGameOptions>(options));
}

void CScreenOptions::PopOptions(CGameOptions* options) {
    if (m_lOptionsStack.empty()) return;
    if (options) *options = *m_lOptionsStack.back();
    m_lOptionsStack.pop_back();
}

// ---- Pop-ups and the key-map panel

void CScreenOptions::OnErrorButtonClick(int32_t button) {
    switch (m_nErrorState) {
        case ERROR_QUIT:
        case ERROR_QUIT_TOO:
            if (button == 0) QuitGame();
            break;
        case ERROR_SAVE_OR_QUIT:
            if (button == 0) SaveGame(CScreenSave::MODE_QUIT);
            if (button == 1) QuitGame();
            break;
        case ERROR_LOAD:
            if (button != 0) break;
            if (CScreenLoad* load = App().GetEngineLoad()) {
                load->m_bExpansionFilter = Game().m_campaign.m_bExpansionPack;
                load->m_bNoExpansionFilter = !Game().m_campaign.m_bExpansionPack;
            }
            LoadGame();
            break;
        case ERROR_REST:
            if (button == 0) RestAsAsked();
            break;
        default: break;
    }
}

void CScreenOptions::SetErrorButtonText(int32_t button, uint32_t strref) {
    if (IsIndexOf(m_aErrorButtonText, button)) m_aErrorButtonText[static_cast<size_t>(button)] = strref;
}

uint32_t CScreenOptions::GetErrorButtonText(int32_t button) const {
    return IsIndexOf(m_aErrorButtonText, button) ? m_aErrorButtonText[static_cast<size_t>(button)] : 0;
}

void CScreenOptions::SetTopKeymap(int32_t step, int32_t top) {
    if (top == m_nLastTopKeymap) {
        m_nTopKeymap = m_nLastTopKeymap + step;
        return;
    }
    m_nTopKeymap = m_nLastTopKeymap = top;
}

void CScreenOptions::SetKeymapConflict(const CString& first, const CString& second, const CString& key,
                                       uint32_t value) {
    m_pKeymapConflict = {first, second, value, key.IsEmpty() ? '\0' : key[0]};
}

void CScreenOptions::EnableMainPanel(bool enabled) {
    if (enabled) PlayGUISound(RESREF_SOUND_WINDOWCLOSE);
}

// ---- The engine

bool CScreenOptions::WorldToPause() const { return Game().GetVisibleArea() && !InSession(); }

void CScreenOptions::EngineInitialized() {
    m_nSelectedCharacter = 0;
    m_bFromStartScreen = false;
}

void CScreenOptions::EngineActivated() {
    CScreenWorld* world = App().GetEngineWorld();
    if (world && WorldToPause()) {
        m_bPausedBefore = world->CheckIfPaused();
        if (!m_bPausedBefore) world->TogglePauseGame(false, true, 0, false, false);
    }
    const bool campaignMode = CMivrel::ENGINE_MODE == 3;
    m_titleFont.SetResRef(campaignMode ? "BOOKMANI" : "REALMS");
    m_textFont.SetResRef(campaignMode ? "BOOKMANI" : "STONESML");
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    App().GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW);
    Game().LoadKeymap();
    // Only over a game: from the title, and in any state the menus set for themselves, they show their own.
    if (m_nEngineState == STATE_IN_GAME) uiPush(MENU_ESCAPE);
}

void CScreenOptions::EngineDeactivated() {
    CScreenWorld* world = App().GetEngineWorld();
    if (world && WorldToPause() && !m_bPausedBefore) world->TogglePauseGame(false, true, 0, false, false);
    Game().SaveOptions();
    App().CMivrel::SaveOptions();
    if (m_nEngineState == STATE_IN_GAME) uiPop(MENU_ESCAPE);
}

void CScreenOptions::TimerAsynchronousUpdate() {
    if (CScreenWorld* world = App().GetEngineWorld()) world->AsynchronousUpdate(false);
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    App().GetObjectCursor()->CursorUpdate();
}

void CScreenOptions::TimerSynchronousUpdate() { Game().SynchronousUpdate(); }

void CScreenOptions::OnKeyDown(int count) {
    for (int key = 0; key < count && key < FULL_KEYBOARD_KEYS; ++key) {
        const int32_t code = m_aVirtualKeysFlags[key];
        switch (code) {
            case SDLK_ESCAPE:
                if (m_nEngineState == STATE_FROM_START) {
                    uiPop(MENU_ESCAPE);
                    SelectEngine(App().GetEngineStart());
                } else {
                    SelectEngine(App().GetEngineWorld());
                }
                break;
            case SDLK_PRINTSCREEN:
                if (CVidMode* mode = App().GetVideoMode()) mode->m_screenshotRequested = true;
                break;
            case SDLK_RETURN: break;
            default:
                if (m_nEngineState == STATE_IN_GAME) RunKeymapEntry(code);
                break;
        }
    }
}

void CScreenOptions::RunKeymapEntry(int32_t keyCode) {
    const KeyMap& keyMap = Game().m_keyMap;
    int32_t entry = 0;
    while (entry < KeyMap::SIZE && !(keyMap.keys[entry] == keyCode && keyMap.needsCtrl[entry] == m_bCtrlKey)) ++entry;
    CTavoshEngine& active = *App().GetActiveEngine();
    switch (entry) {
        case KEY_INVENTORY: return active.OnLeftPanelButtonClick(LeftPanelButton::Inventory);
        case KEY_CHARACTER_RECORD: return active.OnLeftPanelButtonClick(LeftPanelButton::Character);
        case KEY_RETURN_TO_GAME:
        case KEY_OPTIONS: return active.OnLeftPanelButtonClick(LeftPanelButton::World);
        case KEY_JOURNAL: return active.OnLeftPanelButtonClick(LeftPanelButton::Journal);
        case KEY_MAP: return active.OnLeftPanelButtonClick(LeftPanelButton::Map);
        case KEY_WIZARD_SPELLS: return active.OnLeftPanelButtonClick(LeftPanelButton::MageBook);
        case KEY_PRIEST_SPELLS: return active.OnLeftPanelButtonClick(LeftPanelButton::PriestBook);
        case KEY_ARBITRATION:
            if (App().IsMultiplayer()) active.OnLeftPanelButtonClick(LeftPanelButton::MultiPlayer);
            return;
        case KEY_REST: return OnRestButtonClick();
        default:
            if (entry >= KEY_FIRST_PORTRAIT && entry <= KEY_LAST_PORTRAIT)
                OnPortraitLClick(static_cast<uint32_t>(entry - KEY_FIRST_PORTRAIT));
            return;
    }
}
