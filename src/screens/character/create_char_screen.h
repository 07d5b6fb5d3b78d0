// Character creation, as a step machine over its menus. One creature is made from the base creature, or an existing
// party member is edited, walked through numbered steps with one menu each over the main menu "CHARGEN", and handed
// to the party, a session's slot, the party creation screen or a character file.
//
// The creature holds every choice; the screen keeps only the step, the creature's id and the counters of the open
// panel. Each topic has its own source file, named in its section below.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/containers.h"
#include "foundation/string.h"
#include "res/2da.h"
#include "screens/ingame/screen_frame.h"
#include "video/vid_font.h"
#include "world/creature/creature_records.h"
#include "world/game/import_game.h"
#include "world/rules/rule_answers.h"

class CAIObjectType;
class CDerivedStats;
class CGameSprite;
class CRuleTables;

// The steps of a creation, a level-up or a dual-classing. The main panel shows GENDER, RACE, CLASS, ALIGNMENT,
// ABILITIES, SKILLS, APPEARANCE and NAME as the next thing to choose; the others are the sub-menus between them.
enum CScreenCreateCharStep : int32_t {
    STEP_GENDER = 0,
    STEP_PORTRAIT = 1,
    STEP_CUSTOM_PORTRAIT = 2,
    STEP_RACE = 3,
    STEP_CLASS = 4,
    STEP_MULTICLASS = 5,
    STEP_KIT = 6,
    STEP_ALIGNMENT = 7,
    STEP_ABILITIES = 8,
    STEP_SKILLS = 9,
    STEP_HATED_RACE = 10,
    STEP_CHOOSE_MAGE_SPELLS = 11,
    STEP_MEMORIZE_MAGE = 12,
    STEP_MEMORIZE_PRIEST = 13,
    STEP_PROFICIENCIES = 14,
    STEP_APPEARANCE = 15,
    STEP_SOUNDS = 16,
    STEP_NAME = 17,
    STEP_COMPLETE = 18,  // every step past the name: all choices are made
    STEP_IMPORT = 19,
    STEP_EXPORT = 20,
    STEP_BIOGRAPHY = 21,
    STEP_PREMADE = 22,
    STEP_CONFIRM = 23,  // the question about a level-up or a dual-classing
    STEP_DUAL_CLASS = 24,
    STEP_DUAL_CLASS_PROFICIENCIES = 25,
    STEP_DUAL_CLASS_MAGE_SPELLS = 26,
    STEP_DUAL_CLASS_CONFIRM = 27,
    STEP_LEVEL_UP_PROFICIENCIES = 28,
    STEP_HIGH_LEVEL_ABILITIES = 29,
    STEP_LAST = STEP_HIGH_LEVEL_ABILITIES,
};

class CScreenCreateChar : public CScreenFrame {
public:
    // How a creation began: the value of GetEngineState.
    enum Mode : int32_t {
        MODE_IDLE = 0,
        MODE_NEW_GAME = 1,  // the protagonist of a new single-player game, in slot 0
        MODE_MULTIPLAYER_UNUSED = 2,
        MODE_MULTIPLAYER = 3,  // for the local player's slot of a session
        MODE_PREGENERATE = 4,  // only to be exported to a file; no slot
        MODE_PARTY = 5,        // for one of the six slots of the party creation screen
        MODE_EDITING = 6,      // an existing party member, at one step
        MODE_IMPORT = 7,       // imported at the start, into slot 0
    };

    // The kinds of the question that the confirmation step asks.
    enum ErrorState : int32_t {
        ERROR_LEVEL_UP = 2,
        ERROR_DUAL_CLASS = 4,
        ERROR_LEVEL_UP_NO_WEAPON = 8,
        ERROR_DUAL_CLASS_NO_WEAPON = 9,
    };

    static constexpr const char* TOKEN_NUMBER = "number";
    static constexpr const char* TOKEN_MINIMUM = "MINIMUM";
    static constexpr const char* TOKEN_MAXIMUM = "MAXIMUM";
    // A kit value of none: the class itself.
    static constexpr uint32_t KIT_NONE = 0x4000;
    static constexpr int32_t SKILL_COUNT = 7;
    static constexpr int32_t ERROR_BUTTON_COUNT = 19;

