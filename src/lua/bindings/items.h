// Items as the scripts see them.
#pragma once

struct lua_State;
class CItem;

// Written into a Lua table as the item's object; nil for none.
struct LuaItem {
    CItem* item = nullptr;
};
void LuaPush(lua_State* L, LuaItem item);
