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

}  // namespace
