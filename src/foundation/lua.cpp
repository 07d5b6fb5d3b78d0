#include "foundation/lua.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <lua.hpp>
#include <utility>

#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua_patterns.h"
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

// What the scripts print in one start is logged up to this many bytes: a long text printed in every frame would fill
// the disk wherever the log is kept.
constexpr size_t MOST_PRINTED_A_START = size_t{16} << 20;
size_t g_printed = 0;

// Each byte that a script logs is charged to its call, before it is copied: a long text printed over and over would
// fill the disk, and the engine's memory, within one instruction after another.
int Print(lua_State* L) {
    if (g_printed > MOST_PRINTED_A_START) return 0;
    CString line;
    for (int i = 1, count = lua_gettop(L); i <= count; ++i) {
        if (i > 1) line += '\t';
        size_t length = 0;
        const char* text = luaL_tolstring(L, i, &length);
        LuaChargeCall(L, length);
        line += text;
        lua_pop(L, 1);
    }
    g_printed += line.GetLength();
    if (g_printed > MOST_PRINTED_A_START) {
        Log("The scripts have printed all that is logged of them in one start");
        return 0;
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

// Lets the budget of calls watch the state, and meters its memory; below.
void WatchState(lua_State* L);
void* AllocateMetered(void* unused, void* block, size_t oldSize, size_t newSize);
void MeterState(lua_State* L);
void ChargeLibraryCalls(lua_State* L);

// Calls the library function that a wrapper holds as its upvalue with the wrapper's arguments, and answers its results.
int CallWrapped(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Lua runs a finalizer with its hooks off, outside the budget of any call: one that never ends would hold the game for
// good, and one that runs as the state closes finds the engine gone. A table only gets one through setmetatable, so
// that refuses a metatable that names one; userdata gets one from the metatable that the engine or the io library
// gives it, and those are out of the scripts' reach.
int SetMetatableWithoutFinalizer(lua_State* L) {
    if (lua_istable(L, 2)) {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        if (!lua_isnil(L, -1)) return luaL_error(L, "a script's table may not have a finalizer");
        lua_pop(L, 1);
    }
    return CallWrapped(L);
}

// The io library makes its file handles' metatable its own __index, so that `io.stdout.__gc`, or getmetatable, would
// reach it: the handles' methods move to a table of their own, and the metatable is hidden.
void HideFileHandlesMetatable(lua_State* L) {
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (!lua_istable(L, -1)) return lua_pop(L, 1);
    const int metatable = lua_gettop(L);
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, metatable); lua_pop(L, 1)) {
        if (lua_type(L, -2) != LUA_TSTRING || LuaToText(L, -2).starts_with("__")) continue;
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, metatable + 1);
    }
    LuaSetFieldRaw(L, metatable, "__index");
    lua_pushboolean(L, false);
    LuaSetFieldRaw(L, metatable, "__metatable");
    lua_pop(L, 1);
}

void RefuseFinalizers(lua_State* L) {
    LuaPushGlobalNamed(L, "setmetatable");
    lua_pushcclosure(L, SetMetatableWithoutFinalizer, 1);
    LuaPopIntoGlobal(L, "setmetatable");
    HideFileHandlesMetatable(L);
}

// Once a budget has stopped a call, every instruction raises the error again, and Lua calls the message handler of the
// script's xpcall from inside the count hook, with the hooks off: there it would run without end.
int HandleUnlessStopped(lua_State* L) {
    if (LuaCallStopped()) return lua_gettop(L) > 0 ? 1 : 0;
    return CallWrapped(L);
}

int XpcallWithinBudget(lua_State* L) {
    luaL_checkany(L, 2);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, HandleUnlessStopped, 1);
    lua_replace(L, 2);
    return CallWrapped(L);
}

void KeepHandlersWithinBudget(lua_State* L) {
    LuaPushGlobalNamed(L, "xpcall");
    lua_pushcclosure(L, XpcallWithinBudget, 1);
    LuaPopIntoGlobal(L, "xpcall");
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
    g_lua = lua_newstate(AllocateMetered, nullptr);
    g_printed = 0;
    ENGINE_ASSERT(g_lua);
    lua_atpanic(g_lua, Panic);
    luaL_openlibs(g_lua);
    // Before the libraries are limited, so that every copy of them is charged.
    ChargeLibraryCalls(g_lua);
    lua_register(g_lua, "print", Print);
    LimitStandardLibraries(g_lua);
    RefuseFinalizers(g_lua);
    KeepHandlersWithinBudget(g_lua);
    WatchState(g_lua);
    MeterState(g_lua);
    OpenOptionStore();
}

