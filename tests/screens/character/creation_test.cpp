// Character creation: the creature it starts from, the choices of who the character is, the class's figure, the
// main panel's summary, the step machine's Done, Cancel and Back, accepting, and what the menus may call.
#include <gtest/gtest.h>

#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "ui/menu_stack.h"
#include "video/image.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell_file.h"
#include "writers/item_writers.h"

namespace {

using T = CAIObjectType;

constexpr const char* MENUS[] = {"CHARGEN",
                                 "CHARGEN_ABILITIES",
                                 "CHARGEN_GENDER",
                                 "CHARGEN_RACE",
                                 "CHARGEN_CLASS",
                                 "CHARGEN_KIT",
                                 "CHARGEN_ALIGNMENT",
                                 "CHARGEN_DIFFICULTY",
                                 "CHARGEN_NAME",
                                 "CHARACTER_COLOR",
                                 "CHARGEN_CUSTOMPORTRAIT",
                                 "CHARGEN_PORTRAIT",
                                 "CHARGEN_IMPORT",
                                 "CHARGEN_HATEDRACE",
                                 "CHARGEN_PROFICIENCIES",
                                 "CHARGEN_CHOOSE_SPELLS",
                                 "CHARGEN_MEMORIZE_MAGE",
                                 "CHARGEN_MEMORIZE_PRIEST"};

class Creation : public CreatureTest {
protected:
    void SetUp() override {
        CString menus;
        for (const char* menu : MENUS)
            menus += FormatString("menu { name '%s' ignoreEsc label { area 0 0 10 10 } }\n", menu);
        m_game.AddResource("ui.menu", menus.View());

        CreatureFilePlan base = MakeCreaturePlan(T::EA_PC);
        base.race = base.klass = base.gender = base.alignment = 0;
        m_game.AddResource("charbase.cre", WriteCreature(base));

        m_game.AddResource("racetext.2da", FormatString("2DA V1.0\n-1\n ID NAME DESCSTR\nHUMAN 1 %u %u\n"
                                                        "ELF 2 %u -1\nGNOME 6 %u %u\n",
                                                        Ref("Human"), Ref("About humans"), Ref("Elf"), Ref("Gnome"),
                                                        Ref("About gnomes")));
        // A fallen row and one that is only a kit are no classes to choose.
        m_game.AddResource(
            "clastext.2da",
            FormatString("2DA V1.0\n-1\n CLASSID KITID MIXED DESCSTR FALLEN\n"
                         "MAGE 1 16384 %u %u 0\nFIGHTER 2 16384 %u %u 0\nTHIEF 4 16384 %u %u 0\n"
                         "PALADIN 6 16384 %u %u 0\nFALLEN_PALADIN 6 16384 %u %u 1\n"
                         "ENCHANTER 1 512 %u %u 0\n",
                         Ref("Mage"), Ref("About mages"), Ref("Fighter"), Ref("About fighters"), Ref("Thief"),
                         Ref("About thieves"), Ref("Paladin"), Ref("About paladins"), Ref("Fallen"),
                         Ref("About the fallen"), Ref("Enchanter"), Ref("About enchanters")));
        m_game.AddResource("clsrcreq.2da", "2DA V1.0\n1\n HUMAN ELF GNOME\nPALADIN 1 0 0\nENCHANTER 1 1 0\n");
        m_game.AddResource("kittable.2da", "2DA V1.0\n*\n HUMAN ELF GNOME\nFIGHTER KITFTR KITFTR KITFTR\n"
                                           "MAGE KITMAGE KITMAGE KITMAGE\n");
        m_game.AddResource("kitftr.2da", "2DA V1.0\n*\n KIT\n0 0\n1 1\n");
        m_game.AddResource("kitmage.2da", "2DA V1.0\n*\n KIT\n0 0\n1 2\n");
        m_game.AddResource(
            "kitlist.2da",
            FormatString("2DA V1.0\n*\n ROWNAME LOWER MIXED HELP ABILITIES PROFICIENCY UNUSABLE CLASS KITIDS\n"
                         "0 RESERVED 0 0 0 * 0 0 0 0\n1 HEDGEWARDEN %u %u %u * 4 0x4000 2 0x4001\n"
                         "2 ENCHANTER %u %u %u * 3 0x200 1 0x00000200\n",
                         Ref("warden"), Ref("Warden"), Ref("About wardens"), Ref("enchanter"), Ref("Enchanter"),
                         Ref("About enchanters")));
        // Two campaigns, one that keeps the powers of its protagonists and one that does not.
        m_game.AddResource("campaign.2da", "2DA V1.0\n*\n DESCRIPTION KEEP_POWERS\nKEEPS 1 1\nFORGOES 1 0\n");
        for (const char* power : {"SPIN101", "SPIN102", "SPIN103", "SPIN104", "SPIN105", "SPIN106"})
            m_game.AddResource(CString(power) + ".spl", WriteSpell({.type = SpellHeader::TYPE_INNATE, .level = 1}));
        m_fileName = Ref("Brann");
        CreatureTest::SetUp();
        Game().m_lifecycle.initialized = true;
        Screen().StartCreateChar(0, CScreenCreateChar::MODE_NEW_GAME);
        Screen().SelectEngine(&Screen());
        m_game.Step();
    }
    uint32_t Ref(const char* text) { return m_game.AddString({text}); }
    uint32_t m_fileName = 0;  // the name that a character file gives, long and short

