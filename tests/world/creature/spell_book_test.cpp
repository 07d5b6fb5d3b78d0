#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

class SpellBookTest : public testing::Test {
protected:
    void SetUp() override {
        // Named so that the resource names' order is not the displayed order.
        Spell("SPWI101", "Bravery", SpellHeader::TYPE_WIZARD, 1);
        Spell("SPWI102", "Armour", SpellHeader::TYPE_WIZARD, 1);
        Spell("SPWI103", "Charm", SpellHeader::TYPE_WIZARD, 1);
        Spell("SPWI104", "Armour", SpellHeader::TYPE_WIZARD, 1);
        Spell("SPWI112", "Deep", SpellHeader::TYPE_WIZARD, 12);
        Spell("SPPR101", "Bless", SpellHeader::TYPE_PRIEST, 1);
        Spell("SPIN101", "Gaze", SpellHeader::TYPE_INNATE, 1);
        Spell("SPWI105", "Quiet", SpellHeader::TYPE_WIZARD, 1, SPELL_IGNORES_SILENCE);
        m_game.Start();
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        SetLimit(0, 2);
    }

    void Spell(const char* resRef, const char* name, uint16_t type, uint16_t level, uint32_t flags = 0) {
        m_game.AddResource(
            FormatString("%s.spl", resRef),
            WriteSpell({.name = m_game.AddString({name}), .flags = flags, .type = type, .level = level}));
    }

    // As a rebuild of the statistics leaves it.
    void SetLimit(int level, uint16_t maximum) {
        m_creature->SetMaxMemorizedSpellsMage(level, maximum);
        m_creature->m_derivedStats.m_mageSpellLevels[level] = *m_creature->m_spellBook.mage[level].memorization;
    }

    std::vector<CString> Known(int level) {
        std::vector<CString> names;
        for (const auto& spell : m_creature->m_spellBook.mage[level].known)
            names.push_back(spell.m_spell.GetResRefStr());
        return names;
    }

    std::vector<std::pair<CString, bool>> Copies(int level) {
        std::vector<std::pair<CString, bool>> copies;
        for (const auto& copy : m_creature->m_spellBook.mage[level].memorized) {
            copies.emplace_back(copy.m_spell.GetResRefStr(), (copy.m_flags & READY) != 0);
        }
        return copies;
    }

    int Memorize(const char* spell, int level = 0) {
        int index = -1;
        const int known = m_creature->GetKnownSpellIndexMage(spell, level);
        return m_creature->MemorizeSpellMage(level, known, index) ? index : -1;
    }

    static constexpr uint32_t SPELL_IGNORES_SILENCE = 0x2000000;

    TestGame m_game;
    CGameSprite* m_creature = nullptr;
};

TEST_F(SpellBookTest, KnownSpellsStandInOrderOfTheirNamesAndOnce) {
    EXPECT_TRUE(m_creature->AddKnownSpellMage("SPWI101", 0));
    EXPECT_TRUE(m_creature->AddKnownSpellMage("SPWI102", 0));
    EXPECT_TRUE(m_creature->AddKnownSpellMage("SPWI103", 0));
    // The later of two spells with one name goes in front, and no spell is known twice, wherever it stands.
    EXPECT_TRUE(m_creature->AddKnownSpellMage("SPWI104", 0));
    EXPECT_FALSE(m_creature->AddKnownSpellMage("SPWI102", 0));
    EXPECT_FALSE(m_creature->AddKnownSpellMage("SPWI101", 0));
    EXPECT_FALSE(m_creature->AddKnownSpellMage("NOSUCH", 0));
    EXPECT_EQ(Known(0), (std::vector<CString>{"SPWI104", "SPWI102", "SPWI101", "SPWI103"}));
    EXPECT_EQ(m_creature->GetKnownSpellMage(0, 0)->m_type, SpellBook::MAGE);

    EXPECT_TRUE(m_creature->RemoveKnownSpellMage("SPWI102", 0));
    EXPECT_FALSE(m_creature->RemoveKnownSpellMage("SPWI102", 0));
    EXPECT_EQ(m_creature->GetKnownSpellMage(0, 3), nullptr);
    EXPECT_EQ(m_creature->GetKnownSpellMage(12, 0), nullptr);
}

TEST_F(SpellBookTest, MemorizingStopsAtTheLimitOfTheStatistics) {
    m_creature->AddKnownSpellMage("SPWI101", 0);
    EXPECT_EQ(Memorize("SPWI101"), 0);
    EXPECT_EQ(Memorize("SPWI101"), 1);
    EXPECT_EQ(Memorize("SPWI101"), -1);
    // Raised by an effect, as the next rebuild shows.
    m_creature->m_derivedStats.m_mageSpellLevels[0].m_baseCount = 3;
    EXPECT_EQ(Memorize("SPWI101"), 2);
    EXPECT_EQ(m_creature->m_spellBook.mage[0].memorization->m_memorizedCount, 3u);

    // Nothing memorized is ready before a rest.
    EXPECT_FALSE(m_creature->HaveSpell("SPWI101"));
    int index = -1;
    EXPECT_FALSE(m_creature->MemorizeSpellMage(0, 5, index));
    EXPECT_FALSE(m_creature->MemorizeSpellMage(-1, 0, index));
    EXPECT_EQ(index, -1);
}

TEST_F(SpellBookTest, TheInnateBookHasNoLimitButNeedsItsRecord) {
    m_creature->AddKnownSpellInnate("SPIN101", 0);
    int index = -1;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m_creature->MemorizeSpellInnate(0, 0, index));
    EXPECT_EQ(index, 4);
    m_creature->m_spellBook.innate[0].memorization.reset();
    EXPECT_FALSE(m_creature->MemorizeSpellInnate(0, 0, index));
}

