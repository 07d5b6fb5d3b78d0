#include <lua.hpp>

#include "lua/binder.h"
#include "support/allocations.h"
#include "support/environment.h"

namespace {

struct Counter {
    int32_t Add(int32_t amount, uint8_t times) { return total = (total + amount * times) % 1000; }
    int32_t total = 0;
};

struct DerivedCounter : Counter {};

// Lua does not allocate through operator new, so its own allocator is counted too.
struct LuaAllocations {
    static void* Allocate(void* context, void* block, size_t oldSize, size_t newSize) {
        auto& self = *static_cast<LuaAllocations*>(context);
        self.count += newSize != 0;
        return self.allocator(self.allocatorContext, block, oldSize, newSize);
    }

    LuaAllocations() {
        allocator = lua_getallocf(g_lua, &allocatorContext);
        lua_setallocf(g_lua, Allocate, this);
    }
    ~LuaAllocations() { lua_setallocf(g_lua, allocator, allocatorContext); }

    lua_Alloc allocator = nullptr;
    void* allocatorContext = nullptr;
    double count = 0;
};

void BoundAccess(benchmark::State& state, const char* source) {
    const ScopedLua lua;
    LuaUserType<Counter>("Counter");
    LuaUserType<DerivedCounter>("DerivedCounter");
    LuaClass<Counter>(g_lua).Method("Add", &Counter::Add).Field("total", &Counter::total);
    LuaClass<DerivedCounter, Counter>{g_lua};
    DerivedCounter counter;
    LuaPushObject(g_lua, &counter);
    lua_setglobal(g_lua, "counter");

    LuaLoad(g_lua, source, "=bench");
    const auto run = [] {
        lua_pushvalue(g_lua, -1);
        lua_call(g_lua, 0, 0);
    };
    run();  // lets Lua grow its stacks

    const LuaAllocations luaAllocations;
    {
        const CountAllocations allocations(state);
        for (auto _ : state) run();
    }
    state.counters["lua_allocations"] = luaAllocations.count;
}
BENCHMARK_CAPTURE(BoundAccess, InheritedCallWithNumbers, "counter:Add(7, 2)");
BENCHMARK_CAPTURE(BoundAccess, FieldRead, "local total = counter.total");

}  // namespace
