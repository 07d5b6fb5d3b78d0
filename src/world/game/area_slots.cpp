#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"

namespace {

constexpr uint32_t STRREF_PARCHMENT_CAPTION = 0xF00000 + 1308;

}  // namespace

CGameArea* CZorGame::GetAreaInSlot(int slot) const { return IsIndexOf(m_areas, slot) ? m_areas[slot].get() : nullptr; }

bool CZorGame::FindAreaID(int32_t id) const {
    return id >= CGameArea::FIRST_OWNER_ID && GetAreaInSlot(id - CGameArea::FIRST_OWNER_ID);
}

CGameArea* CZorGame::GetArea(const CResRef& name) const {
    const auto* found = FindIf(m_areas, [&](const auto& area) { return area && area->m_resRef == name; });
    return found ? found->get() : nullptr;
}

std::vector<CGameArea*> CZorGame::GetLoadedAreas() const {
    std::vector<CGameArea*> areas;
    for (const auto& area : m_areas) {
        if (area) areas.push_back(area.get());
    }
    return areas;
}

CGameArea* CZorGame::CreateArea() {
    for (uint8_t slot = 0; slot < MAX_AREAS; ++slot) {
        if (!m_areas[slot]) return (m_areas[slot] = std::make_unique<CGameArea>(slot)).get();
    }
    return nullptr;
}

void CZorGame::DeleteArea(int slot) {
    const CGameArea* area = GetAreaInSlot(slot);
    if (!area) return;
    if (m_pMasterArea == area) m_pMasterArea = nullptr;
    m_searchQueue->CancelFor(area->GetSearchMap());
    m_areas[slot].reset();
}

// Global creatures sent to an area that was not loaded wait outside every area, and arrive when it is. One that has
// gone meanwhile, or been placed some other way, waits no more.
static void PlaceAwaitingGlobals(CZorGame& game, CGameArea& area) {
    std::vector<int32_t>& waiting = game.m_travel.awaitingArea;
    for (const int32_t id : std::vector(waiting)) {
        auto* creature = FindObject<CGameSprite>(id);
        const bool waits = creature && !creature->GetArea() && creature->m_presence.m_bGlobal;
        if (waits && creature->m_presence.m_savedAreaName != area.m_resRef) continue;
        std::erase(waiting, id);
        if (waits) creature->LeaveAreaGlobal(area.m_resRef, creature->GetPos());
    }
}

// Piles sent on to an area that was not loaded wait in the game, and arrive when it is.
static void ReceiveTransitionPiles(CZorGame& game, CGameArea& area) {
    TravellingPiles& waiting = game.GetTransitionPiles();
    if (waiting.piles.empty() || waiting.area != area.m_resRef) return;
    area.ReceivePiles(waiting.piles, waiting.point);
    game.ClearTransitionPiles();
}

CGameArea* CZorGame::LoadArea(const CResRef& name) {
    if (CGameArea* loaded = GetArea(name)) return loaded;
    if (IsSessionClient() && !HostMessages().DemandResourceFromServer(name, RES_ARE)) return nullptr;
    CGameArea* area = CreateArea();
    if (!area) return nullptr;

    area->m_resRef = name;
    const bool wasLoading = std::exchange(m_lifecycle.loadingArea, true);
    CGameArea* const wasRead = std::exchange(m_lifecycle.areaBeingRead, area);
    const bool read = area->Unmarshal(CAreaFile(name).GetData(), name.GetResRefStr());
    m_lifecycle.areaBeingRead = wasRead;
    if (!read) DeleteArea(area->m_id);
    m_lifecycle.loadingArea = wasLoading;
    if (!read) return nullptr;
    if (InSession() && !m_lifecycle.loading) m_remoteObjects->EndAreaLoad(*area);
    PlaceAwaitingGlobals(*this, *area);
    area->EnterSpawn();
    ReceiveTransitionPiles(*this, *area);
    if (g_pTavoshMivrel) g_pTavoshMivrel->GetCacheStatus().InvalidateScreen();
    return area;
}

bool CZorGame::ExtendedDayNightAreaActive() const {
    if (IsCampaignMode()) return false;
    const std::vector<CGameArea*> areas = GetLoadedAreas();
    return FindIf(areas,
                  [](const CGameArea* area) { return area->GetView().m_wAreaFlags & CZorbelin::AREA_NIGHT_LAYOUT; });
}

static_assert(CZorGame::PARCHMENT_SPECIFIED == CCacheStatus::NUM_RANDOM_SCREENS);

uint32_t CZorGame::GetParchmentCaption(const CResRef&) const { return STRREF_PARCHMENT_CAPTION; }
