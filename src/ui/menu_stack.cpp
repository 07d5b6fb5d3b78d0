#include "ui/menu_stack.h"

#include <SDL.h>

#include <lua.hpp>
#include <tuple>

#include "foundation/log.h"
#include "ui/host.h"
#include "ui/input.h"
#include "ui/interaction.h"
#include "ui/item_search.h"
#include "ui/menu_store.h"
#include "video/vid_mode.h"

uiMenu* g_backgroundMenu = nullptr;
uiMenu* g_overlayMenu = nullptr;

namespace {

// The registry in the order of the menus' keys, and the stack from the bottom up. Their counts, menuCount and
// menuStackCount, are their sizes.
std::vector<uiMenu*> menus;
std::vector<uiMenu*> menuStack;

bool KeyLess(const uiMenu* a, const uiMenu* b) {
    if (const int order = CompareNoCase(a->name, b->name)) return order < 0;
    return std::tie(a->panel, a->state) < std::tie(b->panel, b->state);
}

bool IsOnStack(const uiMenu* menu) { return std::ranges::count(menuStack, menu) > 0; }

void PlayPopupSound(const uiMenu& menu, const char* soundGlobal) {
    if (uiIsTrue(menu.popupSound)) uiGetHost().PlayGUISound(LuaGetGlobal<CString>(soundGlobal));
}

// Whatever the game had made of the pointer, a popup needs one to click with.
void ShowPlainPointer() {
    uiGetHost().SetPlainCursor();
    SDL_ShowCursor(SDL_ENABLE);
    uiGetHost().GetVidMode().m_pointerVisible = true;
}

// Before a menu leaves the stack: nothing may go on pointing into it.
void LetGoOf(const uiMenu& menu, uiHoverExit hoverExit) {
    if (itemCapture.menu == &menu) uiKillCapture();
    if (slotDrag.menu == &menu) slotDrag = {};
    if (mouseOver && mouseOver->menu == &menu) {
        if (hoverExit == uiHoverExit::RunHandler) uiEndHover();
        mouseOver = nullptr;
    }
    tooltipState = {};
}

bool Pop(uiMenu& menu, uiEntries entries) {
    uiCloseMenu(menu, entries, uiHoverExit::Silent);
    selectedItem = nullptr;
    return true;
}

}  // namespace

bool uiPush(const char* name) {
    if (uiMenu* menu = findMenu(name)) return uiPush(*menu);
    Log("ATTEMPT TO PUSH MENU THAT DOES NOT EXIST: %s", name ? name : "");
    return false;
}

bool uiPop(const char* name) {
    if (!name) {
        if (!uiCloseTopMenu(uiHoverExit::Silent)) return false;
        selectedItem = nullptr;
        return true;
    }

    uiMenu* stacked = uiGetMenu(name);
    if (!stacked) return false;
    uiMenu* plain = findMenu(name);
    if (!plain) {
        Log("ATTEMPT TO POP %s NOT ON THE STACK\n", name);
        return false;
    }
    // When the plain menu is not open, it is the other panel or state of the name that is: closing the plain one
    // would run its close handler and leave the open one standing.
    return Pop(IsOnStack(plain) ? *plain : *stacked, uiEntries::All);
}

bool uiPushDialog(int, uint32_t strref) {
    LuaSetGlobal("TEXT_popup_info", static_cast<int32_t>(strref));
    return uiPush("POPUP_INFO");
}

int uiShowMessageBox(int number) {
    const LuaStackGuard guard;
    const int compiled = luaL_loadstring(g_lua, FormatString("initMessageBox(%d)", number).c_str());
    return compiled != LUA_OK ? compiled : lua_pcall(g_lua, 0, LUA_MULTRET, 0);
}

void uiSetMenuActive(const char* name, int panel, int state, bool active) {
    uiMenu* menu = findMenu(name, panel, state);
    if (!menu) return;
    if (active) uiResetScrollPosition(menu);
    active ? uiMenuOpenEvent(menu) : uiMenuCloseEvent(menu);
}

bool uiIsMenuOnStack(std::string_view name) { return uiGetMenu(name) != nullptr; }

uiMenu* uiGetMenu(std::string_view name) {
    const auto found = std::ranges::find(menuStack, name, &uiMenu::name);
    return found == menuStack.end() ? nullptr : *found;
}

uiItem* GetTopMenuItem(std::string_view name) {
    if (menuStack.empty()) return nullptr;
    return uiFindInList(menuStack.back()->items, [&](const uiItem& item) { return item.name && item.name == name; });
}

