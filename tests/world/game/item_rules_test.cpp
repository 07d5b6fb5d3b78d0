// Who may use an item, where on a character it may go, and what moves when it goes there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/game/test_items.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/usability.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

using Ids = CAIObjectType;
using Stats = CDerivedStats;

constexpr int16_t ARMOR = 0;
constexpr int16_t WEAPON = 2;  // and the one after it
constexpr int16_t PACK = 4;    // and the two after it
constexpr int16_t SHIELD = 7;
constexpr int16_t QUIVER = 8;
constexpr int16_t RING = 9;
constexpr int16_t QUICK = 10;
constexpr uint32_t CANNOT_USE = 0xF00029;
constexpr uint32_t CURSED = 0xF0003D;
constexpr uint32_t MOVABLE = ItemHeader::FLAG_MOVABLE;
constexpr uint32_t FORMER_FIGHTER = 0x8;  // of a creature file's flags

class ItemRules : public ItemObjectsTest {
protected:
    void SetUp() override {
        SetUpSlots(R"(TYPE OFFSET COUNT BUTTON SAVE
                                                     ARMOR  1    0      1     0      0
                                                     FIST   9    1      1     -1     -1
                                                     WEAPON 14   2      2     1      1
                                                     PACK   12   4      3     3      3
                                                     SHIELD 8    7      1     6      6
                                                     QUIVER 10   8      1     7      7
                                                     RING   7    9      1     8      8
                                                     QUICK  11   10     1     9      9)",
                   R"(SLOTS
                                                          FIGHTER 2
                                                          MAGE    1)");
        Define("PLATE", {.flags = MOVABLE, .type = ITEM_ARMOR, .notUsableBy = NOT_BY_MAGE, .minStrength = 15});
        Define("ROBE", {.flags = MOVABLE, .type = ITEM_ARMOR, .lore = 10});
        Define("SWORD", {.flags = MOVABLE, .type = ITEM_LONG_SWORD}, {{{.attackType = Item_ability_st::ATTACK_MELEE}}});
        Define("GREAT", {.flags = MOVABLE | ItemHeader::FLAG_TWO_HANDED, .type = ITEM_LONG_SWORD},
               {{{.attackType = Item_ability_st::ATTACK_MELEE}}});
        Define("BUCKLER", {.flags = MOVABLE, .type = ITEM_SHIELD});
        Define("ARROW", {.flags = MOVABLE, .type = ITEM_ARROW, .maxStack = 20});
        Define("POTION", {.flags = MOVABLE, .type = ITEM_POTION, .maxStack = 5});
        Define("DOOM", {.flags = MOVABLE | ItemHeader::FLAG_CURSED, .type = ITEM_RING});
        Define("HOLY", {.flags = MOVABLE, .type = ITEM_AMULET, .notUsableBy = NOT_BY_EVIL | NOT_BY_HALFORC});
        Define("BAG", {.flags = MOVABLE, .type = ITEM_BAG});
    }

    // Of average build.
    CGameSprite& Member(uint8_t classId, uint8_t race = Ids::R_HUMAN, uint8_t alignment = Ids::LAWFUL_GOOD) {
        CGameSprite& member = PlaceMember(static_cast<int>(Game().m_party.members.size()));
        Become(member, classId, race, alignment);
        for (const int16_t stat : {Stats::OFFSET_STR, Stats::OFFSET_INT, Stats::OFFSET_DEX, Stats::OFFSET_WIS,
                                   Stats::OFFSET_CON, Stats::OFFSET_CHR}) {
            member.m_derivedStats.SetAtOffset(stat, 12);
        }
        member.m_derivedStats.SetAtOffset(Stats::OFFSET_LEVEL1, 1);
        return member;
    }
    static void Become(CGameSprite& member, uint8_t classId, uint8_t race, uint8_t alignment) {
        member.CGameObject::SetAIType(CAIObjectType(Ids::EA_PC, 0, race, classId, 0, 0, alignment, member.GetId()));
    }
};

