// The creatures of an area file, in the sample's cellar.
#include <gtest/gtest.h>

#include "res/dimm.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

class AreaActors : public testing::Test {
protected:
    AreaActors() { game.StartIn(SAMPLE_FOLDER); }

    static CGameArea& Load(const CResRef& name) {
        CGameArea& area = *Game().LoadArea(name);
        area.SortLists();
        return area;
    }

    static CGameSprite* Named(const CGameArea& area, std::string_view name) {
        const CVariable* entry = area.m_objectNames.FindKey(name);
        return entry ? FindObject<CGameSprite>(entry->m_nValue) : nullptr;
    }

    // The cellar with one more creature in it, embedded.
    static AreaContents CellarWithRat(const CreatureFilePlan& plan, uint32_t removalTime,
                                      CAreaPoint home = {300, 200}) {
        AreaContents file = *AreaContents::Read(CAreaFile("CELLAR").GetData());
        SAreaFileCreatureWrapper& rat = file.actors.emplace_back();
        rat.record.x = 300;
        rat.record.y = 200;
        rat.record.destination = home;
        rat.record.facing = 6;
        rat.record.removalTime = removalTime;
        rat.record.creature = "*AT";
        rat.record.firstLetter = 'R';
        rat.file = WriteCreature(plan);
        rat.record.fileSize = static_cast<uint32_t>(rat.file.size());
        return file;
    }

    static Bytes WithoutInstanceIds(const Bytes& area) {
        constexpr size_t INSTANCE_IDS = 0x27C;
        AreaContents file = *AreaContents::Read(area);
        for (SAreaFileCreatureWrapper& actor : file.actors) std::fill_n(actor.file.begin() + INSTANCE_IDS, 4, 0);
        return *file.Write();
    }

    TestGame game;
};

TEST_F(AreaActors, AnAreaKeepsItsCreaturesThroughAWriteAndARead) {
    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
    plan.scriptName = "Rat";
    plan.hitPoints = 7;
    const size_t others = AreaContents::Read(CAreaFile("CELLAR").GetData())->actors.size();
    ASSERT_TRUE(
        dimmServiceFromMemory("VAULT", RES_ARE, *CellarWithRat(plan, CAreaFileCreature::NEVER_REMOVED).Write()));

    CGameArea* area = &Load("VAULT");
    CGameSprite* rat = Named(*area, "Rat");
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->GetPos(), CPoint(300, 200));
    EXPECT_EQ(rat->m_pose.m_nDirection, 6);
    EXPECT_EQ(rat->m_resRefFirstLetter, 'R');
    rat->m_baseStats.m_hitPoints = 5;
    rat->JumpToPoint({340, 220});
    const CPoint moved = rat->GetPos();

    ASSERT_TRUE(area->Marshal());
    const Bytes first = *area->MarshalToBytes(false);
    EXPECT_EQ(AreaContents::Read(first)->actors.size(), others + 1);
    Game().DeleteArea(area->m_id);

    area = &Load("VAULT");
    rat = Named(*area, "Rat");
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->GetPos(), moved);
    EXPECT_EQ(rat->m_baseStats.m_hitPoints, 5);
    EXPECT_EQ(rat->GetAIType().m_nEA, CAIObjectType::EA_ENEMY);
    // Written again to the same bytes, but for the instance ids that each creature's file carries.
    EXPECT_EQ(WithoutInstanceIds(*area->MarshalToBytes(false)), WithoutInstanceIds(first));
}

TEST_F(AreaActors, ACreatureKeepsItsHomeThroughAWriteAndARead) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.scriptName = "Rat";
    // Each in an area of its own, as the one written is kept.
    const struct {
        const char* area;
        CAreaPoint stored;
        CPoint home;     // as read
        CPoint movedTo;  // by a finished walk, say
    } cases[] = {
        {"VAULT1", {320, 210}, {320, 210}, {40, 60}},
        {"VAULT2", {0xFFFF, 0xFFFF}, {-1, -1}, {-1, -1}},
        {"VAULT3", {0, 0}, {0, 0}, {-60, 150}},  // a home in the margin outside the area
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        ASSERT_TRUE(dimmServiceFromMemory(c.area, RES_ARE,
                                          *CellarWithRat(plan, CAreaFileCreature::NEVER_REMOVED, c.stored).Write()));
        CGameArea* area = &Load(c.area);
        CGameSprite* rat = Named(*area, "Rat");
        ASSERT_NE(rat, nullptr);
        EXPECT_EQ(rat->m_placement.m_homePoint, c.home);

        rat->m_placement.m_homePoint = c.movedTo;
        ASSERT_TRUE(area->Marshal());
        Game().DeleteArea(area->m_id);
        area = &Load(c.area);
        rat = Named(*area, "Rat");
        ASSERT_NE(rat, nullptr);
        EXPECT_EQ(rat->m_placement.m_homePoint, c.movedTo);
        Game().DeleteArea(area->m_id);
    }
}

TEST_F(AreaActors, ACreatureWhoseTimeHasPassedOrWhoseFileIsBadIsLeftOut) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.scriptName = "Rat";
    Game().m_worldTime.m_gameTime = 100 * TICKS_PER_SECOND;
    // In seconds of game time.
    const std::pair<uint32_t, bool> removals[] = {{99, false}, {100, false}, {101, true}};
    for (auto [removal, present] : removals) {
        ASSERT_TRUE(dimmServiceFromMemory("VAULT", RES_ARE, *CellarWithRat(plan, removal).Write()));
        CGameArea& area = Load("VAULT");
        EXPECT_EQ(Named(area, "Rat") != nullptr, present) << removal;
        Game().DeleteArea(area.m_id);
    }

    AreaContents broken = CellarWithRat(plan, CAreaFileCreature::NEVER_REMOVED);
    broken.actors.back().file.resize(20);
    broken.actors.back().record.fileSize = 20;
    ASSERT_TRUE(dimmServiceFromMemory("VAULT", RES_ARE, *broken.Write()));
    EXPECT_EQ(Named(Load("VAULT"), "Rat"), nullptr);
}

}  // namespace
