#include <SDL.h>
#include <gmock/gmock.h>

#include <lua.hpp>
#include <utility>

#include "app/engine_input.h"
#include "foundation/options.h"
#include "support/game/test_game.h"
#include "ui/events.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using Calls = std::vector<std::string>;

// A screen that writes down what the application asks of it.
class Witness : public CTavoshEngine {
public:
    Witness(std::string name, Calls& calls) : m_name(std::move(name)), m_calls(calls) {
        SetupFullKeyboardInput(m_keys, FULL_KEYBOARD_KEYS);
    }

    void EngineActivated() override { Note("on"); }
    void EngineDeactivated() override { Note("off"); }
    void CancelEngine() override { Note("cancel"); }
    void EngineGameInit() override { Note("game on"); }
    void EngineGameUninit() override { Note("game off"); }
    void GetChatEditBoxStatus(CString& text, bool&) override { text = m_chat; }
    void SetChatEditBoxStatus(const CString& text, bool) override { m_chat = text; }
    int32_t GetSelectedCharacter() override { return m_nSelectedCharacter; }
    void WindowResized(int width, int height) override { m_size = {width, height}; }

    void TimerAsynchronousUpdate() override {
        if (m_onTick) Note("tick"), m_onTick();
    }
    void TimerSynchronousUpdate() override {
        if (m_onTick) Note("draw");
    }

    bool OnEvent(SDL_Event*) override { return m_takesEvents; }
    bool CheckMouseLButton() override { return true; }
    void OnLButtonDown(CPoint at) override { Note(FormatString("down %d,%d", at.x, at.y).str()); }
    void OnLButtonUp(CPoint) override { Note("up"); }
    void OnLButtonDblClk(CPoint) override { Note("double"); }
    bool CheckMouseRButton() override { return true; }
    void OnRButtonDown(CPoint) override { Note("right"); }
    void OnMButtonDown(CPoint) override { Note("unwanted"); }
    bool CheckMouseWheel() override { return true; }
    void OnMouseWheel(bool up, int) override { Note(up ? "wheel up" : "wheel down"); }

    bool CheckSystemKeyCtrl() override { return true; }
    void SetSystemKeyCtrl(bool down) override { m_ctrl = down; }
    int GetNumVirtualKeys() override { return FULL_KEYBOARD_KEYS; }
    CKeyInfo* GetVirtualKeys() override { return m_keys; }
    int32_t* GetVirtualKeysFlags() override { return m_pressed; }
    void OnKeyDown(int count) override {
        for (int i = 0; i < count; ++i) Note((m_ctrl ? "Ctrl+" : "") + std::string(SDL_GetKeyName(m_pressed[i])));
    }

    CKeyInfo m_keys[FULL_KEYBOARD_KEYS];
    CString m_chat;
    CSize m_size;
    bool m_takesEvents = false;
    std::function<void()> m_onTick;

private:
    void Note(const std::string& what) { m_calls.push_back(m_name + what); }

    std::string m_name;
    Calls& m_calls;
    int32_t m_pressed[FULL_KEYBOARD_KEYS] = {};
    bool m_ctrl = false;
};

class Engines : public testing::Test {
protected:
    void SetUp() override {
        game.Start();
        world = game.App().AddScreen(Screen::World, std::make_unique<Witness>("", calls));
        map = game.App().AddScreen(Screen::Map, std::make_unique<Witness>("map ", calls));
        game.App().SelectEngine(world);
        calls.clear();
    }

    Calls CallsOfAFrame() {
        game.Step();
        return std::exchange(calls, {});
    }

    Calls calls;
    TestGame game;
    Witness* world = nullptr;
    Witness* map = nullptr;
};