    static CScreenCreateChar& Screen() { return *g_pTavoshMivrel->GetEngineCreateChar(); }
    static CGameSprite& Made() { return *FindObject<CGameSprite>(Screen().m_nCharacterId); }
    static void SetIdentity(uint8_t gender, uint8_t race, uint8_t classId) {
        CAIObjectType type = Made().GetAIType();
        type.m_nGender = gender;
        type.m_nRace = race;
        type.m_nClass = classId;
        Made().SetAIType(type, true, true);
    }
    // The entries of a list of `chargen`, by their index: their ids, with 0 for a hole.
    static std::vector<int> Ids(const char* list, int count) {
        std::vector<int> ids;
        for (int i = 1; i <= count; ++i) {
            LuaRun(FormatString("entry = chargen.%s[%d] id = entry and entry.id or 0", list, i).View());
            ids.push_back(LuaGetGlobal<int>("id"));
        }
        return ids;
    }
    static CString LuaError(const char* call) {
        LuaRun(FormatString("ok, failure = pcall(function() %s end)", call).View());
        return LuaGetGlobal<CString>("failure");
    }
};

TEST_F(Creation, BeginsFromTheBaseCreatureWithNothingChosen) {
    const CGameSprite& made = Made();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_GENDER);
    EXPECT_EQ(Screen().GetEngineState(), CScreenCreateChar::MODE_NEW_GAME);
    const CAIObjectType& type = made.GetAIType();
    EXPECT_EQ(type.m_nGender + type.m_nRace + type.m_nClass + type.m_nAlignment, 0);
    EXPECT_TRUE(made.m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER);
    EXPECT_EQ(made.m_baseStats.m_armorClass, 10);
    EXPECT_EQ(made.m_baseStats.m_reputation, 100);
    EXPECT_EQ(made.m_baseStats.m_xp, CGameSprite::EXPERIENCE_STARTING);
    EXPECT_EQ(made.m_talk.m_dialog, CResRef("MULTIG"));
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN"));

    const int32_t id = Screen().m_nCharacterId;
    Screen().CancelCreateChar();
    EXPECT_EQ(Screen().m_nCharacterId, -1);
    EXPECT_EQ(FindObject(id), nullptr);
    EXPECT_EQ(Screen().GetEngineState(), CScreenCreateChar::MODE_IDLE);
}

TEST_F(Creation, ASecondClickOnTheGenderTakesItBackButKeepsItsWords) {
    Screen().OnGenderSelectButtonClick(2);
    EXPECT_EQ(Made().GetAIType().m_nGender, 2);
    EXPECT_TRUE(Screen().IsDoneButtonClickable(nullptr));
    EXPECT_EQ(LuaGetGlobal<int64_t>("createCharGenderHelp"), 15728987);

    Screen().OnGenderSelectButtonClick(2);
    EXPECT_EQ(Made().GetAIType().m_nGender, 0);
    EXPECT_EQ(Made().m_baseStats.m_sex, 2);
    EXPECT_FALSE(Screen().IsDoneButtonClickable(nullptr));
}

TEST_F(Creation, ListsOfferWhatTheTablesAllow) {
    SetIdentity(1, T::R_ELF, 0);
    Screen().UpdateRacePanel(&Made());
    EXPECT_EQ(Ids("races", 3), (std::vector<int>{1, 0, 6})) << "the elf has no description";

    // Elves may not be paladins; the fallen paladin and the kit's own row are no classes.
    Screen().UpdateClassPanel(&Made());
    EXPECT_EQ(Ids("class", 4), (std::vector<int>{1, 2, 4, 0}));

    SetIdentity(1, T::R_GNOME, T::C_MAGE);
    Screen().UpdateKitPanel(&Made());
    EXPECT_EQ(Screen().m_nKitCount, 1) << "gnomes may not be enchanters";
    SetIdentity(1, T::R_HUMAN, T::C_MAGE);
    Made().m_baseStats.m_kitLow = CScreenCreateChar::KIT_NONE;
    Screen().UpdateKitPanel(&Made());
    EXPECT_EQ(Ids("kit", 2), (std::vector<int>{0, 2}));
    EXPECT_EQ(LuaGetGlobal<int>("currentChargenKit"), 1);

    Screen().OnKitSelectButtonClick(2);
    EXPECT_EQ(Made().m_baseStats.GetKit(), 0x200u);
    Screen().OnKitSelectButtonClick(1);
    EXPECT_EQ(Made().m_baseStats.m_kitHigh, 0);
    EXPECT_EQ(Made().m_baseStats.m_kitLow, 0x4001);
    Screen().OnKitSelectButtonClick(0);
    EXPECT_EQ(Made().m_baseStats.GetKit(), 0x4000u);
}

