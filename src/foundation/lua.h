// The program's one Lua state, and the ways to use it from C++: protected calls with values as arguments, a stack guard
// and a table writer. Outside text is passed as a value and never becomes Lua source.
//
// Lua is linked in its C++ build: its errors are exceptions and run destructors. Never swallow one with catch (...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "foundation/string.h"

struct lua_State;
using LuaFunction = int (*)(lua_State*);

extern lua_State* g_lua;

// Creates g_lua, with what the scripts get of the standard libraries, a `print` that logs, and the option store's
// functions.
void bootstrapLua();
void shutdownLua();

// Leaves a state with the standard libraries open only what a menu or a game script needs of them: no command, no
// native library, no binary chunk, files only under the game's folders.
void LimitStandardLibraries(lua_State* L);
// What a script asks of a file or a folder: to read it, or to write, make or fill it.
enum class ScriptAccess { Read, Write };
// The one check of every path that a script gives the engine. The file as the system knows it, when the script's name
// for it stays under one of the game's folders: a name under "install:/" or "home:/", or relative to the installation,
// of plain names and through no link that leads out, a link to nothing included. To be written it must lie under
// "home:/" and in nothing of the engine's own there. Else empty.
CString LuaGameFilePath(std::string_view name, ScriptAccess access = ScriptAccess::Read);
// Keeps the scripts' writes out of a folder directly below "home:/" that the engine fills itself, such as the saved
// games' folders that the game's data names.
void KeepScriptsOutOf(std::string_view folderInHome);
// Whether a resource of this file extension is run as Lua, with the engine's own reach, when the engine finds it.
bool IsRunAsLua(std::string_view extension);
// The folders that resources are read from, in place of those named before: scripts may write no script or menu into
// them, which would run at a later start as the game's own.
void KeepScriptsLuaOutOf(std::span<const CString> folders);
// The environment of the tests' automation hook, and of nothing else, which no script can reach: the whole standard
// libraries as Lua made them, the engine's own functions and objects as the engine made them, and the game's global
// table only as `_G`, read and written raw.
void LuaPushAutomationEnvironment(lua_State* L);
// Gives the hook the engine's own value on top of the stack, which it pops, under that name: what the engine binds
// for the scripts, taken before any script can change it.
void LuaKeepForAutomation(lua_State* L, const char* name);

// Puts the stack back to the height it had.
class LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* L = g_lua);
    ~LuaStackGuard();
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

private:
    lua_State* m_state = nullptr;
    int m_top = 0;
};

// ---- Values. Another type joins in with an overload of LuaPush.

struct LuaLightUserdata {
    void* pointer = nullptr;
};

void LuaPushBoolean(lua_State* L, bool value);
void LuaPushNumber(lua_State* L, double value);
void LuaPushText(lua_State* L, std::string_view text);

void LuaPush(lua_State* L, std::nullptr_t);
void LuaPush(lua_State* L, const char* textOrNull);
void LuaPush(lua_State* L, LuaFunction function);
void LuaPush(lua_State* L, LuaLightUserdata value);
inline void LuaPush(lua_State* L, std::string_view text) { LuaPushText(L, text); }

template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>>
void LuaPush(lua_State* L, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        LuaPushBoolean(L, value);
    } else {
        LuaPushNumber(L, static_cast<double>(value));
    }
}

// Lenient readers: what is no number reads as 0, what is neither text nor number as empty. Integers are truncated and
// wrap to 32 bits on every machine. The view lasts while the value is on the stack.
bool LuaToBoolean(lua_State* L, int index);
double LuaToNumber(lua_State* L, int index);
int32_t LuaToInt(lua_State* L, int index);
std::string_view LuaToText(lua_State* L, int index);
bool LuaIsNil(lua_State* L, int index);

template <class T>
T LuaTo(lua_State* L, int index) {
    if constexpr (std::is_same_v<T, bool>) {
        return LuaToBoolean(L, index);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(LuaToNumber(L, index));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(LuaToInt(L, index));
    } else {
        return T(LuaToText(L, index));
    }
}

// ---- Globals

// Pushes a global, or a field reached through dots ("chargen.name"); nil where the way ends early.
void LuaPushGlobal(lua_State* L, std::string_view path);
// lua_getfield and lua_setfield (which takes the value from the top) without metamethods, for the tables that scripts
// share with the engine: outside a script's call, an error that one raises would end the program.
void LuaGetFieldRaw(lua_State* L, int index, const char* key);
void LuaSetFieldRaw(lua_State* L, int index, const char* key);
// The global of exactly that name, dots and all.
void LuaPushGlobalNamed(lua_State* L, std::string_view name);
void LuaPopIntoGlobal(lua_State* L, const char* name);
bool LuaHasFunction(std::string_view path);

void LuaSetGlobal(const char* name, const auto& value) {
    LuaPush(g_lua, value);
    LuaPopIntoGlobal(g_lua, name);
}

// `fallback` for nil.
template <class T>
T LuaGetGlobal(std::string_view path, T fallback = {}) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, path);
    return LuaIsNil(g_lua, -1) ? fallback : LuaTo<T>(g_lua, -1);
}

// ---- Calls

// Calls the function that lies under its arguments. On an error nothing is left of either, and the message is logged
// as "<label>: <message>".
bool LuaProtectedCall(lua_State* L, int argumentCount, int resultCount, std::string_view label = "LUA ERROR");

