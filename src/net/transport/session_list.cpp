#include "net/transport/session_list.h"

#include <lua.hpp>

#include "foundation/lua.h"

namespace session_list {
namespace {

constexpr const char* SESSIONS = "mp_sessions";
constexpr const char* SESSIONS_JID = "mp_sessions_jid";

// Pushes the entry, or nil; and the table `mp_sessions` below it, made when there is none.
void PushEntry(lua_State* L, int index) {
    LuaPushGlobalNamed(L, SESSIONS);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        LuaPopIntoGlobal(L, SESSIONS);
    }
    lua_rawgeti(L, -1, index);
}

// Pushes the field of an entry, or nil.
void PushField(lua_State* L, int index, const char* key) {
    PushEntry(L, index);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, key);
        lua_rawget(L, -2);
    } else {
        lua_pushnil(L);
    }
}

// Leaves the entry on top, made when there is none.
void PushEntryForWriting(lua_State* L, int index) {
    PushEntry(L, index);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, index);
}

}  // namespace

int32_t Length() {
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, "length")) return 0;
    LuaPushGlobalNamed(g_lua, SESSIONS);
    if (!LuaProtectedCall(g_lua, 1, 1)) return 0;
    return lua_type(g_lua, -1) == LUA_TNUMBER ? LuaToInt(g_lua, -1) : 0;
}

void NewEntry(int index) {
    const LuaStackGuard guard;
    PushEntry(g_lua, index);
    lua_pop(g_lua, 1);
    lua_newtable(g_lua);
    lua_rawseti(g_lua, -2, index);
}

bool HasEntry(int index) {
    const LuaStackGuard guard;
    PushEntry(g_lua, index);
    return lua_istable(g_lua, -1);
}

std::optional<CString> Text(int index, const char* key) {
    const LuaStackGuard guard;
    PushField(g_lua, index, key);
    if (!lua_isstring(g_lua, -1)) return std::nullopt;
    return CString(LuaToText(g_lua, -1));
}

int32_t Number(int index, const char* key) {
    const LuaStackGuard guard;
    PushField(g_lua, index, key);
    return LuaToInt(g_lua, -1);
}

void SetText(int index, const char* key, std::string_view value) {
    if (index < 0) return;
    const LuaStackGuard guard;
    PushEntryForWriting(g_lua, index);
    lua_pushstring(g_lua, key);
    LuaPushText(g_lua, value);
    lua_rawset(g_lua, -3);
}

void SetNumber(int index, const char* key, int32_t value) {
    if (index < 0) return;
    const LuaStackGuard guard;
    PushEntryForWriting(g_lua, index);
    lua_pushstring(g_lua, key);
    LuaPushNumber(g_lua, value);
    lua_rawset(g_lua, -3);
}

int32_t IndexOfJid(std::string_view jid) {
    const LuaStackGuard guard;
    LuaPushGlobalNamed(g_lua, SESSIONS_JID);
    if (!lua_istable(g_lua, -1)) return 0;
    LuaPushText(g_lua, jid);
    lua_rawget(g_lua, -2);
    return LuaToInt(g_lua, -1);
}

void SetIndexOfJid(std::string_view jid, int index) {
    const LuaStackGuard guard;
    LuaPushGlobalNamed(g_lua, SESSIONS_JID);
    if (!lua_istable(g_lua, -1)) {
        lua_pop(g_lua, 1);
        lua_newtable(g_lua);
        lua_pushvalue(g_lua, -1);
        LuaPopIntoGlobal(g_lua, SESSIONS_JID);
    }
    LuaPushText(g_lua, jid);
    LuaPushNumber(g_lua, index);
    lua_rawset(g_lua, -3);
}

void Reset() {
    lua_newtable(g_lua);
    LuaPopIntoGlobal(g_lua, SESSIONS);
    lua_newtable(g_lua);
    LuaPopIntoGlobal(g_lua, SESSIONS_JID);
}

}  // namespace session_list
