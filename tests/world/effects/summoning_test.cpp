// Summoned creatures: where they come, whose side they take, the party's limits and their going.
#include <gtest/gtest.h>

#include <set>

#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/file/creature_file.h"
#include "world/effects/opcodes/summoning.h"
#include "world/game/game.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

using T = CAIObjectType;
constexpr int32_t PERMANENT = CGameEffectBase::EFFECTTYPE_PERMANENT;

class Summoning : public CreatureTest {
protected:
    void SetUp() override {
        CreatureFilePlan imp = MakeCreaturePlan(T::EA_NEUTRAL);
        imp.gender = 6;  // the limit counts summoned creatures of this gender
        imp.scriptName = "Imp";
        m_game.AddResource("IMP.cre", WriteCreature(imp));
        // A familiar and its form in the expansion.
        m_game.AddResource("PETCAT.cre", WriteCreature(imp));
        m_game.AddResource("PETCAT25.cre", WriteCreature(imp));
        AddRuleTable(m_game, CRuleTables::SUMMON_LIMIT, "LIMIT\nNORMAL 2\nCELESTIAL 1");
        AddRuleTable(m_game, CRuleTables::MONSTER_SUMMON_1, "CRE VVC AVVC\nONE IMP SPMONSUM *");
        CreatureTest::SetUp();
    }

    static void Offer(CGameSprite& creature, const Item_effect_st& fields) {
        auto effect = CGameEffect::Create(fields, creature.GetPos(), creature.GetId());
        effect->m_targetPoint = {300, 200};
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    // The summoned creatures standing in the area.
    std::vector<CGameSprite*> Imps() const {
        m_area->SortLists();
        std::vector<CGameSprite*> found;
        std::vector<int32_t> ids;
        for (const auto& list : m_area->m_lVertical)
            for (int32_t id : list) ids.push_back(id);
        for (int32_t id : ids) {
            auto* creature = FindObject<CGameSprite>(id);
            if (creature && creature->m_resRef == CResRef("IMP")) found.push_back(creature);
        }
        return found;
    }

    void MakeMember(CGameSprite& creature) {
        Game().m_party.members.push_back(creature.GetId());
        Game().m_party.characterSlots.at(0) = creature.GetId();
    }
};

}  // namespace

TEST_F(Summoning, AnEnemysSummonsComesAsAnEnemyAndGoesWhenItsTimeIsUp) {
    CGameSprite& summoner = AddCreature(MakeCreaturePlan(T::EA_ENEMY), {100, 100});
    m_game.Step();
    Offer(summoner, {.opcode = OPCODE_SUMMON, .param2 = 0, .duration = 60, .resource = CResRef("IMP")});
    m_game.Step(2);
    const auto imps = Imps();
    ASSERT_EQ(imps.size(), 1u);
    CGameSprite& imp = *imps[0];
    EXPECT_EQ(imp.GetAIType().m_nEA, T::EA_ENEMY);
    EXPECT_EQ(imp.m_startTypeAI.m_nEA, T::EA_ENEMY);
    const CGameEffect* unsummon = imp.m_timedEffectList.GetTypeOnList(OPCODE_UNSUMMON);
    ASSERT_TRUE(unsummon);
    EXPECT_EQ(unsummon->m_duration, 60 * 15) << "a delay of the summoning's 60 seconds";
    EXPECT_FALSE(imp.m_timedEffectList.IsTypeOnList(OPCODE_SUMMON_DISABLE)) << "no visual: the arrival projectile";

    Game().m_worldTime.m_gameTime += 60 * 15;
    imp.m_rebuild.m_bEffectsChanged = true;
    imp.ProcessEffectList(false);
    EXPECT_TRUE(imp.m_presence.m_bRemoveRequest);
}

TEST_F(Summoning, ThePartysSummonersStopAtTheLimitAndAPermanentSummonsStays) {
    CGameSprite& mage = AddCreature(MakeCreaturePlan(T::EA_PC), {100, 100});
    MakeMember(mage);
    m_game.Step();
    for (int cast = 0; cast < 3; ++cast) {
        Offer(mage, {.opcode = OPCODE_SUMMON, .timing = PERMANENT, .resource = CResRef("IMP")});
        m_game.Step(2);
    }
    const auto imps = Imps();
    ASSERT_EQ(imps.size(), 2u) << "the NORMAL limit";
    for (CGameSprite* imp : imps) {
        EXPECT_EQ(imp->GetAIType().m_nEA, T::EA_ALLY);
        EXPECT_EQ(imp->m_baseStats.m_xpValue, 0u);
        EXPECT_FALSE(imp->m_timedEffectList.IsTypeOnList(OPCODE_UNSUMMON));
    }
}

