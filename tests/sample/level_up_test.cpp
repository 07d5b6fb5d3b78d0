// The sample's fighter levels up, chooses high-level abilities and gives up his class for the mage's: the creation
// screen's level-up on a party member, its way back, the abilities' rules, and what a change of class does to what he
// wears.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_game.h"
#include "support/record_lua.h"
#include "world/area/area.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using record_lua::Read;

// The sample's experience table: what a fighter needs for levels 4 to 6, and a mage for level 3. The sample's fighter
// is a second-level one.
constexpr uint32_t FIGHTER_LEVEL_4 = 6000;
constexpr uint32_t FIGHTER_LEVEL_5 = 10000;
constexpr uint32_t FIGHTER_LEVEL_6 = 15000;
constexpr uint32_t MAGE_LEVEL_3 = 3300;
constexpr uint32_t FORMER_FIGHTER = 0x08;

class SampleLevelUp : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ContinueSavedGame(SAMPLE_FOLDER));
        LuaRun("chargen = {} function popupInfo(text) informed = text end");
        fighter = &Member("fighter");
        Creation().m_nCharacterId = fighter->GetId();
        Creation().m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
    }

    static CGameSprite& Member(const char* scriptName) {
        for (CGameSprite* member : Game().GetPartyMembers())
            if (member->GetAIType().m_sName == CString(scriptName)) return *member;
        throw std::runtime_error(scriptName);
    }
    static CScreenCreateChar& Creation() { return *g_pTavoshMivrel->GetEngineCreateChar(); }
    static CScreenCharacter& Record() { return *g_pTavoshMivrel->GetEngineCharacter(); }

    static Bytes FileOf(CGameSprite& creature) {
        uint16_t facing = 0;
        return creature.Marshal(facing, true);
    }
    void EarnAndOpen(uint32_t experience) {
        fighter->m_baseStats.m_xp = experience;
        fighter->m_rebuild.m_bEffectsChanged = true;
        fighter->ProcessEffectList(true);
        Creation().ResetLevelUpPanel(fighter);
    }
    bool LineSays(uint32_t engineString) const {
        const CString text = CTavoshEngine::FetchString(EngineString(engineString));
        return std::ranges::any_of(Creation().m_pLevelUpInfo,
                                   [&](const CString& line) { return line.View().starts_with(text.View()); });
    }
    static int32_t Slot(EquipmentSlotTypes type, int32_t index = 0) {
        return Rules().GetInventorySlotEquipmentOffsetFromType(type, index);
    }
    CItem* ItemIn(EquipmentSlotTypes type, int32_t index = 0) const {
        return fighter->m_equipment.GetItem(Slot(type, index));
    }
    bool InPack(std::string_view name) const {
        for (int32_t i = 0; i < Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY); ++i) {
            const CItem* item = ItemIn(SLOT_INVENTORY, i);
            if (item && item->GetResRef() == CResRef(name)) return true;
        }
        return false;
    }
    int32_t Markers(std::string_view spell) const {
        return static_cast<int32_t>(std::ranges::count_if(fighter->m_timedEffectList, [&](const auto& effect) {
            return effect->m_opcode == OPCODE_HIGH_LEVEL_ABILITY && effect->m_resource == CResRef(spell);
        }));
    }
    static void ClickAbility(int32_t row, int32_t delta) { Creation().OnHLAButtonClick(row, delta); }
    // A drain as its opcode on the list, without what it does to the levels.
    static void DrainMark(CGameSprite& creature) {
        auto drain = std::make_unique<CGameEffect>();
        drain->m_opcode = OPCODE_LEVEL_DRAIN;
        creature.m_timedEffectList.AddTail(std::move(drain));
    }

    TestGame m_game;
    CGameSprite* fighter = nullptr;
};

TEST_F(SampleLevelUp, TwoLevelsAtOnceCancelExactlyAndReopenWithTheSameHitPoints) {
    fighter->m_baseStats.m_xp = FIGHTER_LEVEL_4;
    fighter->m_rebuild.m_bEffectsChanged = true;
    fighter->ProcessEffectList(true);
    const Bytes before = FileOf(*fighter);
    const CCreatureFileHeader was = fighter->m_baseStats;
    ASSERT_EQ(was.m_level1, 2);

    Creation().ResetLevelUpPanel(fighter);
    EXPECT_EQ(fighter->m_baseStats.m_level1, 4) << "both levels, from the one experience";
    // The file's hit points hold the constitution's share too, which grows with the levels.
    const int32_t gain = fighter->m_baseStats.m_maxHitPoints - was.m_maxHitPoints;
    const std::array<int32_t, 4> cached = fighter->m_levelUp.previousValues;
    EXPECT_EQ(cached[0], 4);
    EXPECT_GE(cached[3], 1);
    EXPECT_GE(gain, cached[3]);
    EXPECT_TRUE(fighter->m_armament.levelUpPanel);
    EXPECT_TRUE(LineSays(1097)) << "the heading";

    Creation().CancelLevelUp();
    EXPECT_EQ(FileOf(*fighter), before) << "the creature as it was, but for the hit points kept for these levels";
    EXPECT_FALSE(fighter->m_armament.levelUpPanel);
    EXPECT_TRUE(Creation().m_pLevelUpInfo.empty());

    // The same levels find the same gain, however often the dice are asked again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Creation().ResetLevelUpPanel(fighter);
        EXPECT_EQ(fighter->m_baseStats.m_maxHitPoints - was.m_maxHitPoints, gain) << attempt;
        EXPECT_EQ(fighter->m_levelUp.previousValues, cached) << attempt;
        if (attempt < 2) Creation().CancelLevelUp();
    }
    Creation().LevelUp(fighter);
    EXPECT_EQ(fighter->m_baseStats.m_level1, 4);
    EXPECT_EQ(fighter->m_baseStats.m_maxHitPoints, was.m_maxHitPoints + gain);
    EXPECT_FALSE(Creation().m_pSavedHeader) << "nothing is left to go back to";
}

