#include "foundation/pending.h"

#include "ui/input.h"
#include "ui/lua_api.h"

// clang-format off
bool uiEventMenuStack(const SDL_Event& event, const CRect& screen) { NOT_YET_BUILT(); return false; }
uiItem* uiKillCapture() { NOT_YET_BUILT(); return nullptr; }
bool uiIsInputCaptured() { NOT_YET_BUILT(); return false; }
void uiFocusTextEdit(const char* itemName) { NOT_YET_BUILT(); }
bool uiTextEditHasFocus() { NOT_YET_BUILT(); return false; }
bool uiIsPointOverMenu(int x, int y) { NOT_YET_BUILT(); return false; }
void uiSetHidden(bool hidden) { NOT_YET_BUILT(); }
bool uiIsHidden() { NOT_YET_BUILT(); return false; }
void uiLoadFunctions() { NOT_YET_BUILT(); }
