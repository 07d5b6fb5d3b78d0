#include "equipped_fixture.h"
#include "world/effects/opcodes.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint16_t OFF_THE_BAR = 0x2;
constexpr uint16_t SPELLS = 2, ITEMS = 3, ABILITIES = 4;

struct Shown {
    std::string resource;
    int16_t count;
    bool disabled;
    bool operator==(const Shown&) const = default;
};

class QuickButtons : public EquippedTest {
protected:
    void SetUp() override {
        EquippedTest::SetUp();
        m_creature = &PlaceCreature(CAIObjectType::EA_PC);
    }

    static void DefineSpell(const char* name, uint16_t type, uint8_t location = Spell_ability_st::LOCATION_SPELL) {
        const SpellAbilityPlan ability = {{.location = location,
                                           .icon = CResRef(FormatString("%sB", name).View()),
                                           .targetType = 1,
                                           .targetCount = 2}};
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.name = 500, .type = type, .level = 1}, {ability}));
    }

    std::vector<Shown> Offered(uint16_t kind, bool firstOnly = false) const {
        std::vector<Shown> shown;
        for (const CButtonData& button : m_creature->GetQuickButtons(kind, firstOnly).entries)
            shown.push_back({std::string(button.m_abilityId.m_resRef.View()), button.m_nCount, button.m_bDisabled});
        return shown;
    }

    // The slots whose item abilities the bar offers.
    std::vector<std::pair<int16_t, int16_t>> OfferedItems() const {
        std::vector<std::pair<int16_t, int16_t>> offered;
        for (const CButtonData& button : m_creature->GetQuickButtons(ITEMS, false).entries)
            offered.emplace_back(button.m_abilityId.m_nSlot, button.m_abilityId.m_nAbility);
        return offered;
    }

    static ItemAbilityPlan Use(uint16_t charges = 0, uint8_t identification = 0) {
        return {{.attackType = Item_ability_st::ATTACK_MAGICAL,
                 .identification = identification,
                 .usage = Item_ability_st::USAGE_ITEM,
                 .targetType = 5,
                 .maxCharges = charges}};
    }

    CGameSprite* m_creature = nullptr;
};

TEST_F(QuickButtons, EachSpellIsOneButtonThatCountsItsReadyCopies) {
    DefineSpell("SPPR101", SpellHeader::TYPE_PRIEST);
    DefineSpell("SPWI101", SpellHeader::TYPE_WIZARD);
    DefineSpell("SPWI102", SpellHeader::TYPE_WIZARD);
    DefineSpell("SPWI103", SpellHeader::TYPE_WIZARD, Spell_ability_st::LOCATION_INNATE);
    DefineSpell("SPWI110", SpellHeader::TYPE_WIZARD);
    DefineSpell("SPBOTH", SpellHeader::TYPE_WIZARD);
    SpellBook& book = m_creature->m_spellBook;
    book.priest[0].memorized = {{.m_spell = "SPPR101", .m_flags = READY},
                                {.m_spell = "SPPR101"},
                                {.m_spell = "SPPR101", .m_flags = READY},
                                {.m_spell = "SPBOTH", .m_flags = READY}};
    book.mage[0].memorized = {{.m_spell = "SPWI102"},
                              {.m_spell = "SPWI101", .m_flags = READY | OFF_THE_BAR},
                              {.m_spell = "SPWI103", .m_flags = READY},
                              {.m_spell = "SPWI102"},
                              {.m_spell = "SPWI110", .m_flags = READY}};
    book.mage[2].memorized = {{.m_spell = "SPBOTH", .m_flags = READY}};

    // Priests' first; a spell kept off the bar, and one whose ability is innate, give none.
    EXPECT_EQ(
        Offered(SPELLS),
        (std::vector<Shown>{{"SPPR101", 2, false}, {"SPBOTH", 2, false}, {"SPWI102", 0, true}, {"SPWI110", 1, true}}));
    const CGameButtonList list = m_creature->GetQuickButtons(SPELLS, false);
    EXPECT_EQ(list.entries[0].m_icon, CResRef("SPPR101B"));
    EXPECT_EQ(list.entries[0].m_abilityId.m_nKind, CAbilityId::KIND_SPELL);
    EXPECT_EQ(list.entries[0].m_abilityId.m_nTargetCount, 2);
    EXPECT_EQ(list.entries[0].m_nName, 500u);
    EXPECT_EQ(list.entries[3].m_nName, 11555u) << "the one the bar never casts has a name of its own";
    EXPECT_EQ(list.entries[3].m_abilityId.m_nToolTip, 11555u);

    // A barred kind of magic greys its buttons; the first alone is asked for by whoever only wants to know.
    m_creature->m_derivedStats.m_disabledSpellTypes[CDerivedStats::SPELLS_ARCANE] = true;
    EXPECT_EQ(
        Offered(SPELLS),
        (std::vector<Shown>{{"SPPR101", 2, false}, {"SPBOTH", 2, true}, {"SPWI102", 0, true}, {"SPWI110", 1, true}}));
    EXPECT_EQ(Offered(SPELLS, true), (std::vector<Shown>{{"SPPR101", 1, false}}));
    EXPECT_TRUE(Offered(1).empty());
    EXPECT_TRUE(Offered(7).empty());
}

