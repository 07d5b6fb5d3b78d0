// The opcodes that fill the combat lists, and what combat reads from those lists.
#include <gtest/gtest.h>

#include <functional>

#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/creature/equipment/slots.h"
#include "world/game/game.h"

namespace {

using Effect = CGameEffect;
using T = CAIObjectType;

enum Selector : int32_t { BY_ALLEGIANCE = 2, BY_GENERAL = 3, BY_RACE = 4, NONE_OF_THEM = 9 };

constexpr uint32_t MAGICAL = 0x40;
constexpr uint32_t SILVER = 0x100;

T OfRace(uint8_t race, uint8_t general = 1) { return T(T::EA_ENEMY, general, race, 1, 0, T::SEX_MALE, 0, 1); }

class CombatBonusOpcodes : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  SHIELD 8  0  1 1  1
                                                  FIST   9  1  1 -1 -1
                                                  WEAPON 14 2  2 4  4)");
        CreatureTest::SetUp();
        m_creature = &AddCreature(MakeCreaturePlan(T::EA_PC));
        m_game.Step();
    }

    // Timed, for a minute; `fill` sets what a short record does not hold.
    Effect& Give(uint16_t opcode, int32_t param1, int32_t param2, const std::function<void(Effect&)>& fill = {}) {
        auto effect =
            Effect::Create({.opcode = opcode, .param1 = param1, .param2 = param2, .timing = 0, .duration = 60});
        if (fill) fill(*effect);
        Effect& given = *effect;
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    void Settle() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    void Clear() {
        m_creature->m_timedEffectList.RemoveAllEffects(m_creature, {});
        Settle();
    }

    const CDerivedStats& Active() const { return m_creature->GetActiveStats(); }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(CombatBonusOpcodes, ASelectiveBonusCountsAgainstItsKindAndOnlyTheFirstOfTwoDoes) {
    Effect& hit = Give(OPCODE_SELECTIVE_TO_HIT_BONUS, 1, BY_RACE, [](Effect& e) { e.m_special = 3; });
    Settle();
    EXPECT_EQ(hit.m_param3, 3) << "the special value fills the empty amount";
    EXPECT_EQ(Active().m_toHitBonuses.GetBonus(OfRace(1)), 3);
    EXPECT_EQ(Active().m_toHitBonuses.GetBonus(OfRace(2)), 0);
    EXPECT_EQ(Active().m_toHitBonuses.size(), 1u);

    Give(OPCODE_SELECTIVE_DAMAGE_BONUS, 1, BY_RACE, [](Effect& e) { e.m_param3 = 2; });
    Give(OPCODE_SELECTIVE_DAMAGE_BONUS, 1, BY_RACE, [](Effect& e) { e.m_param3 = 5; });
    EXPECT_EQ(Active().m_damageBonuses.GetBonus(OfRace(1)), 2);

    Give(OPCODE_PROTECTION_CIRCLE, 6, BY_GENERAL, [](Effect& e) { e.m_param3 = 9; });
    EXPECT_EQ(Active().m_protectionCircles.GetBonus(OfRace(1, 6)), 2);
    EXPECT_EQ(Active().m_protectionCircles.GetBonus(OfRace(1, 1)), 0);

    Clear();
    EXPECT_TRUE(Active().m_toHitBonuses.empty());
    EXPECT_TRUE(Active().m_damageBonuses.empty());
}

TEST_F(CombatBonusOpcodes, AProtectionFromAKindKeepsThatKindOff) {
    Give(OPCODE_PROTECTION_FROM_CREATURE, 2, BY_RACE);
    Give(OPCODE_PROTECTION_FROM_CREATURE, 2, NONE_OF_THEM);
    ASSERT_EQ(Active().m_immunityAIType.size(), 2u);
    EXPECT_EQ(Active().m_immunityAIType[0].m_nRace, 2);
    EXPECT_EQ(Active().m_immunityAIType[1].GetIdentifiers(), T::Identifiers{});
    EXPECT_EQ(Active().m_immunityAIType[1].m_nInstance, T::INSTANCE_NONE);
}

TEST_F(CombatBonusOpcodes, CriticalEntriesWidenTheRollForTheirHandAndConditionsAndSpellEntriesNever) {
    const int32_t offHand = SlotOf(SLOT_SHIELD);
    const auto critical = [&](bool inOffHand, int32_t attackType, int32_t kind) {
        return Active().GetCriticalValue(inOffHand, 0, attackType, kind);
    };
    Give(OPCODE_CRITICAL_HIT_BONUS, 2, 0);
    EXPECT_EQ(critical(false, 1, CCriticalEntry::HIT), 2);
    EXPECT_EQ(critical(true, 1, CCriticalEntry::HIT), 2);
    Clear();

    Give(OPCODE_CRITICAL_HIT_BONUS, 2, 1, [&](Effect& e) { e.m_itemSlot = offHand; });
    EXPECT_EQ(critical(true, 1, CCriticalEntry::HIT), 2);
    EXPECT_EQ(critical(false, 1, CCriticalEntry::HIT), 0) << "only the hand of its own slot";
    Clear();

    Give(OPCODE_CRITICAL_HIT_BONUS, 2, 0, [](Effect& e) { e.m_special = 2; });
    EXPECT_EQ(critical(false, 2, CCriticalEntry::HIT), 2);
    EXPECT_EQ(critical(false, 1, CCriticalEntry::HIT), 0) << "another attack type";
    Clear();

    Give(OPCODE_CRITICAL_HIT_SPELL, 5, 0, [](Effect& e) { e.m_resource = "SPCRIT"; });
    Give(OPCODE_CRITICAL_MISS_SPELL, 5, 0, [](Effect& e) { e.m_resource = "SPFUMBLE"; });
    Give(OPCODE_CRITICAL_MISS_MODIFIER, 3, 0);
    EXPECT_EQ(critical(false, 1, CCriticalEntry::HIT), 0);
    EXPECT_EQ(critical(false, 1, CCriticalEntry::MISS), 3);
    const auto& entries = Active().m_criticals;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].m_spell, CResRef("SPCRIT"));
    EXPECT_EQ(entries[0].m_kind, CCriticalEntry::HIT);
    EXPECT_EQ(entries[1].m_spell, CResRef("SPFUMBLE"));
    EXPECT_EQ(entries[1].m_kind, CCriticalEntry::MISS);
}

