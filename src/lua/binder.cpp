#include "lua/binder.h"

#include <lua.hpp>

#include <cstdlib>

namespace binder {
namespace {

// The userdata that stands for an object, as the most derived class that it has been pushed as.
struct Handle {
    void* object = nullptr;
    const UserType* type = nullptr;
};

// The registry holds a record for each type, under the type's address. The globals have one for their variables.
// The class table holds the engine's own members and no script reaches it; the scripts' name for the class is its
// view, which reads them and holds what the scripts add of their own.
enum Slot { CLASS_TABLE = 1, GETTERS, SETTERS, HANDLES, CLASS_VIEW, SLOT_COUNT = CLASS_VIEW };
const UserType GLOBALS = {"_G"};

// Registry keys.
const char HANDLE_METATABLE = 0;
const char CLASS_TABLES = 0;

constexpr int DATA_UPVALUE = lua_upvalueindex(1);
constexpr int NAME_UPVALUE = lua_upvalueindex(2);
constexpr const char* NO_OBJECT = "[no object]";

// Pushes the registry's table under that key, and tells whether it had to be made.
bool PushRegistryTable(lua_State* L, const void* key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    if (!lua_isnil(L, -1)) return false;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    return true;
}

void PushSlot(lua_State* L, const UserType& type, Slot slot) {
    if (PushRegistryTable(L, &type)) {
        for (int i = 1; i <= SLOT_COUNT; ++i) {
            lua_newtable(L);
            lua_rawseti(L, -2, i);
        }
    }
    lua_rawgeti(L, -1, slot);
    lua_remove(L, -2);
}

// Pushes what that table of the type holds under the key at index 2. False, with nothing pushed, for nothing.
bool PushOwn(lua_State* L, const UserType& type, Slot slot) {
    PushSlot(L, type, slot);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    const bool found = !lua_isnil(L, -1);
    found ? lua_remove(L, -2) : lua_pop(L, 2);
    return found;
}

bool PushInherited(lua_State* L, const UserType* type, Slot slot) {
    while (type && !PushOwn(L, *type, slot)) type = type->base;
    return type != nullptr;
}

void PopInto(lua_State* L, const UserType& type, Slot slot, const char* name) {
    PushSlot(L, type, slot);
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// ---- Telling values apart

Handle* ToHandle(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &HANDLE_METATABLE);
    const bool ours = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return ours ? static_cast<Handle*>(lua_touserdata(L, index)) : nullptr;
}

// The type whose class table stands at that (positive) index, or null.
const UserType* ToClass(lua_State* L, int index) {
    if (!lua_istable(L, index)) return nullptr;
    PushRegistryTable(L, &CLASS_TABLES);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const auto* type = static_cast<const UserType*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}

Handle AsBase(Handle handle) { return {handle.type->toBase(handle.object), handle.type->base}; }

// Null unless the object is of that class or one derived from it.
void* Cast(Handle handle, const UserType& wanted) {
    while (handle.type != &wanted && handle.type->base) handle = AsBase(handle);
    return handle.type == &wanted ? handle.object : nullptr;
}

bool Passes(lua_State* L, int index, Check check) {
    switch (check.kind) {
        case Kind::Number: return lua_isnumber(L, index);
        case Kind::Boolean: return lua_isnil(L, index) || lua_isboolean(L, index);
        case Kind::Text: return lua_isnil(L, index) || lua_isstring(L, index);
        case Kind::Object: return lua_isnil(L, index) || ToObject(L, index, *check.type);
        case Kind::ClassTable: return ToClass(L, index) == check.type;
        case Kind::Any: return !lua_isnone(L, index);
    }
    return false;
}

// ---- Errors

const char* WantedName(Check check) {
    constexpr const char* NAMES[] = {"number", "boolean", "string", nullptr, nullptr, "value"};
    return check.type ? check.type->name : NAMES[static_cast<int>(check.kind)];
}

const char* GivenName(lua_State* L, int index) {
    if (lua_isnone(L, index)) return NO_OBJECT;
    if (const Handle* handle = ToHandle(L, index)) return handle->type->name;
    return luaL_typename(L, index);
}

const char* MemberName(lua_State* L) { return lua_tostring(L, NAME_UPVALUE); }

void RaiseArgumentError(lua_State* L, int index, const char* wanted) {
    luaL_error(L, "error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n", MemberName(L), index,
               GivenName(L, index), wanted);
}

void RaiseAssignmentError(lua_State* L, int index, const char* wanted) {
    luaL_error(L, "invalid type in variable assignment.\n     value is '%s'; '%s' expected.\n", GivenName(L, index),
               wanted);
}

// ---- Metamethods. Each gets the object or table, the key and, to assign, the value.

// Pushes the value of the type's variable of that name, if it has one.
bool ReadVariable(lua_State* L, const UserType* type) {
    if (!PushInherited(L, type, GETTERS)) return false;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return true;
}

bool WriteVariable(lua_State* L, const UserType* type) {
    if (!PushInherited(L, type, SETTERS)) {
        if (PushInherited(L, type, GETTERS)) luaL_error(L, "variable '%s' is read-only", lua_tostring(L, 2));
        return false;
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return true;
}

const UserType* HandleType(lua_State* L) {
    const Handle* handle = ToHandle(L, 1);
    luaL_argcheck(L, handle, 1, "engine object expected");
    return handle->type;
}

// An engine member of the type or its bases: a function of a class table, or a variable.
bool PushEngineMember(lua_State* L, const UserType* type) {
    return PushInherited(L, type, CLASS_TABLE) || ReadVariable(L, type);
}

[[noreturn]] void RefuseReplacing(lua_State* L) {
    luaL_error(L, "'%s' is the engine's own and is not replaced", lua_tostring(L, 2));
    std::abort();
}

// The engine's members come first, whatever a script has put into the object or its class: a member that the engine
// calls, or the automation hook, is always the engine's own.
int IndexObject(lua_State* L) {
    const UserType* type = HandleType(L);
    if (PushEngineMember(L, type)) return 1;
    lua_getuservalue(L, 1);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
    }
    return PushInherited(L, type, CLASS_VIEW);
}

// Scripts may keep values of their own in an object, under any name that is not the engine's.
int AssignToObject(lua_State* L) {
    const UserType* type = HandleType(L);
    if (WriteVariable(L, type)) return 0;
    if (PushInherited(L, type, CLASS_TABLE)) RefuseReplacing(L);
    lua_getuservalue(L, 1);
    if (!lua_istable(L, -1)) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setuservalue(L, 1);
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

const UserType* TableType(lua_State* L) { return static_cast<const UserType*>(lua_touserdata(L, DATA_UPVALUE)); }

int IndexTable(lua_State* L) {
    const UserType* type = TableType(L);
    return PushInherited(L, type->base, CLASS_TABLE) || ReadVariable(L, type);
}

int AssignToTable(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 3);
    if (!WriteVariable(L, TableType(L))) lua_rawset(L, 1);
    return 0;
}

// A class's view holds only what scripts added; the rest it reads from the class tables, the engine's first.
int IndexView(lua_State* L) {
    const UserType* type = TableType(L);
    return PushEngineMember(L, type) || PushInherited(L, type->base, CLASS_VIEW);
}

// The automation hook's view reads the engine's members alone.
int IndexEngineView(lua_State* L) { return PushEngineMember(L, TableType(L)); }

int AssignToView(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 3);
    const UserType* type = TableType(L);
    if (WriteVariable(L, type)) return 0;
    if (PushInherited(L, type, CLASS_TABLE)) RefuseReplacing(L);
    lua_rawset(L, 1);
    return 0;
}

// A metatable that getmetatable does not give and setmetatable does not replace: what it does stays the engine's.
void HideMetatable(lua_State* L) {
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
}

void SetMetatable(lua_State* L, const UserType& type, const luaL_Reg* metamethods) {
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<UserType*>(&type));
    luaL_setfuncs(L, metamethods, 1);
    HideMetatable(L);
    lua_setmetatable(L, -2);
}