TEST_F(Creation, TheClassGivesTheFigure) {
    struct Case {
        uint8_t gender, race, classId;
        uint16_t figure;
    };
    const Case cases[] = {
        {2, T::R_HUMAN, T::C_FIGHTER, 0x6110},
        {1, T::R_GNOME, T::C_MONK, 0x6504},
        {1, T::R_ELF, T::C_MAGE, 0x6201},
        {2, T::R_HALFORC, T::C_SHAMAN, 0x6015},
    };
    for (const Case& c : cases) {
        SetIdentity(c.gender, c.race, c.classId);
        Screen().CompleteCharacterClass(&Made());
        EXPECT_EQ(Made().m_baseStats.m_animationId, c.figure) << int(c.classId);
    }
}

TEST_F(Creation, TheSummaryGrowsWithTheSteps) {
    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    CCreatureFileHeader& file = Made().m_baseStats;
    file.m_strength = 18;
    file.m_strengthExtra = 100;
    const auto summary = [](int32_t step) {
        Screen().m_nCurrentStep = step;
        Screen().UpdateMainPanel(&Made());
        return LuaGetGlobal<CString>("chargen.information");
    };
    EXPECT_EQ(summary(STEP_SKILLS).View().find("18/00") != std::string_view::npos, true);
    EXPECT_EQ(summary(STEP_SKILLS).View().find("+"), std::string_view::npos) << "no proficiencies before step 10";
    file.m_strengthExtra = 0;
    const CString later = summary(STEP_HATED_RACE);
    EXPECT_EQ(later.View().find("18/"), std::string_view::npos);
    EXPECT_EQ(summary(STEP_RACE).View().find(": 18"), std::string_view::npos) << "no abilities before step 9";
}

TEST_F(Creation, DoneGoesThroughTheKitOnlyWhereThereIsAChoice) {
    SetIdentity(1, T::R_HUMAN, T::C_THIEF);
    Screen().m_nCurrentStep = STEP_CLASS;
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_ALIGNMENT);

    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    Screen().m_nCurrentStep = STEP_CLASS;
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_KIT);
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN_KIT"));

    // Cancel on the kit goes back to the class, with none chosen.
    Screen().OnCancelButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_CLASS);
    EXPECT_EQ(Made().GetAIType().GetClass(), 0);
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN_CLASS"));
}

// Each Done of a spell panel finishes one spell level; casters of two mage levels and one priest level.
TEST_F(Creation, TheClassLeadsFromTheProficienciesThroughItsSpellsToTheAppearance) {
    SetRuleTable(CRuleTables::MAX_SPELLS_MAGE, "1 2\n1 1 1");
    SetRuleTable(CRuleTables::MAX_SPELLS_MAGE_SORCERER, "1 2\n1 1 1");
    SetRuleTable(CRuleTables::MAX_SPELLS_PRIEST, "1\n1 1");
    using Step = std::pair<int32_t, int>;  // with the spell level of a spell step
    struct Case {
        uint8_t classId;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {T::C_FIGHTER, {{STEP_APPEARANCE, 0}}},
        {T::C_RANGER, {{STEP_HATED_RACE, 0}, {STEP_APPEARANCE, 0}}},
        {T::C_CLERIC, {{STEP_MEMORIZE_PRIEST, 1}, {STEP_APPEARANCE, 0}}},
        {T::C_SORCERER, {{STEP_CHOOSE_MAGE_SPELLS, 1}, {STEP_CHOOSE_MAGE_SPELLS, 2}, {STEP_APPEARANCE, 0}}},
        {T::C_CLERIC_MAGE,
         {{STEP_CHOOSE_MAGE_SPELLS, 1},
          {STEP_CHOOSE_MAGE_SPELLS, 2},
          {STEP_MEMORIZE_MAGE, 1},
          {STEP_MEMORIZE_MAGE, 2},
          {STEP_MEMORIZE_PRIEST, 1},
          {STEP_APPEARANCE, 0}}},
    };
    for (const Case& c : cases) {
        SetIdentity(1, T::R_HUMAN, c.classId);
        Made().m_baseStats.m_level1 = Made().m_baseStats.m_level2 = 1;
        Made().m_rebuild.m_bEffectsChanged = true;
        Made().ProcessEffectList(true);
        Screen().m_nCurrentStep = STEP_PROFICIENCIES;
        Screen().m_nProficiencyPointsLeft = Screen().m_nSkillPointsLeft = 0;
        std::vector<Step> steps;
        for (int click = 0; click < 10; ++click) {
            if (Screen().GetCurrentStep() == STEP_HATED_RACE) Screen().OnRacialEnemySelectButtonClick(T::R_GNOME);
            Screen().OnDoneButtonClick();
            const int32_t step = Screen().GetCurrentStep();
            const bool spells = step >= STEP_CHOOSE_MAGE_SPELLS && step <= STEP_MEMORIZE_PRIEST;
            steps.emplace_back(step, spells ? Screen().m_nSpellLevel : 0);
            if (step == STEP_APPEARANCE) break;
        }
        EXPECT_EQ(steps, c.steps) << int{c.classId};
    }
}

