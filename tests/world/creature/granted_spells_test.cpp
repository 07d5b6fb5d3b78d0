// Spells that come without memorising: a priest's whole lists, a completed character's innate powers, and whether a
// scroll can still be learned.
#include "equipped_fixture.h"

#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/rules/class_table.h"
#include "world/rules/game_options.h"
#include "world/rules/item_file.h"

namespace {

using T = CAIObjectType;
using Names = std::vector<CResRef>;

constexpr uint32_t NOT_FOR_CLERICS = 0x40000000;
constexpr uint32_t NOT_FOR_DRUIDS = 0x80000000;

void DefineSpell(const CResRef& name, uint16_t type, uint16_t level, uint32_t notUsableBy = 0) {
    dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = type, .notUsableBy = notUsableBy, .level = level}));
}

Names Known(const SpellBookLevel& level) {
    Names names;
    for (const auto& spell : level.known) names.push_back(spell.m_spell);
    return names;
}

Names Innate(const CGameSprite& creature) {
    Names names;
    for (const auto& copy : creature.m_spellBook.innate[0].memorized) names.push_back(copy.m_spell);
    return names;
}

class GrantedSpells : public EquippedTest {
protected:
    CGameSprite& Creature(uint8_t classId, uint8_t alignment, CCreatureFileHeader levels = {.m_level1 = 1}) {
        CGameSprite& creature = PlaceCreature(T::EA_PC);
        creature.SetAIType(T(T::EA_PC, 1, 1, classId, 0, 1, alignment, creature.GetId()), true, true);
        creature.m_derivedStats = CDerivedStats(levels);
        return creature;
    }
};

class PriestSpells : public GrantedSpells {
protected:
    void SetUp() override {
        GrantedSpells::SetUp();
        SetRuleTable(CRuleTables::NUM_SPELLS, "1 2\nPRIEST 5 1\nWIZARD 0 0");
        SetRuleTable(CRuleTables::SPELLS_TO_HIDE, "IS_HIDDEN\nSPPR105 1", "0");
        DefineSpell("SPPR101", SpellHeader::TYPE_PRIEST, 1);
        DefineSpell("SPPR102", SpellHeader::TYPE_PRIEST, 1, NOT_FOR_CLERICS);
        DefineSpell("SPPR103", SpellHeader::TYPE_PRIEST, 1, NOT_FOR_DRUIDS);
        DefineSpell("SPPR104", SpellHeader::TYPE_PRIEST, 1, NOT_BY_GOOD);
        DefineSpell("SPPR105", SpellHeader::TYPE_PRIEST, 1);
        DefineSpell("SPPR201", SpellHeader::TYPE_PRIEST, 2);
    }

    // The slots that the levels now give, as the rebuild would set them: the maximum, which is what counts, and
    // the one after bonuses, which is not.
    static void Slots(CGameSprite& creature, uint16_t first, uint16_t second, uint16_t afterBonuses = 0) {
        for (auto [level, slots] : {std::pair{0, first}, std::pair{1, second}}) {
            creature.m_derivedStats.m_priestSpellLevels[level].m_baseCount = slots;
            creature.m_derivedStats.m_priestSpellLevels[level].m_count = afterBonuses;
        }
    }
};

// Each class takes what its bit leaves it; alignment and hiding hold for all; what it knew stays, once.
TEST_F(PriestSpells, APriestWhoseLevelsChangeKnowsEverySpellItsClassKitAndAlignmentAllow) {
    const struct {
        uint8_t classId;
        uint8_t alignment;
        uint32_t kit;
        Names first;
    } cases[] = {
        {T::C_CLERIC, T::LAWFUL_GOOD, 0, {"SPPR101", "SPPR103"}},
        {T::C_CLERIC, T::NEUTRAL_EVIL, 0, {"SPPR101", "SPPR103", "SPPR104"}},
        {T::C_DRUID, T::NEUTRAL, 0, {"SPPR101", "SPPR102", "SPPR104"}},
        {T::C_PALADIN, T::LAWFUL_GOOD, 0, {"SPPR101", "SPPR103"}},
        {T::C_PALADIN, T::LAWFUL_GOOD, KIT_INQUISITOR, {}},
        {T::C_FIGHTER, T::NEUTRAL, 0, {}},
    };
    for (const auto& c : cases) {
        CGameSprite& priest = Creature(c.classId, c.alignment);
        priest.m_baseStats.m_kitLow = static_cast<uint16_t>(c.kit);
        Slots(priest, 3, 0);
        priest.AddNewSpellsPriest();
        Names first = Known(priest.m_spellBook.priest[0]);
        std::ranges::sort(first, {}, &CResRef::View);
        EXPECT_EQ(first, c.first) << int{c.classId} << " " << int{c.alignment};
        EXPECT_TRUE(priest.m_spellBook.priest[1].known.empty()) << "no slots at the second level yet";

        // A level up: the second level's spells join, and none of the first comes twice.
        Slots(priest, 4, 1);
        priest.AddNewSpellsPriest();
        Names again = Known(priest.m_spellBook.priest[0]);
        std::ranges::sort(again, {}, &CResRef::View);
        EXPECT_EQ(again, c.first);
        EXPECT_EQ(Known(priest.m_spellBook.priest[1]), c.first.empty() ? Names{} : Names{"SPPR201"});
    }
}

