#include "screens/front/load_screen.h"

#include <SDL_keycode.h>

#include "app/platform.h"
#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/content_packages.h"
#include "res/packages.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/front_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr const char* MENU = "LOAD";
constexpr const char* CLOUD_MENU = "CloudSaveUpdateMenu";
constexpr const char* MISSING_CONTENT = "MISSING_CONTENT";

void SetMissingContentToken() {
    CString& token = TalkTable().m_tokens[MISSING_CONTENT];
    token = "unknown";
    const int package = dimmGetMissingBiffDLCId();
    if (package > 0) {
        const CString name = CTavoshEngine::FetchString(DLCGet(package).displayName);
        if (!name.IsEmpty()) token = name;
    }
}

// The text after the first "-", or the whole name.
CString DisplayNameOf(const CString& name) {
    const size_t dash = name.View().find('-');
    return dash == std::string_view::npos ? name : CString(name.View().substr(dash + 1));
}

}  // namespace

CScreenLoad::CScreenLoad() { SetupSmallKeyboardInput(m_aVirtualKeys.data(), SMALL_KEYBOARD_KEYS); }

int32_t CScreenLoad::StartLoad(int32_t mode) {
    if (Options().m_nCloudSaves) {
        dimmCreatePath("home:/save");
        dimmCreatePath("home:/cloudsave");
        CPlatform::CloudLoad();
        const int state = CPlatform::CloudLoadState();
        if (state == CPlatform::CLOUD_READY) {
            dimmCopyFromCloud();
        } else if (state != CPlatform::CLOUD_FAILED) {
            uiPush(CLOUD_MENU);
        }
    }
    m_nEngineState = mode;
    RefreshGameSlots();
    return m_nTopGameSlot = m_slots.LastTop();
}

void CScreenLoad::RefreshGameSlots() {
    m_bExpansionFilter = Game().m_campaign.m_bExpansionPack;
    m_bNoExpansionFilter = !m_bExpansionFilter;
    const bool importing = Importing();
    const CStringList names =
        importing ? Game().GetImportableSaveGames()
                  : Game().GetSaveGames(false, false, 0, m_bNoExpansionFilter, m_bExpansionFilter, false);
    m_slots.Refresh(names, Game().GetDirSaveRoot(0), importing,
                    [&](LuaTable& saves) { saves.Set("isImporting", importing ? 1 : 0); });
    m_nNumGameSlots = m_slots.Count();
    m_nTopGameSlot = m_slots.ClampTop(m_nTopGameSlot);
}

void CScreenLoad::FreeGameSlots() {
    m_slots.Free();
    m_nNumGameSlots = 0;
}

void CScreenLoad::StopLoad() {
    FreeGameSlots();
    uiKillCapture();
}

bool CScreenLoad::LoadGame(const CString& name) {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    if (CSoundMixer* mixer = app.GetSoundMixer()) mixer->StopMusic(true);
    if (Importing()) {
        if (CScreenCreateChar* creation = app.GetEngineCreateChar()) {
            SelectEngine(creation);
            creation->ImportGame(name);
        }
        return true;
    }
    if (!Game().SaveGameExists(name, 0)) return false;

    CZorGame& game = Game();
    game.m_lifecycle.saveName = name;
    bool loaded = false;
    if (m_nEngineState == MODE_IN_SESSION && IsSessionHost()) {
        game.GetMultiplayerSettings().SetServerOnLoadGame(LocalPlayerId());
        loaded = game.LoadGame(true, false);
        game.GetMultiplayerSettings().ResetServerOnLoadGame();
    } else {
        game.m_lifecycle.saveDisplayName = DisplayNameOf(name);
        loaded = game.LoadGame(true, false);
    }

    if (!loaded) {
        // What was built of the new game goes; the list is read again, so that no entry shows a freed picture.
        if (game.m_lifecycle.loaded || game.m_lifecycle.initialized) game.DestroyGame(false, false);
        SetMissingContentToken();
        RefreshGameSlots();
        uiKillCapture();
        return false;
    }
    StopLoad();
    if (m_nEngineState == MODE_START || m_nEngineState == MODE_IN_GAME) {
        SelectEngine(app.GetEngineWorld());
    } else if (m_nEngineState == MODE_HOST_NEW_SESSION || m_nEngineState == MODE_IN_SESSION) {
        EnterSession();
    }
    return true;
}

// The loaded game's characters wait in the lobby for their players.
void CScreenLoad::EnterSession() {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    CZorGame& game = Game();
    CMultiplayerSettings& settings = game.GetMultiplayerSettings();
    if (m_nEngineState == MODE_IN_SESSION && IsSessionHost())
        HostMessages().BroadcastDemandCharacterSlotReply(true, 0, 0);
    settings.SetArbitrationLockAllowInput(true);
    game.GetRemoteObjectArray().CleanControlChanges();
    game.MultiplayerSetCharacterCreationLocation();
    for (int slot = 0; slot < MAX_PARTY_SIZE; ++slot) {
        const uint8_t status = game.GetCharacterSlot(slot) == NO_OBJECT
                                   ? CMultiplayerSettings::CHARSTATUS_SIGNAL_DELETED
                                   : CMultiplayerSettings::CHARSTATUS_SIGNAL_IMPORTED;
        settings.SignalCharacterStatus(slot, status, true, true);
    }
    settings.m_bResetSlots = true;
    if (IsSessionHost()) {
        for (int player = 0; player < CMultiplayerSettings::MAX_PLAYERS; ++player) {
            settings.SetPlayerReady(Network().GetPlayerID(player), false, false);
        }
        settings.SetPlayerReady(LocalPlayerId(), true, false);
    }
    HostMessages().SendFullSettingsToClients();
    game.LoadMultiPlayerPermissions();
    if (CScreenMultiPlayer* lobby = app.GetEngineMultiPlayer()) {
        lobby->m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
        lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_ARBITRATION);
        SelectEngine(lobby);
    }
}

