#include "screens/front/multiplayer_screen.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/front/connection_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/palette.h"
#include "video/vid_mode.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* MENU = "MULTIPLAYER";
// Closed with the screen, in this order.
constexpr const char* MENUS_CLOSED[] = {"MULTIPLAYER",        "MP_PERMISSIONS", "MP_OPTIONS",  "MP_PICKPLAYER",
                                        "MP_MODIFYCHARACTER", "MP_ERRORONE",    "MP_ERRORTWO", "CHARACTER"};
constexpr const char* MENU_ERROR_ONE = "MP_ERRORONE";
constexpr const char* MENU_ERROR_TWO = "MP_ERRORTWO";
constexpr const char* MENU_CHARACTER = "CHARACTER";

// Engine strings.
constexpr uint32_t STRING_CLIENT_JOINED = 1233;
constexpr uint32_t STRING_INPUT_HELD = 1234;
constexpr uint32_t STRING_INPUT_ALLOWED = 1098;
constexpr uint32_t STRING_UNREADABLE = 973;
constexpr uint32_t STRING_MISSING = 1099;
constexpr uint32_t STRING_BEING_CREATED = 933;
constexpr uint32_t STRING_EMPTY_SLOT = 1120;
constexpr uint32_t STRING_CONFIRM_MODIFY = 922;
constexpr uint32_t STRING_CONFIRM_KICK = 919;
constexpr uint32_t STRING_CONFIRM_LOGOUT = 921;
// A refusal to save that still lets the characters change: a client's, whose host saves.
constexpr uint32_t STRING_SAVE_REFUSED_BUT_MODIFIABLE = 912;
constexpr uint32_t STRING_PLAY_TIME = 124;

// The key map's binding that moves the keyboard to the chat line.
constexpr int KEY_BINDING_CHAT = 26;
constexpr const char* CHAT_ITEM = "mpChatCharactersArea";

// The game resource's summary: its time in seconds, and its title.
constexpr size_t SAVE_TIME_OFFSET = 116;
constexpr size_t SAVE_TITLE_OFFSET = 64;
constexpr size_t SAVE_TITLE_LENGTH = 52;
constexpr const char* GAME_RESOURCE = "TAVOSH";

CTavoshMivrel& App() { return *g_pTavoshMivrel; }
CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }

bool IsSlot(int32_t slot) { return slot >= 0 && slot < CScreenMultiPlayer::SLOTS; }
bool IsPermission(int32_t permission) { return permission >= 0 && permission < CGamePermission::TOTAL_PERMISSIONS; }

bool AllowsInput() { return Settings().m_bArbitrationAllowsInput; }
bool JoinedAsClient() { return Settings().m_bConnecting; }

bool LocalMayModify() {
    return IsSessionHost() || Game().GetLocalPermissions().GetSinglePermission(CGamePermission::MODIFY_CHARS);
}

CGameSprite* SlotCreature(int slot) { return FindObject<CGameSprite>(Game().GetCharacterSlot(slot)); }

bool HasCharacter(int slot) {
    return Settings().GetCharacterStatus(slot) == CMultiplayerSettings::CHARSTATUS_CHARACTER &&
           Game().GetCharacterSlot(slot) != NO_OBJECT;
}

bool IsMissing(int slot) {
    return Settings().GetCharacterStatus(slot) == CMultiplayerSettings::CHARSTATUS_CHARACTER &&
           Game().GetCharacterSlot(slot) == NO_OBJECT;
}

// The id of the player who controls the slot; the host's slot when nobody does.
int32_t ControllerId(int slot) {
    const int location = Settings().GetCharacterControlledByPlayer(slot);
    return Network().GetRawPlayerID(location == -1 ? 0 : location);
}

CString CreatureName(CGameSprite& creature) {
    const uint32_t name = creature.m_baseStats.m_name;
    return name == UINT32_MAX ? creature.GetName() : CTavoshEngine::FetchString(name);
}

