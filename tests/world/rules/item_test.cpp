#include <set>

#include "foundation/lua.h"
#include "items_fixture.h"
#include "res/tlk_table.h"
#include "support/damage.h"
#include "support/engine_mode.h"
#include "support/environment.h"
#include "support/game/still_animation.h"
#include "world/animation/animation_type.h"
#include "world/objects/script_holders.h"
#include "world/rules/spell.h"

namespace {

// A file whose every byte is its own offset, with one ability and no effects.
Bytes NumberedFile(std::string_view signature, uint32_t abilitySize) {
    constexpr uint32_t HEADER_SIZE = 0x72;
    ByteWriter writer;
    writer.WriteText(signature);
    while (writer.Position() < HEADER_SIZE) writer(static_cast<uint8_t>(writer.Position()));
    for (uint8_t at = 0; at < abilitySize; ++at) writer(static_cast<uint8_t>(at == 0 ? 1 : at));
    writer.Patch(0x64, AbilityFileTables{HEADER_SIZE, 1});
    writer.Patch(HEADER_SIZE + 0x1E, uint16_t{0});
    return writer.Take();
}

Item_effect_st Worn(uint16_t opcode) { return {.opcode = opcode, .timing = CGameEffect::EFFECTTYPE_EQUIPED}; }

// Notes what it is handed.
struct Wearer : CGameSprite {
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool, bool) override {
        (list == EFFECT_LIST_EQUIPED ? m_equipedEffectList : m_timedEffectList).AddTail(std::move(effect));
    }
};

// Notes what it is dressed in.
struct Mannequin : StillAnimation {
    void EquipArmor(char level, const ColorRangeValues&) override { shown += FormatString("armor %c;", level); }
    void EquipWeapon(const CString& code, const ColorRangeValues&, uint32_t flags,
                     const AttackWeights& swings) override {
        shown += FormatString("weapon %s %X %d;", code.c_str(), flags, swings[0]);
    }

    CString shown;
};

}  // namespace

TEST_F(ItemsTest, FieldsLieWhereTheFileFormatsSay) {
    dimmServiceFromMemory("ITEM", RES_ITM, NumberedFile("ITM V1  ", 56));
    const CItem item("ITEM");
    const Item_ability_st& use = *item.GetAbility(0);
    dimmServiceFromMemory("SPELL", RES_SPL, NumberedFile("SPL V1  ", 40));
    const CSpell spell("SPELL");
    const Spell_ability_st& cast = *spell.GetAbility(0);

    // clang-format off
    const std::pair<uint32_t, uint32_t> fields[] = {
        {item.GetGenericName(), 0x0B0A0908}, {item.GetFlagsFile(), 0x1B1A1918}, {item.GetItemType(), 0x1D1C},
        {item.GetAnimationType(), 0x2223}, {item.GetMinLevelRequired(), 0x24}, {item.GetMinSTRRequired(), 0x26},
        {item.GetMinSTRBonusRequired(), 0x28}, {item.GetMinINTRequired(), 0x2A}, {item.GetMinDEXRequired(), 0x2C},
        {item.GetMinWISRequired(), 0x2E}, {item.GetMinCONRequired(), 0x30}, {item.GetProficiencyType(), 0x31},
        {item.GetMinCHRRequired(), 0x32}, {item.GetNotUsableBy2(), 0x292B2D2F}, {item.GetBaseValue(), 0x37363534},
        {item.GetLoreValue(), 0x4342}, {item.GetWeight(), 0x4F4E4D4C}, {item.GetDescription(), 0x53525150},
        {use.altDiceSides, 0x03}, {use.range, 0x0F0E}, {use.altDiceCount, 0x11}, {use.altDamageBonus, 0x13},
        {use.diceSides, 0x16}, {use.school, 0x17}, {use.diceCount, 0x18}, {use.damageType, 0x1D1C},
        {use.maxCharges, 0x2322}, {use.flags, 0x29282726}, {use.projectile, 0x2B2A}, {use.swings[5], 0x3736},
        {spell.GetItemFlags(), 0x1B1A1918}, {spell.GetAnimationType(), 0x2322}, {spell.GetSchool(), 0x25},
        {spell.GetSecondaryType(), 0x27}, {spell.GetNotUsableBy2(), 0x292B2D2F}, {spell.GetLevel(), 0x3534},
        {spell.GetIcon().View()[0], 0x3A}, {spell.GetDescription(), 0x53525150}, {cast.targetType, 0x0C},
        {cast.minCasterLevel, 0x1110}, {cast.castingSpeed, 0x1312}, {cast.projectile, 0x2726},
    };
    // clang-format on
    for (const auto& [found, expected] : fields) EXPECT_EQ(found, expected);
}