TEST_F(Summoning, ThePartysTimedSummonsStandOnFreeSquaresAsAlliesUpToTheLimitAndGoOnTime) {
    CGameSprite& mage = AddCreature(MakeCreaturePlan(T::EA_PC), {300, 200});
    MakeMember(mage);
    m_game.Step();
    for (int cast = 0; cast < 3; ++cast) {
        Offer(mage, {.opcode = OPCODE_SUMMON, .duration = 30, .resource = CResRef("IMP")});
        m_game.Step(2);
    }
    const auto imps = Imps();
    ASSERT_EQ(imps.size(), 2u) << "the NORMAL limit";
    std::set<std::pair<int32_t, int32_t>> cells{
        {SearchGrid::CellOf(mage.GetPos()).x, SearchGrid::CellOf(mage.GetPos()).y}};
    for (CGameSprite* imp : imps) {
        EXPECT_EQ(imp->GetAIType().m_nEA, T::EA_ALLY);
        const CPoint cell = SearchGrid::CellOf(imp->GetPos());
        EXPECT_TRUE(cells.insert({cell.x, cell.y}).second) << "a square of its own, at " << cell.x << "," << cell.y;
        EXPECT_TRUE(m_area->GetSearchMap().HasCreature(cell));
    }

    Game().m_worldTime.m_gameTime += 30 * 15;
    for (CGameSprite* imp : imps) {
        imp->m_rebuild.m_bEffectsChanged = true;
        imp->ProcessEffectList(false);
        EXPECT_TRUE(imp->m_presence.m_bRemoveRequest);
    }
    m_game.Step(2);
    for (CGameSprite* imp : imps) imp->AIUpdate();
    m_game.Step(2);
    EXPECT_TRUE(Imps().empty()) << "gone from the area";

    Offer(mage, {.opcode = OPCODE_SUMMON, .duration = 30, .resource = CResRef("IMP")});
    m_game.Step(2);
    EXPECT_EQ(Imps().size(), 1u) << "the limit counts only those present";
}

TEST_F(Summoning, ATableOfCreaturesWorthNothingStillSpendsItsBudget) {
    CGameSprite& summoner = AddCreature(MakeCreaturePlan(T::EA_ENEMY), {100, 100});
    m_game.Step();
    Offer(summoner, {.opcode = OPCODE_RANDOM_SUMMON, .param1 = 3, .param2 = 12, .duration = 10});
    m_game.Step(2);
    const auto imps = Imps();
    EXPECT_EQ(imps.size(), 3u);
    // The table's visual holds each one back for its arrival, and flashes it.
    for (CGameSprite* imp : imps) {
        const CGameEffect* block = imp->m_timedEffectList.GetTypeOnList(OPCODE_SUMMON_DISABLE);
        ASSERT_TRUE(block);
        EXPECT_EQ(static_cast<uint32_t>(block->m_duration), Game().m_worldTime.m_gameTime + 28);
        EXPECT_TRUE(imp->m_timedEffectList.IsTypeOnList(OPCODE_VISUAL_EFFECT));
    }
}

TEST_F(Summoning, ATableWithoutRowsSummonsWhatItsDefaultCellNames) {
    ServeRuleTable(CResRef("NOROWS"), "CRE VVC AVVC", "IMP");
    CGameSprite& summoner = AddCreature(MakeCreaturePlan(T::EA_ENEMY), {100, 100});
    m_game.Step();
    Offer(summoner, {.opcode = OPCODE_RANDOM_SUMMON, .param1 = 2, .duration = 10, .resource = CResRef("NOROWS")});
    m_game.Step(2);
    EXPECT_EQ(Imps().size(), 2u);
}

