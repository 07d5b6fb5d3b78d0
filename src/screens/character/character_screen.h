// The character record: a party member's statistics over the running game, which the menus read from its Lua record,
// with the panels that choose its script, voice, looks and biography, its export, and the ways into level-up and
// dual-classing. The screen draws nothing of its own: it decides whom the menus show, what they may offer, and what a
// panel's Done or Cancel stores into the creature.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/string.h"
#include "res/res_ref.h"
#include "screens/ingame/screen_frame.h"
#include "video/vid_font.h"
#include "world/creature/creature_records.h"
#include "world/creature/derived_stats.h"

class CGameSprite;

class CScreenCharacter : public CScreenFrame {
public:
    // The token that a creature's record fills with the name of its favourite weapon.
    static constexpr const char* TOKEN_WEAPONNAME = "WEAPONNAME";

    // The number of options of the built-in script, counted from 1.
    static constexpr int32_t SMART_SCRIPT_LOCALS = 11;
    // The questions that OnErrorButtonClick answers.
    enum ErrorState : int32_t {
        ERROR_NONE = 0,
        ERROR_REST = 1,
        ERROR_OVERWRITE_EXPORT = 6,
        ERROR_RESUME_SPELL_PICKING = 7,
    };

    CScreenCharacter();
    ~CScreenCharacter() override;

    // ---- The engine (character_screen.cpp)

    void EngineActivated() override;
    void EngineDeactivated() override;
    void EngineGameInit() override;
    void EngineGameUninit() override;
    void TimerAsynchronousUpdate() override;
    void OnKeyDown(int count) override;
    void OnPortraitLClick(uint32_t portrait) override;
    void OnRestButtonClick() override;
    // The portrait, and the record when it is the shown character's.
    int32_t UpdateCharacterStatus(int32_t objectId) override;

    // ---- The main panel (character_screen.cpp)

    // The shown character: its id in `currentID`, its record rebuilt and the menus' copy of it refreshed.
    void UpdateMainPanel(int32_t unused = 0);
    // What the local player may see and change of the shown character.
    void CheckMultiPlayerViewableModifyable();
    // False while the record is open during party creation or in a session's lobby.
    bool IsInGame() const;
    // Ctrl+7 and Ctrl+6 page through the level-up's spell list with it.
    void SetSpellOffset(int32_t offset);

    // ---- The sub-panels (character_panels.cpp). The menus tell which one is open in `currentPanelID`.

    bool IsDoneButtonClickable(int32_t objectId);
    void OnDoneButtonClick();
    void OnCancelButtonClick();
    // Button 0 is yes, 1 no.
    void OnErrorButtonClick(int32_t button);
    // Saves the looks and the script, for Cancel to put back, and opens the panel.
    void OnCustomizeButtonClick();
    bool IsAppearanceButtonClickable();
    // The creation screen's portrait step, on this character.
    void OnAppearanceButtonClick();
    void OnHairSkinButtonClick();

    bool IsReformPartyButtonClickable();
    void OnReformPartyButtonClick();

    // ---- What the sub-panels' Done and Cancel store (character_panels.cpp)

    // The customize panel's: the portraits, the options of the built-in script and the chosen script; or the looks
    // and the script as they were.
    void ApplyCustomization(CGameSprite& creature);
    void RecallCustomization(CGameSprite& creature);
    void RecallPortraits(CGameSprite& creature);
    // The script panel's.
    void TakeChosenScript(CGameSprite& creature);
    void FreeScriptList(CGameSprite& creature);
    void FreeExportList(CGameSprite& creature);

    // ---- The AI script and the options of the built-in one (ai_script_choice.cpp)

    void OnScriptButtonClick();
    // The installed scripts, as the script panel lists them, with the current choice preselected.
    void RefreshScripts();
    void OnScriptItemSelect(int32_t row);
    // Option n (1 to 11) of the shown character, and of the script panel's check boxes, which stay off the creature
    // until the customize panel's Done.
    void SetSmartScriptLocal(int32_t option, bool on);
    bool GetSmartScriptLocal(int32_t option);
    void SetTempSmartScriptLocal(int32_t option, int32_t value);
    int32_t GetTempSmartScriptLocal(int32_t option) const;
    void StoreScript(CGameSprite& creature);
    void RecallScript(CGameSprite& creature);

    // ---- Voice, biography and export

    void OnSoundsButtonClick();
    void OnPlayButtonClick();
    // Each takes a row of its list; -1 refreshes the export panel.
    void OnSoundItemSelect(int32_t index);
    void OnCharacterItemSelect(int32_t index);
    void OnCusomizeBiographyButtonClick();
    void OnExportButtonClick();
    // The sound panel's Done and Cancel, the biography's Done, and the export panel's Done, which asks first when
    // the name is taken.
    void ApplySoundSet(CGameSprite& creature);
    void CancelSoundSet(CGameSprite& creature);
    void StoreBiography(CGameSprite& creature);
    void ExportFromPanel(CGameSprite& creature);

