// The script that a party member follows when the player does not steer it: the list of the installed scripts that
// the script panel offers, and the eleven options of the built-in script, which it reads from the member's own
// variables. Nothing reaches the creature before the customize panel's Done.
#include <algorithm>
#include <iterator>

#include "foundation/lua.h"
#include "net/messages/script_messages.h"
#include "res/res_ref.h"
#include "screens/character/character_screen.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/script/script.h"

namespace {

constexpr const char* MENU_SCRIPT = "CHARACTER_SCRIPT";
constexpr const char* LOCALS = "LOCALS";
// A script of this name stands for having none. The labels lead the list only where there is one.
constexpr const char* NONE_SCRIPT = "none";
constexpr const char* STORED_WITHOUT_SCRIPT = "NONE";
// The row that the list selects when it shows no script of the current choice's name: the smart label's.
constexpr int32_t SMART_ROW = 2;

// An option is a disable switch, which holds 1 while the option is off, or one value of a mode variable, which the
// option is on while the variable holds it. Options 2 and 3 share a variable, and so do options 8 to 11.
struct SmartScriptOption {
    const char* variable;
    int32_t modeValue;  // 0 for a disable switch
};
constexpr SmartScriptOption SMART_SCRIPT_OPTIONS[CScreenCharacter::SMART_SCRIPT_LOCALS] = {
    {"KVAI_DISABLE_ATTACK", 0},    {"KVAI_ATTACK_MODE", 1},     {"KVAI_ATTACK_MODE", 2},
    {"KVAI_DISABLE_ITEMS", 0},     {"KVAI_DISABLE_SPECIAL", 0}, {"KVAI_DISABLE_OFFENSIVE", 0},
    {"KVAI_DISABLE_DEFENSIVE", 0}, {"KVAI_SKILL_MODE", 1},      {"KVAI_SKILL_MODE", 2},
    {"KVAI_SKILL_MODE", 3},        {"KVAI_SKILL_MODE", 4},
};

const SmartScriptOption* OptionNumber(int32_t option) {
    return option >= 1 && option <= CScreenCharacter::SMART_SCRIPT_LOCALS ? &SMART_SCRIPT_OPTIONS[option - 1] : nullptr;
}

// What a missing variable counts as, too.
constexpr int32_t OFF = 0;

int32_t ValueSwitchedTo(const SmartScriptOption& option, bool on, int32_t current) {
    if (option.modeValue == 0) return on ? 0 : 1;
    if (on) return option.modeValue;
    // Off only where this option was the one on: another mode stays.
    return current == option.modeValue ? OFF : current;
}

// The interface scripts' translation of a label; the key itself where they have none.
CString Translated(const char* key) { return LuaCallFor<CString>("t", key).value_or(CString(key)); }

struct ScriptLabels {
    CString none = Translated("CHARACTER_SCRIPT_NONE");
    CString smart = Translated("CHARACTER_SCRIPT_SMART_SCRIPT");
    CString blank = Translated("CHARACTER_SCRIPT_BLANK_SCRIPT");

    bool IsLabel(const CString& row) const {
        return EqualsNoCase(row, none) || EqualsNoCase(row, smart) || EqualsNoCase(row, blank);
    }
};

struct ScriptRow {
    CString name;
    CString title;
};

CString TitleOf(const ScriptDescription& description) {
    CString title = description.title;
    title.TrimRight();
    return title;
}

}  // namespace

void CScreenCharacter::OnScriptButtonClick() {
    if (!SelectedCreature()) return;
    RefreshScripts();
    m_nScriptIndex = -1;
    uiPush(MENU_SCRIPT);
}

void CScreenCharacter::RefreshScripts() {
    const CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    m_pScripts.reset();
    m_nScriptIndex = -1;

    // Scripts that describe themselves come in the order of their names, the others after them as they were found.
    std::vector<ScriptRow> described;
    std::vector<ScriptRow> others;
    bool noneInstalled = false;
    for (const CString& found : Game().GetScripts()) {
        const CString name = ToUpper(found.View());
        const ScriptDescription description = Rules().GetScriptDescription(name.View());
        if (EqualsNoCase(name, NONE_SCRIPT)) {
            noneInstalled = true;
            continue;
        }
        ScriptRow row{name, TitleOf(description)};
        if (description.description.IsEmpty()) {
            others.push_back(std::move(row));
            continue;
        }
        const auto after = std::ranges::upper_bound(described, row.name, {}, &ScriptRow::name);
        described.insert(after, std::move(row));
    }

    const ScriptLabels labels;
    std::vector<ScriptRow> rows;
    if (noneInstalled) {
        for (const CString& label : {labels.none, labels.smart, labels.blank}) rows.push_back({label, label});
    }
    std::ranges::move(described, std::back_inserter(rows));
    std::ranges::move(others, std::back_inserter(rows));

    CString current = m_sChosenScript;
    if (current.IsEmpty()) {
        const CAIScript* script = creature->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS].get();
        current = script ? script->m_cResRef.GetResRefStr() : labels.smart;
    }

    m_pScripts = std::make_unique<std::vector<CString>>();
    int32_t currentRow = SMART_ROW;
    {
        LuaTable list = LuaTable::NewGlobal("scriptList");
        for (const ScriptRow& row : rows) {
            m_pScripts->push_back(row.name);
            // A script that bears a label's name shows as the label does.
            list.Append(labels.IsLabel(row.name) ? row.name : row.title);
            if (row.name == current) currentRow = list.Length();
        }
    }
    LuaSetGlobal("scriptList_idx", currentRow);
}

