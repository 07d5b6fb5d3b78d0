#include "screens/front/connection_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "net/transport/session_list.h"
#include "res/tlk_table.h"
#include "screens/front/load_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* MENU = "CONNECTION";
constexpr const char* MENU_WAITING_FOR_PROVIDER = "CONNECTION_WAITING_FOR_PROVIDER";
constexpr const char* MENU_WAITING_FOR_SERVER = "CONNECTION_WAITING_FOR_SERVER";
constexpr const char* MENU_ADDRESS = "CONNECTION_IP";
constexpr const char* MENU_PASSWORD = "CONNECTION_PASSWORD";
constexpr const char* MENU_PLAYER_NAME = "CONNECTION_PLAYERNAME";
constexpr const char* MENU_ERROR = "CONNECTION_ERROR";

constexpr const char* MULTIPLAYER = "Multiplayer";
constexpr const char* OPTION_PLAYER_NAME = "Player Name";
constexpr const char* OPTION_SESSION_NAME = "Session Name";
constexpr const char* OPTION_ADDRESS = "TCP/IP Address";
constexpr const char* OPTION_LAST_PROTOCOL = "Last Protocol Used";

// The messages of the screen, by engine string.
constexpr uint32_t STRING_NO_CONNECTION = 870;
constexpr uint32_t STRING_NO_PLAYER = 871;
constexpr uint32_t STRING_BAD_PASSWORD = 1030;
constexpr uint32_t STRING_NAME_TAKEN = 1136;
constexpr uint32_t STRING_ROOM_FULL = 1174;
constexpr uint32_t STRING_SESSION_ENDED = 1186;
// The session's descriptions.
constexpr uint32_t STRING_MAIN_GAME = 528;
constexpr uint32_t STRING_EXPANSION_MAIN_GAME = 762;
constexpr uint32_t STRING_ARENA = 790;
constexpr uint32_t STRING_EXPANSION = 792;

// Why the host refused a client's version, by the record's reason.
uint32_t VersionMismatchString(uint8_t reason) {
    switch (reason) {
        case 1: return EngineString(1232);
        case 2: return EngineString(1231);
        case 3: return EngineString(1230);
        case 4: return EngineString(1229);
        default: return UINT32_MAX;
    }
}

CTavoshMivrel& App() { return *g_pTavoshMivrel; }

void SetPointerVisible(bool visible) {
    if (CVidMode* mode = App().GetVideoMode()) mode->m_pointerVisible = visible;
}

// What a chunk of the screen's own gives, as text; empty when it fails.
CString EvaluateText(const char* chunk) {
    const LuaStackGuard guard;
    if (!LuaLoad(g_lua, chunk, "=connection") || !LuaProtectedCall(g_lua, 0, 1)) return {};
    return CString(LuaToText(g_lua, -1));
}

void ResetSessionTables() {
    LuaRun("mp_sessions = {}");
    LuaRun("mp_sessions_jid = {}");
}

CString Trimmed(CString text) {
    text.TrimLeft(" ");
    text.TrimRight(" ");
    return text;
}

int32_t ProtocolOf(int32_t providerType) {
    switch (providerType) {
        case CNetwork::SERV_PROV_JINGLE: return CScreenConnection::PROTOCOL_JINGLE;
        case CNetwork::SERV_PROV_GAMEKIT: return CScreenConnection::PROTOCOL_GAMEKIT;
        default: return CScreenConnection::PROTOCOL_TCPIP;
    }
}

void EnterLobby() {
    CScreenMultiPlayer* lobby = App().GetEngineMultiPlayer();
    if (!lobby) return;
    lobby->m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
    lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_ARBITRATION);
    App().GetActiveEngine()->SelectEngine(lobby);
}

void GiveHostEveryCharacter(CMultiplayerSettings& settings) {
    settings.InitializeSettings();
    for (int slot = 0; slot < CMultiplayerSettings::MAX_CHARACTERS; ++slot)
        settings.SetCharacterControlledByPlayer(slot, 0, true, false);
    settings.SetPlayerReady(LocalPlayerId(), true, true);
}

}  // namespace

CScreenConnection::CScreenConnection() { SetupFullKeyboardInput(m_aVirtualKeys.data(), FULL_KEYBOARD_KEYS); }