TEST_F(SampleLevelUp, TheRecordsButtonHandsTheFighterToTheStepsAndTheirCancelAndDone) {
    fighter->m_baseStats.m_xp = FIGHTER_LEVEL_4;
    fighter->m_rebuild.m_bEffectsChanged = true;
    fighter->ProcessEffectList(true);
    const Bytes before = FileOf(*fighter);
    Record().SetSelectedCharacter(Game().GetCharacterPortraitNum(fighter->GetId()));
    Record().m_bModifiable = true;

    Record().OnLevelUpButtonClick();
    EXPECT_EQ(Creation().m_nCurrentStep, STEP_LEVEL_UP_PROFICIENCIES);
    EXPECT_EQ(Creation().m_nEngineState, CScreenCreateChar::MODE_EDITING);
    EXPECT_EQ(fighter->m_baseStats.m_level1, 4);
    Creation().OnCancelButtonClick();
    EXPECT_EQ(FileOf(*fighter), before);

    Record().OnLevelUpButtonClick();
    Creation().m_nProficiencyPointsLeft = 0;
    Creation().m_nSkillPointsLeft = 0;
    EXPECT_FALSE(Creation().IsDoneButtonClickable(nullptr)) << "the fourth level's ability is still to choose";
    Creation().OnHighLevelAbilitiesButtonClick();
    ClickAbility(1, +1);
    Creation().OnDoneButtonClick();
    EXPECT_EQ(Creation().m_nCurrentStep, STEP_LEVEL_UP_PROFICIENCIES);
    ASSERT_TRUE(Creation().IsDoneButtonClickable(nullptr));
    Creation().OnDoneButtonClick();
    EXPECT_EQ(fighter->m_baseStats.m_level1, 4);
    EXPECT_FALSE(Creation().m_pSavedHeader) << "committed";
    EXPECT_EQ(Markers("SPIN150"), 1) << "granted once, though the steps ask twice";
}

TEST_F(SampleLevelUp, TheStartingExperienceIsReachedFromTheSameStateEachTime) {
    const CCreatureFileHeader was = fighter->m_baseStats;
    Creation().OnLevelUp(fighter, CGameSprite::EXPERIENCE_STARTING);
    EXPECT_EQ(fighter->m_baseStats.m_xp, CGameSprite::EXPERIENCE_STARTING);
    EXPECT_EQ(Creation().m_nSkillPointsLeft, 0) << "no thief";

    fighter->m_baseStats.m_level1 = 9;
    Creation().OnLevelUp(fighter, FIGHTER_LEVEL_4);
    EXPECT_EQ(fighter->m_baseStats.m_level1, was.m_level1) << "put back as the first call found him";
    EXPECT_EQ(fighter->m_baseStats.m_xp, std::max(was.m_xp, FIGHTER_LEVEL_4));

    // An import has its hit points rolled afresh by the level-up that follows; a thief gets its points to spend.
    CGameSprite& thief = Member("thief");
    Creation().m_pStartHeader.reset();
    Creation().m_pStartStats.reset();
    Creation().m_nImportedHitPoints = 12;
    Creation().OnLevelUp(&thief, CGameSprite::EXPERIENCE_STARTING);
    EXPECT_EQ(thief.m_baseStats.m_hitPoints, 1);
    EXPECT_EQ(thief.m_baseStats.m_maxHitPoints, 1);
    EXPECT_EQ(Creation().m_nSkillPointsLeft, 40);
}

