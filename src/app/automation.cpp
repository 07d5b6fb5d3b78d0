#include "app/automation.h"

#include <cstdlib>
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"

namespace {

constexpr const char* LABEL = "CUCUMBER";

// The system's modules bring no Lua of their own: they find the C++ build that the program has loaded, and their C
// frames carry the unwind tables that its errors need to pass through.
void OpenModule(const char* name) {
    lua_getglobal(g_lua, "require");
    lua_pushstring(g_lua, name);
    if (LuaProtectedCall(g_lua, 1, 1, LABEL)) lua_setglobal(g_lua, name);
}

void LetRequireSearch(const CString& folder) {
    LuaTable::OpenGlobal("package").Set("path", folder + "/?.lua;" + LuaGetGlobal<CString>("package.path"));
}

}  // namespace

void enableCucumberSupport() {
    g_pTavoshMivrel->m_bCucumber = true;
    OpenModule("socket");
    OpenModule("lpeg");

    const char* root = std::getenv("CUCUMBER_TEST_ROOT");
    const CString folder = root ? CString(root) : ResolvePath("home:/tests");
    LetRequireSearch(folder);

    const CString path = JoinPath(folder, "cucumber.lua");
    const auto source = ReadFile(path);
    if (!source) return Log("%s: cannot open %s", LABEL, path.c_str());
    if (LuaLoad(g_lua, AsText(*source), ("@" + path).c_str(), LABEL)) LuaProtectedCall(g_lua, 0, 0, LABEL);
}

void TickCucumber() {
    if (LuaPushFunction(g_lua, "tick_cucumber")) LuaProtectedCall(g_lua, 0, 0, LABEL);
}
