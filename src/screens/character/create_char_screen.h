// Character creation, as a step machine over its menus.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/tavosh_engine.h"
#include "foundation/string.h"
#include "world/game/import_game.h"

class CAIObjectType;
class CDerivedStats;
class CGameSprite;
class CRuleTables;

class CScreenCreateChar : public CTavoshEngine {
public:
    // Begins a character for that character slot (-1 for one kept for later), in one of the ways of beginning.
    void StartCreateChar(int32_t slot, int32_t mode);
    // Opens a party member at one step, for its portrait, its spells after a level-up, its proficiencies or its
    // second class.
    void StartEditing(int32_t objectId, int32_t step);

    int32_t m_nCharacterId = -1;  // the creature being made or edited

    int32_t m_nCurrentPanel = 0;

    // ---- The creation run, which the steps share

    int32_t m_nCurrentStep = 0;
    int32_t m_nEngineState = 0;    // how the creation began: GetEngineState
    int32_t m_nCharacterSlot = 0;  // the party slot that it fills; -1 for none
    // The maximum hit points of an imported character, which it keeps; not 0 marks the character as imported.
    uint16_t m_nImportedHitPoints = 0;
    // An imported dual-classed character's former class, whose kits are offered, and its kit; 0 is the creature's
    // own class.
    uint8_t m_nKitClass = 0;
    uint32_t m_nKitClassKit = 0x4000;
    bool m_bFormerClassUsable = false;

    void UpdateMainPanel(CGameSprite* creature);
    void OnDoneButtonClick();
    void AcceptCharacter(int32_t difficulty);
    void CompleteCharacterInitialise(CGameSprite* creature);
    void CompleteCharacterClass(CGameSprite* creature);
    void CompleteCharacterWrapup(CGameSprite* creature);
    // Takes the gold and unequips every item; answers the number of fist slots.
    int32_t RemoveItems(CGameSprite* creature);
    void OnResetSkills(CGameSprite* creature);
    void CompleteCharacterAbilities(CGameSprite* creature);
    void CompleteCharacterSkills(CGameSprite* creature);
    // The list of character files to take one from, in `character_select`.
    void ResetPrerollPanel();
    // An imported dual-classed character keeps one class.
    void MakeSingleClass(CGameSprite* creature);

    // ---- Portraits, voice, name and biography (create_char_looks.cpp)

    // The steps of these panels.
    static constexpr int32_t STEP_BIOGRAPHY = 21;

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

    std::unique_ptr<std::vector<CString>> m_pSounds;
    int32_t m_nSoundIndex = 0;
    int32_t m_nCustomSoundLetter = 'a';
    // The portraits that the portrait step offers, and the one shown.
    std::unique_ptr<std::vector<CString>> m_pPortraits;
    size_t m_nPortrait = 0;
    // Where the biography panel leads back to.
    int32_t m_nBioReturnStep = 0;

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
    // 16 or 17: which of the first game's caps an imported character of a file before the second game's takes.
    static int32_t GetCharacterVersion(const CAIObjectType* type, const CDerivedStats* stats, const CRuleTables& rules);

    int32_t m_nImportSource = IMPORT_CHARACTER_FILES;
    CImportGame m_cImportGame;
    // The version of the saved game or the character file that the character came from.
    int32_t m_nImportGameVersion = 0;
    // The names of the character files or of a saved game's characters, and the chosen one (-1 for none).
    std::unique_ptr<std::vector<CString>> m_pImportExport;
    int32_t m_nImportExportIndex = -1;
    // The rule of the imported character's experience: 16, 17, 32 or 33.
    uint8_t m_nImportVersion = 0;
    // The constitution hit-point bonus that the imported character had been granted.
    int16_t m_nImportedConBonus = 0;
    // What the character is owed when the party is brought up to the expansion: whether, and the experience.
    int32_t m_nExpansionUpgrade = 0;
    int32_t m_nExpansionUpgradeExperience = 0;

private:
    void ForgetFirstGameTraining(CGameSprite& creature);
    // One entry on, or back, past the medium pictures of a pair whose large one is in the list as well.
    void StepPortrait(int direction);
};
