#include <SDL.h>
#include <gmock/gmock.h>

#include <set>

#include "app/frame_pacer.h"
#include "app/platform.h"
#include "foundation/files.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "res/packages.h"
#include "sound/sound_mixer.h"
#include "support/game/test_game.h"

namespace {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedVariable() { Set(m_old ? m_old->c_str() : nullptr); }

private:
    void Set(const char* value) const { value ? setenv(m_name, value, 1) : unsetenv(m_name); }

    const char* m_name;
    std::optional<CString> m_old;
};

TEST(StartUp, WithoutGameDataLogsWhatIsMissingAndRuns) {
    const TemporaryFolder folder;
    const ScopedVariable home("HOME", folder.Path().c_str());
    const LogCapture log;

    const auto program = Program::Start({.installFolder = folder.Path()});
    ASSERT_TRUE(program);
    program->Application().StartEngines();
    program->Application().RunFrame();
    TestGame::Post({.type = SDL_QUIT});
    EXPECT_EQ(program->Application().WinMain(), 0);

    for (const char* line : {"can't open engine.lua!!", "can't open enhutd.ffo!!", "Steam not found"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_TRUE(FolderExists(folder / ".local/share/Zorbelin Engine - Ravelle"));
}

TEST(StartUp, WithoutHomeSaysSo) {
    const ScopedVariable home("HOME", nullptr);
    const LogCapture log;
    EXPECT_FALSE(Program::Start({}));
    EXPECT_TRUE(log.Contains("HOME is not set"));
}

TEST(StartUp, TakesTheLanguageFromTheEnvironment) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de_DE"}, {"fr_FR", "fr_FR"}, {nullptr, "en_US"}};
    for (const auto& [setting, expected] : cases) {
        const ScopedVariable language("LANG", setting);
        EXPECT_EQ(CPlatform::GetDefaultLanguage(), expected);
    }
}

TEST(StartUp, RunsTheScriptsInOrderAndTicksTheAutomation) {
    const TemporaryFolder hook;
    const ScopedVariable root("CUCUMBER_TEST_ROOT", hook.Path().c_str());
    ASSERT_TRUE(WriteFile(hook / "cucumber.lua", AsBytes(R"(
        _G.steps = 'automation'
        function _G.onInitComplete() _G.steps = _G.steps .. ', complete' end
        function tick_cucumber() _G.ticks = (_G.ticks or 0) + 1; error('stumbled') end
        local helper = package.searchpath('helper', package.path)
        _G.hookReaches = table.concat({type(os.execute), require('helper'), dofile(helper)}, ',')
        _G.hookSearches = package.path .. ';' .. package.cpath)")));
    // Modules of the hook, found by name or by file, are the hook's as well.
    ASSERT_TRUE(WriteFile(hook / "helper.lua", AsBytes("return type(io.popen)")));
    TestGame game;
    game.AddFile("luaAuto.cfg", "steps = C and e and steps .. ', console' scriptsReach = type(os.execute)");
    game.AddFile("luaAutoS.cfg", "print('tearing down')");
    const LogCapture log;

    game.Start({"--set", "Program Options", "Cucumber", "1"});
    game.Step(3);
    EXPECT_EQ(LuaGetGlobal<CString>("steps"), "automation, console, complete");
    EXPECT_EQ(LuaGetGlobal<int>("ticks"), 3);
    EXPECT_EQ(LuaGetGlobal<CString>("hookReaches"), "function,function,function");
    EXPECT_EQ(LuaGetGlobal<CString>("scriptsReach"), "nil");
    EXPECT_THAT(log.Lines(),
                testing::Contains(testing::Property(&CString::str, testing::MatchesRegex("CUCUMBER: .*stumbled"))));
    // The hook's modules come from its folder and the system's, never from the working folder, the installation.
    const CString searches = LuaGetGlobal<CString>("hookSearches");
    const auto searched = Split(searches.View(), ';');
    ASSERT_FALSE(searched.empty());
    EXPECT_EQ(searched.front(), JoinPath(hook.Path(), "?.lua"));
    for (const auto& entry : searched) EXPECT_TRUE(entry.starts_with('/')) << entry;
    game.Stop();
    EXPECT_TRUE(log.Contains("tearing down"));
}

// The hook's tick is its own, whatever the scripts name so, and what it calls of theirs runs within their budget.
TEST(StartUp, TheHooksTickIsItsOwnAndWithinTheBudget) {
    const TemporaryFolder hook;
    const ScopedVariable root("CUCUMBER_TEST_ROOT", hook.Path().c_str());
    ASSERT_TRUE(WriteFile(hook / "cucumber.lua", AsBytes(R"(
        function tick_cucumber()
            _G.ticks = (_G.ticks or 0) + 1
            if _G.ticks == 2 then _G.spin() end
        end)")));
    TestGame game;
    game.AddFile("luaAuto.cfg", "function tick_cucumber() forged = true end function spin() while true do end end");
    const uint64_t budget = SetLuaCallBudget(1'000'000);
    const LogCapture log;
    game.Start({"--set", "Program Options", "Cucumber", "1"});
    game.Step(3);
    SetLuaCallBudget(budget);
    EXPECT_EQ(LuaGetGlobal<int>("ticks"), 3);
    EXPECT_FALSE(LuaGetGlobal<bool>("forged"));
    EXPECT_TRUE(log.Contains("A Lua call ran past its budget and is stopped"));
    game.Stop();
}

TEST(StartUp, OnlyTheCommandLineArmsTheAutomationAndOnlyWithItsFolder) {
    const TemporaryFolder hook;
    ASSERT_TRUE(WriteFile(hook / "cucumber.lua", AsBytes("_G.hooked = 'by the folder given'")));
    TestGame game;
    // What the game's scripts could leave: the switch in the option file and a script in the player's folder.
    game.Put("home:/Tavosh.lua", "SetPrivateProfileString('Program Options', 'Cucumber', '1')\n");
    game.Put("home:/tests/cucumber.lua", "_G.hooked = 'from the writable folder'");
    const std::vector<CString> armed = {"--set", "Program Options", "Cucumber", "1"};
    struct Case {
        const char* what;
        std::vector<CString> arguments;
        const char* root;
        const char* hooked;
    };
    const Case cases[] = {
        {"the option file's switch", {}, hook.Path().c_str(), nullptr},
        {"the command line's switch, off", {"--set", "Program Options", "Cucumber", "0"}, hook.Path().c_str(), nullptr},
        {"the command line's switch, no folder", armed, nullptr, nullptr},
        {"the command line's switch and a folder", armed, hook.Path().c_str(), "by the folder given"},
    };
    for (const Case& row : cases) {
        const ScopedVariable root("CUCUMBER_TEST_ROOT", row.root);
        const LogCapture log;
        game.Start(row.arguments);
        game.Step();
        EXPECT_EQ(LuaGetGlobal<CString>("hooked", "none"), row.hooked ? row.hooked : "none") << row.what;
        EXPECT_EQ(game.App().m_bCucumber, row.hooked != nullptr) << row.what;
        EXPECT_EQ(log.Contains("CUCUMBER_TEST_ROOT is not set"), row.root == nullptr) << row.what;
        game.Stop();
    }
}

TEST(StartUp, ConfiguresTheMixerFromItsTablesEachTimeItOpens) {
    TestGame game;
    game.AddResource("sndchann.2da", "2DA V1.0\n0\nVOLUME\nNARRATION 100\nAMBIENT 50\n");
    CTavoshMivrel& app = game.Start();
    app.UninitSound();
    app.InitSound();

    CSoundMixer& mixer = *app.GetSoundMixer();
    mixer.SetChannelVolume(1, 80);
    EXPECT_EQ(mixer.GetChannelVolume(1, false), 40);
    EXPECT_EQ(mixer.GetMaxVoices(), 8);
    for (int channel = 0; channel <= 20; ++channel) {
        EXPECT_EQ(mixer.GetChannelType(channel), channel >= 7 && channel <= 13 ? 3u : 0u) << channel;
    }
}

TEST(StartUp, MakesTheCampaignsRulesInItsModeOnly) {
    TestGame game;
    for (const int mode : {2, 3}) {
        game.SetEngineMode(mode);
        game.Start();
        EXPECT_EQ(g_OVK != nullptr, mode == 3);
        ASSERT_TRUE(LuaRun("bound = ovk ~= nil"));
        EXPECT_EQ(LuaGetGlobal<bool>("bound"), mode == 3);
        game.Stop();
        EXPECT_EQ(g_OVK, nullptr);
    }
}

TEST(ShutDown, OnlyTheOrdinaryFormSavesTheOptions) {
    TestGame game;
    game.Start({"--set", "Program Options", "Maximum Frame Rate", "91", "--set", "cut", "short"});
    EXPECT_EQ(CMivrel::TIMER_UPDATES_PER_SECOND, 40);
    CMivrel::TIMER_UPDATES_PER_SECOND = 50;
    game.App().AddPlayedMovie("intro");
    game.App().ShutDown(12, "file.cpp", "broken");
    EXPECT_EQ(game.App().WinMain(), 1);

    game.Start();
    EXPECT_EQ(CMivrel::TIMER_UPDATES_PER_SECOND, 40);
    EXPECT_THAT(game.App().GetPlayedMovies(), testing::ElementsAre("INTRO"));
    CMivrel::TIMER_UPDATES_PER_SECOND = 50;
    game.App().ShutDown();

    game.Start();
    EXPECT_EQ(CMivrel::TIMER_UPDATES_PER_SECOND, 50);
}

TEST(ShutDown, AFailedAssertionEndsTheProcessWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto fail = [] {
        const auto program = Program::Start({{"--exitonerror"}, BuildFolder() + "/no game", BuildFolder()});
        ENGINE_ASSERT(1 + 1 == 3, "sums");
    };
    EXPECT_EXIT(fail(), testing::ExitedWithCode(1), "An Assertion failed in .*ASSERTION FAILED!.*1 \\+ 1 == 3.*sums");
}

TEST(FramePacer, HoldsTheRateAndDoesNotHurryAfterASlowFrame) {
    SteppedClock clock(UINT32_MAX - 500);
    FramePacer pacer;
    const auto timeOf = [&](int frames, uint32_t work) {
        const uint32_t start = clock.Now();
        for (int frame = 0; frame < frames; ++frame) {
            pacer.CountDrawnFrame();
            clock.Advance(work);
            pacer.WaitForNextFrame(30);
        }
        return clock.Now() - start;
    };

    EXPECT_EQ(timeOf(60, 7), 2000u);
    EXPECT_EQ(pacer.FramesInLastSecond(), 30);
    EXPECT_EQ(timeOf(3, 500), 1500u);
    EXPECT_EQ(timeOf(3, 0), 100u);
}

// A package installs its kind's files alone: what lands in a folder of resources beside them, a script or a menu above
// all, would run at the next start as the game's own. Only an override package brings anything at all.
TEST(DroppedPackage, GoesWhereItsExtensionSaysWithOnlyItsKindsFiles) {
    TestGame game;
    const char* packed[] = {"gift.2da", "face.bmp",    "hero.chr", "hero.bio",
                            "song.wav", "L_en_US.lua", "UI.menu",  "deep/face.bmp"};
    for (const char* file : packed) game.Put(JoinPath("home:/loose", file), "2DA V1.0");
    game.Put("home:/save/100000000-Taken/note", "");
    game.Start();
    const LogCapture log;
    const auto drop = [&](const char* name) {
        const CString path = JoinPath(game.HomeFolder(), name);
        ASSERT_TRUE(FileExists(path) || dimmZipDirectory("home:/loose", path));
        TestGame::Post({.drop = {.type = SDL_DROPFILE, .file = SDL_strdup(path.c_str())}});
        game.Step();
    };

    drop("unknown.zip");
    game.Put("home:/broken.tq1mpsave", "no archive");
    drop("broken.tq1mpsave");
    EXPECT_FALSE(dimmResourceExists("GIFT", RES_2DA));
    EXPECT_FALSE(FolderExists("home:/mpsave"));

    const struct {
        const char* package;
        const char* folder;
        std::set<std::string_view> installed;
    } cases[] = {
        {"face.tq2portrait", "home:/portraits", {"face.bmp"}},
        {"hero.tq1character", "home:/characters", {"hero.chr", "hero.bio"}},
        {"song.TQ2sounds", "home:/sounds", {"song.wav"}},
        {"Cellar.tq1save",
         "home:/save/100000001-Cellar",
         {"gift.2da", "face.bmp", "hero.chr", "hero.bio", "song.wav", "deep/face.bmp"}},
        {"Duel.tq2mpqjsave",
         "home:/mpqjsave/100000000-Duel",
         {"gift.2da", "face.bmp", "hero.chr", "hero.bio", "song.wav", "deep/face.bmp"}},
        {"mod.OVKoverride", "home:/override", {std::begin(packed), std::end(packed)}},
    };
    for (const auto& [package, folder, installed] : cases) {
        EXPECT_FALSE(dimmResourceExists("L_en_US", RES_LUA) || dimmResourceExists("UI", RES_MENU)) << package;
        drop(package);
        for (const char* file : packed) {
            EXPECT_EQ(FileExists(JoinPath(folder, file)), installed.contains(file)) << package << " " << file;
        }
    }
    EXPECT_TRUE(dimmResourceExists("GIFT", RES_2DA));
    EXPECT_TRUE(dimmResourceExists("L_en_US", RES_LUA));
    EXPECT_TRUE(log.Contains("\"UI.menu\" is no file of its kind and is left out"));
}

}  // namespace