void shutdownLua() {
    if (!g_lua) return;
    Log("Lua held at most %zu KB", LuaMemoryPeak() >> 10);
    MeterState(nullptr);
    lua_close(g_lua);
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
// main thread: what Lua calls in turn, the engine's answers to it included, is part of it.
struct Watch {
    // Every call that the engine makes into the game's Lua may run this many instructions, with all that it calls in
    // turn, and is stopped there: a script that loops without end would otherwise hold the game for good. The
    // sample's heaviest call runs some four thousand.
    uint64_t budget = 100'000'000;
    uint64_t instructionsLeft = 0;
    bool limited = false;
    // A budget has stopped the call: none of its script code runs again, and it holds no more memory.
    bool stopped = false;
    const char* error = nullptr;
    // While a call within a budget of its own runs, nothing that it calls begins afresh.
    bool ownBudget = false;
};
Watch g_watch;

// A call's budget is its own: a script that wraps a function which the engine calls every frame may spend nearly all
// of it in each, and hold the game to a frame a second. A frame whose calls spend this many, some 2,500 times the
// sample's heaviest call, is told in the log, once in so many frames at most.
constexpr uint64_t FRAME_INSTRUCTIONS_TOLD = 10'000'000;
constexpr int FRAMES_BETWEEN_TELLINGS = 1000;
struct FrameWatch {
    uint64_t spent = 0;
    int framesSinceTold = FRAMES_BETWEEN_TELLINGS;
};
FrameWatch g_frame;

void Spend(uint64_t instructions) {
    g_watch.instructionsLeft -= instructions;
    g_frame.spent += instructions;
}

// The memory of the game's state. A call of the scripts may hold it up to the limit, and no further; what the engine
// pushes outside any call is never refused, as Lua would end the program there.
struct Meter {
    lua_State* state = nullptr;
    size_t held = 0;
    size_t peak = 0;
    // Far above the sample's own peak of some 11 MB, and well under a player's machine.
    size_t limit = size_t{512} << 20;
    // The last growth was refused, and Lua will collect its garbage and ask again.
    bool refused = false;
};
Meter g_meter;

// The bytes that a call may have Lua make for an instruction's worth of its budget: an instruction that copies a long
// text is charged for the copy.
constexpr size_t BYTES_AN_INSTRUCTION = 64;

bool IsMainThread(lua_State* L) {
    const bool main = lua_pushthread(L) == 1;
    lua_pop(L, 1);
    return main;
}

constexpr int WATCHED = LUA_MASKCALL | LUA_MASKCOUNT;

void WatchCalls(lua_State* L, lua_Debug* event);

void BeginCall(lua_State* L) {
    g_watch.instructionsLeft = g_watch.budget;
    g_watch.limited = true;
    g_watch.stopped = false;
    if (lua_gethookcount(L) != INSTRUCTIONS_A_COUNT) lua_sethook(L, WatchCalls, WATCHED, INSTRUCTIONS_A_COUNT);
}

// From here on every instruction, on every thread, raises the error again until the call has unwound: a script's own
// pcall in a loop would otherwise catch it and go on.
void HoldStopped(lua_State* thread) { lua_sethook(thread, WatchCalls, WATCHED, 1); }

void MarkStopped(const char* why, const char* error) {
    if (!std::exchange(g_watch.stopped, true)) {
        Log("A Lua call ran past its %s and is stopped", why);
        g_watch.error = error;
    }
    g_watch.instructionsLeft = 0;
}

[[noreturn]] void StopCall(lua_State* L) {
    MarkStopped("budget", "runs too long");
    HoldStopped(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    HoldStopped(lua_tothread(L, -1));
    lua_pop(L, 1);
    luaL_error(L, "%s", g_watch.error);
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
    if (g_watch.stopped || g_watch.instructionsLeft < spent) StopCall(L);
    Spend(spent);
}

void WatchState(lua_State* L) { lua_sethook(L, WatchCalls, WATCHED, INSTRUCTIONS_A_COUNT); }

// Whether a call of the scripts is under way on the metered state.
bool InScriptsCall() {
    lua_Debug running;
    return g_meter.state && g_watch.limited && lua_getstack(g_meter.state, 0, &running);
}

// The allocator cannot raise an error: it refuses, Lua raises "not enough memory", and the stop holds from the next
// instruction on. A stopped call may still make what its error needs, within the limit.
bool MayGrow(size_t growth) {
    if (growth > g_meter.limit - std::min(g_meter.held, g_meter.limit)) {
        // Lua collects all it can and asks once more; the call is stopped when that does not make room.
        if (!std::exchange(g_meter.refused, true)) return false;
        MarkStopped("memory limit", "holds too much memory");
    } else if (g_watch.stopped) {
        return true;  // for the error that unwinds it
    } else if (const uint64_t cost = growth / BYTES_AN_INSTRUCTION; g_watch.instructionsLeft < cost) {
        MarkStopped("budget", "runs too long");
    } else {
        Spend(cost);
        return true;
    }
    HoldStopped(g_meter.state);
    return false;
}

void* AllocateMetered(void*, void* block, size_t oldSize, size_t newSize) {
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        g_meter.held -= held;
        return nullptr;
    }
    if (newSize > held && InScriptsCall() && !MayGrow(newSize - held)) return nullptr;
    if (newSize > held) g_meter.refused = false;
    void* const moved = std::realloc(block, newSize);
    if (!moved) return nullptr;
    g_meter.held = g_meter.held - held + newSize;
    g_meter.peak = std::max(g_meter.peak, g_meter.held);
    return moved;
}

// A new state starts with no call under way.
void MeterState(lua_State* L) {
    g_meter.state = L;
    g_meter.peak = g_meter.held;
    g_watch.limited = g_watch.stopped = false;
    g_frame = {};
}

int CollectGarbage(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

// ---- Library functions that do much in one instruction, charged for it before they run.

uint64_t Clamped(double instructions) {
    return instructions <= 0 ? 0 : instructions >= 0x1p63 ? uint64_t{1} << 63 : static_cast<uint64_t>(instructions);
}

// string.rep runs its loop even for an empty text: each round costs as this many instructions, and the bytes it copies
// besides.
constexpr double REPEATS_AN_INSTRUCTION = 8;
uint64_t RepeatCost(lua_State* L) {
    size_t length = 0, separator = 0;
    luaL_checklstring(L, 1, &length);
    luaL_optlstring(L, 3, "", &separator);
    const double count = static_cast<double>(luaL_checkinteger(L, 2));
    return Clamped(count / REPEATS_AN_INSTRUCTION +
                   count * static_cast<double>(length + separator) / BYTES_AN_INSTRUCTION);
}

// The length of the table argument, as the library reads it, __len and all.
double LengthOf(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE ? static_cast<double>(luaL_len(L, index)) : 0.0;
}

// Lua's stack holds at most this many values, which bounds the values that one call gives back.
constexpr double MOST_RESULTS = 1'000'000;

double ResultsBetween(lua_State* L, double length, int firstIndex) {
    const double first = static_cast<double>(luaL_optinteger(L, firstIndex, 1));
    const double last =
        lua_isnoneornil(L, firstIndex + 1) ? length : static_cast<double>(lua_tointeger(L, firstIndex + 1));
    return std::min(MOST_RESULTS, last - first + 1);
}

uint64_t UnpackCost(lua_State* L) { return Clamped(ResultsBetween(L, LengthOf(L, 1), 2)); }
uint64_t ConcatCost(lua_State* L) { return Clamped(ResultsBetween(L, LengthOf(L, 1), 3)); }

// A negative place counts from the end of the text.
double PlaceIn(double length, double place) { return place < 0 ? length + place + 1 : place; }
uint64_t BytesCost(lua_State* L) {
    const double length = static_cast<double>(lua_rawlen(L, 1));
    const double first = PlaceIn(length, static_cast<double>(luaL_optinteger(L, 2, 1)));
    const double last = lua_isnoneornil(L, 3) ? first : PlaceIn(length, static_cast<double>(lua_tointeger(L, 3)));
    return Clamped(std::min({MOST_RESULTS, length, last - first + 1}));
}
// Placed or taken anywhere but at the end, an element moves all after it.
uint64_t InsertCost(lua_State* L) { return Clamped(lua_gettop(L) >= 3 ? LengthOf(L, 1) : 0); }
uint64_t RemoveCost(lua_State* L) { return Clamped(lua_gettop(L) >= 2 ? LengthOf(L, 1) : 0); }
uint64_t SortCost(lua_State* L) {
    const double length = LengthOf(L, 1);
    return Clamped(length * std::log2(length + 1));
}
uint64_t WrittenCost(lua_State* L, int first) {
    double bytes = 0;
    for (int i = first, count = lua_gettop(L); i <= count; ++i) bytes += static_cast<double>(lua_rawlen(L, i));
    return Clamped(bytes / BYTES_AN_INSTRUCTION);
}
uint64_t WriteCost(lua_State* L) { return WrittenCost(L, 1); }
uint64_t FileWriteCost(lua_State* L) { return WrittenCost(L, 2); }

struct ChargedFunction {
    const char* library;
    const char* name;
    uint64_t (*cost)(lua_State* L);
};
constexpr ChargedFunction CHARGED_FUNCTIONS[] = {
    {"string", "rep", RepeatCost},   {"string", "byte", BytesCost},
    {"table", "unpack", UnpackCost}, {"_G", "unpack", UnpackCost},
    {"table", "concat", ConcatCost}, {"table", "insert", InsertCost},
    {"table", "remove", RemoveCost}, {"table", "sort", SortCost},
    {"io", "write", WriteCost},      {LUA_FILEHANDLE, "write", FileWriteCost},
};

// Upvalues: the library's function and the row of CHARGED_FUNCTIONS.
int CallCharged(lua_State* L) {
    const auto row = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(2)));
    LuaChargeCall(L, CHARGED_FUNCTIONS[row].cost(L));
    return CallWrapped(L);
}