TEST_F(Creation, BackAndTheStepsThatDoNothing) {
    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    Made().m_name = "Brann";
    Screen().m_nCurrentStep = STEP_NAME;
    Screen().OnMainBackButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_APPEARANCE);
    EXPECT_EQ(Made().GetName(), "Brann");

    Screen().m_nCurrentStep = STEP_COMPLETE;
    EXPECT_FALSE(Screen().IsDoneButtonClickable(nullptr));
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_COMPLETE);

    // The name step's Done takes the typed name, trimmed.
    LuaRun("charNameEdit = '  Wren  '");
    Screen().m_nCurrentStep = STEP_NAME;
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Made().GetName(), "Wren");
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_COMPLETE);
    EXPECT_TRUE(Screen().IsChargenComplete());
}

// A character brought in from a file, named anew: the tooltip that shows over her when her hit points do not, which
// reads the short name, used to keep the file's.
TEST_F(Creation, TheTypedNameReplacesBothOfTheFilesNames) {
    Made().m_baseStats.m_name = Made().m_baseStats.m_shortName = m_fileName;
    Made().m_name = "Brann";
    constexpr uint32_t HIDES_HIT_POINTS = 0x1000;  // of the file's flags
    Made().m_baseStats.m_flags |= HIDES_HIT_POINTS;
    ASSERT_EQ(Made().GetCharacterToolTip(), "Brann");

    LuaRun("charNameEdit = 'Clio'");
    Screen().m_nCurrentStep = STEP_NAME;
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Made().m_baseStats.m_name, CTlkTable::STRREF_NONE);
    EXPECT_EQ(Made().m_baseStats.m_shortName, CTlkTable::STRREF_NONE);
    EXPECT_EQ(Made().GetCharacterToolTip(), "Clio");
    EXPECT_EQ(Made().GetPortraitToolTipText(), "Clio");
}

// A name that the menus changed used to keep the file's references, which bring the old one back on loading.
TEST_F(Creation, TheNameCrossesBetweenTheMenusAndTheCreatureByTheStep) {
    Made().m_name = "Brann";
    Made().m_baseStats.m_name = Made().m_baseStats.m_shortName = m_fileName;
    Screen().SetCurrentStep(STEP_NAME);
    EXPECT_EQ(LuaGetGlobal<CString>("chargen.name"), "Brann");
    Screen().SetCurrentStep(STEP_COMPLETE);
    EXPECT_EQ(Made().m_baseStats.m_shortName, m_fileName) << "the name as it was is still the file's";

    LuaRun("chargen.name = 'Wren'");
    Screen().SetCurrentStep(STEP_COMPLETE);
    EXPECT_EQ(Made().GetName(), "Wren");
    EXPECT_EQ(Made().m_baseStats.m_name, CTlkTable::STRREF_NONE);
    EXPECT_EQ(Made().m_baseStats.m_shortName, CTlkTable::STRREF_NONE);
}

// Cancel on the custom portrait used to skip to the appearance, past the race, the class and the abilities.
TEST_F(Creation, TheCustomPortraitNeedsAPictureAndCancelGoesBackToThePortraits) {
    Screen().m_nCurrentStep = STEP_CUSTOM_PORTRAIT;
    EXPECT_FALSE(Screen().IsDoneButtonClickable(nullptr));
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_CUSTOM_PORTRAIT);

    Screen().OnCancelButtonClick();
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_PORTRAIT);
}

// The lists were read by a text key, which no array has, so that no picture was ever good enough.
TEST_F(Creation, ACustomPortraitIsTakenFromTheMenusListsAtMostAThousandAndTwentyFourPixelsEitherWay) {
    dimmServiceFromMemory("FACEL", RES_BMP, EncodeBmp(Image(40, 60, 0xFFFFFFFF)));
    dimmServiceFromMemory("FACES", RES_BMP, EncodeBmp(Image(20, 30, 0xFFFFFFFF)));
    dimmServiceFromMemory("WIDE", RES_BMP, EncodeBmp(Image(1025, 2, 0xFFFFFFFF)));
    LuaRun("list_GUICG_18_2 = {'WIDE', 'FACEL'} list_GUICG_18_4 = {'WIDE', 'FACES'}");
    Screen().m_nCurrentStep = STEP_CUSTOM_PORTRAIT;
    const std::tuple<const char*, bool> cases[] = {
        {"chargenCustomLarge = 1 chargenCustomSmall = nil", false},
        {"chargenCustomLarge = 2 chargenCustomSmall = 1", false},
        {"chargenCustomLarge = 3 chargenCustomSmall = nil", false},
        {"chargenCustomLarge = -2147483648 chargenCustomSmall = nil", false},
        {"chargenCustomLarge = 2 chargenCustomSmall = nil", true},
        {"chargenCustomLarge = 2 chargenCustomSmall = 2", true},
    };
    for (const auto& [choice, clickable] : cases) {
        LuaRun(choice);
        EXPECT_EQ(Screen().IsDoneButtonClickable(nullptr), clickable) << choice;
    }
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Made().m_baseStats.m_largePortrait, CResRef("FACEL"));
    EXPECT_EQ(Made().m_baseStats.m_smallPortrait, CResRef("FACES"));
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_RACE);
}