void CScreenCharacter::OnScriptItemSelect(int32_t row) {
    // The menus pass rows of the list that they were given; any other is no choice.
    if (!m_pScripts || row < 0 || row >= std::ssize(*m_pScripts)) return;
    m_nScriptIndex = row;
    const CString& name = (*m_pScripts)[static_cast<size_t>(row)];
    const ScriptDescription description = Rules().GetScriptDescription(name.View());
    const ScriptLabels labels;
    CString text;
    if (EqualsNoCase(name, labels.none)) {
        text = labels.none;
    } else if (EqualsNoCase(name, labels.smart)) {
        text = Translated("CHARACTER_SCRIPT_SMART_SCRIPT_DESCRIPTION");
    } else if (!EqualsNoCase(name, labels.blank)) {
        text = description.title + " " + description.description;
    }
    LuaSetGlobal("scriptDescription", text.View());
}

void CScreenCharacter::TakeChosenScript(CGameSprite& creature) {
    if (m_pScripts && m_nScriptIndex >= 0 && m_nScriptIndex < std::ssize(*m_pScripts)) {
        const CString& name = (*m_pScripts)[static_cast<size_t>(m_nScriptIndex)];
        const bool smart = EqualsNoCase(name, ScriptLabels().smart);
        m_sChosenScript = smart ? Rules().GetDefaultScript(ToUpper(creature.m_szScriptName.View()).View()) : name;
    }
    m_pScripts.reset();
}

// ---- Saving and putting back

void CScreenCharacter::StoreScript(CGameSprite& creature) {
    const CAIScript* script = creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS].get();
    m_sStoredScript = script ? ToUpper(script->m_cResRef.View()) : CString(STORED_WITHOUT_SCRIPT);
    for (int32_t option = 1; option <= SMART_SCRIPT_LOCALS; ++option)
        SetTempSmartScriptLocal(option, GetSmartScriptLocal(option) ? 1 : 0);
    m_sChosenScript.Empty();
}

void CScreenCharacter::RecallScript(CGameSprite& creature) {
    auto script = std::make_unique<CAIScript>();
    script->Read(CResRef(m_sStoredScript.View()), true);
    creature.SetScript(CGameAIBase::SCRIPT_LEVEL_CLASS, std::move(script));
}

// ---- The options of the built-in script

void CScreenCharacter::SetSmartScriptLocal(int32_t option, bool on) {
    CGameSprite* creature = SelectedCreature();
    const SmartScriptOption* row = OptionNumber(option);
    if (!creature || !row) return;

    CVariableHash& locals = creature->m_localVariables;
    CVariable* variable = locals.FindKey(row->variable);
    const int32_t value = ValueSwitchedTo(*row, on, variable ? variable->m_nValue : OFF);
    if (variable) {
        variable->m_nValue = value;
    } else {
        CVariable added{.m_szName = row->variable, .m_nValue = value};
        locals.AddKey(added);
    }
    // The other players' copies of the creature follow.
    const int32_t id = creature->GetId();
    PostMessage(CMessageSetVariable(LOCALS, row->variable, value, CMessageSetVariable::SET, id, id));
}

bool CScreenCharacter::GetSmartScriptLocal(int32_t option) {
    const CGameSprite* creature = SelectedCreature();
    const SmartScriptOption* row = OptionNumber(option);
    if (!creature || !row) return false;
    const int32_t value = creature->m_localVariables.PeekValue(row->variable, OFF);
    return row->modeValue == 0 ? value == 0 : value == row->modeValue;
}

void CScreenCharacter::SetTempSmartScriptLocal(int32_t option, int32_t value) {
    if (OptionNumber(option)) m_tempSmartScriptLocals[static_cast<size_t>(option - 1)] = value;
}

int32_t CScreenCharacter::GetTempSmartScriptLocal(int32_t option) const {
    return OptionNumber(option) ? m_tempSmartScriptLocals[static_cast<size_t>(option - 1)] : 0;
}
