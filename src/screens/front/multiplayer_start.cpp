// CScreenMultiPlayer: the start of a game from the lobby, on every machine together. The host saves the new game,
// hands it to the clients, loads it again itself and waits until every client has loaded it too; then all go to the
// world at once. It all runs inside one call, so every wait pumps the network and asks for the loading screen to be
// drawn. A step that fails ends the start with the session closed, never with a "ready" for a game that is not there.
#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/game_messages.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/packages.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/world_map.h"

namespace {

using M = CTavoshMessage;

constexpr const char* SAVE_NAME = "default";
constexpr const char* GAME_RESOURCE = "TAVOSH";
constexpr const char* DIALOG_RESOURCE = "DEFAULT";
constexpr const char* GEAR_SCRIPT_OFF = "KV_TURNOFF_GEARSCRIPT";
constexpr uint32_t STRING_STARTING = 1316;
constexpr uint32_t STRING_HOST_WAITS = 502;
constexpr uint32_t STRING_CLIENT_WAITS = 503;
// The host answers at most so many polls for the saved game.
constexpr int DEMAND_POLLS = 100;

CTavoshMivrel& App() { return *g_pTavoshMivrel; }
CProgressBar& Bar() { return App().m_progressBar; }
CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }

void Redraw() { App().m_bRedrawRequested = true; }

void SetWaiting(bool waiting, uint32_t reason = 0) {
    Bar().m_bWaiting = waiting;
    if (waiting) Bar().m_nWaitingReason = static_cast<int32_t>(EngineString(reason));
}

int PlayersInSession() {
    int players = 0;
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) players += Network().GetRawPlayerID(slot) != 0 ? 1 : 0;
    return players;
}

// One queued demand of a client for the saved game, answered; false when none waits. What else a client may be
// blocked on is served too: one that still asks for a character of the lobby starts only once it has it.
bool AnswerOneDemand() {
    int32_t slot = -1;
    const Bytes demand =
        HostMessages().PollSpecificMessageType(M::MSG_TYPE_RESOURCE, M::MSG_SUBTYPE_RESOURCE_DEMAND, slot);
    const bool answered = !demand.empty() && HostMessages().DispatchMessage(slot, demand);
    HostMessages().HandleBlockingMessages();
    return answered;
}

// The party's members, the protagonist first.
std::vector<CGameSprite*> Members() { return Game().GetPartyMembers(); }

void SetJoinTimes() {
    const uint32_t hours =
        static_cast<uint16_t>(GameTime() / CTimerWorld::TIMESCALE_MSEC_PER_SEC / CTimerWorld::TIMESCALE_SEC_PER_MIN /
                              CTimerWorld::TIMESCALE_MIN_PER_HOUR);
    for (CGameSprite* member : Members())
        member->m_stats.m_joinPartyTime = hours * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
}

// A new campaign game's party moves to the campaign, and has the start equipment unless the protagonist came with
// gear of its own.
void SetUpParty(bool newGame) {
    CZorGame& game = Game();
    if (game.m_campaign.active) {
        game.SetupCharacters(true);
        if (!newGame) return;
        game.MoveToCampaign(game.m_campaign.name);
        const std::vector<CGameSprite*> members = Members();
        CGameSprite* first = members.empty() ? nullptr : members.front();
        if (first && first->GetCarriedWeight() != 0 && first->GetArea()) {
            first->GetArea()->m_variables.SetKeyValue(GEAR_SCRIPT_OFF, 1);
            return;
        }
        for (CGameSprite* member : members) Rules().Add25StartEquipment(*member, false);
    } else if (game.m_campaign.expansionStart) {
        game.SetupCharacters(true);
        game.UpdatePartyToExpansionPack(false, true, -1);
    } else {
        game.SetupCharacters(true);
    }
}

// The game was built anew on every machine, all of it the host's: each character passes to the player who controls
// its slot, or no client could move the character it made.
void HandOverCharacters() {
    CNetwork& network = Network();
    CMultiplayerSettings& settings = Settings();
    for (int slot = 0; slot < CScreenMultiPlayer::SLOTS; ++slot) {
        const int location = settings.GetCharacterControlledByPlayer(slot);
        if (location < 0 || location == network.m_nLocalPlayerSlot) continue;
        if (const int32_t player = network.GetPlayerID(location); player != 0)
            HostMessages().ObjectControlSuggestion(player, Game().GetCharacterSlot(slot));
    }
}

}  // namespace

void CScreenMultiPlayer::ShareProgress() {
    if (InSession()) HostMessages().SendProgressBarStatus(Bar());
}

void CScreenMultiPlayer::ApplyProgressReports() {
    for (;;) {
        int32_t slot = -1;
        const Bytes report =
            HostMessages().PollSpecificMessageType(M::MSG_TYPE_PROGRESSBAR, M::MSG_SUBTYPE_PROGRESSBAR_STATUS, slot);
        if (report.empty()) return;
        HostMessages().DispatchMessage(slot, report);
    }
}