// A pair chosen for a party member from her record went on to the race, as a new character's does.
TEST_F(Creation, ACustomPortraitChosenFromTheRecordGoesBackToIt) {
    dimmServiceFromMemory("FACEL", RES_BMP, EncodeBmp(Image(40, 60, 0xFFFFFFFF)));
    dimmServiceFromMemory("FACES", RES_BMP, EncodeBmp(Image(20, 30, 0xFFFFFFFF)));
    LuaRun("list_GUICG_18_2 = {'FACEL'} list_GUICG_18_4 = {'FACES'} chargenCustomLarge = 1 chargenCustomSmall = 1");
    Screen().m_nEngineState = CScreenCreateChar::MODE_EDITING;
    Screen().m_nCurrentStep = STEP_CUSTOM_PORTRAIT;
    Screen().OnDoneButtonClick();

    CScreenCharacter& record = *g_pTavoshMivrel->GetEngineCharacter();
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), &record);
    EXPECT_EQ(record.m_workingLargePortrait, CResRef("FACEL"));
    EXPECT_EQ(record.m_workingSmallPortrait, CResRef("FACES"));
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_CUSTOM_PORTRAIT) << "no step of a new character follows";
}

// The first of a new game's two acceptances, before the difficulty, used to clear the import's marks, so that the
// second rolled an imported character's hit points anew.
TEST_F(Creation, AcceptingAsksForTheDifficultyAndKeepsImportedHitPoints) {
    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    Made().m_baseStats.m_hitPoints = Made().m_baseStats.m_maxHitPoints = 33;
    Screen().m_nImportedHitPoints = 33;
    const int32_t id = Screen().m_nCharacterId;

    Screen().AcceptCharacter(-1);
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN_DIFFICULTY"));
    EXPECT_EQ(Game().GetCharacterSlot(0), id);
    EXPECT_EQ(Screen().m_nImportedHitPoints, 33);

    Screen().AcceptCharacter(2);
    const CGameSprite* accepted = FindObject<CGameSprite>(id);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->m_baseStats.m_maxHitPoints, 33);
    EXPECT_TRUE(accepted->m_stats.m_bInParty) << "the protagonist's time with the party would never count";
    EXPECT_EQ(Screen().m_nImportedHitPoints, 0);
    EXPECT_EQ(Screen().GetEngineState(), CScreenCreateChar::MODE_IDLE);
}

// The Constitution bonus came off the placeholder hit points of the one being made, so that a low Constitution on the
// way killed him: the new game began with its protagonist's death.
TEST_F(Creation, ALowConstitutionOnTheWayKillsNobody) {
    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    CGameSprite& made = Made();
    made.m_baseStats.m_hitPoints = made.m_baseStats.m_maxHitPoints = 1;
    made.m_hpBonus += 10;
    made.CheckStatsChange();
    EXPECT_EQ(made.m_baseStats.m_generalState & STATE_DEAD, 0u);
    EXPECT_FALSE(made.m_derivedStats.HasState(STATE_DEAD));
    EXPECT_EQ(Game().m_scene.partyDeathTicks, 0);
}

// The import's Done read the version of whatever saved game was open, so that a character file of the second game
// went the way of the first game's characters; and a file that did not load went on with the character being made.
TEST_F(Creation, AnImportedRangerChoosesHisHatedRaceAndAFileThatDoesNotLoadLeavesThePanelOpen) {
    SetIdentity(1, T::R_HUMAN, T::C_RANGER);
    Made().m_name = "Ranger";
    ASSERT_TRUE(Game().CharacterExport(Screen().m_nCharacterId, "RANGER", 1));
    const int32_t made = Screen().m_nCharacterId;
    Screen().m_nImportSource = CScreenCreateChar::IMPORT_CHARACTER_FILES;
    Screen().m_pImportExport = std::make_unique<std::vector<CString>>(std::vector<CString>{"NOSUCH", "RANGER"});
    Screen().m_nCurrentStep = STEP_IMPORT;
    uiPush("CHARGEN_IMPORT");

    Screen().m_nImportExportIndex = 0;
    Screen().OnDoneButtonClick();
    EXPECT_EQ(Screen().m_nCharacterId, made);
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_IMPORT);
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN_IMPORT"));

    Screen().m_nImportExportIndex = 1;
    Screen().OnDoneButtonClick();
    const int32_t imported = Screen().m_nCharacterId;
    EXPECT_NE(imported, made);
    EXPECT_FALSE(FindObject(made));
    EXPECT_FALSE(uiIsMenuOnStack("CHARGEN_IMPORT"));
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_HATED_RACE);
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN_HATEDRACE"));
    EXPECT_EQ(LuaGetGlobal<CString>("chargen.name"), "Ranger");

    // The hated race's Cancel puts the character back as his file has it: the file's creature takes his place.
    Screen().OnCancelButtonClick();
    EXPECT_FALSE(FindObject(imported));
    const CGameSprite* again = FindObject<CGameSprite>(Screen().m_nCharacterId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetName(), "Ranger");
    EXPECT_NE(Screen().m_nImportedHitPoints, 0);
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_SKILLS);
}

