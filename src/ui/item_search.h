// Searches over items. The tests may run Lua, and so change the stack that is being searched.
#pragma once

#include "ui/menu.h"
#include "ui/menu_stack.h"

// The first item of the list that passes, or null.
uiItem* uiFindInList(uiItem* first, auto test) {
    for (uiItem& item : uiItems(first)) {
        if (test(item)) return &item;
    }
    return nullptr;
}

// The same over the menus of the stack, from the top.
uiItem* uiFindOnStack(auto test) {
    for (int i = getMenuStackTop(); uiMenu* menu = getStackMenu(i); --i) {
        if (uiItem* found = uiFindInList(menu->items, test)) return found;
    }
    return nullptr;
}

void uiForEachOnStack(auto visit) {
    uiFindOnStack([&](uiItem& item) { return visit(item), false; });
}