    // ---- Level-up and dual-classing (level_up_button.cpp, dual_class.cpp, equipment_checks.cpp)

    void OnLevelUpButtonClick();
    bool IsLevelUpButtonClickable();
    // Also for the world screen, for any member. Live too while spells of a level-up are still to be chosen.
    bool IsLevelUpButtonClickable(const CGameSprite& character) const;
    // Goes on with the spells that a level-up left to choose, at the lowest spell level that has some.
    void ResumeSpellPicking();
    void OnDualClassButtonClick();
    bool IsDualClassButtonClickable();
    // The selected character takes off what its class no longer lets it wear; the script actions that change a class
    // make the creature the selected character first.
    void CheckDropEquipment();
    void CheckDropSlot(int32_t slot);
    int32_t CheckCompatibleSlot(int32_t slot, uint8_t classId, uint8_t active, uint8_t inactive, int32_t formerUsable,
                                uint32_t creatureFlags, uint32_t kit);
    // Copies of the creation screen's, which hands no level-up or change of class to this screen.
    void LevelUp(CGameSprite* sprite);
    void MakeDualClass(CGameSprite* sprite, uint8_t newClass);
    void RemoveAbilities(CGameSprite* sprite, int32_t newClass, int32_t reAddAbilities);
    std::unique_ptr<CDerivedStats> m_pSavedStats;

    // ---- The skill panel's twins of the creation screen's (proficiency_panel.cpp)

    // A skill's base value stops here.
    static constexpr int32_t BASE_SKILL_CAP = 100;
    void ResetSkillsPanel(CGameSprite& character);
    void GetBaseSkillPoints(int32_t& pickPockets, int32_t& openLocks, int32_t& findTraps, int32_t& moveSilently,
                            int32_t& hideInShadows, int32_t& detectIllusion, int32_t& setTraps) const;
    int32_t GetStoredSkill(uint8_t skill) const;
    int32_t GetBaseProficiencySlot(uint32_t row) const;

    int32_t m_nSkillPointsLeft = 0;
    std::array<int32_t, 7> m_nBaseSkills{};
    bool m_bSkillsChanged = false;
    std::vector<int32_t> m_nBaseProficiencies;  // by row of the proficiency table

    // ---- State

    int32_t m_nErrorState = ERROR_NONE;
    bool m_bViewable = false;
    bool m_bModifiable = false;
    // Set by the level-up button as it hands the character over; the next leaving and coming back keep the pause.
    bool m_bLeavingForLevelUp = false;

    // The script panel's rows, while it is open, and the chosen one (-1 for none).
    std::unique_ptr<std::vector<CString>> m_pScripts;
    int32_t m_nScriptIndex = -1;
    // Saved as the customize panel opens: "NONE" for a character without a script.
    CString m_sStoredScript;
    // The script chosen on the script panel, which the customize panel's Done installs; empty keeps the one there.
    CString m_sChosenScript;

    std::unique_ptr<std::vector<CString>> m_pCharacters;
    int32_t m_nCharacterIndex = -1;
    // The export name that waits for the player to agree to overwrite its file.
    CString m_sExportName;
    std::unique_ptr<std::vector<CString>> m_pSounds;
    int32_t m_nSoundIndex = -1;
    int32_t m_nCustomSoundLetter = 'a';

    // The looks as the customize panel found them, for its Cancel, and the portraits that it chose.
    struct StoredAppearance {
        CResRef smallPortrait;
        CResRef largePortrait;
        std::array<uint8_t, CCreatureFileHeader::COLOR_COUNT> colors{};
        CResRef soundSet;
    };
    StoredAppearance m_storedAppearance;
    CResRef m_workingSmallPortrait;
    CResRef m_workingLargePortrait;

    // The level-up's list of spells and the first one shown.
    std::vector<CResRef> m_levelUpSpells;
    int32_t m_nSpellOffset = 0;
    int32_t m_nPendingSpellLevel = 0;

private:
    // The shown character, or null when its slot is empty or its id no longer resolves.
    CGameSprite* SelectedCreature() const;
    // Ctrl with a key: false when the key is done with.
    bool OnCtrlKey(int32_t keyCode);
    // The answer to the overwrite question.
    void ExportUnderWaitingName(const CGameSprite& creature);
    void AskYesNo(uint32_t question, const char* yes, const char* no);

    // Temporary option n at index n - 1.
    std::array<int32_t, SMART_SCRIPT_LOCALS> m_tempSmartScriptLocals{};
    CVidFont m_headingFont;
    CVidFont m_textFont;
    CVidFont m_toolFont;
};
