// The opcodes that change what a creature can cast.
#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "support/game/test_objects.h"
#include "world/script/object_ids.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

class SpellMemoryOpcodes : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_creature = &PlaceMember(0);
        m_creature->m_quickUse.m_bPlayerCharacter = true;
    }

    // Applies the effect once, and answers whether it ended.
    bool Apply(Opcode opcode, int32_t param1, int32_t param2, const char* resource = "") {
        auto effect = CGameEffect::DecodeEffect(
            {.opcode = static_cast<uint16_t>(opcode), .param1 = param1, .param2 = param2, .resource = resource});
        EXPECT_TRUE(effect->ApplyEffect(m_creature));
        return effect->m_done;
    }

    // Counts (before and after bonuses) of each level, all 1, 2, 0 ... as given.
    template <size_t COUNT>
    static void SetSlots(std::array<CCreatureFileMemorizedSpellLevel, COUNT>& levels, std::vector<uint16_t> counts) {
        for (size_t i = 0; i < COUNT; ++i) {
            const uint16_t count = i < counts.size() ? counts[i] : 0;
            levels[i].m_baseCount = levels[i].m_count = count;
        }
    }
    template <size_t COUNT>
    static std::vector<uint16_t> Slots(const std::array<CCreatureFileMemorizedSpellLevel, COUNT>& levels) {
        std::vector<uint16_t> counts;
        for (const auto& level : levels) {
            EXPECT_EQ(level.m_baseCount, level.m_count);
            counts.push_back(level.m_count);
        }
        return counts;
    }

    void SetClass(uint8_t classId) {
        CAIObjectType type = m_creature->GetAIType();
        type.m_nClass = classId;
        m_creature->SetAIType(type);
    }

    CGameSprite* m_creature = nullptr;
};

