// The rows of a list: walking them, measuring them, and the record of their sizes that drawing leaves for the input.
#pragma once

#include <vector>

#include "ui/menu.h"

// The entries of a list's `table`, in Lua's order:
//
//     const uiRowWalk rows(list);
//     for (int row = 1; rows.Enter(row); ++row) ...
class uiRowWalk {
public:
    explicit uiRowWalk(const uiItem& list);

    // False when the expression gave no table.
    explicit operator bool() const { return m_keys != 0; }
    // Sets the Lua global `rowNumber` to that entry's key. False past the last.
    bool Enter(int row) const;

private:
    LuaStackGuard m_guard;
    int m_keys = 0;  // a stack index
    int m_count = 0;
};

// The length of a list's `table`.
int uiRowCount(const uiItem& list);
// Takes `listSelectedRow` from the list's `var`, if it has one.
void uiReadSelectedRow(uiItem& list);

// The width that the columns share: the list's, less the room of its scroll bar.
int uiUsableWidth(const uiItem& list);
int uiColumnWidth(const uiColumn& column, int usableWidth);

// The height of the row that the Lua globals now describe: `rowheight`, unless the list's rows are dynamic. As drawn,
// that is what the enabled cells need. Scripts are told the tallest text alone, and -1 when there are no cells.
int uiDrawnRowHeight(const uiItem& list);
int uiScriptRowHeight(const uiItem& list);

// The row extents are a Lua table: by row number, the height of each row as last drawn, or its width in a horizontal
// list.
CString uiRowExtentTableName(const uiItem& list);
void uiClearRowExtents(const uiItem& list);
// The first row's comes first.
std::vector<int> uiRowExtents(const uiItem& list);