void ShowChatLine(uint32_t number) {
    if (CScreenWorld* world = App().GetEngineWorld())
        world->DisplayChatMessage(CTavoshEngine::FetchString(EngineString(number)));
}

bool OverConfirm() { return Options().m_bOverConfirmEverything; }

// The part of a game type text before its version, in lower case: before the first lower-case "v", less the dash.
CString GameTypeWithoutVersion(const CString& type) {
    const size_t v = type.View().find('v');
    if (v == std::string_view::npos || v < 2) return {};
    CString cut(type.View().substr(0, v - 1));
    cut.MakeLower();
    return cut;
}

// The title and the play time of a game file, or nothing when it is too short or has never been played.
bool ReadSaveSummary(ByteSpan bytes, CString& title, CString& time) {
    if (bytes.size() < SAVE_TIME_OFFSET + sizeof(uint32_t)) return false;
    ByteReader reader(bytes);
    reader.Skip(SAVE_TIME_OFFSET);
    const auto seconds = reader.Read<uint32_t>();
    if (seconds == 0) return true;
    const auto text = reinterpret_cast<const char*>(bytes.data() + SAVE_TITLE_OFFSET);
    title = CString(std::string_view(text, strnlen(text, SAVE_TITLE_LENGTH)));
    time = CTimerWorld::GetCurrentTimeString(seconds * CTimerWorld::TIMESCALE_MSEC_PER_SEC,
                                             EngineString(STRING_PLAY_TIME));
    return true;
}

// The game resource's bytes, as the resource manager has them; empty when it has none.
Bytes GameResourceBytes() {
    CRes* resource = dimmGetResObject(CResRef(GAME_RESOURCE), RES_GAM);
    return dimmDemand(resource) ? ToBytes(resource->GetBytes().Span()) : Bytes();
}

}  // namespace

void CScreenMultiPlayer::ShowError(int32_t state, uint32_t engineString, const char* menu) {
    LuaSetGlobal("mpErrorState", state);
    LuaSetGlobal("mpErrorText", EngineString(engineString));
    uiPush(menu);
}

CScreenMultiPlayer::CScreenMultiPlayer() { SetupFullKeyboardInput(m_aVirtualKeys.data(), FULL_KEYBOARD_KEYS); }

// ---- What other screens call

void CScreenMultiPlayer::StartMultiPlayer(EngineState state) {
    if (JoinedAsClient()) ShowChatLine(STRING_CLIENT_JOINED);
    if (state != STATE_ARBITRATION) return;
    m_bAllowInputSeen = AllowsInput();
    if (!m_bAllowInputSeen) ShowChatLine(STRING_INPUT_HELD);
}

void CScreenMultiPlayer::Logout() {
    CNetwork& network = Network();
    if (IsSessionHost()) {
        for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
            HostMessages().KickPlayerRequest(network.GetPlayerName(slot));
            network.ThreadLoop();
        }
    }
    ShowStartScreen(CScreenStart::STATE_TITLE);
    network.CloseSession(true);
}

void CScreenMultiPlayer::ClearChatMessages() { LuaSetGlobal("mpChatEdit", ""); }

void CScreenMultiPlayer::GetChatEditBoxStatus(CString& text, bool& active) {
    text = {};
    active = false;
}

void CScreenMultiPlayer::SetChatEditBoxStatus(const CString& text, bool) { LuaSetGlobal("mpChatEdit", text.View()); }

// ---- The engine

void CScreenMultiPlayer::EngineActivated() {
    m_fontRealms.SetResRef(CResRef("REALMS"));
    m_fontStoneSmall.SetResRef(CResRef("STONESML"));
    m_fontTool.SetResRef(CResRef("TOOLFONT"));
    UpdateMainPanel();
    UpdateCursorShape(0);
    App().GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, false, CZorCursor::ANY_FRAME);
    if (m_nEngineState == STATE_ARBITRATION) App().CheckGUISong();
    uiPush(MENU);
    if (Options().m_bChatMenu) LuaRun("Zorbelin_SetOverlay('MP_CHAT_OVERLAY')");
    m_bGameResourceDemanded = false;
}