void PushLibrary(lua_State* L, const char* name) {
    if (std::string_view(name) == "_G") return lua_pushglobaltable(L);
    if (std::string_view(name) == LUA_FILEHANDLE) return luaL_getmetatable(L, LUA_FILEHANDLE);
    LuaPushGlobalNamed(L, name);
}

void ChargeLibraryCalls(lua_State* L) {
    const LuaStackGuard guard(L);
    for (size_t row = 0; row < std::size(CHARGED_FUNCTIONS); ++row) {
        const ChargedFunction& charged = CHARGED_FUNCTIONS[row];
        PushLibrary(L, charged.library);
        if (!lua_istable(L, -1)) continue;
        LuaGetFieldRaw(L, -1, charged.name);
        if (!lua_isfunction(L, -1)) continue;
        lua_pushinteger(L, static_cast<lua_Integer>(row));
        lua_pushcclosure(L, CallCharged, 2);
        LuaSetFieldRaw(L, -2, charged.name);
        lua_pop(L, 1);
    }
    LuaPushGlobalNamed(L, "string");
    ChargePatternMatching(L);
}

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
size_t SetLuaMemoryLimit(size_t bytes) { return std::exchange(g_meter.limit, bytes); }
size_t LuaMemoryPeak() { return g_meter.peak; }

