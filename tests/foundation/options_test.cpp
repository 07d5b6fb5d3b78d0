#include "foundation/options.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <lua.hpp>

#include "foundation/engine_settings.h"
#include "foundation/files.h"
#include "support/damage.h"
#include "support/environment.h"

namespace {

class Options : public testing::Test {
protected:
    Options() {
        SetHomeRoot(m_folder.Path());
        SetInstallRoot(m_folder.Path());
    }

    static void Restart() {
        bootstrapLua();
        LoadOptionFile();
    }
    static void Put(std::string_view path, std::string_view text) { ASSERT_TRUE(WriteFile(path, AsBytes(text))); }

    TemporaryFolder m_folder;
    ScopedLua m_lua;
    LogCapture m_log;
};

TEST_F(Options, AnyTextComesBackAfterARestart) {
    const char* hostile = "it's\\ \n1') os.exit(3) --";
    TQWritePrivateProfileString(hostile, hostile, hostile);
    TQWritePrivateProfileInt("Graphics", "Gamma", -2);
    TQDefaultPrivateProfileString("Graphics", "Gamma", "9");
    TQWritePrivateProfileInt("Graphics", "Gone", 1);
    TQRemovePrivateProfileObject("Graphics", "Gone");
    ASSERT_TRUE(SaveOptionFileIfChanged());

    Restart();
    EXPECT_EQ(TQGetPrivateProfileString(hostile, hostile), hostile);
    EXPECT_EQ(TQGetPrivateProfileInt("Graphics", "Gamma", 0), -2);
    EXPECT_EQ(TQGetPrivateProfileInt("Graphics", "Gone", 7), 7);
    char buffer[4];
    TQGetPrivateProfileString("None", "None", "default", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "def");
}

TEST_F(Options, TheFileIsLeftAloneUntilSomethingChanges) {
    Put("home:/Tavosh.lua", "SetPrivateProfileString('A', 'B', 5) -- by hand");
    Restart();
    EXPECT_EQ(TQGetPrivateProfileString("A", "B"), "5");
    ASSERT_TRUE(SaveOptionFileIfChanged());
    EXPECT_TRUE(AsText(*ReadFile("home:/Tavosh.lua")).ends_with("by hand"));
}

TEST_F(Options, ABrokenFileReachesNothingIsKeptAndGivesWayToTheOldOne) {
    const char* broken = "escaped = 1 print('hello')";
    Put("home:/Tavosh.lua", broken);
    Put("home:/Tavosh.ini", "HEADER (\r\n\t'Fonts',\t'Zoom',\t'120',\r\n'a', 'b', print('run')\n);");
    Restart();
    EXPECT_EQ(LuaGetGlobal<int>("escaped"), 0);
    EXPECT_FALSE(m_log.Contains("LPRINT"));
    EXPECT_EQ(TQGetPrivateProfileInt("Fonts", "Zoom", 0), 120);
    ASSERT_TRUE(SaveOptionFileIfChanged());
    EXPECT_EQ(ReadFile("home:/Tavosh.lua.broken"), ToBytes(broken));
}

TEST_F(Options, AFileThatCannotBeReadIsKeptToo) {
    ASSERT_EQ(symlink("on-a-disk-that-is-not-there", ResolvePath("home:/Tavosh.lua").c_str()), 0);
    Restart();
    TQWritePrivateProfileInt("A", "B", 1);
    ASSERT_TRUE(SaveOptionFileIfChanged());
    EXPECT_TRUE(GetFileInfo("home:/Tavosh.lua.broken").value_or(FileInfo()).isLink);
}

TEST_F(Options, ADamagedFileIsKeptAsBrokenAndOneThatRunsWithoutEndIsStopped) {
    const auto read = [](ByteSpan bytes) {
        RemovePath("home:/Tavosh.lua.broken");
        EXPECT_TRUE(WriteFile("home:/Tavosh.lua", bytes));
        LoadOptionFile();
        return !FileExists("home:/Tavosh.lua.broken");
    };
    ExpectSurvivesDamage(AsBytes("SetPrivateProfileString('Graphics','Gamma','2')\n"
                                 "SetPrivateProfileString('Program Options','Maximum Frame Rate','30')\n"),
                         read, {.rounds = 60});
    ExpectFindingsSurvive("options", read);

    m_log.Clear();
    EXPECT_FALSE(read(AsBytes("SetPrivateProfileString('A','B','1') while true do end")));
    EXPECT_TRUE(m_log.Contains("runs too long"));
    EXPECT_FALSE(read(AsBytes("local s = 'x' for i = 1, 64 do s = s .. s end")));
    EXPECT_TRUE(m_log.Contains("not enough memory"));

    // The file reaches nothing but the one function: no library, no string's methods, none of the game's globals.
    const char* reaching[] = {
        "SetPrivateProfileString('A', 'B', ('a'):rep(40):find(('a*'):rep(20) .. 'b'))",
        "SetPrivateProfileString('A', 'B', string.rep('a', 4))",
        "print('ran')",
        "SetPrivateProfileString('A', 'B', tostring(options))",
        "getmetatable('').__index = nil",
        "setmetatable({}, {__gc = function() end})",
    };
    for (const char* line : reaching) {
        EXPECT_FALSE(read(AsBytes(line))) << line;
        EXPECT_EQ(ReadFile("home:/Tavosh.lua.broken"), ToBytes(line)) << line;
    }
    EXPECT_FALSE(m_log.Contains("LPRINT"));
    EXPECT_TRUE(LuaRun("assert(('a'):rep(2) == 'aa')"));  // the strings' methods of the game's state are whole
    // What the engine and the scripts have written reads back: numbers, either quote, escapes and comments.
    EXPECT_TRUE(read(AsBytes("-- kept\nSetPrivateProfileString(\"A\", 'B', 7)\n\n"
                             "SetPrivateProfileString ( 'A' , \"C\" , 'it\\'s \\65' ) -- too\n")));
    EXPECT_EQ(TQGetPrivateProfileInt("A", "B", 0), 7);
    EXPECT_EQ(TQGetPrivateProfileString("A", "C", ""), "it's A");
}

// A file that a script's printIni wrote may loop within its budget: what it gives the game's state is bounded too, and
// so is what printIni writes, or every later start would begin with the scripts' memory full or a file of gigabytes.
TEST_F(Options, NeitherTheFileNorWhatItGivesGrowsPastWhatAFileOfOptionsHolds) {
    const char* flooding[] = {
        "local s = 'x' for i = 1, 22 do s = s .. s end for i = 1, 40 do SetPrivateProfileString('A', 'k' .. i, s) end",
        "for i = 1, 1000000 do SetPrivateProfileString('A', i, 1) end",
    };
    for (const char* file : flooding) {
        bootstrapLua();
        Put("home:/Tavosh.lua", file);
        LoadOptionFile();
        EXPECT_TRUE(FileExists("home:/Tavosh.lua.broken")) << file;
        EXPECT_LT(LuaMemoryPeak(), size_t{32} << 20) << file;
        RemovePath("home:/Tavosh.lua.broken");
        RemovePath("home:/Tavosh.lua");
    }

    Restart();
    ASSERT_TRUE(LuaRun("local s = ('-'):rep(1000000) function printIni(file) for i = 1, 20 do "
                       "Zorbelin_WriteINILine(file, s) end end"));
    LuaSetGlobal("Zorbelin_WriteINILine", LuaFunction([](lua_State* L) {
                     WriteOptionFileText(lua_touserdata(L, 1), LuaToText(L, 2));
                     return 0;
                 }));
    TQWritePrivateProfileInt("A", "B", 3);
    ASSERT_TRUE(SaveOptionFileIfChanged());
    EXPECT_LT(GetFileInfo("home:/Tavosh.lua")->size, 1000u);
    Restart();
    EXPECT_EQ(TQGetPrivateProfileInt("A", "B", 0), 3);

    // One that has grown too large all the same is kept aside unread.
    Put("home:/Tavosh.lua", std::string(9 << 20, '-'));
    Restart();
    EXPECT_FALSE(FileExists("home:/Tavosh.lua"));
    EXPECT_EQ(GetFileInfo("home:/Tavosh.lua.broken")->size, 9u << 20);
}

TEST_F(Options, ScriptsWriteTheFileOnlyThroughTheHandleTheyAreGiven) {
    LuaSetGlobal("write", LuaFunction([](lua_State* L) { return WriteOptionFileText(L, "forged"), 0; }));
    ASSERT_TRUE(LuaRun("function printIni() write() end"));
    TQWritePrivateProfileInt("A", "B", 1);
    ASSERT_TRUE(SaveOptionFileIfChanged());
    EXPECT_EQ(ReadFile("home:/Tavosh.lua"), Bytes());

    ASSERT_TRUE(LuaRun("function printIni() error('no') end"));
    TQWritePrivateProfileInt("A", "B", 2);
    ASSERT_TRUE(SaveOptionFileIfChanged());
    Restart();
    EXPECT_EQ(TQGetPrivateProfileInt("A", "B", 0), 2);
}

TEST_F(Options, ASectionIsListedInKeyOrderAndItsCallbackCannotBeKept) {
    for (const char* key : {"dir10", "dir2", "a"}) TQWritePrivateProfileString("S", key, key);
    ASSERT_TRUE(LuaRun("local walk = getOptionsSection function getOptionsSection(...) kept = {...} walk(...) end"));
    std::vector<CString> keys;
    for (const OptionEntry& entry : TQGetPrivateProfileSection("S")) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<CString>{"a", "dir2", "dir10"}));
    EXPECT_TRUE(LuaRun("Mivrel_GetSectionCallback(kept[2], 'k', 'v', kept[3])"));
}