TEST_F(SpellBookTest, ReadyingGoesUpToTheLimitButASorcererReadiesAll) {
    m_creature->AddKnownSpellMage("SPWI101", 0);
    m_creature->m_derivedStats.m_mageSpellLevels[0].m_baseCount = 4;
    for (int i = 0; i < 4; ++i) Memorize("SPWI101");
    m_creature->m_derivedStats.m_mageSpellLevels[0].m_baseCount = 2;

    m_creature->MemorizeAllSpellsMage();
    EXPECT_EQ(Copies(0), (std::vector<std::pair<CString, bool>>{
                             {"SPWI101", true}, {"SPWI101", true}, {"SPWI101", false}, {"SPWI101", false}}));
    EXPECT_TRUE(m_creature->HaveSpell("SPWI101"));

    m_creature->m_startTypeAI.m_nClass = CAIObjectType::C_SORCERER;
    m_creature->MemorizeAllSpellsMage();
    for (const auto& [name, ready] : Copies(0)) EXPECT_TRUE(ready);
}

TEST_F(SpellBookTest, SortingPutsReadyCopiesFirstAndDropsVanishedSpells) {
    auto& level = m_creature->m_spellBook.mage[0];
    level.memorized = {{.m_spell = "SPWI103"},
                       {.m_spell = "SPWI101"},
                       {.m_spell = "GONE"},
                       {.m_spell = "SPWI101", .m_flags = READY},
                       {.m_spell = "SPWI102", .m_flags = READY}};
    level.RecountCopies();
    m_creature->SortMemorizedSpells();
    EXPECT_EQ(Copies(0), (std::vector<std::pair<CString, bool>>{
                             {"SPWI102", true}, {"SPWI101", true}, {"SPWI101", false}, {"SPWI103", false}}));
    // The count follows the list, so that nothing trusts a copy that is gone.
    EXPECT_EQ(level.memorization->m_memorizedCount, 4u);
}

TEST_F(SpellBookTest, UnmemorizingOneSpellLeavesTheOthers) {
    auto& level = m_creature->m_spellBook.mage[0];
    level.memorized = {{.m_spell = "SPWI101"}, {.m_spell = "SPWI102"}, {.m_spell = "SPWI101"}};
    level.RecountCopies();
    m_creature->UnmemorizeAllOfResSpellMage(0, "SPWI101");
    EXPECT_EQ(Copies(0), (std::vector<std::pair<CString, bool>>{{"SPWI102", false}}));
    EXPECT_EQ(level.memorization->m_memorizedCount, 1u);
    EXPECT_TRUE(m_creature->UnmemorizeSpellMage(0, 0));
    EXPECT_FALSE(m_creature->UnmemorizeSpellMage(0, 0));

    m_creature->AddKnownSpellMage("SPWI101", 0);
    level.memorized = {{.m_spell = "SPWI101"}};
    m_creature->UnmemorizeAllSpellsMage();
    EXPECT_TRUE(level.memorized.empty());
    EXPECT_EQ(Known(0).size(), 1u);
    m_creature->RemoveAllSpellsMage();
    EXPECT_TRUE(Known(0).empty());
}

TEST_F(SpellBookTest, ReadinessAsksForSilenceAndBarredBooks) {
    m_creature->m_spellBook.mage[0].memorized = {{.m_spell = "SPWI101", .m_flags = READY},
                                                 {.m_spell = "SPWI105", .m_flags = READY}};
    // Spells beyond the last level stand at the last.
    m_creature->m_spellBook.mage[8].memorized = {{.m_spell = "SPWI112", .m_flags = READY}};
    EXPECT_TRUE(m_creature->HaveSpell("SPWI101"));
    EXPECT_TRUE(m_creature->HaveSpell("SPWI112"));
    EXPECT_FALSE(m_creature->HaveSpell("SPPR101"));
    EXPECT_FALSE(m_creature->HaveSpell("NOSUCH"));

    m_creature->m_derivedStats.m_generalState |= STATE_SILENCED;
    EXPECT_FALSE(m_creature->HaveSpell("SPWI101"));
    EXPECT_TRUE(m_creature->HaveSpell("SPWI105"));
    m_creature->m_derivedStats.m_disabledSpellTypes[CDerivedStats::SPELLS_ARCANE] = true;
    EXPECT_FALSE(m_creature->HaveSpell("SPWI105"));
}

TEST_F(SpellBookTest, SpendingACopyClearsItsReadyFlag) {
    m_creature->AddKnownSpellMage("SPWI101", 0);
    m_creature->m_spellBook.mage[0].memorized = {{.m_spell = "SPWI101", .m_flags = READY}};
    EXPECT_TRUE(m_creature->HaveKnownSpell("SPWI101"));
    EXPECT_EQ(m_creature->RemoveSpell("SPWI101"), CGameAIBase::ACTION_DONE);
    EXPECT_FALSE(m_creature->HaveSpell("SPWI101"));
    EXPECT_EQ(m_creature->RemoveSpell("SPWI101"), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(m_creature->RemoveSpell("NOSUCH"), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Copies(0).size(), 1u);
}

TEST(SpellNumbers, NameTheirBookAndKeepThreeDigits) {
    const std::pair<int32_t, const char*> cases[] = {{2112, "SPWI112"}, {1001, "SPPR001"}, {3999, "SPIN999"},
                                                     {4020, "SPCL020"}, {5001, "MARW001"}, {999, "MARW999"}};
    for (auto [number, name] : cases) EXPECT_EQ(CGameAIBase::DecodeSpell(number), name) << number;
}

}  // namespace
