// The effects that carry an effect file's effect: applied in place, delivered by weapon hits, or again and again.
#include <gtest/gtest.h>

#include "res/dimm.h"
#include "support/game/test_creature.h"
#include "world/effects/opcodes/appearance.h"
#include "world/effects/opcodes/applied_effects.h"
#include "world/effects/persistent_effect.h"

namespace {

using T = CAIObjectType;
using D = CDerivedStats;
using Damage = CPersistantEffectDamage;

constexpr int32_t LORE_SET = 40;

class AppliedEffects : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        CGameEffectBase lore;
        lore.m_opcode = OPCODE_LORE;
        lore.m_param1 = LORE_SET;
        lore.m_param2 = 1;  // set
        lore.m_probability1 = 99;
        lore.m_probability2 = 50;
        AddFile("LORE", lore);
    }

    static void AddFile(const char* name, const CGameEffectBase& record) {
        dimmServiceFromMemory(name, RES_EFF, EncodeFields(FixedString<8>("EFF V2.0"), record), false);
    }

    static void Offer(CGameSprite& creature, const Item_effect_st& fields) {
        creature.AddEffect(CGameEffect::Create(fields), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    void Settle(CGameSprite& creature) {
        m_game.Step();
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(false);
    }

    static int32_t Lore(const CGameSprite& creature) { return creature.GetActiveStats().GetAtOffset(D::OFFSET_LORE); }
};

}  // namespace

TEST_F(AppliedEffects, TheFilesEffectReachesTheCreaturesThatTheFilterChooses) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    const struct {
        int32_t param1, param2;
        bool applies;
    } cases[] = {
        {0, 3, true},                 // any general
        {0, 0, false},                // never
        {0, 10, false},               // never
        {T::EA_EVILCUTOFF, 2, true},  // as a pattern: every evil allegiance
        {T::EA_GOODCUTOFF, 2, false},
        {T::C_MAGE, 5, false},
    };
    for (const auto& row : cases) {
        creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_APPLY_EFFECT);
        creature.m_saveRolls.probability = 60;
        Offer(creature, {.opcode = OPCODE_APPLY_EFFECT,
                         .param1 = row.param1,
                         .param2 = row.param2,
                         .duration = 60,
                         .resource = CResRef("LORE")});
        EXPECT_EQ(creature.m_timedEffectList.IsTypeOnList(OPCODE_APPLY_EFFECT), row.applies) << row.param2;
        Settle(creature);
        EXPECT_EQ(Lore(creature) == LORE_SET, row.applies) << row.param2;
    }
}

TEST_F(AppliedEffects, TheFilesEffectIsAdmittedOnceAndACurseIsNeverRefused) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    creature.m_saveRolls.probability = 10;  // outside the file's window
    Offer(creature, {.opcode = OPCODE_APPLY_EFFECT, .param2 = 3, .duration = 60, .resource = CResRef("LORE")});
    EXPECT_FALSE(creature.m_timedEffectList.IsTypeOnList(OPCODE_APPLY_EFFECT)) << "refused for good";

    creature.m_saveRolls.probability = 60;
    Offer(creature, {.opcode = OPCODE_APPLY_EFFECT, .param2 = 3, .duration = 60, .resource = CResRef("LORE")});
    CGameEffect* wrapper = creature.m_timedEffectList.GetTypeOnList(OPCODE_APPLY_EFFECT);
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->m_param5, 1);
    creature.m_saveRolls.probability = 10;
    wrapper->ApplyEffect(&creature);
    EXPECT_FALSE(wrapper->m_done) << "not tested again";

    creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_APPLY_EFFECT);
    Offer(creature, {.opcode = OPCODE_CURSE_APPLY_EFFECT, .param2 = 3, .duration = 60, .resource = CResRef("LORE")});
    EXPECT_TRUE(creature.m_timedEffectList.IsTypeOnList(OPCODE_CURSE_APPLY_EFFECT));
    Settle(creature);
    EXPECT_EQ(Lore(creature), LORE_SET);

    // A missing file is waited for.
    Offer(creature, {.opcode = OPCODE_APPLY_EFFECT, .param2 = 3, .duration = 60, .resource = CResRef("NOSUCH")});
    Settle(creature);
    EXPECT_TRUE(creature.m_timedEffectList.GetTypeOnList(OPCODE_APPLY_EFFECT));
}

TEST_F(AppliedEffects, AFileThatLeadsBackIntoItselfIsCutOffAndEnds) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    for (const auto& [name, opcode] :
         {std::pair{"LOOP", OPCODE_APPLY_EFFECT}, {"CURSELP", OPCODE_CURSE_APPLY_EFFECT}}) {
        CGameEffectBase loop;
        loop.m_opcode = opcode;
        loop.m_param2 = 3;
        loop.m_resource = name;
        AddFile(name, loop);
        creature.m_saveRolls.probability = 60;
        Offer(creature, {.opcode = opcode, .param2 = 3, .duration = 60, .resource = CResRef(name)});
        EXPECT_FALSE(creature.m_timedEffectList.IsTypeOnList(opcode)) << name;

        auto removed = CGameEffect::Create({.opcode = opcode, .param2 = 3, .resource = CResRef(name)});
        removed->OnRemove(&creature);  // undoes each level once, down to the limit
    }
}

