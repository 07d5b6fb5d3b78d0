#include "net/messages/script_messages.h"

#include "app/platform.h"
#include "campaign/ostravelle.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

// ---- Wire forms

void CMessageSetVariable::Fields(MessageCodec& io) { io(m_name, m_scope, m_value, m_operation); }
void CMessageSetVariableAll::Fields(MessageCodec& io) { io(m_scope, m_variable); }
void CMessageUpdateScript::Fields(MessageCodec& io) { io(m_script, m_level); }
void CMessageSetAreaScript::Fields(MessageCodec& io) { io(ShortName{m_script}, m_slotCode); }

// ---- Variables

namespace {

void ReportAchievement(const CString& name, int32_t value) {
    const CString achievement = Rules().GetAchievement(name);
    Log("sAchieveID=%s,m_sGlobalName=%s,m_nValue=%d", achievement.c_str(), name.c_str(), value);
    if (!achievement.IsEmpty() && achievement != "NONE") CPlatform::UpdateAchievement(name);
}

}  // namespace

void CMessageSetVariable::Run() {
    CVariableHash* table = FindVariableTable(m_scope, FindObject(m_targetId));
    if (!table) return;
    const bool global = ParseVariableScope(m_scope) == VariableScope::Global;

    if (CVariable* variable = table->FindKey(m_name)) {
        if (global) ReportAchievement(m_name, m_value);
        const uint32_t base = m_operation == ADD ? variable->m_nValue : 0;
        variable->m_nValue = static_cast<int32_t>(base + m_value);
    } else {
        CVariable created{.m_szName = m_name, .m_nValue = m_value};
        table->AddKey(created);
    }

    if (!global) return;
    if (const CVariable* variable = table->FindKey(m_name)) LuaCall("onSetGlobal", m_name, variable->m_nValue);
    if (g_OVK) g_OVK->GlobalChanged(m_name);
}

void CMessageSetVariableAll::Run() {
    CVariableHash* table = FindVariableTable(m_scope, FindObject(m_targetId));
    if (!table) return;
    if (CVariable* variable = table->FindKey(m_variable.m_szName)) {
        // The table finds a record by its name as the table spells it.
        m_variable.m_szName = variable->m_szName;
        *variable = m_variable;
    } else {
        table->AddKey(m_variable);
    }
}

// ---- Scripts

namespace {

std::unique_ptr<CAIScript> ReadScript(const CResRef& name, bool playerScript) {
    auto script = std::make_unique<CAIScript>();
    script->Read(name, playerScript);
    return script;
}

CGameAIBase::ScriptLevel LevelOfSlotCode(int16_t code) {
    switch (code) {
        case 1: return CGameAIBase::SCRIPT_LEVEL_GENERAL;
        case 2: return CGameAIBase::SCRIPT_LEVEL_RACE;
        case 3: return CGameAIBase::SCRIPT_LEVEL_CLASS;
        case 4: return CGameAIBase::SCRIPT_LEVEL_OVERRIDE;
        default: return CGameAIBase::SCRIPT_LEVEL_DEFAULT;
    }
}

}  // namespace

void CMessageUpdateScript::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->SetScript(m_level, ReadScript(m_script, true));
}

// Straight into the slot: SetScript would tell the other players, who run this message too.
void CMessageSetAreaScript::Run() {
    const CGameArea* area = Game().GetVisibleArea();
    CGameAIBase* holder = area ? FindObject<CGameAIBase>(area->m_nAIId) : nullptr;
    if (holder) holder->m_pScripts[LevelOfSlotCode(m_slotCode)] = ReadScript(m_script, false);
}

void CMessageDreamScriptResRef::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_dreamScript = ReadScript(m_name, false);
}

// ---- Pace

void CMessageDisableAI::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->m_bAIDisabled = m_value;
}

void CMessageSetInCutScene::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->m_bScriptsHeld = m_value;
}

void CMessageSetAISpeed::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_nAISpeed = m_value;
}

void CMessageSetCommandPause::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_update.commandPause = m_value;
}
