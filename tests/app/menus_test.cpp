#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "ui/host.h"
#include "ui/menu_stack.h"

TEST(ApplicationMenus, AreReadAfterTheScriptsAndDrawnEachFrame) {
    TestGame game;
    game.AddResource("includes.lua", AsBytes(R"(
        frames = 0
        function count() frames = frames + 1 end
        function buildQuestsTable() questsAfterMenus = nameToItem.counter ~= nil end)"));
    game.AddResource("UI.menu", AsBytes(R"x(menu { name 'M' label { name counter enabled "count()" action "if" } })x"));
    game.SetOption("Program Options", "Tooltips", "7");
    const LogCapture log;
    game.Start();
    EXPECT_TRUE(LuaGetGlobal<bool>("questsAfterMenus"));
    EXPECT_TRUE(log.Contains("Error loading menu: [string \"function action"));
    EXPECT_EQ(uiGetHost().GetSettings().tooltipDelay, 7u);

    ASSERT_TRUE(uiPush("M"));
    game.Step();
    EXPECT_GE(LuaGetGlobal<int>("frames"), 1);
}