TEST_F(ItemsTest, AMissingOrDamagedFileGivesAnItemThatIsNothing) {
    Bytes cut = WriteItem({.price = 7}, {Charged(1)}, {Worn(OPCODE_AC)});
    cut.pop_back();
    dimmServiceFromMemory("CUT", RES_ITM, cut);

    const LogCapture log;
    for (const char* name : {"NOWHERE", "CUT"}) {
        const CItem item(name);
        EXPECT_FALSE(item.Demand());
        EXPECT_EQ(item.GetBaseValue(), 0u);
        EXPECT_EQ(item.GetDescription(), UINT32_MAX);
        EXPECT_EQ(item.GetAbilityCount(), 0);
        EXPECT_EQ(item.GetGroundIcon(), "GSACK01");
    }
    EXPECT_TRUE(log.Contains("CUT.itm"));
    EXPECT_EQ(CItem("NOWHERE").Equip(&Make({}), ARMOR_SLOT, false), 1);
    EXPECT_EQ(CSpell("NOWHERE").GetGenericName(), UINT32_MAX);
}

TEST_F(ItemsTest, CountsWearAndIdentificationBelongToThePiece) {
    Define("ARROW", {.maxStack = 20, .weight = 2});
    CItem arrows("ARROW");
    EXPECT_EQ(arrows.GetUsageCount(0), 1);
    arrows.SetUsageCount(0, 7);
    EXPECT_EQ(arrows.GetWeight(), 14u);
    arrows.SetUsageCount(0, static_cast<uint16_t>(-1));
    EXPECT_EQ(CItem(arrows).GetUsageCount(0), 0);
    EXPECT_TRUE(arrows.IsIdentified());

    Define("WAND", {.name = 1, .identifiedName = 2, .lore = 5}, {Charged(9), {}, Charged(3), Charged(4), Charged(5)});
    Game().m_worldTime.m_gameTime = 10 * HOUR;
    CItem wand("WAND", 6, 7, 8, 3);
    EXPECT_EQ(wand.m_nWear, 337);
    EXPECT_EQ(CItem(wand).m_nWear, 337);
    EXPECT_EQ(wand.GetAbility(1), nullptr);
    EXPECT_EQ(wand.GetUsageCount(2), 8);
    wand.SetUsageCount(3, 2);
    EXPECT_EQ(wand.GetUsageCount(0), 2);
    EXPECT_EQ(wand.GetUsageCount(4), 2);
    EXPECT_EQ(wand.GetUsageCount(5), 0);

    EXPECT_EQ(wand.GetGenericName(), 1u);
    wand.m_dwFlags |= CItem::FLAG_IDENTIFIED;
    EXPECT_EQ(wand.GetGenericName(), 2u);
}

TEST_F(ItemsTest, RandomNamesBecomeRealItems) {
    for (const char* name : {"MISC07", "ARROW", "GEM"}) Define(name, {.maxStack = 100});
    SetRuleTable(R::RANDOM_TREASURE_DVL, R"(A B
        PURSE  300 *
        HOARD  99999 *
        QUIVER ARROW*300 *
        TWICE  GEM *
        TWICE  ARROW*2 *
        EMPTY  * GEM
        CHAIN  RNDTRE01 *
        RANGE  50*6 *)",
                 "*");
    SetRuleTable(R::RANDOM_TREASURE, "A", "RNDSCR01");
    SetRuleTable(R::RANDOM_SCROLL, "A", "GEM");

    const std::tuple<const char*, const char*, int> cases[] = {
        {"purse", "MISC07", 300}, {"HOARD", "MISC07", 32767}, {"QUIVER", "ARROW", 300}, {"TWICE", "ARROW", 2},
        {"EMPTY", "", 0},         {"CHAIN", "GEM", 1},        {"GEM", "GEM", 5}};
    for (const auto& [given, name, count] : cases) {
        const CItem item(given, 5);
        EXPECT_EQ(item.GetResRef().View(), name) << given;
        EXPECT_EQ(item.GetUsageCount(0), count) << given;
    }

    SetRuleTable(R::RANDOM_WEAPON, "A B\n1 * *\n2 ARROW*2 ARROW*3", "ARROW*9");
    std::set<int> sums, drawn;
    for (int i = 0; i < 200; ++i) {
        sums.insert(CItem("RANGE").GetUsageCount(0));
        drawn.insert(CItem("RNDWEP02").GetUsageCount(0));
    }
    EXPECT_EQ(sums, std::set({4, 5, 6}));
    EXPECT_EQ(drawn, std::set({2, 3, 9}));
}

