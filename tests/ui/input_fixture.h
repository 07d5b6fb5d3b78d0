// Events for the menus, given to them as a screen would. Each answers whether the menus took the event.
#pragma once

#include <SDL.h>

#include "ui/input.h"
#include "ui/lua_api.h"
#include "ui/menu_fixture.h"

class InputTest : public MenuTest {
protected:
    InputTest() { uiLoadFunctions(); }
    ~InputTest() override { SDL_SetModState(KMOD_NONE); }

    bool Send(const SDL_Event& event) {
        host.pointer = uiWindowPointOf(event).value_or(host.pointer);
        return uiEventMenuStack(event, host.GetSafeWindow());
    }
    bool Send(uint32_t type) { return Send(SDL_Event{.type = type}); }

    bool Move(CPoint to) { return Send({.motion = {.type = SDL_MOUSEMOTION, .x = to.x, .y = to.y}}); }
    bool Down(CPoint at, uint8_t button = SDL_BUTTON_LEFT, uint8_t clicks = 1) {
        return Send(
            {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .clicks = clicks, .x = at.x, .y = at.y}});
    }
    bool Up(CPoint at, uint8_t button = SDL_BUTTON_LEFT, uint8_t clicks = 1) {
        return Send({.button = {.type = SDL_MOUSEBUTTONUP, .button = button, .clicks = clicks, .x = at.x, .y = at.y}});
    }
    void Click(CPoint at, uint8_t button = SDL_BUTTON_LEFT, uint8_t clicks = 1) {
        Down(at, button, clicks);
        Up(at, button, clicks);
    }
    void Drag(CPoint from, CPoint to) {
        Down(from);
        Move(to);
        Up(to);
    }
    bool Wheel(int notches) { return Send({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}}); }

    bool Key(SDL_Keycode key, uint16_t modifiers = 0, uint32_t type = SDL_KEYDOWN) {
        return Send({.key = {.type = type, .keysym = {.sym = key, .mod = modifiers}}});
    }
    bool KeyUp(SDL_Keycode key, uint16_t modifiers = 0) { return Key(key, modifiers, SDL_KEYUP); }
    bool Type(std::string_view text) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        CopyText(event.text.text, sizeof event.text.text, text);
        return Send(event);
    }

    bool Gesture(uint32_t type, CPoint at, CPoint by = {}) {
        return Send(uiGesture{float(at.x), float(at.y), float(by.x), float(by.y)}.AsEvent(type));
    }
    bool Controller(uint32_t type, SDL_GameControllerButton button) {
        return Send({.cbutton = {.type = type, .button = uint8_t(button)}});
    }

    // What the main loop would do with the events that scripts have emulated. Gives their number.
    int Pump() {
        int count = 0;
        for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL) > 0; ++count)
            Send(event);
        return count;
    }

    static void Run(std::string_view script) { EXPECT_TRUE(LuaRun(script)) << script; }
    static CString Selected() { return selectedItem ? selectedItem->name : ""; }

    // At (0, 0), 100 by 100, with ten rows of 20, two columns and a scroll bar. Row 3 is disabled.
    static constexpr const char* LIST = R"x(
        list {
            column { width 50 label { area 0 0 -1 -1 text lua "'row ' .. rowNumber" enabled "rowNumber ~= 3" } }
            column { width 50 label { area 0 0 -1 -1 bam lua "'ICON' .. rowNumber" enabled "rowNumber ~= 3" } }
            name rows area 0 0 100 100 rowheight 20 scrollbar BAR table "{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}" var row
            action "note('row', row, 'cell', cellNumber)" actionalt "note('alt', row)"
        } )x";
};