TEST_F(AppliedEffects, WeaponHitsCarryTheFilesEffectUntilTheNextRebuild) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    Offer(creature, {.opcode = OPCODE_MELEE_EFFECT, .param2 = 4, .duration = 60, .resource = CResRef("LORE")});
    Offer(creature, {.opcode = OPCODE_RANGE_EFFECT, .duration = 60, .resource = CResRef("LORE")});
    Offer(creature, {.opcode = OPCODE_RANGE_EFFECT, .duration = 60, .resource = CResRef("NOSUCH")});
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        Settle(creature);
        const D& stats = creature.GetActiveStats();
        ASSERT_EQ(stats.m_meleeEffects.size(), 1u);
        EXPECT_EQ(stats.m_meleeEffects[0]->m_opcode, OPCODE_LORE);
        EXPECT_EQ(stats.m_meleeEffects[0]->m_special & 4, 4);
        ASSERT_EQ(stats.m_rangedEffects.size(), 1u);
        EXPECT_EQ(stats.m_rangedEffects[0]->m_special & 4, 0);
    }
}

TEST_F(AppliedEffects, ARepeatingFileIsSlowedAsPoisonIs) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(T::EA_ENEMY));
    const struct {
        int32_t param1, param2, param3, special;
        int16_t mode, amount, periodAmount, period;
    } cases[] = {
        {6, 2, 0, 0, Damage::MODE_PER_SECOND, -1, 6, 1},
        {6, 2, 0, 3, Damage::MODE_PER_PERIOD, -1, 2, 3},  // two every three seconds
        {5, 0, 0, 2, Damage::MODE_WHILE_AMOUNT, 2, 1, 2},
        {4, 4, 3, 0, Damage::MODE_PER_PERIOD, -1, 3, 4},
    };
    for (const auto& row : cases) {
        creature.m_timedEffectList.RemoveAllOfType(&creature, OPCODE_REPEATING_APPLY_EFFECT);
        auto effect = CGameEffect::Create({.opcode = OPCODE_REPEATING_APPLY_EFFECT,
                                           .param1 = row.param1,
                                           .param2 = row.param2,
                                           .duration = 60,
                                           .resource = CResRef("LORE"),
                                           .special = row.special});
        effect->m_param3 = row.param3;
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle(creature);
        const CPersistantEffectList& running = creature.GetActiveStats().m_persistantEffects;
        ASSERT_EQ(running.size(), 1u);
        const auto* entry = dynamic_cast<const CPersistantEffectApplyEffect*>(running.front().get());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->m_mode, row.mode) << row.param2;
        EXPECT_EQ(entry->m_amount, row.amount) << row.param2;
        EXPECT_EQ(entry->m_periodAmount, row.periodAmount) << row.param2;
        EXPECT_EQ(entry->m_period, row.period) << row.param2;
        EXPECT_GT(entry->m_remaining, 0);
        EXPECT_LE(entry->m_remaining, 60 * TICKS_PER_SECOND);
        EXPECT_EQ(entry->m_effectFile, CResRef("LORE"));
    }
}

// An animation change notes the room of the new figure on its first application. Under 177 that note survives in the
// wrapper; a curse keeps only that the first application is over.
TEST_F(AppliedEffects, WhatTheInnerOpcodeKeepsSurvivesInTheWrapper) {
    CGameEffectBase shape;
    shape.m_opcode = OPCODE_ANIMATION_CHANGE;
    shape.m_param1 = 0x7000;
    AddFile("SHAPE", shape);
    CreatureFilePlan plan = MakeCreaturePlan(T::EA_ENEMY);
    plan.animationId = 0x5000;
    for (const auto& [opcode, kept] : {std::pair{OPCODE_APPLY_EFFECT, true}, {OPCODE_CURSE_APPLY_EFFECT, false}}) {
        CGameSprite& creature = AddCreature(plan);
        const uint8_t room = PersonalSpaceOf(creature, 0x7000);
        ASSERT_NE(room, 0);
        creature.m_saveRolls.probability = 60;
        Offer(creature, {.opcode = opcode, .param2 = 3, .duration = 60, .resource = CResRef("SHAPE")});
        const CGameEffect* wrapper = creature.m_timedEffectList.GetTypeOnList(opcode);
        ASSERT_TRUE(wrapper) << opcode;
        EXPECT_EQ(wrapper->m_firstCall, 0) << opcode;
        EXPECT_EQ(wrapper->m_param3, kept ? room : 0) << opcode;
    }
}