bool uiPositionMenu(std::string_view name, CPoint offset) {
    uiMenu* menu = uiGetMenu(name);
    if (!menu) return false;
    menu->offsetX = offset.x;
    menu->offsetY = offset.y;
    return true;
}

const char* uiGetOverlayMenu() { return g_overlayMenu ? g_overlayMenu->name : nullptr; }

bool popupActive() { return !menuStack.empty() && uiIsTrue(menuStack.back()->modal); }

void uiRegisterMenu(uiMenu* menu) { menus.insert(std::ranges::upper_bound(menus, menu, KeyLess), menu); }

std::span<uiMenu* const> uiAllMenus() { return menus; }

uiMenu* findMenu(const char* name, int panel, int state) {
    if (!name) return nullptr;
    const uiMenu key{.name = name, .panel = panel, .state = state};
    const auto found = std::lower_bound(menus.begin(), menus.end(), &key, KeyLess);
    return found == menus.end() || KeyLess(&key, *found) ? nullptr : *found;
}

uiMenu* findMenuOrFallback(const char* name, int panel, int state) {
    uiMenu* exact = findMenu(name, panel, state);
    return exact ? exact : findMenu(name, panel, uiMenu::ANY_STATE);
}

void clearMenus() {
    menus.clear();
    menuStack.clear();
    g_backgroundMenu = g_overlayMenu = nullptr;
    uiRetireAll();
}

int getMenuStackCount() { return static_cast<int>(menuStack.size()); }

int getMenuStackTop() { return std::max(getMenuStackCount() - 1, 0); }

uiMenu* getStackMenu(int index) { return index >= 0 && index < getMenuStackCount() ? menuStack[index] : nullptr; }

bool CheckCoveredByModal(const uiMenu* menu) {
    for (int i = getMenuStackTop(); i >= 0 && getStackMenu(i) != menu; --i) {
        if (const uiMenu* above = getStackMenu(i); above && uiIsTrue(above->modal)) return true;
    }
    return false;
}

bool uiPush(uiMenu& menu) {
    uiOpenMenu(menu);
    selectedItem = nullptr;
    return true;
}

bool uiPop(uiMenu& menu) { return IsOnStack(&menu) && Pop(menu, uiEntries::All); }

void uiOpenMenu(uiMenu& menu) {
    if (uiIsTrue(menu.modal)) ShowPlainPointer();
    uiResetScrollPosition(&menu);
    playPushPopupSound(menu);
    uiPushMenu(menu);
}

void uiCloseMenu(uiMenu& menu, uiEntries entries, uiHoverExit hoverExit) {
    LetGoOf(menu, hoverExit);
    playPopPopupSound(menu);
    uiPopMenu(menu, entries);
}

bool uiCloseTopMenu(uiHoverExit hoverExit) {
    uiMenu* top = uiGetTopMenu();
    if (!top) return false;
    LetGoOf(*top, hoverExit);
    playPopPopupSound(*top);
    uiPopTopMenu();
    return true;
}

void playPushPopupSound(const uiMenu& menu) { PlayPopupSound(menu, "popupSoundOpen"); }

void playPopPopupSound(const uiMenu& menu) { PlayPopupSound(menu, "popupSoundClose"); }

void uiPushMenu(uiMenu& menu) {
    if (uiPlaceOnStack(menu)) uiMenuOpenEvent(&menu);
}

void uiPopMenu(uiMenu& menu, uiEntries entries) {
    if (entries == uiEntries::All) {
        std::erase(menuStack, &menu);
    } else if (const auto found = std::find(menuStack.rbegin(), menuStack.rend(), &menu); found != menuStack.rend()) {
        menuStack.erase(std::next(found).base());
    }
    uiMenuCloseEvent(&menu);
}

void uiPopTopMenu() {
    if (menuStack.empty()) return;
    uiMenu* top = menuStack.back();
    menuStack.pop_back();
    uiMenuCloseEvent(top);
}

bool uiPlaceOnStack(uiMenu& menu) {
    if (menu.removed || getMenuStackCount() == MENU_STACK_LIMIT) return false;
    menuStack.push_back(&menu);
    return true;
}

void uiMenuOpenEvent(uiMenu* menu) {
    if (menu) uiExecLua(menu->onopen);
}

void uiMenuCloseEvent(uiMenu* menu) {
    if (menu) uiExecLua(menu->onclose);
}

void uiResetScrollPosition(uiMenu* menu) {
    if (!menu) return;
    for (uiItem& item : uiItems(menu->items)) item.scrollOffset = 0;
}