void CScreenMultiPlayer::EngineDeactivated() {
    uiKillCapture();
    for (const char* menu : MENUS_CLOSED) uiPop(menu);
    m_nEngineState = STATE_UNUSED;
    StartMultiPlayer(STATE_UNUSED);
}

void CScreenMultiPlayer::OnKeyDown(int count) {
    const KeyMap& keys = Game().m_keyMap;
    for (const int32_t key : std::span(m_aVirtualKeysFlags).first(std::clamp(count, 0, FULL_KEYBOARD_KEYS))) {
        if (key == SDLK_PRINTSCREEN) {
            if (CVidMode* mode = App().GetVideoMode()) mode->m_screenshotRequested = true;
            continue;
        }
        if (key == SDLK_ESCAPE || key == SDLK_RETURN) continue;
        for (int binding = 0; binding < KeyMap::SIZE; ++binding) {
            if (keys.keys[binding] != key || keys.needsCtrl[binding] != m_bCtrlKey) continue;
            if (binding == KEY_BINDING_CHAT) uiFocusTextEdit(CHAT_ITEM);
            break;
        }
    }
}

void CScreenMultiPlayer::TimerSynchronousUpdate() {
    if (m_nEngineState == STATE_IN_GAME) DrawDimmedWorld();
}

void CScreenMultiPlayer::TimerAsynchronousUpdate() {
    if (m_nEngineState == STATE_IN_GAME) {
        if (CScreenWorld* world = App().GetEngineWorld()) world->AsynchronousUpdate(false);
    } else {
        const bool allowed = AllowsInput();
        if (allowed && !m_bAllowInputSeen) ShowChatLine(STRING_INPUT_ALLOWED);
        m_bAllowInputSeen = allowed;
        if (InSession() && Network().MakePlayersVisible()) HostMessages().SendFullSettingsToClients({});
        if (JoinedAsClient() && Settings().m_bArbitrationLocked && !TakeLockedLobbySlots()) {
            LeaveLostSession();
            return;
        }
    }
    if (App().m_nAsyncCounter % 10 != 0) UpdateMainPanel();

    const bool startDue =
        InSession() && IsSessionClient() && m_nEngineState == STATE_ARBITRATION && IsMainDoneButtonClickable();
    if (InSession() && m_nEngineState == STATE_IN_GAME && Settings().m_bArbitrationLocked) {
        if (IsSessionHost()) Game().MultiplayerSetCharacterCreationLocation();
        m_nEngineState = STATE_ARBITRATION;
        StartMultiPlayer(STATE_ARBITRATION);
    }
    if (startDue) {
        StartGame();
        return;
    }
    UpdateCursorShape(0);
    App().GetObjectCursor()->CursorUpdate();
    SetMultiplayerScreenInformation();
}

// ---- The buttons' rules

CScreenMultiPlayer::CharacterButtons CScreenMultiPlayer::CheckCharacterButtons(int slot) {
    const int32_t local = LocalPlayerId();
    const int32_t controller = ControllerId(slot);
    const bool allowed = AllowsInput();
    const bool leads = IsSessionHost() || Game().GetLocalPermissions().GetSinglePermission(CGamePermission::LEADER);
    const uint8_t status = Settings().GetCharacterStatus(slot);
    switch (m_nEngineState) {
        case STATE_ARBITRATION: {
            CharacterButtons buttons;
            buttons.own = controller == local && local != 0 && HasCharacter(slot) && allowed;
            buttons.assign =
                leads && (status == CMultiplayerSettings::CHARSTATUS_NO_CHARACTER || HasCharacter(slot)) && allowed;
            if (Settings().GetCharacterReady(slot) || controller != local || local == 0 || IsMissing(slot) ||
                status == CMultiplayerSettings::CHARSTATUS_CREATING_CHARACTER) {
                buttons.edit = false;
            } else {
                const CGameSprite* creature = SlotCreature(slot);
                buttons.edit = allowed && (!creature ||
                                           creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER);
            }
            return buttons;
        }
        case STATE_IN_GAME: return {.own = false, .assign = leads && HasCharacter(slot), .edit = false};
        default: return {};
    }
}

