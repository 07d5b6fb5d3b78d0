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

// The scripts' own walk. In each row it counts `rowsSeen` up, publishes that as `rowSelected`, and calls `visit` with
// the row's height. True when `visit` has stopped it by answering true.
bool uiMeasureRows(uiItem& list, int& rowsSeen, auto visit) {
    const uiRowWalk rows(list);
    for (int row = 1; rows.Enter(row); ++row) {
        list.listDrawRow = ++rowsSeen;
        LuaSetGlobal("rowSelected", rowsSeen);
        if (visit(uiScriptRowHeight(list))) return true;
    }
    return false;
}

// The row extents are a Lua table: by row number, the height of each row as last drawn, or its width in a horizontal
// list.
CString uiRowExtentTableName(const uiItem& list);
void uiClearRowExtents(const uiItem& list);
// The first row's comes first.
std::vector<int> uiRowExtents(const uiItem& list);

// The search for the row that holds a position along a list's content, one row extent after the other.
struct uiRowSearch {
    int64_t position = 0;
    int64_t end = 0;  // of the rows passed
    int row = 0;      // the number of rows passed
    int found = -1;
};
// Takes the next row into the search. False once it has found its row.
bool FindListRowCallback(uiRowSearch& search, int extent);
// Adds the next row's bottom to those of the rows before it.
void FindClosestListRowCallback(std::vector<int>& bottoms, int extent);
// Where each row ends along the list's content.
std::vector<int> uiRowBottoms(const uiItem& list);

// -1 before the first row and past the last. `menuRect` is where the list's menu lies.
int GetListRowAtPoint(CPoint point, const uiItem& list, const CRect& menuRect);
// The same, but never outside the rows 1 to `rowCount`. The line between two rows counts to the first.
int uiNearestListRow(CPoint point, const uiItem& list, const CRect& menuRect, int rowCount);

// From where to where a row reaches along the list's content.
struct uiRowSpan {
    int start = 0;
    int end = 0;
};
uiRowSpan uiSpanOfRow(const uiItem& list, int row);

// Sets the Lua global `rowNumber`, and tells whether any cell of that row is then enabled.
bool uiIsRowEnabled(const uiItem& list, int row);