// The clients ask for the game file and the world map each: 2 × (P − 1) demands.
void CScreenMultiPlayer::ServeSaveDemands() {
    int players = PlayersInSession();
    int answered = 0;
    SetWaiting(true, STRING_HOST_WAITS);
    for (int poll = 0; poll < DEMAND_POLLS && answered < 2 * players - 2; ++poll) {
        if (AnswerOneDemand()) ++answered;
        Redraw();
        players = PlayersInSession();
    }
    SetWaiting(false);
    App().GetCacheStatus().InvalidateScreen();
}

void CScreenMultiPlayer::OnMainDoneButtonClick(int32_t difficulty) {
    if (difficulty > 0) Options().SetDifficulty(difficulty, true);
    if (!IsMainDoneButtonClickable()) return;
    if (m_nEngineState == STATE_IN_GAME) {
        SelectEngine(App().GetEngineWorld());
    } else if (m_nEngineState == STATE_ARBITRATION) {
        StartGame();
    }
}

void CScreenMultiPlayer::StartGame() {
    CZorGame& game = Game();
    game.DeleteSaveGame(SAVE_NAME);
    game.m_lifecycle.saveName = SAVE_NAME;
    game.m_travel.loadingScreenIndex = RandMod(CCacheStatus::NUM_RANDOM_SCREENS);
    m_bStartInProgress = true;
    const bool host = IsSessionHost();
    const int32_t total = host
                              ? 2 * CZorGame::PROGRESSBAR_CACHING_ADDITIONAL + 3 * CZorGame::PROGRESSBAR_GAME_ADDITIONAL
                              : CZorGame::PROGRESSBAR_CACHING_ADDITIONAL + 2 * CZorGame::PROGRESSBAR_GAME_ADDITIONAL;
    App().SetProgressBar(true, static_cast<int32_t>(EngineString(STRING_STARTING)), 0, total);
    const bool started = host ? StartGameAsHost() : StartGameAsClient();
    EndStart(!started);
}

// False when the game could not be saved or loaded again: the clients are let go, and the lobby is as it was.
bool CScreenMultiPlayer::StartGameAsHost() {
    CZorGame& game = Game();
    CMultiplayerSettings& settings = Settings();
    CTavoshMessage& messages = HostMessages();
    const bool newGame = game.m_lifecycle.newGame;
    game.UpdateCharacterSlots();
    const bool listened = settings.m_bListenToJoin;
    settings.SetListenToJoinOption(false, false);
    settings.SetArbitrationLockStatus(false);
    // Nobody waits for a game that is not coming: the clients are let go, and the lobby is as it was.
    const auto giveUp = [&] {
        for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
            if (slot != Network().m_nLocalPlayerSlot && Network().GetRawPlayerID(slot) != 0)
                messages.KickPlayerRequest(Network().GetRawPlayerName(slot));
        }
        settings.SetListenToJoinOption(listened, false);
        settings.SetArbitrationLockStatus(true);
        return false;
    };

    SetUpParty(newGame);
    game.m_worldTime.StopTime();
    SetJoinTimes();
    for (int slot = 0; slot < CZorGame::MAX_AREAS; ++slot)
        if (CGameArea* area = game.GetAreaInSlot(slot)) area->SortLists();
    // The party stays as it is when it cannot be saved: a reload would lose it.
    if (!game.SaveGame(false, true, false, false)) return giveUp();
    uiKillCapture();
    messages.SendSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_SAVE_GAME_READY);
    ServeSaveDemands();

    game.DestroyGame(false, true);
    // The party is gone with the game that could not come back, and so is the session.
    if (!game.LoadGame(false, true)) {
        giveUp();
        Network().CloseSession(true);
        return false;
    }
    messages.SendSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_DIALOG_FILES_READY);
    ServeSaveDemands();

    // The final wait, with a count-down of the client time-out.
    CProgressBar& bar = Bar();
    const auto timeout = static_cast<uint32_t>(std::max(messages.m_nSignalSecondsToTimeout, 0));
    bar.m_nActionProgress = bar.m_nActionTarget - 1;
    bar.m_bTimeoutVisible = true;
    bar.m_nSecondsToTimeout = timeout;
    const uint32_t start = ClockMilliseconds();
    bar.m_nActionProgress = bar.m_nActionTarget;
    ShareProgress();
    // Each kick puts out the first client still missing, and the wait goes on for the others; a client that could
    // not be put out would hold the start for ever, so there are no more kicks than clients.
    int kicks = 0;
    int ready = messages.NonBlockingWaitForSignal(M::SIGNAL_SERVER, SIGNAL_READY_TO_START);
    while (ready == 0) {
        const uint32_t elapsed = (ClockMilliseconds() - start) / 1000;
        const uint32_t remaining = elapsed >= timeout ? 0 : timeout - elapsed;
        if (remaining == 0) {
            if (kicks++ == CNetwork::MAX_PLAYERS) break;
            messages.KickOutWaitingForSignal(M::SIGNAL_SERVER, SIGNAL_READY_TO_START);
        }
        if (remaining != bar.m_nSecondsToTimeout) {
            bar.m_nSecondsToTimeout = remaining;
            ShareProgress();
        }
        ApplyProgressReports();
        AnswerOneDemand();
        Redraw();
        ClockSleep(1);
        ready = messages.NonBlockingWaitForSignal(M::SIGNAL_SERVER, SIGNAL_READY_TO_START);
    }
    bar.m_bTimeoutVisible = false;
    messages.SendSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_START_GAME);
    HandOverCharacters();
    settings.SetListenToJoinOption(listened, false);
    MovePersonalGold(newGame);
    return true;
}