bool CScreenMultiPlayer::IsMainDoneButtonClickable() {
    if (m_nEngineState == STATE_IN_GAME) return true;
    if (m_nEngineState != STATE_ARBITRATION || JoinedAsClient()) return false;
    CMultiplayerSettings& settings = Settings();
    if (InSession()) {
        for (int16_t player = 0; player < CNetwork::MAX_PLAYERS; ++player) {
            if (Network().GetRawPlayerID(player) != 0 && !settings.GetPlayerReady(player)) return false;
        }
    }
    bool runBroken = false;
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (settings.GetCharacterStatus(slot) == CMultiplayerSettings::CHARSTATUS_CREATING_CHARACTER) return false;
        const bool occupied = Game().GetCharacterSlot(slot) != NO_OBJECT;
        if (occupied && !settings.GetCharacterReady(slot)) return false;
        if (occupied && runBroken) return false;
        if (!occupied) runBroken = true;
    }
    if (IsSessionClient() && settings.m_bArbitrationLocked) return false;
    return Game().GetCharacterSlot(0) != NO_OBJECT;
}

// ---- The Lua table and the panels

void CScreenMultiPlayer::UpdateLuaTables() {
    CNetwork& network = Network();
    CMultiplayerSettings& settings = Settings();
    const bool allowed = AllowsInput();
    LuaTable table = LuaTable::OpenGlobal("multiplayer");
    {
        LuaTable players = table.NewTable("player");
        for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
            const CString name = network.GetPlayerName(slot);
            if (name.IsEmpty()) continue;
            LuaTable player = players.AppendTable();
            player.Set("name", name.View());
            LuaTable permissions = player.NewTable("permissions");
            const bool present = network.GetPlayerID(slot) != 0;
            for (int permission = 0; permission < CGamePermission::TOTAL_PERMISSIONS; ++permission)
                permissions.Set(permission, present && settings.GetPermission(slot, permission));
        }
    }
    {
        LuaTable characters = table.NewTable("character");
        for (int slot = 0; slot < SLOTS; ++slot) {
            const CharacterButtons buttons = CheckCharacterButtons(slot);
            const bool ready = settings.GetCharacterReady(slot);
            const bool has = HasCharacter(slot);
            const int location = settings.GetCharacterControlledByPlayer(slot);
            LuaTable character = characters.NewTable(slot + 1);
            character.Set("name", m_szCharacterName[slot].View())
                .Set("nameclickable", !ready && allowed && buttons.edit)
                .Set("ready", ready)
                .Set("readyclickable", has && allowed && !JoinedAsClient() && buttons.own)
                .Set("portrait", m_szPortrait[slot].View())
                .Set("portraitclickable", has && !JoinedAsClient() && allowed)
                .Set("controlled", network.GetPlayerName(location == -1 ? 0 : location).View())
                .Set("controlledclickable",
                     allowed && buttons.assign && (slot != 0 || CScreenStart::ALLOW_CLIENT_PROTAGONIST != 0));
        }
    }
    const uint8_t import = settings.m_nImportingOption;
    const int32_t importSetting =
        import == CMultiplayerSettings::IMPORT_ALL                                                      ? 0
        : import == (CMultiplayerSettings::IMPORT_STATISTICS | CMultiplayerSettings::IMPORT_EXPERIENCE) ? 1
        : import == CMultiplayerSettings::IMPORT_STATISTICS                                             ? 2
                                                                                                        : -1;
    table.Set("donebuttonclickable", IsMainDoneButtonClickable())
        .Set("modifybuttonclickable",
             !JoinedAsClient() && LocalMayModify() && m_nEngineState == STATE_IN_GAME && allowed)
        .Set("listentojoin", settings.m_bListenToJoin)
        .Set("allowreformparty", settings.m_bAllowReformParty)
        .Set("importsetting", importSetting);
}

