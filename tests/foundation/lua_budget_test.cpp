// Every route by which a script's code could run past the budget of its call, or hold memory without end.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <memory>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "support/environment.h"

namespace {

class LuaBudget : public testing::Test {
protected:
    LuaBudget() : m_outerBudget(SetLuaCallBudget(2'000'000)) {
        SetInstallRoot(m_install.Path());
        SetHomeRoot(m_home.Path());
    }
    ~LuaBudget() override {
        EXPECT_EQ(lua_gettop(g_lua), 0);
        SetLuaCallBudget(m_outerBudget);
        SetInstallRoot("");
        SetHomeRoot("");
    }

    // Runs the chunk as a call of the scripts; true when it ran to its end.
    bool Stopped(const char* source, const char* why = "ran past its budget") {
        m_log.Clear();
        const bool ran = LuaRun(source);
        const bool logged = m_log.Contains(why);
        EXPECT_TRUE(!ran && logged) << source;
        // The next call begins afresh.
        EXPECT_TRUE(LuaRun("assert(1 + 1 == 2)")) << source;
        return !ran && logged;
    }

    const uint64_t m_outerBudget;
    TemporaryFolder m_install;
    TemporaryFolder m_home;
    ScopedLua m_lua;
    LogCapture m_log;
};

TEST_F(LuaBudget, NoMetatableThatScriptsReachTakesAFinalizer) {
    ASSERT_TRUE(WriteFile("home:/note.txt", AsBytes("a line")));
    const char* attempts[] = {
        "getmetatable(io.stdout).__gc = function() while true do end end",
        "io.stdout.__index.__gc = function() while true do end end",
        "rawset(getmetatable(io.stdout), '__gc', print)",
        "setmetatable({}, {__gc = function() while true do end end})",
    };
    for (const char* attempt : attempts) EXPECT_FALSE(LuaRun(attempt)) << attempt;
    EXPECT_TRUE(LuaRun("assert(getmetatable(io.stdout) == false and io.stdout.__gc == nil)"));
    // The handles still work, and are closed by the library's own finalizer.
    EXPECT_TRUE(LuaRun("local file = io.open('home:/note.txt') assert(file:read('*a') == 'a line') file = nil"
                       " collectgarbage() assert(io.type(io.stdout) == 'file')"));
    EXPECT_TRUE(LuaCollectGarbage());
}

TEST_F(LuaBudget, AStoppedCallRunsNoneOfItsHandlers) {
    EXPECT_TRUE(Stopped("xpcall(function() while true do end end, function() while true do end end)"));
    EXPECT_TRUE(Stopped("xpcall(error, function() while true do end end)"));
    EXPECT_TRUE(Stopped("xpcall(function() while true do end end, function() went_on = true end) went_on = true"));
    EXPECT_EQ(LuaGetGlobal<int>("went_on"), 0);
    // A handler of an error of the script's own runs as it always has.
    EXPECT_TRUE(LuaRun("local ok, message = xpcall(error, function(m) return 'handled ' .. tostring(m) end, 'oh')"
                       " assert(not ok and message == 'handled oh')"));
}

// Each row does much work inside one instruction, over and over: it is charged for it, and stopped within a few
// rounds of the budget.
TEST_F(LuaBudget, LibraryCallsAreChargedForTheirWork) {
    // The tables are made within a budget of their own size.
    const uint64_t budget = SetLuaCallBudget(100'000'000);
    ASSERT_TRUE(LuaRun("rounds = 0 long = ('x'):rep(100000) big = {} for i = 1, 100000 do big[i] = i end"
                       " comment = '--' .. long cleared = {} for i = 1, 1000000 do cleared[i + 0.5] = i end"
                       " for key in pairs(cleared) do cleared[key] = nil end"));
    SetLuaCallBudget(budget);
    ASSERT_TRUE(WriteFile("home:/comment.lua", AsBytes("--" + std::string(100000, 'x'))));
    const char* loops[] = {
        "while true do local s = ('x'):rep(2^32) rounds = rounds + 1 end",
        "while true do local s = (''):rep(2^50) rounds = rounds + 1 end",
        "while true do local s = long:rep(100000, '') rounds = rounds + 1 end",
        "while true do long:find(('x*'):rep(8) .. 'y') rounds = rounds + 1 end",
        "while true do long:match(('x-'):rep(8) .. 'y') rounds = rounds + 1 end",
        "while true do for word in long:gmatch(('x*'):rep(8) .. 'y') do end rounds = rounds + 1 end",
        "while true do long:gsub(('x?'):rep(8) .. 'y', '') rounds = rounds + 1 end",
        "while true do long:find(('x'):rep(1000) .. 'y', 1, true) rounds = rounds + 1 end",
        "while true do long:byte(1, -1) rounds = rounds + 1 end",
        "while true do table.unpack(big) rounds = rounds + 1 end",
        "while true do table.insert(big, 1, 0) table.remove(big, 1) rounds = rounds + 1 end",
        "while true do table.sort(big) rounds = rounds + 1 end",
        "while true do load(comment) rounds = rounds + 1 end",
        "load(function() return comment end)",
        "while true do loadfile('home:/comment.lua') rounds = rounds + 1 end",
        "while true do print(long) rounds = rounds + 1 end",
        "while true do collectgarbage() rounds = rounds + 1 end",
        "while true do next(cleared) rounds = rounds + 1 end",
        "while true do for _ in pairs(cleared) do end rounds = rounds + 1 end",
    };
    for (const char* loop : loops) {
        ASSERT_TRUE(LuaRun("rounds = 0"));
        EXPECT_TRUE(Stopped(loop)) << loop;
        EXPECT_LT(LuaGetGlobal<int>("rounds"), 100) << loop;
    }
}

// The matcher that charges its steps finds what Lua's own finds, errors included.
TEST_F(LuaBudget, PatternsMatchAsLuasOwnLibraryMatches) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> reference(luaL_newstate(), lua_close);
    luaL_openlibs(reference.get());
    const char* calls[] = {
        "('hello world'):find('o w')",
        "('hello world'):find('l+')",
        "('hello'):find('l', -2)",
        "('hello'):find('', 10)",
        "('hello'):find('', 6)",
        "('a.b'):find('.', 1, true)",
        "('a.b'):find('.')",
        "('a+b'):find('+', 1, true)",
        "('key = value'):match('(%w+)%s*=%s*(%w+)')",
        "('  trim me  '):match('^%s*(.-)%s*$')",
        "('f(a(b)c) d'):match('%b()')",
        "('hello'):match('()ll()')",
        "('x=1, y=2'):match('(%a)=(%d)', 5)",
        "('aaa'):match('(a)%1')",
        "('[tag]'):match('^%[(.*)%]$')",
        "('THE (quick) fox'):gsub('%f[%a]%a+', 'X')",
        "('hello world'):gsub('o', '0')",
        "('abc'):gsub('%w', '%0%0')",
        "('abc'):gsub('', '-')",
        "('abc'):gsub('^', '>')",
        "('hello world'):gsub('(%w+)', '<%1>', 1)",
        "('$name is $age'):gsub('%$(%w+)', {name = 'Ann', age = 7})",
        "('a,b,,c'):gsub('[^,]*', function(s) return #s end)",
        "('one two  three'):gsub('%s+', ' ')",
        "('x'):gsub('x', '%2')",
        "('x'):gsub('x', '%')",
        "('x'):find('[a')",
        "('x'):find('%')",
        "('x'):find('(x')",
        "('x'):find('x)')",
        "('x'):match('%g%G%z%Z%c%C%p%P%u%U%l%L%x%X')",
        "('a\\0b'):find('\\0', 1, true)",
        "('a\\0b'):match('%z(.)')",
        "('2024-01-05'):match('(%d+)-(%d+)-(%d+)')",
        "('[x-z]'):find('[%]x-]')",
        "('caf\\195\\169'):match('[\\128-\\255]+')",
        "('abc'):find('b', -100)",
        "('abc'):find('c', 4)",
        "('aXb'):gsub('%u', string.lower)",
        "('a b c'):gsub('%a', {a = true, b = false})",
    };
    const auto results = [](lua_State* L, const CString& call) {
        const CString source = "local r = table.pack(pcall(function() return " + call +
                               " end)) for i = 1, r.n do r[i] = tostring(r[i]) end return table.concat(r, '|')";
        EXPECT_EQ(luaL_loadstring(L, source.c_str()), LUA_OK) << call.c_str();
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << call.c_str();
        const CString result = LuaToText(L, -1);
        lua_pop(L, 1);
        return result;
    };
    for (const char* call : calls) EXPECT_EQ(results(g_lua, call), results(reference.get(), call)) << call;
    EXPECT_TRUE(LuaRun("local words = {} for word, place in ('one two three'):gmatch('(%a+)()') do"
                       " words[#words + 1] = word .. place end assert(table.concat(words, ',') == 'one4,two8,three14')"
                       " local n = 0 for _ in ('abc'):gmatch('') do n = n + 1 end assert(n == 4)"));
}

