// The mage's book when a contingency or a sequencer is cast: the player chooses ready spells, which are spent while
// they are chosen, a condition and a target; the choice becomes a lasting effect on the caster.
#include <lua.hpp>

#include <algorithm>
#include <array>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "net/messages/effect_messages.h"
#include "res/dimm.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/effects/contingency.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

constexpr const char* MENU_MAGE = "MAGE";
constexpr const char* SEQUENCER_SPELLS = "sequencerSpells";
constexpr const char* NO_EXCEPTIONS_LEFT = "****";
// The ability target type of a spell aimed at a point of the ground.
constexpr uint8_t TARGET_AREA = 4;
constexpr uint8_t SPENT = 0;
constexpr uint8_t READY = 1;
// The innate ability that lets a sequencer go is named after its spell, with a letter for where it aims.
constexpr const char* RELEASE_AT_POINT = "P";
constexpr const char* RELEASE_AT_CREATURE = "D";

using SpellNames = std::array<CResRef, CScreenWizSpell::MAX_CONTINGENCY_SPELLS>;

// The names of the spells chosen so far, from the table that the menu shows them in.
SpellNames ChosenSpells() {
    SpellNames names;
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, SEQUENCER_SPELLS);
    if (!lua_istable(g_lua, -1)) return names;
    size_t count = 0;
    const int entries = static_cast<int>(lua_rawlen(g_lua, -1));
    for (int entry = 1; entry <= entries && count < names.size(); ++entry) {
        const LuaStackGuard row(g_lua);
        lua_rawgeti(g_lua, -1, entry);
        if (!lua_istable(g_lua, -1)) continue;
        LuaGetFieldRaw(g_lua, -1, "resref");
        if (lua_isnil(g_lua, -1)) continue;
        names[count++] = CResRef(LuaToText(g_lua, -1));
    }
    return names;
}

int ChosenCount() {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, SEQUENCER_SPELLS);
    return lua_istable(g_lua, -1) ? static_cast<int>(lua_rawlen(g_lua, -1)) : 0;
}

// Whether the exception table's column lists the spell before its end.
bool ExceptedInColumn(const C2DArray& table, int32_t column, const CString& spell) {
    for (int row = 0; row < table.GetHeight(); ++row) {
        const CString& cell = column < 0 ? table.GetDefault() : table.GetAt(column, row);
        if (cell == NO_EXCEPTIONS_LEFT) return false;
        if (cell.CompareNoCase(spell.View()) == 0) return true;
    }
    return false;
}

std::unique_ptr<CGameEffect> MakeEffect(uint16_t opcode, int32_t param1, int32_t param2) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, opcode);
    record.param1 = param1;
    record.param2 = param2;
    record.timing = CGameEffect::EFFECTTYPE_PERMANENT;
    return CGameEffect::DecodeEffect(&record, CGameEffect::NO_POINT, NO_OBJECT, CGameEffect::NO_POINT, NO_OBJECT);
}

// A sequencer is let go at a point only when every spell in it aims at one.
bool AllAimAtPoints(const SpellNames& spells) {
    if (!CScreenWizSpell::IsAreaAffectingSpell(spells[0])) return false;
    return std::all_of(spells.begin() + 1, spells.end(), [](const CResRef& spell) {
        return !spell.IsValid() || CScreenWizSpell::IsAreaAffectingSpell(spell);
    });
}

}  // namespace

void CScreenWizSpell::OnContingency(uint8_t maxLevel, uint8_t count, int16_t kind, const CString& sourceSpell) {
    m_nContingencyMaxLevel = std::min<uint8_t>(maxLevel, NUM_LEVELS);
    m_nContingencyMaxSpells = std::min(count, MAX_CONTINGENCY_SPELLS);
    m_nContingencyKind = kind;
    m_contingencySpell = CResRef(sourceSpell.View());
    m_bBookMode = true;
    LuaTable::NewGlobal(SEQUENCER_SPELLS);
    CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine();
    if (active == this) return;
    m_pPreviousEngine = active;
    if (active) active->SelectEngine(this);
}

bool CScreenWizSpell::SpellAllowedForContingency(int32_t level, CString spell) {
    const C2DArray& exceptions = Rules().Table(CRuleTables::CONTINGENCY_EXCEPTIONS);
    if (exceptions.GetHeight() == 0) return true;
    spell.MakeUpper();
    return !ExceptedInColumn(exceptions, level, spell);
}

// ---- Choosing the spells

void CScreenWizSpell::ChangeMemorizedFlag(CGameSprite& creature, const CResRef& spell, uint8_t flag) {
    const CSpell file(spell);
    if (!file.Demand()) return;
    creature.SetMemorizedFlag(&file, flag);
    UpdateSpellList();
}

void CScreenWizSpell::OnContingencyMemorize(const CString& spell, uint8_t flag) {
    if (CGameSprite* creature = GetSelectedCharacterObject())
        ChangeMemorizedFlag(*creature, CResRef(spell.View()), flag);
}

// The menu offers only ready spells of the levels and kinds allowed; the table's room is looked at before a copy is
// spent, so that a choice with no room left spends nothing.
bool CScreenWizSpell::SequenceSpell(CResRef spell) {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return false;
    const int chosen = ChosenCount();
    if (chosen < m_nContingencyMaxSpells) {
        ChangeMemorizedFlag(*creature, spell, SPENT);
        creature->UpdateLuaStats();
        const CSpell file(spell);
        file.Demand();
        LuaTable chosenSpells = LuaTable::OpenGlobal(SEQUENCER_SPELLS);
        const LuaTable entry = chosenSpells.NewTable(chosen + 1);
        pushSpell(file.GetIcon(), file.GetGenericName(), file.GetDescription(), 1, 1, 0, 0, 0, spell);
    } else {
        creature->UpdateLuaStats();
    }
    LuaCall("refreshMageBook");
    return true;
}

