// What a spell scene may change of the player's view, and must give back: read at once, so that a test compares the
// view before a scene with the view after it.
#pragma once

#include <ostream>

#include "campaign/ostravelle.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_creature.h"
#include "video/vid_mode.h"
#include "world/area/area.h"

struct SceneView {
    bool markersHidden = false;
    bool pointerShown = false;
    int32_t followed = NO_OBJECT;
    float zoom = 0;
    CPoint position;
    bool fog = false;
    bool wallClipping = false;
    bool tinted = false;
    uint8_t brightness = 0;
    float gamma = 0;
    bool frozen = false;

    bool operator==(const SceneView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SceneView& s) {
    return out << "markers hidden " << s.markersHidden << ", pointer " << s.pointerShown << ", followed " << s.followed
               << ", zoom " << s.zoom << ", at " << s.position.x << "," << s.position.y << ", fog " << s.fog
               << ", walls " << s.wallClipping << ", tinted " << s.tinted << ", brightness " << int{s.brightness}
               << ", gamma " << s.gamma << ", frozen " << s.frozen;
}

class SceneViewTest : public CreatureTest {
protected:
    SceneView Now() const {
        const CZorbelin& view = m_area->GetView();
        const CVidMode& mode = *m_game.App().GetVideoMode();
        return {m_area->m_bHideMarkers,
                m_game.App().GetObjectCursor()->m_bInitialized,
                WorldScreen().m_camera.m_nScrollLockId,
                view.m_fZoom,
                view.m_ptViewPos,
                view.m_bFogEnabled,
                view.m_bWallPolys,
                view.m_pFlashTint != nullptr,
                mode.m_brightness,
                mode.m_gamma,
                g_OVK != nullptr && g_OVK->m_bGameFrozen != 0};
    }

    // The player follows the creature, with the pointer shown and a gamma that is no whole number.
    void Follow(int32_t id) {
        WorldScreen().m_camera.m_nScrollLockId = id;
        m_game.App().GetObjectCursor()->m_bInitialized = true;
        m_game.App().GetVideoMode()->m_gamma = 1.4f;
    }
};