TEST_F(Creation, TheMenusCallWithCheckedArguments) {
    const auto refused = [](const char* call, const char* member) {
        const CString failure = LuaError(call);
        EXPECT_NE(failure.View().find(FormatString("error in function '%s'", member).View()), std::string_view::npos)
            << failure.View();
        return !failure.IsEmpty();
    };
    EXPECT_TRUE(refused("createCharScreen:AcceptCharacter()", "AcceptCharacter"));
    EXPECT_TRUE(refused("createCharScreen.GetEngineState(characterScreen)", "GetEngineState"));
    EXPECT_TRUE(refused("createCharScreen:OnThiefSkillPlusMinusButtonClick(2, 1)", "OnThiefSkillPlusMinusButtonClick"));
    LuaRun("state = createCharScreen:GetEngineState() step = createCharScreen:GetCurrentStep() "
           "complete = type(createCharScreen:IsChargenComplete())");
    EXPECT_EQ(LuaGetGlobal<int>("state"), CScreenCreateChar::MODE_NEW_GAME);
    EXPECT_EQ(LuaGetGlobal<int>("step"), STEP_GENDER);
    EXPECT_EQ(LuaGetGlobal<CString>("complete"), "boolean");

    LuaRun("characterScreen:SetTempSmartScriptLocal(3, true) on = characterScreen:GetTempSmartScriptLocal(3) "
           "characterScreen:SetTempSmartScriptLocal(3, false) off = characterScreen:GetTempSmartScriptLocal(3) "
           "kinds = type(on) .. type(off)");
    EXPECT_TRUE(LuaGetGlobal<bool>("on"));
    EXPECT_FALSE(LuaGetGlobal<bool>("off"));
    EXPECT_EQ(LuaGetGlobal<CString>("kinds"), "booleanboolean");
}

// The campaign's own points of a level-up go to the scores: the main panel comes back over the level-up, and the
// menus open the abilities panel on it. A Done with points left comes back again, onto the one main panel.
TEST_F(Creation, TheCampaignsCharacterPointsBringBackTheMainPanelOnce) {
    const int32_t mode = g_engineMode;
    g_engineMode = ENGINE_MODE_CAMPAIGN;
    CGameSprite& made = Made();
    Game().GetVariables().SetKeyValue("CharacterPoints", 2);
    uiPush("CHARGEN_PROFICIENCIES");
    Screen().StartUpdateChar(&made);
    EXPECT_EQ(Screen().GetCurrentStep(), STEP_LEVEL_UP_PROFICIENCIES);
    EXPECT_TRUE(uiIsMenuOnStack("CHARGEN"));
    EXPECT_FALSE(uiIsMenuOnStack("CHARGEN_PROFICIENCIES"));
    EXPECT_FALSE(uiIsMenuOnStack("CHARGEN_ABILITIES")) << "the installation's menus open it";
    EXPECT_EQ(LuaGetGlobal<int32_t>("chargen.extraAbilityPoints"), 2);

    const uint8_t dexterity = made.m_baseStats.m_dexterity;
    Screen().OnAbilityPlusMinusButtonClick(2, true);
    EXPECT_EQ(made.m_baseStats.m_dexterity, dexterity + 1);
    EXPECT_EQ(CGameSprite::GetCharacterPoints(), 1);

    Screen().StartUpdateChar(&made);
    EXPECT_EQ(Screen().m_nExtraAbilityPoints, 1);
    Screen().OnAbilityPlusMinusButtonClick(2, false);
    EXPECT_EQ(made.m_baseStats.m_dexterity, dexterity + 1) << "what an earlier pass spent is the new floor";
    uiPop("CHARGEN");
    EXPECT_FALSE(uiIsMenuOnStack("CHARGEN")) << "a second pass pushes no second main panel";
    g_engineMode = mode;
}

// The protagonist of a campaign whose row keeps powers is born with them, as his alignment leans, and keeps them
// through the wrap-up; without a campaign, or with a row that keeps none, he has none, and the wrap-up takes away any
// that he had.
TEST_F(Creation, OnlyACampaignThatKeepsPowersGivesThemToItsProtagonist) {
    SetRuleTable(CRuleTables::SPELLS_TO_HIDE, "IS_HIDDEN");  // nothing hidden
    const std::vector<CResRef> goodPowers = {"SPIN101", "SPIN101", "SPIN102", "SPIN102", "SPIN103", "SPIN103"};
    const struct {
        const char* campaign;
        bool keeps;
    } cases[] = {{"", false}, {"FORGOES", false}, {"KEEPS", true}};
    for (const auto& c : cases) {
        Screen().StartCreateChar(0, CScreenCreateChar::MODE_NEW_GAME);
        SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
        CAIObjectType type = Made().GetAIType();
        type.m_nAlignment = T::LAWFUL_GOOD;
        Made().SetAIType(type, true, true);
        EXPECT_EQ(Game().SetCampaign(c.campaign), *c.campaign != 0) << c.campaign;
        const auto innate = [] {
            std::vector<CResRef> names;
            for (const auto& copy : Made().m_spellBook.innate[0].memorized) names.push_back(copy.m_spell);
            return names;
        };

        Screen().CompleteCharacterSkills(Made());
        EXPECT_EQ(innate(), c.keeps ? goodPowers : std::vector<CResRef>{}) << c.campaign;
        Made().AddSpecialAbility("SPIN104", false);
        Screen().CompleteCharacterWrapup(&Made());
        EXPECT_EQ(Made().GetKnownSpellIndexInnate("SPIN104", 0) >= 0, c.keeps) << c.campaign;
        EXPECT_EQ(Made().GetKnownSpellIndexInnate("SPIN101", 0) >= 0, c.keeps) << c.campaign;
        Game().SetCampaign("");
    }
}

