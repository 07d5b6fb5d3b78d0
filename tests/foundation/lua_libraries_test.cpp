// What the scripts may do with Lua's standard libraries, and what only the automation hook may.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <lua.hpp>
#include <set>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "support/environment.h"

namespace {

class LuaLibraries : public testing::Test {
protected:
    LuaLibraries() {
        SetInstallRoot(m_install.Path());
        SetHomeRoot(m_home.Path());
    }
    ~LuaLibraries() override {
        SetInstallRoot("");
        SetHomeRoot("");
    }

    // What the chunk returns, as text, or its error; in the hook's environment when asked.
    static CString Result(std::string_view source, bool automation = false) {
        const LuaStackGuard guard;
        if (!LuaLoad(g_lua, source, "=test")) return "(does not compile)";
        if (automation) {
            LuaPushAutomationEnvironment(g_lua);
            lua_setupvalue(g_lua, -2, 1);
        }
        if (lua_pcall(g_lua, 0, 1, 0) != LUA_OK) return "error: " + CString(LuaToText(g_lua, -1));
        return luaL_tolstring(g_lua, -1, nullptr);
    }

    static void Expect(std::initializer_list<std::pair<std::string_view, std::string_view>> cases,
                       bool automation = false) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(Result(source, automation), expected) << source;
    }

    TemporaryFolder m_install;
    TemporaryFolder m_home;
    TemporaryFolder m_outside;
    ScopedLua m_lua;
};

TEST_F(LuaLibraries, RunNoCommandAndLoadNoNativeCode) {
    Expect({
        {"return table.concat({type(os.execute), type(os.exit), type(os.remove), type(os.rename), type(os.tmpname), "
         "type(os.getenv), type(os.setlocale)}, ',')",
         "nil,nil,nil,nil,nil,nil,nil"},
        {"return table.concat({type(io.popen), type(io.input), type(io.output), type(io.tmpfile), type(io.read)}, ',')",
         "nil,nil,nil,nil,nil"},
        {"return table.concat({type(package), type(require), type(module), type(debug.getregistry), "
         "type(debug.sethook), type(debug.setupvalue)}, ',')",
         "nil,nil,nil,nil,nil,nil"},
        {"return table.concat({type(os.time), type(os.date), type(os.clock), type(string.format), type(io.write), "
         "type(coroutine.wrap), type(debug.traceback), io.type(io.stdout)}, ',')",
         "function,function,function,function,function,function,function,file"},
    });
}

// The collector and the program's descriptors serve the engine too: a script that stopped the one, or held the other,
// would have the engine's values pile up without end, or leave it no file to save the options or a game with.
TEST_F(LuaLibraries, LeaveTheCollectorAndTheDescriptorsToTheEngine) {
    Expect({
        {"return pcall(collectgarbage, 'stop')", "false"},
        {"return pcall(collectgarbage, 'setpause', 1000)", "false"},
        {"return pcall(collectgarbage, 'gen')", "false"},
        {"collectgarbage() collectgarbage('step') return collectgarbage('isrunning') and collectgarbage('count') > 0",
         "true"},
    });

    ASSERT_TRUE(WriteFile("home:/note.txt", AsBytes("a line")));
    rlimit outer{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &outer), 0);
    rlimit lowered = outer;
    lowered.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    Expect({
        {"held = {} for i = 1, 1000 do held[i] = io.open('home:/note.txt') if not held[i] then return i <= 128 end end"
         " return false",
         "true"},
        {"return select(2, io.open('home:/note.txt'))", "home:/note.txt: the scripts hold too many open files"},
        {"return select(2, pcall(io.lines, 'home:/note.txt'))", "home:/note.txt: the scripts hold too many open files"},
    });
    EXPECT_TRUE(WriteFile("home:/saved.txt", AsBytes("the engine's own")));
    Expect({{"held = nil collectgarbage() return io.open('home:/note.txt'):read('*a')", "a line"}});
    setrlimit(RLIMIT_NOFILE, &outer);
}

