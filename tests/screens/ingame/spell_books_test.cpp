// The two spell books: memorising and letting go, the page shown, who may use a book, and the mage's choice of the
// spells that a sequencer or a contingency holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/ingame/priest_spell_screen.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/rules/spell.h"
#include "world/script/object_ids.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint8_t TARGET_CREATURE = 1;
constexpr uint8_t TARGET_AREA = 4;

class SpellBooks : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Spell("DARTS", SpellHeader::TYPE_WIZARD, TARGET_CREATURE);
        Spell("EMBERS", SpellHeader::TYPE_WIZARD, TARGET_AREA);
        Spell("BLAZE", SpellHeader::TYPE_WIZARD, TARGET_AREA);
        Spell("BLESS", SpellHeader::TYPE_PRIEST, TARGET_CREATURE);
        for (const char* innate : {"SEQP", "SQ2D"}) Spell(innate, SpellHeader::TYPE_INNATE, TARGET_CREATURE);
        mage = &PlaceMember(0);
        SetSlots(*mage, 0, 2);
        for (const char* spell : {"DARTS", "EMBERS", "BLAZE"}) mage->AddKnownSpellMage(spell, 0);
    }
    void TearDown() override { WorldScreen().SelectEngine(&WorldScreen()); }

    static void Spell(const char* name, uint16_t type, uint8_t target) {
        SpellAbilityPlan ability{.record = {.location = Spell_ability_st::LOCATION_SPELL, .targetType = target}};
        dimmServiceFromMemory(CResRef(name), RES_SPL, WriteSpell({.type = type, .level = 1}, {ability}), false);
    }

    // As a rebuild of the statistics leaves it.
    static void SetSlots(CGameSprite& creature, int level, uint16_t slots) {
        creature.SetMaxMemorizedSpellsMage(level, slots);
        creature.m_derivedStats.m_mageSpellLevels[level] = *creature.m_spellBook.mage[level].memorization;
    }

    // The copies of the first level, each with whether it is ready.
    std::vector<std::pair<CString, bool>> Copies() const {
        std::vector<std::pair<CString, bool>> copies;
        for (const auto& copy : mage->m_spellBook.mage[0].memorized)
            copies.emplace_back(copy.m_spell.GetResRefStr(), (copy.m_flags & READY) != 0);
        return copies;
    }

    // Memorised and rested for.
    void Ready(const char* spell) {
        int index = -1;
        ASSERT_TRUE(mage->MemorizeSpellMage(0, mage->GetKnownSpellIndexMage(spell, 0), index));
        mage->GetMemorizedSpellMage(0, index)->m_flags |= READY;
    }

    // The program's own.
    static CScreenWizSpell& Mage() { return *g_pTavoshMivrel->GetEngineWizSpell(); }
    static CScreenPriestSpell& Priest() { return *g_pTavoshMivrel->GetEnginePriestSpell(); }
    CGameSprite* mage = nullptr;
};

TEST_F(SpellBooks, MemorisingFillsTheFreeSlotsOfTheLevelAndAnEmptiedLevelIsNotShown) {
    EXPECT_TRUE(Mage().MemorizeSpell(0, 0));
    EXPECT_TRUE(Mage().MemorizeSpell(0, 0));
    EXPECT_FALSE(Mage().MemorizeSpell(0, 1));  // both slots are taken
    EXPECT_FALSE(Mage().MemorizeSpell(0, 7));  // no such known spell
    EXPECT_EQ(Copies().size(), 2u);
    EXPECT_EQ(LuaGetGlobal<int32_t>("id"), mage->GetId());
    EXPECT_TRUE(LuaGetGlobal<bool>("mageBookEnabled"));

    Mage().SetSpellLevel(2);
    for (const int32_t ignored : {9, -1}) {
        Mage().SetSpellLevel(ignored);
        EXPECT_EQ(Mage().GetSpellLevel(), 2) << ignored;
    }
    EXPECT_EQ(TalkTable().m_tokens[CString("LEVEL")], "3");
}