// The game was loaded again since it was new, which forgot that it was: the caller remembers.
void CScreenMultiPlayer::MovePersonalGold(bool newGame) {
    CZorGame& game = Game();
    const bool shared = newGame && !game.m_campaign.m_bonusCampaign && g_engineMode != 2;
    for (CGameSprite* member : Members()) {
        const auto gold = static_cast<int32_t>(member->m_baseStats.m_gold);
        if (shared)
            PostMessage(CMessagePartyGold(gold, CMessagePartyGold::ADD, false, member->GetId(), member->GetId()));
        member->m_baseStats.m_gold = 0;
    }
}

// False when the host's game did not arrive or could not be loaded, with the session closed.
bool CScreenMultiPlayer::StartGameAsClient() {
    CZorGame& game = Game();
    CTavoshMessage& messages = HostMessages();
    CCacheStatus& loading = App().GetCacheStatus();
    const auto fail = [&] {
        loading.InvalidateScreen();
        Network().CloseSession(true);
        return false;
    };

    uiKillCapture();
    if (game.m_lifecycle.loaded || game.m_lifecycle.initialized) game.DestroyGame(false, true);
    if (const CString folder = game.GetDirSave(); !folder.IsEmpty() && FolderExists(folder.View()))
        dimmDirectoryRemoveFiles(folder.View());

    SetWaiting(true, STRING_CLIENT_WAITS);
    if (!messages.WaitForSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_SAVE_GAME_READY)) {
        SetWaiting(false);
        return fail();
    }
    if (!messages.DemandResourceFromServer(CResRef(GAME_RESOURCE), RES_GAM, true, true, true)) {
        SetWaiting(false);
        return fail();
    }
    const bool mapFetched = messages.DemandResourceFromServer(game.GetWorldmapName(), RES_WMP, true, true, true);
    SetWaiting(false);
    if (!mapFetched) return fail();
    loading.InvalidateScreen();
    if (!game.LoadGame(false, true)) return fail();
    if (!messages.WaitForSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_DIALOG_FILES_READY)) return fail();
    messages.DemandResourceFromServer(CResRef(DIALOG_RESOURCE), RES_DLG, true, true, true);

    Redraw();
    CProgressBar& bar = Bar();
    bar.m_nActionProgress = bar.m_nActionTarget - 1;
    ShareProgress();
    messages.SendSignal(M::SIGNAL_SERVER, SIGNAL_READY_TO_START);
    bar.m_nActionProgress = bar.m_nActionTarget;
    // A host that goes away leaves no start to wait for.
    int started = messages.NonBlockingWaitForSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_START_GAME);
    while (started == 0) {
        ApplyProgressReports();
        Redraw();
        ClockSleep(1);
        started = messages.NonBlockingWaitForSignal(M::SIGNAL_ALL_CLIENTS, SIGNAL_START_GAME);
    }
    return started == 1;
}

void CScreenMultiPlayer::EndStart(bool failed) {
    CZorGame& game = Game();
    if (InSession()) {
        ApplyProgressReports();
        Redraw();
    }
    Bar().m_bTimeoutVisible = false;
    App().SetProgressBar(false);
    m_bStartInProgress = false;
    m_bGameResourceDemanded = false;

    if (!InSession()) {
        LeaveLostSession();
        return;
    }
    if (failed) {
        // Only the host is still here after a failed start: its game could not be saved.
        ShowError(ERROR_CANNOT_SAVE, STRING_CANNOT_SAVE, "MP_ERRORONE");
        return;
    }
    // A new game does not set the world's new-game flag, m_bBlankWorld, which holds the world undrawn and deaf to
    // clicks until a colour fade or a chapter screen clears it: a game whose opening has neither would never be
    // drawn, and every click on it would be lost.
    SelectEngine(App().GetEngineWorld());
    game.SelectCharacter(game.GetProtagonist(), false);
    game.SelectToolbar();
    if (IsSessionHost()) return;
    const CampaignState& campaign = game.m_campaign;
    const StartArea start = campaign.expansionStart ? Rules().GetStartAreaMP()
                            : campaign.tutorial     ? Rules().GetStartAreaTutorial()
                                                    : Rules().GetStartArea();
    if (CScreenWorld* world = App().GetEngineWorld()) {
        world->m_camera.m_ptPendingViewCenter = start.position;
        world->m_camera.m_bCenterViewPending = true;
    }
}
