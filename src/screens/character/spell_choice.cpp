// The spell steps of character creation and level-up: the game's mage and priest spells as the menus' tables, the
// spells a mage, bard, sorcerer or shaman learns at each spell level, and the walk of a sorcerer or shaman through the
// levels that a level-up opened.
#include <lua.hpp>

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "screens/character/spell_steps.h"
#include "ui/menu_stack.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

using Ids = CAIObjectIds;

constexpr const char* MENU_CHOOSE_SPELLS = "CHARGEN_CHOOSE_SPELLS";
constexpr uint32_t STRREF_CHOOSE_HELP = EngineString(299);
constexpr uint32_t STRREF_HELP_EDITING = EngineString(1331);
constexpr uint32_t STRREF_HELP_SHAMAN = EngineString(1330);
constexpr uint32_t STRREF_HELP = EngineString(1329);
constexpr uint32_t KIT_MASK_EXCLUDING = 0x80003FE0;

}  // namespace

// ---- The tables of every spell

void CScreenCreateChar::pushSpell(const CResRef& resref, uint32_t name, uint32_t description, bool hidden,
                                  const CResRef& icon, const CResRef& groundIcon, bool autopick, bool specialist,
                                  bool known) {
    lua_newtable(g_lua);
    LuaTable entry = LuaTable::OnTop();
    entry.Set("resref", resref.View())
        .Set("name", name)
        .Set("desc", description)
        .Set("hidden", hidden)
        .Set("icon", icon.View())
        .Set("groundicon", groundIcon.View())
        .Set("autopick", autopick)
        .Set("specialist", specialist)
        .Set("known", known);
}

void CScreenCreateChar::ResetSpellTables(CGameSprite& character) {
    const CRuleTables& rules = Rules();
    const LuaStackGuard guard;
    lua_State* L = g_lua;
    const auto publish = [&](const char* global, int levels, bool mage) {
        lua_newtable(L);
        for (int level = 1; level <= levels; ++level) {
            lua_newtable(L);
            for (int index = 0;; ++index) {
                const CResRef name =
                    mage ? CRuleTables::GetMageSpell(level, index) : CRuleTables::GetPriestSpell(level, index);
                if (!name.IsValid()) break;
                const CSpell spell(name);
                if (!spell.Demand() || spell.GetLevel() != level) continue;
                bool hidden = rules.IsSpellHidden(name.View());
                if (mage && (spell.GetNotUsableBy() & static_cast<uint32_t>(m_nClassKit)) != 0) hidden = true;
                const bool autopick = mage && !hidden && spells::IsAutomaticPick(name, level);
                LuaPushText(L, name.View());
                pushSpell(name, spell.GetGenericName(), spell.GetDescription(), hidden, spell.GetIcon(),
                          spells::GroundIcon(spell.GetIcon()), autopick, spells::CountsForSchool(character, spell),
                          false);
                lua_settable(L, -3);
            }
            lua_rawseti(L, -2, level);
        }
        LuaPopIntoGlobal(L, global);
    };
    publish("mageSpells", spells::MAGE_LEVELS, true);
    publish("priestSpells", spells::PRIEST_LEVELS, false);
}

bool CScreenCreateChar::MageSchoolSpellsAvailable(uint8_t spellLevel, const CGameSprite& character) const {
    for (int index = 0; index < spells::SPELLS_A_LEVEL; ++index) {
        const CSpell spell(CRuleTables::GetMageSpell(spellLevel, index));
        if (spell.Demand() && spells::CountsForSchool(character, spell)) return true;
    }
    return false;
}

// ---- How many to learn

int32_t CScreenCreateChar::GetMageExtraSpells(const CScreenCreateChar& screen, const CGameSprite& character) {
    const uint8_t level = character.m_derivedStats.GetWizardLevel(character.GetAIType().m_nClass);
    return spells::Cell(Rules().Table(CRuleTables::MAX_SPELLS_MAGE), level, screen.m_nSpellLevel) + 1;
}

int32_t CScreenCreateChar::GetSorcExtraSpells(const CScreenCreateChar& screen, const CGameSprite& character) {
    const uint8_t level = character.m_derivedStats.GetWizardLevel(character.GetAIType().m_nClass);
    return spells::Cell(Rules().Table(CRuleTables::KNOWN_SPELLS_SORCERER), level, screen.m_nSpellLevel);
}

