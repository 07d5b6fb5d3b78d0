// The registry of all menus, and the stack of those that are open: drawn from the bottom, given input from the top.
//
// The registry finds a name without regard to case; the tests of the stack compare it exactly.
#pragma once

#include <span>
#include <string_view>

#include "foundation/geometry.h"

struct uiItem;
struct uiMenu;

// ---- For the screens

// Opens the menu of that name, panel 0 and state 0, even if it is open already. False, and logged, when there is none.
bool uiPush(const char* name);
// Closes every entry of the menu, or the top entry for null. False when there was nothing to close.
bool uiPop(const char* name);
// The popup that shows one text.
bool uiPushDialog(int unused, uint32_t strref);
// Has the scripts show one of their own message boxes. 0, or Lua's status when that fails.
int uiShowMessageBox(int number);
// Runs a menu's open or close handler, and leaves the stack as it is.
void uiSetMenuActive(const char* name, int panel, int state, bool active);

bool uiIsMenuOnStack(std::string_view name);
// The lowest entry of that name.
uiMenu* uiGetMenu(std::string_view name);
// The first item of the top menu with exactly that name, or null.
uiItem* GetTopMenuItem(std::string_view name);
bool uiPositionMenu(std::string_view name, CPoint offset);
// Its name, or null.
const char* uiGetOverlayMenu();
// Whether the top menu is modal.
bool popupActive();

// ---- The registry

void uiRegisterMenu(uiMenu* menu);
// By name, panel and state.
std::span<uiMenu* const> uiAllMenus();
uiMenu* findMenu(const char* name, int panel = 0, int state = 0);
// The same, or else the menu that serves for any state.
uiMenu* findMenuOrFallback(const char* name, int panel, int state);
// Removes every menu, open or not. No handler runs.
void clearMenus();

// ---- The stack. Handlers push and pop, so walk it by index.

inline constexpr int MENU_STACK_LIMIT = 256;

// Outside the stack: under it and over it.
extern uiMenu* g_backgroundMenu;
extern uiMenu* g_overlayMenu;

int getMenuStackCount();
// 0 for an empty stack, too.
int getMenuStackTop();
// Null outside the stack.
uiMenu* getStackMenu(int index);
inline uiMenu* uiGetTopMenu() { return getStackMenu(getMenuStackTop()); }
// Whether a menu above this one is modal. For a menu that is not on the stack, the whole stack is above.
bool CheckCoveredByModal(const uiMenu* menu);

// ---- Opening and closing, from the fullest form to the barest

// As by name, for a menu of any panel and state. Popping one that is not on the stack does nothing.
bool uiPush(uiMenu& menu);
bool uiPop(uiMenu& menu);

enum class uiEntries { Topmost, All };
enum class uiHoverExit { Silent, RunHandler };

// With the pointer, scroll positions, capture, drag, hover, tooltip and sound seen to. The selection is left alone.
void uiOpenMenu(uiMenu& menu);
void uiCloseMenu(uiMenu& menu, uiEntries entries, uiHoverExit hoverExit);
// The same for the top entry, whatever menu it is. False when the stack is empty.
bool uiCloseTopMenu(uiHoverExit hoverExit);

// The stack and the handler alone.
void uiPushMenu(uiMenu& menu);
void uiPopMenu(uiMenu& menu, uiEntries entries = uiEntries::All);
// The top entry, whatever menu it is. An empty stack stays so.
void uiPopTopMenu();

// Each plays when the menu's `popupSound` holds: the sound that the Lua global "popupSoundOpen" or "popupSoundClose"
// names.
void playPushPopupSound(const uiMenu& menu);
void playPopPopupSound(const uiMenu& menu);

// The stack alone. False when it is full.
bool uiPlaceOnStack(uiMenu& menu);
// The handler alone. Both take null.
void uiMenuOpenEvent(uiMenu* menu);
void uiMenuCloseEvent(uiMenu* menu);

void uiResetScrollPosition(uiMenu* menu);
