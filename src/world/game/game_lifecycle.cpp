// A game's beginning and end, and the game's own work in each drawn frame.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "campaign/vodiru_maze.h"
#include "foundation/engine_settings.h"
#include "net/messages/message_handler.h"
#include "net/transport/network.h"
#include "res/working_set.h"
#include "screens/front/connection_screen.h"
#include "screens/front/front_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/save_screen.h"
#include "screens/front/start_screen.h"
#include "screens/world/world_screen.h"
#include "world/area/file/area_file.h"
#include "world/area/weather/weather.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/journal.h"
#include "world/rules/move_list.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"
#include "world/script/group.h"

namespace {

// The world map of a new game, unless a campaign's start says otherwise.
constexpr const char* DEFAULT_WORLD_MAP = "WORLDMAP";

void EmptyGroup(CAIGroup& group) {
    for (const int32_t id : group.GetGroupList()) group.Remove(id);
}

// Leaves a session as the player would, on the way to the start screen.
void LeaveSession() {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    CScreenMultiPlayer* lobby = app.GetEngineMultiPlayer();
    if (lobby) {
        lobby->Logout();
        lobby->m_nEngineState = CScreenMultiPlayer::STATE_UNUSED;
        lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_UNUSED);
    }
    if (CScreenConnection* connection = app.GetEngineConnection()) {
        app.GetActiveEngine()->SelectEngine(connection);
        connection->ShowSessionTerminatedMessage();
    }
    Network().CloseSession(true);
}

}  // namespace

void CZorGame::NewGame(bool progressBarRequired, bool progressBarInPlace) {
    DestroyGame(progressBarRequired, progressBarInPlace);
    InitGame();
    m_lifecycle.newGame = true;
    m_worldMap->SetResRef(CResRef(DEFAULT_WORLD_MAP));
}

void CZorGame::InitGame() {
    m_lifecycle.initialized = true;
    m_lifecycle.running = true;
    m_presentation.fogOfWar = true;
    m_presentation.creatureVisibilityRules = true;
    m_presentation.effectPriorityThreshold = 0;
    // Every screen starts the game with nothing left of the one before.
    if (g_pTavoshMivrel) g_pTavoshMivrel->EnginesGameInit();
}

void CZorGame::DestroyGame(bool, bool) {
    // Its pictures belong to the game that made the save.
    FinishPendingSave();
    // The screens let go of the game while it is still whole; a game that never began has nothing of theirs.
    if (g_pTavoshMivrel && (m_lifecycle.initialized || m_lifecycle.loaded)) g_pTavoshMivrel->EnginesGameUninit();
    m_lifecycle.destroying = true;
    if (g_pTavoshMivrel) {
        if (CMessageHandler* handler = g_pTavoshMivrel->GetMessageHandler()) handler->ClearMessages();
    }

    for (int slot = 0; slot < MAX_AREAS; ++slot) DeleteArea(slot);
    // The weather lives on with the world screen: the game that comes next, or the session that a client joins, where
    // only the host's word would end it, must not find this one's rain.
    if (CScreenWorld* world = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineWorld() : nullptr)
        world->GetWeather().CancelCurrentWeather(nullptr, 0);
    m_objects->Clean();
    FreeDiscarded();
    m_gameAIId = NO_OBJECT;
    m_visibleArea = 0;
    m_pMasterArea = nullptr;
    ClearServerStores();
    dimmClearWorkingSet();
    m_maze->DestroyMaze();

    m_variables->ClearAll();
    if (IsCampaignMode() && g_OVK) g_OVK->ClearBestiaryCache();
    m_namedCreatures->ClearAll();
    m_journal->ClearAllEntries();
    m_worldMap->ClearData();
    m_delayedMoves->ClearAll();
    m_waitingMoves->ClearAll();
    *m_transitionPiles = {};
    EmptyGroup(*m_group);

    m_worldTime = {};
    m_realTimeTicks = 0;
    m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    m_party = {};
    m_familiar.m_bHasFamiliar = false;
    m_familiar.m_familiarSummoner = -1;
    m_pointer = {};
    m_timeStop = {};
    m_scene = {};
    m_travel = {};
    m_factionCache = {};
    m_lifecycle = {.saveName = m_lifecycle.saveName, .saveDisplayName = m_lifecycle.saveDisplayName};
}

void CZorGame::SynchronousUpdate() {
    FinishPendingSave();

    CScreenSave* saveScreen = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineSave() : nullptr;
    if (!saveScreen || !std::exchange(saveScreen->m_bQuitAfterSave, false)) return;
    if (InSession()) {
        LeaveSession();
    } else {
        ShowStartScreen(CScreenStart::STATE_TITLE);
    }
    DestroyGame(true, false);
}