// What no menu calls: deleting the character keeps the creation going, the pre-rolled list's window stays within the
// list, the error panel's texts keep to their nineteen, and the debug boost needs the option, Ctrl and the abilities.
TEST_F(Creation, TheOperationsThatNoMenuCalls) {
    const int32_t id = Screen().m_nCharacterId;
    Screen().m_nImportedHitPoints = 12;
    Screen().DeleteCharacter();
    EXPECT_EQ(Screen().m_nCharacterId, -1);
    EXPECT_EQ(FindObject(id), nullptr);
    EXPECT_EQ(Screen().m_nImportedHitPoints, 0);
    EXPECT_EQ(Screen().GetEngineState(), CScreenCreateChar::MODE_NEW_GAME);
    Screen().StartCreateChar(0, CScreenCreateChar::MODE_NEW_GAME);
    ASSERT_NE(FindObject(Screen().m_nCharacterId), nullptr);

    Screen().m_pPrerollList = std::make_unique<CStringList>(CStringList{"a", "b", "c", "d", "e"});
    EXPECT_EQ(Screen().ChangePrerollIndex(1), 1);
    EXPECT_EQ(Screen().ChangePrerollIndex(5), 2) << "the last three rows stay in sight";
    EXPECT_EQ(Screen().ChangePrerollIndex(-9), 0);
    Screen().m_pPrerollList = std::make_unique<CStringList>(CStringList{"a", "b"});
    EXPECT_EQ(Screen().ChangePrerollIndex(1), 0);
    Screen().m_pPrerollList.reset();
    EXPECT_EQ(Screen().ChangePrerollIndex(1), 0);

    Screen().SetErrorButtonText(18, 77);
    Screen().SetErrorButtonText(19, 78);
    Screen().SetErrorButtonText(-1, 79);
    EXPECT_EQ(Screen().GetErrorButtonText(18), 77u);
    EXPECT_EQ(Screen().GetErrorButtonText(19), CTlkTable::STRREF_NONE);
    EXPECT_EQ(Screen().GetErrorButtonText(-1), CTlkTable::STRREF_NONE);

    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    CCreatureFileHeader& file = Made().m_baseStats;
    file.m_strength = 9;
    const auto boost = [&](bool debug, bool ctrl, int32_t step) {
        Options().m_bDebugMode = debug;
        Screen().SetSystemKeyCtrl(ctrl);
        Screen().m_nCurrentStep = step;
        Screen().OnCheatyMcCheaterson();
        return file.m_strength;
    };
    EXPECT_EQ(boost(false, true, STEP_ABILITIES), 9);
    EXPECT_EQ(boost(true, false, STEP_ABILITIES), 9);
    EXPECT_EQ(boost(true, true, STEP_RACE), 9);
    EXPECT_EQ(boost(true, true, STEP_ABILITIES), 18);
    EXPECT_EQ(file.m_charisma, 18);
    EXPECT_EQ(file.m_strengthExtra, 100);
    Options().m_bDebugMode = false;
    Screen().SetSystemKeyCtrl(false);
}

// What creation offers that nothing calls: dice of its own, a proficiency's row of stars, the ability panel's reset
// that forgets what was kept, and the pre-roll's start that drops the list of files.
TEST_F(Creation, TheRollsAndTextsThatNothingCalls) {
    const std::tuple<int32_t, int32_t, int32_t, int32_t> fixed[] = {{1, 4, 0, 4}, {1, 4, 1, 3}, {6, 0, 1, 0}};
    for (const auto& [sides, count, drop, sum] : fixed)
        EXPECT_EQ(Screen().RollDice(sides, count, drop), sum) << sides << "x" << count << " drop " << drop;
    for (int i = 0; i < 50; ++i) {
        const int32_t roll = Screen().RollDice(6, 4, 1);
        EXPECT_GE(roll, 3);
        EXPECT_LE(roll, 18);
    }

    const std::pair<int32_t, const char*> stars[] = {
        {0, ""}, {1, "Brann +\n"}, {3, "Brann +++\n"}, {19, "Brann +++++++++++++++++++\n"}, {20, ""}};
    for (const auto& [count, text] : stars) EXPECT_EQ(Screen().UpdateProficiency(count, m_fileName), text) << count;

    SetIdentity(1, T::R_HUMAN, T::C_FIGHTER);
    Screen().m_abilityMemory.pool = 5;
    Screen().ResetAbilitiesPanel(Made());
    EXPECT_TRUE(Screen().IsClearMemoryAbilities());

    Screen().m_pImportExport = std::make_unique<std::vector<CString>>(std::vector<CString>{"KEPT"});
    Screen().OnPrerollCreateCharacter();
    EXPECT_EQ(Screen().m_pImportExport, nullptr);
}