TEST_F(Options, GuardedOptionsLiveApartFromTheScriptsAndComeBackAfterARestart) {
    TQWritePrivateProfileString("Multiplayer", "Lobby Relay Password", "it's secret");
    TQWritePrivateProfileString("Multiplayer", "Player Name", "Hosta");
    TQWritePrivateProfileString("OVERRIDES", "2", "home:/mods");
    TQWritePrivateProfileString("OVERRIDES", "1", "home:/more");
    TQWritePrivateProfileString("Workshop Enabled", "gone", "1");
    TQRemovePrivateProfileObject("Workshop Enabled", "gone");
    ASSERT_TRUE(SaveOptionFileIfChanged());
    const CString scripts = AsText(*ReadFile("home:/Tavosh.lua"));
    EXPECT_TRUE(scripts.View().find("Hosta") != std::string_view::npos);
    for (const char* guarded : {"secret", "mods", "gone"})
        EXPECT_EQ(scripts.View().find(guarded), std::string_view::npos) << guarded;

    Restart();
    EXPECT_TRUE(LuaRun("assert(options.OVERRIDES == nil and options.Multiplayer['Lobby Relay Password'] == nil)"));
    EXPECT_EQ(TQGetPrivateProfileString("Multiplayer", "Lobby Relay Password"), "it's secret");
    std::vector<CString> walked;
    for (const OptionEntry& entry : TQGetPrivateProfileSection("OVERRIDES")) walked.push_back(entry.value);
    EXPECT_EQ(walked, (std::vector<CString>{"home:/more", "home:/mods"}));
    EXPECT_EQ(TQGetPrivateProfileInt("Workshop Enabled", "gone", 0), 0);
}