    CScreenCreateChar();
    ~CScreenCreateChar() override;

    // ---- The engine (create_char_screen.cpp)

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineGameInit() override;
    int32_t GetEngineState() override { return m_nEngineState; }
    void TimerAsynchronousUpdate() override;
    void TimerSynchronousUpdate() override {}
    void CancelEngine() override {}

    // ---- Beginning and ending (create_char_screen.cpp)

    // Makes a new creature from the base creature at step 0; the caller then selects this screen.
    void StartCreateChar(int32_t slot, int32_t mode);
    // Opens a party member at step 1, 11, 24 or 28, and selects this screen.
    void StartEditing(int32_t objectId, int32_t step);
    // Engine mode 3: back to the main panel, to spend character points.
    void StartUpdateChar(CGameSprite* creature);
    void StopCreateChar();
    // Throws the creature being made away.
    void CancelCreateChar();
    // The same, but that the start copies, the slot, the mode and the slot's status stay.
    void DeleteCharacter();
    void OnPrerollCreateCharacter();
    void EnableMainPanel(int32_t) {}
    // Plays the error message's sound.
    void ResetErrorMessagePanel(CGameSprite* creature);
    // 16 or 17: what the import's experience rule makes of a character of a version before 32.
    static int32_t GetCharacterVersion(const CAIObjectType* type, const CDerivedStats* stats, const CRuleTables& rules);

    int32_t GetCurrentStep() const { return m_nCurrentStep; }
    // From the menus: the name goes into the creature past the name step, and out of it up to there.
    void SetCurrentStep(int32_t step);
    bool IsChargenComplete() const { return m_nCurrentStep > STEP_NAME; }
    // With the debug option and Ctrl, on the ability step: every ability at its best.
    void OnCheatyMcCheaterson();

    void SetErrorButtonText(int32_t index, uint32_t strref);
    uint32_t GetErrorButtonText(int32_t index) const;

    // ---- The main panel's summary (creation_summary.cpp)

    // The menus' `chargen.portrait` and `chargen.information`.
    void UpdateMainPanel(CGameSprite* creature);

    // ---- Gender, race, class, kit, alignment and hated race (identity_choices.cpp)

    void OnGenderSelectButtonClick(int32_t gender);
    void OnRaceSelectButtonClick(int32_t race);
    void OnClassSelectButtonClick(int32_t classId);
    void OnKitSelectButtonClick(int32_t row);
    void OnAlignmentSelectButtonClick(int32_t alignment);
    void OnRacialEnemySelectButtonClick(int32_t race);

    void ResetGenderPanel(CGameSprite* creature);
    void ResetRacePanel(CGameSprite* creature);
    void ResetClassPanel(CGameSprite* creature);
    void ResetKitPanel(CGameSprite*) {}
    void ResetAlignmentPanel(CGameSprite* creature);
    void ResetHatedRacePanel(CGameSprite* creature);
    void UpdateHelp() {}
    void UpdateRacePanel(CGameSprite* creature);
    void UpdateClassPanel(CGameSprite* creature);
    void UpdateKitPanel(CGameSprite* creature);
    void UpdateAlignmentPanel(CGameSprite* creature);
    void UpdateHatedRacePanel(CGameSprite* creature);
    // The class line or lines of the summary.
    CString UpdateClass(CGameSprite* creature);
    CString UpdateClassEntry(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit, uint8_t entryClass,
                             uint8_t activeClass, uint8_t shownClass, uint32_t flags);
    static uint32_t GetClassHelpText(uint8_t classId);
    void SetTopHatedRace(int32_t row) { m_nTopHatedRace = row; }

    // ---- Completing and accepting (completion.cpp)

    void CompleteCharacterInitialise(CGameSprite* creature);
    void CompleteCharacterClass(CGameSprite* creature);
    void CompleteCharacterWrapup(CGameSprite* creature);
    // Hands the creature over, as the mode says; -1 while no difficulty is chosen.
    void AcceptCharacter(int32_t difficulty);
    // The gold, the weapon choice and everything worn go. Answers the number of fist slots.
    int32_t RemoveItems(CGameSprite* creature);

    // ---- The step machine (step_transitions.cpp)