int32_t CScreenCreateChar::GetShamanExtraSpells(const CScreenCreateChar& screen, const CGameSprite& character) {
    const uint8_t level = character.m_derivedStats.GetPriestLevel(character.GetAIType().m_nClass);
    return spells::Cell(Rules().Table(CRuleTables::KNOWN_SPELLS_SHAMAN), level, screen.m_nSpellLevel);
}

void CScreenCreateChar::ResetChooseMagePanel(CGameSprite& character) {
    if (m_nEngineState == MODE_EDITING) return;
    const uint8_t classId = character.GetAIType().m_nClass;
    const int levelIndex = std::clamp<int>(m_nSpellLevel, 1, spells::MAGE_LEVELS) - 1;
    if (classId == Ids::C_BARD) {
        m_nSpellsLeft = BARD_STARTING_SPELLS_PER_LEVEL[levelIndex];
    } else if (classId == Ids::C_SORCERER) {
        m_nSpellsLeft = GetSorcExtraSpells(*this, character);
    } else if (classId == Ids::C_SHAMAN) {
        m_nSpellsLeft = GetShamanExtraSpells(*this, character);
    } else {
        m_nSpellsLeft = GetMageExtraSpells(*this, character);
        if (character.GetKitMask() & spells::KIT_MASK_SPECIALIST)
            m_nSpellsLeft += SPECIALIST_MAGE_BONUS_SPELLS[levelIndex];
    }
    m_nSchoolSpellsLearnt = 0;
    m_nSchoolSpellsMemorized = 0;
    m_spellHelpTexts = {STRREF_CHOOSE_HELP, STRREF_CHOOSE_HELP};
}

// ---- The learn panel

void CScreenCreateChar::UpdateChooseMagePanel(CGameSprite& character) {
    const bool shaman = character.GetAIType().m_nClass == Ids::C_SHAMAN;
    lua_State* L = g_lua;
    {
        const LuaStackGuard guard;
        LuaPushGlobal(L, shaman ? "priestSpells" : "mageSpells");
        LuaPopIntoGlobal(L, "spellBook");
    }

    const uint32_t kitMask = character.GetKitMask();
    const bool sorcerer = character.GetAIType().m_nClass == Ids::C_SORCERER;
    const uint32_t exclusion = (kitMask & KIT_MASK_EXCLUDING) && !sorcerer ? kitMask : KIT_NONE;
    const bool bard = character.GetAIType().IsUsableSubClass(Ids::C_BARD);
    const uint8_t alignment = character.GetAlignment(character.GetAIType());

    std::vector<spells::Row> rows;
    spells::ForEachEntry(m_nSpellLevel, [&](const CResRef& name, bool hidden) {
        const CSpell spell(name);
        if (!spell.Demand() || hidden) return;
        const uint32_t notUsableBy = spell.GetNotUsableBy();
        const bool listed = shaman ? (notUsableBy & spells::NOT_USABLE_BY_SHAMAN) == 0 &&
                                         CRuleTables::IsUsableByAlignment(notUsableBy, alignment)
                                   : (notUsableBy & exclusion) == 0 && !(bard && (notUsableBy & KIT_NONE));
        if (!listed) return;
        const int known = shaman ? character.GetKnownSpellIndexPriest(name, m_nSpellLevel - 1)
                                 : character.GetKnownSpellIndexMage(name, m_nSpellLevel - 1);
        rows.push_back({name, known != -1});
    });
    // The count comes from the tables and may ask for more than the level offers, which would leave the step
    // without an end: no more can be asked than there are spells not yet known.
    const auto learnable = static_cast<int32_t>(std::ranges::count(rows, false, &spells::Row::known));
    m_nSpellsLeft = std::min(m_nSpellsLeft, learnable);

    {
        LuaTable chargen = LuaTable::OpenGlobal("chargen");
        chargen.Set("currentSpellLevelChoice", int32_t{m_nSpellLevel});
        {
            LuaTable list = chargen.NewTable("choose_spell");
            for (const spells::Row& row : rows)
                list.AppendTable().Set("key", row.name.View()).Set("enabled", false).Set("known", row.known);
        }
        chargen.Set("extraSpells", m_nSpellsLeft);
        TalkTable().m_tokens[TOKEN_NUMBER] = FormatString("%d", m_nSpellsLeft);
        chargen.Set("title", shaman ? "PRIEST_SCROLL_TITLE" : "MAGE_BOOK_LABEL");
        chargen.Set("helpText", m_nEngineState == MODE_EDITING ? STRREF_HELP_EDITING
                                : shaman                       ? STRREF_HELP_SHAMAN
                                                               : STRREF_HELP);
    }

    if (m_nEngineState != MODE_EDITING && LuaHasFunction("autopickMageSpells")) LuaRun("autopickMageSpells()");
    // Without this a level that has no spell of the school could never be finished.
    if (m_nSchoolSpellsLearnt == 0)
        m_nSchoolSpellsLearnt = static_cast<int16_t>(SPECIALIST_MAGE_BONUS_SPELLS[spells::LevelIndex(m_nSpellLevel)]);
}

