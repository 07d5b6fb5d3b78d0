// Spells that an effect casts at a creature on its own behalf.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;

constexpr uint8_t AT_CREATURE = 1;
constexpr uint8_t BY_PROJECTILE = 2;
constexpr uint8_t NOWHERE = 0;

// A hit of damage that waits a while, so that it stays on the list to be looked at.
Item_effect_st Hit(int32_t marker, uint8_t targetType = AT_CREATURE) {
    return {.opcode = OPCODE_DAMAGE,
            .targetType = targetType,
            .param1 = marker,
            .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
            .duration = 10};
}

SpellAbilityPlan FromLevel(uint16_t level, std::vector<Item_effect_st> effects) {
    return {.record = {.minCasterLevel = level}, .effects = std::move(effects)};
}

class EffectCasting : public ::testing::Test {
protected:
    void SetUp() override {
        m_game.AddResource(
            "SPTEST.spl",
            WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1},
                       {FromLevel(1, {Hit(101)}), FromLevel(5, {Hit(105), Hit(205, BY_PROJECTILE), Hit(305, NOWHERE)}),
                        FromLevel(9, {Hit(109)})}));
        m_game.Start();
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        // Alive: a creature without hit points or abilities dies at its first rebuild, and sheds its effects.
        CCreatureFileHeader& file = m_creature->m_baseStats;
        file.m_hitPoints = file.m_maxHitPoints = 100;
        for (uint8_t* ability : {&file.m_strength, &file.m_intelligence, &file.m_wisdom, &file.m_dexterity,
                                 &file.m_constitution, &file.m_charisma})
            *ability = 10;
    }

    std::vector<int32_t> Landed() {
        std::vector<int32_t> markers;
        for (const auto& effect : m_creature->m_timedEffectList) {
            if (effect->m_opcode != OPCODE_DAMAGE) continue;  // what the creature makes of the hits is not ours
            markers.push_back(effect->m_param1);
            EXPECT_TRUE(effect->m_resistFlags & Effect::RESIST_IGNORE_MAGIC_RESISTANCE);
            EXPECT_EQ(effect->m_sourceTargetId, m_creature->GetId());
        }
        while (!m_creature->m_timedEffectList.IsEmpty()) {
            m_creature->m_timedEffectList.RemoveAllEffects(m_creature, {});
        }
        return markers;
    }

    TestGame m_game;
    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(EffectCasting, TheCasterLevelPicksTheAbilityAndTheTargetTypeTheWayIn) {
    const std::pair<uint32_t, std::vector<int32_t>> cases[] = {
        {0, {101}},  // below every ability: the first
        {4, {101}},
        {5, {105, 205}},  // no projectile: what it would carry goes straight to the creature
        {12, {109}},
    };
    for (const auto& [level, landed] : cases) {
        Effect caster;
        caster.FireSpell("SPTEST", m_creature, 0, level, m_creature->GetId());
        EXPECT_EQ(caster.m_sourceTargetId, m_creature->GetId()) << "kept for good";
        EXPECT_EQ(Landed(), landed) << level;
    }
}

TEST_F(EffectCasting, ADamageValueReplacesTheSpellsOwnAndAMissingSpellCastsNothing) {
    Effect caster;
    caster.FireSpell("SPTEST", m_creature, 20, 1, m_creature->GetId());
    EXPECT_EQ(Landed(), std::vector<int32_t>{20});

    caster.FireSpell("NOSPELL", m_creature, 20, 1, m_creature->GetId());
    caster.FireSpell("SPTEST", nullptr, 20, 1, m_creature->GetId());
    EXPECT_TRUE(Landed().empty());
}