TEST_F(SpellBooks, LettingGoTakesASpentCopyFirstWhicheverWasClicked) {
    Ready("DARTS");
    int index = -1;
    mage->MemorizeSpellMage(0, mage->GetKnownSpellIndexMage("DARTS", 0), index);  // spent
    LuaRun("function unmemorizingMageSpell(name) letGo = name end");
    EXPECT_TRUE(Mage().UnmemorizeSpell(0, 0));
    EXPECT_EQ(LuaGetGlobal<CString>("letGo"), "DARTS");
    EXPECT_EQ(Copies(), (std::vector<std::pair<CString, bool>>{{"DARTS", true}}));
    EXPECT_TRUE(Mage().UnmemorizeSpell(0, 0));
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(Mage().UnmemorizeSpell(0, 0));
}

TEST_F(SpellBooks, TheLevelTurnedToByThePageIsKeptOnlyWithinTheNineLevels) {
    for (const int level : {0, 8, 3}) {
        Mage().SetCurrentLevel(level);
        EXPECT_EQ(Mage().GetSpellLevel(), level);
    }
    for (const int ignored : {-1, 9}) {
        Mage().SetCurrentLevel(ignored);
        EXPECT_EQ(Mage().GetSpellLevel(), 3) << ignored;
    }
}

TEST_F(SpellBooks, ErasingASpellTakesEveryCopyAndTheKnownSpell) {
    Ready("EMBERS");
    Ready("EMBERS");
    Mage().EraseKnownSpell(CResRef("EMBERS"));
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(mage->GetKnownSpellIndexMage("EMBERS", 0), -1);
    EXPECT_NE(mage->GetKnownSpellIndexMage("DARTS", 0), -1);
}

TEST_F(SpellBooks, AnotherPlayersCharacterMemorisesNothingInASession) {
    Ready("DARTS");
    OpenSession(true);
    mage->SetRemoteId({.playerId = LocalPlayerId() + 1, .objectId = mage->GetId()});
    EXPECT_FALSE(Mage().MemorizeSpell(0, 1));
    EXPECT_EQ(Copies(), (std::vector<std::pair<CString, bool>>{{"DARTS", true}}));
    // The host may use its book all the same.
    Mage().CheckMultiPlayerViewable();
    Mage().UpdateMainPanel();
    EXPECT_TRUE(LuaGetGlobal<bool>("mageBookEnabled"));
}

TEST_F(SpellBooks, AMasterOfAPuppetSeesThePuppetsBook) {
    CGameSprite& puppet = PlaceCreature(CAIObjectType::EA_PC);
    SetSlots(puppet, 0, 1);
    puppet.AddKnownSpellMage("BLAZE", 0);
    mage->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_PUPPETID, puppet.GetId());
    EXPECT_EQ(Mage().GetSelectedCharacterObject(), &puppet);
    EXPECT_TRUE(Mage().MemorizeSpell(0, 0));
    EXPECT_EQ(puppet.m_spellBook.mage[0].memorized.size(), 1u);
    EXPECT_EQ(LuaGetGlobal<int32_t>("id"), puppet.GetId());
    // The priest's book knows no puppets.
    Priest().UpdateMainPanel();
    EXPECT_EQ(LuaGetGlobal<int32_t>("id"), mage->GetId());
}

TEST_F(SpellBooks, TheExceptionTableExcludesASpellUntilItsColumnEnds) {
    EXPECT_TRUE(CScreenWizSpell::SpellAllowedForContingency(0, "darts"));  // an empty table excludes nothing
    SetRuleTable(CRuleTables::CONTINGENCY_EXCEPTIONS, R"(1 2
                                                         A DARTS EMBERS
                                                         B **** ****
                                                         C EMBERS BLAZE)",
                 "****");
    const std::tuple<int32_t, const char*, bool> cases[] = {
        {0, "darts", false}, {0, "EMBERS", true}, {1, "EMBERS", false}, {1, "BLAZE", true}, {-1, "DARTS", true}};
    for (const auto& [column, spell, allowed] : cases)
        EXPECT_EQ(CScreenWizSpell::SpellAllowedForContingency(column, spell), allowed) << column << spell;
}