// A level is read by its maximum: one whose maximum is 0 gives nothing, whatever its count after bonuses says.
TEST_F(PriestSpells, ALevelWithoutAMaximumGivesNoSpells) {
    CGameSprite& priest = Creature(T::C_CLERIC, T::LAWFUL_GOOD);
    Slots(priest, 0, 0, 3);
    priest.AddNewSpellsPriest();
    EXPECT_TRUE(priest.m_spellBook.priest[0].known.empty());
}

// A count in the table past the names there can be ends with the last of them.
TEST_F(PriestSpells, AHugeCountInTheTableEndsWithTheLastName) {
    SetRuleTable(CRuleTables::NUM_SPELLS, "1 2\nPRIEST 2000000000 0\nWIZARD 0 0");
    CGameSprite& priest = Creature(T::C_CLERIC, T::LAWFUL_GOOD);
    Slots(priest, 1, 0);
    priest.AddNewSpellsPriest();
    EXPECT_EQ(priest.m_spellBook.priest[0].known.size(), 2u);
}

// With the option, a cleric/ranger takes the druids' spells of a level only once its ranger side has slots there.
TEST_F(PriestSpells, AClericRangerTakesTheDruidsSpellsWithItsRangerSlots) {
    SetRuleTable(CRuleTables::MAX_SPELLS_PRIEST_RANGER, "1\n1 0\n8 1");
    Options().m_bClericRangerSpells = true;
    const std::pair<int, bool> cases[] = {{1, false}, {8, true}};
    for (const auto& [level, druids] : cases) {
        CGameSprite& priest =
            Creature(T::C_CLERIC_RANGER, T::NEUTRAL_GOOD,
                     {.m_level1 = static_cast<uint8_t>(level), .m_level2 = static_cast<uint8_t>(level)});
        Slots(priest, 1, 0);
        priest.AddNewSpellsPriest();
        EXPECT_EQ(priest.GetKnownSpellIndexPriest("SPPR102", 0) >= 0, druids) << level;
        EXPECT_GE(priest.GetKnownSpellIndexPriest("SPPR103", 0), 0) << "the cleric's own";
    }
    Options().m_bClericRangerSpells = false;
    CGameSprite& priest = Creature(T::C_CLERIC_RANGER, T::NEUTRAL_GOOD);
    Slots(priest, 1, 0);
    priest.AddNewSpellsPriest();
    EXPECT_GE(priest.GetKnownSpellIndexPriest("SPPR102", 0), 0);
}

class XothAbilities : public GrantedSpells {
protected:
    void SetUp() override {
        GrantedSpells::SetUp();
        for (const char* name : {"SPIN101", "SPIN102", "SPIN103", "SPIN104", "SPIN105", "SPIN106", "SPIN200", "SPIN201",
                                 "SPIN202", "SPIN203", "SPCL901", "SPPR731", "SPIN900"}) {
            DefineSpell(name, SpellHeader::TYPE_INNATE, 1);
        }
    }
};

TEST_F(XothAbilities, MissingPowersAreChosenByAlignment) {
    const struct {
        uint8_t alignment;
        int alternative;
        Names powers;
    } cases[] = {
        {T::LAWFUL_GOOD, 0, {"SPIN101", "SPIN101", "SPIN102", "SPIN102", "SPIN103", "SPIN103"}},
        {T::CHAOTIC_EVIL, 0, {"SPIN104", "SPIN104", "SPIN105", "SPIN105", "SPIN106", "SPIN106"}},
        {T::LAWFUL_GOOD, 1, {"SPIN200", "SPIN200", "SPIN201", "SPIN201", "SPIN103", "SPIN103"}},
        {T::CHAOTIC_EVIL, 1, {"SPIN202", "SPIN202", "SPIN203", "SPIN203", "SPIN106", "SPIN106"}},
    };
    for (const auto& c : cases) {
        CGameSprite& hero = Creature(T::C_FIGHTER, c.alignment);
        hero.SetUpXothAbilities(c.alternative);
        EXPECT_EQ(Innate(hero), c.powers) << int{c.alignment} << " " << c.alternative;
    }
}

