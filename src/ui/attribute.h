// Attribute values, and the calls into Lua that evaluate them. No Lua error gets past these: it is logged with a
// traceback, and the caller gets 0 or an empty text.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/lua.h"
#include "foundation/string.h"
#include "res/res_ref.h"

// A function compiled from the menu text, as a reference into the Lua registry. 0 is none.
using uiFunction = int32_t;

// A constant or a Lua expression. An attribute that was not given is a null pointer to one.
struct uiVariant {
    enum Kind { NUMBER, FUNCTION, TEXT };

    Kind kind = NUMBER;
    int32_t value = 0;  // the number or the function
    const char* text = "";
};

int32_t uiVariantAsInt(const uiVariant* variant);
float uiVariantAsFloat(const uiVariant* variant);
// Nothing only when an expression gives what is neither text nor number.
std::optional<CString> uiVariantAsString(const uiVariant* variant);
CResRef uiVariantAsResRef(const uiVariant* variant);

inline bool uiIsTrue(const uiVariant* variant) { return variant && uiVariantAsInt(variant) != 0; }
// For `clickable` and `interactable`, which hold unless they are given and false.
inline bool uiIsTrueOrAbsent(const uiVariant* variant) { return !variant || uiVariantAsInt(variant) != 0; }

// For function 0 these call nothing.
void uiExecLua(uiFunction function);
int32_t uiExecLuaInt(uiFunction function);  // a boolean is 1 or 0
float uiExecLuaFloat(uiFunction function);
std::optional<CString> uiExecLuaString(uiFunction function);
void* uiExecLuaUser(uiFunction function);
// Leaves the table that the function gives on the stack of g_lua; on false it leaves nothing.
bool uiExecLuaTable(uiFunction function);

// Calls the function that lies under its arguments on the stack of g_lua. On an error nothing is left of either.
bool uiCallLua(int argumentCount, int resultCount);
// The message handler of all these calls.
int uiLuaTraceback(lua_State* L);

// The Lua globals that items name (`var`, `toggle`). Unlike LuaGetGlobal, these take a dot as part of the name.
int32_t uiGetVariableInt(const char* name);
std::optional<CString> uiGetVariableText(const char* name);
