// The dormant portal in the village, which glitters but leads nowhere.
#include <gtest/gtest.h>

#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/visuals/sparkle.h"

namespace {

constexpr CPoint PORTAL{230, 470};  // its middle, as the village's plan has it

class VillagePortal : public testing::Test {
protected:
    VillagePortal() {
        game.StartIn(SAMPLE_FOLDER);
        m_area = Game().LoadArea("HAMLET");
        Game().SetVisibleArea(m_area->m_id);
        Game().m_worldTime.m_bActive = true;
        CVisibilityMap& fog = m_area->GetVisibility();
        fog.SetAreaExplored();
        for (int y = 0; y < fog.GetSize().cy; ++y) {
            for (int x = 0; x < fog.GetSize().cx; ++x) fog.SetTileVisible({x, y}, 1);
        }
        m_area->GetView().SetViewPosition(PORTAL.x - 100, PORTAL.y - 100);
    }

    std::vector<const CSparkleCluster*> Sparkles() const {
        std::vector<const CSparkleCluster*> found;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            const auto* burst = dynamic_cast<const CSparkleCluster*>(FindObject(id));
            if (burst && burst->GetArea() == m_area) found.push_back(burst);
        }
        return found;
    }
    // One frame drawn and one tick run.
    void Frame() const {
        DrawClear();
        m_area->RenderZoomed();
        m_area->AIUpdate();
    }

    TestGame game;
    CGameArea* m_area = nullptr;
};

TEST_F(VillagePortal, GlittersOnItsRimWhileItIsShown) {
    ASSERT_NE(m_area, nullptr);
    size_t most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        if (frame == 30) KeepPicture("portal_glimmer", game.App().GetVideoMode()->ReadScreen());
        for (const CSparkleCluster* burst : Sparkles()) {
            EXPECT_LE(std::abs(burst->GetPos().x - PORTAL.x), 40);
            EXPECT_LE(std::abs(burst->GetPos().y - PORTAL.y), 25);
            // Twice the usual sparks, in the third colour kind's gold.
            EXPECT_LE(burst->GetParticles().size(), 29u);
        }
        most = std::max(most, Sparkles().size());
    }
    EXPECT_GT(most, 0u);
}

}  // namespace