void CScreenLoad::OnMainCancelButtonClick() {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    switch (m_nEngineState) {
        case MODE_START:
        case MODE_IN_GAME:
            StopLoad();
            ShowStartScreen(CScreenStart::STATE_SINGLE_PLAYER);
            break;
        case MODE_HOST_NEW_SESSION:
        case MODE_IN_SESSION: {
            CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
            const auto unlock = [&] {
                if (!InSession()) return;
                settings.SetArbitrationLockAllowInput(true);
                settings.SetArbitrationLockStatus(false);
            };
            if (settings.m_bArbitrationLocked) unlock();
            StopLoad();
            unlock();
            Network().CloseSession(true);
            if (CScreenMultiPlayer* lobby = app.GetEngineMultiPlayer()) {
                lobby->Logout();
                lobby->m_nEngineState = CScreenMultiPlayer::STATE_UNUSED;
                lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_UNUSED);
            }
            if (CScreenConnection* connection = app.GetEngineConnection()) {
                SelectEngine(connection);
                connection->ShowSessionTerminatedMessage();
            }
            break;
        }
        case MODE_IMPORT:
            StopLoad();
            if (CScreenCreateChar* creation = app.GetEngineCreateChar()) {
                creation->m_nCurrentPanel = 0;
                SelectEngine(creation);
            }
            break;
        case MODE_IMPORT_DISCARDING:
            StopLoad();
            Game().DestroyGame(false, false);
            ShowStartScreen(CScreenStart::STATE_SINGLE_PLAYER);
            break;
        default: break;
    }
}

void CScreenLoad::DeleteGame(int32_t index) {
    const CSaveGameSlot* slot = m_slots.At(index);
    if (!slot) return;
    Game().DeleteSaveGame(slot->m_fileName);
    RefreshGameSlots();
}

void CScreenLoad::OnLoadButtonClick(int row) {
    if (const CSaveGameSlot* slot = m_slots.At(m_nTopGameSlot + row)) LoadGame(CString(slot->m_fileName));
}

bool CScreenLoad::DrawScreenShot(int row, const CRect& rect, const CRect& clip) const {
    const CSaveGameSlot* slot = m_slots.At(m_nTopGameSlot + row);
    if (!slot) return false;
    if (!m_slots.DrawScreenShot(m_nTopGameSlot + row, rect, clip)) {
        if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->FillRect3d(rect, clip, 0xFF000000);
    }
    return true;
}

bool CScreenLoad::DrawPortrait(int portrait, int row, const CRect& rect, const CRect& clip) const {
    return m_slots.DrawPortrait(portrait, m_nTopGameSlot + row, rect, clip);
}

void CScreenLoad::EnableMainPanel(bool) { PlayGUISound(CResRef(RESREF_SOUND_WINDOWCLOSE)); }

void CScreenLoad::SetErrorButtonText(int button, uint32_t strref) {
    if (button >= 0 && button < int(m_aErrorButtonText.size())) m_aErrorButtonText[button] = strref;
}

uint32_t CScreenLoad::GetErrorButtonText(int button) const {
    return button >= 0 && button < int(m_aErrorButtonText.size()) ? m_aErrorButtonText[button] : 0;
}

void CScreenLoad::OnErrorButtonClick(int button) {
    if (m_nErrorState == STRREF_ERROR_REFRESH && button == 1) {
        RefreshGameSlots();
    } else if (m_nErrorState == STRREF_ERROR_DELETE && button == 0) {
        DeleteGame(m_nDeleteIndex);
    }
}

void CScreenLoad::EngineActivated() {
    UpdateCursorShape(0);
    g_pTavoshMivrel->CheckGUISong();
    uiPush(MENU);
}

void CScreenLoad::EngineDeactivated() {
    uiKillCapture();
    uiPop(MENU);
}

void CScreenLoad::TimerAsynchronousUpdate() {
    const bool hosting = m_nEngineState == MODE_HOST_NEW_SESSION || m_nEngineState == MODE_IN_SESSION;
    if (hosting && InSession() && Network().MakePlayersVisible()) HostMessages().SendFullSettingsToClients();
    UpdateCursorShape(0);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
    CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
    if (InSession() && !settings.m_bArbitrationLocked) settings.SetArbitrationLockStatus(true);
}

void CScreenLoad::TimerSynchronousUpdate() {
    Game().SynchronousUpdate();
    DrawDimmedWorld();
}

void CScreenLoad::OnKeyDown(int count) {
    for (int key = 0; key < count && key < SMALL_KEYBOARD_KEYS; ++key) {
        if (m_aVirtualKeysFlags[key] == SDLK_PRINTSCREEN) g_pTavoshMivrel->GetVideoMode()->m_screenshotRequested = true;
    }
}
