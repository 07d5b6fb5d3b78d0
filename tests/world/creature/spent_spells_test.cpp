#include "res/dimm.h"
#include "support/game/test_objects.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

class SpentSpells : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Define("SPWI101", SpellHeader::TYPE_WIZARD, 1);
        Define("SPWI102", SpellHeader::TYPE_WIZARD, 1);
        Define("SPWI301", SpellHeader::TYPE_WIZARD, 3);
        Define("SPWI302", SpellHeader::TYPE_WIZARD, 3);
        Define("SPWI303", SpellHeader::TYPE_WIZARD, 3);
        Define("SPWI304", SpellHeader::TYPE_WIZARD, 3);
        Define("SPPR101", SpellHeader::TYPE_PRIEST, 1);
        Define("SPIN101", SpellHeader::TYPE_INNATE, 1);
        m_creature = &PlaceMember(0);
        m_creature->m_quickUse.m_bPlayerCharacter = true;
    }

    static void Define(const char* name, uint16_t type, uint16_t level) {
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = type, .level = level}));
    }

    void SetClass(uint8_t classId) {
        CAIObjectType type = m_creature->GetAIType();
        type.m_nClass = classId;
        m_creature->SetAIType(type);
    }

    // Copies as "name" (ready) or "-name" (spent), in list order.
    static void Fill(SpellBookLevel& level, std::initializer_list<const char*> copies) {
        for (const char* copy : copies) {
            const bool spent = copy[0] == '-';
            level.memorized.push_back(
                {.m_spell = CResRef(spent ? copy + 1 : copy), .m_flags = spent ? uint16_t{0} : READY});
        }
        level.RecountCopies();
    }

    static std::vector<std::string> Copies(const SpellBookLevel& level) {
        std::vector<std::string> copies;
        for (const CCreatureFileMemorizedSpell& copy : level.memorized)
            copies.push_back(((copy.m_flags & READY) ? "" : "-") + std::string(copy.m_spell.View()));
        return copies;
    }

    CButtonData& QuickSpell(int slot, const char* spell, int16_t count) {
        CButtonData& button = m_creature->m_quickButtons.quickSpells.at(slot);
        button = {.m_nCount = count, .m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = CResRef(spell)}};
        return button;
    }

    void Spend(const char* spell, int flag = 0) {
        const CSpell file{CResRef(spell)};
        m_creature->SetMemorizedFlag(&file, flag);
    }

    CGameSprite* m_creature = nullptr;
};

TEST_F(SpentSpells, ASorcerersCastSpendsOneCopyOfEverySpellOfTheLevel) {
    SetClass(CAIObjectType::C_SORCERER);
    SpellBookLevel& first = m_creature->m_spellBook.mage[0];
    Fill(first, {"SPWI101", "SPWI102", "SPWI101", "SPWI102", "SPWI101", "SPWI102", "SPWI101", "SPWI102"});
    const CButtonData& a = QuickSpell(0, "SPWI101", 4);
    const CButtonData& b = QuickSpell(1, "SPWI102", 4);

    Spend("SPWI101");
    EXPECT_EQ(Copies(first), (std::vector<std::string>{"-SPWI101", "-SPWI102", "SPWI101", "SPWI102", "SPWI101",
                                                       "SPWI102", "SPWI101", "SPWI102"}));
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 3);
    EXPECT_EQ(m_creature->SorcererSpellCount(1, "SPWI101"), 3);
    EXPECT_EQ(m_creature->SorcererSpellCount(1, "SPWI102"), 3);
    EXPECT_EQ((std::pair{a.m_nCount, b.m_nCount}), (std::pair<int16_t, int16_t>{3, 3}));

    // Readying gives each spell its first spent copy back.
    Spend("SPWI102", 1);
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 4);
    EXPECT_EQ((std::pair{a.m_nCount, b.m_nCount}), (std::pair<int16_t, int16_t>{4, 4}));

    // A sorcerer spends single copies of the priest book.
    Fill(m_creature->m_spellBook.priest[0], {"SPPR101", "SPPR101"});
    Spend("SPPR101");
    EXPECT_EQ(m_creature->ShamanSpellCount(1, {}), 1);
}

TEST_F(SpentSpells, TheCastsLeftAreThoseOfTheFirstSpellThatHasOne) {
    SpellBookLevel& first = m_creature->m_spellBook.mage[0];
    Fill(first, {"-SPWI101", "SPWI102", "SPWI101", "SPWI102", "SPWI102"});
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 3) << "the first ready copy is one of SPWI102";
    first.memorized.front().m_flags = READY;
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 2);
    EXPECT_EQ(m_creature->SorcererSpellCount(1, "SPWI102"), 3);
    EXPECT_EQ(m_creature->SorcererSpellCount(0, {}), 0);
    EXPECT_EQ(m_creature->SorcererSpellCount(10, {}), 0);
    EXPECT_EQ(m_creature->ShamanSpellCount(8, {}), 0);
}

