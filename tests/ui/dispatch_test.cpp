#include <lua.hpp>

#include "ui/input_fixture.h"
#include "ui/placement.h"

using Dispatch = InputTest;

TEST_F(Dispatch, GoesDownTheStackUntilAModalMenuAndLeavesSystemEventsToTheScreen) {
    Open(R"x(menu { name LOW button { area 0 0 50 50 on K action "note('low')" } }
             menu { name HIGH modal lua "isModal" interactable lua "not deaf" label { area 100 0 50 50 } })x",
         "LOW");
    uiPush("HIGH");
    EXPECT_TRUE(Key(SDLK_k));
    EXPECT_FALSE(Key(SDLK_j));
    EXPECT_FALSE(Down({300, 200}));
    EXPECT_EQ(TakeLuaNotes(), "low");

    Run("isModal = true");
    EXPECT_TRUE(Key(SDLK_k));
    EXPECT_TRUE(Down({300, 200}));
    EXPECT_TRUE(Key(SDLK_q));
    EXPECT_FALSE(Key(SDLK_q, KMOD_LGUI));
    EXPECT_FALSE(Key(SDLK_F4, KMOD_RALT));
    EXPECT_FALSE(Key(SDLK_LCTRL));
    EXPECT_FALSE(Move({10, 10}));
    EXPECT_EQ(TakeLuaNotes(), "");

    Run("deaf = true");
    Key(SDLK_k);
    EXPECT_EQ(TakeLuaNotes(), "low");
}

TEST_F(Dispatch, AnOverlayOrATransitionKeepsEverythingFromTheStack) {
    Open(R"x(menu { name M button { name b area 0 0 50 50 on K action "note('stack')" } }
             menu { name OVER button { area 100 0 50 50 on O action "note('overlay')" } })x",
         "M");
    Run("Zorbelin_SetOverlay('OVER')");
    EXPECT_TRUE(Key(SDLK_k));
    EXPECT_TRUE(Key(SDLK_o));
    EXPECT_EQ(TakeLuaNotes(), "overlay");

    Run("Zorbelin_SetOverlay(nil) Zorbelin_SetFocus('b') Zorbelin_TransitionMenu('OVER')");
    EXPECT_TRUE(Key(SDLK_k));
    EXPECT_TRUE(Key(SDLK_RETURN));
    EXPECT_EQ(TakeLuaNotes(), "");
    Draw(8);
    EXPECT_EQ(Stack(), "OVER");
    EXPECT_EQ(Eval("Zorbelin_GetTransitionInProgress()"), "false");
}

TEST_F(Dispatch, EscapeClosesTheVeryMenuThatIsOpen) {
    Open(R"x(menu { name BASE ignoreEsc label { area 0 0 9 9 } }
             menu { name A onclose "note('plain')" label { area 0 0 9 9 } }
             menu { name A panel 2 onclose "note('panel 2')" label { area 0 0 9 9 } })x",
         "BASE");
    Run("Zorbelin_PushMenu('A', 2)");
    EXPECT_TRUE(Key(SDLK_ESCAPE));
    EXPECT_EQ(TakeLuaNotes(), "panel 2");
    EXPECT_FALSE(Key(SDLK_ESCAPE));
    EXPECT_EQ(Stack(), "BASE");
}