TEST_F(ItemsTest, EquippingHandsOverTheItemsOwnEffects) {
    const ItemAbilityPlan ability{Charged(1).record, {Worn(OPCODE_DAMAGE)}};
    Define("RING", {}, {ability}, {Worn(OPCODE_AC), {.opcode = OPCODE_THAC0, .duration = 6}, Worn(OPCODE_USABILITY)});
    Wearer& wearer = *Game().GetObjectArray().Add(std::make_unique<Wearer>());
    CItem ring("RING");
    EXPECT_EQ(ring.m_lUsability.size(), 1u);

    EXPECT_EQ(ring.Equip(&wearer, ARMOR_SLOT, true), 0);
    EXPECT_TRUE(wearer.m_equipedEffectList.IsEmpty());

    EXPECT_EQ(ring.Equip(&wearer, QUICK_SLOT, false), 0);
    EXPECT_FALSE(wearer.m_equipment.m_bEquipping);
    ASSERT_EQ(std::distance(wearer.m_equipedEffectList.begin(), wearer.m_equipedEffectList.end()), 2);
    const CGameEffect& worn = **wearer.m_equipedEffectList.begin();
    EXPECT_EQ(worn.m_opcode, OPCODE_AC);
    EXPECT_EQ(worn.m_itemSlot, QUICK_SLOT);
    EXPECT_EQ(worn.m_sourceRes, "RING");
    EXPECT_EQ(worn.m_sourceId, wearer.GetId());
    EXPECT_EQ(worn.m_resistFlags, CGameEffect::RESIST_IGNORE_MAGIC_RESISTANCE);
    EXPECT_EQ((*wearer.m_timedEffectList.begin())->m_opcode, OPCODE_THAC0);
}

TEST_F(ItemsTest, TheFigureShowsWhatIsEquipped) {
    CGameSprite& creature = Make({});
    creature.m_animation.Set(std::make_unique<Mannequin>());
    const CString& shown = static_cast<Mannequin*>(creature.m_animation.Get())->shown;
    Define("MAIL", {.type = ITEM_ARMOR, .animation = {'3', 'A'}});
    Define("AXE", {.flags = 0x4, .type = ITEM_AXE, .animation = {'A', 'X'}}, {{{.attackType = 1, .swings = {70}}}});

    const std::tuple<const char*, int32_t, uint16_t, const char*> cases[] = {
        {"MAIL", ARMOR_SLOT, 0, "armor 3;armor 1;"},
        {"AXE", WEAPON_SLOT, 0, "weapon AX 4 70;weapon  0 34;"},
        {"AXE", WEAPON_SLOT, 1, "weapon  0 34;"},
        {"AXE", SHIELD_SLOT, 1, "weapon AXO 404 70;weapon  400 34;"}};
    for (const auto& [name, slot, ability, expected] : cases) {
        const int before = shown.GetLength();
        creature.m_equipment.m_selectedAbility = ability;
        CItem(name).Equip(&creature, slot, false);
        CItem(name).Unequip(&creature, slot, false, false);
        EXPECT_EQ(shown.Mid(before), expected);
    }
}

