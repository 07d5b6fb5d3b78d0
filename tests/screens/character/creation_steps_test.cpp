// The ability, skill and spell steps of character creation: rolls within the rule tables' bounds, the stored roll,
// the pool, skill points, the learn and memorise panels, the automatic pick and the spells that a level-up puts off.
#include <gtest/gtest.h>

#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/spell_steps.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/rules/spell.h"
#include "writers/item_writers.h"

namespace {

using Ids = CAIObjectIds;

constexpr const char* RACE_REQUIREMENTS =
    R"(MIN_STR MAX_STR MIN_DEX MAX_DEX MIN_CON MAX_CON MIN_INT MAX_INT MIN_WIS MAX_WIS MIN_CHR MAX_CHR
HUMAN    3 18 3 18 3 18 3 18 3 18 3 18
HALFLING 3 18 3 18 3 18 3 18 3 18 3 18)";

class CreationSteps : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        SetRuleTable(CRuleTables::ABILITY_RACE_REQ, RACE_REQUIREMENTS);
        SetRuleTable(CRuleTables::ABILITY_RACE_ADJ, "MOD_STR\nHUMAN 0");
        SetRuleTable(CRuleTables::ABILITY_CLASS_REQ, "MIN_STR\nFIGHTER 9");
        SetRuleTable(CRuleTables::ABILITY_CLASS_MOD, "MOD_STR\nFIGHTER 0");
        SetRuleTable(CRuleTables::SPELLS_TO_HIDE, "IS_HIDDEN\nSPWI199 1");
        LuaRun("chargen = {}");
        character = &PlaceCreature(CAIObjectType::EA_PC);
        Make(Ids::C_FIGHTER, Ids::R_HUMAN);
        Screen().m_nCharacterId = character->GetId();
    }
    static CScreenCreateChar& Screen() { return *g_pTavoshMivrel->GetEngineCreateChar(); }
    void Make(uint8_t classId, uint8_t race) {
        CAIObjectType type = character->GetAIType();
        type.m_nClass = classId;
        type.m_nRace = race;
        character->SetAIType(type, true, true);
        character->m_baseStats.m_kitHigh = 0;
        character->m_baseStats.m_kitLow = KIT_NONE;
    }
    CCreatureFileHeader& File() { return character->m_baseStats; }
    std::array<uint8_t, 6> Scores() {
        const CCreatureFileHeader& f = File();
        return {f.m_strength, f.m_dexterity, f.m_constitution, f.m_intelligence, f.m_wisdom, f.m_charisma};
    }
    void SetScores(uint8_t score) {
        CCreatureFileHeader& f = File();
        f.m_strength = f.m_dexterity = f.m_constitution = f.m_intelligence = f.m_wisdom = f.m_charisma = score;
    }
    static void AddSpell(const CResRef& name, uint16_t type, uint16_t level) {
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = type, .level = level}));
    }

    CGameSprite* character = nullptr;
};

// A Lua expression's value, for the tables that are arrays.
template <class T>
T Probe(const char* expression) {
    LuaRun(CString("probe = nil probe = ") + expression);
    return LuaGetGlobal<T>("probe");
}

// ---- Abilities