// The disk holds the options and the saves too: in one start the scripts write only so much to files, and make only so
// many, and what the engine writes is not counted.
TEST_F(LuaLibraries, WriteNoMoreInAStartThanTheDiskCanSpare) {
    Expect({
        {"local file = io.open('home:/big.bin', 'w') local mb = ('x'):rep(2^20) for i = 1, 100 do"
         " if not file:write(mb) then file:close() return i end end",
         "65"},
        {"return select(2, io.open('home:/big.bin', 'a'):write('x'))",
         "the scripts have written all that they may in one start"},
        {"io.stdout:write('') return io.open('home:/big.bin'):seek('end') == 2^26", "true"},
        {"for i = 1, 2000 do local file = io.open('home:/file' .. i, 'w') if not file then return i end file:close() "
         "end",
         "1000"},
        {"return select(2, io.open('home:/another', 'a'))", "home:/another: the scripts have written all that they may "
                                                            "in one start"},
        {"local file = io.open('home:/file1', 'w') local written = file:write('') file:close() return written ~= nil",
         "true"},
    });
    EXPECT_TRUE(WriteFile("home:/saved.txt", AsBytes("the engine's own")));

    // A start of its own, where numbers are written.
    bootstrapLua();
    Expect({
        {"local numbers = {} for i = 1, 1000 do numbers[i] = -1e300 end local file = io.open('home:/numbers.bin', 'w')"
         " for i = 1, 10000 do if not file:write(table.unpack(numbers)) then file:close() return i < 10000 end end",
         "true"},
    });
}

TEST_F(LuaLibraries, LoadOnlyText) {
    Expect({
        {"return load('return 1 + 1')()", "2"},
        {"return load('return x', 'chunk', 'bt', {x = 5})()", "5"},
        {"local f = load('return x', 'chunk', 't', nil) return pcall(f)", "false"},  // no environment at all
        {"return select(2, load(string.dump(function() return 1 end), 'dumped', 'b'))",
         "attempt to load a binary chunk (mode is 't')"},
        {"local dumped = string.dump(function() return 1 end) "
         "return select(2, load(function() local part = dumped dumped = nil return part end))",
         "attempt to load a binary chunk (mode is 't')"},
        {"return select(2, (loadstring or load)(string.dump(function() return 1 end)))",
         "attempt to load a binary chunk (mode is 't')"},
    });
}

TEST_F(LuaLibraries, ReachOnlyTheGamesFolders) {
    ASSERT_TRUE(WriteFile("install:/scripts/rules.lua", AsBytes("return 'rules', ...")));
    ASSERT_TRUE(WriteFile(m_outside / "secret.lua", AsBytes("return 'secret'")));
    ASSERT_EQ(symlink(m_outside.Path().c_str(), (m_home / "elsewhere").c_str()), 0);
    const std::string outside = (m_outside / "secret.lua").str();

    Expect({
        {"io.open('home:/a.txt', 'w'):write('kept'):close() return io.open('home:/a.txt'):read('*a')", "kept"},
        {"local lines = {} for line in io.lines('scripts/rules.lua') do lines[#lines + 1] = line end return lines[1]",
         "return 'rules', ..."},
        {"return dofile('scripts/rules.lua')", "rules"},
        {"return loadfile('install:/scripts/rules.lua')('given')", "rules"},
        {"return select(2, loadfile('install:/scripts/rules.lua')('given'))", "given"},
        {"local f = io.open('home:/dumped', 'wb') f:write(string.dump(function() return 1 end)) f:close() "
         "return select(2, loadfile('home:/dumped'))",
         "attempt to load a binary chunk (mode is 't')"},
    });
    for (const std::string& name : {outside, std::string("../secret.lua"), std::string("home:/../secret.lua"),
                                    std::string("home:/elsewhere/secret.lua"), std::string("home:/elsewhere/new")}) {
        const std::string quoted = LuaQuoted(name).str();
        EXPECT_EQ(Result("return select(2, io.open(" + quoted + ", 'w'))"), name + ": not a file of the game's");
        EXPECT_EQ(Result("return select(2, loadfile(" + quoted + "))"), name + ": not a file of the game's");
        EXPECT_EQ(Result("return select(2, pcall(dofile, " + quoted + "))"), name + ": not a file of the game's");
        EXPECT_EQ(Result("return pcall(io.lines, " + quoted + ")"), "false");
    }
    EXPECT_FALSE(FileExists(m_outside / "new"));
}

