#include <gmock/gmock.h>

#include "lua/script_result.h"
#include "support/game/test_game.h"

namespace {

TEST(BindingModule, GivesTheScriptsTheApplicationAtEveryStart) {
    TestGame game;
    game.AddFile("luaAuto.cfg", "this is no Lua");
    for (int start = 0; start < 2; ++start) {
        game.Start();
        EXPECT_EQ(lua_gettop(g_lua), 0);

        const std::pair<const char*, const char*> cases[] = {
            {"return e == g_pTavoshMivrel, ovk, mixer == e:GetSoundMixer(), mixer ~= nil", "true,nil,true,true"},
            {"return e:IsMultiplayer(), e:SupportsDblSizeCursor(), e:IsTouchUI()", "false,true,false"},
            {"return CTavoshMivrel:GetVersionString(), (pcall(e.GetVersionString, e))", "v3.1.3.0,false"},
            {"return CPlatform:GetPlatformType(), CGAMEOPTIONS_GUIFEEDBACK_HIGHEST", "3,6"},
            {"return C ~= nil, C == CLUAConsole:new()", "true,false"},
            {"return (pcall(function() g_pTavoshMivrel = nil end)), g_pTavoshMivrel == e", "false,true"},
            {"mixer:StartSong(-1, 1); e:GetActiveEngine():SelectEngine(nil); return e:GetActiveEngine() ~= nil",
             "true"},
        };
        for (const auto& [source, expected] : cases) EXPECT_EQ(ResultOf(source), expected) << source;
    }
}

}  // namespace