// Every call that the engine makes into Lua runs within a budget of instructions, far above what a game's scripts
// need, and fails there as with any error: a script's loop without end would otherwise freeze the game for good.
// A call begins where the engine calls into Lua with no Lua running; what it calls in turn, the engine's answers to it
// included, is part of it.

// Gives the budget of every call, in instructions, and answers the one it replaces.
uint64_t SetLuaCallBudget(uint64_t instructions);
// Gives the most memory that the game's state may hold while a call of the scripts runs, and answers the limit it
// replaces. A call that would hold more is stopped, as one that runs too long is; what the engine pushes outside any
// call is never refused.
size_t SetLuaMemoryLimit(size_t bytes);
// The most that the game's state has held since it was made, in bytes.
size_t LuaMemoryPeak();

// Charges the call under way for work that a library function does inside one instruction. A call that has spent its
// budget is stopped there, with the error raised in it.
void LuaChargeCall(lua_State* L, uint64_t instructions);
// The same for work that the engine does at a script's word where no error may be raised, such as making a folder: a
// call that has spent its budget is stopped from its next instruction on. Nothing outside a call of the scripts.
void LuaChargeCallForEngineWork(uint64_t instructions);
// A budget has stopped the call under way: none of its script code may run again, its error handlers included.
bool LuaCallStopped();
// Called once a frame: a frame whose calls of the scripts spent far more than a game's scripts need is logged.
void LuaFrameEnded();

// A full garbage collection, protected as a call is: the engine's own collections must not end the program.
bool LuaCollectGarbage();

// A call with a budget of its own, for a chunk that ought to do little: it fails, as with any error, once it has run
// that many instructions or holds that many more bytes than when it began.
struct LuaBudget {
    uint32_t instructions = 0;
    size_t bytes = 0;
};
bool LuaProtectedCallWithin(lua_State* L, int argumentCount, int resultCount, LuaBudget budget,
                            std::string_view label = "LUA ERROR");

// Pushes the function of that name and answers true; where the scripts define none, pushes nothing.
bool LuaPushFunction(lua_State* L, std::string_view path);

// Calls a script function by name. False when it fails (logged) or the scripts do not define it (not logged).
bool LuaCall(std::string_view path, const auto&... arguments) {
    if (!LuaPushFunction(g_lua, path)) return false;
    (LuaPush(g_lua, arguments), ...);
    return LuaProtectedCall(g_lua, sizeof...(arguments), 0);
}

// The same, for its first result.
template <class Result>
std::optional<Result> LuaCallFor(std::string_view path, const auto&... arguments) {
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, path)) return std::nullopt;
    (LuaPush(g_lua, arguments), ...);
    if (!LuaProtectedCall(g_lua, sizeof...(arguments), 1)) return std::nullopt;
    return LuaTo<Result>(g_lua, -1);
}

// Compiles source text and pushes it as a function. An error is logged and nothing is pushed.
bool LuaLoad(lua_State* L, std::string_view source, const char* chunkName, std::string_view label = "LUA ERROR");
// Runs a script, or text of the engine's own.
bool LuaRun(std::string_view source, const char* chunkName = "=engine");
// False, with nothing logged, when there is no such file.
bool LuaRunFile(std::string_view path);

// A Lua string literal that reads back as `text`, for the files that the engine writes in Lua.
CString LuaQuoted(std::string_view text);

// ---- Tables

// Calls back for each pair of the table on top of the stack, with the key at -2 and the value at -1.
void parseTableObj(void (*callback)(void* data), void* data);

// Fills a table, which stays on the stack for as long as the writer lives. Writers nest like the scopes they are in.
//
//     LuaTable item = LuaTable::NewGlobal("item");
//     item.Set("name", name).Set("count", 3);
//     item.NewTable("charges").Append(1).Append(2);
class LuaTable {
public:
    // A new table that belongs to nobody yet: pass it as an argument, Set it somewhere, or Leave it.
    explicit LuaTable(lua_State* L = g_lua);
    static LuaTable NewGlobal(const char* name);
    // The table in that global, made if there is none.
    static LuaTable OpenGlobal(const char* name);
    // The table on top of the stack, which stays there when the writer goes.
    static LuaTable OnTop(lua_State* L = g_lua);
    ~LuaTable();
    LuaTable(const LuaTable&) = delete;
    LuaTable& operator=(const LuaTable&) = delete;

    LuaTable& Set(const auto& key, const auto& value) {
        LuaPush(m_state, key);
        LuaPush(m_state, value);
        return StorePair();
    }
    LuaTable& Append(const auto& value) { return Set(Length() + 1, value); }

    LuaTable NewTable(const auto& key) { return LuaPush(m_state, key), Child(false); }
    LuaTable OpenTable(const auto& key) { return LuaPush(m_state, key), Child(true); }
    LuaTable AppendTable() { return NewTable(Length() + 1); }

    int Length() const;
    lua_State* State() const { return m_state; }
    // Leaves the table on the stack when the writer goes, as a function's result.
    void Leave() { m_index = 0; }

    friend void LuaPush(lua_State* L, const LuaTable& table);

private:
    LuaTable(lua_State* L, int index) : m_state(L), m_index(index) {}
    LuaTable& StorePair();
    LuaTable Child(bool keepExisting);

    lua_State* m_state = nullptr;
    int m_index = 0;
};