TEST_F(CombatBonusOpcodes, WeaponOverridesChangeWhatAWeaponCountsAsInItsSlot) {
    constexpr int16_t SWORD = 0x14;
    const int32_t selected = m_creature->m_equipment.m_selectedWeapon;
    const auto countsAs = [&](const T& opponent, int32_t slot) {
        CWeaponIdentification weapon{.m_itemType = SWORD};
        Active().m_weaponTypeOverrides.OverrideWeaponType(opponent, slot, SWORD, weapon);
        return weapon;
    };

    // Against everyone, in the selected slot, for swords: a +3 magical weapon.
    Effect& plus3 = Give(OPCODE_OVERRIDE_WEAPON_TYPE, 3, 0, [](Effect& e) {
        e.m_special = 1;
        e.m_param4 = 0x70000 | SWORD;
    });
    EXPECT_EQ(plus3.m_param3, 1) << "the special value picks the slot, and is kept";
    EXPECT_EQ(countsAs(OfRace(5), selected), (CWeaponIdentification{SWORD, MAGICAL, 0, 3}));
    EXPECT_EQ(countsAs(OfRace(5), selected + 1).m_enchantment, 0u) << "another slot";
    Clear();

    // Neither silver nor enchanted, whatever the slot.
    Give(OPCODE_OVERRIDE_WEAPON_TYPE, 3, 5, [](Effect& e) { e.m_param3 = 3; });
    ASSERT_EQ(Active().m_weaponTypeOverrides.size(), 1u);
    const CSelectiveWeaponType& entry = Active().m_weaponTypeOverrides[0];
    EXPECT_EQ(entry.m_slot, ANY_SLOT);
    EXPECT_EQ(entry.m_weapon, (CWeaponIdentification{0, 0, SILVER, 0}));
    Clear();

    // Only against its kind, in the off hand, at the enchantment of the special value.
    Give(OPCODE_SELECTIVE_ENCHANTMENT_BONUS, 7, BY_RACE, [](Effect& e) {
        e.m_special = 2;
        e.m_param3 = 2;
    });
    const int32_t offHand = SlotOf(SLOT_SHIELD);
    EXPECT_EQ(countsAs(OfRace(7), offHand).m_enchantment, 2u);
    EXPECT_EQ(countsAs(OfRace(6), offHand).m_enchantment, 0u);
    EXPECT_EQ(countsAs(OfRace(7), selected).m_enchantment, 0u);
}