TEST_F(ItemRules, ClassRaceAlignmentAndAbilitiesDecideWhoMayUseAnItem) {
    struct Case {
        const char* what;
        const char* item;
        uint8_t classId;
        uint8_t race;
        uint8_t alignment;
        int32_t strength;
        bool usable;
    };
    const Case cases[] = {
        {"a fighter strong enough", "PLATE", Ids::C_FIGHTER, Ids::R_HUMAN, Ids::LAWFUL_GOOD, 15, true},
        {"a fighter too weak", "PLATE", Ids::C_FIGHTER, Ids::R_HUMAN, Ids::LAWFUL_GOOD, 14, false},
        {"a mage", "PLATE", Ids::C_MAGE, Ids::R_HUMAN, Ids::LAWFUL_GOOD, 18, false},
        {"a sorcerer counts as a mage", "PLATE", Ids::C_SORCERER, Ids::R_HUMAN, Ids::LAWFUL_GOOD, 18, false},
        {"a fighter-mage has a bit of its own", "PLATE", Ids::C_FIGHTER_MAGE, Ids::R_HUMAN, Ids::LAWFUL_GOOD, 18, true},
        {"a good human", "HOLY", Ids::C_MAGE, Ids::R_HUMAN, Ids::LAWFUL_GOOD, 3, true},
        {"an evil one", "HOLY", Ids::C_MAGE, Ids::R_HUMAN, Ids::LAWFUL_EVIL, 3, false},
        {"a half-orc", "HOLY", Ids::C_MAGE, Ids::R_HALFORC, Ids::LAWFUL_GOOD, 3, false},
    };
    CGameSprite& member = Member(Ids::C_FIGHTER);
    for (const Case& c : cases) {
        Become(member, c.classId, c.race, c.alignment);
        member.m_derivedStats.SetAtOffset(Stats::OFFSET_STR, c.strength);
        uint32_t reason = CZorGame::STRREF_NO_REASON;
        EXPECT_EQ(Game().CheckItemUsable(member, CItem(c.item), reason, true), c.usable) << c.what;
        EXPECT_EQ(reason, c.usable ? CZorGame::STRREF_NO_REASON : CANNOT_USE) << c.what;
    }
}

TEST_F(ItemRules, UseAnyItemOpensTheClassesButNotTheAbilities) {
    CGameSprite& mage = Member(Ids::C_MAGE);
    mage.m_derivedStats.SetAtOffset(Stats::OFFSET_USEANYITEM, 1);
    uint32_t reason = 0;
    mage.m_derivedStats.SetAtOffset(Stats::OFFSET_STR, 15);
    EXPECT_TRUE(Game().CheckItemUsable(mage, CItem("PLATE"), reason, true));
    mage.m_derivedStats.SetAtOffset(Stats::OFFSET_STR, 14);
    EXPECT_FALSE(Game().CheckItemUsable(mage, CItem("PLATE"), reason, true));
}

TEST_F(ItemRules, TheItemsOwnRulesAndTheCreaturesEffectsCanBarIt) {
    CGameSprite& fighter = Member(Ids::C_FIGHTER);
    CGameSprite& mage = Member(Ids::C_MAGE);
    const Item_effect_st onlyMages = {.opcode = OPCODE_USABILITY,
                                      .power = CGameEffectUsability::POWER_ONLY_THESE,
                                      .param1 = Ids::C_MAGE,
                                      .param2 = CGameEffectUsability::PROPERTY_CLASS};
    Define("MAGEROBE", {.flags = MOVABLE, .type = ITEM_ARMOR}, {}, {onlyMages});
    const CItem robe("MAGEROBE");

    uint32_t reason = 0;
    EXPECT_TRUE(Game().CheckItemUsable(mage, robe, reason, true));
    EXPECT_FALSE(Game().CheckItemUsable(fighter, robe, reason, true));
    EXPECT_EQ(reason, CANNOT_USE);

    // Forbidden by an effect, whose own text is the reason.
    mage.m_derivedStats.m_unequippableItemTypes.push_back({.m_item = ITEM_ARMOR, .m_message = 4242});
    EXPECT_FALSE(Game().CheckItemUsable(mage, robe, reason, true));
    EXPECT_EQ(reason, 4242u);
    mage.m_derivedStats.m_unequippableItemTypes.clear();
    mage.m_derivedStats.m_unequippableItems.push_back({.m_item = "MAGEROBE", .m_message = 4343});
    EXPECT_TRUE(Game().CheckItemUsable(mage, robe, reason, true)) << "the name list bars wearing, not using";
    EXPECT_FALSE(Game().CheckItemSlot(1, ARMOR, robe, reason));
    EXPECT_EQ(reason, 4343u);
}

