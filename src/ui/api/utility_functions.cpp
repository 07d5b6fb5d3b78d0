// For the scripts: the option store, resources, sounds and clocks.
#include <SDL_keyboard.h>

#include <lua.hpp>
#include <set>
#include <utility>

#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/options.h"
#include "res/dimm.h"
#include "ui/api/topics.h"
#include "ui/host.h"
#include "ui/lua_api.h"
#include "ui/lua_resource.h"

namespace {

// ---- The option store. The first two arguments are a section and a key. A guarded option is beyond the scripts:
// it reads as absent and stays as it is.

bool NamesOption(lua_State* L) { return ApiText(L, 1) && ApiText(L, 2); }

bool IsGuarded(lua_State* L) { return IsGuardedOption(LuaToText(L, 1), LuaToText(L, 2)); }

// Told once for each option, as a script may ask again and again.
void Refuse(lua_State* L) {
    static std::set<std::pair<CString, CString>> told;
    const std::string_view section = LuaToText(L, 1), key = LuaToText(L, 2);
    if (told.emplace(section, key).second) {
        Log("A script may not change the option \"%s\"/\"%s\"", CString(section).c_str(), CString(key).c_str());
    }
}

int Zorbelin_GetINIValue(lua_State* L) {
    if (IsGuarded(L)) return ApiResults(L, LuaToInt(L, 3));
    return ApiResults(L, TQGetPrivateProfileInt(LuaToText(L, 1), LuaToText(L, 2), LuaToInt(L, 3)));
}

int Zorbelin_GetINIString(lua_State* L) {
    constexpr int MAX_BYTES = 511;
    const CString value = IsGuarded(L) ? CString(LuaToText(L, 3))
                                       : TQGetPrivateProfileString(LuaToText(L, 1), LuaToText(L, 2), LuaToText(L, 3));
    return ApiResults(L, value.Left(MAX_BYTES));
}

int Zorbelin_SetINIValue(lua_State* L) {
    if (!NamesOption(L)) return 0;
    if (IsGuarded(L)) return Refuse(L), 0;
    TQWritePrivateProfileString(LuaToText(L, 1), LuaToText(L, 2), LuaToText(L, 3));
    return 0;
}

int Zorbelin_RemoveINIEntry(lua_State* L) {
    if (!NamesOption(L)) return 0;
    if (IsGuarded(L)) return Refuse(L), 0;
    TQRemovePrivateProfileObject(LuaToText(L, 1), LuaToText(L, 2));
    return 0;
}

// For `printIni`, with the handle that it was given.
int Zorbelin_WriteINILine(lua_State* L) {
    WriteOptionFileText(lua_touserdata(L, 1), LuaToText(L, 2));
    return 0;
}

// ---- Resources

// A string reference, and whether it is wanted in capitals.
int Zorbelin_FetchString(lua_State* L) {
    CString text = uiGetHost().FetchString(LuaTo<uint32_t>(L, 1));
    if (LuaToInt(L, 2) != 0) text.MakeUpperUTF8();
    return ApiResults(L, text);
}

int Zorbelin_DoFile(lua_State* L) {
    if (const char* name = ApiText(L, 1)) uiDoFile(name);
    return 0;
}

// Each name comes in a table of its own, as a list's rows do.
int Zorbelin_GetFilesOfType(lua_State* L) {
    ApiKeepLastArguments(L, 1);
    LuaTable rows(L);
    for (const CString& name : dimmGetAllOfType(chExtToType(LuaToText(L, 1)))) rows.AppendTable().Append(name);
    rows.Leave();
    return 1;
}

int Zorbelin_PlaySound(lua_State* L) {
    if (const char* name = ApiText(L, 1)) uiGetHost().PlayGUISound(name);
    return 0;
}

// ---- Keys and clocks

int Zorbelin_GetKeyName(lua_State* L) { return ApiResults(L, SDL_GetKeyName(LuaToInt(L, 1))); }
int Zorbelin_GetFrameCounter(lua_State* L) { return ApiResults(L, uiGetHost().GetFrameCounter()); }
int Zorbelin_GetClockTicks(lua_State* L) { return ApiResults(L, ClockMilliseconds()); }

}  // namespace

void RegisterUtilityFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_GetINIValue),
        API_FUNCTION(Zorbelin_GetINIString),
        API_FUNCTION(Zorbelin_SetINIValue),
        API_FUNCTION(Zorbelin_RemoveINIEntry),
        API_FUNCTION(Zorbelin_WriteINILine),
        API_FUNCTION(Zorbelin_FetchString),
        API_FUNCTION(Zorbelin_DoFile),
        API_FUNCTION(Zorbelin_GetFilesOfType),
        API_FUNCTION(Zorbelin_PlaySound),
        API_FUNCTION(Zorbelin_GetKeyName),
        API_FUNCTION(Zorbelin_GetFrameCounter),
        API_FUNCTION(Zorbelin_GetClockTicks),
    });
}