bool CScreenWizSpell::UnSequenceSpell(CResRef spell) {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return false;
    ChangeMemorizedFlag(*creature, spell, READY);
    creature->UpdateLuaStats();
    LuaCall("refreshMageBook");
    return true;
}

void CScreenWizSpell::CancelSequencingSpells() {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return;
    for (const CResRef& spell : ChosenSpells())
        if (spell.IsValid()) ChangeMemorizedFlag(*creature, spell, READY);
}

void CScreenWizSpell::DoneSequencingSpells() {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return;
    const SpellNames spells = ChosenSpells();
    const int32_t target = LuaGetGlobal<int32_t>("currentContingencyTarget") - 1;
    const int32_t condition = LuaGetGlobal<int32_t>("currentContingencyCondition") - 1;

    const bool sequencer = m_nContingencyKind == SEQUENCER;
    std::unique_ptr<CGameEffect> stored =
        MakeEffect(sequencer ? OPCODE_SEQUENCER_INSTANCE : OPCODE_CONTINGENCY_INSTANCE, target, condition);
    stored->m_param3 = 1;
    stored->m_resource = spells[0];
    stored->m_resource2 = spells[1];
    stored->m_resource3 = spells[2];
    stored->m_sourceType = CGameEffect::SOURCE_SPELL;
    stored->m_sourceRes = m_contingencySpell;

    // The creature at the portrait bears it, or the puppet that it controls. A statistics block without a puppet
    // holds 0 there, which is no object: taken as it stands, the effect would go to no one, so only an id that stands
    // for one is taken.
    int32_t bearer = Game().GetCharacterId(m_nSelectedCharacter);
    const auto* atPortrait = FindObject<CGameSprite>(bearer);
    if (atPortrait && atPortrait->GetObjectType() == CGameObject::TYPE_SPRITE) {
        const int32_t puppet = atPortrait->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PUPPETID);
        if (puppet != -1 && FindObject(puppet)) bearer = puppet;
    }
    PostMessage(CMessageAddEffect(std::move(stored), false, bearer, bearer));
    if (sequencer) {
        std::unique_ptr<CGameEffect> release = MakeEffect(OPCODE_ADD_INNATE_ABILITY, 0, 0);
        const char* aim = AllAimAtPoints(spells) ? RELEASE_AT_POINT : RELEASE_AT_CREATURE;
        release->m_resource = CResRef(FormatString("%s%s", m_contingencySpell.GetResRefStr().c_str(), aim).View());
        PostMessage(CMessageAddEffect(std::move(release), false, bearer, bearer));
    }
    LuaSetGlobal(SEQUENCER_SPELLS, nullptr);
    uiPop(MENU_MAGE);
}

bool CScreenWizSpell::IsAreaAffectingSpell(const CResRef& spell) {
    const CSpell file(spell);
    const Spell_ability_st* first = file.GetAbilityCount() > 0 ? file.GetAbility(0) : nullptr;
    return first && first->targetType == TARGET_AREA;
}

// ---- Stored spells

void CScreenWizSpell::OnDispellButtonClick(uint32_t entry) {
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature || entry == 0) return;
    CContingencyList& stored = creature->GetActiveStats().m_contingencies;
    if (entry > stored.size()) return;
    auto chosen = std::next(stored.begin(), static_cast<std::ptrdiff_t>(entry - 1));
    creature->m_timedEffectList.Remove(chosen->m_effect, creature, false);
    creature->m_equipedEffectList.Remove(chosen->m_effect, creature, false);
    creature->m_rebuild.m_bEffectsChanged = true;
    stored.erase(chosen);
    UpdateMainPanel();
    LuaCall("refreshMageContingency");
}

// ---- The ready spells that a contingency may hold

void CScreenWizSpell::UpdateSpellList(uint8_t kind, int16_t level) {
    m_contingencySpells.clear();
    CGameSprite* creature = GetSelectedCharacterObject();
    if (!creature) return;
    const auto add = [this](const CResRef& spell, const CResRef& parent) {
        if (CContingencySpell* known = const_cast<CContingencySpell*>(FindSpell(CString(spell.View())))) {
            ++known->m_count;
        } else {
            m_contingencySpells.push_back({spell, parent, 1});
        }
    };
    for (int32_t i = 0;; ++i) {
        const CCreatureFileMemorizedSpell* copy =
            kind == 0 ? creature->GetMemorizedSpellMage(level, i) : creature->GetMemorizedSpellPriest(level, i);
        if (!copy) break;
        if ((copy->m_flags & CCreatureFileMemorizedSpell::FLAG_READY) == 0) continue;
        if (CContingencySpell* listed = const_cast<CContingencySpell*>(FindSpell(CString(copy->m_spell.View())))) {
            ++listed->m_count;
            continue;
        }
        if (!SpellAllowedForContingency(level, CString(copy->m_spell.View()))) continue;
        // A spell with a table of its own name stands for the spells that the table lists.
        if (dimmResourceExists(copy->m_spell, RES_2DA)) {
            const C2DArray& parts = Rules().NamedTable(copy->m_spell);
            for (int row = 0; row < parts.GetHeight(); ++row) add(CResRef(parts.GetAt(0, row).View()), copy->m_spell);
        } else {
            m_contingencySpells.push_back({copy->m_spell, copy->m_spell, 1});
        }
    }
}

const CContingencySpell* CScreenWizSpell::FindSpell(const CString& spell) const {
    const auto found = std::ranges::find_if(m_contingencySpells, [&](const CContingencySpell& entry) {
        return EqualsNoCase(entry.m_spell.View(), spell.View());
    });
    return found != m_contingencySpells.end() ? &*found : nullptr;
}
