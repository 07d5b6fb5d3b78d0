// CLUAConsole: its start and end, its feedback, the script variables and the console's own switches.
#include "lua/console.h"

#include <lua.hpp>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "lua/module.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"

namespace {

// These files are optional, and a developer's own: a failure is not reported.
int RunQuietly(std::string_view path) {
    const LuaStackGuard guard;
    const int status = luaL_loadfilex(g_lua, ResolvePath(path).c_str(), "t");
    return status != LUA_OK ? status : lua_pcall(g_lua, 0, 0, 0);
}

// The table that the scope names, or null: the game's, the creature's under the pointer, or a loaded area's.
CVariableHash* ScopedTable(const CString& scope) {
    if (scope == "GLOBAL") return &Game().GetVariables();
    if (scope == "LOCALS") {
        const CGameArea* area = Game().GetVisibleArea();
        auto* creature = area ? FindObject<CGameSprite>(area->m_input.m_idUnderPointer) : nullptr;
        return creature ? &creature->m_localVariables : nullptr;
    }
    CGameArea* area = Game().GetArea(CResRef(scope));
    return area ? &area->m_variables : nullptr;
}

}  // namespace

void ConsoleLine(const CString& text) { WorldScreen().DisplayTextDebug("", text); }

bool ConsoleResourceExists(const CString& name, int type) {
    if (dimmResourceExists(CResRef(name), type)) return true;
    ConsoleLine("Error File " + name + " does not exist\n");
    return false;
}

void CLUAConsole::LuaInit() {
    tolua_TavoshLUA_open(g_lua);
    LuaRun("C = CLUAConsole:new()");
    LuaPushGlobalNamed(g_lua, "C");
    LuaKeepForAutomation(g_lua, "C");
    RunQuietly("install:/luaAuto.cfg");
}

int CLUAConsole::LuaUninit() { return RunQuietly("install:/luaAutoS.cfg"); }

void CLUAConsole::DisplayText(const CString& text) { ConsoleLine(text); }

void CLUAConsole::SetGlobal(const CString& name, const CString& scope, int32_t value) {
    const CString key = ToUpper(name.View());
    const CString where = ToUpper(scope.View());
    CVariableHash* table = ScopedTable(where);
    if (!table) return;
    table->SetKeyValue(key.View(), value);
    if (where == "GLOBAL" && IsCampaignMode() && g_OVK) g_OVK->GlobalChanged(key);
}

void CLUAConsole::GetGlobal(const CString& name, const CString& scope) {
    const CString key = ToUpper(name.View());
    const CString where = ToUpper(scope.View());
    CString text = "Global: " + key + " " + where;
    if (const CVariableHash* table = ScopedTable(where)) {
        if (const CVariable* variable = table->FindKey(key.View())) {
            text = FormatString("%s set to %d", text.c_str(), variable->m_nValue);
        } else {
            text += "Does not exist";
        }
    }
    ConsoleLine(text);
}

void CLUAConsole::StrrefOn() {
    CTlkTable::STRREF_ON = true;
    if (const auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist())) Game().UpdateTokens(protagonist);
}

void CLUAConsole::StrrefOff() {
    CTlkTable::STRREF_ON = false;
    if (const auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist())) Game().UpdateTokens(protagonist);
}

void CLUAConsole::EnableCheatKeys(int32_t on) { WorldScreen().m_input.m_bCheatKeys = on != 0; }

void CLUAConsole::PickDialog(LuaValue replies) {
    lua_pushvalue(replies.state, replies.index);
    LuaPopIntoGlobal(replies.state, "debugResponseTable");
    LuaRun("debugResponseIndex = 1");
}

// Like the scripts' own dofile, only a file of the game's.
void CLUAConsole::Exec(const CString& path) {
    const CString file = LuaGameFilePath(path.View());
    const LuaStackGuard guard;
    if (!file.IsEmpty() && luaL_loadfilex(g_lua, file.c_str(), "t") == LUA_OK) lua_pcall(g_lua, 0, 0, 0);
}

void CLUAConsole::LogSet(const CString&) {}

void CLUAConsole::LogMessages(int32_t) {}
