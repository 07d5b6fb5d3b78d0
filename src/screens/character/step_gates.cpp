// The step machine's gates, when Done and Back may be pressed, and what the main panel's button opens at each step.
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
#include "screens/character/create_char_steps.h"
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

// ---- The gates

bool CScreenCreateChar::IsDoneButtonClickable(CGameSprite* creature) {
    if (!creature) creature = Creature();
    if (!creature) return false;
    const CAIObjectType& type = creature->GetAIType();
    switch (m_nCurrentStep) {
        case STEP_GENDER: return type.m_nGender != 0;
        case STEP_CUSTOM_PORTRAIT:
            ReadCustomPortraitChoice();
            // No picture chosen leaves nothing to take.
            if (m_nCustomLargePortrait < 0) return false;
            if (!FitsAsPortrait(CustomPicture("list_GUICG_18_2", m_nCustomLargePortrait))) return false;
            return m_nCustomSmallPortrait < 0 ||
                   FitsAsPortrait(CustomPicture("list_GUICG_18_4", m_nCustomSmallPortrait));
        case STEP_RACE: return type.m_nRace != 0;
        case STEP_CLASS: return type.GetClass() != 0;
        case STEP_MULTICLASS: return IsOneOf(type.GetClass(), MULTI_CLASSES);
        case STEP_ALIGNMENT: return IsGlobalSet("currentChargenAlignment") && type.m_nAlignment != 0;
        case STEP_SKILLS:
        case STEP_DUAL_CLASS_PROFICIENCIES: return m_nSkillPointsLeft == 0;
        case STEP_HATED_RACE: return creature->m_baseStats.m_hatedRace != T::R_NO_RACE;
        case STEP_CHOOSE_MAGE_SPELLS: {
            if (m_nSpellsLeft != 0) return false;
            if (creature->GetKitMask() & KIT_NONE) return true;
            return m_nSchoolSpellsLearnt >= SpecialistBonus();
        }
        case STEP_MEMORIZE_MAGE:
        case STEP_DUAL_CLASS_MAGE_SPELLS: {
            if (m_nSpellsLeft != 0) return false;
            const auto mask = static_cast<int32_t>(creature->GetKitMask());
            if (!creature->IsSpecialist() || mask < 0 || m_nDualClassTarget != 0) return true;
            // A level whose rows hold no spell of the school has none to memorise, and its step would never end.
            const std::vector<spells::PanelRow> rows = spells::ReadPanelRows();
            const bool schoolRow = std::ranges::any_of(rows, [&](const spells::PanelRow& row) {
                return spells::IsSpecialistEntry("mageSpells", m_nSpellLevel, row.key);
            });
            return !schoolRow || m_nSchoolSpellsMemorized >= SpecialistBonus();
        }
        case STEP_MEMORIZE_PRIEST: return m_nSpellsLeft == 0;
        case STEP_PROFICIENCIES: return m_nProficiencyPointsLeft == 0 && m_nSkillPointsLeft == 0;
        case STEP_SOUNDS: return m_nSoundIndex >= 0;
        case STEP_NAME: return !TypedText("charNameEdit").IsEmpty();
        case STEP_IMPORT: return m_nImportExportIndex >= 0;
        case STEP_EXPORT: return !TypedText("chargenExportCharacterEdit").IsEmpty();
        case STEP_DUAL_CLASS: return m_nDualClassTarget != 0;
        case STEP_LEVEL_UP_PROFICIENCIES:
            return m_nProficiencyPointsLeft == 0 && m_nSkillPointsLeft == 0 && m_bAbilitiesChosen;
        case STEP_HIGH_LEVEL_ABILITIES: return m_bAbilitiesChosen;
        case STEP_PORTRAIT:
        case STEP_KIT:
        case STEP_ABILITIES:
        case STEP_APPEARANCE:
        case STEP_BIOGRAPHY:
        case STEP_CONFIRM:
        case STEP_DUAL_CLASS_CONFIRM: return true;
        default: Log("You should probably handle this case"); return false;
    }
}

// The custom portrait menu keeps its two choices, counted from 1 in its lists, in `chargenCustomLarge` and
// `chargenCustomSmall`; nil is none.
void CScreenCreateChar::ReadCustomPortraitChoice() {
    const auto choice = [](const char* global) {
        const int32_t row = LuaGetGlobal<int32_t>(global, 0);
        return row >= 1 ? row - 1 : -1;
    };
    m_nCustomLargePortrait = choice("chargenCustomLarge");
    m_nCustomSmallPortrait = choice("chargenCustomSmall");
}

