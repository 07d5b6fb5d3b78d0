#include <SDL.h>
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "foundation/options.h"
#include "net/transport/network.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/game/test_objects.h"
#include "ui/item_text.h"
#include "ui/menu_store.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"

TEST(GameApi, IsWholeBeforeTheFirstScriptRuns) {
    TestGame game;
    game.AddResource("includes.lua", AsBytes(R"(
        -- Gathered first: a call may set a global, and a table walked by pairs must not grow meanwhile.
        local functions = {}
        for name, value in pairs(_G) do
            if name:find("^Zorbelin_") then functions[name] = value end
        end
        count = 0
        for name, value in pairs(functions) do
            count = count + 1
            -- None minds being called this early, or without arguments.
            if name ~= "Zorbelin_ShutdownGame" then value() end
        end
        done = true)"));
    game.Start();
    EXPECT_EQ(LuaGetGlobal<int>("count"), 133);
    EXPECT_TRUE(LuaGetGlobal<bool>("done"));
}

TEST(GameApi, SetLanguageRunsThatLanguagesStringsOrElseTheEnglish) {
    TestGame game;
    game.AddResource("includes.lua", AsBytes("function t() return greeting end"));
    game.AddResource("L_en_US.lua", AsBytes("greeting = 'Hello'"));
    game.AddResource("L_de_DE.lua", AsBytes("greeting = 'Hallo'"));
    game.AddResource("UI.menu", AsBytes("menu { name M label { name words text 'GREETING' } }"));
    game.Start();
    const LogCapture log;

    for (const auto& [language, text] : {std::pair{"de_DE", "Hallo"}, {"../up", "Hallo"}, {"fr_FR", "Hello"}}) {
        LuaCall("Zorbelin_SetLanguage", language, 1);
        EXPECT_EQ(uiItemText(*uiFindItem("words")), CString(text)) << language;
    }
    EXPECT_EQ(TQGetPrivateProfileString("Language", "Text"), "fr_FR");
    EXPECT_TRUE(log.Contains("Error calling updateTokens()"));
}

// A line to a player by name is said to that player and still run; one with the chat prefix is only said.
TEST(GameApi, AConsoleLineIsRunUnlessItBeginsWithTheChatPrefix) {
    TestGame game;
    game.MapEngineString(230, game.AddString({"--"}));
    game.Start();
    Game().m_lifecycle.initialized = true;
    Network().m_players[1] = {.m_nPlayerID = 7, .m_sPlayerName = "mara", .m_bPlayerVisible = true};
    LuaRun("runs = 0 sam = {wave = function() runs = runs + 1 end} mara = sam");

    struct Case {
        const char* line;
        bool runs;
        bool chat;
    };
    const Case cases[] = {{"sam:wave()", true, false},
                          {"mara:wave()", true, true},
                          {"--\nsam:wave()", false, true},
                          {"sam:wave(", false, false}};
    for (const auto& [line, runs, chat] : cases) {
        LuaSetGlobal("luaEdit", line);
        LuaSetGlobal("runs", 0);
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        EXPECT_TRUE(LuaCall("Zorbelin_LuaConsoleInput"));
        EXPECT_EQ(LuaGetGlobal<int>("runs"), runs) << line;
        EXPECT_EQ(LuaGetGlobal<CString>("luaEdit"), runs ? "" : line);
        EXPECT_EQ(LuaGetGlobal<CString>("worldMessageBoxText").Find("You are not connected to multiplayer.") >= 0, chat)
            << line;
    }
}

TEST(GameApi, AnOptionTakesABooleanAsOneOrZero) {
    TestGame game;
    game.Start();
    for (const auto& [value, shown] : {std::pair{"true", 0x400}, {"false", 0}, {"'1'", 0x400}, {"nil", 0}}) {
        LuaRun(FormatString("Zorbelin_ChangeOption(34, %s, 10) shown = Zorbelin_GetOption(34, 10)", value));
        EXPECT_EQ(LuaGetGlobal<int>("shown"), shown) << value;
    }
}

TEST(GameApi, AKeyHasOneBinding) {
    TestGame game;
    game.Start();
    LuaRun("Zorbelin_SetKey(97, 1) Zorbelin_SetKey(97, 500) Zorbelin_SetKey(97, 501) Zorbelin_SetKey(97, 0)");
    EXPECT_EQ(Game().m_keyMap.keys[0], 0);
    EXPECT_EQ(Game().m_keyMap.keys[499], 97);
}

TEST(GameApi, WritesOnlyToTheOptionFileThatIsBeingWritten) {
    TestGame game;
    game.Start();
    LuaRun(R"(function printIni(file)
                  kept = file
                  Zorbelin_WriteINILine(io.stdout, "-- wrong")
                  Zorbelin_WriteINILine(file, "-- right")
              end
              Zorbelin_SetINIValue("A", "B", 1))");
    game.Step();
    EXPECT_TRUE(LuaRun("Zorbelin_WriteINILine(kept, '-- late')"));
    EXPECT_EQ(AsText(ReadFile("home:/Tavosh.lua").value_or(Bytes())), "-- right");
}

TEST(GameApi, ClicksTheWorldWhereItIsDrawnAndNotForAMissingObject) {
    TestGame game;
    game.Start();
    CGameArea& area = MakeTestArea("FIELD");
    Game().SetVisibleArea(area.m_id);
    area.GetView().m_ptRendered = {100, 50};
    area.GetView().m_fZoom = 2;

    LuaRun("Zorbelin_ClickObjectInWorld('nobody') Zorbelin_ClickWorldAt(300, 451)");
    SDL_Event events[4];
    ASSERT_EQ(SDL_PeepEvents(events, 4, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP), 2);
    EXPECT_EQ((CPoint{events[0].button.x, events[0].button.y}), (CPoint{100, 200}));
}

using WorldApi = ObjectsTest;

TEST_F(WorldApi, PointsAtAnObjectByItsScriptName) {
    Game().SetVisibleArea(m_area->m_id);
    m_area->m_nAIId = Place<CGameAIBase>().GetId();
    m_area->m_objectNames.SetKeyValue("SMITH", PlaceCreature(CAIObjectType::EA_PC, {300, 200}).GetId());
    m_area->GetView().m_ptRendered = {100, 50};

    LuaRun("Zorbelin_HoverMouseOverObject('nobody') Zorbelin_HoverMouseOverObject('smith') "
           "Zorbelin_ClickObjectInWorld('smith')");
    SDL_Event events[5];
    ASSERT_EQ(SDL_PeepEvents(events, 5, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP), 3);
    EXPECT_EQ((CPoint{events[0].motion.x, events[0].motion.y}), (CPoint{200, 150}));
    EXPECT_EQ((CPoint{events[1].button.x, events[1].button.y}), (CPoint{200, 150}));
}

// A way out's position is where the party gathers before it, which may lie off the region: the pointer goes to the
// middle of what the player sees of it.
TEST_F(WorldApi, PointsAtARegionInTheMiddleOfItsOutline) {
    Game().SetVisibleArea(m_area->m_id);
    m_area->m_nAIId = Place<CGameAIBase>().GetId();
    m_area->GetView().m_ptRendered = {100, 50};
    STriggerObjectWrapper stored;
    stored.record.name = "Exit";
    stored.record.type = CAreaFileTriggerObject::TRAVEL;
    stored.record.flags = CGameTrigger::FLAG_USE_POINT;
    stored.record.usePoint = CAreaPoint{400, 300};
    stored.record.bounds = {CAreaPoint{280, 180}, CAreaPoint{320, 220}};
    stored.outline = {{280, 180}, {320, 180}, {320, 220}, {280, 220}};
    ASSERT_EQ(CGameTrigger::Create(*m_area, stored)->GetPos(), (CPoint{400, 300}));

    LuaRun("Zorbelin_HoverMouseOverObject('exit')");
    SDL_Event event;
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION), 1);
    EXPECT_EQ((CPoint{event.motion.x, event.motion.y}), (CPoint{200, 150}));
}

TEST_F(WorldApi, ACharacterIsNotMovingBeforeItHasSomewhereToGo) {
    CGameSprite& member = PlaceMember(0);
    EXPECT_EQ(LuaCallFor<bool>("Zorbelin_IsPlayerMoving"), false);
    member.m_movement.destination = {0, 40};
    EXPECT_EQ(LuaCallFor<bool>("Zorbelin_IsPlayerMoving"), true);
}
