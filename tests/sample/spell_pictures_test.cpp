// The burst of the area spell and the lasting cloud, drawn over the village: each must show where it lies, so that a
// screenshot tells them apart. And every shape of a spell that the engine builds in, under the ordinary rules, with
// the picture that the sample gives it.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "generator/art/places.h"
#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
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
#include "world/projectiles/projectile_area.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint16_t BURST = 4;
constexpr uint16_t FOG_CLOUD = 5;
constexpr CPoint VIEW_CORNER{300, 250};
constexpr CPoint BURST_POINT = VILLAGE_START + CPoint{-180, -60};
constexpr CPoint CLOUD_POINT = VILLAGE_START + CPoint{180, -60};

class SpellPictures : public testing::Test {
protected:
    SpellPictures() {
        game.StartIn(SAMPLE_FOLDER);
        Game().m_worldTime.m_gameTime = 12 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
        Game().m_worldTime.m_bActive = true;
        m_area = Game().LoadArea("HAMLET");
        Game().SetVisibleArea(m_area->m_id);
        m_area->GetVisibility().SetAreaExplored();
        for (int y = 0; y < m_area->GetVisibility().GetSize().cy; ++y) {
            for (int x = 0; x < m_area->GetVisibility().GetSize().cx; ++x)
                m_area->GetVisibility().SetTileVisible({x, y}, 1);
        }
        m_mage = CGameSprite::Create(CResRef("mage"), {.m_startPoint = VILLAGE_START}, 0);
        m_mage->AddToArea(m_area, VILLAGE_START, 0, m_mage->GetStartingList());
        m_area->SortLists();
    }

    Image Picture() const {
        m_area->GetView().SetViewPosition(VIEW_CORNER.x, VIEW_CORNER.y);
        DrawClear();
        m_area->RenderZoomed();
        return game.App().GetVideoMode()->ReadScreen();
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // The counter that paces the objects' updates moves on, as the main loop moves it.
            ++g_pTavoshMivrel->m_nAsyncCounter;
            m_area->AIUpdate();
            Messages().AsynchronousUpdate();
        }
    }
    void Cast(uint16_t projectile, CPoint point) {
        CProjectile* made = CProjectile::DecodeProjectile(projectile, m_mage, 5, nullptr);
        ASSERT_TRUE(made->Fire(m_area, m_mage->GetId(), NO_OBJECT, point, 0, 0));
    }
    // Pixels within that many of the point that differ between the two pictures.
    int Changed(const Image& before, const Image& after, CPoint world, int reach) const {
        const CPoint at = m_area->GetView().WorldToRendered(world);
        int count = 0;
        for (int y = std::max(0, at.y - reach); y < std::min(after.height, at.y + reach); ++y) {
            for (int x = std::max(0, at.x - reach); x < std::min(after.width, at.x + reach); ++x)
                count += after.At(x, y) != before.At(x, y);
        }
        return count;
    }

    TestGame game;
    CGameArea* m_area = nullptr;
    CGameSprite* m_mage = nullptr;
};

TEST_F(SpellPictures, TheBurstAndTheCloudEachShowWhereTheyLie) {
    Options().m_bAlwaysDither = 0;
    const Image before = Picture();
    Cast(FOG_CLOUD, CLOUD_POINT);
    Cast(BURST, BURST_POINT);
    bool bursting = false;
    for (int i = 0; i < 200 && !bursting; ++i) {
        Tick(1);
        for (const int32_t id : Game().GetObjectArray().GetIds())
            bursting |= FindObject(id)->GetObjectType() == CGameObject::TYPE_FIREBALL;
    }
    ASSERT_TRUE(bursting);
    Tick(4);  // the fire has spread
    const Image after = Picture();
    const CString path = JoinPath(SAMPLE_FOLDER, "..") + "/spell_pictures.png";
    ASSERT_TRUE(WriteFile(path, EncodePng(after)));
    std::cout << "Screenshot: " << path.c_str() << std::endl;
    KeepPicture("spell_pictures", after);

    EXPECT_GT(Changed(before, after, BURST_POINT, 60), 1500) << "the burst";
    EXPECT_GT(Changed(before, after, CLOUD_POINT, 60), 1500) << "the cloud";
}

// Cones, sprays and hands of fire, beams, strikes from the sky, spell hits, the smoke jet, the door and the clouds.
constexpr std::pair<uint16_t, uint16_t> SHAPES[] = {{22, 22},   {25, 26},   {45, 45},   {66, 67},
                                                    {97, 97},   {110, 110}, {119, 148}, {191, 191},
                                                    {195, 203}, {242, 243}, {255, 255}};

TEST_F(SpellPictures, EveryShapeOfASpellShowsBetweenItsCasterAndItsTarget) {
    Options().m_bAlwaysDither = 0;
    const CPoint at = VILLAGE_START + CPoint{90, 40};
    CGameSprite* target = CGameSprite::Create(CResRef("giantrat"), {.m_startPoint = at}, 0);
    ASSERT_NE(target, nullptr);
    target->AddToArea(m_area, at, 0, target->GetStartingList());
    m_area->SortLists();
    const CPoint between{(VILLAGE_START.x + at.x) / 2, (VILLAGE_START.y + at.y) / 2};
    const size_t standing = Game().GetObjectArray().GetIds().size();
    std::map<uint16_t, Image> shown;
    for (const auto& [first, last] : SHAPES) {
        for (uint16_t id = first; id <= last; ++id) {
            const Image before = Picture();
            CProjectile* made = CProjectile::DecodeProjectile(id, m_mage, 5, nullptr);
            made->Fire(m_area, m_mage->GetId(), target->GetId(), at, 0, 0);
            Tick(4);
            shown[id] = Picture();
            EXPECT_GT(Changed(before, shown[id], between, 110), 300) << "number " << id;
            for (int ticks = 0; ticks < 400 && Game().GetObjectArray().GetIds().size() > standing; ++ticks) Tick(1);
            Game().GetObjectArray().FreeDeleted();
        }
    }
    // A spell hit with a palette shows in other colours than the same hit without.
    for (uint16_t dyed = 122; dyed <= 142; ++dyed)
        EXPECT_GT(Changed(shown[119 + (dyed - 119) % 3], shown[dyed], at, 40), 100) << "number " << dyed;
    for (const uint16_t dyed : {197, 199, 200, 201, 202, 203}) {
        EXPECT_GT(Changed(shown[196], shown[dyed], at, 40), 100) << "number " << dyed;
    }
}

}  // namespace