void CScreenCreateChar::OnLearnMageSpellButtonClick(int32_t row) {
    if (!creation::FindCharacter(m_nCharacterId)) return;
    std::optional<spells::PanelRow> shown = spells::ReadPanelRow(row);
    if (!shown || shown->known) return;
    const bool specialist = spells::IsSpecialistEntry("spellBook", m_nSpellLevel, shown->key);
    if (shown->enabled) {
        spells::SetPanelRowEnabled(row, false);
        ++m_nSpellsLeft;
        if (specialist) --m_nSchoolSpellsLearnt;
    } else if (m_nSpellsLeft > 0) {
        spells::SetPanelRowEnabled(row, true);
        --m_nSpellsLeft;
        if (specialist) ++m_nSchoolSpellsLearnt;
    }
    LuaTable::OpenGlobal("chargen").Set("extraSpells", m_nSpellsLeft);
}

void CScreenCreateChar::AddChosenSpellsToKnown(CGameSprite& character) {
    const bool shaman = character.GetAIType().m_nClass == Ids::C_SHAMAN;
    for (const spells::PanelRow& row : spells::ReadPanelRows()) {
        if (!row.enabled) continue;
        if (shaman) {
            character.AddKnownSpellPriest(row.key, m_nSpellLevel - 1);
        } else {
            character.AddKnownSpellMage(row.key, m_nSpellLevel - 1);
        }
    }
}

// ---- From level to level

void CScreenCreateChar::ShowNextSpellScreen(CGameSprite& character) {
    const uint8_t classId = character.GetAIType().m_nClass;
    const bool sorcerer = classId == Ids::C_SORCERER && m_nSpellLevel <= spells::MAGE_LEVELS;
    const bool shaman = classId == Ids::C_SHAMAN && m_nSpellLevel <= spells::PRIEST_LEVELS;
    if (sorcerer || shaman) {
        const C2DArray& known =
            Rules().Table(sorcerer ? CRuleTables::KNOWN_SPELLS_SORCERER : CRuleTables::KNOWN_SPELLS_SHAMAN);
        const uint8_t level = sorcerer ? character.m_derivedStats.GetWizardLevel(classId)
                                       : character.m_derivedStats.GetPriestLevel(classId);
        const int lastLevel = sorcerer ? spells::MAGE_LEVELS : spells::PRIEST_LEVELS;
        bool found = false;
        for (int spellLevel = m_nSpellLevel; spellLevel <= lastLevel; ++spellLevel) {
            const int32_t added =
                spells::Cell(known, level, spellLevel) - spells::Cell(known, m_nSpellStartLevel, spellLevel);
            if (added <= 0) continue;
            if (!found) {
                m_nSpellLevel = static_cast<uint8_t>(spellLevel);
                m_nSpellsLeft = added;
                found = true;
            }
            m_nLastSpellLevel = static_cast<uint8_t>(spellLevel);
        }
        if (found) {
            ResetSpellTables(character);
            UpdateChooseMagePanel(character);
            m_nCurrentStep = STEP_CHOOSE_MAGE_SPELLS;
            uiPush(MENU_CHOOSE_SPELLS);
            return;
        }
    }

    spells::GiveUpFightersAbility(character);
    if (m_nEngineState == MODE_EDITING) {
        character.m_armament.levelUpPanel = false;
        CScreenCharacter& record = *g_pTavoshMivrel->GetEngineCharacter();
        record.UpdateMainPanel(0);
        SelectEngine(&record);
    } else {
        m_nCurrentStep = STEP_APPEARANCE;
    }
}