void CScreenMultiPlayer::UpdateMainPanel() {
    if (!JoinedAsClient()) {
        bool missing = false;
        for (int slot = 0; slot < SLOTS; ++slot) {
            UpdateMainPanelCharacter(slot);
            missing = missing || IsMissing(slot);
        }
        if (!Settings().GetPlayerReady(LocalPlayerId()) && !missing)
            Settings().SetPlayerReady(LocalPlayerId(), true, true);
    }
    UpdateLuaTables();
}

void CScreenMultiPlayer::UpdateMainPanelCharacter(int slot) {
    if (JoinedAsClient() || !IsSlot(slot)) return;
    CString name, portrait;
    if (HasCharacter(slot)) {
        if (CGameSprite* creature = SlotCreature(slot)) {
            name = CreatureName(*creature);
            portrait = CString(creature->m_baseStats.m_smallPortrait.View());
        } else {
            name = FetchString(EngineString(STRING_UNREADABLE));
        }
    }
    if (!AllowsInput()) return;
    switch (Settings().GetCharacterStatus(slot)) {
        case CMultiplayerSettings::CHARSTATUS_CHARACTER:
            if (IsMissing(slot)) name = FetchString(EngineString(STRING_MISSING));
            break;
        case CMultiplayerSettings::CHARSTATUS_CREATING_CHARACTER:
            name = FetchString(EngineString(STRING_BEING_CREATED));
            break;
        default: name = FetchString(EngineString(STRING_EMPTY_SLOT)); break;
    }
    m_szCharacterName[slot] = name;
    m_szPortrait[slot] = portrait;
}

// ---- The session's information, for the scripts

void CScreenMultiPlayer::SetMultiplayerScreenInformation() {
    CNetwork& network = Network();
    CMultiplayerSettings& settings = Settings();
    LuaSetGlobal("multiplayerLocalPlayerID", network.FindPlayerLocationByID(LocalPlayerId(), true) + 1);
    for (int slot = 1; slot <= CNetwork::MAX_PLAYERS; ++slot) {
        const int32_t id = network.GetPlayerID(slot - 1);
        if (id != 0) {
            LuaCall("updateMultiplayerPlayerSlot", slot, "id", id);
            LuaCall("updateMultiplayerPlayerSlot", slot, "name", network.GetPlayerName(slot - 1).View());
        } else {
            LuaCall("clearPlayerSlot", slot, false);
        }
    }
    for (int slot = 1; slot <= SLOTS; ++slot) {
        const int index = slot - 1;
        if (CGameSprite* creature = SlotCreature(index)) {
            const CCreatureFileHeader& file = creature->m_baseStats;
            const CAIObjectType& type = creature->GetAIType();
            const uint32_t color = CVidPalette::RANGE_COLORS[file.m_colors[CGameSprite::COLOR_MAJOR]];
            LuaCall("updateMultiplayerCharacterSlot", slot, "name", CreatureName(*creature).View());
            LuaCall("updateMultiplayerCharacterSlot", slot, "class",
                    Rules().GetClassStringMixed(type.GetClass(), file.GetKit(), file.m_flags, creature).text.View());
            LuaCall("updateMultiplayerCharacterSlot", slot, "portrait", file.m_smallPortrait.View());
            LuaCall("updateMultiplayerCharacterSlot", slot, "color", FormatString("%x", color).View());
        } else {
            LuaCall("clearCharacterSlot", slot, false);
        }
        LuaCall("updateMultiplayerCharacterSlot", slot, "ready", settings.GetCharacterReady(index));
        LuaCall("updateMultiplayerCharacterSlot", slot, "inprogress",
                settings.GetCharacterStatus(index) == CMultiplayerSettings::CHARSTATUS_CREATING_CHARACTER);
        LuaCall("updateMultiplayerCharacterSlot", slot, "player", settings.GetCharacterControlledByPlayer(index) + 1);
    }
    SetSessionSummary();
}

