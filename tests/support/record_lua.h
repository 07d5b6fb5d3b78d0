// The character record as the record screen's Lua reads it: built for a creature into the global "record", and its
// values read back by Lua expressions.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>
#include <string_view>

#include "foundation/lua.h"
#include "world/creature/sprite.h"

namespace record_lua {

// Builds the creature's record and sets it as "record"; the Lua stack is left as it was.
inline void Build(CGameSprite& creature) {
    const int height = lua_gettop(g_lua);
    creature.UpdateLuaStats();
    EXPECT_EQ(lua_gettop(g_lua), height) << "the Lua stack is left as it was";
    LuaSetGlobal("id", creature.GetId());
    ASSERT_TRUE(LuaRun("record = characters[id]"));
}

template <class T>
T Read(std::string_view expression) {
    EXPECT_TRUE(LuaRun("value = " + CString(expression))) << expression;
    return LuaGetGlobal<T>("value");
}
inline CString Text(std::string_view expression) { return Read<CString>(expression); }
inline double Number(std::string_view expression) { return Read<double>(expression); }
inline bool Absent(std::string_view expression) { return Read<bool>(CString(expression) + " == nil"); }

}  // namespace record_lua