TEST_F(Dispatch, AShortcutClicksTheFirstItemThatCanBeClicked) {
    OpenItems(
        R"x(button { on "return" clickable 0 action "note(1)" } button { on "return" enabled "false" action "note(2)" }
                  button { on "RETURN" action "note(3)" } button { on "return" action "note(4)" }
                  button { on Space action "note('space')" })x");
    Key(SDLK_KP_ENTER);
    EXPECT_EQ(TakeLuaNotes(), "3");

    // Only a menu outside the stack's walk sees the A button go down.
    host.joystickEnabled = true;
    EXPECT_FALSE(Controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(uiEventMenu("m", 0, 0, {.cbutton = {.type = SDL_CONTROLLERBUTTONDOWN}}, host.GetSafeWindow()));
    EXPECT_EQ(TakeLuaNotes(), "space");
}

TEST_F(Dispatch, BindsTheNextKeyUnlessItIsReserved) {
    OpenItems(R"x(button { on K action "note('clicked')" })x");
    Run("setKey = note");
    for (const SDL_Keycode key : {SDLK_k, SDLK_F5, SDLK_ESCAPE}) {
        Run("Zorbelin_StartKeybind(1)");
        EXPECT_TRUE(Key(key));
        EXPECT_FALSE(keyBindMode);
    }
    EXPECT_EQ(TakeLuaNotes(), "107, 0, 0");
    EXPECT_EQ(Stack(), "M");
}

TEST_F(Dispatch, HoverLeavesOneItemBeforeItEntersTheNext) {
    OpenItems(R"x(template { button { area 0 0 40 40 action "" tooltip "tip" actionenter "note('enter', instanceId)"
                                      actionexit "note('exit', instanceId)" } name T })x");
    Run("Zorbelin_InstanceAtPoint('T', 1, 0, 0) Zorbelin_InstanceAtPoint('T', 2, 40, 0)");
    Move({10, 10});
    Draw(3);
    Move({20, 10});
    EXPECT_EQ(tooltipState.frames, 3u);
    Move({40, 10});
    EXPECT_EQ(tooltipState.frames, 0u);
    EXPECT_EQ(selectedItem, mouseOver);
    Key(SDLK_TAB);
    Draw();
    EXPECT_TRUE(tooltipState.ready);
    Move({80, 10});
    EXPECT_EQ(TakeLuaNotes(), "enter 1, exit 1, enter 2, exit 2");
    EXPECT_EQ(selectedItem, nullptr);
}

TEST_F(Dispatch, TheWheelPansAndTheStickScrollWhatLiesUnderThePointer) {
    OpenItems(CString(LIST) + R"x(label { area 200 0 50 50 scrollbar speed 2 actionScroll "note(scrollDirection)" })x");
    Draw();
    const uiItem& list = Item("rows");
    Move({10, 10});
    EXPECT_TRUE(Wheel(-3));
    EXPECT_EQ(list.scrollOffset, -45);
    EXPECT_EQ(Eval("mouseoverRow"), "3");
    Wheel(-100);
    EXPECT_EQ(list.scrollOffset, -100);
    EXPECT_FALSE(Gesture(EVENT_PAN, {10, 10}, {0, 30}));
    EXPECT_EQ(list.scrollOffset, -70);

    host.joystickEnabled = true;
    host.joyAxis = -0.55f;
    Send(EVENT_FRAME_TICK);
    EXPECT_EQ(list.scrollOffset, -64);

    Move({210, 10});
    Wheel(1);
    EXPECT_EQ(TakeLuaNotes(), "30");
    EXPECT_EQ(Eval("scrollDirection"), "0");
}

TEST_F(Dispatch, TheItemAtAPointIsTheLastOneDrawnThere) {
    Open(R"x(menu { name M offset 100 0 label { name under area 0 0 40 40 } label { name over area 20 20 40 40 }
                    label { name corner area 100 0 40 40 boundingPoints 0,0 40,0 0,40 }
                    label { area 200 0 40 40 enabled "false" } label { area 200 0 40 40 ignoreEvents } })x",
         "M");
    const uiMenu& menu = *findMenu("M");
    const CPoint origin = uiPlaceMenu(menu, host.GetSafeWindow()).TopLeft();
    const auto at = [&](CPoint point) -> std::string {
        const uiItem* item = getItemAtPoint(menu.items, origin, point);
        return item ? item->name : "";
    };
    const std::tuple<CPoint, const char*, const char*> cases[] = {
        {{105, 5}, "under", "under"}, {{125, 25}, "over", "over"}, {{140, 10}, "", ""},
        {{159, 59}, "over", "over"},  {{160, 30}, "", ""},         {{205, 5}, "corner", "corner"},
        {{235, 35}, "", "corner"},    {{305, 5}, "", ""},
    };
    for (const auto& [point, plain, edited] : cases) {
        EXPECT_EQ(at(point), plain) << point.x << "," << point.y;
        editorMode = true;
        EXPECT_EQ(at(point), edited) << point.x << "," << point.y;
        editorMode = false;
    }
}