TEST_F(SpellMemoryOpcodes, SlotBonusesDoubleOrAddByLevel) {
    auto& mage = m_creature->m_derivedStats.m_mageSpellLevels;
    auto& priest = m_creature->m_derivedStats.m_priestSpellLevels;
    const std::vector<uint16_t> nine = {4, 3, 3, 2, 2, 1, 1, 1, 1};
    struct Case {
        Opcode opcode;
        int32_t param1, param2;
        std::vector<uint16_t> mageAfter, priestAfter;
    };
    const Case cases[] = {
        {OPCODE_SPELL_MEMORIZATION_MAGE, 20, 0, {8, 6, 6, 4, 4, 2, 2, 2, 2}, {3, 0, 2, 0, 0, 0, 1}},
        {OPCODE_SPELL_MEMORIZATION_MAGE, 2, 0, {8, 6, 3, 2, 2, 1, 1, 1, 1}, {3, 0, 2, 0, 0, 0, 1}},
        {OPCODE_SPELL_MEMORIZATION_MAGE, 0, 0, nine, {3, 0, 2, 0, 0, 0, 1}},
        {OPCODE_SPELL_MEMORIZATION_MAGE, 10, 0x200, nine, {3, 0, 2, 0, 0, 0, 1}},
        {OPCODE_SPELL_MEMORIZATION_MAGE, 9, 0x200, {4, 3, 3, 2, 2, 1, 1, 1, 2}, {3, 0, 2, 0, 0, 0, 1}},
        {OPCODE_SPELL_MEMORIZATION_CLERIC, 8, 0x200, nine, {3, 0, 2, 0, 0, 0, 1}},
        // Levels 1 and 7 only, and level 2 not at all, for it has no slot.
        {OPCODE_SPELL_MEMORIZATION_CLERIC, 2, 0x43, nine, {5, 0, 2, 0, 0, 0, 3}},
        // Bits above the last level pick nothing, 0x200 among them.
        {OPCODE_SPELL_MEMORIZATION_CLERIC, 2, 0x280, nine, {3, 0, 2, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SetSlots(mage, nine);
        SetSlots(priest, {3, 0, 2, 0, 0, 0, 1});
        EXPECT_FALSE(Apply(c.opcode, c.param1, c.param2)) << "it lasts while listed";
        EXPECT_EQ(Slots(mage), c.mageAfter) << c.param1 << " " << c.param2;
        EXPECT_EQ(Slots(priest), c.priestAfter) << c.param1 << " " << c.param2;
    }
}

TEST_F(SpellMemoryOpcodes, ABanOnAKindOfSpellsIsToldOnceToAMemberWhoCastsThem) {
    SetClass(CAIObjectType::C_MAGE);
    m_creature->m_startTypeAI.m_nClass = CAIObjectType::C_MAGE;
    const size_t before = Messages().GetCount();

    auto ban = CGameEffect::DecodeEffect({.opcode = OPCODE_DISABLE_SPELL_TYPE, .param2 = 0});
    ban->ApplyEffect(m_creature);
    ban->ApplyEffect(m_creature);
    EXPECT_TRUE(m_creature->m_derivedStats.m_disabledSpellTypes[CDerivedStats::SPELLS_ARCANE]);
    EXPECT_FALSE(ban->m_done);
    const size_t told = Messages().GetCount();
    EXPECT_EQ(told, before + 1) << "once";

    // Divine spells mean nothing to a mage, and kind 3 bans nothing.
    EXPECT_FALSE(Apply(OPCODE_DISABLE_SPELL_TYPE, 0, 1));
    EXPECT_TRUE(m_creature->m_derivedStats.m_disabledSpellTypes[CDerivedStats::SPELLS_DIVINE]);
    m_creature->m_derivedStats.m_disabledSpellTypes = {};
    Apply(OPCODE_DISABLE_SPELL_TYPE, 0, 3);
    Apply(OPCODE_DISABLE_SPELL_TYPE, 0, -1);
    EXPECT_EQ(m_creature->m_derivedStats.m_disabledSpellTypes, (std::array<bool, 3>{}));
    EXPECT_EQ(Messages().GetCount(), told);

    // Nor is a creature outside the party told.
    Game().m_party.characterSlots.at(0) = NO_OBJECT;
    Game().m_party.members.clear();
    Apply(OPCODE_DISABLE_SPELL_TYPE, 0, 0);
    EXPECT_EQ(Messages().GetCount(), told);
}

TEST_F(SpellMemoryOpcodes, LearningPutsASpellInTheBookOfItsKind) {
    dimmServiceFromMemory("SPWI301", RES_SPL, WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 3}));
    dimmServiceFromMemory("SPPR201", RES_SPL, WriteSpell({.type = SpellHeader::TYPE_PRIEST, .level = 2}));
    dimmServiceFromMemory("SPIN101", RES_SPL, WriteSpell({.type = SpellHeader::TYPE_INNATE, .level = 1}));
    EXPECT_TRUE(Apply(OPCODE_LEARN_SPELL, 0, 0, "SPWI301"));
    EXPECT_TRUE(Apply(OPCODE_LEARN_SPELL, 0, 0, "SPPR201"));
    EXPECT_TRUE(Apply(OPCODE_LEARN_SPELL, 0, 0, "SPIN101"));
    EXPECT_TRUE(Apply(OPCODE_LEARN_SPELL, 0, 0, "NOSUCH"));
    EXPECT_EQ(m_creature->GetKnownSpellIndexMage("SPWI301", 2), 0);
    EXPECT_EQ(m_creature->GetKnownSpellIndexPriest("SPPR201", 1), 0);
    EXPECT_EQ(m_creature->GetKnownSpellIndexInnate("SPIN101", 0), 0);
    EXPECT_EQ(m_creature->m_spellBook.innate[0].known.size(), 1u);

    EXPECT_TRUE(Apply(OPCODE_REMOVE_INNATE_ABILITY, 0, 0, "SPIN101"));
    EXPECT_EQ(m_creature->GetKnownSpellIndexInnate("SPIN101", 0), -1);
    EXPECT_TRUE(Apply(OPCODE_ADD_INNATE_ABILITY, 0, 0, "NOSUCH"));
    EXPECT_TRUE(m_creature->m_spellBook.innate[0].known.empty());
    EXPECT_TRUE(Apply(OPCODE_ADD_INNATE_ABILITY, 0, 0, "SPIN101"));
    EXPECT_EQ(m_creature->GetKnownSpellIndexInnate("SPIN101", 0), 0);
}

