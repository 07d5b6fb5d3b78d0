#include "foundation/lua.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "support/environment.h"

namespace {

class Lua : public testing::Test {
protected:
    ~Lua() override { EXPECT_EQ(lua_gettop(g_lua), 0); }

    ScopedLua m_lua;
    LogCapture m_log;
};

TEST_F(Lua, CallsPassValuesAndSurviveErrors) {
    ASSERT_TRUE(
        LuaRun("t = {join = function(a, b, c) return a .. b .. tostring(c) end} function bad() error('oh') end"));
    EXPECT_EQ(LuaCallFor<CString>("t.join", CString("') os.exit() --"), 4000000000u, true),
              "') os.exit() --4000000000true");
    EXPECT_FALSE(LuaCall("t.join.deeper.still", 1));
    EXPECT_TRUE(m_log.Lines().empty());
    EXPECT_FALSE(LuaCall("bad"));
    EXPECT_TRUE(m_log.Contains("oh"));
}

// What a script logs, its errors and prints, fills no disk: a line is cut, and a start's prints end.
TEST_F(Lua, ALoggedLineAndAStartsPrintsAreBounded) {
    EXPECT_FALSE(LuaRun("error(('x'):rep(1000000))"));
    ASSERT_EQ(m_log.Lines().size(), 1u);
    EXPECT_LT(m_log.Lines()[0].GetLength(), 65 << 10);
    m_log.Clear();
    EXPECT_TRUE(LuaRun("local long = ('x'):rep(2^20) for i = 1, 20 do print(long) end"));
    size_t logged = 0;
    for (const CString& line : m_log.Lines()) logged += static_cast<size_t>(line.GetLength());
    EXPECT_LT(logged, size_t{17} << 20);
    EXPECT_TRUE(m_log.Contains("The scripts have printed all that is logged of them in one start"));
}

TEST_F(Lua, AnErrorKeepsItsMessageThroughGuardsAndWriters) {
    LuaSetGlobal("raise", LuaFunction([](lua_State* L) {
                     const LuaStackGuard guard(L);
                     const LuaTable table(L);
                     return luaL_error(L, "the message");
                 }));
    EXPECT_FALSE(LuaCall("raise", "an argument"));
    EXPECT_TRUE(m_log.Contains("the message"));
}

TEST_F(Lua, TablesAreWrittenAndReopened) {
    {
        LuaTable item = LuaTable::NewGlobal("item");
        item.Set("name", "sword").NewTable("charges").Append(5).Append(6);
    }
    LuaTable::OpenGlobal("item").OpenTable("charges").AppendTable().Set(0, true);
    EXPECT_TRUE(LuaRun("assert(item.name == 'sword' and item.charges[2] == 6 and item.charges[3][0] == true)"));
}

TEST_F(Lua, NumbersWrapToThirtyTwoBits) {
    ASSERT_TRUE(LuaRun("colour = 0xFF000001 negative = -1.9 huge = 1e300 nan = 0/0"));
    EXPECT_EQ(LuaGetGlobal<uint32_t>("colour"), 0xFF000001);
    EXPECT_EQ(LuaGetGlobal<int>("negative"), -1);
    EXPECT_EQ(LuaGetGlobal<int>("huge"), 0);
    EXPECT_EQ(LuaGetGlobal<int>("nan"), 0);
    EXPECT_EQ(LuaGetGlobal<int>("absent", 3), 3);
}

TEST_F(Lua, GlobalsSharedWithScriptsPassTheirMetamethodsBy) {
    ASSERT_TRUE(LuaRun("setmetatable(_G, {__newindex = function() error('no new globals') end,"
                       "                  __index = function() error('no such global') end})"));
    LuaSetGlobal("instanceId", 7);
    EXPECT_EQ(LuaGetGlobal<int>("instanceId"), 7);
    EXPECT_EQ(LuaGetGlobal<int>("absent.field", 3), 3);
    EXPECT_FALSE(LuaHasFunction("absent"));
}

// Each row is a call that runs without end by another way round the budget.
TEST_F(Lua, ACallThatRunsWithoutEndIsStoppedHoweverItLoops) {
    const uint64_t outer = SetLuaCallBudget(200'000);
    LuaSetGlobal("again", LuaFunction([](lua_State*) { return LuaCall("small"), 0; }));
    ASSERT_TRUE(LuaRun("function small() local n = 0 for i = 1, 100 do n = n + i end return n end"));
    const char* loops[] = {
        "while true do end",
        // Its own pcall catches the first stop, and is stopped again.
        "while true do pcall(function() while true do end end) end",
        // Each round calls into the engine, which calls into Lua: that is no call of its own.
        "while true do again() end",
        "while true do coroutine.wrap(function() small() end)() end",
        "local function f() return f() end f()",
    };
    for (const char* loop : loops) {
        m_log.Clear();
        EXPECT_FALSE(LuaRun(loop)) << loop;
        EXPECT_TRUE(m_log.Contains("runs too long")) << loop;
        // The next call begins afresh.
        EXPECT_EQ(LuaCallFor<int>("small"), 5050) << loop;
    }
    // A finalizer would run with the count off, so a script's table gets none.
    EXPECT_FALSE(LuaRun("setmetatable({}, {__gc = function() while true do end end}) collectgarbage()"));
    EXPECT_TRUE(m_log.Contains("may not have a finalizer"));
    EXPECT_TRUE(LuaRun("assert(setmetatable({}, {__index = {a = 1}}).a == 1)"));
    EXPECT_FALSE(LuaRun("for i = 1, 300000 do end"));
    SetLuaCallBudget(outer);
}

}  // namespace