TEST_F(Engines, ASwitchHandsOverAndCollectsGarbage) {
    world->m_chat = "half a line";
    // A script's table may have no finalizer, so the collection shows as a weak table's entry gone. The collector is
    // the engine's to stop: the scripts may not.
    lua_gc(g_lua, LUA_GCSTOP, 0);
    LuaRun("held = setmetatable({{}}, {__mode = 'v'})");

    map->SelectEngine(map);
    EXPECT_EQ(calls, (Calls{"cancel", "off", "map on"}));
    EXPECT_EQ(map->m_chat, "half a line");
    EXPECT_EQ(map->m_pPreviousEngine, world);
    EXPECT_EQ(world->m_pNextEngine, map);
    EXPECT_TRUE(LuaRun("collected = held[1] == nil") && LuaGetGlobal<bool>("collected"));
}

TEST_F(Engines, EveryScreenHearsOfEachGameThatBeginsAndEndsOnce) {
    CZorGame& running = Game();
    running.NewGame(true, false);
    EXPECT_EQ(calls, (Calls{"game on", "map game on"}));

    calls.clear();
    running.NewGame(true, false);
    EXPECT_EQ(calls, (Calls{"game off", "map game off", "game on", "map game on"}));

    calls.clear();
    running.m_lifecycle.saveName = "000000001-None";
    EXPECT_FALSE(running.LoadGame(true, false));
    EXPECT_EQ(calls, Calls{}) << "a save that is not there leaves the game running";

    running.DestroyGame(true, false);
    running.DestroyGame(true, false);
    EXPECT_EQ(calls, (Calls{"game off", "map game off"}));
}

TEST_F(Engines, TheLeftPanelCarriesTheSelectionAndReturnsToTheWorld) {
    world->SetSelectedCharacter(2);
    world->OnLeftPanelButtonClick(LeftPanelButton::Map);
    EXPECT_TRUE(game.App().IsActive(Screen::Map));
    EXPECT_EQ(map->GetSelectedCharacter(), 2);

    map->OnLeftPanelButtonClick(9);
    EXPECT_TRUE(game.App().IsActive(Screen::Map));
    map->OnLeftPanelButtonClick(LeftPanelButton::Map);
    EXPECT_TRUE(game.App().IsActive(Screen::World));

    calls.clear();
    world->OnLeftPanelButtonClick(LeftPanelButton::World);
    EXPECT_EQ(calls, Calls{});
}

TEST_F(Engines, ASelectionOutsideThePartyFallsBackToTheFirst) {
    CTavoshEngine screen;
    for (const int32_t portrait : {-1, 0, 1, 6}) {
        screen.SetSelectedCharacter(portrait);
        EXPECT_EQ(screen.GetSelectedCharacter(), 0) << portrait;
        EXPECT_EQ(screen.m_nSelectedCharacter, 0) << portrait;
    }
}

TEST_F(Engines, TheJournalLiesOnlyOverTheWorldAndTheMap) {
    game.AddResource("ui.menu", "menu { name 'JOURNAL' label { name page } }");
    game.Start();
    Witness* screens[] = {game.App().AddScreen(Screen::Map, std::make_unique<Witness>("", calls)),
                          game.App().AddScreen(Screen::Options, std::make_unique<Witness>("", calls))};
    for (Witness* screen : screens) {
        const bool overMap = screen == screens[0];
        screen->SelectEngine(screen);
        EXPECT_FALSE(uiIsMenuOnStack("JOURNAL"));
        screen->OnLeftPanelButtonClick(LeftPanelButton::Journal);
        EXPECT_EQ(uiIsMenuOnStack("JOURNAL"), overMap);
        EXPECT_EQ(LuaGetGlobal<int>("showJournal"), overMap ? 1 : 0);
    }
}