// Two of a group stay, copies counting; class abilities and the two kept spells stay; anything else goes.
TEST_F(XothAbilities, KeepsTwoOfAGroupAndOnlyTheAbilitiesThatMustStay) {
    CGameSprite& hero = Creature(T::C_FIGHTER, T::LAWFUL_GOOD);
    for (const char* name : {"SPIN104", "SPCL901", "SPIN104", "SPIN900", "SPIN101", "SPPR731"})
        hero.AddSpecialAbility(name, false);
    hero.SetUpXothAbilities(0);
    EXPECT_EQ(Innate(hero),
              (Names{"SPIN104", "SPCL901", "SPIN104", "SPPR731", "SPIN102", "SPIN102", "SPIN103", "SPIN103"}));
}

class ScrollLearning : public GrantedSpells {
protected:
    void SetUp() override {
        GrantedSpells::SetUp();
        // Intelligence 2: spells up to the seventh level, three of a level.
        SetRuleTable(CRuleTables::INTELLIGENCE_MODIFIERS, "LEARN LEVEL COUNT\n0 0 0 0\n1 0 0 0\n2 50 7 3");
        DefineSpell("SPWI101", SpellHeader::TYPE_WIZARD, 1);
        DefineSpell("SPWI102", SpellHeader::TYPE_WIZARD, 1);
        DefineSpell("SPWI103", SpellHeader::TYPE_WIZARD, 1);
        DefineSpell("SPWI104", SpellHeader::TYPE_WIZARD, 1, KIT_ABJURER);
        DefineSpell("SPWI901", SpellHeader::TYPE_WIZARD, 9);
    }

    static std::unique_ptr<CGameEffect> Scroll(const char* spell, uint16_t opcode = OPCODE_LEARN_SPELL) {
        return CGameEffect::DecodeEffect({.opcode = opcode, .resource = spell});
    }
    CGameSprite& Mage(uint8_t classId = T::C_MAGE) {
        CGameSprite& mage = Creature(classId, T::NEUTRAL);
        mage.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_INT, 2);
        mage.AddKnownSpellMage("SPWI101", 0);
        return mage;
    }
};

TEST_F(ScrollLearning, AScrollIsUsefulWhileItsSpellFitsTheBook) {
    CGameSprite& mage = Mage();
    const std::pair<const char*, int> cases[] = {
        {"SPWI102", 1},
        {"SPWI101", 0},  // known already
        {"SPWI901", 0},  // above what intelligence allows
        {"SPWI999", 1},  // no such spell: not refused
    };
    for (const auto& [spell, useful] : cases) EXPECT_EQ(mage.CanWriteSpellScroll(Scroll(spell).get()), useful) << spell;

    EXPECT_EQ(mage.CanWriteSpellScroll(nullptr), 0);
    EXPECT_EQ(mage.CanWriteSpellScroll(Scroll("SPWI102", OPCODE_LUCK).get()), 0);
    EXPECT_EQ(Mage(T::C_FIGHTER).CanWriteSpellScroll(Scroll("SPWI102").get()), 0);
    EXPECT_EQ(Mage(T::C_BARD).CanWriteSpellScroll(Scroll("SPWI102").get()), 1);

    // A full level takes no more.
    mage.AddKnownSpellMage("SPWI102", 0);
    mage.AddKnownSpellMage("SPWI103", 0);
    EXPECT_EQ(mage.CanWriteSpellScroll(Scroll("SPWI104").get()), 0);

    // A specialist cannot learn the school its kit excludes.
    CGameSprite& specialist = Mage();
    specialist.m_baseStats.m_kitLow = static_cast<uint16_t>(KIT_ABJURER);
    EXPECT_EQ(specialist.CanWriteSpellScroll(Scroll("SPWI104").get()), 0);
    EXPECT_EQ(specialist.CanWriteSpellScroll(Scroll("SPWI102").get()), 1);
}

}  // namespace