// ---- Entries from other screens

void CScreenConnection::StartConnection(bool) {
    m_bConnectionStarted = true;
    m_nProtocol = PROTOCOL_NONE;
    m_nEnumServiceProvidersCountdown = ENUMSERVICEPROVIDERS_COUNTDOWN;
    m_bPointerHidden = false;
    m_bEliminateInitialize = true;
    if (App().m_bAutoStart) m_bConnectionStarted = false;
}

void CScreenConnection::ShowSessionTerminatedMessage() {
    // The host's version check keeps why it refused this client on the message object, for this to tell.
    CTavoshMessage& messages = HostMessages();
    if (messages.m_bVersionMismatch) {
        CTlkTable& talk = TalkTable();
        talk.m_tokens[TOKEN_SERVERVERSION] = messages.m_sVersionRemote;
        talk.m_tokens[TOKEN_CLIENTVERSION] = messages.m_sVersionLocal;
        ShowInfo(VersionMismatchString(messages.m_nVersionMismatchKind));
        messages.m_bVersionMismatch = false;
    } else {
        ShowInfo(EngineString(STRING_SESSION_ENDED));
    }
    SetPointerVisible(true);
}

// ---- The engine

void CScreenConnection::EngineActivated() {
    m_nProtocol = PROTOCOL_TCPIP;
    m_nSelectedSession = -1;
    m_nEnumServiceProvidersCountdown = ENUMSERVICEPROVIDERS_COUNTDOWN;
    m_bPointerHidden = m_bEliminateInitialize = false;
    m_bEMPending = m_bEMFrameDrawn = false;
    m_nEMMode = EM_HOST_LOAD;
    m_nEMStage = 1;
    m_bJoinRequested = m_bJoinFinished = m_bJoinSucceeded = false;
    m_nJoinKind = JOIN_NO_PASSWORD;
    m_nJoinError = CNetwork::ERROR_NONE;
    m_bTypedAddressNeedsPassword = false;
    m_nWantedServiceProvider = -1;
    m_nProviderWaitCount = 0;

    App().GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, false, CZorCursor::ANY_FRAME);
    InitializeSessionData();
    Network().UnselectServiceProvider();
    Network().UnselectSession();
    uiPush(MENU_WAITING_FOR_PROVIDER);
    m_nWantedServiceProvider = CNetwork::SERV_PROV_JINGLE;
    InitializeSessionData();
    uiPush(MENU);
}

void CScreenConnection::EngineDeactivated() {
    uiKillCapture();
    uiPop(MENU);
}

// Until the player starts a connection (a start from the command line never counts), the screen takes no clicks.
void CScreenConnection::OnLButtonDown(CPoint point) {
    if (m_bConnectionStarted) CTypingScreen::OnLButtonDown(point);
}
void CScreenConnection::OnLButtonUp(CPoint point) {
    if (m_bConnectionStarted) CTypingScreen::OnLButtonUp(point);
}
void CScreenConnection::OnRButtonDown(CPoint point) {
    if (m_bConnectionStarted) CTypingScreen::OnRButtonDown(point);
}
void CScreenConnection::OnRButtonUp(CPoint point) {
    if (m_bConnectionStarted) CTypingScreen::OnRButtonUp(point);
}

void CScreenConnection::OnKeyDown(int count) {
    if (!m_bConnectionStarted) return;
    for (const int32_t key : std::span(m_aVirtualKeysFlags).first(std::clamp(count, 0, FULL_KEYBOARD_KEYS))) {
        if (key == SDLK_ESCAPE) {
            OnMainCancelButtonClick();
        } else if (key == SDLK_PRINTSCREEN) {
            if (CVidMode* mode = App().GetVideoMode()) mode->m_screenshotRequested = true;
        }
    }
}