TEST_F(ItemsTest, TypeDecidesLookAndSlot) {
    SetRuleTable(R::ITEM_TYPE, "SLOT\n50 1", "-1");
    CGameSprite& mage = Make({});
    mage.m_baseStats.m_animationId = 0x6200;

    const struct {
        uint16_t type;
        std::array<char, 2> animation;
        CItem::AnimationKind kind;
        const char *code, *codeOnMage;
        int32_t slot;
    } cases[] = {
        {ITEM_ARMOR, {'3', 'A'}, CItem::ANIMATIONTYPE_ARMOR, "3", "1", ARMOR_SLOT},
        {ITEM_ARMOR, {'2', 'W'}, CItem::ANIMATIONTYPE_ARMOR, "1", "2", ARMOR_SLOT},
        {ITEM_HELMET, {'H', ' '}, CItem::ANIMATIONTYPE_HELMET, "H", "H", 2},
        {ITEM_AXE, {'A', 'X'}, CItem::ANIMATIONTYPE_WEAPON, "AX", "AX", WEAPON_SLOT},
        {ITEM_DART, {'D', 'A'}, CItem::ANIMATIONTYPE_WEAPON, "", "", WEAPON_SLOT},
        {ITEM_WAND, {'W', 'A'}, CItem::ANIMATIONTYPE_OTHER, "", "", QUICK_SLOT},
        {ITEM_BOOTS, {}, CItem::ANIMATIONTYPE_OTHER, "", "", NO_SLOT},
        {50, {'D', '1'}, CItem::ANIMATIONTYPE_SHIELD, "D1", "D1", SHIELD_SLOT},
    };
    for (const auto& row : cases) {
        Define("THING", {.type = row.type, .animation = row.animation});
        const CItem item("THING");
        EXPECT_EQ(item.TranslateAnimationType(nullptr).kind, row.kind) << row.type;
        EXPECT_EQ(item.TranslateAnimationType(nullptr).code, row.code) << row.type;
        EXPECT_EQ(item.TranslateAnimationType(&mage).code, row.codeOnMage) << row.type;
        EXPECT_EQ(item.GetInventorySlotType(), row.slot) << row.type;
    }
}

