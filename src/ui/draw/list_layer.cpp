// The rows of a list. Each is cut into the list's columns, whose items are drawn once for every row, after Lua globals
// have told their expressions which row that is.
#include <lua.hpp>

#include "ui/draw/item_layers.h"
#include "ui/draw/shapes.h"
#include "ui/list_rows.h"
#include "ui/scrolling.h"
#include "video/font.h"
#include "video/mosaic.h"

namespace {

class ListPass {
public:
    explicit ListPass(const ItemDrawing& drawing)
        : m_drawing(drawing), m_list(drawing.item), m_rect(drawing.rect), m_rowWidth(uiBounded(m_list.rowwidth)) {}

    // False when the list has no table of rows.
    bool Run();

private:
    void RenderListCallback(LuaTable& extents);
    void PublishRow() const;
    bool IsInView(CPoint offset, int height) const;
    void DrawBackground(CPoint corner) const;
    void DrawSeparator(int bottom) const;
    void DrawCells(CPoint corner, int height) const;
    void DrawCellItem(const uiItem& pattern, const CRect& cell) const;
    bool HasFocus(int columnNumber) const;

    const ItemDrawing& m_drawing;
    uiItem& m_list;
    const CRect m_rect;
    const int m_rowWidth;

    int m_row = 1;
    CPoint m_position;  // of that row in the content, as if it were not scrolled
};

bool ListPass::Run() {
    const uiRowWalk rows(m_list);
    if (!rows) return false;
    uiReadSelectedRow(m_list);
    LuaTable extents = LuaTable::NewGlobal(uiRowExtentTableName(m_list).c_str());
    for (; rows.Enter(m_row); ++m_row) RenderListCallback(extents);
    m_list.contentHeight = m_position.y;
    return true;
}

void ListPass::RenderListCallback(LuaTable& extents) {
    PublishRow();
    const bool horizontal = m_rowWidth != 0 && !m_list.rowheightDynamic;
    const int height = horizontal ? 0 : uiDrawnRowHeight(m_list);
    extents.Set(m_row, horizontal ? m_rowWidth : height);

    const CPoint offset = m_position + CPoint{0, uiBounded(m_list.scrollOffset)};
    if (IsInView(offset, height)) {
        const CPoint corner = m_rect.TopLeft() + offset;
        if (m_list.rowbackground) DrawBackground(corner);
        if (height != 0 && uiExecLuaInt(m_list.seperator)) DrawSeparator(corner.y + height);
        DrawCells(corner, height != 0 ? height : m_rect.Height());
    }
    m_position = {uiBounded(m_position.x + m_rowWidth), uiBounded(m_position.y + height)};
}

void ListPass::PublishRow() const {
    LuaSetGlobal("rowSelected", m_list.listSelectedRow);
    LuaSetGlobal("focusRow", m_list.listFocusRow);
    m_list.listDrawRow = m_row;
    if (!m_list.name) return;

    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "listMetaInfo");
    if (!lua_istable(g_lua, -1)) return;
    LuaTable::OpenGlobal("listMetaInfo").OpenTable(m_list.name).OpenTable("rowPosY").Set(m_row, m_position.y);
}

// A row that only touches the list's edge still counts.
bool ListPass::IsInView(CPoint offset, int height) const {
    if (height > 0) return offset.y <= m_rect.Height() && offset.y + height >= 0;
    return m_rowWidth <= 0 || offset.x <= m_rect.Width();
}

void ListPass::DrawBackground(CPoint corner) const {
    const CVidDrawable picture(uiVariantAsResRef(m_list.rowbackground));
    CSize size;
    if (!picture.GetSize(size)) return;

    const CRect box = CRect::FromSize(corner, {m_rowWidth != 0 ? m_rowWidth : m_rect.Width(),
                                               m_list.rowheight != 0 ? uiBounded(m_list.rowheight) : m_rect.Height()});
    picture.Render(corner.x + box.Width() / 2 - size.cx / 2, corner.y + box.Height() / 2 - size.cy / 2, box,
                   box.Intersection(m_rect), RENDER_BACKDROP | RENDER_COLOR_KEY, m_drawing.alpha);
}

void ListPass::DrawSeparator(int bottom) const {
    constexpr CSize DIVIDER{387, 12};
    const CRect box = CRect::FromSize({m_rect.left, bottom - DIVIDER.cy}, DIVIDER);
    CVidDrawable("DIVIDER").Render(box.left, box.top, box, m_rect, STRETCHED_BACKDROP, m_drawing.alpha);
}

void ListPass::DrawCells(CPoint corner, int height) const {
    int number = 1;
    for (const uiColumn* column = m_list.columns; column; column = column->next, ++number) {
        const int width = m_rowWidth != 0 ? m_rowWidth : uiColumnWidth(*column, uiUsableWidth(m_list));
        const CRect cell = CRect::FromSize(corner, {width, height});
        for (const uiItem& item : uiItems(column->items)) DrawCellItem(item, cell);
        if (HasFocus(number)) highlightItem(cell);
        corner.x = uiBounded(cell.right);
    }
}

void ListPass::DrawCellItem(const uiItem& pattern, const CRect& cell) const {
    uiItem item = pattern;
    if (item.area.w == uiArea::REST) item.area.w = cell.Width() - uiBounded(item.area.x);
    if (item.area.h == uiArea::REST) item.area.h = cell.Height() - uiBounded(item.area.y);
    item.listSelectedRow = m_list.listSelectedRow;
    item.listDrawRow = m_list.listDrawRow;
    item.listFocusRow = m_list.listFocusRow;
    item.listFocusActive = true;
    item.highlightColor = m_list.highlightColor;
    item.focusColor = m_list.focusColor;

    uiDrawContext context = m_drawing;
    context.origin = cell;
    context.clip = cell.Intersection(m_rect);
    // Pictures fade as their row leaves the list.
    if (!item.text) context.alpha = fontGetOverflowAlpha(cell.top, cell.bottom, m_rect, context.alpha);
    drawItem(item, context);
}

bool ListPass::HasFocus(int columnNumber) const {
    return m_drawing.IsSelected() && m_list.highlightSelected && m_row == m_list.listFocusRow &&
           columnNumber == m_list.listFocusColumn && std::string_view(m_drawing.menu->name) != "SPECIAL_LIST";
}

}  // namespace

void DrawListRows(ItemDrawing& drawing) {
    if (ListPass(drawing).Run() && drawing.item.scrollbarFunc) drawing.maySpringBack = scrollbarFunction(drawing.item);
}