    void OnMenuButtonClick();
    void OnDoneButtonClick();
    void OnCancelButtonClick();
    void OnMainBackButtonClick();
    void OnMainCancelButtonClick();
    // Null stands for the creature being made.
    bool IsDoneButtonClickable(CGameSprite* creature);
    bool IsMainBackButtonClickable();

    // ---- Ability scores (ability_scores.cpp)

    void UpdateAbilitiesPanel(CGameSprite* creature);
    // Sets one ability's lowest and highest value from the race and class tables' columns.
    void SetAbilityLimits(CGameSprite* creature, const CString& minColumn, const CString& maxColumn,
                          const CString& modColumn, uint8_t& minimum, uint8_t& maximum);
    void ResetAbilities(CGameSprite* creature, int32_t roll);
    void CompleteCharacterAbilities(CGameSprite* creature);
    void OnAbilityReRollButtonClick();
    void OnAbilityStoreButtonClick();
    void OnAbilityRecallButtonClick();
    bool IsAbilityRecallButtonClickable();
    void OnAbilityPlusMinusButtonClick(int32_t ability, bool plus);
    void SetAbilityHelpInfo(int32_t ability);
    void OnPrerollCharacterPick(int32_t row);
    void OnPrerollCancelButtonClick();

    // ---- Proficiencies and thief skills (proficiencies.cpp)

    void ResetProficienciesPanel(CGameSprite* creature);
    void UpdateProficienciesPanel(CGameSprite* creature);
    void ResetDualClassProficienciesPanel(CGameSprite* creature);
    void OnResetSkills(CGameSprite* creature);
    void CompleteCharacterSkills(CGameSprite* creature);
    void OnProficiencyPlusMinusButtonClick(int32_t proficiency, bool plus);
    bool IsThiefSkillPlusMinusButtonClickable();
    void OnThiefSkillPlusMinusButtonClick(int32_t skill, bool plus);

    // ---- Spells (spell_choice.cpp)

    // The spells of a specialist's own school that each level must have, one byte a level.
    static constexpr std::array<uint8_t, 9> SPECIALIST_MAGE_BONUS_SPELLS = {1, 1, 1, 1, 1, 1, 1, 1, 1};

    void ResetSpellTables(CGameSprite* creature);
    void ResetChooseMagePanel(CGameSprite* creature);
    void UpdateChooseMagePanel(CGameSprite* creature);
    void AddChosenSpellsToKnown(CGameSprite* creature);
    void ResetMemorizeMagePanel(CGameSprite* creature);
    void UpdateMemorizeMagePanel(CGameSprite* creature);
    void ResetMemorizePriestPanel(CGameSprite* creature);
    void UpdateMemorizePriestPanel(CGameSprite* creature);
    void ShowNextSpellScreen(CGameSprite* creature);
    void CancelMemorizeSpells(CGameSprite* creature);
    int32_t GetShamanExtraSpells(CGameSprite* creature, int32_t level);
    void OnLearnMageSpellButtonClick(int32_t row);
    void OnMemorizeMageSpellButtonClick(int32_t row, int32_t change);
    void OnMemorizePriestSpellButtonClick(int32_t row, int32_t change);
    bool HasMoreMageLevels() const { return m_nSpellLevel < m_nHighestSpellLevel; }

    // ---- Level-up (level_up.cpp)

    // Raises a new character to the starting experience.
    void OnLevelUp(CGameSprite* creature, uint32_t startingExperience);
    void ResetLevelUpPanel(CGameSprite* creature);
    void LevelUp(CGameSprite* creature);
    void CancelLevelUp();

    // ---- High-level abilities (high_level_abilities.cpp)

    void CompleteCharacterHighLevelAbilities(CGameSprite* creature);
    void OnHLAButtonClick(int32_t row, int32_t change);
    void OnHighLevelAbilitiesButtonClick();
    bool IsHighLevelAbilitiesButtonClickable() const {
        return m_nProficiencyPointsLeft == 0 && m_nSkillPointsLeft == 0 && !m_bAbilitiesChosen;
    }
    void OnAdvancedButtonClick();
    bool IsAdvancedButtonClickable();

    // ---- Dual-classing (dual_class.cpp)