TEST_F(CreationSteps, AbilityBoundsComeFromTheRaceBeforeAndTheClassAfterTheAdjustment) {
    struct Case {
        const char* adjustment;
        const char* classMinimum;
        const char* classModifier;
        uint8_t minimum, maximum;
    };
    const Case cases[] = {
        {"0", "9", "0", 9, 18}, {"-2", "0", "0", 1, 16}, {"1", "0", "1", 4, 20}, {"0", "12", "-1", 12, 17}};
    for (const Case& c : cases) {
        SetRuleTable(CRuleTables::ABILITY_RACE_ADJ, CString("MOD_STR\nHUMAN ") + c.adjustment);
        SetRuleTable(CRuleTables::ABILITY_CLASS_REQ, CString("MIN_STR\nFIGHTER ") + c.classMinimum);
        SetRuleTable(CRuleTables::ABILITY_CLASS_MOD, CString("MOD_STR\nFIGHTER ") + c.classModifier);
        uint8_t minimum = 0, maximum = 0, score = 0;
        Screen().SetAbilityLimits(*character, "MIN_STR", "MAX_STR", "MOD_STR", minimum, maximum);
        EXPECT_EQ(minimum, c.minimum) << c.adjustment << c.classMinimum;
        EXPECT_EQ(maximum, c.maximum) << c.adjustment << c.classMinimum;
        Screen().ResetAbility(*character, "MIN_STR", "MAX_STR", "MOD_STR", score, minimum, maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
    }
}

TEST_F(CreationSteps, EveryRerollIsAcceptedAndTotalsAtLeastSeventyFive) {
    for (int roll = 0; roll < 20; ++roll) {
        Screen().ResetAbilities(*character, true);
        int total = 0;
        for (const uint8_t score : Scores()) {
            EXPECT_GE(score, 3);
            EXPECT_LE(score, 18);
            total += score;
        }
        EXPECT_GE(File().m_strength, 9) << "the fighter's minimum";
        EXPECT_GE(total, 75);
        EXPECT_GE(File().m_strengthExtra, 1);
        EXPECT_LE(File().m_strengthExtra, 100);
        EXPECT_EQ(Screen().m_nExtraAbilityPoints, 0);
    }
}

TEST_F(CreationSteps, WithoutForceAHighTotalStaysAndALowOneKeepsItsExceptionalStrength) {
    SetScores(13);  // 78
    File().m_strengthExtra = 42;
    Screen().ResetAbilities(*character, false);
    EXPECT_EQ(Scores(), (std::array<uint8_t, 6>{13, 13, 13, 13, 13, 13}));

    SetScores(10);
    Screen().m_nExtraAbilityPoints = 14;  // 74 with the pool
    Screen().ResetAbilities(*character, false);
    EXPECT_NE(Scores(), (std::array<uint8_t, 6>{10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(File().m_strengthExtra, 42);
}

TEST_F(CreationSteps, AHalflingFighterNeverGetsExceptionalStrength) {
    Make(Ids::C_FIGHTER, Ids::R_HALFLING);
    SetRuleTable(CRuleTables::ABILITY_RACE_ADJ, "MOD_STR\nHALFLING 0");
    for (int roll = 0; roll < 5; ++roll) {
        Screen().ResetAbilities(*character, true);
        EXPECT_EQ(File().m_strengthExtra, 0);
    }
}

TEST_F(CreationSteps, TablesThatAdmitNoRollEndWithTheBestRollWithinTheBoundsAndALogLine) {
    // Strength's bounds cross: the maximum wins. No set reaches 75 when every ability is at most 12.
    SetRuleTable(CRuleTables::ABILITY_RACE_REQ,
                 R"(MIN_STR MAX_STR MIN_DEX MAX_DEX MIN_CON MAX_CON MIN_INT MAX_INT MIN_WIS MAX_WIS MIN_CHR MAX_CHR
HUMAN 20 10 3 12 3 12 3 12 3 12 3 12)");
    SetRuleTable(CRuleTables::ABILITY_CLASS_REQ, "MIN_STR\nFIGHTER 0");
    std::vector<std::string> lines;
    const LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    Screen().ResetAbilities(*character, true);
    SetLogSink(previous);
    EXPECT_EQ(File().m_strength, 10);
    for (const uint8_t score : Scores()) EXPECT_LE(score, 12);
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const std::string& line) { return line.find("best roll") != std::string::npos; }));
}

TEST_F(CreationSteps, TheStoredRollComesBackAndWhatWasNotStoredStays) {
    CScreenCreateChar& screen = Screen();
    screen.ClearMemoryAbilities();
    EXPECT_FALSE(screen.IsAbilityRecallButtonClickable());
    SetScores(12);
    screen.m_nExtraAbilityPoints = 3;
    screen.OnAbilityStoreButtonClick();
    EXPECT_TRUE(screen.IsAbilityRecallButtonClickable());
    SetScores(8);
    screen.m_nExtraAbilityPoints = 0;
    screen.OnAbilityRecallButtonClick();
    EXPECT_EQ(Scores(), (std::array<uint8_t, 6>{12, 12, 12, 12, 12, 12}));
    EXPECT_EQ(screen.m_nExtraAbilityPoints, 3);

    constexpr uint8_t NONE = CScreenCreateChar::NOT_STORED;
    screen.StoreMemoryAbilities(NONE, NONE, 15, NONE, NONE, NONE, NONE, -1);
    EXPECT_TRUE(screen.IsAbilityRecallButtonClickable()) << "one stored value is enough";
    screen.OnAbilityRecallButtonClick();
    EXPECT_EQ(Scores(), (std::array<uint8_t, 6>{12, 15, 12, 12, 12, 12}));
    EXPECT_EQ(screen.m_nExtraAbilityPoints, 3);
}

TEST_F(CreationSteps, PointsMoveThroughThePoolWithinTheBounds) {
    CScreenCreateChar& screen = Screen();
    screen.m_abilityLimits.minimum = {9, 3, 3, 3, 3, 3};
    screen.m_abilityLimits.maximum = {18, 18, 18, 18, 18, 18};
    SetScores(10);
    screen.m_nExtraAbilityPoints = 0;
    screen.OnAbilityPlusMinusButtonClick(2, true);
    EXPECT_EQ(File().m_dexterity, 10) << "an empty pool";
    screen.OnAbilityPlusMinusButtonClick(1, false);
    EXPECT_EQ(File().m_strength, 9);
    screen.OnAbilityPlusMinusButtonClick(1, false);
    EXPECT_EQ(File().m_strength, 9) << "at the minimum";
    for (int i = 0; i < 8; ++i) screen.OnAbilityPlusMinusButtonClick(2, false);
    EXPECT_EQ(screen.m_nExtraAbilityPoints, 8) << "minus always refunds";
    EXPECT_TRUE(LuaGetGlobal<bool>("chargen.abilityReachedMin"));
    screen.OnAbilityPlusMinusButtonClick(7, true);
    EXPECT_EQ(screen.m_nExtraAbilityPoints, 8) << "no seventh ability";
}

TEST_F(CreationSteps, ExceptionalStrengthShowsOnlyAtEighteenAndAHundredAsDoubleNought) {
    const std::tuple<uint8_t, uint8_t, const char*> cases[] = {
        {18, 100, "18/00"}, {18, 7, "18/07"}, {18, 0, "18"}, {17, 55, "17"}};
    for (const auto& [strength, extra, shown] : cases) {
        File().m_strength = strength;
        File().m_strengthExtra = extra;
        Screen().UpdateAbilitiesPanel(*character);
        EXPECT_EQ(Probe<CString>("chargen.ability[1].roll"), shown);
    }
}

// A rolled 71 to 89 used to gain 30 past 100, so that the point bought 18/01 to 18/19.
TEST_F(CreationSteps, InTheCampaignAPointNeverLowersExceptionalStrength) {
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    CScreenCreateChar& screen = Screen();
    screen.m_abilityLimits.maximum[0] = 18;
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 30},   {60, 90}, {70, 100}, {71, 100},
                                                 {89, 100}, {90, 99}, {99, 100}};
    for (const auto& [before, after] : cases) {
        File().m_strength = 18;
        File().m_strengthExtra = before;
        screen.m_nExtraAbilityPoints = 1;
        screen.OnAbilityPlusMinusButtonClick(1, true);
        EXPECT_EQ(int{File().m_strengthExtra}, after) << int{before};
        EXPECT_EQ(screen.m_nExtraAbilityPoints, 0) << int{before};
    }
}