void LuaChargeCall(lua_State* L, uint64_t instructions) {
    if (!g_watch.limited) return;
    if (g_watch.stopped || g_watch.instructionsLeft < instructions) StopCall(L);
    Spend(instructions);
}

void LuaChargeCallForEngineWork(uint64_t instructions) {
    if (!InScriptsCall()) return;
    if (g_watch.stopped || g_watch.instructionsLeft < instructions) {
        MarkStopped("budget", "runs too long");
        HoldStopped(g_meter.state);
        return;
    }
    Spend(instructions);
}

void LuaFrameEnded() {
    const uint64_t spent = std::exchange(g_frame.spent, 0);
    if (g_frame.framesSinceTold < FRAMES_BETWEEN_TELLINGS) ++g_frame.framesSinceTold;
    if (spent < FRAME_INSTRUCTIONS_TOLD || g_frame.framesSinceTold < FRAMES_BETWEEN_TELLINGS) return;
    g_frame.framesSinceTold = 0;
    Log("The scripts' calls ran %llu Lua instructions in one frame, which slows the game",
        static_cast<unsigned long long>(spent));
}

bool LuaCallStopped() { return g_watch.stopped; }

bool LuaCollectGarbage() {
    if (!g_lua) return false;
    lua_pushcfunction(g_lua, CollectGarbage);
    return LuaProtectedCall(g_lua, 0, 0);
}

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
