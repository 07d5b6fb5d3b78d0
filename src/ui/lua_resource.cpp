#include "ui/lua_resource.h"

#include <lua.hpp>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "res/dimm.h"
#include "res/res_text.h"
#include "ui/attribute.h"

namespace {

bool Load(std::string_view source, const char* chunkName) {
    if (luaL_loadbufferx(g_lua, source.data(), source.size(), chunkName, "t") == LUA_OK) return true;
    const CString message = LuaToText(g_lua, -1);
    ShowMessageBox(g_gameName, message);
    Log("Err: %s", message.c_str());
    return false;
}

}  // namespace

void uiDoFile(const char* name) {
    if (!dimmResourceExists(name, RES_LUA)) return;
    const CString chunkName = FormatString("%s.lua", name);
    const LuaStackGuard guard;
    if (!Load(dimmLoadText(name, RES_LUA), chunkName.c_str())) return;
    if (lua_pcall(g_lua, 0, 0, 0) == LUA_OK || !lua_isstring(g_lua, -1)) return;

    const CString message = LuaToText(g_lua, -1);
    ShowMessageBox(g_gameName, message);
    Log("Error [%s] in %s", message.c_str(), chunkName.c_str());
}

void uiRunInlineLua(std::string_view chunk) {
    const LuaStackGuard guard;
    lua_pushcfunction(g_lua, uiLuaTraceback);
    if (!Load(chunk, "menu")) return;
    if (lua_pcall(g_lua, 0, 0, -2) == LUA_OK || !lua_isstring(g_lua, -1)) return;

    const CString text = chunk;
    ShowMessageBox(g_gameName, text);
    Log("Error [%s] with inline lua: %s", lua_tostring(g_lua, -1), text.c_str());
}
