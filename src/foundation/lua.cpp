#include "foundation/lua.h"

#include <cmath>
#include <cstdlib>
#include <lua.hpp>
#include <utility>

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/options.h"

lua_State* g_lua = nullptr;

namespace {

// Room for a writer's key and value and for a call's arguments, on top of any nesting.
constexpr int WORKING_ROOM = LUA_MINSTACK;

void LogError(lua_State* L, std::string_view label) {
    const char* message = lua_tostring(L, -1);
    Log("%s: %s", CString(label).c_str(), message ? message : "(error object is not a string)");
}

bool Succeeded(lua_State* L, int status, std::string_view label) {
    if (status == LUA_OK) return true;
    LogError(L, label);
    lua_pop(L, 1);
    return false;
}

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    Log("LUA ERROR: %s", message ? message : "(error object is not a string)");
    return 0;
}

int Print(lua_State* L) {
    CString line;
    for (int i = 1, count = lua_gettop(L); i <= count; ++i) {
        if (i > 1) line += '\t';
        line += luaL_tolstring(L, i, nullptr);
        lua_pop(L, 1);
    }
    Log("LPRINT: %s", line.c_str());
    return 0;
}

// Replaces the key on top of the stack by the table that `parent` holds under it.
void PushChildTable(lua_State* L, int parent, bool keepExisting) {
    luaL_checkstack(L, WORKING_ROOM, nullptr);
    lua_pushvalue(L, -1);
    lua_rawget(L, parent);
    if (!keepExisting || !lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, parent);
    }
    lua_remove(L, -2);
}

// Lets the budget of calls watch the state; below.
void WatchState(lua_State* L);

