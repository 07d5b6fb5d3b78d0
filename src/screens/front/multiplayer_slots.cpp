// CScreenMultiPlayer: the character slots that change through the host. A player's request to create or delete the
// character of a slot, and a client's fetch of the slots of a lobby it joined locked, wait inside one call for the
// host's word, pumping the network themselves; none of them waits for ever.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/game_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/vid_mode.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/import_game.h"
#include "world/game/object_array.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/variable_hash.h"

namespace {

using M = CTavoshMessage;

constexpr uint32_t STRING_SLOTS_RECEIVED = 862;
constexpr uint32_t STRING_LOCKED_LOBBY = 945;
// A locked lobby's slots: how long one request is waited for, and how often it is made.
constexpr uint32_t SLOT_REPLY_MILLISECONDS = 5000;
constexpr int SLOT_REQUESTS = 3;
constexpr const char* FROM_IMPORT = "_fromimport";

CTavoshMivrel& App() { return *g_pTavoshMivrel; }
CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }

bool ControlledHere(int slot) {
    return Settings().GetCharacterControlledByPlayer(slot) == Network().m_nLocalPlayerSlot;
}

void SetPointerVisible(bool visible) {
    if (CVidMode* mode = App().GetVideoMode()) mode->m_pointerVisible = visible;
}

// The host's settings, as they come in while a request waits: what the request waits for arrives with them.
void ApplyHostSettings() {
    CNetwork& network = Network();
    const int32_t host = network.m_nHostPlayerSlot;
    const CString hostName = network.GetRawPlayerName(host);
    network.ThreadLoop();
    while (InSession() &&
           network.PeekSpecificMessage(hostName, M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET)) {
        HostMessages().HandleBlockingMessages();
        const std::optional<Bytes> settings =
            network.FetchSpecificMessage(hostName, M::MSG_TYPE_MPSETTINGS, M::MSG_SUBTYPE_MPSETTINGS_FULLSET);
        if (settings) HostMessages().DispatchMessage(host, *settings);
    }
}

}  // namespace

template <class Done>
bool CScreenMultiPlayer::WaitWhile(Done done, uint32_t milliseconds) {
    const uint32_t start = ClockMilliseconds();
    while (!done()) {
        if (!InSession()) return false;
        if (milliseconds != 0 && ClockMilliseconds() - start >= milliseconds) return false;
        ApplyHostSettings();
        App().m_bRedrawRequested = true;
        ClockSleep(1);
    }
    return true;
}

// Waits while the slot is still this player's and still has that status: for the host's answer, the session's end,
// or the signal time-out, whichever comes first. A refused or lost request leaves the slot as it was.
bool CScreenMultiPlayer::AwaitSlotChange(int slot, uint8_t status) {
    const uint32_t timeout = static_cast<uint32_t>(std::max(HostMessages().m_nSignalSecondsToTimeout, 0)) * 1000;
    return WaitWhile([&] { return !ControlledHere(slot) || Settings().GetCharacterStatus(slot) != status; },
                     std::max(timeout, 1u));
}

void CScreenMultiPlayer::UpdateModifyCharacterPanel() {
    const int slot = m_nModifiedCharacterSlot;
    if (slot < 0 || slot >= SLOTS || m_nEngineState != STATE_ARBITRATION) return;
    if (!Game().GetLocalPermissions().GetSinglePermission(CGamePermission::MODIFY_CHARS)) return;
    if (!ControlledHere(slot) || Settings().GetCharacterStatus(slot) != CMultiplayerSettings::CHARSTATUS_NO_CHARACTER)
        return;
    Settings().SignalCharacterStatus(slot, CMultiplayerSettings::CHARSTATUS_SIGNAL_CREATION_START, true, true);
    AwaitSlotChange(slot, CMultiplayerSettings::CHARSTATUS_NO_CHARACTER);
    if (Settings().GetCharacterStatus(slot) != CMultiplayerSettings::CHARSTATUS_CREATING_CHARACTER) return;
    if (CScreenCreateChar* creation = App().GetEngineCreateChar()) {
        creation->StartCreateChar(slot, CScreenCreateChar::MODE_MULTIPLAYER);
        SelectEngine(creation);
    }
}

void CScreenMultiPlayer::OnModifyCharacterDelete() {
    const int slot = m_nModifiedCharacterSlot;
    if (slot < 0 || slot >= SLOTS) return;
    CZorGame& game = Game();
    if (Settings().GetCharacterStatus(slot) != CMultiplayerSettings::CHARSTATUS_CHARACTER ||
        game.GetCharacterSlot(slot) == NO_OBJECT)
        return;
    Settings().SignalCharacterStatus(slot, CMultiplayerSettings::CHARSTATUS_SIGNAL_DELETED, true, true);
    AwaitSlotChange(slot, CMultiplayerSettings::CHARSTATUS_CHARACTER);
    if (Settings().GetCharacterStatus(slot) != CMultiplayerSettings::CHARSTATUS_NO_CHARACTER) return;

    game.SaveMultiPlayerPermissions();
    if (slot == 0) game.SetReputation(-1, false);
    const int32_t id = game.GetCharacterSlot(slot);
    if (const CGameSprite* creature = FindObject<CGameSprite>(id)) {
        const auto gold = static_cast<int32_t>(creature->m_baseStats.m_gold);
        PostMessage(CMessagePartyGold(-gold, CMessagePartyGold::ADD, false, id, id));
    }
    game.ClearCharacterSlot(slot);
    if (id != NO_OBJECT) game.GetObjectArray().Delete(id);
}