// A power of 1 lets in only the creatures that match; any other power shuts them out and lets in the rest.
TEST_F(ItemRules, AUsabilityEffectLetsInOrShutsOutTheCreaturesOfOneProperty) {
    using U = CGameEffectUsability;
    struct Case {
        const char* what;
        int32_t property;
        int32_t value;
        int32_t power;
        bool usable;
    };
    const Case cases[] = {
        {"only humans, a human", U::PROPERTY_RACE, Ids::R_HUMAN, 1, true},
        {"only elves, a human", U::PROPERTY_RACE, Ids::R_ELF, 1, false},
        {"no humans, a human", U::PROPERTY_RACE, Ids::R_HUMAN, 0, false},
        {"no elves, a human", U::PROPERTY_RACE, Ids::R_ELF, 0, true},
        {"only the lawful good", U::PROPERTY_ALIGNMENT, Ids::LAWFUL_GOOD, 1, true},
        {"an alignment past a byte is none", U::PROPERTY_ALIGNMENT, 0x100 | Ids::LAWFUL_GOOD, 1, false},
        {"only one by its script name, in any case", U::PROPERTY_SCRIPT_NAME, 0, 1, true},
        {"a property there is not matches nobody", 13, Ids::R_HUMAN, 1, false},
        {"and so shuts out nobody", 13, Ids::R_HUMAN, 0, true},
    };
    CGameSprite& mage = Member(Ids::C_MAGE);
    mage.m_szScriptName = "Wenna";
    for (const Case& c : cases) {
        const auto effect = CGameEffect::Create({.opcode = OPCODE_USABILITY,
                                                 .power = static_cast<uint8_t>(c.power),
                                                 .param1 = c.value,
                                                 .param2 = c.property,
                                                 .resource = CResRef("WENNA")});
        EXPECT_EQ(static_cast<const U&>(*effect).CheckUsability(mage), c.usable) << c.what;
    }
}

TEST_F(ItemRules, ADualClassIsBarredByTheOldClassOnlyOnceItCountsAgain) {
    CItem plate("PLATE");  // barred to mages
    const uint32_t noKit = 0;
    EXPECT_TRUE(Game().CheckItemUsableByClass(plate, Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER, Ids::C_MAGE, false, noKit));
    EXPECT_FALSE(Game().CheckItemUsableByClass(plate, Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER, Ids::C_MAGE, true, noKit));
    EXPECT_FALSE(Game().CheckItemUsableByClass(plate, Ids::C_FIGHTER_MAGE, Ids::C_MAGE, Ids::C_FIGHTER, false, noKit));
    EXPECT_TRUE(Game().CheckItemUsableByClass(plate, Ids::C_GUARD, Ids::C_GUARD, Ids::C_GUARD, false, noKit))
        << "a monster's class has no bit";

    // A fighter who became a mage, in plate: the mage in him refuses it from the start.
    Define("AXEMAN", {.flags = MOVABLE, .type = ITEM_AMULET, .notUsableBy = NOT_BY_FIGHTER});
    CGameSprite& member = Member(Ids::C_FIGHTER_MAGE);
    member.m_derivedStats.SetAtOffset(Stats::OFFSET_STR, 18);
    member.m_baseStats.m_flags |= FORMER_FIGHTER;
    member.m_derivedStats.SetLevel(Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER, 7);
    member.m_derivedStats.SetLevel(Ids::C_FIGHTER_MAGE, Ids::C_MAGE, 7);
    uint32_t reason = 0;
    EXPECT_FALSE(Game().CheckItemUsable(member, plate, reason, true));
    EXPECT_TRUE(Game().CheckItemUsable(member, CItem("AXEMAN"), reason, true));
    member.m_derivedStats.SetLevel(Ids::C_FIGHTER_MAGE, Ids::C_MAGE, 8);
    EXPECT_FALSE(Game().CheckItemUsable(member, CItem("AXEMAN"), reason, true)) << "the fighter is back";
}