TEST_F(SampleLevelUp, AnAbilityWithAPrerequisiteIsGrantedOnceAndNeverAgain) {
    EarnAndOpen(FIGHTER_LEVEL_5);
    EXPECT_EQ(Creation().m_nHLAsToPick, 2) << "one a level from the fourth";
    EXPECT_FALSE(Creation().m_bAbilitiesChosen);
    Creation().OnHighLevelAbilitiesButtonClick();
    EXPECT_EQ(Read<CString>("chargen.HLAs[1].resref"), "SPIN150");
    EXPECT_TRUE(Read<bool>("chargen.HLAs[1].canAdd"));
    EXPECT_FALSE(Read<bool>("chargen.HLAs[2].canAdd")) << "its prerequisite is neither held nor chosen";

    ClickAbility(2, +1);
    EXPECT_EQ(Creation().m_nSelectedHLACount, 0) << "a row that may not be chosen is not taken";
    ClickAbility(1, +1);
    ClickAbility(2, +1);
    EXPECT_EQ(Creation().m_nHLAsToPick, 0);
    EXPECT_EQ(Read<double>("chargen.numHLAs"), 0);

    // Giving the prerequisite back undoes what depended on it, and both picks come back.
    ClickAbility(1, -1);
    EXPECT_EQ(Creation().m_nSelectedHLACount, 0);
    EXPECT_EQ(Creation().m_nHLAsToPick, 2);
    ClickAbility(2, -1);
    EXPECT_EQ(Creation().m_nHLAsToPick, 2) << "no pick comes back for what was not chosen";

    ClickAbility(1, +1);
    ClickAbility(2, +1);
    Creation().CompleteCharacterHighLevelAbilities(fighter);
    EXPECT_EQ(Markers("SPIN150"), 0) << "nothing is granted before the level-up is committed";
    Creation().LevelUp(fighter);
    EXPECT_EQ(Markers("SPIN150"), 1);
    EXPECT_EQ(Markers("SPPR101"), 1);
    ASSERT_EQ(fighter->m_abilities.size(), 2u);
    EXPECT_EQ(fighter->m_abilities[0].m_ability, "GA_SPIN150");
    Creation().CompleteCharacterHighLevelAbilities(fighter);
    EXPECT_EQ(Markers("SPIN150"), 1) << "granted once";

    // The next level-up counts what the markers say.
    fighter->m_armament.levelUpPanel = false;
    Creation().m_nSelectedHLACount = 0;
    EarnAndOpen(FIGHTER_LEVEL_6);
    Creation().OnHighLevelAbilitiesButtonClick();
    EXPECT_EQ(Read<double>("chargen.HLAs[1].count"), 1);
    EXPECT_FALSE(Read<bool>("chargen.HLAs[1].canAdd")) << "allowed once, and held";
    EXPECT_TRUE(Read<bool>("chargen.HLAs[2].canAdd")) << "allowed twice, held once, its prerequisite held";
    ClickAbility(1, +1);
    EXPECT_EQ(Creation().m_nSelectedHLACount, 0);
    ClickAbility(1, -1);
    EXPECT_EQ(Creation().m_nHLAsToPick, 1) << "what an earlier level-up granted gives no pick back";
}

TEST_F(SampleLevelUp, ACancelledLevelUpGrantsNothingAndForgetsItsChoice) {
    EarnAndOpen(FIGHTER_LEVEL_5);
    Creation().OnHighLevelAbilitiesButtonClick();
    ClickAbility(1, +1);
    Creation().CancelLevelUp();
    EXPECT_FALSE(Creation().m_pHLAList);
    EXPECT_EQ(Creation().m_nSelectedHLACount, 0);
    Creation().CompleteCharacterHighLevelAbilities(fighter);
    EXPECT_EQ(Markers("SPIN150"), 0);
    EXPECT_TRUE(fighter->m_abilities.empty());
}

TEST_F(SampleLevelUp, TheButtonAsksExperienceOwnerAndLife) {
    CScreenCharacter& record = Record();
    record.m_bModifiable = true;
    EXPECT_FALSE(record.IsLevelUpButtonClickable(*fighter)) << "not yet the experience";
    fighter->m_baseStats.m_xp = FIGHTER_LEVEL_5;
    fighter->m_rebuild.m_bEffectsChanged = true;
    fighter->ProcessEffectList(true);
    EXPECT_TRUE(record.IsLevelUpButtonClickable(*fighter));
    record.m_bModifiable = false;
    EXPECT_FALSE(record.IsLevelUpButtonClickable(*fighter));
    record.m_bModifiable = true;
    DrainMark(*fighter);
    EXPECT_FALSE(record.IsLevelUpButtonClickable(*fighter)) << "drained";
    fighter->m_timedEffectList.RemoveAllOfType(fighter, OPCODE_LEVEL_DRAIN);

    // Spells still to choose light it without the experience, but not for the dead.
    record.m_bModifiable = true;
    fighter->m_baseStats.m_xp = 0;
    fighter->m_rebuild.m_bEffectsChanged = true;
    fighter->ProcessEffectList(true);
    fighter->m_levelUp.pendingSpellChoices[1] = 2;
    EXPECT_TRUE(record.IsLevelUpButtonClickable(*fighter));
    fighter->m_derivedStats.m_generalState |= STATE_DEAD;
    EXPECT_FALSE(record.IsLevelUpButtonClickable(*fighter));
}