    void UpdateChooseDualClassPanel(CGameSprite* creature);
    // 0 fits; 1 and 3 ask first; 2 refuses.
    int32_t CheckCompatibleEquipment(uint8_t classId, uint8_t active, uint8_t inactive, int32_t formerUsable,
                                     uint32_t creatureFlags, uint32_t kit);
    void RemoveAbilities(CGameSprite* creature, int32_t newClass, int32_t reAddAbilities);
    void MakeDualClass(CGameSprite* creature, uint8_t newClass);

    // ---- Portraits, sounds, name and biography (appearance.cpp)

    void ShowPortraitPanel();
    // The current portrait with that size letter; empty when the creature does not resolve.
    CString GetCurrentPortrait(CGameSprite* creature, char size);
    void IncCurrentPortrait(CGameSprite* creature);
    void DecCurrentPortrait(CGameSprite* creature);
    void ResetCustomSoundsPanel(CGameSprite* creature);
    void CompleteCharacterSounds(CGameSprite* creature);
    void ResetNamePanel(CGameSprite* creature);
    void OnSoundItemSelect(int32_t row);
    void OnPlayButtonClick();
    void OnBiographyButtonClick();

    // ---- Import and export (import_export.cpp)

    // Takes the characters of a saved game, by the path of its folder.
    void ImportGame(const CString& path);
    void ImportCharacter(const CString& name);
    void OnImportCharacterButtonClick();
    void OnImportSaveButtonClick();
    void OnImportCharacterFileButtonClick();
    void OnCharacterImportItemSelect(int32_t index);
    void OnCharacterExportItemSelect(int32_t index);
    int32_t GetImportState() const { return m_nImportSource; }
    // A typed name as the file name of a character: trimmed, cut to eight, safe characters, no device's name.
    static CString MakeExportName(const CString& typed);

    // ---- State: the step, the creature and its slot

    C2DArray m_tKitTable;  // of the present class and race
    CImportGame m_cImportGame;
    int32_t m_nCurrentStep = STEP_GENDER;
    int32_t m_nBioReturnStep = STEP_GENDER;
    int32_t m_nCharacterId = -1;  // the creature being made or edited, found anew on every use
    int32_t m_nEngineState = MODE_IDLE;
    int32_t m_nCharacterSlot = 0;  // -1 for none
    // Which page the load screen's import left open.
    int32_t m_nCurrentPanel = 0;

    // ---- State: counters of the open panel

    int32_t m_nProficiencyPointsLeft = 0;
    int32_t m_nExtraAbilityPoints = 0;  // the menus' `chargen.extraAbilityPoints`
    int32_t m_nSpellsLeft = 0;
    int32_t m_nSkillPointsLeft = 0;
    std::array<int32_t, SKILL_COUNT> m_nBaseSkills{};
    std::array<int32_t, SKILL_COUNT> m_nSkillFloors = {-1, -1, -1, -1, -1, -1, -1};
    int32_t m_nMaxProficiency = 0;
    int32_t m_nTopHatedRace = 0;
    uint16_t m_nHatedRaceCount = 0;
    int32_t m_nKitCount = 0;  // entries of `chargen.kit`

    // ---- State: abilities

    struct AbilityLimits {
        uint8_t strength = 0, strengthExtra = 0, dexterity = 0, constitution = 0, intelligence = 0, wisdom = 0,
                charisma = 0;
    };
    AbilityLimits m_minimums;
    AbilityLimits m_maximums;        // strengthExtra unused
    uint8_t m_nCharacterPoints = 0;  // engine mode 3
    uint8_t m_nLastAbilityHelp = 0;
    uint8_t m_nLastHelpShown = 0;
    // The roll kept by the Store button; 255 each and -1 while none is.
    std::array<uint8_t, 7> m_storedAbilities = {255, 255, 255, 255, 255, 255, 255};
    int32_t m_nStoredAbilityTotal = -1;

    // ---- State: portraits, sounds and files

    std::unique_ptr<CStringList> m_pPortraits;
    CStringList::iterator m_portraitPosition;
    // The chosen large and small custom pictures, -1 for none, and the list they were chosen from.
    int32_t m_nCustomLargePortrait = -1;
    int32_t m_nCustomSmallPortrait = -1;
    std::unique_ptr<CStringList> m_pCustomPortraits;
    int32_t m_nSoundIndex = -1;
    int32_t m_nCustomSoundLetter = 'a';
    std::unique_ptr<CStringList> m_pSounds;
    // The character files of the import and export panels, and the chosen row, -1 for none.
    int32_t m_nImportExportIndex = -1;
    std::unique_ptr<CStringList> m_pImportExportList;
    CVidFont m_headingFont;
    CVidFont m_textFont;
    CVidFont m_toolFont;