TEST_F(ItemRules, EachSlotTakesItsKindFromWhoeverHasTheHandsForIt) {
    CGameSprite& fighter = Member(Ids::C_FIGHTER);
    fighter.m_derivedStats.SetAtOffset(Stats::OFFSET_STR, 16);
    struct Case {
        const char* item;
        int16_t slot;
        bool takes;
    };
    const Case cases[] = {
        {"PLATE", ARMOR, true},   {"SWORD", ARMOR, false},  {"SWORD", WEAPON, true},   {"SWORD", WEAPON + 1, true},
        {"SWORD", SHIELD, true},  {"GREAT", SHIELD, false}, {"BUCKLER", SHIELD, true}, {"ARROW", QUIVER, true},
        {"ARROW", WEAPON, false}, {"POTION", QUICK, true},  {"DOOM", RING, true},      {"PLATE", PACK, true},
        {"SWORD", 1, false},      {"SWORD", 11, false},     {"SWORD", -1, false},
    };
    for (const auto& [item, slot, takes] : cases) {
        uint32_t reason = 0;
        EXPECT_EQ(Game().CheckItemSlot(0, slot, CItem(item), reason), takes) << item << " in " << slot;
    }
    uint32_t reason = 0;
    EXPECT_FALSE(Game().CheckItemSlot(0, WEAPON, CItem("NOFILE"), reason));
    EXPECT_FALSE(Game().CheckItemSlot(5, WEAPON, CItem("SWORD"), reason)) << "nobody at that portrait";

    CGameSprite& mage = Member(Ids::C_MAGE);
    EXPECT_TRUE(Game().CheckItemSlot(1, WEAPON, CItem("SWORD"), reason));
    EXPECT_FALSE(Game().CheckItemSlot(1, WEAPON + 1, CItem("SWORD"), reason)) << "a mage has one weapon slot";
    EXPECT_FALSE(Game().CheckItemSlot(1, ARMOR, CItem("PLATE"), reason));
    EXPECT_EQ(reason, CANNOT_USE);
    EXPECT_TRUE(Game().CheckItemSlot(-1, WEAPON, CItem("SWORD"), reason, &mage)) << "a creature for a portrait";

    // A two-handed weapon in hand leaves none for a shield, and a shield none for one.
    fighter.m_equipment.m_selectedWeapon = WEAPON;
    fighter.m_equipment.m_items[WEAPON] = std::make_unique<CItem>("GREAT");
    EXPECT_FALSE(Game().CheckItemSlot(0, SHIELD, CItem("BUCKLER"), reason));
    fighter.m_equipment.m_items[WEAPON].reset();
    fighter.m_equipment.m_items[SHIELD] = std::make_unique<CItem>("BUCKLER");
    EXPECT_FALSE(Game().CheckItemSlot(0, WEAPON, CItem("GREAT"), reason));
    EXPECT_TRUE(Game().CheckItemSlot(0, WEAPON + 1, CItem("GREAT"), reason)) << "a weapon not in hand";
}