// Gives the table on top of the stack the type's variables and inherited members.
void SetTableMetatable(lua_State* L, const UserType& type) {
    const luaL_Reg metamethods[] = {{"__index", IndexTable}, {"__newindex", AssignToTable}, {}};
    SetMetatable(L, type, metamethods);
}

void SetViewMetatable(lua_State* L, const UserType& type, LuaFunction index) {
    const luaL_Reg metamethods[] = {{"__index", index}, {"__newindex", AssignToView}, {}};
    SetMetatable(L, type, metamethods);
}

// Hidden from getmetatable: a finalizer that a script put there would run with Lua's count off, and a method that it
// put there would run for the engine and the automation hook.
void PushHandleMetatable(lua_State* L) {
    const luaL_Reg metamethods[] = {{"__index", IndexObject}, {"__newindex", AssignToObject}, {}};
    if (PushRegistryTable(L, &HANDLE_METATABLE)) {
        luaL_setfuncs(L, metamethods, 0);
        HideMetatable(L);
    }
}

}  // namespace

// ---- Checks

void* CheckCall(lua_State* L, const Check* checks, int count, int required) {
    const int given = lua_gettop(L);
    const bool onObject = checks[0].kind == Kind::Object;
    void* const object = onObject ? ToObject(L, 1, *checks[0].type) : nullptr;

    for (int i = object ? 2 : 1; i <= count && (i <= required || i <= given); ++i) {
        if (!Passes(L, i, checks[i - 1])) RaiseArgumentError(L, i, WantedName(checks[i - 1]));
    }
    if (given > count) RaiseArgumentError(L, count + 1, NO_OBJECT);
    if (onObject && !object) luaL_error(L, "invalid 'self' in function '%s'", MemberName(L));
    return object;
}