void CScreenConnection::TimerSynchronousUpdate() {
    if (m_bEliminateInitialize) {
        Network().RemoveInitializeConnection();
        m_bEliminateInitialize = false;
    }
    // The waiting menu is drawn once before the step that blocks.
    if (m_bEMPending && !m_bEMFrameDrawn) {
        m_bEMFrameDrawn = true;
        return;
    }
    if (m_bJoinRequested && !m_bJoinFinished) {
        int error = CNetwork::ERROR_NONE;
        const bool joined = Network().JoinSelectedSession(error);
        if (joined || error != CNetwork::ERROR_CONNECTING) {
            m_nJoinError = error;
            m_bJoinSucceeded = joined;
            m_bJoinFinished = true;
        }
    }
    if (m_nEnumServiceProvidersCountdown >= 1) {
        if (m_nEnumServiceProvidersCountdown == 1) Network().EnumerateServiceProviders();
        --m_nEnumServiceProvidersCountdown;
    }
}

void CScreenConnection::TimerAsynchronousUpdate() {
    if (m_nEnumServiceProvidersCountdown == 0) {
        m_nEnumServiceProvidersCountdown = -1;
        SetPointerVisible(true);
        AutoSelectServiceProvider();
    }
    if (m_bJoinRequested && m_bJoinFinished) {
        m_bJoinRequested = m_bJoinFinished = false;
        HandleJoinCompletion(m_nJoinKind);
    }
    if (m_bEMPending && m_bEMFrameDrawn) {
        m_bEMPending = false;
        HandleEMEvent(m_nEMMode, m_nEMStage);
    }
    if (m_nWantedServiceProvider != -1) CheckWantedServiceProvider();
    UpdateCursorShape(0);
    App().GetObjectCursor()->CursorUpdate();
}

// ---- The provider

void CScreenConnection::AutoSelectServiceProvider() {
    m_nProtocol = PROTOCOL_JINGLE;
    const CString last = TQGetPrivateProfileString(MULTIPLAYER, OPTION_LAST_PROTOCOL, "").Left(128);
    int32_t wanted = CNetwork::SERV_PROV_JINGLE;
    if (!last.IsEmpty() && last.View()[0] == '2') {
        m_nProtocol = PROTOCOL_TCPIP;
        wanted = CNetwork::SERV_PROV_TCP_IP;
    }
    WaitForServiceProvider(wanted);
}

void CScreenConnection::SelectServiceProvider(int32_t kind) {
    switch (kind) {
        case PROTOCOL_JINGLE: WaitForServiceProvider(CNetwork::SERV_PROV_JINGLE); break;
        case PROTOCOL_GAMEKIT: WaitForServiceProvider(CNetwork::SERV_PROV_GAMEKIT); break;
        default: WaitForServiceProvider(CNetwork::SERV_PROV_TCP_IP); break;
    }
    InitializeSessionData();
}

// Every wait counts its own checks: one that follows a wait given up gives up in its turn, where a count kept from the
// screen's start would be past the limit already and the wait would never end.
void CScreenConnection::WaitForServiceProvider(int32_t type) {
    uiPush(MENU_WAITING_FOR_PROVIDER);
    m_nWantedServiceProvider = type;
    m_nProviderWaitCount = 0;
}

void CScreenConnection::CheckWantedServiceProvider() {
    CNetwork& network = Network();
    bool listed = false;
    for (int index = 0; index < network.m_nServiceProviders; ++index) {
        int type = -1;
        if (!network.GetServiceProviderType(index, type) || type != m_nWantedServiceProvider) continue;
        listed = true;
        network.SelectServiceProvider(index);
        if (network.CheckForServiceProviderConnection()) {
            // The provider that was reached, whichever chose it: the protocol number is the start's own choice, and
            // written after the player chose another it would send the next visit to the wrong provider.
            m_nProtocol = ProtocolOf(m_nWantedServiceProvider);
            TQWritePrivateProfileString(MULTIPLAYER, OPTION_LAST_PROTOCOL, FormatString("%d", m_nProtocol).View());
            uiPop(MENU_WAITING_FOR_PROVIDER);
            m_nWantedServiceProvider = -1;
            JoinGame();
            return;
        }
        ++m_nProviderWaitCount;
    }
    // A provider that the list lacks is waited for as long as one that never connects, once the list is in: without
    // a count, waiting for it would never end.
    if (!listed && network.m_bServiceProvidersEnumerated) ++m_nProviderWaitCount;
    if (m_nProviderWaitCount <= PROVIDER_WAIT_CHECKS) return;
    network.UnselectServiceProvider();
    ShowInfo(EngineString(STRING_NO_CONNECTION));
    uiPop(MENU_WAITING_FOR_PROVIDER);
    m_nWantedServiceProvider = -1;
}

