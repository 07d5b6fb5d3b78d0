// For the scripts: opening and closing menus, and placing menus and items.
#include <lua.hpp>

#include "ui/api/topics.h"
#include "ui/host.h"
#include "ui/interaction.h"
#include "ui/lua_api.h"
#include "ui/menu_stack.h"
#include "ui/navigation.h"
#include "ui/placement.h"
#include "video/vid_mode.h"

namespace {

// ---- The stack

// By the arguments name, panel and state.
uiMenu* MenuArgument(lua_State* L) { return findMenu(ApiText(L, 1), LuaToInt(L, 2), LuaToInt(L, 3)); }

void RefitAreaView() {
    if (uiGetHost().IsWorldScreenActive()) uiGetHost().RefitAreaView();
}

// A controller always needs something selected; a pointer selects by itself.
void RestartSelectionIn(uiMenu* menu) {
    if (!uiGetHost().IsJoystickEnabled()) {
        selectedItem = nullptr;
    } else if (menu) {
        uiOfferSelection(*menu);
    }
}

int Zorbelin_PushMenu(lua_State* L) {
    uiMenu* menu = MenuArgument(L);
    if (!menu) return 0;
    uiOpenMenu(*menu);
    RefitAreaView();
    RestartSelectionIn(menu);
    return 0;
}

int Zorbelin_PopMenu(lua_State* L) {
    if (lua_gettop(L) == 0) {
        if (!uiCloseTopMenu(uiHoverExit::RunHandler)) return 0;
        RefitAreaView();
    } else {
        uiMenu* menu = uiIsMenuOnStack(LuaToText(L, 1)) ? MenuArgument(L) : nullptr;
        if (!menu) return 0;
        uiCloseMenu(*menu, uiEntries::All, uiHoverExit::RunHandler);
        if (!uiIsMenuOnStack("CONTROLLER_START_MENU")) RefitAreaView();
    }
    RestartSelectionIn(uiGetTopMenu());
    return 0;
}

int Zorbelin_TransitionMenu(lua_State* L) {
    uiMenu* const from = uiGetTopMenu();
    uiMenu* const to = MenuArgument(L);
    if (from && to) {
        menuTransition = {.transitionState = uiTransition::DARKENING,
                          .transitionAlpha = menuTransition.transitionAlpha,
                          .transitionFrom = from,
                          .transitionTo = to};
    } else if (from) {
        uiPop(*from);
    } else if (to) {
        uiPush(*to);
    }
    return 0;
}

int Zorbelin_GetTransitionInProgress(lua_State* L) {
    return ApiResults(L, menuTransition.transitionState != uiTransition::NONE);
}

// Nil takes the menu away without running its close handler.
void ReplaceMenu(lua_State* L, uiMenu*& place) {
    ApiKeepLastArguments(L, 1);
    if (!lua_isnil(L, 1)) uiMenuCloseEvent(place);
    place = findMenu(ApiText(L, 1));
    uiMenuOpenEvent(place);
}

int Zorbelin_SetBackground(lua_State* L) {
    ReplaceMenu(L, g_backgroundMenu);
    return 0;
}

int Zorbelin_SetOverlay(lua_State* L) {
    ReplaceMenu(L, g_overlayMenu);
    RestartSelectionIn(g_overlayMenu);
    return 0;
}

int Zorbelin_IsMenuOnStack(lua_State* L) {
    const char* name = ApiText(L, 1);
    return name && uiIsMenuOnStack(name) ? ApiResults(L, 1) : ApiResults(L, nullptr);
}

// ---- Places

// From the arguments after the name. Nil keeps a value, but an argument that is left out stores 0.
void StoreUnlessNil(lua_State* L, std::initializer_list<int32_t*> fields) {
    for (int index = 2; int32_t * field : fields) {
        if (!lua_isnil(L, index)) *field = LuaToInt(L, index);
        ++index;
    }
}

int Zorbelin_GetMenuArea(lua_State* L) {
    const uiMenu* menu = findMenu(ApiText(L, 1));
    return menu ? ApiResults(L, menu->offsetX, menu->offsetY, menu->width, menu->height) : 0;
}

int Zorbelin_GetOffset(lua_State* L) {
    const uiMenu* menu = findMenu(ApiText(L, 1));
    return menu ? ApiResults(L, menu->offsetX, menu->offsetY) : 0;
}

int Zorbelin_SetOffset(lua_State* L) {
    if (uiMenu* menu = findMenu(ApiText(L, 1))) StoreUnlessNil(L, {&menu->offsetX, &menu->offsetY});
    return 0;
}

int Zorbelin_GetArea(lua_State* L) {
    const uiItem* item = ApiNamedItem(L, 1);
    return item ? ApiResults(L, item->area.x, item->area.y, item->area.w, item->area.h) : Zorbelin_GetMenuArea(L);
}

int Zorbelin_SetArea(lua_State* L) {
    if (uiItem* item = ApiNamedItem(L, 1)) {
        StoreUnlessNil(L, {&item->area.x, &item->area.y, &item->area.w, &item->area.h});
    } else if (uiMenu* menu = findMenu(ApiText(L, 1))) {
        StoreUnlessNil(L, {&menu->offsetX, &menu->offsetY, &menu->width, &menu->height});
    }
    return 0;
}

int Zorbelin_GetAreaScreen(lua_State* L) {
    const uiItem* item = ApiNamedItem(L, 1);
    if (!item || !item->menu) return 0;
    const CRect rect = uiPlaceItem(*item, CVidMode::GetScreenRect());
    return ApiResults(L, rect.left, rect.top, item->area.w, item->area.h);
}

int Zorbelin_GetScreenSize(lua_State* L) { return ApiResults(L, CVidMode::SCREENWIDTH, CVidMode::SCREENHEIGHT); }

int Zorbelin_GetMousePosition(lua_State* L) {
    const CPoint pointer = uiGetHost().GetPointerPosition();
    return uiGetTopMenu() ? ApiResults(L, pointer.x, pointer.y) : 0;
}

}  // namespace

void RegisterMenuFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_PushMenu),
        API_FUNCTION(Zorbelin_PopMenu),
        API_FUNCTION(Zorbelin_TransitionMenu),
        API_FUNCTION(Zorbelin_GetTransitionInProgress),
        API_FUNCTION(Zorbelin_SetBackground),
        API_FUNCTION(Zorbelin_SetOverlay),
        API_FUNCTION(Zorbelin_IsMenuOnStack),
        API_FUNCTION(Zorbelin_GetMenuArea),
        API_FUNCTION(Zorbelin_GetOffset),
        API_FUNCTION(Zorbelin_SetOffset),
        API_FUNCTION(Zorbelin_GetArea),
        API_FUNCTION(Zorbelin_SetArea),
        API_FUNCTION(Zorbelin_GetAreaScreen),
        API_FUNCTION(Zorbelin_GetScreenSize),
        API_FUNCTION(Zorbelin_GetMousePosition),
    });
}
