#include <lua.hpp>

#include "ui/api/topics.h"
#include "ui/lua_api.h"
#include "ui/menu_store.h"

void uiLoadFunctions() {
    RegisterMenuFunctions();
    RegisterItemFunctions();
    RegisterAutomationFunctions();
    RegisterUtilityFunctions();
}

// The automation hook calls each as the engine registered it, whatever a script has since put under its name.
void ApiRegister(std::initializer_list<ApiFunction> functions) {
    for (const auto& [name, function] : functions) {
        LuaSetGlobal(name, function);
        LuaPush(g_lua, function);
        LuaKeepForAutomation(g_lua, name);
    }
}

const char* ApiText(lua_State* L, int index) { return lua_tostring(L, index); }

uiItem* ApiNamedItem(lua_State* L, int index) {
    const char* name = ApiText(L, index);
    if (!name) return nullptr;
    lua_getglobal(L, "nameToItem");
    lua_getfield(L, -1, name);
    uiItem* item = uiItemFromHandle(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return item;
}

void ApiKeepLastArguments(lua_State* L, int count) {
    while (lua_gettop(L) > count) lua_remove(L, 1);
    while (lua_gettop(L) < count) {
        lua_pushnil(L);
        lua_insert(L, 1);
    }
}