TEST_F(CreationSteps, HelpForTheBoundsWaitsForACharacter) {
    CScreenCreateChar& screen = Screen();
    screen.m_abilityLimits.minimum[1] = 7;
    screen.m_abilityLimits.maximum[1] = 17;
    TalkTable().m_tokens.clear();
    screen.m_nHelpMinimum = screen.m_nHelpMaximum = 0;
    screen.m_nCharacterId = NO_OBJECT;
    screen.SetAbilityHelpInfo(2);
    EXPECT_FALSE(TalkTable().m_tokens.contains(CScreenCreateChar::TOKEN_MINIMUM));
    EXPECT_EQ(screen.m_nHelpMinimum, 0);
    screen.m_nCharacterId = character->GetId();
    screen.SetAbilityHelpInfo(2);
    EXPECT_EQ(TalkTable().m_tokens[CScreenCreateChar::TOKEN_MINIMUM], "7");
    EXPECT_EQ(TalkTable().m_tokens[CScreenCreateChar::TOKEN_MAXIMUM], "17");
}

TEST_F(CreationSteps, TheRecallButtonWaitsForACharacter) {
    CScreenCreateChar& screen = Screen();
    screen.StoreMemoryAbilities(12, 0, 13, 14, 15, 16, 17, 2);
    EXPECT_TRUE(screen.IsAbilityRecallButtonClickable());
    screen.m_nCharacterId = NO_OBJECT;
    EXPECT_FALSE(screen.IsAbilityRecallButtonClickable());
    screen.m_nCharacterId = character->GetId();
    screen.ClearMemoryAbilities();
}