bool CScreenConnection::SelectedProviderIs(int32_t type) const {
    const CNetwork& network = Network();
    int selected = -1;
    return network.m_bServiceProviderSelected && network.GetServiceProviderType(network.m_nServiceProvider, selected) &&
           selected == type;
}

// ---- Session data

void CScreenConnection::InitializeSessionData() {
    CNetwork& network = Network();
    ResetSessionTables();
    if (!m_bPointerHidden && m_nEnumServiceProvidersCountdown == ENUMSERVICEPROVIDERS_COUNTDOWN) {
        m_bPointerHidden = true;
        SetPointerVisible(false);
    }
    network.m_sLocalPlayerName = TQGetPrivateProfileString(MULTIPLAYER, OPTION_PLAYER_NAME, "").Left(128);
    network.m_bPlayerNameSet = true;
    LuaSetGlobal("connectionPlayerNameEdit", network.m_sLocalPlayerName.View());
    if (EvaluateText("return connectionSessionNameEdit").IsEmpty()) {
        const CString session = TQGetPrivateProfileString(MULTIPLAYER, OPTION_SESSION_NAME, "").Left(128);
        LuaSetGlobal("connectionSessionNameEdit", session.View());
    }
    network.m_applicationGuid = CTavoshMivrel::APPLICATION_ID;
    network.m_bApplicationGuidSet = true;
    network.m_sVersionText = GenerateGameType();
}

CString CScreenConnection::GenerateGameType() const {
    const CampaignState& campaign = Game().m_campaign;
    const CString version = CMivrel::GetNetworkVersionString();
    const char* const campaigns = Rules().Table(CRuleTables::CAMPAIGN).GetHeight() > 0 ? "+" : "";
    switch (CMivrel::ENGINE_MODE) {
        case 0:
            if (campaign.m_bonusCampaign) return FormatString("VUDI-QJ-%s%s", version.c_str(), campaigns);
            if (!campaign.name.IsEmpty())
                return FormatString("VUDI-%s-%s%s", campaign.name.c_str(), version.c_str(), campaigns);
            return FormatString("VUDI-MAIN-%s%s", version.c_str(), campaigns);
        case 1:
            if (campaign.m_bonusCampaign) return FormatString("DI2ZE-QJ-%s", version.c_str());
            if (campaign.expansionStart) return FormatString("DI2ZE-MHX-%s", version.c_str());
            return FormatString("DI2ZE-MAIN-%s", version.c_str());
        case 2: return FormatString("DVL-%s", version.c_str());
        default: return {};
    }
}

CString CScreenConnection::GenerateSessionDescription() const {
    const CampaignState& campaign = Game().m_campaign;
    switch (CMivrel::ENGINE_MODE) {
        case 0: return FetchString(EngineString(campaign.m_bonusCampaign ? STRING_ARENA : STRING_MAIN_GAME));
        case 1:
            if (campaign.expansionStart) return FetchString(EngineString(STRING_EXPANSION));
            return FetchString(EngineString(campaign.m_bonusCampaign ? STRING_ARENA : STRING_EXPANSION_MAIN_GAME));
        default: return {};
    }
}

void CScreenConnection::SetSessionDefaultStrings(CString& name, CString& password, CString& playerName, bool hosting) {
    if (hosting) {
        name = EvaluateText("return connectionSessionNameEdit");
        password = EvaluateText("return connectionSessionPasswordEdit");
    } else {
        name = EvaluateText("return mp_sessions[selectedMp]['name']");
        password = EvaluateText("return connectionPasswordPasswordEdit");
    }
    App().m_sSessionPassword = password;
    playerName = EvaluateText("return connectionPlayerNameEdit");
    TQWritePrivateProfileString(MULTIPLAYER, OPTION_PLAYER_NAME, playerName.View());
    TQWritePrivateProfileString(MULTIPLAYER, OPTION_SESSION_NAME, name.View());
}