void* CheckFieldOwner(lua_State* L, const UserType& type) {
    void* const object = ToObject(L, 1, type);
    if (!object) luaL_error(L, "invalid 'self' in accessing variable '%s'", MemberName(L));
    return object;
}

void CheckAssignment(lua_State* L, int index, Check check) {
    if (!Passes(L, index, check)) RaiseAssignmentError(L, index, WantedName(check));
}

void* CheckAssignedObject(lua_State* L, int index, const UserType& type) {
    void* const object = ToObject(L, index, type);
    if (!object) RaiseAssignmentError(L, index, type.name);
    return object;
}

// ---- Objects

void* ToObject(lua_State* L, int index, const UserType& type) {
    const Handle* handle = ToHandle(L, index);
    return handle ? Cast(*handle, type) : nullptr;
}

void PushObject(lua_State* L, void* object, const UserType& type) {
    if (!object) return lua_pushnil(L);

    // Each family of classes has its own handles: an object and its first member share an address.
    const Handle pushed = {object, &type};
    Handle root = pushed;
    while (root.type->base) root = AsBase(root);

    PushSlot(L, *root.type, HANDLES);
    lua_rawgetp(L, -1, root.object);
    if (auto* known = static_cast<Handle*>(lua_touserdata(L, -1))) {
        if (!Cast(*known, type)) *known = pushed;
    } else {
        lua_pop(L, 1);
        new (lua_newuserdata(L, sizeof(Handle))) Handle(pushed);
        PushHandleMetatable(L);
        lua_setmetatable(L, -2);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, -3, root.object);
    }
    lua_remove(L, -2);
}

int ArgumentCount(lua_State* L) { return lua_gettop(L); }

void* AllocateForGood(lua_State* L, size_t size) {
    void* const memory = lua_newuserdata(L, size);
    luaL_ref(L, LUA_REGISTRYINDEX);
    return memory;
}

// ---- Registration

void* NewClosure(lua_State* L, LuaFunction function, const char* name, size_t dataSize) {
    void* const data = lua_newuserdata(L, dataSize);
    lua_pushstring(L, name);
    lua_pushcclosure(L, function, 2);
    return data;
}

void* ClosureData(lua_State* L) { return lua_touserdata(L, DATA_UPVALUE); }

// Each table that stands for the class, as an argument, is known by its type.
void KnowAsClass(lua_State* L, const UserType& type) {
    PushRegistryTable(L, &CLASS_TABLES);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, const_cast<UserType*>(&type));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// The scripts' name for the class is its view. The automation hook gets a view of its own, which no script reaches.
void OpenClass(lua_State* L, const UserType& type) {
    PushSlot(L, type, CLASS_TABLE);
    SetTableMetatable(L, type);
    KnowAsClass(L, type);
    lua_pop(L, 1);
    PushSlot(L, type, CLASS_VIEW);
    SetViewMetatable(L, type, IndexView);
    KnowAsClass(L, type);
    LuaPopIntoGlobal(L, type.name);
    lua_newtable(L);
    SetViewMetatable(L, type, IndexEngineView);
    KnowAsClass(L, type);
    LuaKeepForAutomation(L, type.name);
}

void AddFunction(lua_State* L, const UserType& type, const char* name) { PopInto(L, type, CLASS_TABLE, name); }

void AddGetter(lua_State* L, const UserType* type, const char* name) {
    PopInto(L, type ? *type : GLOBALS, GETTERS, name);
    if (type) return;

    // Metamethods see only the names that the table does not hold.
    lua_pushglobaltable(L);
    lua_pushstring(L, name);
    lua_pushnil(L);
    lua_rawset(L, -3);
    SetTableMetatable(L, GLOBALS);
    lua_pop(L, 1);
}

void AddSetter(lua_State* L, const UserType* type, const char* name) {
    PopInto(L, type ? *type : GLOBALS, SETTERS, name);
}

}  // namespace binder
