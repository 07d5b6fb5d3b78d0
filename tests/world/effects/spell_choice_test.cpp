// The list of spells to choose from, the snare and the glow of dispellable magic, on a creature in a running game.
#include <gtest/gtest.h>

#include "screens/world/button_array.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
constexpr uint16_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;

class SpellChoices : public CreatureTest {
protected:
    void SetUp() override {
        // A spell whose second ability needs the fifth level, and one of no ability at all.
        const SpellAbilityPlan first{
            .record = {.icon = "FIRST", .targetType = 1, .targetCount = 1, .minCasterLevel = 1}};
        const SpellAbilityPlan later{.record = {.icon = "LATER", .targetType = 4, .minCasterLevel = 5}};
        m_game.AddResource("SPLEVELS.spl", WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}, {first, later}));
        m_game.AddResource("SPNOABIL.spl", WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}));
        // A second-level spell kept out of such lists when they ask it, and the spell that makes the list itself.
        m_game.AddResource("SPHIDDEN.spl",
                           WriteSpell({.flags = 0x8000, .type = SpellHeader::TYPE_WIZARD, .level = 2}, {first}));
        m_game.AddResource("SPWI124.spl", WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}, {first}));
        CreatureTest::SetUp();
        ServeRuleTable("CHOICES", R"(RESREF TYPE
            A SPLEVELS 4
            B SPNOABIL 3
            C SPMISSIN 3)");
        m_creature = &AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC));
        m_game.Step();
    }

    Effect* Give(Item_effect_st record) {
        auto effect = Effect::Create(record);
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        m_game.Step();
        return given;
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(SpellChoices, AListFromATableOffersTheSpellsWithAnAbilityForTheCastersLevel) {
    Give({.opcode = OPCODE_SECONDARY_CAST_LIST, .param2 = 0, .timing = PERMANENT, .resource = "CHOICES"});
    const auto& list = m_creature->m_quickUse.m_internalList;
    ASSERT_EQ(list.size(), 1u) << "a spell without an ability, and one that is missing, get no button";
    EXPECT_EQ(list[0].m_abilityId.m_resRef, CResRef("SPLEVELS"));
    EXPECT_EQ(list[0].m_abilityId.m_nKind, 4);
    EXPECT_EQ(list[0].m_icon, CResRef("FIRST")) << "the first level's ability: the second needs the fifth";
    EXPECT_EQ(list[0].m_abilityId.m_nTargetType, 1);
    EXPECT_EQ(list[0].m_nCount, 1);
    EXPECT_EQ(Game().GetButtonArray().m_nState, CZorButtonArray::STATE_INTERNAL_LIST);

    // No table and no known spells asked for: nothing changes, and the effect ends all the same.
    Game().GetButtonArray().m_nState = CZorButtonArray::STATE_NONE;
    Give({.opcode = OPCODE_SECONDARY_CAST_LIST, .param2 = 0, .timing = PERMANENT});
    EXPECT_EQ(m_creature->m_quickUse.m_internalList.size(), 1u);
    EXPECT_EQ(Game().GetButtonArray().m_nState, CZorButtonArray::STATE_NONE);
    EXPECT_TRUE(m_creature->m_timedEffectList.IsEmpty());
}

TEST_F(SpellChoices, AListOfKnownMageSpellsGoesByLevelAndLeavesOutTheHiddenOnlyWhenAsked) {
    ASSERT_TRUE(m_creature->AddKnownSpellMage("SPHIDDEN", 1));
    ASSERT_TRUE(m_creature->AddKnownSpellMage("SPWI124", 0));
    ASSERT_TRUE(m_creature->AddKnownSpellMage("SPLEVELS", 0));
    const auto listed = [&] {
        std::vector<std::string> names;
        for (const CButtonData& button : m_creature->m_quickUse.m_internalList) {
            names.emplace_back(button.m_abilityId.m_resRef.View());
            EXPECT_EQ(button.m_abilityId.m_nKind, 3) << names.back();
        }
        return names;
    };
    Give({.opcode = OPCODE_SECONDARY_CAST_LIST, .param2 = 2, .timing = PERMANENT});
    EXPECT_EQ(listed(), std::vector<std::string>{"SPLEVELS"});
    Give({.opcode = OPCODE_SECONDARY_CAST_LIST, .param2 = 1, .timing = PERMANENT});
    EXPECT_EQ(listed(), (std::vector<std::string>{"SPLEVELS", "SPHIDDEN"}));
}

TEST_F(SpellChoices, RevealingMagicGlowsOnlyOverDispellableEffects) {
    Give({.opcode = OPCODE_REVEAL_MAGIC, .timing = PERMANENT});
    EXPECT_TRUE(m_creature->m_standingPersistantEffects.empty());

    Effect* armour = Give({.opcode = OPCODE_AC, .param1 = 1, .timing = Effect::EFFECTTYPE_TIME, .duration = 60});
    armour->m_resistFlags |= Effect::RESIST_DISPELLABLE;
    Give({.opcode = OPCODE_REVEAL_MAGIC, .timing = PERMANENT});
    ASSERT_EQ(m_creature->m_standingPersistantEffects.size(), 1u);
    const auto& glow =
        static_cast<const CPersistantEffectColorEffect&>(*m_creature->m_standingPersistantEffects.front());
    EXPECT_EQ(glow.m_period, 30);
    EXPECT_EQ(glow.m_channels[0].target, 0xFF);
}

TEST_F(SpellChoices, ASnareWaitsForAnAreaAndFailsWhenTheAreaHoldsTooManyTraps) {
    m_area->m_activity.areaProjectiles.last = 3;
    m_area->m_activity.areaProjectiles.beforeLast = 2;
    Give({.opcode = OPCODE_SET_SNARE, .timing = PERMANENT, .resource = "SPMISSIN"});
    EXPECT_TRUE(m_creature->m_timedEffectList.IsEmpty()) << "the snare is set or fails, once";

    CGameSprite* away = MakeCreature(MakeCreaturePlan());
    ASSERT_TRUE(away);
    auto waiting = Effect::Create({.opcode = OPCODE_SET_SNARE, .timing = PERMANENT});
    EXPECT_TRUE(waiting->ApplyEffect(away));
    EXPECT_FALSE(waiting->m_done) << "in no area it waits";
}
