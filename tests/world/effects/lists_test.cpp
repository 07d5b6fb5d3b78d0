#include <gtest/gtest.h>

#include "support/damage.h"
#include "world/effects/bonus_lists.h"
#include "world/effects/immunity_lists.h"

namespace {

CAIObjectType OfRace(uint8_t race) { return {0, 0, race, 0, 0, 0, 0, CAIObjectType::INSTANCE_NONE}; }

}  // namespace

TEST(ImmunityLists, TemplatesMatchByTheirFlagEvenInACopyOfTheList) {
    const Item_effect_st offered[] = {
        {.opcode = 24, .power = 1},
        {.opcode = 24, .power = 1, .param1 = 2},
        {.opcode = 24, .power = 1, .param2 = 3},
        {.opcode = 24, .power = 1, .resource = "GLOW"},
        {.opcode = 25, .param1 = 2, .param2 = 3, .resource = "GLOW"},
        {.opcode = 24, .param1 = 2, .param2 = 3},  // equal to the template
    };
    const std::pair<bool CGameEffect::*, std::string_view> cases[] = {{&CGameEffect::m_matchOpcode, "xxxx-x"},
                                                                      {&CGameEffect::m_matchParam1, "-x---x"},
                                                                      {&CGameEffect::m_matchParam2, "--x--x"},
                                                                      {&CGameEffect::m_matchResource, "---x-x"}};
    for (auto [flag, expected] : cases) {
        CImmunitiesEffect list;
        list.push_back(*CGameEffect::Create({.opcode = 24, .param1 = 2, .param2 = 3, .resource = "GLOW"}));
        list.back().*flag = true;
        CImmunitiesEffect copy;
        copy = list;

        std::string blocked;
        for (const auto& record : offered) blocked += copy.OnList(*CGameEffect::Create(record)) ? 'x' : '-';
        EXPECT_EQ(blocked, expected);
    }
}

TEST(ImmunityLists, AWeaponFallsUnderAnEntryByTypeFlagsAndEnchantment) {
    constexpr uint32_t ANY = CWeaponIdentification::ANY_ENCHANTMENT;
    const struct {
        CWeaponIdentification entry, weapon;
        bool covered;
    } cases[] = {
        {{0, 0, 0, 2}, {20, 0x40, 0, 2}, true},          {{0, 0, 0, 2}, {20, 0x40, 0, 3}, false},
        {{0, 0x40, 0x40, ANY}, {20, 0x142, 0, 9}, true}, {{0, 0x40, 0x40, ANY}, {20, 0x102, 0, 0}, false},
        {{0, 0, 0x100, ANY}, {20, 0x100, 0, 0}, false},  {{0, 0x4, 0x4, ANY}, {20, 0, 0, 0}, true},
        {{21, 0, 0, ANY}, {20, 0, 0, 0}, false},
    };
    for (const auto& row : cases) {
        CImmunitiesWeapon list;
        list.push_back(row.entry);
        EXPECT_EQ(list.OnList(row.weapon), row.covered) << "row " << &row - cases;
    }
}

TEST(ImmunityLists, WeaponsTravelAsSixteenBytesAndAreAppended) {
    CImmunitiesWeapon list;
    list.assign(3, {1, 2, 3, 4});
    const Bytes bytes = list.Marshal();
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));

    list.Unmarshal(ByteSpan(bytes).first(40));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.back(), list.front());
}

TEST(ImmunityLists, OtherSourcesThanSpellsMeetOnlyTheEntriesThatSaySo) {
    CImmunitiesSpellList list;
    list.push_back({"FIRE", 1, false});
    EXPECT_FALSE(list.OnList("FIRE", true));
    list.push_back({"FIRE", 2, true});
    EXPECT_EQ(list.FindRes("FIRE", false)->m_message, 1);
    EXPECT_EQ(list.FindRes("FIRE", true)->m_message, 2);
    EXPECT_FALSE(list.OnList("ICE", false));
}

TEST(ImmunityLists, AForbiddenItemGivesItsMessageAndACopyOfItsEffect) {
    CImmunitiesItemEquipList list;
    list.push_back({"SWORD", 12, CGameEffect::Create({.opcode = OPCODE_DAMAGE})});
    int32_t message = 0;
    std::unique_ptr<CGameEffect> effect;

    ASSERT_TRUE(list.OnList("SWORD", message, effect));
    EXPECT_EQ(message, 12);
    EXPECT_EQ(effect->m_opcode, OPCODE_DAMAGE);
    EXPECT_NE(effect.get(), list[0].m_effect.get());

    EXPECT_FALSE(list.OnList("AXE", message, effect));
    EXPECT_EQ(message, -1);
    EXPECT_FALSE(effect);
}

TEST(ImmunityLists, CreatureKindsAreFiltersAndCompareInOrderWithoutNames) {
    CImmunitiesAIType list;
    list.assign({OfRace(1), OfRace(2)});
    CAIObjectType creature = OfRace(2);
    creature.m_nClass = 5;
    EXPECT_TRUE(list.OnList(creature));
    EXPECT_FALSE(list.OnList(OfRace(3)));

    CImmunitiesAIType other = list;
    other[0].m_sName = "Somebody";
    EXPECT_TRUE(list == other);
    std::swap(other[0], other[1]);
    EXPECT_FALSE(list == other);
}

TEST(BonusLists, OnlyTheFirstMatchingBonusCounts) {
    CSelectiveBonusList list;
    list.assign({{OfRace(1), 9}, {OfRace(2), 2}, {OfRace(2), 5}});
    EXPECT_EQ(list.GetBonus(OfRace(2)), 2);
    EXPECT_EQ(list.GetBonus(OfRace(3)), 0);
}

TEST(BonusLists, EveryMatchingOverrideIsMergedIntoTheWeapon) {
    CSelectiveWeaponTypeList list;
    list.assign({
        {ANY_SLOT, OfRace(2), {0, 0x40, 0x40, 3}},
        {35, CAIObjectType::ANYONE, {20, 0x100, 0, 2}},
        {36, CAIObjectType::ANYONE, {0, 0x2, 0, 9}},
        {ANY_SLOT, OfRace(1), {0, 0x10, 0, 9}},
        {ANY_SLOT, CAIObjectType::ANYONE, {21, 0x200, 0, 9}},
    });
    CWeaponIdentification weapon{0, 0x1, 0, 1};
    list.OverrideWeaponType(OfRace(2), 35, 20, weapon);
    EXPECT_EQ(weapon, (CWeaponIdentification{20, 0x141, 0x40, 3}));

    weapon += {21, 0x200, 0x200, 9};
    EXPECT_EQ(weapon, (CWeaponIdentification{20, 0x141, 0x40, 3}));
}

TEST(Damage, WeaponImmunities) {
    ExpectSurvivesDamage(Bytes(48, 1), [](ByteSpan bytes) {
        CImmunitiesWeapon list;
        list.Unmarshal(bytes);
        return list.size() == bytes.size() / 16;
    });
}