TEST_F(Dispatch, APointIsOverTheMenusOnAnyEnabledItemUnlessTheyAreHidden) {
    Open(R"x(menu { name M offset 100 0 label { area 0 0 40 40 boundingPoints 0,0 40,0 0,40 ignoreEvents }
                    button { area 50 0 40 40 enabled "false" } button { area 0 50 40 40 on K action "" } })x",
         "M");
    const std::pair<CPoint, bool> cases[] = {{{105, 5}, true},   {{5, 5}, false},   {{135, 35}, false},
                                             {{160, 10}, false}, {{139, 89}, true}, {{140, 60}, false}};
    for (const auto& [point, over] : cases) EXPECT_EQ(uiIsPointOverMenu(point.x, point.y), over) << point.x;

    uiSetHidden(true);
    EXPECT_TRUE(uiIsPointOverMenu(105, 5));
    host.worldScreenActive = true;
    EXPECT_FALSE(uiIsPointOverMenu(105, 5));
    EXPECT_FALSE(Key(SDLK_k));
    uiSetHidden(false);
    EXPECT_THAT(host.TakeNotes(), ElementsAre("refit view"));
}

TEST_F(Dispatch, LiftsAFieldClearOfTheScreenKeyboard) {
    OpenItems("edit { name field area 0 200 100 30 var typed }");
    uiFocusTextEdit("field");
    const auto keyboard = [&](int height) { return Send({.user = {.type = EVENT_KEYBOARD_HEIGHT, .code = height}}); };
    EXPECT_FALSE(keyboard(70));
    EXPECT_TRUE(keyboard(100));
    EXPECT_EQ(screen.mouseToScreen(0, 0).y, 70);
    EXPECT_TRUE(keyboard(0));
    EXPECT_EQ(screen.mouseToScreen(0, 0).y, 0);
}

TEST_F(Dispatch, SurvivesHandlersThatFailOrRemoveTheirOwnItem) {
    OpenItems(R"x(button { area 300 0 40 40 action "error('broken')" }
        template { button { area 0 0 40 40 actionenter "Zorbelin_DestroyAnimation('ENTER', 1)" action "" } name ENTER }
        template { handle { area 0 0 40 40 actiondrag "Zorbelin_DestroyAnimation('DRAG', 1)" } name DRAG }
        template { slot { area 0 0 40 40 action "Zorbelin_DestroyAnimation('SLOT', 1) return 1" } name 'SLOT' }
        template { edit { area 0 0 40 40 var typed action "Zorbelin_DestroyAnimation('EDIT', 1) return 1" } name 'EDIT' })x");
    Click({310, 10});
    EXPECT_TRUE(log.Contains("broken"));

    for (const char* name : {"ENTER", "DRAG", "SLOT", "EDIT"}) {
        Run(FormatString("Zorbelin_InstanceAtPoint('%s', 1, 0, 0)", name));
        Move({10, 10});
        Down({10, 10});
        Move({12, 12});
        Type("x");
        Draw(2);
        Up({12, 12});
        EXPECT_FALSE(mouseOver || selectedItem || uiIsInputCaptured() || slotDrag.handler) << name;
    }
}

TEST_F(Dispatch, AMenuThatTheSelectionOpensWaitsForTheNextEvent) {
    host.joystickEnabled = true;
    Open(R"x(menu { name A button { name a area 0 0 9 9 action "" actionalt "Zorbelin_PushMenu('C')" } }
             menu { name C modal 1 label { area 0 0 9 9 } })x",
         "A");
    Run("Zorbelin_SetFocus('a')");
    EXPECT_FALSE(Controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X));
    EXPECT_EQ(Stack(), "A C");
    EXPECT_TRUE(Key(SDLK_j));
}

TEST_F(Dispatch, AMessageBoxCodeGoesToTheScriptsWhateverTheMenu) {
    Open("menu { name M label { area 0 0 9 9 } }", "M");
    const SDL_Event code{.user = {.type = EVENT_MESSAGE_BOX, .code = 3}};
    EXPECT_FALSE(uiEventMenu("NOTHING", 0, 0, code, host.GetSafeWindow()));
    EXPECT_EQ(uiShowMessageBox(4), LUA_ERRRUN);

    Run("function initMessageBox(number) note('box', number) end");
    EXPECT_FALSE(uiEventMenu("M", 0, 0, code, host.GetSafeWindow()));
    EXPECT_EQ(uiShowMessageBox(4), LUA_OK);
    EXPECT_EQ(TakeLuaNotes(), "box 3, box 4");
    EXPECT_THAT(log.Lines(), ElementsAre("code = 3", "code = 3"));
}