// The sample's fighter may reach 3 in a long sword, but no more than 2 at his first level: each click moves one slot,
// a click with no slot left does nothing, and one at the limit says why. A ranger's two-weapon style never goes below
// the 2 that the class gives, and such a click leaves the panel as it was.
TEST_F(SampleLevelUp, TheProficiencyButtonsKeepToTheSlotsTheCapAndARangersGift) {
    constexpr int32_t LONG_SWORD = 90;
    constexpr int32_t TWO_WEAPON_STYLE = 114;
    constexpr int32_t AT_THE_LIMIT = 0xF00000 + 291;
    CScreenCreateChar& screen = Creation();
    screen.m_nCurrentStep = STEP_PROFICIENCIES;
    screen.m_nMaxProficiency = 2;
    fighter->SetActiveProficiency(LONG_SWORD, 0, true);
    const auto click = [&](int32_t proficiency, bool plus) {
        LuaRun("chargenProficiencyHelpText = nil");
        screen.OnProficiencyPlusMinusButtonClick(proficiency, plus);
        return std::pair{fighter->GetActiveProficiency(proficiency), screen.m_nProficiencyPointsLeft};
    };

    screen.m_nProficiencyPointsLeft = 0;
    EXPECT_EQ(click(LONG_SWORD, true), std::pair(0, 0));
    EXPECT_EQ(LuaGetGlobal<int32_t>("chargenProficiencyHelpText"), 0) << "no slot, no word";
    screen.m_nProficiencyPointsLeft = 3;
    EXPECT_EQ(click(LONG_SWORD, true), std::pair(1, 2));
    EXPECT_EQ(click(LONG_SWORD, true), std::pair(2, 1));
    EXPECT_EQ(click(LONG_SWORD, true), std::pair(2, 1)) << "the first level's cap";
    EXPECT_EQ(LuaGetGlobal<int32_t>("chargenProficiencyHelpText"), AT_THE_LIMIT);
    EXPECT_EQ(click(LONG_SWORD, false), std::pair(1, 2));

    CAIObjectType type = fighter->GetAIType();
    type.m_nClass = Ids::C_RANGER;
    fighter->SetAIType(type, true, true);
    fighter->SetActiveProficiency(TWO_WEAPON_STYLE, 2, true);
    LuaRun("chargen.extraProficiencySlots = 'as it was'");
    EXPECT_EQ(click(TWO_WEAPON_STYLE, false), std::pair(2, 2));
    EXPECT_EQ(LuaGetGlobal<CString>("chargen.extraProficiencySlots"), CString("as it was"));
    fighter->SetActiveProficiency(TWO_WEAPON_STYLE, 3, true);
    EXPECT_EQ(click(TWO_WEAPON_STYLE, false), std::pair(2, 3)) << "what was spent above the gift comes back";
}

// A thief's third level brings the sample's 20 points a level. A skill may be lowered again as far as it stood when
// the level-up opened, and no further.
TEST_F(SampleLevelUp, AThiefsSkillGoesNoLowerThanTheLevelUpFoundIt) {
    constexpr uint32_t THIEF_LEVEL_3 = 2400;
    CGameSprite& thief = Member("thief");
    thief.m_baseStats.m_xp = THIEF_LEVEL_3;
    thief.m_rebuild.m_bEffectsChanged = true;
    thief.ProcessEffectList(true);
    CScreenCreateChar& screen = Creation();
    screen.m_nCharacterId = thief.GetId();
    screen.ResetLevelUpPanel(&thief);
    ASSERT_EQ(screen.m_nSkillPointsLeft, 20);
    const uint8_t found = thief.m_baseStats.m_lockPicking;

    constexpr int32_t OPEN_LOCKS = 1;
    screen.OnThiefSkillPlusMinusButtonClick(OPEN_LOCKS, true);
    screen.OnThiefSkillPlusMinusButtonClick(OPEN_LOCKS, true);
    EXPECT_EQ(thief.m_baseStats.m_lockPicking, found + 2);
    EXPECT_EQ(screen.m_nSkillPointsLeft, 18);
    for (int i = 0; i < 4; ++i) screen.OnThiefSkillPlusMinusButtonClick(OPEN_LOCKS, false);
    EXPECT_EQ(thief.m_baseStats.m_lockPicking, found);
    EXPECT_EQ(screen.m_nSkillPointsLeft, 20);
    screen.CancelLevelUp();
}