TEST_F(SpellBooks, ASequencerSpendsItsSpellsAsTheyAreChosenAndGivesThemBackOnCancel) {
    Ready("DARTS");
    Ready("EMBERS");
    Mage().OnContingency(4, 2, CScreenWizSpell::SEQUENCER, "SEQ");
    EXPECT_TRUE(Mage().InBookMode());
    Mage().UpdateMainPanel();
    EXPECT_EQ(LuaGetGlobal<int32_t>("maxMagePage"), 4);
    EXPECT_EQ(LuaGetGlobal<int32_t>("contingencyMaxSpells"), 2);
    EXPECT_FALSE(LuaGetGlobal<bool>("showContingency"));

    EXPECT_TRUE(Mage().SequenceSpell(CResRef("darts")));
    LuaRun("firstChosen = sequencerSpells[1].resref");
    EXPECT_EQ(LuaGetGlobal<CString>("firstChosen"), "DARTS");
    EXPECT_TRUE(Mage().SequenceSpell(CResRef("EMBERS")));
    EXPECT_EQ(Copies(), (std::vector<std::pair<CString, bool>>{{"DARTS", false}, {"EMBERS", false}}));

    // A full sequencer takes no more, and spends nothing for it.
    SetSlots(*mage, 0, 3);
    Ready("BLAZE");
    EXPECT_TRUE(Mage().SequenceSpell(CResRef("BLAZE")));
    EXPECT_TRUE(Copies().back().second);
    LuaRun("chosenCount = #sequencerSpells");
    EXPECT_EQ(LuaGetGlobal<int32_t>("chosenCount"), 2);

    Mage().CancelSequencingSpells();
    EXPECT_EQ(Copies(), (std::vector<std::pair<CString, bool>>{{"DARTS", true}, {"EMBERS", true}, {"BLAZE", true}}));
}

TEST_F(SpellBooks, AFinishedSequencerIsAddedToTheCasterWithTheAbilityThatReleasesIt) {
    const struct {
        const char* first;
        const char* second;
        const char* source;
        const char* ability;
    } cases[] = {{"EMBERS", "BLAZE", "SEQ", "SEQP"}, {"EMBERS", "DARTS", "SQ2", "SQ2D"}};
    for (const auto& row : cases) {
        mage->UnmemorizeAllSpellsMage();
        Ready(row.first);
        Ready(row.second);
        // Each from a spell of its own: the one that arms a sequencer shields its bearer from itself.
        Mage().OnContingency(9, 3, CScreenWizSpell::SEQUENCER, row.source);
        ASSERT_TRUE(Mage().SequenceSpell(CResRef(row.first)));
        ASSERT_TRUE(Mage().SequenceSpell(CResRef(row.second)));
        Mage().DoneSequencingSpells();
        EXPECT_TRUE(LuaGetGlobal<CString>("sequencerSpells", "gone") == "gone");
        m_game.Step(3);
        const auto stored = std::ranges::find_if(mage->m_timedEffectList, [&](const auto& effect) {
            return effect->m_opcode == OPCODE_SEQUENCER_INSTANCE && effect->m_resource2 == CResRef(row.second);
        });
        ASSERT_NE(stored, mage->m_timedEffectList.end()) << row.ability;
        EXPECT_EQ((*stored)->m_resource, CResRef(row.first));
        EXPECT_EQ((*stored)->m_sourceRes, CResRef(row.source));
        EXPECT_NE(mage->GetKnownSpellIndexInnate(row.ability, 0), -1) << row.ability;
    }
}