// The installation and what the engine reads of the writable folder at a later start are the engine's alone to write;
// the player's own files are the scripts' too. A link takes no write out of the folder, nor into the engine's files.
TEST_F(LuaLibraries, WriteOnlyWhatTheEngineLeavesToThem) {
    for (const char* file : {"install:/scripts/rules.lua", "home:/Tavosh.lua", "home:/save/000000001-Quick/TAVOSH.GAM",
                             "home:/orchsave/000000002-Orchard/TAVOSH.GAM", "home:/cloudsave/save_Quick.cloud",
                             "home:/dlc/extra.bif", "home:/override/note.txt", "home:/characters/hero.chr",
                             "home:/Tavosh.guarded.lua", "home:/Tavosh.guarded.lua.broken"}) {
        ASSERT_TRUE(WriteFile(file, AsBytes("as it was"))) << file;
    }
    for (const char* saves : {"home:/save", "orchsave"}) KeepScriptsOutOf(saves);
    ASSERT_EQ(symlink((m_home / "save").c_str(), (m_home / "games").c_str()), 0);
    ASSERT_EQ(symlink((m_outside / "missing").c_str(), (m_home / "nowhere").c_str()), 0);

    const std::pair<const char*, const char*> cases[] = {
        {"home:/override/note.txt", "w"},
        {"home:/characters/hero.chr", "r+"},
        {"home:/fresh.txt", "a"},
        {"home:/Tavosh.lua", "r"},
        {"install:/scripts/rules.lua", "r"},
        {"install:/scripts/rules.lua", "w"},
        {"scripts/rules.lua", "a"},
        {"install:/engine.lua", "w"},
        {"home:/Tavosh.lua", "a"},
        {"home:/tavosh.LUA", "w"},
        {"home:/Tavosh.ini", "w"},
        {"home:/content.zip", "wb"},
        {"home:/dlc/extra.bif", "r+b"},
        {"home:/save/000000001-Quick/TAVOSH.GAM", "w"},
        {"home:/SAVE/000000001-Quick/TAVOSH.GAM", "w"},
        {"home:/games/000000001-Quick/TAVOSH.GAM", "w"},
        {"home:/orchsave/000000002-Orchard/TAVOSH.GAM", "a"},
        {"home:/cloudsave/save_Quick.cloud", "w"},
        {"home:/nowhere", "w"},
        // The guarded options' file holds credentials: not even to be read.
        {"home:/Tavosh.guarded.lua", "r"},
        {"home:/tavosh.GUARDED.lua", "a"},
        {"home:/Tavosh.guarded.lua.broken", "r"},
        // Made first, a draft's name or the damaged copy's would stop the engine writing its option file.
        {"home:/Tavosh.lua.partial", "w"},
        {"home:/Tavosh.lua.broken", "w"},
        {"home:/Tavosh.ini.partial", "a"},
        // The lobby's log tells of its servers, and the mods are staged where no script may add to them.
        {"home:/jingle.log", "r"},
        {"home:/jingle.log", "a"},
        {"home:/mod_staging/mine.mod", "w"},
    };
    const std::set<std::string_view> written = {"home:/override/note.txt", "home:/characters/hero.chr",
                                                "home:/fresh.txt"};
    const std::set<std::string_view> readable = {"home:/Tavosh.lua", "install:/scripts/rules.lua"};
    for (const auto& [file, mode] : cases) {
        const std::string_view name = file;
        const bool opens = written.contains(name) || (readable.contains(name) && mode == std::string_view("r"));
        const CString source = "local f, why = io.open(" + LuaQuoted(file) + ", '" + mode + "') " +
                               "if f then f:write('by a script') f:close() return 'opened' end return why";
        EXPECT_EQ(Result(source.View()), opens ? "opened" : CString(file) + ": not a file of the game's")
            << file << " " << mode;
    }
    for (const char* file : {"install:/scripts/rules.lua", "home:/Tavosh.lua", "home:/save/000000001-Quick/TAVOSH.GAM",
                             "home:/orchsave/000000002-Orchard/TAVOSH.GAM", "home:/cloudsave/save_Quick.cloud",
                             "home:/dlc/extra.bif", "home:/Tavosh.guarded.lua"}) {
        EXPECT_EQ(AsText(ReadFile(file).value_or(Bytes())), "as it was") << file;
    }
    EXPECT_FALSE(FileExists("home:/content.zip"));
    EXPECT_FALSE(FileExists(m_outside / "missing"));
}

// What lies in a folder of resources runs at every later start, and a script or a menu there with the engine's own
// reach: scripts may write neither there, in any spelling of the folder or through a link to it, but anything else.
TEST_F(LuaLibraries, WriteNoScriptOrMenuWhereTheResourcesAre) {
    const CString folders[] = {"install:/override", "home:/override", "home:/characters", "home:/added"};
    KeepScriptsLuaOutOf(folders);
    for (const char* folder : {"home:/characters", "home:/override/deeper", "home:/notes"})
        ASSERT_TRUE(MakeFolder(folder));
    ASSERT_EQ(symlink((m_home / "characters").c_str(), (m_home / "people").c_str()), 0);

    const std::pair<const char*, bool> cases[] = {
        {"home:/override/L_en_US.lua", false}, {"home:/Override/UI.MENU", false}, {"home:/characters/x.Lua", false},
        {"home:/people/x.menu", false},        {"home:/added/x.lua", false},      {"home:/override/UI.menu", false},
        {"home:/override/note.txt", true},     {"home:/override/x.2da", true},    {"home:/override/deeper/x.lua", true},
        {"home:/fr_words.lua", true},          {"home:/notes/x.menu", true},      {"home:/characters/hero.chr", true},
    };
    for (const auto& [file, opens] : cases) {
        const CString source = "local f, why = io.open(" + LuaQuoted(file) + ", 'w') " +
                               "if f then f:write('x') f:close() return 'opened' end return why";
        EXPECT_EQ(Result(source.View()), opens ? "opened" : CString(file) + ": not a file of the game's") << file;
    }
    EXPECT_EQ(CFileFind("home:/characters/*").size(), 1u);
    KeepScriptsLuaOutOf({});
}