// From the sixth level to the eighth the sample's cleric table goes from 4, 2 and 0 slots to 5, 3 and 2: every spell
// level gains, and the player is told of the lowest alone, with its own gain.
TEST_F(SampleLevelUp, AClericWhoseSlotsGrowAtSeveralLevelsIsToldOfTheLowest) {
    constexpr uint32_t CLERIC_LEVEL_8 = 25200;
    CGameSprite& priest = Member("priest");
    priest.m_baseStats.m_level1 = 6;
    priest.m_baseStats.m_xp = CLERIC_LEVEL_8;
    priest.m_rebuild.m_bEffectsChanged = true;
    priest.ProcessEffectList(true);
    const int sixthLevelSlots[] = {4, 2, 0};
    for (int level = 0; level < 3; ++level) priest.SetMaxMemorizedSpellsPriest(level, sixthLevelSlots[level]);

    Creation().m_nCharacterId = priest.GetId();
    Creation().ResetLevelUpPanel(&priest);
    ASSERT_EQ(priest.m_baseStats.m_level1, 8);
    const CString slotsLabel = CTavoshEngine::FetchString(EngineString(1096));
    std::vector<CString> slotLines;
    for (const CString& line : Creation().m_pLevelUpInfo)
        if (line.View().starts_with(slotsLabel.View())) slotLines.push_back(line);
    EXPECT_EQ(slotLines, std::vector<CString>{slotsLabel + ": 1"});
    EXPECT_TRUE(LineSays(814)) << "under the priest's heading";
    const int eighthLevelSlots[] = {5, 3, 2};
    for (int level = 0; level < 3; ++level) {
        const auto* record = priest.m_spellBook.Level(SpellBook::PRIEST, level);
        ASSERT_TRUE(record && record->memorization) << level;
        EXPECT_EQ(record->memorization->m_baseCount, eighthLevelSlots[level]) << level;
    }
    Creation().CancelLevelUp();
}

TEST_F(SampleLevelUp, ASorcererPutsHisNewSpellsOffAndComesBackForThem) {
    // Two levels, from the third to the fifth: by the sample's table one spell more of the first level, two of the
    // second.
    constexpr uint32_t SORCERER_LEVEL_5 = 11000;
    CGameSprite& sorcerer = Member("mage");
    CAIObjectType type = sorcerer.GetAIType();
    type.m_nClass = Ids::C_SORCERER;
    sorcerer.SetAIType(type, true, true);
    // He knows none of the book's spells yet, so that each level has more to offer than it owes.
    sorcerer.RemoveAllSpellsMage();
    sorcerer.m_baseStats.m_level1 = 3;
    sorcerer.m_baseStats.m_xp = SORCERER_LEVEL_5;
    sorcerer.m_rebuild.m_bEffectsChanged = true;
    sorcerer.ProcessEffectList(true);
    Record().SetSelectedCharacter(Game().GetCharacterPortraitNum(sorcerer.GetId()));
    Record().m_bModifiable = true;

    Record().OnLevelUpButtonClick();
    Creation().m_nProficiencyPointsLeft = 0;
    Creation().m_nSkillPointsLeft = 0;
    ASSERT_TRUE(Creation().IsDoneButtonClickable(nullptr));
    Creation().OnDoneButtonClick();
    ASSERT_EQ(Creation().m_nCurrentStep, STEP_CHOOSE_MAGE_SPELLS);
    EXPECT_EQ(Creation().m_nSpellLevel, 1);
    EXPECT_EQ(Creation().m_nSpellsLeft, 1);
    const CCreatureFileHeader committed = sorcerer.m_baseStats;

    // A spell picked and then put off with the rest is still owed: only Done writes it into the book.
    Creation().OnLearnMageSpellButtonClick(1);
    ASSERT_EQ(Creation().m_nSpellsLeft, 0);
    Creation().OnCancelButtonClick();
    EXPECT_EQ(sorcerer.GetKnownSpellMage(0, 0), nullptr);
    EXPECT_EQ(sorcerer.m_levelUp.pendingSpellChoices, (std::array<uint8_t, 10>{1, 2}));
    EXPECT_TRUE(Record().IsLevelUpButtonClickable()) << "the spells are still owed";

    Record().OnLevelUpButtonClick();
    EXPECT_EQ(Creation().m_nCurrentStep, STEP_CHOOSE_MAGE_SPELLS);
    EXPECT_EQ(Creation().m_nSpellLevel, 1);
    EXPECT_EQ(Creation().m_nSpellsLeft, 1);
    EXPECT_EQ(sorcerer.m_levelUp.pendingSpellChoices, (std::array<uint8_t, 10>{0, 2}));
    EXPECT_EQ(sorcerer.m_baseStats.m_maxHitPoints, committed.m_maxHitPoints) << "no second helping of hit points";
    EXPECT_EQ(sorcerer.m_baseStats.m_level1, 5);
}