void CScreenMultiPlayer::SetSessionSummary() {
    const CNetwork& network = Network();
    CMultiplayerSettings& settings = Settings();
    const CampaignState& campaign = Game().m_campaign;
    CString label = settings.m_sSavedGameName;
    if (label.IsEmpty() || label == "default") {
        const char* key = campaign.expansionStart || campaign.active ? "EXPANSION_LABEL"
                          : campaign.m_bonusCampaign                 ? "ARENA_MODE_LABEL"
                                                                     : "MAIN_GAME_LABEL";
        label = LuaCallFor<CString>("t", key).value_or(CString());
    }

    CString title, time;
    if (IsSessionHost()) {
        ReadSaveSummary(GameResourceBytes(), title, time);
        if (settings.m_sGameType.IsEmpty()) settings.m_sGameType = GameTypeWithoutVersion(network.m_sVersionText);
    } else if (IsSessionClient()) {
        MatchGameType();
        // The host's game is fetched once; a copy that cannot be read is fetched again in a later frame.
        if (!settings.m_sSavedGameName.IsEmpty()) {
            if (!m_bGameResourceDemanded)
                m_bGameResourceDemanded =
                    HostMessages().DemandResourceFromServer(CResRef(GAME_RESOURCE), RES_GAM, true, true, true);
            if (m_bGameResourceDemanded && !ReadSaveSummary(GameResourceBytes(), title, time))
                m_bGameResourceDemanded = false;
        }
    }
    const int32_t difficulty = Game().GetVariables().PeekValue("GameDifficulty", 0);
    LuaCall("updateMultiplayerSessionData", network.m_sSessionName.View(), label.View(), title.View(), time.View(),
            difficulty);
}

// Peers whose game types differ only in their version match. The scripts hear once that the host's type differs,
// though the host's text, taken over, no longer reads as ours; the next session's own text, made anew, is compared
// again.
void CScreenMultiPlayer::MatchGameType() {
    const CString& host = Settings().m_sGameType;
    CNetwork& network = Network();
    if (host.IsEmpty() || network.m_sVersionText == host) return;
    if (GameTypeWithoutVersion(network.m_sVersionText) == host) return;
    LuaCall("matchMultiplayerGameType", host.View());
    network.m_sVersionText = host;
}

// ---- The buttons

void CScreenMultiPlayer::OnReadyButtonClick(int32_t slot) {
    if (!IsSlot(slot) || !HasCharacter(slot) || !AllowsInput() || JoinedAsClient()) return;
    Settings().SetCharacterReady(slot, !Settings().GetCharacterReady(slot), true);
}

void CScreenMultiPlayer::OnPortraitButtonClick(int32_t slot) {
    if (!IsSlot(slot) || !HasCharacter(slot) || JoinedAsClient() || !AllowsInput()) return;
    if (CGameSprite* creature = SlotCreature(slot)) {
        m_nCharacterSlot = slot;
        LuaSetGlobal("currentID", creature->GetId());
        creature->UpdateLuaStats();
    }
    uiPush(MENU_CHARACTER);
}

void CScreenMultiPlayer::OnPermissionButtonClick(int32_t playerSlot, int32_t permission) {
    if (!IsSlot(playerSlot) || !IsPermission(permission) || Network().GetRawPlayerID(playerSlot) == 0) return;
    CMultiplayerSettings& settings = Settings();
    settings.SetPermission(playerSlot, permission, !settings.GetPermission(playerSlot, permission), true);
}

