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
#include <optional>
#include <vector>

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
class CGameEffect;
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

    // ---- The step machine (the step_*.cpp files)

    void OnMenuButtonClick();
    void OnDoneButtonClick();
    void OnCancelButtonClick();
    void OnMainBackButtonClick();
    void OnMainCancelButtonClick();
    // Null stands for the creature being made.
    bool IsDoneButtonClickable(CGameSprite* creature);
    bool IsMainBackButtonClickable();

    // ---- Ability scores (ability_scores.cpp). Abilities are numbered as the menus number them: 1 strength to 6
    // charisma.

    static int32_t RollDice(int32_t sides, int32_t count, int32_t dropLowest);
    // One roll of one ability by its three columns; true when the rules accept it. The score and the bounds are
    // written in every case.
    bool ResetAbility(const CGameSprite& character, const char* minColumn, const char* maxColumn, const char* modColumn,
                      uint8_t& score, uint8_t& minimum, uint8_t& maximum) const;
    void SetAbilityLimits(const CGameSprite& character, const char* minColumn, const char* maxColumn,
                          const char* modColumn, uint8_t& minimum, uint8_t& maximum) const;
    void ResetAbilities(CGameSprite& character, bool force);
    void ResetAbilitiesPanel(CGameSprite& character);
    void UpdateAbilitiesPanel(CGameSprite& character);
    void OnAbilityReRollButtonClick();
    void OnAbilityStoreButtonClick();
    bool IsAbilityRecallButtonClickable() const;
    void OnAbilityRecallButtonClick();
    void StoreMemoryAbilities(uint8_t strength, uint8_t strengthExtra, uint8_t dexterity, uint8_t constitution,
                              uint8_t intelligence, uint8_t wisdom, uint8_t charisma, int32_t pool);
    // Copies what is stored, leaving the rest as it is, and answers the stored pool.
    int32_t RecallMemoryAbilities(uint8_t& strength, uint8_t& strengthExtra, uint8_t& dexterity, uint8_t& constitution,
                                  uint8_t& intelligence, uint8_t& wisdom, uint8_t& charisma, int32_t& pool) const;
    void ClearMemoryAbilities();
    bool IsClearMemoryAbilities() const;
    void OnAbilityPlusMinusButtonClick(int32_t ability, bool plus);
    void SetAbilityHelpInfo(int32_t ability);
    // Hit points, saving throws and spell slots from the final scores.
    void CompleteCharacterAbilities(CGameSprite& character);

    // ---- Ready-made characters (preroll_list.cpp)

    // Rows of the list of ready-made characters that the menu shows at once.
    static constexpr int32_t PREROLL_SLOTS = 3;

    void ResetPrerollPanel();
    int32_t ChangePrerollIndex(int32_t delta);
    void OnPrerollCharacterPick(int32_t row);
    void OnPrerollCancelButtonClick();

    // ---- Proficiencies and thief skills (proficiency_panel.cpp, character_skills.cpp, companion_rules.cpp). Skills
    // are numbered 0 pick pockets, 1 open locks, 2 find traps, 3 move silently, 4 hide in shadows, 5 detect illusion,
    // 6 set traps, 7 stealth.

    void ResetProficienciesPanel(CGameSprite& character);
    void ResetDualClassProficienciesPanel(CGameSprite& character);
    void UpdateProficienciesPanel(CGameSprite& character);
    void OnProficiencyPlusMinusButtonClick(int32_t proficiency, bool plus);
    static CString UpdateProficiency(int32_t count, uint32_t strref);
    bool IsThiefSkillPlusMinusButtonClickable();
    void OnThiefSkillPlusMinusButtonClick(int32_t skill, bool plus);
    void GetBaseSkillPoints(int32_t& pickPockets, int32_t& openLocks, int32_t& findTraps, int32_t& moveSilently,
                            int32_t& hideInShadows, int32_t& detectIllusion, int32_t& setTraps) const;
    int32_t GetStoredSkill(uint8_t skill) const;
    // Strips the character when its creation is given up.
    void OnResetSkills(CGameSprite* character);
    // Equipment, powers and class abilities of a finished character.
    void CompleteCharacterSkills(CGameSprite& character);
    // Engine mode 3: what two companions gain at a level-up.
    void HandleVossmirNPCs(CGameSprite& character, const CDerivedStats& before, const CDerivedStats& after);
    bool HandleVezeriWeaponChange(CGameSprite& character, const CDerivedStats& before, const CDerivedStats& after);
    bool PerformVezeriWeaponChange(CGameSprite& character, int32_t moraleKind, int32_t stage);

    // ---- Spells (spell_steps.cpp, spell_choice.cpp, spell_memorisation.cpp)

    // By spell level, from the first.
    static constexpr std::array<int32_t, 9> BARD_STARTING_SPELLS_PER_LEVEL = {6, 5, 4, 4, 3, 3, 2, 1, 1};
    // The spells of a specialist's own school that each level must have.
    static constexpr std::array<int32_t, 9> SPECIALIST_MAGE_BONUS_SPELLS = {1, 1, 1, 1, 1, 1, 1, 1, 1};

    // The spell entry that the tables hold, on top of the Lua stack.
    static void pushSpell(const CResRef& resref, uint32_t name, uint32_t description, bool hidden, const CResRef& icon,
                          const CResRef& groundIcon, bool autopick, bool specialist, bool known);
    void ResetSpellTables(CGameSprite& character);
    static int32_t GetMageExtraSpells(const CScreenCreateChar& screen, const CGameSprite& character);
    static int32_t GetSorcExtraSpells(const CScreenCreateChar& screen, const CGameSprite& character);
    static int32_t GetShamanExtraSpells(const CScreenCreateChar& screen, const CGameSprite& character);
    void ResetChooseMagePanel(CGameSprite& character);
    void UpdateChooseMagePanel(CGameSprite& character);
    void OnLearnMageSpellButtonClick(int32_t row);
    void AddChosenSpellsToKnown(CGameSprite& character);
    void ShowNextSpellScreen(CGameSprite& character);
    bool MageSchoolSpellsAvailable(uint8_t spellLevel, const CGameSprite& character) const;
    void ResetMemorizeMagePanel(CGameSprite& character);
    void ResetMemorizePriestPanel(CGameSprite& character);
    void UpdateMemorizeMagePanel(CGameSprite& character);
    void UpdateMemorizePriestPanel(CGameSprite& character);
    void OnMemorizeMageSpellButtonClick(int32_t row, int32_t delta);
    void OnMemorizePriestSpellButtonClick(int32_t row, int32_t delta);
    // Memorisations are made on the character as they are clicked: nothing is left to write.
    void AddChosenSpellsToMemorized(CGameSprite& character);
    void AutoPickMageSpells();
    bool CancelMemorizeSpells();
    bool HasMoreMageLevels() const { return m_nSpellLevel < m_nLastSpellLevel; }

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
    static constexpr int32_t MOST_SELECTED_HLAS = 24;
    int32_t UpdateHighLevelAbilitiesPanel(CGameSprite* creature);
    // Whether a row may be added now.
    int32_t CheckAbilityEnabled(CGameSprite* creature, const CAbilityData* row);
    // Whether and how often the creature's markers of granted abilities, and the rows chosen now, hold the code.
    int32_t AbilityExistsInEffectList(CGameSprite* creature, const CString& code);
    int32_t AbilityCountInEffectList(CGameSprite* creature, const CString& code);
    int32_t ExistsInSelectedList(const CString& code);
    int32_t CountInSelectedList(const CString& code);
    int32_t AbilityCount(CGameSprite* creature, const CString& code);
    void AddSelectedAbility(uint8_t index);
    void RemoveSelectedAbility(uint8_t index);
    // Forgets the rows and the choice of a level-up that does not go ahead.
    void DropHighLevelAbilities();

    // ---- Dual-classing (dual_class.cpp, equipment_checks.cpp)

    static constexpr const char* DUAL_CLASS_SUBCLASSES[] = {"FIGHTER", "CLERIC", "MAGE", "THIEF", "DRUID", "RANGER"};
    static int32_t GetDualClassCount();
    void ResetDualClassChooseMagePanel(CGameSprite* creature);
    void UpdateChooseDualClassPanel(CGameSprite* creature);
    // 0 fits; 1 and 3 ask first; 2 refuses.
    int32_t CheckCompatibleEquipment(uint8_t classId, uint8_t active, uint8_t inactive, int32_t formerUsable,
                                     uint32_t creatureFlags, uint32_t kit);
    void RemoveAbilities(CGameSprite* creature, int32_t newClass, int32_t reAddAbilities);
    void MakeDualClass(CGameSprite* creature, uint8_t newClass);
    // An imported dual-classed character back to the one class that its flags mark.
    void MakeSingleClass(CGameSprite* creature);
    // On the character being edited. Results: 0 fine, 1 an item comes off, 2 an item would have to come off but
    // cannot, 3 a quick-weapon slot that goes holds an item that comes off.
    int32_t CheckCompatibleSlot(int32_t slot, uint8_t classId, uint8_t active, uint8_t inactive, int32_t formerUsable,
                                uint32_t creatureFlags, uint32_t kit);
    void CheckDropSlot(int32_t slot);
    void CheckDropEquipment();

    // ---- Portraits, voice, name and biography (create_char_looks.cpp)

    void ResetCustomSoundsPanel(CGameSprite* creature);
    void ResetNamePanel(CGameSprite* creature);
    void OnSoundItemSelect(int32_t row);
    void OnPlayButtonClick();
    // The voice's lines, and a biography of its own for a character that has none.
    void CompleteCharacterSounds(CGameSprite* creature);
    void ShowPortraitPanel();
    // A null creature stands for the one being made. The letter is the size: "L", "M" or "S".
    CString GetCurrentPortrait(CGameSprite* creature, char letter);
    void IncCurrentPortrait(CGameSprite* creature);
    void DecCurrentPortrait(CGameSprite* creature);
    void OnBiographyButtonClick();

    // ---- Import and export (create_char_import.cpp)

    // Where a character is imported from (m_nImportSource).
    enum ImportSource : int32_t {
        IMPORT_CHARACTER_FILES = 0,
        IMPORT_SAVED_GAME = 1,
        IMPORT_LOADED_GAME = 2,
        IMPORT_SAVED_GAME_AGAIN = 3,  // as 1, until the load screen has been opened
        IMPORT_SAVED_GAME_FOR_PARTY = 4,
    };

    void OnImportCharacterButtonClick();
    void OnImportCharacterFileButtonClick();
    void OnImportSaveButtonClick();
    void OnCharacterExportItemSelect(int32_t row);
    void OnCharacterImportItemSelect(int32_t row);
    int32_t GetImportState() const { return m_nImportSource; }
    void ResetImportPanel(CGameSprite* creature);
    // The load screen's pick of a saved game to import from, by the path of its folder.
    void ImportGame(const CString& path);
    // Replaces the character being made with the imported one; the one there stays when the import fails.
    void ImportCharacter(const CString& name);
    void ImportParty();

    // ---- State: the step, the creature and its slot

    C2DArray m_tKitTable;  // of the present class and race
    int32_t m_nCurrentStep = STEP_GENDER;
    int32_t m_nBioReturnStep = STEP_GENDER;
    int32_t m_nCharacterId = -1;  // the creature being made or edited, found anew on every use
    int32_t m_nEngineState = MODE_IDLE;
    int32_t m_nCharacterSlot = 0;  // -1 for none
    // The biography that the completion made up, under the slot's reference: while the slot still holds it, the next
    // completion makes it again.
    struct MadeUpBiography {
        int32_t creature = -1;
        CString text;

        bool IsOf(const CGameSprite& sprite, const CString& held) const;
    } m_madeUpBiography;
    // Which page the load screen's import left open.
    int32_t m_nCurrentPanel = 0;

    // ---- State: counters of the open panel

    int32_t m_nProficiencyPointsLeft = 0;  // `extraProficiencySlots`
    int32_t m_nExtraAbilityPoints = 0;     // the pool of points taken from abilities; `extraAbilityPoints`
    int32_t m_nSpellsLeft = 0;             // `extraSpells`
    int32_t m_nSkillPointsLeft = 0;        // `extraSkillPoints`
    // The skill values the skill panel starts from, by skill index.
    std::array<int32_t, SKILL_COUNT> m_nBaseSkills{};
    std::array<int32_t, SKILL_COUNT> m_nSkillFloors = {-1, -1, -1, -1, -1, -1, -1};  // -1: no floor
    int32_t m_nMaxProficiency = 0;  // the highest rank any proficiency may reach
    int32_t m_nTopHatedRace = 0;
    uint16_t m_nHatedRaceCount = 0;
    int32_t m_nKitCount = 0;  // entries of `chargen.kit`

    // ---- State: abilities

    struct AbilityLimits {
        std::array<uint8_t, 6> minimum{};  // by ability, from strength
        uint8_t minimumStrengthExtra = 0;  // engine mode 3
        std::array<uint8_t, 6> maximum{};
    };
    AbilityLimits m_abilityLimits;
    uint8_t m_nCharacterPoints = 0;  // engine mode 3
    // The Store button's roll. A value of NOT_STORED, and a pool below 0, hold nothing.
    static constexpr uint8_t NOT_STORED = 255;
    struct AbilityMemory {
        // Strength, exceptional strength, dexterity, constitution, intelligence, wisdom, charisma.
        std::array<uint8_t, 7> scores = {NOT_STORED, NOT_STORED, NOT_STORED, NOT_STORED,
                                         NOT_STORED, NOT_STORED, NOT_STORED};
        int32_t pool = -1;
    };
    AbilityMemory m_abilityMemory;
    // The bounds last handed to the talk table for the help text.
    uint8_t m_nHelpMinimum = 0;
    uint8_t m_nHelpMaximum = 0;
    // The ready-made characters on offer, the one taken and the first row shown.
    std::unique_ptr<CStringList> m_pPrerollList;
    int32_t m_nPrerollPickedId = -1;
    int32_t m_nPrerollTop = 0;

    // ---- State: portraits, sounds and files

    // The portraits that the portrait step offers, and the one shown.
    std::unique_ptr<std::vector<CString>> m_pPortraits;
    size_t m_nPortrait = 0;
    // The chosen large and small custom pictures, -1 for none, and the list they were chosen from.
    int32_t m_nCustomLargePortrait = -1;
    int32_t m_nCustomSmallPortrait = -1;
    std::unique_ptr<CStringList> m_pCustomPortraits;
    // The sound sets offered, the chosen one (-1 for none) and the letter of the next line to preview.
    std::unique_ptr<std::vector<CString>> m_pSounds;
    int32_t m_nSoundIndex = -1;
    int32_t m_nCustomSoundLetter = 'a';
    // The names of the character files or of a saved game's characters, and the chosen one (-1 for none).
    std::unique_ptr<std::vector<CString>> m_pImportExport;
    int32_t m_nImportExportIndex = -1;
    CVidFont m_headingFont;
    CVidFont m_textFont;
    CVidFont m_toolFont;

    // ---- State: level-up and dual-classing

    // A new character as it was before OnLevelUp raised it to the starting experience.
    std::unique_ptr<CCreatureFileHeader> m_pStartHeader;
    std::unique_ptr<CDerivedStats> m_pStartStats;
    // The constitution's hit points as OnLevelUp found them, kept apart from the level-up's own: that one is cleared
    // when the level is taken, and a second OnLevelUp that put it back would grant those hit points again.
    int32_t m_nStartConBonus = 0;
    int32_t m_nSavedConBonus = 0;
    std::vector<int32_t> m_pProficiencyFloors;  // by row of the proficiency table, as a level-up began
    CStringList m_pLevelUpInfo;
    // The character as a level-up found it.
    std::unique_ptr<CCreatureFileHeader> m_pSavedHeader;
    std::unique_ptr<CDerivedStats> m_pSavedStats;
    // Spell slots as the level-up found them, by spell level from the first; none where the level had no record.
    std::array<std::optional<CCreatureFileMemorizedSpellLevel>, 7> m_nSavedMaxPriest{};
    std::array<std::optional<CCreatureFileMemorizedSpellLevel>, 9> m_nSavedMaxMage{};
    // The proficiency effects as the level-up found them, with the value each held; the others came with it.
    std::vector<std::pair<const CGameEffect*, int32_t>> m_savedProficiencyEffects;
    bool m_bClassReactivated = false;  // the former class of a dual class came back with this level-up
    std::unique_ptr<CGameAbilityList> m_pHLAList;
    int32_t m_nHLAsToPick = 0;
    int32_t m_nHLALevel = 0;
    bool m_bAbilitiesChosen = false;
    std::array<uint8_t, 24> m_nSelectedHLAs{};
    int32_t m_nSelectedHLACount = 0;
    int32_t m_nDualClassTarget = 0;  // 0 for none

    // ---- State: spells

    uint8_t m_nSpellLevel = 1;      // being picked, from 1
    uint8_t m_nLastSpellLevel = 1;  // the highest with choices in this pass
    int16_t m_nSchoolSpellsLearnt = 0;
    int16_t m_nSchoolSpellsMemorized = 0;
    // The kit value of the chosen class, from the rules; 0x4000 for a dual-class target.
    uint32_t m_nClassKit = 0;
    int32_t m_nStoredSpellCount = 0;
    std::array<uint32_t, 2> m_spellHelpTexts{};
    // The wizard or priest level before a level-up, which the spell steps compare with.
    uint8_t m_nSpellStartLevel = 0;

    // ---- State: import

    // The maximum hit points of an imported character, which it keeps; not 0 marks the character as imported.
    uint16_t m_nImportedHitPoints = 0;
    // The constitution hit-point bonus that the imported character had been granted.
    int16_t m_nImportedConBonus = 0;
    // An imported dual-classed character's former class, whose kits are offered, and its kit; 0 is the creature's
    // own class.
    uint8_t m_nKitClass = 0;
    uint32_t m_nKitClassKit = KIT_NONE;
    int32_t m_bFormerClassUsable = 0;
    // The rule of the imported character's experience: 16, 17, 32 or 33; 32 and above are of the expansion.
    uint8_t m_nImportVersion = 0;
    int32_t m_nImportSource = IMPORT_CHARACTER_FILES;
    CImportGame m_cImportGame;
    // The version of the saved game or the character file that the character came from.
    int32_t m_nImportGameVersion = 0;
    // What the character is owed when the party is brought up to the expansion: whether, and the experience.
    int32_t m_nExpansionUpgrade = 0;
    int32_t m_nExpansionUpgradeExperience = 0;
    CString m_sImportedFileName;

    // ---- State: the confirmation popup

    int32_t m_nErrorState = 0;
    uint32_t m_nErrorMessage = 0;
    int32_t m_nErrorButtons = 0;
    std::array<uint32_t, ERROR_BUTTON_COUNT> m_errorButtonTexts{};

    // Ctrl, Shift and Caps Lock are the frame's.

private:
    // The thief skills that the rule tables give a character before any point is spent.
    static void GiveBaseThiefSkills(CCreatureFileHeader& file);
    // The creature being made, or null.
    CGameSprite* Creature() const;
    void FreeStartCopies();
    // Deletes the creature from the registry, with its skills reset.
    void DestroyCreature();
    // What AcceptCharacter does by mode: the new game begins, or the export panel opens.
    void StartNewGame(CGameSprite* creature);
    void OfferExport();

    // Steps of the step machine (the step_*.cpp files).
    void ReadCustomPortraitChoice();
    int16_t SpecialistBonus() const;
    void OpenSkillsAndProficiencies(CGameSprite* creature);
    bool TakeChosenPortrait(CGameSprite* creature);
    void TakeCustomPortrait(CGameSprite* creature);
    bool ReturnPortraitToRecord(CGameSprite* creature);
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

    // Steps of an import (create_char_import.cpp).
    void ForgetFirstGameTraining(CGameSprite& creature);
    // One entry on, or back, past the medium pictures of a pair whose large one is in the list as well.
    void StepPortrait(int direction);
};

// The engine string that tells of a dual-class target; -1 for a class that is none.
int32_t GetDualClassHelpString(int32_t classId);