// A client that has joined a lobby whose characters are being changed asks the host for every slot, each up to three
// times. False when the session ended, or the host left a slot unanswered, and so closed it.
bool CScreenMultiPlayer::TakeLockedLobbySlots() {
    CNetwork& network = Network();
    Settings().m_bConnecting = false;
    LuaSetGlobal("mpErrorState", ERROR_LOCKED_LOBBY);
    LuaSetGlobal("mpErrorText", EngineString(STRING_LOCKED_LOBBY));
    SetPointerVisible(false);
    App().m_bRedrawRequested = true;

    const auto host = static_cast<int16_t>(network.m_nHostPlayerSlot);
    bool answered = true;
    for (int16_t slot = 0; slot < SLOTS && answered && InSession(); ++slot) {
        answered = false;
        for (int request = 0; request < SLOT_REQUESTS && !answered && InSession(); ++request) {
            HostMessages().DemandCharacterSlot(slot, false, host);
            const CString hostName = network.GetRawPlayerName(host);
            const uint32_t start = ClockMilliseconds();
            while (InSession() && ClockMilliseconds() - start < SLOT_REPLY_MILLISECONDS) {
                if (CSoundMixer* mixer = App().GetSoundMixer()) mixer->UpdateMusic();
                HostMessages().HandleBlockingMessages();
                const std::optional<Bytes> reply = network.FetchSpecificMessage(hostName, M::MSG_TYPE_PLAYERCHAR,
                                                                                M::MSG_SUBTYPE_PLAYERCHAR_DEMAND_REPLY);
                if (!reply) {
                    ClockSleep(1);
                    continue;
                }
                HostMessages().DispatchMessage(host, *reply);
                answered = true;
                break;
            }
        }
        if (!answered && InSession()) network.CloseSession(true);
    }
    SetPointerVisible(true);
    if (CSoundMixer* mixer = App().GetSoundMixer()) mixer->UpdateMusic();
    if (!answered || !InSession()) return false;
    if (CScreenWorld* world = App().GetEngineWorld())
        world->DisplayChatMessage(FetchString(EngineString(STRING_SLOTS_RECEIVED)));
    network.EnumeratePlayers(0);
    Settings().SetPlayerReady(LocalPlayerId(), true, true);
    return true;
}

void CScreenMultiPlayer::LeaveLostSession() {
    Logout();
    m_nEngineState = STATE_UNUSED;
    StartMultiPlayer(STATE_UNUSED);
    if (CScreenConnection* connection = App().GetEngineConnection()) {
        App().GetActiveEngine()->SelectEngine(connection);
        connection->ShowSessionTerminatedMessage();
    }
    Game().DestroyGame(true, false);
}

void CScreenMultiPlayer::ImportFromSave(const CImportGame& importGame) {
    CZorGame& game = Game();
    const std::optional<CStringList> characters = importGame.GetImportableCharacters(true);
    importGame.CopyGlobals(game, g_engineMode != 1);
    if (characters) {
        for (int index = 0; index < importGame.GetNumCharacters(); ++index) {
            CGameSprite* creature = FindObject<CGameSprite>(importGame.GetCharacterAtIndex(index));
            if (!creature) continue;
            // Joining the party marks the creature as kept with the game, not with its area, and enters it in the
            // game's own list; marked beforehand, it would be left out of that list.
            game.AddCharacterToParty(creature->GetId(), -1);
            game.GetNamedCreatures().SetKeyValue(creature->GetName(true).View().substr(0, 32), creature->GetId());
            Settings().SignalCharacterStatus(index, CMultiplayerSettings::CHARSTATUS_SIGNAL_IMPORTED, true, true);
        }
        game.AddPartyGold(static_cast<int32_t>(importGame.GetPartyGold()));
        const auto reputation = static_cast<uint16_t>(static_cast<uint16_t>(importGame.GetReputation()) /
                                                      uint16_t{CZorGame::REPUTATION_MULTIPLIER});
        game.SetReputation(static_cast<int16_t>(reputation), true);
        if (game.m_campaign.active) game.GetVariables().SetKeyValue((game.m_campaign.name + FROM_IMPORT).View(), 1);
        game.UpdateCharacterSlots();
    }
    UpdateMainPanel();
}
