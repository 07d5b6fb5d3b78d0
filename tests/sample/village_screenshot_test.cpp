// The village with its people, drawn as the player first sees it: the circles under everyone, a neighbour out of the
// party's sight in the fog, and one behind the garden wall.
#include <gtest/gtest.h>

#include <iostream>

#include "foundation/files.h"
#include "generator/art/places.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr CPoint VIEW_CORNER{300, 250};

class VillageScreenshot : public testing::Test {
protected:
    VillageScreenshot() {
        game.StartIn(SAMPLE_FOLDER);
        Game().m_worldTime.m_gameTime = 12 * HOUR;
        m_area = Game().LoadArea("HAMLET");
        Game().SetVisibleArea(m_area->m_id);
        WorldScreen().m_camera.m_bHighlight = true;
        // Walls hide, rather than let the figure show through in a dither.
        Options().m_bAlwaysDither = 0;
        WorldScreen().m_pause.m_bPaused = false;
    }

    // The people of the area file, standing where it has them, and the party where the first saved game has it.
    void Populate() {
        const std::pair<const char*, CPoint> party[] = {{"fighter", VILLAGE_START},
                                                        {"mage", VILLAGE_START + CPoint{-40, 30}},
                                                        {"thief", VILLAGE_START + CPoint{40, 30}}};
        for (const auto& [file, where] : party) {
            CGameSprite* member = CGameSprite::Create(CResRef(file), {.m_startPoint = where}, 0);
            ASSERT_NE(member, nullptr) << file;
            member->AddToArea(m_area, where, 0, member->GetStartingList());
        }
        m_area->SortLists();
        for (int32_t id : m_area->GetAllObjectsInArea()) {
            CGameSprite* creature = FindObject<CGameSprite>(id);
            if (!creature) continue;
            creature->m_nVisibleTimer = 100;
            m_people[creature->m_resRef.GetResRefStr().str()] = creature;
        }
        for (auto& [name, creature] : m_people) creature->m_marking.m_marker.AsynchronousUpdate(*creature);
    }

    // The party sees all of the village but the shore, which lies explored in the fog.
    void LookAround(CPoint outOfSight) {
        CVisibilityMap& fog = m_area->GetVisibility();
        fog.SetAreaExplored();
        const CPoint hidden = CVisibilityMap::CellOf(outOfSight);
        for (int y = 0; y < fog.GetSize().cy; ++y) {
            for (int x = 0; x < fog.GetSize().cx; ++x) {
                if (std::abs(x - hidden.x) > 1 || std::abs(y - hidden.y) > 1) fog.SetTileVisible({x, y}, 1);
            }
        }
    }

    Image Picture() const {
        m_area->GetView().SetViewPosition(VIEW_CORNER.x, VIEW_CORNER.y);
        DrawClear();
        m_area->RenderZoomed();
        return game.App().GetVideoMode()->ReadScreen();
    }

    CPoint OnScreen(CPoint world) const { return m_area->GetView().WorldToRendered(world); }

    // Pixels that change when the creature is there, and their average brightness.
    std::pair<int, int> Figure(CGameSprite& creature) {
        creature.m_presence.m_bActiveAI = false;
        const Image without = Picture();
        creature.m_presence.m_bActiveAI = true;
        const Image with = Picture();
        int count = 0;
        int64_t light = 0;
        for (size_t i = 0; i < with.pixels.size(); ++i) {
            if (with.pixels[i] == without.pixels[i]) continue;
            ++count;
            light += RedOf(with.pixels[i]) + GreenOf(with.pixels[i]) + BlueOf(with.pixels[i]);
        }
        return {count, count ? static_cast<int>(light / count) : 0};
    }

    // Pixels round the creature's feet that the circles change.
    int CirclePixels(const CGameSprite& creature) {
        const CPoint feet = OnScreen(creature.GetPos());
        const CRect& ellipse = creature.m_animation->GetEllipseRect();
        const CRect ring = {feet.x - ellipse.right - 2, feet.y - ellipse.bottom - 2, feet.x + ellipse.right + 3,
                            feet.y + ellipse.bottom + 3};
        WorldScreen().m_camera.m_bHighlight = false;
        const Image without = Picture();
        WorldScreen().m_camera.m_bHighlight = true;
        const Image with = Picture();
        int count = 0;
        for (int y = std::max(0, ring.top); y < std::min(with.height, ring.bottom); ++y) {
            for (int x = std::max(0, ring.left); x < std::min(with.width, ring.right); ++x)
                count += with.At(x, y) != without.At(x, y);
        }
        return count;
    }

    TestGame game;
    CGameArea* m_area = nullptr;
    std::map<std::string, CGameSprite*> m_people;
};

TEST_F(VillageScreenshot, CreaturesWithTheirCirclesOneInTheFogAndOneBehindAWall) {
    constexpr const char* PEOPLE[] = {"FIGHTER",  "MAGE",     "THIEF",   "ELDER",   "FISHER",
                                      "GARDENER", "SMITH",    "INNKEEP", "ACOLYTE", "TELLER",
                                      "HOB",      "STRAWMAN", "DICER",   "REEVE",   "FOWLER"};
    // And Maud's dove, a bird, which stands on no circle.
    constexpr size_t BIRDS = 1;
    Populate();
    ASSERT_EQ(m_people.size(), std::size(PEOPLE) + BIRDS);
    LookAround(VILLAGE_SHORE);
    const Image picture = Picture();

    const CString path = JoinPath(SAMPLE_FOLDER, "..") + "/village_creatures.png";
    ASSERT_TRUE(WriteFile(path, EncodePng(picture)));
    std::cout << "Screenshot: " << path.c_str() << std::endl;
    KeepPicture("village_creatures", picture);

    const CRect screen = CRect::FromSize({}, {picture.width, picture.height});
    Options().m_guiFeedBackLevel = 0;
    for (const char* name : PEOPLE) {
        ASSERT_TRUE(m_people.contains(name)) << name;
        CGameSprite& creature = *m_people[name];
        ASSERT_TRUE(screen.PtInRect(OnScreen(creature.GetPos()))) << name;
        EXPECT_GT(CirclePixels(creature), 40) << name;
        EXPECT_GT(Figure(creature).first, 150) << name;
    }

    // The fisher on the shore is out of the party's sight: dimmed, as the fog is.
    CGameSprite& fisher = *m_people["FISHER"];
    EXPECT_FALSE(m_area->GetVisibility().IsVisible(fisher.GetPos()));
    const int inTheFog = Figure(fisher).second;
    m_area->GetVisibility().SetTileVisible(CVisibilityMap::CellOf(fisher.GetPos()), 1);
    EXPECT_LT(inTheFog, Figure(fisher).second * 3 / 4);

    // The garden wall hides the gardener's legs.
    CGameSprite& gardener = *m_people["GARDENER"];
    const int behind = Figure(gardener).first;
    m_area->GetView().m_bWallPolys = false;
    const int whole = Figure(gardener).first;
    EXPECT_LT(behind, whole * 9 / 10);
    EXPECT_GT(behind, whole / 4);
}

}  // namespace
