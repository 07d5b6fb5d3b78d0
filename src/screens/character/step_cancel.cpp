// What a sub-menu's Cancel undoes at each step, and the main panel's Back and Cancel.
#include <algorithm>
#include <array>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/export_name.h"
#include "screens/character/spell_steps.h"
#include "screens/character/step_machine.h"
#include "screens/front/start_screen.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "video/bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

using namespace step_machine;

// ---- Cancel

void CScreenCreateChar::OnCancelButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    bool refresh = true;
    switch (m_nCurrentStep) {
        case STEP_GENDER: uiPop("CHARGEN_GENDER"); break;
        case STEP_PORTRAIT:
            if (m_nEngineState == MODE_EDITING) {
                ReturnToRecord(true);
            } else {
                m_nCurrentStep = STEP_GENDER;
                ResetGenderPanel(creature);
                uiPush("CHARGEN_GENDER");
            }
            break;
        case STEP_CUSTOM_PORTRAIT:
            // Back to the portrait panel's own step: the race, class and abilities are still to come.
            uiPop("CHARGEN_CUSTOMPORTRAIT");
            m_nCurrentStep = STEP_PORTRAIT;
            m_pCustomPortraits.reset();
            m_nCustomLargePortrait = m_nCustomSmallPortrait = -1;
            break;
        case STEP_RACE: uiPop("CHARGEN_RACE"); break;
        case STEP_KIT:
            uiPop("CHARGEN_KIT");
            m_nCurrentStep = STEP_CLASS;
            ResetClassPanel(creature);
            uiPush("CHARGEN_CLASS");
            break;
        case STEP_HATED_RACE:
            uiPop("CHARGEN_HATEDRACE");
            OnResetSkills(creature);
            m_nCurrentStep = m_nEngineState == MODE_EDITING ? STEP_DUAL_CLASS_PROFICIENCIES : STEP_SKILLS;
            break;
        case STEP_CHOOSE_MAGE_SPELLS:
        case STEP_MEMORIZE_MAGE:
            if (m_nEngineState == MODE_EDITING) {
                CancelMemorizeSpells();
            } else {
                m_nCurrentStep = STEP_SKILLS;
                const CAIObjectType& type = creature->GetAIType();
                if (type.IsUsableSubClass(T::C_MAGE) || type.IsUsableSubClass(T::C_SORCERER) ||
                    type.IsUsableSubClass(T::C_BARD))
                    creature->RemoveAllSpellsMage();
                if (type.IsUsableSubClass(T::C_CLERIC) || type.IsUsableSubClass(T::C_DRUID) ||
                    type.IsUsableSubClass(T::C_RANGER) || type.IsUsableSubClass(T::C_PALADIN) ||
                    type.IsUsableSubClass(T::C_SHAMAN))
                    creature->RemoveAllSpellsPriest();
            }
            break;
        case STEP_MEMORIZE_PRIEST: m_nCurrentStep = STEP_SKILLS; break;
        case STEP_PROFICIENCIES:
            uiPop("CHARGEN_PROFICIENCIES");
            m_nCurrentStep = STEP_SKILLS;
            ResetProficienciesPanel(*creature);
            break;
        case STEP_APPEARANCE: {
            constexpr uint8_t KITTED_CLASSES[] = {T::C_MAGE, T::C_FIGHTER, T::C_CLERIC, T::C_THIEF,
                                                  T::C_BARD, T::C_PALADIN, T::C_DRUID,  T::C_RANGER};
            if (m_nImportedHitPoints != 0 && creature->m_baseStats.GetKit() == KIT_NONE &&
                IsOneOf(creature->GetAIType().GetClass(), KITTED_CLASSES)) {
                m_nCurrentStep = STEP_KIT;
                UpdateKitPanel(creature);
                uiPush("CHARGEN_KIT");
            }
            break;
        }
        case STEP_SOUNDS:
            m_pSounds.reset();
            EndSoundPreview();
            uiPop("CHARGEN_CUSTOMSOUNDS");
            uiPush("CHARACTER_COLOR");
            m_nCurrentStep = STEP_APPEARANCE;
            break;
        case STEP_NAME: uiPop("CHARGEN_NAME"); break;
        case STEP_IMPORT:
            uiPop("CHARGEN_IMPORT");
            m_pImportExport.reset();
            m_nCurrentStep = STEP_GENDER;
            UpdateMainPanel(creature);
            if (m_nEngineState == MODE_IMPORT) {
                if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) SelectEngine(start);
            }
            break;
        case STEP_EXPORT:
            uiPop("CHARGEN_EXPORT");
            m_pImportExport.reset();
            break;
        case STEP_BIOGRAPHY:
            m_nCurrentStep = m_nBioReturnStep;
            uiPop("CHARGEN_BIO");
            break;
        case STEP_PREMADE:
            uiPop("CHARACTER_SELECT");
            OnPrerollCancelButtonClick();
            creature = Creature();
            break;
        case STEP_CONFIRM:
            switch (m_nErrorState) {
                case ERROR_LEVEL_UP:
                case ERROR_LEVEL_UP_NO_WEAPON: CancelLevelUp(); break;
                case ERROR_DUAL_CLASS:
                case ERROR_DUAL_CLASS_NO_WEAPON:
                    uiPop("CHARGEN_DUALCLASS");
                    ReturnToRecord(false);
                    break;
                default: Unhandled("Unhandled error state: %d", m_nErrorState); break;
            }
            break;
        case STEP_DUAL_CLASS:
            if (!uiIsMenuOnStack("CHARGEN_CLASS")) {
                uiPop("CHARGEN_DUALCLASS");
                ReturnToRecord(false);
            }
            break;
        case STEP_DUAL_CLASS_PROFICIENCIES:
            ResetProficienciesPanel(*creature);
            if (uiIsMenuOnStack("CHARGEN_PROFICIENCIES")) {
                uiPop("CHARGEN_PROFICIENCIES");
            } else {
                m_nCurrentStep = STEP_DUAL_CLASS;
            }
            break;
        case STEP_DUAL_CLASS_MAGE_SPELLS:
            m_nCurrentStep = STEP_DUAL_CLASS_PROFICIENCIES;
            uiPop("CHARGEN_CHOOSE_SPELLS");
            break;
        case STEP_DUAL_CLASS_CONFIRM: m_nCurrentStep = STEP_DUAL_CLASS_PROFICIENCIES; break;
        case STEP_LEVEL_UP_PROFICIENCIES:
            if (m_nEngineState == MODE_EDITING) {
                CancelLevelUp();
            } else {
                uiPop("CHARGEN_PROFICIENCIES");
                m_nCurrentStep = STEP_SKILLS;
                ResetProficienciesPanel(*creature);
            }
            break;
        default:
            Unhandled("You probably want to handle this case: %d", m_nCurrentStep);
            refresh = false;
            break;
    }
    if (refresh && (creature = Creature())) UpdateMainPanel(creature);
}