TEST_F(SampleLevelUp, AResumedSpellChoiceOpensTheLowestLevelOwedAndTouchesNothingElse) {
    CGameSprite& mage = Member("mage");
    Record().SetSelectedCharacter(Game().GetCharacterPortraitNum(mage.GetId()));
    mage.m_levelUp.pendingSpellChoices = {0, 2, 0, 1};
    const CCreatureFileHeader was = mage.m_baseStats;

    // Not for the dead, whoever asks.
    Record().m_bModifiable = true;
    mage.m_derivedStats.m_generalState |= STATE_DEAD;
    Record().ResumeSpellPicking();
    EXPECT_EQ(mage.m_levelUp.pendingSpellChoices[1], 2);
    mage.m_derivedStats.m_generalState &= ~STATE_DEAD;

    Record().ResumeSpellPicking();
    EXPECT_EQ(Creation().m_nSpellLevel, 2);
    EXPECT_EQ(Creation().m_nStoredSpellCount, 2);
    EXPECT_EQ(Creation().m_nSpellsLeft, 1) << "he knows all but one of the second level's three";
    EXPECT_EQ(mage.m_levelUp.pendingSpellChoices, (std::array<uint8_t, 10>{0, 0, 0, 1})) << "the others wait";

    // Done goes back to the record, where the next level owed waits for the button or the record's question.
    for (int32_t row = 1; row <= 3; ++row) {
        if (!Read<bool>(FormatString("chargen.choose_spell[%d].known", row).View()))
            Creation().OnLearnMageSpellButtonClick(row);
    }
    ASSERT_EQ(Creation().m_nSpellsLeft, 0);
    Creation().OnDoneButtonClick();
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), &Record());
    EXPECT_FALSE(mage.m_armament.levelUpPanel);
    EXPECT_EQ(mage.m_levelUp.pendingSpellChoices, (std::array<uint8_t, 10>{0, 0, 0, 1}));
    Record().ResumeSpellPicking();
    EXPECT_EQ(Creation().m_nCurrentStep, STEP_CHOOSE_MAGE_SPELLS);
    EXPECT_EQ(Creation().m_nSpellLevel, 4);
    EXPECT_EQ(Creation().m_nStoredSpellCount, 1);
    EXPECT_EQ(mage.m_levelUp.pendingSpellChoices, (std::array<uint8_t, 10>{}));
    EXPECT_EQ(Creation().m_nSpellsLeft, 0) << "the sample has no spell of the fourth level to offer";
    Creation().OnDoneButtonClick();
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), &Record());
    mage.m_levelUp.pendingSpellChoices = {0, 2, 0, 1};

    // The spell step's own opening of the level-up leaves the committed character alone.
    Creation().m_nCharacterId = mage.GetId();
    Creation().m_nCurrentStep = STEP_CHOOSE_MAGE_SPELLS;
    Creation().ResetLevelUpPanel(&mage);
    EXPECT_EQ(mage.m_baseStats.m_maxHitPoints, was.m_maxHitPoints);
    EXPECT_EQ(mage.m_baseStats.m_hitPoints, was.m_hitPoints);
    EXPECT_EQ(mage.m_levelUp.pendingSpellChoices[3], 1);
}

// ---- Dual-classing

class SampleDualClass : public SampleLevelUp {
protected:
    void Change() {
        Creation().RemoveAbilities(fighter, Ids::C_MAGE, 1);
        Creation().MakeDualClass(fighter, Ids::C_MAGE);
    }
    int32_t Check() {
        return Creation().CheckCompatibleEquipment(Ids::C_FIGHTER_MAGE, Ids::C_MAGE, Ids::C_FIGHTER, 0,
                                                   fighter->m_baseStats.m_flags, fighter->m_baseStats.GetKit());
    }
    void Wear(EquipmentSlotTypes type, const char* name) {
        auto item = std::make_unique<CItem>(CResRef(name));
        ASSERT_TRUE(item->Demand()) << name;
        fighter->m_equipment.m_items[static_cast<size_t>(Slot(type))] = std::move(item);
    }
};

TEST_F(SampleDualClass, AFighterWhoTakesUpMagicKeepsHisLevelsAndPacksHisArmour) {
    EXPECT_EQ(Check(), 1) << "mail, helmet and shield come off, and may";
    Change();
    const CAIObjectType& type = fighter->GetAIType();
    EXPECT_EQ(type.m_nClass, Ids::C_FIGHTER_MAGE);
    EXPECT_TRUE(fighter->m_baseStats.m_flags & FORMER_FIGHTER);
    EXPECT_EQ(fighter->m_baseStats.m_xp, 0u);
    EXPECT_EQ(fighter->m_derivedStats.GetLevel(type.m_nClass, Ids::C_FIGHTER), 2);
    EXPECT_EQ(fighter->m_derivedStats.GetLevel(type.m_nClass, Ids::C_MAGE), 1);
    EXPECT_FALSE(ItemIn(SLOT_ARMOR));
    EXPECT_FALSE(ItemIn(SLOT_HELMET));
    EXPECT_TRUE(InPack("mail"));
    EXPECT_TRUE(InPack("helmet"));

    // The fighter comes back once the mage has passed him.
    Creation().m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
    EarnAndOpen(MAGE_LEVEL_3);
    EXPECT_TRUE(Creation().m_bClassReactivated);
    EXPECT_TRUE(Creation().m_bFormerClassUsable);
    EXPECT_TRUE(LineSays(1153));
    Creation().LevelUp(fighter);
    EXPECT_TRUE(fighter->GetAIType().IsUsableSubClass(Ids::C_FIGHTER));
}