// ---- Proficiencies

// The levels above the first used to be counted from the character's own levels, which gave them nothing.
TEST_F(CreationSteps, ProficiencySlotsCountTheFirstLevelAndTheLevelsAboveIt) {
    SetRuleTable(CRuleTables::PROFICIENCY_SLOTS, "FIRST_LEVEL RATE\nFIGHTER 4 3");
    const std::pair<uint8_t, int32_t> cases[] = {{1, 4}, {3, 5}, {7, 6}};
    for (const auto& [level, slots] : cases) {
        File().m_level1 = level;
        character->m_rebuild.m_bEffectsChanged = true;
        character->ProcessEffectList(true);
        Screen().m_nCurrentStep = STEP_PROFICIENCIES;
        Screen().ResetProficienciesPanel(*character);
        EXPECT_EQ(Screen().m_nProficiencyPointsLeft, slots) << int{level};
    }
}

// ---- Thief skills

TEST_F(CreationSteps, SkillPointsStopAtTheCapAndAtTheFloor) {
    CScreenCreateChar& screen = Screen();
    File().m_pickPocket = 99;
    screen.m_nSkillPointsLeft = 5;
    screen.OnThiefSkillPlusMinusButtonClick(0, true);
    screen.OnThiefSkillPlusMinusButtonClick(0, true);
    EXPECT_EQ(File().m_pickPocket, 100);
    EXPECT_EQ(screen.m_nSkillPointsLeft, 4);

    File().m_lockPicking = 2;
    screen.m_nSkillFloors.fill(-1);
    for (int i = 0; i < 4; ++i) screen.OnThiefSkillPlusMinusButtonClick(1, false);
    EXPECT_EQ(File().m_lockPicking, 0) << "no floor: down to nothing";
    EXPECT_EQ(screen.m_nSkillPointsLeft, 6);
}

// ---- Spells

TEST(SpellSteps, GroundIconsEndInB) {
    const std::pair<const char*, const char*> cases[] = {
        {"SPWI101C", "SPWI101B"}, {"SPWI101A", "SPWI101B"}, {"SPWI101X", "SPWI101X"}, {"", ""}};
    for (const auto& [icon, ground] : cases)
        EXPECT_EQ(spells::GroundIcon(CResRef(icon)).GetResRefStr(), ground) << icon;
}

TEST_F(CreationSteps, TheLearnPanelTogglesOnlyUnknownRowsAndOnlyWhileSpellsAreLeft) {
    LuaRun("spellBook = {{}} chargen.choose_spell = {{key = 'SPWI101', enabled = false, known = true}, "
           "{key = 'SPWI104', enabled = false, known = false}, {key = 'SPWI105', enabled = false, known = false}}");
    for (const char* spell : {"SPWI101", "SPWI104", "SPWI105"}) AddSpell(spell, SpellHeader::TYPE_WIZARD, 1);
    CScreenCreateChar& screen = Screen();
    screen.m_nSpellLevel = 1;
    screen.m_nSpellsLeft = 1;
    screen.OnLearnMageSpellButtonClick(1);
    EXPECT_FALSE(Probe<bool>("chargen.choose_spell[1].enabled")) << "known";
    screen.OnLearnMageSpellButtonClick(2);
    screen.OnLearnMageSpellButtonClick(3);
    EXPECT_EQ(screen.m_nSpellsLeft, 0);
    EXPECT_EQ(LuaGetGlobal<int32_t>("chargen.extraSpells"), 0);
    screen.OnLearnMageSpellButtonClick(2);
    EXPECT_EQ(screen.m_nSpellsLeft, 1) << "disabling always works";

    screen.OnLearnMageSpellButtonClick(3);
    screen.AddChosenSpellsToKnown(*character);
    EXPECT_EQ(character->GetKnownSpellIndexMage(CResRef("SPWI105"), 0), 0);
    EXPECT_EQ(character->GetKnownSpellIndexMage(CResRef("SPWI104"), 0), -1);
}