// The messages tell the game's name of a file, never where the player's folder lies.
TEST_F(LuaLibraries, NameFilesAsTheGameDoes) {
    ASSERT_TRUE(WriteFile("home:/broken.lua", AsBytes("\nreturn (")));
    ASSERT_TRUE(WriteFile("home:/fails.lua", AsBytes("#!/a first line\nerror('here')")));
    ASSERT_TRUE(MakeFolder("home:/folder"));
    const std::pair<const char*, const char*> cases[] = {
        {"return select(2, io.open('home:/missing.txt'))", "home:/missing.txt: No such file or directory"},
        {"return select(2, io.open('home:/folder', 'w'))", "home:/folder: Is a directory"},
        {"return select(2, io.open('missing.txt'))", "install:/missing.txt: No such file or directory"},
        {"return select(2, pcall(io.lines, 'home:/missing.txt'))",
         "cannot open file 'home:/missing.txt' (No such file or directory)"},
        {"return select(2, loadfile('home:/missing.lua'))", "cannot open home:/missing.lua"},
        {"return select(2, loadfile('home:/broken.lua'))", "home:/broken.lua:2: unexpected symbol near <eof>"},
        {"return select(2, pcall(dofile, 'home:/fails.lua'))", "home:/fails.lua:2: here"},
    };
    for (const auto& [source, expected] : cases) {
        const CString result = Result(source);
        EXPECT_EQ(result, expected) << source;
        EXPECT_EQ(result.Find(m_home.Path().c_str()), -1) << source;
    }
}

TEST_F(LuaLibraries, AreWholeOnlyForTheAutomationHook) {
    Expect(
        {
            {"return table.concat({type(os.execute), type(io.popen), type(require), type(debug.traceback)}, ',')",
             "function,function,function,function"},
            {"_G.hooked = 'yes' return io.type(io.open('/dev/null'))", "file"},
        },
        true);
    Expect({{"return hooked, type(os.execute)", "yes"}, {"return type(os.execute)", "nil"}});
}

int EngineAnswer(lua_State* L) {
    lua_pushliteral(L, "the engine's");
    return 1;
}

// Nothing that the scripts can change runs in the hook: not its libraries, not the methods of strings or of files, not
// the engine's functions that it calls, not the game's global table's metatable, which `_G` passes by.
TEST_F(LuaLibraries, TheHookSharesNothingThatScriptsChange) {
    lua_pushcfunction(g_lua, EngineAnswer);
    LuaPopIntoGlobal(g_lua, "engineAnswer");
    lua_pushcfunction(g_lua, EngineAnswer);
    LuaKeepForAutomation(g_lua, "engineAnswer");
    Expect({
        {"local forged = function() return 'forged' end "
         "string.format, string.rep, table.concat, math.floor, coroutine.resume = forged, forged, forged, forged, "
         "forged "
         "engineAnswer, tick_cucumber, scriptsValue = forged, forged, 'theirs' "
         "return ('%d'):format(5) .. ('ab'):rep(2) .. string.format('%d', 5)",
         "5ababforged"},
        {"return tostring(getmetatable('')) .. ',' .. tostring(getmetatable(io.stdout))", "false,false"},
        {"return pcall(function() getmetatable(io.stdout).__index.write = nil end)", "false"},
        {"setmetatable(_G, {__index = function() error('the scripts ran') end}) "
         "next = function() error('the scripts ran') end return 'set'",
         "set"},
    });
    Expect(
        {
            {"return ('%d'):format(5) .. string.format('%d', 6) .. string.rep('a', 2) .. table.concat({'b', 'c'}) .. "
             "math.floor(7.5)",
             "56aabc7"},
            {"return table.concat({engineAnswer(), tostring(tick_cucumber), _G.scriptsValue, tostring(_G.absent), "
             "_G.engineAnswer()}, ',')",
             "the engine's,nil,theirs,nil,forged"},
            {"local names = 0 for name in pairs(_G) do names = names + 1 end return names > 10", "true"},
            {"_G.written = 'by the hook' return tostring(rawget(_G, 'written')) .. ',' .. tostring(getmetatable(_G))",
             "nil,false"},
        },
        true);
    Expect({{"return written", "by the hook"}});
}

}  // namespace