TEST_F(SpentSpells, OthersSpendTheLastReadyCopyAndTheButtonsHearOnlyOfRealChanges) {
    SetClass(CAIObjectType::C_CLERIC);
    SpellBookLevel& first = m_creature->m_spellBook.priest[0];
    Fill(first, {"SPPR101", "SPPR101"});
    const CButtonData& button = QuickSpell(0, "SPPR101", 2);

    Spend("SPPR101");
    EXPECT_EQ(Copies(first), (std::vector<std::string>{"SPPR101", "-SPPR101"}));
    Spend("SPPR101");
    EXPECT_EQ(Copies(first), (std::vector<std::string>{"-SPPR101", "-SPPR101"}));
    EXPECT_EQ(button.m_nCount, 0);
    // Nothing left to spend: the book and the buttons stay as they are.
    QuickSpell(0, "SPPR101", 0);
    Spend("SPPR101");
    Spend("SPPR101", 1);
    Spend("SPPR101", 1);
    Spend("SPPR101", 1);
    EXPECT_EQ(Copies(first), (std::vector<std::string>{"SPPR101", "SPPR101"}));
    EXPECT_EQ(button.m_nCount, 2) << "two copies came back, and the third call found none";

    // The last spent copy is the one made ready.
    Fill(m_creature->m_spellBook.mage[2], {"-SPWI301", "SPWI301", "-SPWI301"});
    Spend("SPWI301", 1);
    EXPECT_EQ(Copies(m_creature->m_spellBook.mage[2]), (std::vector<std::string>{"-SPWI301", "SPWI301", "SPWI301"}));
    m_creature->SetMemorizedFlag(nullptr, 0);
}

TEST_F(SpentSpells, ASorcerersInnateAbilitiesAreSpentOneAtATime) {
    SetClass(CAIObjectType::C_SORCERER);
    SpellBookLevel& innate = m_creature->m_spellBook.innate[0];
    Fill(innate, {"SPIN101", "SPIN101"});
    Fill(m_creature->m_spellBook.mage[0], {"SPWI101"});
    Spend("SPIN101");
    EXPECT_EQ(Copies(innate), (std::vector<std::string>{"SPIN101", "-SPIN101"}));
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 1);
    Spend("SPIN101", 1);
    EXPECT_EQ(Copies(innate), (std::vector<std::string>{"SPIN101", "SPIN101"}));
}

TEST_F(SpentSpells, RemovingTakesSpentCopiesFromTheBackFirst) {
    SpellBookLevel& third = m_creature->m_spellBook.mage[2];
    Fill(third, {"SPWI301", "-SPWI302", "SPWI303", "-SPWI304"});
    const CButtonData& button = QuickSpell(0, "SPWI303", 1);
    m_creature->RemoveSpellsMage(2, 0);
    EXPECT_EQ(third.memorized.size(), 4u);
    m_creature->RemoveSpellsMage(2, 3);
    EXPECT_EQ(Copies(third), (std::vector<std::string>{"SPWI301"}));
    EXPECT_EQ(third.memorization->m_memorizedCount, 1u);
    EXPECT_EQ(button.m_abilityId.m_nKind, CAbilityId::KIND_NONE) << "its last ready copy went, and the button with it";
    m_creature->RemoveSpellsMage(2, 5);
    EXPECT_TRUE(third.memorized.empty());
    m_creature->RemoveSpellsMage(9, 1);
    m_creature->RemoveSpellsPriest(7, 1);
}

TEST_F(SpentSpells, ASorcererLosesOnlyTheCastsBeyondTheLevelsMaximum) {
    SetClass(CAIObjectType::C_SORCERER);
    SpellBookLevel& first = m_creature->m_spellBook.mage[0];
    Fill(first, {"SPWI101", "SPWI102", "SPWI101", "SPWI102", "SPWI101", "SPWI102"});
    m_creature->m_derivedStats.m_mageSpellLevels[0].m_count = 3;
    m_creature->RemoveSpellsMage(0, 2);
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 3) << "three casts are not beyond three";

    m_creature->m_derivedStats.m_mageSpellLevels[0].m_count = 2;
    m_creature->RemoveSpellsMage(0, 2);
    EXPECT_EQ(m_creature->SorcererSpellCount(1, {}), 1);
    EXPECT_EQ(first.memorized.size(), 6u) << "nothing is forgotten, only spent";
}

TEST_F(SpentSpells, ASorcerersBookCountsAndKnownSpellsSurviveSaveAndLoad) {
    SetClass(CAIObjectType::C_SORCERER);
    m_creature->m_startTypeAI.m_nClass = CAIObjectType::C_SORCERER;
    ASSERT_TRUE(m_creature->AddKnownSpellMage("SPWI101", 0));
    ASSERT_TRUE(m_creature->AddKnownSpellMage("SPWI102", 0));
    m_creature->SetMaxMemorizedSpellsMage(0, 2);
    SpellBookLevel& first = m_creature->m_spellBook.mage[0];
    Fill(first, {"SPWI101", "SPWI102", "SPWI101", "SPWI102"});
    Spend("SPWI102");

    uint16_t facing = 0;
    const Bytes file = m_creature->Marshal(facing, true);
    CGameSprite* copy = CGameSprite::Create(file, {}, static_cast<int16_t>(facing), false);
    ASSERT_NE(copy, nullptr);
    const SpellBookLevel& loaded = copy->m_spellBook.mage[0];
    EXPECT_EQ(Copies(loaded), Copies(first));
    ASSERT_EQ(loaded.known.size(), 2u);
    EXPECT_EQ(loaded.memorization->m_memorizedCount, 4u);
    EXPECT_EQ(loaded.memorization->m_baseCount, 2);
    EXPECT_EQ(copy->SorcererSpellCount(1, {}), 1);

    // And the quick buttons count the casts left again.
    CButtonData button;
    dimmServiceFromMemory("SPWI102", RES_SPL,
                          WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}, {{{.targetType = 1}}}));
    copy->InitQuickSpellData("SPWI102", button);
    EXPECT_EQ(button.m_nCount, 1);
    EXPECT_FALSE(button.m_bDisabled);
    Game().GetObjectArray().Delete(copy->GetId());
}

}  // namespace
