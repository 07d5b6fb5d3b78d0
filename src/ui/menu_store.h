// The owner of the menus, their items, and all that those point at; and the way from a script's handle to an item.
//
// A handler may remove the very item that is being walked, or bring on a reload. So a removed record is only marked,
// and forgotten by the interaction state; its memory lasts until a frame begins with no menu code under way.
#pragma once

#include <string_view>
#include <vector>

#include "ui/menu.h"

// ---- Making. These last until the menus are read again.

uiMenu* uiStoreMenu(const uiMenu& menu);
uiItem* uiStoreItem(const uiItem& item);
uiColumn* uiStoreColumn(const uiColumn& column);
const CPoint* uiStorePoints(std::vector<CPoint> points);
const char* uiStoreText(std::string_view text);
const uiVariant* uiStoreVariant(const uiVariant& variant);
// Takes the value on top of the Lua stack.
uiFunction uiStoreFunction();

// ---- Removing

// The item keeps its `next`, for the walks that stand on it.
void uiRetireItem(uiItem* item);
void uiRetireAll();
// Frees what was retired, unless it may be in use.
void uiFreeRetired();

// While one exists nothing is freed. Drawing, event dispatch and every call of a compiled function hold one.
class uiRecordsInUse {
public:
    uiRecordsInUse() { ++s_count; }
    ~uiRecordsInUse() { --s_count; }
    uiRecordsInUse(const uiRecordsInUse&) = delete;
    uiRecordsInUse& operator=(const uiRecordsInUse&) = delete;

    static bool Any() { return s_count > 0; }

private:
    static inline int s_count = 0;
};

// ---- Handles. Scripts hold items as light userdata.

// Null unless the handle is that of an item that still exists.
uiItem* uiItemFromHandle(const void* handle);
// The item in the Lua table `nameToItem`; null when there is none, or no such table.
uiItem* uiFindItem(const char* name);
// The item that the Lua global of a highlight group holds, if any.
uiItem* uiHighlightGroupItem(const char* group);
