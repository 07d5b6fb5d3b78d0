// The string library's pattern matching, charged to the budget of the call under way.
#pragma once

struct lua_State;

// Puts find, match, gmatch and gsub into the library table on top of the stack, in place of Lua's own.
void ChargePatternMatching(lua_State* L);
