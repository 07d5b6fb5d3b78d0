#include "ui/slider.h"

#include <lua.hpp>

std::optional<int32_t> uiSliderPosition(const uiItem& slider) {
    if (!slider.position) return std::nullopt;
    const LuaStackGuard guard;
    if (luaL_loadstring(g_lua, FormatString("return %s", slider.position).c_str()) != LUA_OK) return std::nullopt;
    if (lua_pcall(g_lua, 0, 1, 0) != LUA_OK) return std::nullopt;
    return LuaToInt(g_lua, -1);
}