TEST_F(QuickButtons, InnateAbilitiesCountWhatIsLeftOfThem) {
    DefineSpell("SPIN101", SpellHeader::TYPE_INNATE, Spell_ability_st::LOCATION_INNATE);
    DefineSpell("SPIN102", SpellHeader::TYPE_INNATE, Spell_ability_st::LOCATION_INNATE);
    DefineSpell("SPIN103", SpellHeader::TYPE_INNATE);
    m_creature->m_spellBook.innate[0].memorized = {{.m_spell = "SPIN101", .m_flags = READY},
                                                   {.m_spell = "SPIN102"},
                                                   {.m_spell = "SPIN101"},
                                                   {.m_spell = "SPIN103", .m_flags = READY},
                                                   {.m_spell = "SPIN101", .m_flags = READY},
                                                   {.m_spell = "SPIN102", .m_flags = READY | OFF_THE_BAR}};
    EXPECT_EQ(Offered(ABILITIES), (std::vector<Shown>{{"SPIN101", 2, false}}));
    m_creature->m_derivedStats.m_disabledSpellTypes[CDerivedStats::SPELLS_INNATE] = true;
    EXPECT_EQ(Offered(ABILITIES), (std::vector<Shown>{{"SPIN101", 2, true}}));
    EXPECT_TRUE(Offered(SPELLS).empty()) << "the books of spells are empty";
}

TEST_F(QuickButtons, ItemsOfferTheAbilitiesTheyCanBeUsedWithNow) {
    ItemAbilityPlan swing = Melee(1, 6);
    Define("POTION", {.type = ITEM_POTION, .maxStack = 5}, {Use()});
    Define("WAND", {.type = ITEM_WAND},
           {Use(7, Item_ability_st::ONLY_IDENTIFIED), Use(0, Item_ability_st::ONLY_UNIDENTIFIED)});
    Define("STAFF", {.flags = ItemHeader::FLAG_TWO_HANDED, .type = ITEM_STAFF}, {swing, Use(3)});
    Define("BUCKLER", {.type = ITEM_SHIELD});
    ItemAbilityPlan learn = Use(1);
    learn.effects = {{.opcode = OPCODE_LEARN_SPELL, .resource = "SPWI101"}};
    Define("SCROLL", {.type = ITEM_SCROLL}, {Use(1), learn});
    Give(*m_creature, QUICK, "POTION", 3);
    Give(*m_creature, WEAPON, "WAND", 5).m_dwFlags |= CItem::FLAG_IDENTIFIED;
    Give(*m_creature, WEAPON + 1, "STAFF").m_nUsageCount2 = 2;
    Give(*m_creature, SHIELD, "BUCKLER");
    Give(*m_creature, QUIVER, "SCROLL");
    Give(*m_creature, PACK, "POTION");

    // The quick slots have buttons of their own; the pack offers nothing; the staff needs both hands; the scroll's
    // learning is for the spell book.
    Options().m_bStupidQuickItemStuff = 1;
    EXPECT_EQ(OfferedItems(), (std::vector<std::pair<int16_t, int16_t>>{{QUIVER, 0}, {WEAPON, 0}}));
    m_creature->m_equipment.m_items[SHIELD].reset();
    Options().m_bStupidQuickItemStuff = 0;
    EXPECT_EQ(OfferedItems(),
              (std::vector<std::pair<int16_t, int16_t>>{{QUIVER, 0}, {QUICK, 0}, {WEAPON, 0}, {WEAPON + 1, 1}}));

    // A stack or an ability with charges shows its uses, whatever else shows none.
    const CGameButtonList list = m_creature->GetQuickButtons(ITEMS, false);
    std::vector<int16_t> counts;
    for (const CButtonData& button : list.entries) counts.push_back(button.m_nCount);
    EXPECT_EQ(counts, (std::vector<int16_t>{1, 3, 5, 2}));
    EXPECT_EQ(list.entries[1].m_abilityId.m_nKind, CAbilityId::KIND_ITEM);
    EXPECT_EQ(list.entries[1].m_abilityId.m_nTargetType, 5);
    EXPECT_EQ(m_creature->GetQuickButtons(ITEMS, true).entries.size(), 1u);
}

}  // namespace