void CScreenMultiPlayer::OnPlayerSelection(int32_t playerSlot) {
    if (!IsSlot(m_nModifiedCharacterSlot) || !IsSlot(playerSlot)) return;
    Settings().SetCharacterControlledByPlayer(m_nModifiedCharacterSlot, playerSlot, true,
                                              m_nEngineState != STATE_ARBITRATION);
    Game().SaveMultiPlayerPermissions();
}

void CScreenMultiPlayer::ToggleListenToJoin() { Settings().SetListenToJoinOption(!Settings().m_bListenToJoin, true); }

void CScreenMultiPlayer::ToggleAllowReformParty() {
    Settings().SetAllowReformPartyOption(!Settings().m_bAllowReformParty, true);
}

void CScreenMultiPlayer::SetImportSetting(int32_t setting) {
    using S = CMultiplayerSettings;
    constexpr uint8_t STATISTICS_AND_EXPERIENCE = S::IMPORT_STATISTICS | S::IMPORT_EXPERIENCE;
    const uint8_t option = setting == 0   ? uint8_t{S::IMPORT_ALL}
                           : setting == 1 ? STATISTICS_AND_EXPERIENCE
                                          : uint8_t{S::IMPORT_STATISTICS};
    Settings().SetImportingCharacterOption(option);
}

void CScreenMultiPlayer::OnDoneButtonClick() { Game().SaveMultiPlayerPermissions(); }
void CScreenMultiPlayer::OnCancelButtonClick() { Game().LoadMultiPlayerPermissions(); }

void CScreenMultiPlayer::OnKickPlayerButtonClick(int32_t playerSlot) {
    if (!IsSlot(playerSlot)) return;
    m_nKickPlayerSlot = playerSlot;
    if (OverConfirm()) {
        ShowError(ERROR_CONFIRM_KICK, STRING_CONFIRM_KICK, MENU_ERROR_TWO);
    } else {
        KickPlayer();
    }
}

void CScreenMultiPlayer::KickPlayer() {
    if (IsSlot(m_nKickPlayerSlot)) HostMessages().KickPlayerRequest(Network().GetPlayerName(m_nKickPlayerSlot));
}

void CScreenMultiPlayer::OnLogoutButtonClick() {
    if (OverConfirm()) {
        ShowError(ERROR_CONFIRM_LOGOUT, STRING_CONFIRM_LOGOUT, MENU_ERROR_TWO);
    } else {
        Logout();
    }
}

void CScreenMultiPlayer::OnModifyButtonClick() {
    if (JoinedAsClient() || !LocalMayModify() || m_nEngineState != STATE_IN_GAME || !AllowsInput()) return;
    uint32_t reason = CZorGame::STRREF_NO_REASON;
    if (Game().CanSaveGame(reason, false, false, true) || reason == EngineString(STRING_SAVE_REFUSED_BUT_MODIFIABLE)) {
        if (OverConfirm()) {
            ShowError(ERROR_CONFIRM_MODIFY, STRING_CONFIRM_MODIFY, MENU_ERROR_TWO);
        } else {
            ModifyCharacters();
        }
    } else {
        ShowError(ERROR_CANNOT_SAVE, STRING_CANNOT_SAVE, MENU_ERROR_ONE);
    }
}

void CScreenMultiPlayer::ModifyCharacters() {
    if (IsSessionHost()) {
        Game().MultiplayerSetCharacterCreationLocation();
        Settings().SetArbitrationLockStatus(true);
    } else {
        HostMessages().SendArbitrationLockRequestToServer(true);
    }
}

void CScreenMultiPlayer::SetModifiedCharacterSlot(int32_t slot) {
    if (IsSlot(slot)) m_nModifiedCharacterSlot = slot;
}

void CScreenMultiPlayer::SetCharacterSlot(int32_t slot) {
    if (IsSlot(slot)) m_nCharacterSlot = slot;
}