int16_t CScreenCreateChar::SpecialistBonus() const {
    const int level = std::clamp<int>(m_nSpellLevel, 1, static_cast<int>(SPECIALIST_MAGE_BONUS_SPELLS.size()));
    return SPECIALIST_MAGE_BONUS_SPELLS[static_cast<size_t>(level - 1)];
}

bool CScreenCreateChar::IsMainBackButtonClickable() {
    return m_nImportedHitPoints == 0 || m_nCurrentStep > STEP_APPEARANCE;
}

// ---- The main panel's button

void CScreenCreateChar::OnMenuButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    switch (m_nCurrentStep) {
        case STEP_GENDER:
            ResetGenderPanel(creature);
            uiPush("CHARGEN_GENDER");
            break;
        case STEP_RACE:
            ResetRacePanel(creature);
            UpdateRacePanel(creature);
            uiPush("CHARGEN_RACE");
            break;
        case STEP_CLASS:
            UpdateClassPanel(creature);
            uiPush("CHARGEN_CLASS");
            break;
        case STEP_ALIGNMENT:
            UpdateAlignmentPanel(creature);
            uiPush("CHARGEN_ALIGNMENT");
            break;
        case STEP_ABILITIES:
            UpdateAbilitiesPanel(*creature);
            uiPush("CHARGEN_ABILITIES");
            break;
        case STEP_SKILLS: OpenSkillsAndProficiencies(creature); break;
        case STEP_APPEARANCE: uiPush("CHARACTER_COLOR"); break;
        case STEP_NAME: uiPush("CHARGEN_NAME"); break;
        case STEP_DUAL_CLASS:
            m_nDualClassTarget = 0;
            m_nClassKit = 0;
            UpdateChooseDualClassPanel(creature);
            uiPush("CHARGEN_CLASS");
            break;
        case STEP_DUAL_CLASS_PROFICIENCIES:
            ResetDualClassProficienciesPanel(*creature);
            UpdateProficienciesPanel(*creature);
            uiPush("CHARGEN_PROFICIENCIES");
            break;
        default: Unhandled("You should probably handle this: %d", m_nCurrentStep); break;
    }
}

void CScreenCreateChar::OpenSkillsAndProficiencies(CGameSprite* creature) {
    const bool keepsImportedSkills = m_nImportedHitPoints != 0 && m_nImportVersion >= EXPANSION_VERSION &&
                                     (!InSession() || (Game().GetMultiplayerSettings().m_nImportingOption &
                                                       CMultiplayerSettings::IMPORT_STATISTICS) == 0);
    const bool computed = !keepsImportedSkills;
    if (computed) ComputeThiefSkills(*creature);

    const uint32_t experience = creature->m_baseStats.m_xp;
    const bool expansion = Game().m_campaign.m_bExpansionPack;
    const bool startsHigh = (experience >= CGameSprite::EXPERIENCE_STARTING && !expansion) ||
                            (g_engineMode != 2 && experience >= CGameSprite::EXPERIENCE_STARTING25 && expansion);
    if (computed && startsHigh) {
        m_nCurrentStep = STEP_PROFICIENCIES;
        ResetProficienciesPanel(*creature);
        UpdateProficienciesPanel(*creature);
        uiPush("CHARGEN_PROFICIENCIES");
        return;
    }

    // Raised to the starting experience first.
    const bool noStart = CGameSprite::EXPERIENCE_STARTING == 0 &&
                         !(g_engineMode == 2 && CGameSprite::EXPERIENCE_STARTING25 != 0 && expansion);
    if (noStart) return;
    if (m_nKitClass != 0 && !(m_nImportedHitPoints != 0 && m_nImportVersion >= EXPANSION_VERSION)) return;
    const CDerivedStats before = creation::WithLevels(creature->m_derivedStats, 0);
    creature->RemoveNewSpecialAbilities(before);
    creature->AddNewSpecialAbilities(before, true);
    OnLevelUp(creature, StartingExperience());
    m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
    ResetLevelUpPanel(creature);
    UpdateProficienciesPanel(*creature);
    uiPush("CHARGEN_PROFICIENCIES");
}