TEST_F(SpellMemoryOpcodes, LostSpellsAreTheReadyOnesOfTheHighestLevels) {
    auto& book = m_creature->m_spellBook;
    book.mage[8].memorized = {{.m_spell = "SPWI901", .m_flags = READY}, {.m_spell = "SPWI902", .m_flags = READY}};
    book.mage[7].memorized = {{.m_spell = "SPWI801"}, {.m_spell = "SPWI802", .m_flags = READY}};
    book.mage[0].memorized = {{.m_spell = "SPWI101", .m_flags = READY}};
    book.priest[6].memorized = {{.m_spell = "SPPR701", .m_flags = READY}};
    m_creature->m_quickButtons.quickSpells[0] = {
        .m_nCount = 1, .m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = "SPWI802"}};

    EXPECT_TRUE(Apply(OPCODE_REMOVE_RANDOM_SPELL, 3, 0));
    for (const auto* level : {&book.mage[8], &book.mage[7]})
        for (const auto& copy : level->memorized) EXPECT_EQ(copy.m_flags & READY, 0) << copy.m_spell.View();
    EXPECT_EQ(book.mage[0].memorized.front().m_flags, READY);
    EXPECT_EQ(book.priest[6].memorized.front().m_flags, READY) << "priest spells are never lost";
    EXPECT_EQ(m_creature->m_quickButtons.quickSpells[0].m_nCount, 0);
}

TEST_F(SpellMemoryOpcodes, OneLostSpellComesBackFromTheLevelsSearched) {
    auto& book = m_creature->m_spellBook;
    auto& priestSlots = m_creature->m_derivedStats.m_priestSpellLevels;
    book.priest[4].memorized = {{.m_spell = "SPPR501"}};
    book.priest[2].memorized = {
        {.m_spell = "SPPR301", .m_flags = READY}, {.m_spell = "SPPR302"}, {.m_spell = "SPPR303"}};
    book.priest[1].memorized = {{.m_spell = "SPPR201"}};
    const auto ready = [](const SpellBookLevel& level, size_t index) {
        return (std::next(level.memorized.begin(), index)->m_flags & READY) != 0;
    };

    // Nothing spent at levels 1 to 3 but below.
    EXPECT_TRUE(Apply(OPCODE_REMEMORIZE_SPELL, 4, 1));
    EXPECT_FALSE(ready(book.priest[2], 1)) << "level 3 has no slots in the statistics";
    EXPECT_FALSE(ready(book.priest[1], 0)) << "one spell at most, found or not";
    priestSlots[2].m_baseCount = 3;
    EXPECT_TRUE(Apply(OPCODE_REMEMORIZE_SPELL, 4, 1));
    EXPECT_TRUE(ready(book.priest[2], 1));
    EXPECT_FALSE(ready(book.priest[2], 2));
    EXPECT_FALSE(ready(book.priest[4], 0)) << "level 5 lies above the search";

    for (const auto& [param1, param2] : {std::pair{0, 1}, {-3, 1}, {9, 2}})
        Apply(OPCODE_REMEMORIZE_SPELL, param1, param2);
    EXPECT_FALSE(ready(book.priest[2], 2));

    // A shaman gets one cast of the level back, of every spell in it.
    SetClass(CAIObjectType::C_SHAMAN);
    priestSlots[2].m_baseCount = 0;
    book.priest[2].memorized.push_back({.m_spell = "SPPR301"});
    EXPECT_TRUE(Apply(OPCODE_REMEMORIZE_SPELL, 3, 1));
    EXPECT_TRUE(ready(book.priest[2], 2));
    EXPECT_TRUE(ready(book.priest[2], 3));
}

}  // namespace
