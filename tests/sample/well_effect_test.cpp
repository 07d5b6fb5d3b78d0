// The village well, where a glimmer rises for whoever comes near.
#include <gtest/gtest.h>

#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr CPoint WELL{620, 480};  // the foot of it, as the village's plan has it

class VillageWell : public testing::Test {
protected:
    VillageWell() {
        game.StartIn(SAMPLE_FOLDER);
        m_area = Game().LoadArea("HAMLET");
        Game().SetVisibleArea(m_area->m_id);
        Game().m_worldTime.m_bActive = true;
    }

    std::vector<const CVisualEffect*> Effects() const {
        std::vector<const CVisualEffect*> found;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            const auto* effect = dynamic_cast<const CVisualEffect*>(FindObject(id));
            if (effect && effect->GetArea() == m_area) found.push_back(effect);
        }
        return found;
    }
    const CVEFVidCell* FirstCell() const {
        for (const CVisualEffect* effect : Effects()) {
            for (const int32_t id : effect->m_cellIds) {
                if (const auto* cell = dynamic_cast<const CVEFVidCell*>(FindObject(id))) return cell;
            }
        }
        return nullptr;
    }
    CGameSprite* AnyVillager() const {
        m_area->SortLists();
        for (const int32_t id : m_area->GetAllObjectsInArea()) {
            if (auto* creature = FindObject<CGameSprite>(id)) return creature;
        }
        return nullptr;
    }
    // The part of the village round the well, with the party seeing all of it.
    Image Picture() const {
        CVisibilityMap& fog = m_area->GetVisibility();
        fog.SetAreaExplored();
        for (int y = 0; y < fog.GetSize().cy; ++y) {
            for (int x = 0; x < fog.GetSize().cx; ++x) fog.SetTileVisible({x, y}, 1);
        }
        m_area->GetView().SetViewPosition(WELL.x - 200, WELL.y - 200);
        DrawClear();
        m_area->RenderZoomed();
        return game.App().GetVideoMode()->ReadScreen();
    }
    void Update(int times) const {
        for (int i = 0; i < times; ++i) m_area->AIUpdate();
    }

    TestGame game;
    CGameArea* m_area = nullptr;
};

TEST_F(VillageWell, GlimmersWhenSomebodyComesNearAndFadesAgain) {
    ASSERT_NE(m_area, nullptr);
    Update(40);
    EXPECT_TRUE(Effects().empty()) << "nobody is at the well";

    CGameSprite* villager = AnyVillager();
    ASSERT_NE(villager, nullptr);
    villager->m_pos = WELL + CPoint{-20, 20};
    Update(40);
    ASSERT_EQ(Effects().size(), 1u);
    const CVEFVidCell* cell = FirstCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_vvcName, CResRef("SPWELLC"));
    EXPECT_EQ(cell->GetPos(), (CPoint{620, 470}));

    // The motes show over the well, and only while the cells are drawn.
    const auto drawCells = [&](bool drawn) {
        for (const int32_t id : Effects().front()->m_cellIds) {
            uint32_t& flags = dynamic_cast<CVEFVidCell*>(FindObject(id))->m_sequenceFlags;
            flags = drawn ? flags | CVEFVidCellBase::SEQUENCE_DRAW : flags & ~CVEFVidCellBase::SEQUENCE_DRAW;
        }
    };
    Picture();  // the first draw loads the tiles
    const Image with = Picture();
    KeepPicture("well_glimmer", with);
    drawCells(false);
    const Image without = Picture();
    drawCells(true);
    const CPoint at = m_area->GetView().WorldToRendered(cell->GetPos());
    int changed = 0;
    int elsewhere = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (with.At(x, y) == without.At(x, y)) continue;
            const bool near = std::abs(x - at.x) <= 30 && y <= at.y + 10 && y >= at.y - 90;
            ++(near ? changed : elsewhere);
        }
    }
    EXPECT_GT(changed, 10);
    EXPECT_EQ(elsewhere, 0);
    // A cell of no particular importance gives way when the game asks for fewer effects.
    Game().m_presentation.effectPriorityThreshold = 1;
    EXPECT_EQ(Picture().pixels, without.pixels);
    Game().m_presentation.effectPriorityThreshold = 0;

    // Three cells of two seconds each, a little over one another.
    Update(150);
    EXPECT_TRUE(Effects().empty());
}

}  // namespace