TEST_F(ItemRules, TheMenusSeeTheSelectedMembersItemsAndLoad) {
    CGameSprite& mage = Member(Ids::C_MAGE);
    Game().SelectCharacter(mage.GetId(), false);
    CItem plate("PLATE", 0, 0, 0, 0, CItem::FLAG_IDENTIFIED);
    CItem robe("ROBE", 0, 0, 0, 0, CItem::FLAG_IDENTIFIED);
    EXPECT_EQ(Game().GetItemTint(&plate), CResRef("STORTINT"));
    EXPECT_EQ(Game().GetItemTint(&robe), CResRef());
    EXPECT_EQ(Game().GetItemTint(nullptr), CResRef());
    EXPECT_EQ(Game().GetItemTint(&(robe = CItem("ROBE"))), CResRef("STORTIN2")) << "not identified";

    mage.m_equipment.m_items[QUICK] = std::make_unique<CItem>("POTION", 3);
    CItem* item = nullptr;
    uint32_t name = 0;
    CResRef icon;
    CResRef resRef;
    uint16_t count = 0;
    Game().InventoryInfoPersonal(0, QUICK, item, name, icon, resRef, count);
    EXPECT_EQ(item, mage.m_equipment.GetItem(QUICK));
    EXPECT_EQ(resRef, CResRef("POTION"));
    EXPECT_EQ(count, 3);
    for (const auto& [portrait, slot] : {std::pair<int16_t, int16_t>{0, ARMOR}, {0, 99}, {-1, QUICK}, {4, QUICK}}) {
        Game().InventoryInfoPersonal(static_cast<int16_t>(portrait), static_cast<int16_t>(slot), item, name, icon,
                                     resRef, count);
        EXPECT_EQ(item, nullptr);
        EXPECT_EQ(resRef, CResRef());
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(Game().GetNumQuickWeaponSlots(0), 1);
    EXPECT_EQ(Game().GetNumQuickWeaponSlots(3), 0);
    EXPECT_EQ(Game().GetSelectedCarried(), static_cast<int32_t>(mage.GetCarriedWeight()));
    EXPECT_EQ(Game().GetSelectedMaxEncumbrance(), mage.GetMaxEncumbrance());
    EXPECT_EQ(Game().GetContainerType(mage.GetId()), -1);
    EXPECT_EQ(Game().GetContainerType(Game().GetGroundPile(mage.GetId())), CGameContainer::KIND_PILE);
}

TEST_F(ItemRules, WhatLeavesASlotIsTakenOffAndWhatComesInIsPutOn) {
    const Item_effect_st armour = {.opcode = OPCODE_AC, .param1 = 2, .timing = CGameEffect::EFFECTTYPE_EQUIPED};
    Define("GUARD", {.flags = MOVABLE, .type = ITEM_RING}, {}, {armour});
    Define("WARD", {.flags = MOVABLE, .type = ITEM_RING}, {}, {armour, armour});
    CGameSprite& member = Member(Ids::C_FIGHTER);
    const auto worn = [&] {
        return std::ranges::count_if(member.m_equipedEffectList,
                                     [](const auto& effect) { return effect->m_itemSlot == RING; });
    };
    std::unique_ptr<CItem> hand = std::make_unique<CItem>("GUARD");
    uint32_t reason = 0;
    ASSERT_TRUE(Game().SwapItemPersonal(0, RING, hand, reason));
    EXPECT_EQ(worn(), 1);
    hand = std::make_unique<CItem>("WARD");
    ASSERT_TRUE(Game().SwapItemPersonal(0, RING, hand, reason));
    EXPECT_EQ(hand->GetResRef(), CResRef("GUARD"));
    EXPECT_EQ(worn(), 2) << "the ward's two, and none of the guard's";
    std::unique_ptr<CItem> empty;
    ASSERT_TRUE(Game().SwapItemPersonal(0, RING, empty, reason));
    EXPECT_EQ(worn(), 0);
    EXPECT_EQ(empty->GetResRef(), CResRef("WARD"));
    empty.reset();
    EXPECT_FALSE(Game().SwapItemPersonal(0, RING, empty, reason)) << "nothing there";
}

TEST_F(ItemRules, TheWeaponInHandOnceTakenLeavesTheFist) {
    Define("FISTS", {.type = ITEM_FIST}, {{{.attackType = Item_ability_st::ATTACK_MELEE}}});
    CGameSprite& member = Member(Ids::C_FIGHTER);
    constexpr int16_t FIST = 1;
    member.m_equipment.m_items[FIST] = std::make_unique<CItem>("FISTS");
    member.m_equipment.m_items[WEAPON] = std::make_unique<CItem>("SWORD");
    member.m_equipment.m_selectedWeapon = WEAPON;
    std::unique_ptr<CItem> hand;
    uint32_t reason = 0;
    ASSERT_TRUE(Game().SwapItemPersonal(0, WEAPON, hand, reason));
    EXPECT_EQ(member.m_equipment.m_selectedWeapon, FIST);
    EXPECT_FALSE(Game().SwapItemPersonal(0, FIST, hand, reason)) << "the fist is the engine's";
}

}  // namespace