void CScreenConnection::UpdateLuaTables() {
    LuaTable connection = LuaTable::OpenGlobal("connection");
    LuaTable players = connection.NewTable("currentPlayers");
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        const CString name = Network().GetRawPlayerName(slot);
        if (!name.IsEmpty()) players.AppendTable().Set("name", name.View());
    }
}

void CScreenConnection::ClearSessions() { ResetSessionTables(); }

void CScreenConnection::ShowInfo(uint32_t strref) { uiPushDialog(0, strref); }

// ---- Hosting

bool CScreenConnection::PrepareHosting(bool connect) {
    CNetwork& network = Network();
    CString name, password, playerName;
    SetSessionDefaultStrings(name, password, playerName, true);
    if (connect) network.InitializeConnectionToServiceProvider(true);
    // Told, or the click would fail without a word.
    if (!network.m_bConnectionInitialized) {
        ShowInfo(EngineString(STRING_NO_CONNECTION));
        return false;
    }
    network.m_sSessionDescription = GenerateSessionDescription();
    network.m_sSessionName = name;
    network.m_bSessionNameSet = true;
    if (!password.IsEmpty()) network.m_sSessionPassword = password;
    network.m_bSessionPasswordSet = !password.IsEmpty();
    network.SetMaxPlayers(App().m_nMaxPlayers);
    network.SetApplicationOptions(true, false);
    network.m_sLocalPlayerName = playerName;
    network.m_bPlayerNameSet = true;
    App().m_sSessionPassword = password;
    return true;
}

void CScreenConnection::OnNewGameButtonClick() {
    Options().SetDifficulty(-1, true);
    if (PrepareHosting(true)) RequestEMEvent(EM_HOST_NEW, 1);
}

void CScreenConnection::OnLoadGameButtonClick() {
    if (PrepareHosting(!Network().m_bConnectionInitialized)) RequestEMEvent(EM_HOST_LOAD, 1);
}

void CScreenConnection::RequestEMEvent(uint8_t mode, uint8_t stage) {
    m_bEMFrameDrawn = false;
    m_bEMPending = true;
    m_nEMMode = mode;
    m_nEMStage = stage;
}

void CScreenConnection::HandleEMEvent(uint8_t mode, uint8_t stage) {
    CNetwork& network = Network();
    switch (mode) {
        case EM_HOST_LOAD:
        case EM_HOST_NEW:
            if (stage == 1) {
                if (!network.HostNewSession()) {
                    m_bEliminateInitialize = true;
                    // Told, or the session that never opened would leave the player waiting without a word.
                    ShowInfo(EngineString(STRING_NO_CONNECTION));
                    return;
                }
                RequestEMEvent(mode, 2);
            } else if (stage == 2 && network.m_bIsHost && CreateHostPlayer()) {
                if (mode == EM_HOST_NEW) {
                    StartHostedNewGame();
                } else {
                    StartHostedSavedGame();
                }
            }
            break;
        case EM_ENUM_SESSIONS:
            if (stage != 1) break;
            if (SelectedProviderIs(CNetwork::SERV_PROV_TCP_IP)) {
                OnJoinGameButtonClick();
            } else if (!m_bJoinRequested) {
                // A step that waits keeps the synchronous update from its join, and asked again every frame it would
                // hold the join back for good: the list waits for the join instead.
                RequestEMEvent(EM_ENUM_SESSIONS, 1);
            }
            break;
        case EM_CLIENT_CONNECT:
            if (stage != 1) break;
            RequestEMEvent(network.CheckForServiceProviderConnection() ? EM_ENUM_SESSIONS : EM_CLIENT_CONNECT, 1);
            break;
        default: break;
    }
}

bool CScreenConnection::CreateHostPlayer() {
    int error = CNetwork::ERROR_NONE;
    if (Network().CreatePlayer(error)) return true;
    m_bEliminateInitialize = true;
    Network().CloseSession(true);
    // Told, or the session closed at once would leave the player waiting without a word.
    ShowInfo(EngineString(STRING_NO_PLAYER));
    return false;
}

