#include "world/game/game.h"

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/vodiru_maze.h"
#include "res/mem_ini.h"
#include "screens/view/tile_set.h"
#include "screens/world/button_array.h"
#include "video/cell.h"
#include "video/palette.h"
#include "world/animation/palette_library.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/game/store_cache.h"
#include "world/objects/script_holders.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/journal.h"
#include "world/rules/move_list.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/rules/world_map.h"
#include "world/script/group.h"
#include "world/script/id_list.h"

namespace {

constexpr int VARIABLE_SLOTS = 512;

}  // namespace

CZorGame::CZorGame()
    : m_rules(std::make_unique<CRuleTables>()),
      m_options(std::make_unique<CGameOptions>()),
      m_journal(std::make_unique<CGameJournal>()),
      m_worldMap(std::make_unique<CWorldMap>()),
      m_multiplayerSettings(std::make_unique<CMultiplayerSettings>()),
      m_localPermissions(std::make_unique<CGamePermission>()),
      m_delayedMoves(std::make_unique<CMoveList>()),
      m_waitingMoves(std::make_unique<CMoveList>()),
      m_variables(std::make_unique<CVariableHash>(VARIABLE_SLOTS)),
      m_namedCreatures(std::make_unique<CVariableHash>(VARIABLE_SLOTS)),
      m_lastTriggerList(std::make_unique<CAIIdList>("LASTTRIG")),
      m_group(std::make_unique<CAIGroup>()),
      m_buttonArray(std::make_unique<CZorButtonArray>()),
      m_remoteObjects(std::make_unique<CGameRemoteObjectArray>()),
      m_objects(std::make_unique<CGameObjectArray>(*m_remoteObjects)),
      m_vramPool(std::make_unique<CVRamPool>()),
      m_searchQueue(std::make_unique<SearchQueue>()),
      m_rangeColors(std::make_unique<CVidBitmap>(CVidPalette::GRADIENT_BITMAP)),
      m_paletteLibrary(std::make_unique<CZorPaletteLibrary>()),
      m_maze(std::make_unique<CVodiruMaze>()),
      m_resourceData(std::make_unique<CMemINI>()),
      m_transitionPiles(std::make_unique<TravellingPiles>()),
      m_serverStores(std::make_unique<ServerStores>()) {
    SAVESLOT_NUMBER = m_rules->Table(CRuleTables::SAVENAME).GetHeight();
    m_vramPool->AttachSurfaces(g_pTavoshMivrel ? g_pTavoshMivrel->GetVideoMode() : nullptr);
    // An installation without it has no such knowledge.
    m_resourceData->Load("resdata");
    // The character screens offer the colours in the order of their hues.
    CGameSprite::SortColors();
    s_instance = this;
}

// Areas and objects look the game up as they go, so they go while it is still whole.
CZorGame::~CZorGame() {
    m_lifecycle.destroying = true;
    for (int slot = 0; slot < MAX_AREAS; ++slot) DeleteArea(slot);
    m_objects->Clean();
    FreeDiscarded();
    s_instance = nullptr;
}

CGameAIGame* CZorGame::GetGameAI() {
    if (auto* holder = FindObject<CGameAIGame>(m_gameAIId)) return holder;
    CGameAIGame* holder = m_objects->Add(std::make_unique<CGameAIGame>());
    m_gameAIId = holder ? holder->GetId() : NO_OBJECT;
    return holder;
}

void CZorGame::FreeDiscarded() {
    m_objects->FreeDeleted();
    m_disposableItems.clear();
}

void CZorGame::CountRealTime(uint32_t updateCounter) {
    const bool playing = m_lifecycle.initialized && !m_lifecycle.loading && !m_lifecycle.destroying;
    if (playing && updateCounter % 2 == 0) ++m_realTimeTicks;
}

void CZorGame::AddDisposableItem(std::unique_ptr<CItem> item) {
    if (item) m_disposableItems.push_back(std::move(item));
}

std::unique_ptr<CItem> CZorGame::RemoveDisposableItem(const CItem* item) {
    for (std::unique_ptr<CItem>& held : m_disposableItems) {
        if (held.get() == item) return std::move(held);
    }
    return nullptr;
}

bool CZorGame::GetJournalOpenable() const {
    return g_pTavoshMivrel->IsActive(Screen::World) || g_pTavoshMivrel->IsActive(Screen::Map);
}