// ---- The main panel's Back and Cancel

void CScreenCreateChar::OnMainBackButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    switch (m_nCurrentStep) {
        case STEP_GENDER: OnMainCancelButtonClick(); return;
        case STEP_RACE:
            ResetGenderPanel(creature);
            m_nCurrentStep = STEP_GENDER;
            break;
        case STEP_CLASS:
            ResetRacePanel(creature);
            m_nCurrentStep = STEP_RACE;
            break;
        case STEP_ALIGNMENT:
            ResetClassPanel(creature);
            m_nCurrentStep = STEP_CLASS;
            break;
        case STEP_ABILITIES:
            ResetAlignmentPanel(creature);
            m_nCurrentStep = STEP_ALIGNMENT;
            break;
        case STEP_SKILLS:
        case STEP_APPEARANCE:
            ResetAbilities(*creature, false);
            ClearMemoryAbilities();
            m_nCurrentStep = STEP_ABILITIES;
            break;
        case STEP_NAME: m_nCurrentStep = STEP_APPEARANCE; break;
        case STEP_COMPLETE:
            ResetNamePanel(creature);
            m_nCurrentStep = STEP_NAME;
            break;
        default: Unhandled("You probably want to handle this case: %d", m_nCurrentStep); return;
    }
    UpdateMainPanel(creature);
}

void CScreenCreateChar::OnMainCancelButtonClick() {
    if (m_nCurrentStep <= STEP_GENDER) {
        OnPrerollCancelButtonClick();
        return;
    }
    FreeStartCopies();
    m_nImportedHitPoints = 0;
    DestroyCreature();
    m_nImportedConBonus = 0;
    m_nKitClass = 0;
    m_nKitClassKit = KIT_NONE;
    StartCreateChar(m_nCharacterSlot, m_nEngineState);
    if (CGameSprite* creature = Creature()) UpdateMainPanel(creature);
}