void CScreenConnection::StartHostedNewGame() {
    CZorGame& game = Game();
    CMultiplayerSettings& settings = game.GetMultiplayerSettings();
    GiveHostEveryCharacter(settings);
    game.NewGame(true, false);
    Options().SetDifficulty(static_cast<int32_t>(LuaGetGlobal<double>("mulitplayerPreexistingDifficulty")), true);

    const bool tutorial = game.m_campaign.tutorial;
    const StartArea start = tutorial ? Rules().GetStartAreaTutorial() : Rules().GetStartArea();
    const CPoint point = tutorial ? Rules().GetStartPointTutorial(0) : Rules().GetStartPoint(0);
    game.m_campaign.tutorial = false;
    settings.SetCharacterCreationLocation(CString(start.area.View()), point);
    game.LoadMultiPlayerPermissions();
    EnterLobby();
    settings.SetArbitrationLockStatus(true);
    App().CheckGUISong();
}

void CScreenConnection::StartHostedSavedGame() {
    CZorGame& game = Game();
    CMultiplayerSettings& settings = game.GetMultiplayerSettings();
    GiveHostEveryCharacter(settings);
    if (CScreenLoad* load = App().GetEngineLoad()) {
        load->StartLoad(CScreenLoad::MODE_HOST_NEW_SESSION);
        SelectEngine(load);
    }
    game.LoadMultiPlayerPermissions();
    settings.SetArbitrationLockAllowInput(false);
    settings.SetArbitrationLockStatus(true);
    App().CheckGUISong();
}

// ---- Joining

void CScreenConnection::JoinGame() {
    m_nSelectedSession = -1;
    if (SelectedProviderIs(CNetwork::SERV_PROV_TCP_IP)) {
        if (!LuaGetGlobal<bool>("connectionIsHosting")) uiPush(MENU_ADDRESS);
        return;
    }
    Network().InitializeConnectionToServiceProvider(false);
    RequestEMEvent(EM_CLIENT_CONNECT, 1);
}

void CScreenConnection::JoinGameIPAddress(const CString& typed) {
    CNetwork& network = Network();
    App().m_bRedrawRequested = true;
    const CString address = Trimmed(typed);
    network.m_sJoinAddress = address;
    network.SelectSession(0);
    if (SelectedProviderIs(CNetwork::SERV_PROV_TCP_IP)) {
        session_list::NewEntry(0);
        session_list::SetText(0, "name", address.View());
        session_list::SetNumber(0, "port", CNetwork::DIRECTPLAY_PORT_DEFAULT);
        session_list::SetText(0, "password", "");
        m_nSelectedSession = 0;
        network.SelectSession(0);
    }
    network.InitializeConnectionToServiceProvider(false);
    TQWritePrivateProfileString(MULTIPLAYER, OPTION_ADDRESS, address.View());
    RequestEMEvent(EM_CLIENT_CONNECT, 1);
}

void CScreenConnection::OnJoinGameButtonClick() {
    CNetwork& network = Network();
    Game().m_campaign.expansionStart = false;
    if (m_bTypedAddressNeedsPassword && m_nSelectedSession == 0) ReachTypedAddressAgain();
    network.SelectSession(m_nSelectedSession);
    SetPointerVisible(true);
    if (!network.GetPasswordRequiredForSelectedSession()) {
        network.m_bSessionPasswordSet = false;
        StartJoin(JOIN_NO_PASSWORD);
    } else if (!App().m_sSessionPassword.IsEmpty()) {
        CString name, password, playerName;
        SetSessionDefaultStrings(name, password, playerName, false);
        if (!password.IsEmpty()) network.m_sSessionPassword = password;
        network.m_bSessionPasswordSet = !password.IsEmpty();
        StartJoin(JOIN_PASSWORD);
    } else {
        uiPush(MENU_PASSWORD);
    }
}

// The transport answers a refused join with its refusal until it starts over: the address is reached anew, as a
// session that wants the password that the player has typed.
void CScreenConnection::ReachTypedAddressAgain() {
    CNetwork& network = Network();
    const int32_t provider = network.m_nServiceProvider;
    network.UnselectServiceProvider();
    network.SelectServiceProvider(provider);
    session_list::NewEntry(0);
    session_list::SetText(0, "name", network.m_sJoinAddress.View());
    session_list::SetNumber(0, "port", CNetwork::DIRECTPLAY_PORT_DEFAULT);
    session_list::SetNumber(0, "flags", CNetwork::SESSION_FLAG_PASSWORD);
    session_list::SetText(0, "password", EvaluateText("return connectionPasswordPasswordEdit").View());
    network.SelectSession(0);
    network.InitializeConnectionToServiceProvider(false);
}

