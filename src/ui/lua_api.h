// The `Zorbelin_` functions through which the scripts work the menus, and what all such functions are written with.
// Those that reach into the game are in lua/api/.
//
// They check no types: a missing number is 0, and a menu or item that does not exist makes them do and give nothing.
// Each works on the state it is called with, which may be a coroutine.
#pragma once

#include <initializer_list>

#include "foundation/geometry.h"
#include "foundation/lua.h"

struct uiItem;

// Makes them Lua globals. It comes before the scripts and the menu text are read.
void uiLoadFunctions();

// ---- Registering

struct ApiFunction {
    const char* name = nullptr;
    LuaFunction function = nullptr;
};
#define API_FUNCTION(function) (ApiFunction{#function, function})

void ApiRegister(std::initializer_list<ApiFunction> functions);
// For the functions that scripts still call, but that have nothing left to do.
inline int ApiDoNothing(lua_State*) { return 0; }

// ---- Arguments and results

// Null for what is neither text nor number.
const char* ApiText(lua_State* L, int index);
// The item that the argument names, or null. It is a Lua error when `nameToItem` cannot be indexed.
uiItem* ApiNamedItem(lua_State* L, int index);
// For the functions that count their arguments back from the last: leaves exactly so many, with nil for the missing.
void ApiKeepLastArguments(lua_State* L, int count);

int ApiResults(lua_State* L, const auto&... values) {
    (LuaPush(L, values), ...);
    return sizeof...(values);
}

// ---- Input for automated tests. It goes into SDL's queue, and so takes effect in the next frame.

// In window pixels.
void EmulateClick(CPoint point);
void EmulatePointerMove(CPoint point);