// The edition whose experience rule an imported character of an old file follows, which nothing calls: the first
// game's while his experience is the game's start or less, or while each of his classes' share passes its next level
// but the levels he has are worth no more than the start; the expansion's for a class that the rules do not know, one
// at the table's last level, and one whose levels are worth more than the start.
class CreationEdition : public Creation {
protected:
    void SetUp() override {
        m_game.AddResource("xplevel.2da", "2DA V1.0\n-1\n 1 2 3 4 5 6\nFIGHTER 0 1000 3000 6000 60000 70000\n"
                                          "THIEF 0 800 2400 4800 60000 70000\n");
        Creation::SetUp();
    }
};

TEST_F(CreationEdition, AnOldFilesCharacterFollowsTheEditionThatHisExperienceGives) {
    constexpr int32_t FIRST_GAME = 16;
    constexpr int32_t EXPANSION = 17;
    constexpr uint8_t UNKNOWN_CLASS = 200;
    struct Case {
        uint8_t classId;
        uint8_t level;
        int32_t xp;
        int32_t edition;
    };
    const Case cases[] = {
        {T::C_THIEF, 2, 50000, FIRST_GAME},         {T::C_THIEF, 2, 200000, FIRST_GAME},
        {T::C_THIEF, 6, 200000, EXPANSION},         {T::C_FIGHTER_THIEF, 2, 200000, FIRST_GAME},
        {T::C_FIGHTER_THIEF, 5, 300000, EXPANSION}, {UNKNOWN_CLASS, 2, 200000, EXPANSION},
    };
    for (const Case& c : cases) {
        CAIObjectType type;
        type.m_nClass = c.classId;
        CDerivedStats stats;
        for (const uint8_t part : {T::C_FIGHTER, T::C_THIEF}) stats.SetLevel(c.classId, part, c.level);
        stats.SetAtOffset(CDerivedStats::OFFSET_XP, c.xp);
        EXPECT_EQ(CScreenCreateChar::GetCharacterVersion(&type, &stats, Rules()), c.edition)
            << int{c.classId} << " at " << int{c.level} << " with " << c.xp;
    }
    EXPECT_EQ(CScreenCreateChar::GetCharacterVersion(nullptr, nullptr, Rules()), EXPANSION);
}

// The base skills and proficiencies that creation and the record keep, which no menu reads: each skill by its index,
// stealth by the move silently kept for it, nothing past the last; and the record's reset, which takes the base skills
// from the rules and the points from a dual class's.
TEST_F(Creation, TheKeptSkillsThatNoMenuReads) {
    CScreenCharacter& record = *g_pTavoshMivrel->GetEngineCharacter();
    for (int32_t i = 0; i < 7; ++i) Screen().m_nBaseSkills[i] = record.m_nBaseSkills[i] = 10 + i;
    const auto kept = [](const auto& screen) {
        std::vector<int32_t> skills(7);
        screen.GetBaseSkillPoints(skills[0], skills[1], skills[2], skills[3], skills[4], skills[5], skills[6]);
        skills.push_back(screen.GetStoredSkill(7));
        skills.push_back(screen.GetStoredSkill(8));
        return skills;
    };
    const std::vector<int32_t> expected{10, 11, 12, 13, 14, 15, 16, 13, 0};
    EXPECT_EQ(kept(Screen()), expected);
    EXPECT_EQ(kept(record), expected);
    EXPECT_EQ(record.GetStoredSkill(4), 14);

    record.m_nBaseProficiencies = {0x1203, 0x05};
    EXPECT_EQ(record.GetBaseProficiencySlot(0), 0x03) << "the low byte";
    EXPECT_EQ(record.GetBaseProficiencySlot(1), 0x05);
    EXPECT_EQ(record.GetBaseProficiencySlot(2), 0) << "past the last row";

    CCreatureFileHeader& file = Made().m_baseStats;
    file.m_pickPocket = file.m_moveSilently = file.m_setTraps = 40;
    record.m_bSkillsChanged = true;
    record.ResetSkillsPanel(Made());
    EXPECT_EQ(kept(record), std::vector<int32_t>(9, 0)) << "the rules' base skills";
    EXPECT_EQ(file.m_pickPocket + file.m_moveSilently + file.m_setTraps, 0);
    EXPECT_FALSE(record.m_bSkillsChanged);
    EXPECT_EQ(record.m_nSkillPointsLeft, Rules().GetThiefSkillsDual());
    EXPECT_EQ(TalkTable().m_tokens[CScreenCreateChar::TOKEN_NUMBER], FormatString("%d", record.m_nSkillPointsLeft));
}

}  // namespace