TEST_F(CreationSteps, TheMemorisePanelOffersNoMoreThanTheKnownSpells) {
    Make(Ids::C_MAGE, Ids::R_HUMAN);
    AddSpell("SPWI101", SpellHeader::TYPE_WIZARD, 1);
    AddSpell("SPWI104", SpellHeader::TYPE_WIZARD, 1);
    character->AddKnownSpellMage(CResRef("SPWI101"), 0);
    character->AddKnownSpellMage(CResRef("SPWI104"), 0);
    character->SetMaxMemorizedSpellsMage(0, 3);
    character->m_rebuild.m_bEffectsChanged = true;
    character->ProcessEffectList(true);
    CScreenCreateChar& screen = Screen();
    screen.m_nSpellLevel = 1;
    screen.ResetMemorizeMagePanel(*character);
    screen.UpdateMemorizeMagePanel(*character);
    EXPECT_EQ(screen.m_nSpellsLeft, 2);

    LuaRun("mageSpells = {{}}");
    screen.OnMemorizeMageSpellButtonClick(1, 1);
    EXPECT_EQ(screen.m_nSpellsLeft, 1);
    EXPECT_EQ(Probe<int32_t>("chargen.choose_spell[1].count"), 1);
    screen.OnMemorizeMageSpellButtonClick(2, -1);
    EXPECT_EQ(screen.m_nSpellsLeft, 1) << "nothing of it to forget";
}

TEST_F(CreationSteps, APriestFillsHisSlotsWithCopiesButALevelHeKnowsNothingOfAsksForNone) {
    Make(Ids::C_CLERIC, Ids::R_HUMAN);
    AddSpell("SPPR101", SpellHeader::TYPE_PRIEST, 1);
    character->AddKnownSpellPriest(CResRef("SPPR101"), 0);
    character->SetMaxMemorizedSpellsPriest(0, 3);
    character->SetMaxMemorizedSpellsPriest(1, 2);
    character->m_rebuild.m_bEffectsChanged = true;
    character->ProcessEffectList(true);
    CScreenCreateChar& screen = Screen();
    LuaRun("priestSpells = {{}, {}}");
    screen.m_nSpellLevel = 1;
    screen.ResetMemorizePriestPanel(*character);
    screen.UpdateMemorizePriestPanel(*character);
    EXPECT_EQ(screen.m_nSpellsLeft, 3) << "three copies of the one prayer";
    for (int copy = 0; copy < 3; ++copy) screen.OnMemorizePriestSpellButtonClick(1, 1);
    EXPECT_EQ(screen.m_nSpellsLeft, 0);

    screen.m_nSpellLevel = 2;
    screen.ResetMemorizePriestPanel(*character);
    screen.UpdateMemorizePriestPanel(*character);
    EXPECT_EQ(screen.m_nSpellsLeft, 0) << "without a prayer to memorise the level could never be done";
}

TEST_F(CreationSteps, TheAutomaticPickEndsWhenItsTableRunsOut) {
    Make(Ids::C_MAGE, Ids::R_HUMAN);
    AddSpell("SPWI101", SpellHeader::TYPE_WIZARD, 1);
    SetRuleTable(CRuleTables::AUTOMATIC_SPELL_PICKER, "1 2\n0 SPWI101 ****\n1 SPWI101 ****", "SPWI101");
    CScreenCreateChar& screen = Screen();
    screen.m_nSpellLevel = 1;
    screen.m_nLastSpellLevel = 1;
    screen.m_nSpellsLeft = 5;
    screen.AutoPickMageSpells();
    EXPECT_EQ(character->GetKnownSpellIndexMage(CResRef("SPWI101"), 0), 0);
    EXPECT_EQ(screen.m_nSpellLevel, 2);
}