// The release of a sequencer is named after what armed it, whether a spell or an item; a contingency's only after a
// spell.
TEST_F(SpellBooks, TheBookNamesTheSequencerAfterWhatStartedIt) {
    const struct {
        int32_t sourceType;
        const char* named;
    } cases[] = {{CGameEffect::SOURCE_SPELL, "SPKNOT"}, {CGameEffect::SOURCE_ITEM, "SPKNOT"}};
    for (const auto& row : cases) {
        std::unique_ptr<CGameEffect> start =
            CGameEffect::Create({.opcode = OPCODE_SEQUENCER_START, .param1 = 3, .param2 = 2});
        start->m_sourceType = row.sourceType;
        start->m_sourceRes = CResRef("SPKNOT");
        mage->AddEffect(std::move(start), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        ASSERT_TRUE(Mage().InBookMode()) << row.named;
        Mage().UpdateMainPanel();
        EXPECT_EQ(LuaGetGlobal<CString>("contingencyResRef"), row.named);
        EXPECT_EQ(Mage().GetContingencyKind(), CScreenWizSpell::SEQUENCER);
        WorldScreen().SelectEngine(&WorldScreen());
    }
}

TEST_F(SpellBooks, AContingencyOfTheCasterOffersOneTargetAndATakenOneCanBeDispelled) {
    SetRuleTable(CRuleTables::CONTINGENCY_TARGETS, R"(0 1
                                                      SELF 100 101
                                                      ENEMY 102 103)");
    SetRuleTable(CRuleTables::CONTINGENCY_CONDITIONS, R"(0 1
                                                         HIT 200 201
                                                         HURT 202 203
                                                         SEEN 204 205)");
    Ready("DARTS");
    Mage().OnContingency(9, 1, CScreenWizSpell::CONTINGENCY_SELF, "CONT");
    Mage().UpdateMainPanel();
    EXPECT_TRUE(LuaGetGlobal<bool>("showContingency"));
    LuaRun("targetCount, conditionCount = #contingencyTargets, #contingencyConditions");
    EXPECT_EQ(LuaGetGlobal<int32_t>("targetCount"), 1);
    EXPECT_EQ(LuaGetGlobal<int32_t>("conditionCount"), 3);
    LuaRun("lastDescription = contingencyConditions[3].desc");
    EXPECT_EQ(LuaGetGlobal<int32_t>("lastDescription"), 205);

    ASSERT_TRUE(Mage().SequenceSpell(CResRef("DARTS")));
    LuaRun("currentContingencyTarget, currentContingencyCondition = 1, 2");
    Mage().DoneSequencingSpells();
    m_game.Step(3);
    ASSERT_EQ(mage->GetActiveStats().m_contingencies.size(), 1u);
    EXPECT_EQ(mage->GetActiveStats().m_contingencies.front().m_spell1, CResRef("DARTS"));

    for (const int32_t nothing : {0, 2}) {
        Mage().OnDispellButtonClick(static_cast<uint32_t>(nothing));
        EXPECT_EQ(mage->GetActiveStats().m_contingencies.size(), 1u) << nothing;
    }
    Mage().OnDispellButtonClick(1);
    m_game.Step(3);
    EXPECT_TRUE(mage->GetActiveStats().m_contingencies.empty());
}

TEST_F(SpellBooks, ThePriestsBookIsClosedToTheFallenAndLeadsAMageToHerOwn) {
    CGameSprite& paladin = PlaceMember(1);
    paladin.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, CAIObjectType::C_PALADIN, 0, CAIObjectType::SEX_MALE, 0,
                                    paladin.GetId()));
    EXPECT_TRUE(CScreenPriestSpell::CanCastPriestSpells(&paladin));
    paladin.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_FALLEN_PALADIN;
    EXPECT_FALSE(CScreenPriestSpell::CanCastPriestSpells(&paladin));
    EXPECT_FALSE(CScreenPriestSpell::CanCastPriestSpells(mage));
    EXPECT_TRUE(CScreenWizSpell::CanCastMageSpells(mage));

    Priest().SetSpellLevel(6);
    EXPECT_EQ(Priest().GetSpellLevel(), 6);
    Priest().SetSpellLevel(7);
    EXPECT_EQ(Priest().GetSpellLevel(), 6);
    EXPECT_EQ(LuaGetGlobal<int32_t>("maxPriestPage"), 7);

    // The mage's portrait on the priest's book opens hers; one beyond the party is not taken.
    m_game.App().GetActiveEngine()->SelectEngine(&Priest());
    Priest().OnPortraitLClick(5);
    EXPECT_EQ(Priest().m_nSelectedCharacter, 0);
    Priest().OnPortraitLClick(0);
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::WizSpell));
}

}  // namespace
