// The spell steps of creation after the proficiencies: one panel a spell level, choosing and then memorizing.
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

// Each Done of a spell panel finishes one level; the next level's panel opens if there is one.
void CScreenCreateChar::NextMageSpellLevel(CGameSprite* creature) {
    ++m_nSpellLevel;
    if (m_nEngineState == MODE_EDITING) {
        ShowNextSpellScreen(*creature);
        return;
    }
    if (m_nSpellLevel <= m_nLastSpellLevel) {
        ResetChooseMagePanel(*creature);
        UpdateChooseMagePanel(*creature);
        uiPush("CHARGEN_CHOOSE_SPELLS");
        return;
    }
    m_nLastSpellLevel = HighestMageLevel(*creature, MAGE_SPELL_LEVELS + 1);
    m_nSpellLevel = 1;
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId == T::C_SORCERER) {
        creature->UnmemorizeAllSpellsMage();
        SkillsDone(creature);
    } else if (classId == T::C_SHAMAN) {
        creature->UnmemorizeAllSpellsPriest();
        SkillsDone(creature);
    } else {
        creature->UnmemorizeAllSpellsMage();
        m_nCurrentStep = STEP_MEMORIZE_MAGE;
        ResetMemorizeMagePanel(*creature);
        UpdateMemorizeMagePanel(*creature);
        uiPush("CHARGEN_MEMORIZE_MAGE");
    }
}

void CScreenCreateChar::NextMageMemorizationLevel(CGameSprite* creature) {
    ++m_nSpellLevel;
    if (m_nSpellLevel <= m_nLastSpellLevel) {
        ResetMemorizeMagePanel(*creature);
        UpdateMemorizeMagePanel(*creature);
        uiPush("CHARGEN_MEMORIZE_MAGE");
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId == T::C_CLERIC_MAGE || classId == T::C_FIGHTER_MAGE_CLERIC) {
        OpenPriestMemorization(creature);
    } else if (classId >= 1 && classId <= LAST_PLAYER_CLASS) {
        SkillsDone(creature);
    }
}

void CScreenCreateChar::NextPriestMemorizationLevel(CGameSprite* creature) {
    ++m_nSpellLevel;
    if (m_nSpellLevel <= m_nLastSpellLevel) {
        ResetMemorizePriestPanel(*creature);
        UpdateMemorizePriestPanel(*creature);
        uiPush("CHARGEN_MEMORIZE_PRIEST");
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId == T::C_CLERIC_RANGER) {
        OpenHatedRacePanel(creature);
    } else if (classId >= 1 && classId <= LAST_PLAYER_CLASS) {
        SkillsDone(creature);
    }
}

void CScreenCreateChar::OpenPriestMemorization(CGameSprite* creature) {
    m_nLastSpellLevel = HighestPriestLevel(*creature, PRIEST_SPELL_LEVELS + 3);
    m_nSpellLevel = 1;
    creature->RemoveAllSpellsPriest();
    creature->AddNewSpellsPriest();
    m_nCurrentStep = STEP_MEMORIZE_PRIEST;
    ResetMemorizePriestPanel(*creature);
    UpdateMemorizePriestPanel(*creature);
    uiPush("CHARGEN_MEMORIZE_PRIEST");
}

// Answers whether the main panel is refreshed after it.
bool CScreenCreateChar::AfterProficiencies(CGameSprite* creature) {
    if (m_nKitClass != 0) {
        if (!m_bFormerClassUsable)
            creature->RemoveNewSpecialAbilities(creation::WithLevels(creature->m_derivedStats, 0));
        OnLevelUp(creature, StartingExperience());
        return false;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    switch (classId) {
        case T::C_FIGHTER:
        case T::C_THIEF:
        case T::C_PALADIN:
        case T::C_FIGHTER_THIEF:
        case T::C_MONK: SkillsDone(creature); break;
        case T::C_CLERIC:
        case T::C_FIGHTER_CLERIC:
        case T::C_DRUID:
        case T::C_CLERIC_THIEF:
        case T::C_FIGHTER_DRUID:
        case T::C_CLERIC_RANGER: OpenPriestMemorization(creature); break;
        case T::C_RANGER: OpenHatedRacePanel(creature); break;
        case T::C_MAGE:
        case T::C_BARD:
        case T::C_FIGHTER_MAGE:
        case T::C_FIGHTER_MAGE_THIEF:
        case T::C_MAGE_THIEF:
        case T::C_CLERIC_MAGE:
        case T::C_FIGHTER_MAGE_CLERIC:
        case T::C_SORCERER:
        case T::C_SHAMAN: OpenMageSpellChoice(creature); break;
        default: break;
    }
    return true;
}

void CScreenCreateChar::OpenMageSpellChoice(CGameSprite* creature) {
    creature->RemoveAllSpellsMage();
    uint8_t highest = 0;
    if (creature->GetAIType().GetClass() == T::C_SHAMAN) {
        for (int level = PRIEST_SPELL_LEVELS; level >= 1 && highest == 0; --level) {
            const bool slots =
                Rules().GetMaxMemorizedSpellsPriest(creature->GetAIType(), creature->m_derivedStats, level).slots != 0;
            m_nSpellLevel = static_cast<uint8_t>(level);
            if (slots && GetShamanExtraSpells(*this, *creature) > 0) highest = m_nSpellLevel;
        }
    } else {
        highest = HighestMageLevel(*creature, MAGE_SPELL_LEVELS);
    }
    if (highest == 0) {
        SkillsDone(creature);
        return;
    }
    m_nLastSpellLevel = highest;
    m_nSpellLevel = 1;
    ResetChooseMagePanel(*creature);
    UpdateChooseMagePanel(*creature);
    m_nCurrentStep = STEP_CHOOSE_MAGE_SPELLS;
    uiPush("CHARGEN_CHOOSE_SPELLS");
}