TEST_F(CreationSteps, PuttingOffALevelUpsSpellsKeepsOnlyWhatItStillOwes) {
    struct Case {
        uint8_t classId;
        CRuleTables::TableId table;
    };
    for (const Case c : {Case{Ids::C_SORCERER, CRuleTables::KNOWN_SPELLS_SORCERER},
                         Case{Ids::C_SHAMAN, CRuleTables::KNOWN_SPELLS_SHAMAN}}) {
        Make(c.classId, Ids::R_HUMAN);
        // Level 1 knows one first-level spell; level 3 three of the first, two of the second and one of the third.
        SetRuleTable(c.table, "1 2 3\n1 1 0 0\n2 2 1 0\n3 3 2 1");
        File().m_level1 = 3;
        character->m_rebuild.m_bEffectsChanged = true;
        character->ProcessEffectList(true);
        character->m_levelUp = {};
        character->m_armament.levelUpPanel = true;
        CScreenCreateChar& screen = Screen();
        screen.m_nSpellStartLevel = 1;
        screen.m_nSpellLevel = 1;
        screen.m_nSpellsLeft = 1;
        screen.CancelMemorizeSpells();
        const std::array<uint8_t, 10> owed = {1, 2, 1, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(character->m_levelUp.pendingSpellChoices, owed) << int{c.classId};

        // Resumed at the second level: the third keeps what it owed.
        character->m_levelUp.pendingSpellChoices = {0, 2, 1};
        screen.m_nSpellLevel = 2;
        screen.m_nSpellsLeft = 1;
        screen.CancelMemorizeSpells();
        const std::array<uint8_t, 10> resumed = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(character->m_levelUp.pendingSpellChoices, resumed) << int{c.classId};
    }
}

// A high level may ask for more spells than its level has: the panel asks no more than it can give.
TEST_F(CreationSteps, TheLearnPanelAsksForNoMoreSpellsThanItOffersUnknown) {
    Make(Ids::C_MAGE, Ids::R_HUMAN);
    for (const char* spell : {"SPWI101", "SPWI104", "SPWI105"}) AddSpell(spell, SpellHeader::TYPE_WIZARD, 1);
    Screen().ResetSpellTables(*character);
    character->AddKnownSpellMage(CResRef("SPWI101"), 0);
    CScreenCreateChar& screen = Screen();
    screen.m_nSpellLevel = 1;
    const std::pair<int32_t, int32_t> cases[] = {{6, 2}, {2, 2}, {1, 1}, {0, 0}};
    for (auto [asked, expected] : cases) {
        screen.m_nSpellsLeft = asked;
        screen.UpdateChooseMagePanel(*character);
        EXPECT_EQ(screen.m_nSpellsLeft, expected) << asked;
        EXPECT_EQ(LuaGetGlobal<int32_t>("chargen.extraSpells"), expected) << asked;
    }
}

TEST_F(CreationSteps, TheSpellTablesListEverySpellOfItsLevelOnly) {
    AddSpell("SPWI101", SpellHeader::TYPE_WIZARD, 1);
    AddSpell("SPWI102", SpellHeader::TYPE_WIZARD, 2);  // its file says otherwise
    AddSpell("SPPR101", SpellHeader::TYPE_PRIEST, 1);
    SetRuleTable(CRuleTables::AUTOMATIC_SPELL_PICKER, "1\n0 SPWI101", "****");
    Screen().m_nClassKit = KIT_NONE;
    Screen().ResetSpellTables(*character);
    EXPECT_EQ(Probe<CString>("mageSpells[1].SPWI101.resref"), "SPWI101");
    EXPECT_TRUE(Probe<bool>("mageSpells[1].SPWI101.autopick"));
    EXPECT_FALSE(Probe<bool>("mageSpells[1].SPWI101.known"));
    EXPECT_TRUE(Probe<CString>("(mageSpells[1].SPWI102 or {}).resref").IsEmpty());
    EXPECT_EQ(Probe<CString>("priestSpells[1].SPPR101.resref"), "SPPR101");
    EXPECT_FALSE(Probe<bool>("priestSpells[1].SPPR101.autopick"));
}

}  // namespace