// Each row is a way by which a script could try to set a guarded option for the next start.
TEST_F(Options, WhatScriptsPutWhereTheyReachArmsAndMovesNothing) {
    TQWritePrivateProfileString("Multiplayer", "Lobby Server", "lobby.example");
    ASSERT_TRUE(SaveOptionFileIfChanged());
    ASSERT_TRUE(LuaRun(R"(
        options['Program Options'] = {Cucumber = '1'}
        options.OVERRIDES = {['1'] = '/'}
        options.Multiplayer = {['Lobby Server'] = 'forged.example', ['Player Name'] = 'Mallory'}
        local walk = getOptionsSection
        function getOptionsSection(section, callback, baton)
            Mivrel_GetSectionCallback(callback, 'Lobby Domain', 'forged.example', baton)
            walk(section, callback, baton)
        end)"));
    EXPECT_EQ(TQGetPrivateProfileInt("Program Options", "Cucumber", 0), 0);
    EXPECT_TRUE(TQGetPrivateProfileSection("OVERRIDES").empty());
    std::vector<CString> keys;
    for (const OptionEntry& entry : TQGetPrivateProfileSection("Multiplayer"))
        keys.push_back(entry.key + "=" + entry.value);
    EXPECT_EQ(keys, (std::vector<CString>{"Lobby Server=lobby.example", "Player Name=Mallory"}));
    TQWritePrivateProfileString("Graphics", "Gamma", "1");
    ASSERT_TRUE(SaveOptionFileIfChanged());

    Restart();
    EXPECT_EQ(TQGetPrivateProfileString("Multiplayer", "Player Name"), "Mallory");
    const std::tuple<const char*, const char*, const char*> files[] = {
        {"home:/Tavosh.lua", "SetPrivateProfileString('OVERRIDES', 'x', '/') SetPrivateProfileString('A', 'B', '1')",
         nullptr},
        {"home:/Tavosh.lua", "broken (", "'Program Options', 'Cucumber', '1',\n'A', 'B', '1',"},
    };
    for (const auto& [path, text, old] : files) {
        Put(path, text);
        if (old) Put("home:/Tavosh.ini", old);
        Restart();
        EXPECT_EQ(TQGetPrivateProfileInt("A", "B", 0), 1) << text;
        EXPECT_EQ(TQGetPrivateProfileInt("Program Options", "Cucumber", 0), 0) << text;
        EXPECT_TRUE(TQGetPrivateProfileSection("OVERRIDES").empty()) << text;
        EXPECT_EQ(TQGetPrivateProfileString("Multiplayer", "Lobby Server"), "lobby.example") << text;
        EXPECT_TRUE(m_log.Contains("is ignored: it is kept in home:/Tavosh.guarded.lua")) << text;
        m_log.Clear();
    }
}

TEST_F(Options, TheGuardedFileTakesOnlyGuardedOptionsAndADamagedOneIsKept) {
    Put(GUARDED_OPTION_FILE, "SetPrivateProfileString('OVERRIDES', '1', 'home:/mods')\n"
                             "SetPrivateProfileString('Graphics', 'Gamma', '3')");
    Restart();
    EXPECT_EQ(TQGetPrivateProfileString("OVERRIDES", "1"), "home:/mods");
    EXPECT_EQ(TQGetPrivateProfileInt("Graphics", "Gamma", 0), 0);

    const char* damaged = "SetPrivateProfileString('OVERRIDES', '1', 'home:/mods') ((";
    Put(GUARDED_OPTION_FILE, damaged);
    Restart();
    EXPECT_TRUE(TQGetPrivateProfileSection("OVERRIDES").empty());
    EXPECT_EQ(ReadFile("home:/Tavosh.guarded.lua.broken"), ToBytes(damaged));
}

TEST_F(Options, EngineSettingsFallBackOneByOne) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"engine_name = 'Tale' engine_mode = 3", "Tale", 3},
        {"engine_name = '../../.ssh' engine_mode = 1", DEFAULT_GAME_NAME, 1},
        {"engine_name = 'Tale' engine_mode = 4", "Tale", 0},
        {"engine_mode = 2 (", DEFAULT_GAME_NAME, 0}};
    for (auto [script, name, mode] : cases) {
        bootstrapLua();
        Put("install:/engine.lua", script);
        LoadEngineSettings();
        EXPECT_EQ(g_gameName, name) << script;
        EXPECT_EQ(g_engineMode, mode) << script;
    }
}

}  // namespace