// Lua runs a finalizer with its hooks off, outside the budget of any call: one that never ends would hold the game for
// good. A table only gets one through setmetatable, so that refuses a metatable that names one.
int SetMetatableWithoutFinalizer(lua_State* L) {
    if (lua_istable(L, 2)) {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        if (!lua_isnil(L, -1)) return luaL_error(L, "a script's table may not have a finalizer");
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void RefuseFinalizers(lua_State* L) {
    LuaPushGlobalNamed(L, "setmetatable");
    lua_pushcclosure(L, SetMetatableWithoutFinalizer, 1);
    LuaPopIntoGlobal(L, "setmetatable");
}

int PushGlobalTable(const char* name, bool keepExisting) {
    lua_pushglobaltable(g_lua);
    lua_pushstring(g_lua, name);
    PushChildTable(g_lua, lua_absindex(g_lua, -2), keepExisting);
    lua_remove(g_lua, -2);
    return lua_gettop(g_lua);
}

}  // namespace

void bootstrapLua() {
    shutdownLua();
    g_lua = luaL_newstate();
    ENGINE_ASSERT(g_lua);
    lua_atpanic(g_lua, Panic);
    luaL_openlibs(g_lua);
    lua_register(g_lua, "print", Print);
    LimitStandardLibraries(g_lua);
    RefuseFinalizers(g_lua);
    WatchState(g_lua);
    OpenOptionStore();
}

void shutdownLua() {
    if (g_lua) lua_close(g_lua);
    g_lua = nullptr;
}

LuaStackGuard::LuaStackGuard(lua_State* L) : m_state(L), m_top(lua_gettop(L)) {}

// While a Lua error unwinds, its message lies on top of the stack and must stay there.
LuaStackGuard::~LuaStackGuard() {
    if (std::uncaught_exceptions() == 0) lua_settop(m_state, m_top);
}

void LuaPushBoolean(lua_State* L, bool value) { lua_pushboolean(L, value); }
void LuaPushNumber(lua_State* L, double value) { lua_pushnumber(L, value); }
void LuaPushText(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}
void LuaPush(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
void LuaPush(lua_State* L, const char* textOrNull) { lua_pushstring(L, textOrNull); }
void LuaPush(lua_State* L, LuaFunction function) { lua_pushcfunction(L, function); }
void LuaPush(lua_State* L, LuaLightUserdata value) { lua_pushlightuserdata(L, value.pointer); }

bool LuaToBoolean(lua_State* L, int index) { return lua_toboolean(L, index); }
double LuaToNumber(lua_State* L, int index) { return lua_tonumber(L, index); }
bool LuaIsNil(lua_State* L, int index) { return lua_isnoneornil(L, index); }

int32_t LuaToInt(lua_State* L, int index) {
    const double value = lua_tonumber(L, index);
    return std::fabs(value) < 0x1p63 ? static_cast<int32_t>(static_cast<int64_t>(value)) : 0;
}

std::string_view LuaToText(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string_view(text, length) : "";
}

// Raw look-ups: a script's metatable must not be able to raise an error outside a protected call.
void LuaPushGlobal(lua_State* L, std::string_view path) {
    luaL_checkstack(L, WORKING_ROOM, nullptr);
    lua_pushglobaltable(L);
    do {
        if (lua_istable(L, -1)) {
            LuaPushText(L, TakeWord(path, "."));
            lua_rawget(L, -2);
        } else {
            lua_pushnil(L);
            path = {};
        }
        lua_remove(L, -2);
    } while (!path.empty());
}

void LuaGetFieldRaw(lua_State* L, int index, const char* key) {
    index = lua_absindex(L, index);
    lua_pushstring(L, key);
    lua_rawget(L, index);
}

void LuaSetFieldRaw(lua_State* L, int index, const char* key) {
    index = lua_absindex(L, index);
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, index);
}

void LuaPushGlobalNamed(lua_State* L, std::string_view name) {
    luaL_checkstack(L, WORKING_ROOM, nullptr);
    lua_pushglobaltable(L);
    LuaPushText(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void LuaPopIntoGlobal(lua_State* L, const char* name) {
    luaL_checkstack(L, WORKING_ROOM, nullptr);
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

bool LuaHasFunction(std::string_view path) {
    const LuaStackGuard guard;
    return LuaPushFunction(g_lua, path);
}

bool LuaPushFunction(lua_State* L, std::string_view path) {
    LuaPushGlobal(L, path);
    if (lua_isfunction(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

bool LuaProtectedCall(lua_State* L, int argumentCount, int resultCount, std::string_view label) {
    return Succeeded(L, lua_pcall(L, argumentCount, resultCount, 0), label);
}

namespace {

constexpr int INSTRUCTIONS_A_COUNT = 1000;

// What the call under way may still spend. A call begins where the engine calls into Lua with no Lua beneath it on the
// main thread: what Lua calls in turn, the engine's answers to it included, is part of the call that made it.
struct Watch {
    // Every call that the engine makes into the game's Lua may run this many instructions, with all that it calls in
    // turn, and is stopped there: a script that loops without end would otherwise hold the game for good. The
    // sample's heaviest call runs some four thousand.
    uint64_t budget = 100'000'000;
    uint64_t instructionsLeft = 0;
    bool limited = false;
    bool told = false;
    // While a call within a budget of its own runs, nothing that it calls begins afresh.
    bool ownBudget = false;
    int unlimitedScopes = 0;
};
Watch g_watch;

bool IsMainThread(lua_State* L) {
    const bool main = lua_pushthread(L) == 1;
    lua_pop(L, 1);
    return main;
}

constexpr int WATCHED = LUA_MASKCALL | LUA_MASKCOUNT;

void WatchCalls(lua_State* L, lua_Debug* event);

void BeginCall(lua_State* L) {
    g_watch.instructionsLeft = g_watch.budget;
    g_watch.limited = g_watch.unlimitedScopes == 0;
    g_watch.told = false;
    if (lua_gethookcount(L) != INSTRUCTIONS_A_COUNT) lua_sethook(L, WatchCalls, WATCHED, INSTRUCTIONS_A_COUNT);
}

// From here on every instruction, on every thread, raises the error again until the call has unwound: a script's own
// pcall in a loop would otherwise catch it and go on.
[[noreturn]] void StopCall(lua_State* L) {
    if (!std::exchange(g_watch.told, true)) Log("A Lua call ran past its budget and is stopped");
    g_watch.instructionsLeft = 0;
    lua_sethook(L, WatchCalls, WATCHED, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_sethook(lua_tothread(L, -1), WatchCalls, WATCHED, 1);
    lua_pop(L, 1);
    luaL_error(L, "runs too long");
    std::abort();
}

void WatchCalls(lua_State* L, lua_Debug* event) {
    if (event->event == LUA_HOOKCALL) {
        lua_Debug caller;
        if (!g_watch.ownBudget && IsMainThread(L) && !lua_getstack(L, 1, &caller)) BeginCall(L);
        return;
    }
    if (event->event != LUA_HOOKCOUNT || !g_watch.limited) return;
    const auto spent = static_cast<uint64_t>(lua_gethookcount(L));
    if (g_watch.instructionsLeft < spent) StopCall(L);
    g_watch.instructionsLeft -= spent;
}

void WatchState(lua_State* L) { lua_sethook(L, WatchCalls, WATCHED, INSTRUCTIONS_A_COUNT); }

struct HeldBytes {
    lua_Alloc allocate = nullptr;
    void* allocator = nullptr;
    size_t left = 0;
};

// A null answer to a growth is Lua's "not enough memory"; a shrinking never fails.
void* AllocateWithin(void* ud, void* block, size_t oldSize, size_t newSize) {
    auto& bytes = *static_cast<HeldBytes*>(ud);
    const size_t held = block ? oldSize : 0;
    if (newSize > held) {
        if (newSize - held > bytes.left) return nullptr;
        bytes.left -= newSize - held;
    } else {
        bytes.left += held - newSize;
    }
    return bytes.allocate(bytes.allocator, block, oldSize, newSize);
}

}  // namespace

uint64_t SetLuaCallBudget(uint64_t instructions) { return std::exchange(g_watch.budget, instructions); }

LuaUnlimitedScope::LuaUnlimitedScope() { ++g_watch.unlimitedScopes; }
LuaUnlimitedScope::~LuaUnlimitedScope() { --g_watch.unlimitedScopes; }

bool LuaProtectedCallWithin(lua_State* L, int argumentCount, int resultCount, LuaBudget budget,
                            std::string_view label) {
    ENGINE_ASSERT(!g_watch.ownBudget, "a call within a budget is made inside another");
    const Watch outer = g_watch;
    HeldBytes bytes{.left = budget.bytes};
    bytes.allocate = lua_getallocf(L, &bytes.allocator);
    g_watch = {.instructionsLeft = budget.instructions, .limited = true, .ownBudget = true};
    g_watch.budget = outer.budget;
    lua_setallocf(L, AllocateWithin, &bytes);
    const lua_Hook hook = lua_gethook(L);
    const int mask = lua_gethookmask(L), count = lua_gethookcount(L);
    WatchState(L);
    const int status = lua_pcall(L, argumentCount, resultCount, 0);
    lua_sethook(L, hook, mask, count);
    lua_setallocf(L, bytes.allocate, bytes.allocator);
    g_watch = outer;
    return Succeeded(L, status, label);
}

bool LuaLoad(lua_State* L, std::string_view source, const char* chunkName, std::string_view label) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (source.starts_with(BYTE_ORDER_MARK)) source.remove_prefix(BYTE_ORDER_MARK.size());
    return Succeeded(L, luaL_loadbufferx(L, source.data(), source.size(), chunkName, "t"), label);
}

bool LuaRun(std::string_view source, const char* chunkName) {
    return LuaLoad(g_lua, source, chunkName) && LuaProtectedCall(g_lua, 0, 0);
}

bool LuaRunFile(std::string_view path) {
    const auto source = ReadFile(path);
    return source && LuaRun(AsText(*source), ("@" + CString(path)).c_str());
}

CString LuaQuoted(std::string_view text) {
    CString literal = "'";
    for (const char c : text) {
        if (static_cast<uint8_t>(c) < ' ') {
            literal += FormatString("\\%03d", c);
            continue;
        }
        if (c == '\'' || c == '\\') literal += '\\';
        literal += c;
    }
    return literal += '\'';
}

void parseTableObj(void (*callback)(void* data), void* data) {
    if (lua_gettop(g_lua) == 0 || !lua_istable(g_lua, -1)) {
        Log("Expected table on stack before calling parseTableObj");
        return;
    }
    luaL_checkstack(g_lua, WORKING_ROOM, nullptr);
    const int table = lua_gettop(g_lua);
    for (lua_pushnil(g_lua); lua_next(g_lua, table); lua_settop(g_lua, table + 1)) {
        // The callback gets a copy of the key: reading a number key as text would derail the walk.
        lua_pushvalue(g_lua, -2);
        lua_insert(g_lua, -2);
        callback(data);
    }
}

LuaTable::LuaTable(lua_State* L) : m_state(L) {
    luaL_checkstack(L, WORKING_ROOM, nullptr);
    lua_newtable(L);
    m_index = lua_gettop(L);
}

LuaTable LuaTable::NewGlobal(const char* name) { return {g_lua, PushGlobalTable(name, false)}; }

LuaTable LuaTable::OpenGlobal(const char* name) { return {g_lua, PushGlobalTable(name, true)}; }

LuaTable LuaTable::OnTop(lua_State* L) {
    lua_pushvalue(L, -1);
    return {L, lua_gettop(L)};
}

LuaTable::~LuaTable() {
    if (m_index != 0 && m_index <= lua_gettop(m_state)) lua_remove(m_state, m_index);
}

int LuaTable::Length() const { return static_cast<int>(lua_rawlen(m_state, m_index)); }

LuaTable& LuaTable::StorePair() {
    lua_rawset(m_state, m_index);
    return *this;
}

LuaTable LuaTable::Child(bool keepExisting) {
    PushChildTable(m_state, m_index, keepExisting);
    return {m_state, lua_gettop(m_state)};
}

void LuaPush(lua_State* L, const LuaTable& table) {
    lua_pushvalue(table.m_state, table.m_index);
    lua_xmove(table.m_state, L, 1);
}
