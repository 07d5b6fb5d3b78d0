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

std::vector<uiMenu*> g_menus;
std::vector<uiMenu*> g_menuStack;

bool KeyLess(const uiMenu* a, const uiMenu* b) {
    if (const int order = CompareNoCase(a->name, b->name)) return order < 0;
    return std::tie(a->panel, a->state) < std::tie(b->panel, b->state);
}

bool IsOnStack(const uiMenu* menu) { return std::ranges::count(g_menuStack, menu) > 0; }

void PlayPopupSound(const uiMenu& menu, const char* soundGlobal) {
    if (uiIsTrue(menu.popupSound)) uiGetHost().PlayGUISound(LuaGetGlobal<CString>(soundGlobal));
}

// Whatever the game had made of the pointer, a popup needs one to click with.
void ShowPlainPointer() {
    uiGetHost().SetPlainCursor();
    SDL_ShowCursor(SDL_ENABLE);
    uiGetHost().GetVidMode().m_pointerVisible = true;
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
    if (!name) return !g_menuStack.empty() && Pop(*g_menuStack.back(), uiEntries::Topmost);

    uiMenu* stacked = uiGetMenu(name);
    if (!stacked) return false;
    // Where several panels or states of the name are open, it is the plain one that is meant.
    uiMenu* plain = findMenu(name);
    return Pop(IsOnStack(plain) ? *plain : *stacked, uiEntries::All);
}

bool uiPushDialog(int, uint32_t strref) {
    LuaSetGlobal("TEXT_popup_info", static_cast<int32_t>(strref));
    return uiPush("POPUP_INFO");
}

int uiShowMessageBox(int number) { return LuaCall("initMessageBox", number) ? LUA_OK : LUA_ERRRUN; }

void uiSetMenuActive(const char* name, int panel, int state, bool active) {
    uiMenu* menu = findMenu(name, panel, state);
    if (!menu) return;
    if (active) uiResetScrollPosition(menu);
    active ? uiMenuOpenEvent(menu) : uiMenuCloseEvent(menu);
}

bool uiIsMenuOnStack(std::string_view name) { return uiGetMenu(name) != nullptr; }

uiMenu* uiGetMenu(std::string_view name) {
    const auto found = std::ranges::find(g_menuStack, name, &uiMenu::name);
    return found == g_menuStack.end() ? nullptr : *found;
}

uiItem* GetTopMenuItem(std::string_view name) {
    if (g_menuStack.empty()) return nullptr;
    return uiFindInList(g_menuStack.back()->items, [&](const uiItem& item) { return item.name && item.name == name; });
}

bool uiPositionMenu(std::string_view name, CPoint offset) {
    uiMenu* menu = uiGetMenu(name);
    if (!menu) return false;
    menu->offsetX = offset.x;
    menu->offsetY = offset.y;
    return true;
}

const char* uiGetOverlayMenu() { return g_overlayMenu ? g_overlayMenu->name : nullptr; }

bool popupActive() { return !g_menuStack.empty() && uiIsTrue(g_menuStack.back()->modal); }

void uiRegisterMenu(uiMenu* menu) { g_menus.insert(std::ranges::upper_bound(g_menus, menu, KeyLess), menu); }

std::span<uiMenu* const> uiAllMenus() { return g_menus; }

uiMenu* findMenu(const char* name, int panel, int state) {
    if (!name) return nullptr;
    const uiMenu key{.name = name, .panel = panel, .state = state};
    const auto found = std::lower_bound(g_menus.begin(), g_menus.end(), &key, KeyLess);
    return found == g_menus.end() || KeyLess(&key, *found) ? nullptr : *found;
}

uiMenu* findMenuOrFallback(const char* name, int panel, int state) {
    uiMenu* exact = findMenu(name, panel, state);
    return exact ? exact : findMenu(name, panel, uiMenu::ANY_STATE);
}

void clearMenus() {
    g_menus.clear();
    g_menuStack.clear();
    g_backgroundMenu = g_overlayMenu = nullptr;
    uiRetireAll();
}

int getMenuStackCount() { return static_cast<int>(g_menuStack.size()); }

int getMenuStackTop() { return std::max(getMenuStackCount() - 1, 0); }

uiMenu* getStackMenu(int index) { return index >= 0 && index < getMenuStackCount() ? g_menuStack[index] : nullptr; }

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
    PlayPopupSound(menu, "popupSoundOpen");
    uiPushMenu(menu);
}

void uiCloseMenu(uiMenu& menu, uiEntries entries, uiHoverExit hoverExit) {
    if (itemCapture.menu == &menu) uiKillCapture();
    if (slotDrag.menu == &menu) slotDrag = {};
    if (mouseOver && mouseOver->menu == &menu) {
        if (hoverExit == uiHoverExit::RunHandler) uiEndHover();
        mouseOver = nullptr;
    }
    tooltipState = {};
    PlayPopupSound(menu, "popupSoundClose");
    uiPopMenu(menu, entries);
}

void uiPushMenu(uiMenu& menu) {
    if (uiPlaceOnStack(menu)) uiMenuOpenEvent(&menu);
}

void uiPopMenu(uiMenu& menu, uiEntries entries) {
    if (entries == uiEntries::All) {
        std::erase(g_menuStack, &menu);
    } else if (const auto found = std::find(g_menuStack.rbegin(), g_menuStack.rend(), &menu);
               found != g_menuStack.rend()) {
        g_menuStack.erase(std::next(found).base());
    }
    uiMenuCloseEvent(&menu);
}

bool uiPlaceOnStack(uiMenu& menu) {
    if (menu.removed || getMenuStackCount() == MENU_STACK_LIMIT) return false;
    g_menuStack.push_back(&menu);
    return true;
}

void uiMenuOpenEvent(uiMenu* menu) {
    if (menu) uiExecLua(menu->onopen);
}

void uiMenuCloseEvent(uiMenu* menu) {
    if (menu) uiExecLua(menu->onclose);
}

void uiResetScrollPosition(uiMenu* menu) {
    for (uiItem& item : uiItems(menu->items)) item.scrollOffset = 0;
}