void CScreenConnection::StartJoin(uint8_t kind) {
    m_bJoinRequested = true;
    uiPush(MENU_WAITING_FOR_SERVER);
    m_bJoinFinished = false;
    m_nJoinKind = kind;
    m_nJoinError = CNetwork::ERROR_NONE;
    m_bJoinSucceeded = false;
}

void CScreenConnection::HandleJoinCompletion(uint8_t kind) {
    uiPop(MENU_WAITING_FOR_SERVER);
    if (kind != JOIN_NO_PASSWORD && kind != JOIN_PASSWORD) return;
    if (m_bJoinSucceeded) {
        UpdateLuaTables();
        m_nSelectedSession = -1;
        Network().EnumeratePlayers(0);
        SetPlayerName(EvaluateText("return connectionPlayerNameEdit"));
        return;
    }
    // The host of a typed address wants a password: it is asked for, and the address is joined again with it. A typed
    // address knows of no password, and refused, the player would be told the password is wrong without ever being
    // asked for one, so that such a session could never be joined.
    const bool typedAddress = m_nSelectedSession == 0 && SelectedProviderIs(CNetwork::SERV_PROV_TCP_IP);
    if (kind == JOIN_NO_PASSWORD && m_nJoinError == CNetwork::ERROR_INVALIDPASSWORD && typedAddress) {
        m_bTypedAddressNeedsPassword = true;
        uiPush(MENU_PASSWORD);
        return;
    }
    // The screen starts over, which forgets the error.
    uint32_t message = STRING_NO_CONNECTION;
    if (m_nJoinError == CNetwork::ERROR_INVALIDPASSWORD) {
        message = STRING_BAD_PASSWORD;
    } else if (m_nJoinError == CNetwork::ERROR_ROOMFULL && kind == JOIN_NO_PASSWORD) {
        message = STRING_ROOM_FULL;
    }
    m_nSelectedSession = -1;
    EngineActivated();
    ShowInfo(EngineString(message));
}

void CScreenConnection::SetPlayerName(const CString& typed) {
    CNetwork& network = Network();
    const CString name = Trimmed(typed);
    TQWritePrivateProfileString(MULTIPLAYER, OPTION_PLAYER_NAME, name.View());
    network.EnumeratePlayers(0);
    network.m_sLocalPlayerName = name;
    network.m_bPlayerNameSet = true;

    int error = CNetwork::ERROR_NONE;
    if (network.CreatePlayer(error)) {
        CMultiplayerSettings& settings = Game().GetMultiplayerSettings();
        settings.InitializeSettings();
        settings.m_bConnecting = true;
        settings.SetPlayerReady(LocalPlayerId(), false, true);
        Game().NewGame(true, false);
        EnterLobby();
        return;
    }
    switch (error) {
        case CNetwork::ERROR_CANNOTCONNECT:
            LuaSetGlobal("CONNECTION_ERROR_MESSAGE", EngineString(STRING_NO_CONNECTION));
            EngineActivated();
            break;
        case CNetwork::ERROR_PLAYEREXISTS:
            LuaSetGlobal("CONNECTION_ERROR_MESSAGE", EngineString(STRING_NAME_TAKEN));
            uiPush(MENU_PLAYER_NAME);
            break;
        default: LuaSetGlobal("CONNECTION_ERROR_MESSAGE", EngineString(STRING_NO_PLAYER)); break;
    }
    uiPush(MENU_ERROR);
}

// ---- Leaving

void CScreenConnection::CancelJoinGame() {
    UpdateLuaTables();
    m_nSelectedSession = -1;
    Network().EnumeratePlayers(0);
    m_bJoinFinished = m_bJoinRequested = false;
    EngineActivated();
}

void CScreenConnection::OnMainCancelButtonClick() {
    CNetwork& network = Network();
    network.UnselectSession();
    network.m_bSessionPasswordSet = false;
    network.UnselectServiceProvider();
    m_bEliminateInitialize = true;
    ShowStartScreen(CScreenStart::STATE_TITLE);
}
