#include "foundation/lua.h"

#include <cmath>
#include <lua.hpp>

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
    LimitStandardLibraries(g_lua);
    lua_register(g_lua, "print", Print);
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

void LuaPopIntoGlobal(lua_State* L, const char* name) { lua_setglobal(L, name); }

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

// What a call within a budget has left. One call at a time: the option file is read on the main thread.
struct Spending {
    lua_Alloc allocate = nullptr;
    void* allocator = nullptr;
    uint32_t instructionsLeft = 0;
    size_t bytesLeft = 0;
};
Spending* g_spending = nullptr;

constexpr int INSTRUCTIONS_A_COUNT = 1000;

void CountInstructions(lua_State* L, lua_Debug*) {
    if (g_spending->instructionsLeft < INSTRUCTIONS_A_COUNT) luaL_error(L, "runs too long");
    g_spending->instructionsLeft -= INSTRUCTIONS_A_COUNT;
}

// A null answer to a growth is Lua's "not enough memory"; a shrinking never fails.
void* AllocateWithin(void* ud, void* block, size_t oldSize, size_t newSize) {
    auto& spending = *static_cast<Spending*>(ud);
    const size_t held = block ? oldSize : 0;
    if (newSize > held) {
        if (newSize - held > spending.bytesLeft) return nullptr;
        spending.bytesLeft -= newSize - held;
    } else {
        spending.bytesLeft += held - newSize;
    }
    return spending.allocate(spending.allocator, block, oldSize, newSize);
}

}  // namespace

bool LuaProtectedCallWithin(lua_State* L, int argumentCount, int resultCount, LuaBudget budget,
                            std::string_view label) {
    ENGINE_ASSERT(!g_spending, "a call within a budget is made inside another");
    Spending spending{.instructionsLeft = budget.instructions, .bytesLeft = budget.bytes};
    spending.allocate = lua_getallocf(L, &spending.allocator);
    g_spending = &spending;
    lua_setallocf(L, AllocateWithin, &spending);
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, INSTRUCTIONS_A_COUNT);
    const int status = lua_pcall(L, argumentCount, resultCount, 0);
    lua_sethook(L, nullptr, 0, 0);
    lua_setallocf(L, spending.allocate, spending.allocator);
    g_spending = nullptr;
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
