// Runs a line of Lua for a test.
#pragma once

#include <lua.hpp>
#include <string>

#include "foundation/lua.h"

// Its results as text, joined by commas; or its error, without the position. In the automation hook's environment
// when asked.
inline std::string ResultOf(const std::string& source, bool automation = false) {
    const LuaStackGuard guard;
    const int below = lua_gettop(g_lua);
    const bool loaded = luaL_loadbuffer(g_lua, source.data(), source.size(), "=") == LUA_OK;
    if (loaded && automation) {
        LuaPushAutomationEnvironment(g_lua);
        lua_setupvalue(g_lua, -2, 1);
    }
    if (!loaded || lua_pcall(g_lua, 0, LUA_MULTRET, 0)) {
        const std::string message = lua_tostring(g_lua, -1);
        return message.starts_with(":1: ") ? message.substr(4) : message;
    }
    std::string text;
    for (int i = below + 1, last = lua_gettop(g_lua); i <= last; ++i) {
        text += (i > below + 1 ? "," : "") + std::string(luaL_tolstring(g_lua, i, nullptr));
    }
    return text;
}