TEST_F(SampleDualClass, WithAFullPackTheArmourGoesToTheGround) {
    for (int32_t i = 0; i < Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY); ++i) {
        const auto slot = static_cast<size_t>(Slot(SLOT_INVENTORY, i));
        if (!fighter->m_equipment.m_items[slot]) fighter->m_equipment.m_items[slot] = std::make_unique<CItem>("potion");
    }
    Change();
    EXPECT_FALSE(ItemIn(SLOT_ARMOR));
    const int32_t pile = Game().GetGroundPile(fighter->GetId());
    bool onTheGround = false;
    for (int16_t slot = 0; slot < Game().GetNumGroundSlots(pile); ++slot) {
        CItem* item = nullptr;
        uint32_t name = 0;
        CResRef icon;
        CResRef resRef;
        uint16_t count = 0;
        Game().InventoryInfoGround(pile, slot, item, name, icon, resRef, count);
        onTheGround = onTheGround || resRef == CResRef("mail");
    }
    EXPECT_TRUE(onTheGround);
}

TEST_F(SampleDualClass, ACursedItemAnywhereRefusesTheChange) {
    // The sword's slot comes first and could come off; the helm after it cannot.
    Wear(SLOT_HELMET, "grimcap");
    EXPECT_EQ(Check(), 2);
    Wear(SLOT_HELMET, "helmet");
    EXPECT_EQ(Check(), 1);
}

TEST_F(SampleDualClass, TheConfirmationRefusesForTheCursedHelmAndElseTakesTheArmourOff) {
    Creation().StartEditing(fighter->GetId(), STEP_DUAL_CLASS);
    Creation().m_nDualClassTarget = Ids::C_MAGE;
    Creation().m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
    Wear(SLOT_HELMET, "grimcap");
    Creation().OnDoneButtonClick();
    EXPECT_EQ(Read<double>("informed"), EngineString(872));
    EXPECT_EQ(fighter->GetAIType().m_nClass, Ids::C_FIGHTER) << "nothing changes";
    EXPECT_TRUE(ItemIn(SLOT_ARMOR));

    Wear(SLOT_HELMET, "helmet");
    Creation().OnDoneButtonClick();
    EXPECT_EQ(Read<double>("informed"), EngineString(900)) << "told that items came off";
    EXPECT_EQ(fighter->GetAIType().m_nClass, Ids::C_FIGHTER_MAGE);
    EXPECT_TRUE(InPack("mail"));
}

// Each screen answers for one slot at a time, and takes off only the slot it is given.
TEST_F(SampleDualClass, EachScreenChecksAndTakesOffOneSlotAtATime) {
    CScreenCharacter& record = Record();
    record.OnPortraitLClick(static_cast<uint32_t>(Game().GetCharacterPortraitNum(fighter->GetId())));
    const uint32_t flags = fighter->m_baseStats.m_flags;
    const uint32_t kit = fighter->m_baseStats.GetKit();
    const auto both = [&](EquipmentSlotTypes type) {
        const int32_t made =
            Creation().CheckCompatibleSlot(Slot(type), Ids::C_FIGHTER_MAGE, Ids::C_MAGE, Ids::C_FIGHTER, 0, flags, kit);
        const int32_t shown =
            record.CheckCompatibleSlot(Slot(type), Ids::C_FIGHTER_MAGE, Ids::C_MAGE, Ids::C_FIGHTER, 0, flags, kit);
        EXPECT_EQ(made, shown) << "slot type " << type;
        return made;
    };
    EXPECT_EQ(both(SLOT_ARMOR), 1);
    EXPECT_EQ(both(SLOT_AMULET), 0) << "an empty slot";
    Wear(SLOT_HELMET, "grimcap");
    EXPECT_EQ(both(SLOT_HELMET), 2);
    Wear(SLOT_HELMET, "helmet");

    // Made a mage without the change's own clearing, he takes off what each screen is told of, and nothing else.
    CAIObjectType type = fighter->GetAIType();
    type.m_nClass = Ids::C_MAGE;
    fighter->SetAIType(type, true, true);
    Creation().CheckDropSlot(Slot(SLOT_ARMOR));
    EXPECT_FALSE(ItemIn(SLOT_ARMOR));
    EXPECT_TRUE(InPack("mail"));
    EXPECT_TRUE(ItemIn(SLOT_SHIELD));
    record.CheckDropSlot(Slot(SLOT_SHIELD));
    EXPECT_FALSE(ItemIn(SLOT_SHIELD));
    EXPECT_TRUE(InPack("shield"));
    EXPECT_TRUE(ItemIn(SLOT_HELMET)) << "no screen was told of the helmet";
}