TEST_F(Summoning, OnlyTheProtagonistFindsAFamiliarAndOnlyOne) {
    CGameSprite& protagonist = AddCreature(MakeCreaturePlan(T::EA_PC), {100, 100});
    CGameSprite& companion = AddCreature(MakeCreaturePlan(T::EA_PC), {160, 100});
    MakeMember(protagonist);
    Game().m_party.members.push_back(companion.GetId());
    Game().m_party.characterSlots.at(1) = companion.GetId();
    Game().m_familiar.defaults[4] = CResRef("IMP");  // true neutral
    m_game.Step();

    Offer(companion, {.opcode = OPCODE_FIND_FAMILIAR});
    m_game.Step(2);
    EXPECT_TRUE(Imps().empty());

    Offer(protagonist, {.opcode = OPCODE_FIND_FAMILIAR});
    m_game.Step(3);
    const auto found = Imps();
    ASSERT_EQ(found.size(), 1u);
    CGameSprite& familiar = *found[0];
    EXPECT_EQ(familiar.GetAIType().m_nEA, T::EA_FAMILIAR);
    EXPECT_TRUE(familiar.m_timedEffectList.IsTypeOnList(OPCODE_FAMILIAR_BLOCK));
    EXPECT_TRUE(Game().m_familiar.m_bHasFamiliar);
    EXPECT_EQ(Game().m_familiar.m_familiarSummoner, 0);

    Offer(protagonist, {.opcode = OPCODE_FIND_FAMILIAR});
    m_game.Step(2);
    EXPECT_EQ(Imps().size(), 1u) << "one familiar at a time";
}

TEST_F(Summoning, OnceTheExpansionRunsAFamiliarGivesWayToItsExpansionFormWithItsEffects) {
    CGameSprite& protagonist = AddCreature(MakeCreaturePlan(T::EA_PC), {100, 100});
    MakeMember(protagonist);
    Game().m_familiar.defaults[4] = CResRef("PETCAT");
    m_game.Step();
    Offer(protagonist, {.opcode = OPCODE_FIND_FAMILIAR});
    m_game.Step(3);

    const auto standing = [&](const char* name) {
        std::vector<CGameSprite*> found;
        for (int32_t id : Game().m_party.familiars)
            if (auto* creature = FindObject<CGameSprite>(id); creature && creature->m_resRef == CResRef(name))
                found.push_back(creature);
        return found;
    };
    ASSERT_EQ(standing("PETCAT").size(), 1u);
    CGameSprite& old = *standing("PETCAT")[0];
    ASSERT_TRUE(old.m_timedEffectList.IsTypeOnList(OPCODE_HIT_POINTS_ON_DEATH));

    Game().m_campaign.m_bExpansionPack = true;
    old.m_rebuild.m_bEffectsChanged = true;
    old.ProcessEffectList(false);
    EXPECT_TRUE(old.m_presence.m_bRemoveRequest);
    const auto successors = standing("PETCAT25");
    ASSERT_EQ(successors.size(), 1u);
    CGameSprite& successor = *successors[0];
    EXPECT_EQ(successor.GetPos(), old.GetPos());
    EXPECT_EQ(successor.GetAIType().m_nEA, T::EA_FAMILIAR);
    EXPECT_TRUE(successor.m_timedEffectList.IsTypeOnList(OPCODE_HIT_POINTS_ON_DEATH));
    successor.m_rebuild.m_bEffectsChanged = true;
    successor.ProcessEffectList(false);
    EXPECT_EQ(standing("PETCAT25").size(), 1u) << "the block it carries is marked as replaced";
}

TEST_F(Summoning, AReplacementTakesTheOldCreaturesPlaceByTheGoreOption) {
    CGameSprite& old = AddCreature(MakeCreaturePlan(T::EA_ENEMY), {208, 204});
    m_game.Step();
    Offer(old, {.opcode = OPCODE_REPLACE_SELF, .param2 = 1, .resource = CResRef("NOSUCH")});
    EXPECT_FALSE(old.m_presence.m_bRemoveRequest);
    EXPECT_FALSE(old.IsDead());
    EXPECT_FALSE(old.m_timedEffectList.IsTypeOnList(OPCODE_REPLACE_SELF));

    Options().m_gore = 0;
    Offer(old, {.opcode = OPCODE_REPLACE_SELF, .param2 = 1, .resource = CResRef("IMP")});
    old.m_rebuild.m_bEffectsChanged = true;
    old.ProcessEffectList(false);
    EXPECT_TRUE(old.m_presence.m_bRemoveRequest);
    EXPECT_TRUE(old.IsDead()) << "and also given a death";
    const auto imps = Imps();
    ASSERT_EQ(imps.size(), 1u);
    EXPECT_EQ(imps[0]->GetPos(), CPoint(208, 204));
    EXPECT_EQ(m_area->m_objectNames.PeekValue("Imp", NO_OBJECT), imps[0]->GetId());
}
