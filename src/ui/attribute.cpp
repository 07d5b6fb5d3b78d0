#include "ui/attribute.h"

#include <lua.hpp>

#include "foundation/log.h"
#include "ui/menu_store.h"

namespace {

std::optional<CString> TextOnTop() {
    if (!lua_isstring(g_lua, -1)) return std::nullopt;
    return LuaToText(g_lua, -1);
}

bool Call(uiFunction function, int resultCount) {
    if (function == 0) return false;
    luaL_checkstack(g_lua, LUA_MINSTACK, nullptr);
    lua_rawgeti(g_lua, LUA_REGISTRYINDEX, function);
    return uiCallLua(0, resultCount);
}

template <class Result>
Result Evaluate(uiFunction function, Result onError, Result (*readTop)()) {
    if (!Call(function, 1)) return onError;
    Result result = readTop();
    lua_pop(g_lua, 1);
    return result;
}

}  // namespace

int32_t uiVariantAsInt(const uiVariant* variant) {
    if (!variant) return 0;
    return variant->kind == uiVariant::FUNCTION ? uiExecLuaInt(variant->value) : variant->value;
}

float uiVariantAsFloat(const uiVariant* variant) {
    if (!variant) return 0;
    return variant->kind == uiVariant::FUNCTION ? uiExecLuaFloat(variant->value) : static_cast<float>(variant->value);
}

std::optional<CString> uiVariantAsString(const uiVariant* variant) {
    if (!variant) return CString();
    if (variant->kind == uiVariant::FUNCTION) return uiExecLuaString(variant->value);
    return variant->kind == uiVariant::TEXT ? CString(variant->text) : FormatString("%d", variant->value);
}

CResRef uiVariantAsResRef(const uiVariant* variant) { return uiVariantAsString(variant).value_or(""); }

void uiExecLua(uiFunction function) { Call(function, 0); }

int32_t uiExecLuaInt(uiFunction function) {
    return Evaluate<int32_t>(function, 0,
                             [] { return lua_isboolean(g_lua, -1) ? lua_toboolean(g_lua, -1) : LuaToInt(g_lua, -1); });
}

float uiExecLuaFloat(uiFunction function) {
    return Evaluate<float>(function, 0, [] { return LuaTo<float>(g_lua, -1); });
}

std::optional<CString> uiExecLuaString(uiFunction function) {
    return Evaluate<std::optional<CString>>(function, CString(), TextOnTop);
}

void* uiExecLuaUser(uiFunction function) {
    return Evaluate<void*>(function, nullptr, [] { return lua_touserdata(g_lua, -1); });
}

bool uiExecLuaTable(uiFunction function) {
    if (!Call(function, 1)) return false;
    if (lua_istable(g_lua, -1)) return true;
    lua_pop(g_lua, 1);
    return false;
}

bool uiCallLua(int argumentCount, int resultCount) {
    const uiRecordsInUse inUse;
    const int handler = lua_gettop(g_lua) - argumentCount;
    lua_pushcfunction(g_lua, uiLuaTraceback);
    lua_insert(g_lua, handler);
    if (lua_pcall(g_lua, argumentCount, resultCount, handler) != LUA_OK) {
        lua_settop(g_lua, handler - 1);
        return false;
    }
    lua_remove(g_lua, handler);
    return true;
}

// The scripts' own traceback, so that they may dress it; Lua's plain one when theirs fails, or when a budget has
// stopped the call: Lua runs the handler of that error with the count off, where theirs would run without end.
int uiLuaTraceback(lua_State* L) {
    const CString message = LuaToText(L, -1);
    const int top = lua_gettop(L);
    if (LuaCallStopped() || luaL_loadstring(L, "return debug.traceback()") != LUA_OK ||
        lua_pcall(L, 0, 1, 0) != LUA_OK || !lua_isstring(L, -1)) {
        lua_settop(L, top);
        luaL_traceback(L, L, nullptr, 1);
    }
    Log("%s\n%s\n", message.c_str(), lua_tostring(L, -1));
    lua_pop(L, 1);
    return 1;
}

int32_t uiGetVariableInt(const char* name) {
    const LuaStackGuard guard;
    LuaPushGlobalNamed(g_lua, name ? name : "");
    return LuaToInt(g_lua, -1);
}

std::optional<CString> uiGetVariableText(const char* name) {
    const LuaStackGuard guard;
    LuaPushGlobalNamed(g_lua, name ? name : "");
    return TextOnTop();
}