TEST_F(SampleDualClass, TheButtonWantsASecondLevelAndTheScoresOfBothClasses) {
    CScreenCharacter& record = Record();
    record.SetSelectedCharacter(Game().GetCharacterPortraitNum(fighter->GetId()));
    record.m_bModifiable = true;
    CCreatureFileHeader& file = fighter->m_baseStats;
    file.m_strength = file.m_intelligence = 15;
    file.m_dexterity = file.m_constitution = file.m_wisdom = file.m_charisma = 10;
    EXPECT_TRUE(record.IsDualClassButtonClickable()) << "a mage, by the sample's tables";
    file.m_intelligence = 13;
    EXPECT_FALSE(record.IsDualClassButtonClickable()) << "only his own class is left to him";
    file.m_intelligence = 15;
    file.m_strength = 12;
    EXPECT_FALSE(record.IsDualClassButtonClickable()) << "too weak to leave the fighter's trade";
    file.m_strength = 15;
    file.m_level1 = 1;
    EXPECT_FALSE(record.IsDualClassButtonClickable());
    file.m_level1 = 2;
    DrainMark(*fighter);
    EXPECT_FALSE(record.IsDualClassButtonClickable());
}

TEST_F(SampleDualClass, GivingUpAClassTakesItsSkillsHatedRaceAndSpells) {
    CGameSprite& mage = Member("mage");
    mage.m_baseStats.m_pickPocket = 30;
    mage.m_baseStats.m_hatedRace = 3;
    Creation().RemoveAbilities(&mage, Ids::C_FIGHTER, 1);
    EXPECT_EQ(mage.m_baseStats.m_pickPocket, 0);
    EXPECT_EQ(mage.m_baseStats.m_hatedRace, Ids::R_NO_RACE);
    EXPECT_FALSE(mage.m_spellBook.Level(SpellBook::MAGE, 0)->known.empty()) << "the mage's own spells stay";

    fighter->m_baseStats.m_pickPocket = 30;
    Creation().RemoveAbilities(fighter, Ids::C_THIEF, 1);
    EXPECT_EQ(fighter->m_baseStats.m_pickPocket, 30) << "a thief to be keeps them";
}

// Nothing of the game calls the record screen's own copies; they change a creature as the creation screen's do.
TEST_F(SampleDualClass, TheRecordScreensCopiesMakeTheSameChange) {
    Record().RemoveAbilities(fighter, Ids::C_MAGE, 1);
    Record().MakeDualClass(fighter, Ids::C_MAGE);
    const CAIObjectType& type = fighter->GetAIType();
    EXPECT_EQ(type.m_nClass, Ids::C_FIGHTER_MAGE);
    EXPECT_TRUE(fighter->m_baseStats.m_flags & FORMER_FIGHTER);
    EXPECT_EQ(fighter->m_baseStats.m_xp, 0u);
    EXPECT_EQ(fighter->m_derivedStats.GetLevel(type.m_nClass, Ids::C_FIGHTER), 2);
    EXPECT_EQ(fighter->m_derivedStats.GetLevel(type.m_nClass, Ids::C_MAGE), 1);
    EXPECT_FALSE(ItemIn(SLOT_ARMOR));
    Record().MakeDualClass(nullptr, Ids::C_MAGE);
    Record().RemoveAbilities(nullptr, Ids::C_MAGE, 1);
}

// Nothing hands the record screen's copy a level-up; it commits one only over the statistics saved before it.
TEST_F(SampleDualClass, TheRecordScreensLevelUpWantsTheSavedStatistics) {
    Game().m_pointer.targetsLeft = 3;
    Record().LevelUp(fighter);
    EXPECT_EQ(Game().m_pointer.targetsLeft, 3) << "nothing saved, nothing done";

    Record().m_pSavedStats = std::make_unique<CDerivedStats>(fighter->m_derivedStats);
    Record().LevelUp(fighter);
    EXPECT_EQ(Record().m_pSavedStats, nullptr);
    EXPECT_EQ(Game().m_pointer.targetsLeft, -1) << "a pick of targets in hand is given up";
    EXPECT_TRUE(ItemIn(SLOT_ARMOR)) << "a fighter keeps his mail";
    Record().LevelUp(nullptr);
}

TEST_F(SampleDualClass, OnlyAMageToBeChoosesSpells) {
    const std::pair<int32_t, int32_t> cases[] = {{Ids::C_MAGE, 2}, {Ids::C_CLERIC, 0}, {0, 0}};
    for (auto [target, spells] : cases) {
        Creation().m_nDualClassTarget = target;
        Creation().m_nSpellsLeft = 9;
        Creation().ResetDualClassChooseMagePanel(fighter);
        EXPECT_EQ(Creation().m_nSpellsLeft, spells) << target;
    }
    Creation().m_nSpellsLeft = 9;
    Creation().ResetDualClassChooseMagePanel(nullptr);
    EXPECT_EQ(Creation().m_nSpellsLeft, 9) << "without a creature nothing changes";
}

TEST_F(SampleDualClass, ABackToOneClassTakesTheClassTheFlagsMark) {
    Change();
    Creation().MakeSingleClass(fighter);
    EXPECT_EQ(fighter->GetAIType().m_nClass, Ids::C_FIGHTER);
    EXPECT_EQ(fighter->m_baseStats.m_flags & 0x1F8, 0u);
}

}  // namespace
