// The last Done of a level-up or a dual-class change: the warnings it gives and the change it commits.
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

void CScreenCreateChar::CommitLevelUp(CGameSprite* creature) {
    LevelUp(creature);
    m_nSavedConBonus = 0;
    m_nSpellLevel = 1;
    ShowNextSpellScreen(*creature);
}

void CScreenCreateChar::AfterDualClassProficiencies(CGameSprite* creature) {
    switch (m_nDualClassTarget) {
        case T::C_FIGHTER:
        case T::C_CLERIC:
        case T::C_THIEF:
        case T::C_DRUID:
        case T::C_MONK:
            m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
            uiPop("CHARGEN_PROFICIENCIES");
            break;
        case T::C_RANGER:
            uiPop("CHARGEN_PROFICIENCIES");
            OpenHatedRacePanel(creature);
            break;
        case T::C_MAGE: {
            m_nCurrentStep = STEP_DUAL_CLASS_MAGE_SPELLS;
            creature->RemoveAllSpellsMage();
            m_nLastSpellLevel = HighestMageLevel(*creature, MAGE_SPELL_LEVELS);
            m_nSpellLevel = 1;
            ResetSpellTables(*creature);
            m_nSpellsLeft = DUAL_CLASS_MAGE_SPELLS;
            if (creature->GetKitMask() & SPECIALIST_KITS) {
                ++m_nSpellsLeft;
                m_nSchoolSpellsLearnt = 0;
            }
            UpdateChooseMagePanel(*creature);
            uiPop("CHARGEN_PROFICIENCIES");
            uiPush("CHARGEN_CHOOSE_SPELLS");
            break;
        }
        default: break;
    }
}

void CScreenCreateChar::ConfirmDualClass(CGameSprite* creature) {
    const uint8_t classId = creature->GetAIType().GetClass();
    const auto target = static_cast<uint8_t>(m_nDualClassTarget);
    const uint8_t result = CRuleTables::GetDualClass(classId, target).value_or(0);
    const CCreatureFileHeader& file = creature->m_baseStats;
    switch (CheckCompatibleEquipment(result, m_nKitClass | target, classId, 0, file.m_flags, file.GetKit())) {
        case 0: CommitDualClass(creature); break;
        case 1:
            m_nErrorState = ERROR_DUAL_CLASS;
            m_nCurrentStep = STEP_CONFIRM;
            OnDoneButtonClick();
            LuaRun(FormatString("popupInfo(%d)", STRREF_LOSES_ITEMS));
            break;
        case 2: LuaRun(FormatString("popupInfo(%d)", STRREF_CURSED_ITEM)); break;
        case 3:
            m_nErrorState = ERROR_DUAL_CLASS_NO_WEAPON;
            m_nCurrentStep = STEP_CONFIRM;
            OnDoneButtonClick();
            LuaRun(FormatString("popupInfo(%d)", STRREF_LOSES_WEAPON));
            break;
        default: break;
    }
}

void CScreenCreateChar::ConfirmLevelUp(CGameSprite* creature) {
    uint8_t active = 0;
    uint8_t inactive = 0;
    creature->GetAIType().GetActiveInactiveClasses(active, inactive);
    const CCreatureFileHeader& file = creature->m_baseStats;
    const int32_t formerUsable = creature->GetAIType().IsUsableSubClass(inactive) ? 1 : 0;
    const auto ask = [&](int32_t errorState, int32_t question) {
        m_nErrorState = errorState;
        m_nCurrentStep = STEP_CONFIRM;
        LuaRun(FormatString("popup2Button(%d,%s,%s,%s,%s)", question, "'LEVEL_UP_BUTTON'",
                            "function() createCharScreen:OnDoneButtonClick() end", "'CANCEL_BUTTON'",
                            "function() createCharScreen:OnCancelButtonClick() end"));
    };
    switch (CheckCompatibleEquipment(creature->GetAIType().GetClass(), active, inactive, formerUsable, file.m_flags,
                                     file.GetKit())) {
        case 0:
            if (IsCampaignMode() &&
                (file.m_flags & CCreatureFileHeader::FLAGS_PER_CLASS_XP) == CCreatureFileHeader::FLAGS_PER_CLASS_XP &&
                CGameSprite::GetCharacterPoints() > 0) {
                StartUpdateChar(creature);
            } else {
                LuaRun("Zorbelin_SetBackground(nil)");
                uiPop("CHARGEN_PROFICIENCIES");
                CommitLevelUp(creature);
            }
            break;
        case 1: ask(ERROR_LEVEL_UP, STRREF_LOSES_ITEMS); break;
        case 2: LuaRun(FormatString("popupInfo(%d)", STRREF_CURSED_ITEM)); break;
        case 3: ask(ERROR_LEVEL_UP_NO_WEAPON, STRREF_LOSES_WEAPON); break;
        default: break;
    }
    CompleteCharacterHighLevelAbilities(creature);
}

void CScreenCreateChar::CommitDualClass(CGameSprite* creature) {
    uiPop("CHARGEN_DUALCLASS");
    RemoveAbilities(creature, m_nDualClassTarget, 1);
    MakeDualClass(creature, static_cast<uint8_t>(m_nDualClassTarget));
    ReturnToRecord(false);
}
