#include "world/creature/object_marker.h"

#include "campaign/ostravelle.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

void CObjectMarker::Render(CGameArea* area, CVidMode* mode) {
    // A spell's scene shows nothing but itself.
    if (!area || (g_OVK && g_OVK->m_bGameFrozen) || area->m_bHideMarkers) return;
    for (const int32_t id : std::vector<int32_t>(area->m_markedIds)) {
        CGameSprite* creature = FindObject<CGameSprite>(id);
        if (!creature || !creature->IsFullyActive() || creature->m_nVisibleTimer <= 0 || creature->GetArea() != area)
            continue;
        if (m_bHealthBars) {
            creature->RenderHealthBar(mode);
        } else {
            creature->RenderMarkers(mode);
        }
    }
}
