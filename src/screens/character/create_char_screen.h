// Character creation, as a step machine over its menus.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/tavosh_engine.h"
#include "foundation/containers.h"
#include "world/creature/creature_records.h"
#include "world/creature/derived_stats.h"

class CGameSprite;

class CScreenCreateChar : public CTavoshEngine {
public:
    // Takes the characters of a saved game, by the path of its folder.
    void ImportGame(const CString& path);
    // Begins a character for that character slot (-1 for one kept for later), in one of the ways of beginning.
    void StartCreateChar(int32_t slot, int32_t mode);
    // Opens the taking of a character from a saved game.
    void OnImportSaveButtonClick();
    // The choice in the list of characters that may be imported.
    void OnCharacterImportItemSelect(int32_t index);
    // Opens a party member at one step, for its portrait, its spells after a level-up, its proficiencies or its
    // second class.
    void StartEditing(int32_t objectId, int32_t step);

    // ---- Of the step machine and its neighbours, which the ability, proficiency and spell steps call

    // Discards the character being made.
    void CancelCreateChar();
    // The summary of the main panel.
    void UpdateMainPanel(CGameSprite* sprite);
    // The step's Done.
    void OnDoneButtonClick();
    // Takes an imported character's gold and unequips its items; answers the number of fist slots.
    int32_t RemoveItems(CGameSprite* creature);
    // The character file of that name as the character being made.
    void ImportCharacter(const CString& name);

    int32_t m_nCurrentStep = 0;
    int32_t m_nEngineState = 0;    // the creation mode
    int32_t m_nCharacterSlot = 0;  // the party slot it is made for, -1 for none
    CString m_sImportedFileName;   // the character file being imported
    int32_t m_nCharacterId = -1;   // the creature being made or edited

    int32_t m_nCurrentPanel = 0;

    // ==== Abilities, proficiencies, thief skills and spells (ability_scores.cpp, preroll_list.cpp,
    // proficiency_panel.cpp, character_skills.cpp, companion_rules.cpp, spell_tables.cpp, spell_choice.cpp,
    // spell_memorisation.cpp)

    // Tokens of the talk table: the count that the spell and skill panels show, and an ability's bounds.
    static constexpr const char* TOKEN_NUMBER = "number";
    static constexpr const char* TOKEN_MINIMUM = "MINIMUM";
    static constexpr const char* TOKEN_MAXIMUM = "MAXIMUM";
    // Rows of the list of ready-made characters that the menu shows at once.
    static constexpr int32_t PREROLL_SLOTS = 3;
    // By spell level, from the first.
    static constexpr std::array<int32_t, 9> BARD_STARTING_SPELLS_PER_LEVEL = {6, 5, 4, 4, 3, 3, 2, 1, 1};
    static constexpr std::array<int32_t, 9> SPECIALIST_MAGE_BONUS_SPELLS = {1, 1, 1, 1, 1, 1, 1, 1, 1};

    // -- Ability scores. Abilities are numbered as the menus number them: 1 strength to 6 charisma.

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

    // -- Ready-made characters

    void ResetPrerollPanel();
    int32_t ChangePrerollIndex(int32_t delta);
    void OnPrerollCharacterPick(int32_t row);
    void OnPrerollCancelButtonClick();

    // -- Proficiencies and thief skills. Skills are numbered 0 pick pockets, 1 open locks, 2 find traps, 3 move
    // silently, 4 hide in shadows, 5 detect illusion, 6 set traps, 7 stealth.

    static constexpr int32_t SKILL_COUNT = 7;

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

    // -- Spells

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

    // -- Their state

    int32_t m_nExtraAbilityPoints = 0;  // the pool of points taken from abilities; `extraAbilityPoints`
    struct AbilityLimits {
        std::array<uint8_t, 6> minimum{};  // by ability, from strength
        uint8_t minimumStrengthExtra = 0;  // engine mode 3
        std::array<uint8_t, 6> maximum{};
    };
    AbilityLimits m_abilityLimits;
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
    std::unique_ptr<CStringList> m_pPrerollList;
    int32_t m_nPrerollPickedId = -1;
    int32_t m_nPrerollTop = 0;

    int32_t m_nProficiencyPointsLeft = 0;  // `extraProficiencySlots`
    uint8_t m_nMaxProficiency = 0;
    int32_t m_nSkillPointsLeft = 0;  // `extraSkillPoints`
    std::array<int32_t, SKILL_COUNT> m_nBaseSkills{};
    std::array<int32_t, SKILL_COUNT> m_nSkillFloors = {-1, -1, -1, -1, -1, -1, -1};  // -1: no floor
    std::vector<int32_t> m_pProficiencyFloors;  // by row of the proficiency table, as a level-up began
    CStringList m_pLevelUpInfo;
    uint8_t m_nDualClassTarget = 0;
    uint8_t m_nKitClass = 0;  // the former class of an imported dual-classed character
    uint16_t m_nImportedHitPoints = 0;
    uint8_t m_nImportVersion = 0;
    bool m_bFormerClassUsable = false;
    // The character as a level-up found it.
    std::unique_ptr<CCreatureFileHeader> m_pSavedHeader;
    std::unique_ptr<CDerivedStats> m_pSavedStats;
    int32_t m_nSavedConBonus = 0;

    uint8_t m_nSpellLevel = 1;      // from 1
    uint8_t m_nLastSpellLevel = 1;  // the highest with choices in this pass
    int32_t m_nSpellsLeft = 0;      // `extraSpells`
    int16_t m_nSchoolSpellsLearnt = 0;
    int16_t m_nSchoolSpellsMemorized = 0;
    int32_t m_nClassKit = 0;  // the kit mask recorded with the class; 0x4000 for a dual-class target
    int32_t m_nStoredSpellCount = 0;
    std::array<uint32_t, 2> m_spellHelpTexts{};
    // The wizard or priest level before a level-up, which the spell steps compare with.
    uint8_t m_nSpellStartLevel = 0;
    // ==== End of abilities, proficiencies, thief skills and spells
};

// Finds the character being made and answers 0, whatever the text.
int32_t CScreenCreateChar_CheckSkillPoints(const CString& text);
