#include "ui/list_rows.h"

#include <lua.hpp>

#include <utility>

#include "ui/item_text.h"
#include "ui/scrolling.h"

namespace {

int CellWidth(const uiItem& cell, const uiColumn& column, int usableWidth) {
    return uiBounded(cell.area.w != uiArea::REST ? cell.area.w
                                                 : int64_t{uiColumnWidth(column, usableWidth)} - cell.area.x);
}

int TallestCell(const uiItem& list, int least, auto heightOf) {
    if (!list.rowheightDynamic) return uiBounded(list.rowheight);
    int tallest = least;
    for (const uiColumn* column = list.columns; column; column = column->next) {
        for (const uiItem& cell : uiItems(column->items))
            tallest = std::max(tallest, uiBounded(heightOf(cell, *column)));
    }
    return tallest;
}

int64_t PositionAlong(CPoint point, const uiItem& list, const CRect& menuRect) {
    const CPoint inList = point - list.area.At(menuRect.TopLeft()).TopLeft();
    return int64_t{list.rowwidth != 0 ? inList.x : inList.y} - list.scrollOffset;
}

}  // namespace

// The keys are taken first: a cell's script that adds to the table would derail a walk over the table itself.
uiRowWalk::uiRowWalk(const uiItem& list) {
    if (!uiExecLuaTable(list.table)) return;
    const int table = lua_gettop(g_lua);
    lua_newtable(g_lua);
    m_keys = lua_gettop(g_lua);
    for (lua_pushnil(g_lua); lua_next(g_lua, table);) {
        lua_copy(g_lua, -2, -1);
        lua_rawseti(g_lua, m_keys, ++m_count);
    }
}

bool uiRowWalk::Enter(int row) const {
    if (row < 1 || row > m_count) return false;
    lua_rawgeti(g_lua, m_keys, row);
    LuaPopIntoGlobal(g_lua, "rowNumber");
    return true;
}

int uiRowCount(const uiItem& list) {
    const LuaStackGuard guard;
    return uiExecLuaTable(list.table) ? static_cast<int>(lua_rawlen(g_lua, -1)) : 0;
}

void uiReadSelectedRow(uiItem& list) {
    if (list.var) list.listSelectedRow = uiGetVariableInt(list.var);
}

int uiUsableWidth(const uiItem& list) {
    return uiBounded(list.area.w) - (list.scrollbar && !list.noBorder ? SCROLLBAR_WIDTH : 0);
}

int uiColumnWidth(const uiColumn& column, int usableWidth) {
    return uiBounded(int64_t{usableWidth} * uiVariantAsInt(column.width) / 100);
}

int uiDrawnRowHeight(const uiItem& list) {
    return TallestCell(list, 0, [&](const uiItem& cell, const uiColumn& column) -> int64_t {
        if (!cell.IsEnabled()) return 0;
        if (cell.area.h != uiArea::REST) return int64_t{cell.area.y} + cell.area.h;
        const int width = CellWidth(cell, column, uiUsableWidth(list)) - cell.pad.left - cell.pad.right;
        return int64_t{cell.area.y} + cell.pad.top + getItemTextHeight(cell, width) + cell.pad.bottom;
    });
}

int uiScriptRowHeight(const uiItem& list) {
    return TallestCell(list, -1, [&](const uiItem& cell, const uiColumn& column) {
        return getItemTextHeight(cell, CellWidth(cell, column, uiBounded(list.area.w) - 1));
    });
}

CString uiRowExtentTableName(const uiItem& list) {
    return FormatString("list%p", static_cast<const void*>(&list.table));
}

void uiClearRowExtents(const uiItem& list) { LuaTable::NewGlobal(uiRowExtentTableName(list).c_str()); }

std::vector<int> uiRowExtents(const uiItem& list) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, uiRowExtentTableName(list));
    std::vector<int> extents(lua_istable(g_lua, -1) ? lua_rawlen(g_lua, -1) : 0);
    for (int row = 1; int& extent : extents) {
        lua_rawgeti(g_lua, -1, row++);
        extent = LuaToInt(g_lua, -1);
        lua_pop(g_lua, 1);
    }
    return extents;
}

bool FindListRowCallback(uiRowSearch& search, int extent) {
    const int64_t start = std::exchange(search.end, search.end + extent);
    ++search.row;
    if (search.position >= start && search.position < search.end) search.found = search.row;
    return search.found < 0;
}

void FindClosestListRowCallback(std::vector<int>& bottoms, int extent) {
    bottoms.push_back(uiBounded(int64_t{bottoms.empty() ? 0 : bottoms.back()} + extent));
}

std::vector<int> uiRowBottoms(const uiItem& list) {
    std::vector<int> bottoms;
    for (const int extent : uiRowExtents(list)) FindClosestListRowCallback(bottoms, extent);
    return bottoms;
}

int GetListRowAtPoint(CPoint point, const uiItem& list, const CRect& menuRect) {
    uiRowSearch search{.position = PositionAlong(point, list, menuRect)};
    if (search.position < 0) return -1;
    for (const int extent : uiRowExtents(list)) {
        if (!FindListRowCallback(search, extent)) break;
    }
    return search.found;
}

int uiNearestListRow(CPoint point, const uiItem& list, const CRect& menuRect, int rowCount) {
    const int64_t position = PositionAlong(point, list, menuRect);
    if (position < 0) return 1;
    for (int row = 1; const int bottom : uiRowBottoms(list)) {
        if (position <= bottom || row >= rowCount) return row;
        ++row;
    }
    return rowCount;
}

uiRowSpan uiSpanOfRow(const uiItem& list, int row) {
    const std::vector<int> bottoms = uiRowBottoms(list);
    if (row <= 0 || bottoms.empty()) return {};
    const auto last = static_cast<size_t>(std::min<int64_t>(row, std::ssize(bottoms))) - 1;
    return {last > 0 ? bottoms[last - 1] : 0, bottoms[last]};
}

bool uiIsRowEnabled(const uiItem& list, int row) {
    LuaSetGlobal("rowNumber", row);
    for (const uiColumn* column = list.columns; column; column = column->next) {
        for (const uiItem& cell : uiItems(column->items)) {
            if (cell.IsEnabled()) return true;
        }
    }
    return false;
}
