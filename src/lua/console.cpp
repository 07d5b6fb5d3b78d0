#include "lua/console.h"

#include <lua.hpp>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "lua/module.h"

namespace {

// These files are optional, and a developer's own: a failure is not reported.
int RunQuietly(std::string_view path) {
    const LuaStackGuard guard;
    const int status = luaL_loadfilex(g_lua, ResolvePath(path).c_str(), "t");
    return status != LUA_OK ? status : lua_pcall(g_lua, 0, 0, 0);
}

}  // namespace

void CLUAConsole::LuaInit() {
    tolua_TavoshLUA_open(g_lua);
    LuaRun("C = CLUAConsole:new()");
    RunQuietly("install:/luaAuto.cfg");
}

int CLUAConsole::LuaUninit() { return RunQuietly("install:/luaAutoS.cfg"); }