TEST_F(Engines, AFrameTicksThenDrawsUnlessTheTickShutsDown) {
    world->m_onTick = [&] { game.Clock().Advance(7); };
    EXPECT_EQ(CallsOfAFrame(), (Calls{"tick", "draw"}));
    EXPECT_EQ(game.App().m_nAsyncCounter, 1u);
    EXPECT_EQ(game.App().GetTimer(FrameTimer::Asynchronous), 7);
    EXPECT_EQ(game.App().GetTimer(FrameTimer::Synchronous), 0);

    world->m_onTick = [&] { game.App().ShutDown(CMivrel::NO_FAILURE, nullptr, nullptr); };
    EXPECT_EQ(game.App().WinMain(), 0);
    EXPECT_EQ(calls, Calls{"tick"});
}

TEST_F(Engines, EventsReachTheHandlersThatWantThem) {
    const auto press = [](uint8_t button, uint8_t clicks, uint32_t mouse = 0) {
        return SDL_Event{
            .button = {
                .type = SDL_MOUSEBUTTONDOWN, .which = mouse, .button = button, .clicks = clicks, .x = 5, .y = 6}};
    };
    const auto key = [](int32_t code, uint16_t modifiers = 0, uint8_t repeat = 0) {
        return SDL_Event{.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code, .mod = modifiers}}};
    };
    const auto gesture = [](uint32_t type) { return SDL_Event{.mgesture = {.type = type, .x = 8, .y = 9}}; };

    const std::pair<SDL_Event, Calls> cases[] = {
        {press(SDL_BUTTON_LEFT, 1), {"down 5,6"}},
        {press(SDL_BUTTON_LEFT, 2), {"double"}},
        {press(SDL_BUTTON_MIDDLE, 1), {}},
        {press(SDL_BUTTON_LEFT, 1, SDL_TOUCH_MOUSEID), {}},
        {{.wheel = {.type = SDL_MOUSEWHEEL, .y = -1}}, {"wheel down"}},
        {gesture(EVENT_TAP), {"down 8,9", "up"}},
        {gesture(EVENT_LONG_PRESS), {"up", "down 8,9", "up", "right"}},
        {key('q', KMOD_RCTRL), {"Ctrl+Q"}},
        {key('q', 0, 1), {"Q"}},
        {key(SDLK_SPACE), {"Space"}},
        {key(SDLK_SPACE, 0, 1), {}},
        {key(SDLK_F13), {}},
    };
    for (const auto& [event, expected] : cases) {
        game.Post(event);
        EXPECT_EQ(CallsOfAFrame(), expected) << "event " << event.type;
    }

    world->m_takesEvents = true;
    game.Click({30, 40});
    EXPECT_EQ(CallsOfAFrame(), Calls{});
    EXPECT_EQ(game.App().m_ptPointer, (CPoint{30, 40}));
}

TEST_F(Engines, TheKeysThatScreensChangeStandWhereTheyExpectThem) {
    const std::pair<int, int32_t> cases[] = {{41, SDLK_LEFT},  {44, SDLK_DOWN},   {49, SDLK_KP_1}, {57, SDLK_KP_9},
                                             {60, 0x4000009F}, {77, SDLK_RETURN}, {93, SDLK_TAB}};
    for (const auto& [index, code] : cases) EXPECT_EQ(world->m_keys[index].m_keyCode, code) << index;
}

TEST_F(Engines, AResizeReachesEveryScreenScalesThePointerAndIsRemembered) {
    game.App().OnResizeWindow(512, 400);
    EXPECT_EQ(map->m_size, (CSize{1024, 800}));
    game.Post({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 50}});
    EXPECT_EQ(CallsOfAFrame(), Calls{"down 201,101"});

    game.App().ShutDown();
    EXPECT_EQ(game.Start().GetVideoMode()->GetWindowWidth(), 512);
}

TEST_F(Engines, AltEnterSwitchesFullScreenAndIsNoKeyPress) {
    game.PressKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(CallsOfAFrame(), Calls{});
    EXPECT_TRUE(game.App().FullScreen());
    EXPECT_EQ(TQGetPrivateProfileInt("Window", "Full Screen", 0), 1);
}

}  // namespace
