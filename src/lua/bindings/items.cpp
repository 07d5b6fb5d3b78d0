// Items as the scripts see them: the same record that the container and store panels show.
#include "lua/bindings/items.h"

#include <lua.hpp>

#include "world/rules/item.h"

void LuaPush(lua_State* L, LuaItem item) {
    if (item.item == nullptr) {
        lua_pushnil(L);
        return;
    }
    item.item->PushToLua();
}
