#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "net/messages/movement_messages.h"
#include "screens/ingame/map_screen.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"

namespace {

// All viewpoints are one viewer to the fog of war, which they open further than they show creatures.
constexpr int32_t VIEWER_ID = 0x7FFFFFFE;
constexpr uint8_t FOG_RANGE = CVisibilityMap::MAXIMUM_RANGE;
constexpr int32_t RADIUS = CVisibilityMap::EXPLORED_RANGE_3 * CVisibilityMap::SQUARE_SIZEX;
constexpr int16_t SHOWN_TICKS = (CGameObject::VISIBLE_DELAY + 1) * 4;

// Closes the viewpoints that pass the test. That darkens what the others share with them, so those look again.
bool CloseViewpoints(std::vector<CGameAreaClairvoyanceEntry>& viewpoints, CVisibilityMap& fog, auto closes) {
    size_t open = viewpoints.size();
    for (const auto& viewpoint : viewpoints) {
        if (closes(viewpoint)) fog.RemoveCharacter(viewpoint.position, VIEWER_ID, FOG_RANGE, --open == 0);
    }
    if (std::erase_if(viewpoints, closes) == 0) return false;
    for (const auto& viewpoint : viewpoints)
        fog.AddCharacter(viewpoint.position, VIEWER_ID, viewpoint.sight, FOG_RANGE);
    return true;
}

}  // namespace

// The dead are passed over only where they lie.
void CGameArea::ShowMonstersInArea(const CGameAreaClairvoyanceEntry& viewpoint) const {
    ObjectQuery query{.range = RADIUS, .terrain = viewpoint.sight, .checkSight = true, .skipDead = true};
    for (const auto& ids : {GetAllInRange(viewpoint.position, query), GetAllInRangeBack(viewpoint.position, query)}) {
        for (const int32_t id : ids) {
            if (auto* creature = FindObject<CGameSprite>(id)) creature->m_nVisibleTimer = SHOWN_TICKS;
        }
    }
}

void CGameArea::AddClairvoyanceObject(CGameSprite* viewer, int32_t duration, uint8_t kind) {
    CScreenMap* map = g_pTavoshMivrel->GetEngineMap();
    if (!map) return;
    map->SetMap(viewer->GetArea());
    if (map->HasMapPicture()) map->StartClairvoyancePick(viewer->GetId(), duration, kind);
    if (map->HasMapPicture() || !g_pTavoshMivrel->IsActive(Screen::World))
        g_pTavoshMivrel->GetActiveEngine()->SelectEngine(map);
}

void CGameArea::AddClairvoyanceObject(CGameSprite* viewer, CPoint point, int32_t duration) {
    if (InSession() && viewer->IsControlledHere()) {
        PostMessage(CMessageAddClairvoyance(point, duration, viewer->GetId(), viewer->GetId()));
    }
    m_lClairvoyance.push_back({point, viewer->GetId(), GameTime() + duration, viewer->GetVisibleTerrainTable()});
    m_visibility->AddCharacter(point, VIEWER_ID, m_lClairvoyance.back().sight, FOG_RANGE);
    ShowMonstersInArea(m_lClairvoyance.back());
}

bool CGameArea::KillMyClairvoyanceObjects(const CGameSprite* viewer) {
    return CloseViewpoints(m_lClairvoyance, *m_visibility,
                           [&](const auto& viewpoint) { return viewpoint.ownerId == viewer->GetId(); });
}

bool CGameArea::KillOldClairvoyanceObjects() {
    const bool closedAny = CloseViewpoints(m_lClairvoyance, *m_visibility,
                                           [](const auto& viewpoint) { return viewpoint.expiry <= GameTime(); });
    for (const auto& viewpoint : m_lClairvoyance) ShowMonstersInArea(viewpoint);
    return closedAny;
}