    // ---- State: level-up and dual-classing

    // A new character as it was before OnLevelUp raised it to the starting experience.
    std::unique_ptr<CCreatureFileHeader> m_pStartHeader;
    std::unique_ptr<CDerivedStats> m_pStartStats;
    int32_t m_nSavedConBonus = 0;
    uint8_t m_nSpellLevel = 1;  // being picked
    uint8_t m_nHighestSpellLevel = 1;
    std::vector<int32_t> m_pProficiencyFloors;
    std::unique_ptr<CCreatureFileHeader> m_pSavedHeader;  // before a level-up
    std::unique_ptr<CDerivedStats> m_pSavedStats;
    std::unique_ptr<CGameAbilityList> m_pHLAList;
    int32_t m_nHLAsToPick = 0;
    int32_t m_nHLALevel = 0;
    bool m_bAbilitiesChosen = false;
    std::array<uint8_t, 24> m_nSelectedHLAs{};
    int32_t m_nSelectedHLACount = 0;
    int32_t m_nDualClassTarget = 0;  // 0 for none
    uint32_t m_nClassKit = 0;
    int16_t m_nSpecialistSpellsPicked = 0;
    int16_t m_nSpecialistSpellsMemorized = 0;

    // ---- State: import

    uint16_t m_nImportedHitPoints = 0;  // not 0 marks the character as imported
    int16_t m_nImportedValue = 0;
    uint8_t m_nKitClass = 0;  // for an imported dual-classed character, the class whose kits are offered
    uint32_t m_nKitClassKit = KIT_NONE;
    int32_t m_bFormerClassUsable = 0;
    uint8_t m_nImportVersion = 0;  // 32 and above: of the expansion
    int32_t m_nImportSource = 0;   // 0 when not importing
    int32_t m_nExpansionUpgradeGold = 0;
    int32_t m_nExpansionUpgradeExperience = 0;
    CString m_sImportedFileName;

    // ---- State: the confirmation popup

    int32_t m_nErrorState = 0;
    uint32_t m_nErrorMessage = 0;
    int32_t m_nErrorButtons = 0;
    std::array<uint32_t, ERROR_BUTTON_COUNT> m_errorButtonTexts{};

    // Ctrl, Shift and Caps Lock are the frame's.

private:
    // The creature being made, or null.
    CGameSprite* Creature() const;
    void FreeStartCopies();
    // Deletes the creature from the registry, with its skills reset.
    void DestroyCreature();
    // What AcceptCharacter does by mode: the new game begins, or the export panel opens.
    void StartNewGame(CGameSprite* creature);
    void OfferExport();

    // Steps of the step machine (step_transitions.cpp).
    void ReadCustomPortraitChoice();
    int16_t SpecialistBonus() const;
    void OpenSkillsAndProficiencies(CGameSprite* creature);
    bool TakeChosenPortrait(CGameSprite* creature);
    void TakeCustomPortrait(CGameSprite* creature);
    void AfterPortrait(CGameSprite* creature);
    void SkillsDone(CGameSprite* creature);
    void OpenHatedRacePanel(CGameSprite* creature);
    void NextMageSpellLevel(CGameSprite* creature);
    void NextMageMemorizationLevel(CGameSprite* creature);
    void NextPriestMemorizationLevel(CGameSprite* creature);
    void OpenPriestMemorization(CGameSprite* creature);
    void OpenMageSpellChoice(CGameSprite* creature);
    bool AfterProficiencies(CGameSprite* creature);
    void TakeChosenSounds(CGameSprite* creature);
    void EndSoundPreview();
    void AfterImport();
    void StoreBiography(CGameSprite* creature);
    void CommitLevelUp(CGameSprite* creature);
    void AfterDualClassProficiencies(CGameSprite* creature);
    void ConfirmDualClass(CGameSprite* creature);
    void ConfirmLevelUp(CGameSprite* creature);
    void CommitDualClass(CGameSprite* creature);
};