TEST_F(ItemsTest, TheFileCountsItsEffectsFromTheStartOfTheTable) {
    const Item_effect_st hit{.opcode = OPCODE_DAMAGE}, slow{.opcode = OPCODE_THAC0};
    Define("GLOVE", {}, {{Charged(1).record, {hit, slow}}, Charged(2)}, {Worn(OPCODE_AC), Worn(OPCODE_THAC0)});
    CResItem& file = *dimmGet<CResItem>("GLOVE");
    EXPECT_EQ(file.GetEquipedEffectNo(), -1);

    ASSERT_TRUE(file.Demand());
    EXPECT_EQ(file.GetEquipedEffectNo(), 2);
    EXPECT_EQ(file.GetEquipedEffect(1)->opcode, OPCODE_THAC0);
    EXPECT_EQ(file.GetAbilityEffectNo(0), 2);
    EXPECT_EQ(file.GetAbilityEffect(0, 1)->opcode, OPCODE_THAC0);
    EXPECT_EQ(file.GetAbilityEffectNo(1), 0);
    EXPECT_EQ(file.GetAbilityEffectNo(2), 0);
    for (const auto& [ability, index] : {std::pair(0, 2), {1, 0}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(file.GetAbilityEffect(ability, index), nullptr) << ability << " " << index;
    }
    EXPECT_EQ(file.GetEquipedEffect(2), nullptr);
}

TEST_F(ItemsTest, TypeDecidesUseSounds) {
    // A type without a row of sounds keeps what the item had; one with a single sound keeps the second.
    const struct {
        uint16_t type;
        int16_t count;
        const char *first, *second;
    } cases[] = {
        {ITEM_BOW, 2, "SWI_02A", "SWI_02B"},   {ITEM_SPEAR, 2, "SWI_06A", "SWI_06B"},
        {ITEM_POTION, 1, "ACT_02", "SWI_03B"}, {ITEM_RING, 0, "SWI_03A", "SWI_03B"},
        {ITEM_WAND, 3, "SWI_03A", "SWI_03B"},  {37, 3, "SWI_03A", "SWI_03B"},
    };
    // A sound keeps only the name of a wave that there is.
    for (const char* wave : {"SWI_02A", "SWI_02B", "SWI_03A", "SWI_03B", "SWI_06A", "SWI_06B", "ACT_02"}) {
        dimmServiceFromMemory(wave, RES_WAV, Bytes{'-'});
    }
    for (const auto& row : cases) {
        Define("THING", {.type = row.type});
        CItem item("THING");
        item.m_useSound1.SetResRef("SWI_03A");
        item.m_useSound2.SetResRef("SWI_03B");
        item.m_nUseSounds = 3;
        item.DecodeUseSound();
        EXPECT_EQ(item.m_nUseSounds, row.count) << row.type;
        EXPECT_EQ(item.m_useSound1.GetResRef(), CResRef(row.first)) << row.type;
        EXPECT_EQ(item.m_useSound2.GetResRef(), CResRef(row.second)) << row.type;
    }
}

TEST_F(ItemsTest, EffectsOfAbilitiesAreStampedWithTheirSource) {
    constexpr uint8_t CONJURATION = 2;
    const Item_effect_st hit{.opcode = OPCODE_DAMAGE, .saveBonus = 1};
    CGameSprite& conjurer = Make({C_MAGE, {5}, 0, KIT_CONJURER});
    CGameSprite& diviner = Make({C_MAGE, {5}, 0, KIT_DIVINER});

    Define("WAND", {}, {{{.attackType = 3, .school = CONJURATION, .flags = 0x400}, {hit}}}, {Worn(OPCODE_AC)});
    const CItem wand("WAND");
    const auto fromWand = wand.GetAbilityEffect(0, 0, &conjurer);
    EXPECT_EQ(std::tuple(fromWand->m_opcode, fromWand->m_saveBonus, fromWand->m_casterLevel, fromWand->m_sourceFlags),
              std::tuple(OPCODE_DAMAGE, -1, 10, 0x400));
    EXPECT_EQ(wand.GetAbilityEffect(0, 1, nullptr), nullptr);

    dimmServiceFromMemory(
        "BOLT", RES_SPL,
        WriteSpell({.school = CONJURATION},
                   {{{.minCasterLevel = 1}}, {{.minCasterLevel = 5}, {hit}}, {{.minCasterLevel = 10}}},
                   {{.opcode = OPCODE_THAC0}}));
    const CSpell bolt("BOLT");
    EXPECT_EQ(bolt.GetAbilityForLevel(0), -1);
    EXPECT_EQ(bolt.GetAbilityForLevel(7), 1);
    EXPECT_EQ(bolt.GetCastingEffect(0)->m_opcode, OPCODE_THAC0);
    EXPECT_EQ(bolt.GetCastingEffect(1), nullptr);
    EXPECT_EQ(bolt.GetAbilityEffect(1, 0, &conjurer)->m_saveBonus, -1);
    EXPECT_EQ(bolt.GetAbilityEffect(1, 0, &diviner)->m_saveBonus, 1);

    CGameAIArea trap;
    const auto fromTrap = bolt.GetAbilityEffect(1, 0, &trap);
    EXPECT_EQ(fromTrap->m_casterLevel, 1);
    EXPECT_EQ(fromTrap->m_sourceRes, "BOLT");
    EXPECT_EQ(fromTrap->m_parentSpell, CResRef("BOLT"));
}

// Only a specialist's own school is harder to save against: a caster whose kit has no school gives nothing to the
// effects that have none.
TEST_F(ItemsTest, OnlyASpecialistsOwnSchoolIsHarderToSave) {
    constexpr uint8_t CONJURATION = 2;
    const Item_effect_st hit{.opcode = OPCODE_DAMAGE, .saveBonus = 1};
    struct Case {
        uint32_t kit;
        uint8_t school;
        int32_t saveBonus;
    };
    const Case cases[] = {
        {0, 0, 1}, {KIT_BERSERKER, 0, 1}, {KIT_CONJURER, 0, 1}, {KIT_CONJURER, CONJURATION, -1}, {0, CONJURATION, 1}};
    for (const Case& c : cases) {
        CGameSprite& caster = Make({C_MAGE, {5}, 0, c.kit});
        const CResRef wand(FormatString("WAND%u", +c.school)), bolt(FormatString("BOLT%u", +c.school));
        Define(wand, {}, {{{.attackType = 3, .school = c.school}, {hit}}});
        dimmServiceFromMemory(bolt, RES_SPL, WriteSpell({.school = c.school}, {{{.minCasterLevel = 1}, {hit}}}));
        EXPECT_EQ(CItem(wand).GetAbilityEffect(0, 0, &caster)->m_saveBonus, c.saveBonus) << c.kit << " " << +c.school;
        EXPECT_EQ(CSpell(bolt).GetAbilityEffect(0, 0, &caster)->m_saveBonus, c.saveBonus) << c.kit << " " << +c.school;
    }
}

// Every engine string is its own number, in hexadecimal.
class ItemTextsTest : public ItemsTest {
protected:
    void SetUp() override {
        for (uint32_t number = 0x340; number < 0x530; ++number) {
            m_game.MapEngineString(number, m_game.AddString({FormatString("%X", number)}));
        }
        ItemsTest::SetUp();
    }

    static CString TextOf(uint32_t mask, uint32_t kits = 0, const std::vector<Item_effect_st>& effects = {}) {
        const auto byte = [&](int shift) { return static_cast<uint8_t>(kits >> shift); };
        Define("THING", {.notUsableBy = mask, .notUsableByKits = {{byte(24), byte(16), byte(8), byte(0)}}}, {},
               effects);
        CString text = CItem("THING").GetUsabilityText();
        text.Replace("\n", ",");
        return text;
    }
};

TEST_F(ItemTextsTest, TheShorterListSaysWhoMayUseAnItem) {
    constexpr uint32_t CLASSES = 0x607FFFC0;
    const std::tuple<uint32_t, uint32_t, const char*> cases[] = {
        {0, 0, ""},
        {0xFFFFFFFF, 1, "4CA,50A"},
        {0x02, 0, "4CA,386,45E,439"},
        {0x15, 0, "4CA,387,386,388,45F,43A,439,43B"},
        {0x40000000 | 0x800 | 0x1000 | 0x20000 | 0x800000, 0, "4CA,3C7,461,52E,461 / 4BF,3CA"},
        {0x100000, 0x40004009, "4CA,46D,428,419,342"},
        {CLASSES & ~(0x800 | 0x10000), 0, "4CC,461,461 / 50B / 4BF"},
        {(CLASSES & ~0x40) | 0x1 | 0x2 | 0x1F800000, 0, "4CC,4C7,45F,43A,43B,343,3F7"},
        {CLASSES & ~(0x40000 | 0x80000 | 0x100), ~0x100u, "4CC,38D / 426,4BF / 426,426"},
    };
    for (const auto& [mask, kits, text] : cases) EXPECT_EQ(TextOf(mask, kits), text) << std::hex << mask;
}

TEST_F(ItemTextsTest, NamedUsersAndUsabilityEffectsOverruleTheLists) {
    const auto usability = [](uint8_t power, uint32_t text) {
        return Item_effect_st{.opcode = OPCODE_USABILITY, .power = power, .special = int32_t(EngineString(text))};
    };
    EXPECT_EQ(TextOf(0x40, 0, {usability(0, 0x350)}), "4CA,343,350");
    EXPECT_EQ(TextOf(0x40, 0, {usability(0, 0x350), usability(1, 0x351)}), "4CC,351");

    SetRuleTable(R::ITEM_USE, "USER FLAG\nTHING BRAM 2");
    EXPECT_EQ(TextOf(0x40), "4CC,BRAM");
    EXPECT_EQ(TextOf(0), "4CC,BRAM");
}

TEST_F(ItemTextsTest, TheMenusGetARecord) {
    Define("WAND", {.name = EngineString(0x350), .notUsableBy = NOT_BY_BARD, .description = EngineString(0x351)},
           {Charged(9)});
    const auto push = [] {
        CItem("WAND", 4).PushToLua();
        LuaPopIntoGlobal(g_lua, "item");
    };
    push();
    EXPECT_EQ(LuaGetGlobal<CString>("item.name"), "350");
    EXPECT_EQ(LuaGetGlobal<CString>("item.description"), "351\n\n4CA\n343");
    EXPECT_EQ(LuaGetGlobal("item.usages", -1), 4);
    EXPECT_EQ(LuaGetGlobal("item.count", -1), 0);
    EXPECT_EQ(LuaGetGlobal("item.identified", -1), 1);

    const ScopedEngineMode mode(ENGINE_MODE_CAMPAIGN);
    SetRuleTable(R::NOCHARGE, "A\nWAND 0");
    push();
    EXPECT_EQ(LuaGetGlobal<CString>("item.description"), "351");
    EXPECT_EQ(LuaGetGlobal("item.usages", -1), -1);
}

TEST_F(ItemsTest, DamagedItemsAndSpellsAreRefusedOrHarmless) {
    const std::vector effects = {Worn(OPCODE_USABILITY), Worn(OPCODE_AC)};
    CGameSprite& user = Make({});
    ExpectResourceSurvivesDamage<CResItem>(WriteItem({}, {{Charged(1).record, effects}, Charged(2)}, effects),
                                           [&](CResItem& file) {
                                               const CItem item(file.GetResRef());
                                               for (int i = 0; i < item.GetAbilityCount(); ++i)
                                                   item.GetAbilityEffect(i, 1, &user);
                                               item.GetUsabilityText();
                                               item.TranslateAnimationType(&user);
                                           });
    ExpectResourceSurvivesDamage<CResSpell>(WriteSpell({}, {{{}, effects}, {}}, effects), [&](CResSpell& file) {
        const CSpell spell(file.GetResRef());
        spell.GetAbilityEffect(spell.GetAbilityForLevel(1), 1, &user);
        spell.GetCastingEffect(spell.GetCastingEffectNo() - 1);
    });
}