TEST_F(LuaBudget, ACallIsStoppedAtTheMemoryLimitAndTheEngineNever) {
    const size_t outer = SetLuaMemoryLimit(16 << 20);
    EXPECT_TRUE(Stopped("local t = {} while true do t[#t + 1] = {} end", "ran past its memory limit"));
    EXPECT_TRUE(Stopped("pcall(function() local t = {} while true do t[#t + 1] = {} end end)"
                        " went_on = true",
                        "ran past its memory limit"));
    EXPECT_EQ(LuaGetGlobal<int>("went_on"), 0);
    EXPECT_TRUE(LuaRun("local t = {} for i = 1, 1000 do t[i] = {} end"));

    // What the engine itself pushes, outside any call, goes over the limit.
    {
        LuaTable rows = LuaTable::NewGlobal("rows");
        for (int i = 0; i < 300'000; ++i) rows.Append(FormatString("row %d of the engine's own", i).View());
    }
    EXPECT_EQ(LuaTable::OpenGlobal("rows").Length(), 300'000);
    m_log.Clear();
    EXPECT_FALSE(LuaRun("local t = {} for i = 1, 1000 do t[i] = {} end"));
    EXPECT_TRUE(m_log.Contains("ran past its memory limit"));
    LuaSetGlobal("rows", nullptr);
    EXPECT_TRUE(LuaCollectGarbage());
    EXPECT_TRUE(LuaRun("local t = {} for i = 1, 1000 do t[i] = {} end"));
    SetLuaMemoryLimit(outer);
}

TEST_F(LuaBudget, AFrameWhoseCallsSpendMuchIsLoggedNowAndThen) {
    SetLuaCallBudget(100'000'000);
    const auto told = [this](std::initializer_list<const char*> calls) {
        m_log.Clear();
        for (const char* call : calls) EXPECT_TRUE(LuaRun(call)) << call;
        LuaFrameEnded();
        return m_log.Contains("in one frame");
    };
    EXPECT_FALSE(told({"for i = 1, 1000 do end"}));
    // Each call is well within its budget; together they spend more than a frame should.
    EXPECT_TRUE(told({"for i = 1, 6e6 do end", "for i = 1, 6e6 do end"}));
    // Told now and then, not every frame.
    EXPECT_FALSE(told({"for i = 1, 12e6 do end"}));
}

}  // namespace
