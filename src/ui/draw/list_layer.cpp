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

// One list's pass over its rows, for one frame.
struct listRenderState {
    int row = 1;  // the row about to be drawn
    int y = 0;    // where it lies below the list's top: it starts at the scroll position
    int x = 0;    // where it lies right of the list's left edge, in a horizontal list
    int alpha = 255;
    uiItem* list = nullptr;
    int listX = 0;
    int listY = 0;
    int listW = 0;
    int listH = 0;
    int scrollbarWidth = 0;  // what the columns leave free at the right
    uiMenu* menu = nullptr;

    CPoint menuOrigin;  // for the cells' tooltips
    int firstY = 0;     // the scroll position the pass began with
    bool listIsSelected = false;

    CRect ListRect() const { return CRect::FromSize({listX, listY}, {listW, listH}); }
};

listRenderState StartPass(const ItemDrawing& drawing) {
    uiItem& list = drawing.item;
    const int scrolled = uiBounded(list.scrollOffset);
    return {.y = scrolled,
            .alpha = drawing.alpha,
            .list = &list,
            .listX = drawing.rect.left,
            .listY = drawing.rect.top,
            .listW = drawing.rect.Width(),
            .listH = drawing.rect.Height(),
            .scrollbarWidth = uiBounded(list.area.w) - uiUsableWidth(list),
            .menu = drawing.menu,
            .menuOrigin = drawing.menuOrigin,
            .firstY = scrolled,
            .listIsSelected = drawing.IsSelected()};
}

void PublishRow(const listRenderState& state) {
    uiItem& list = *state.list;
    LuaSetGlobal("rowSelected", list.listSelectedRow);
    LuaSetGlobal("focusRow", list.listFocusRow);
    list.listDrawRow = state.row;
    if (!list.name) return;

    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "listMetaInfo");
    if (!lua_istable(g_lua, -1)) return;
    // Where the row lies in the content, as if it were not scrolled.
    LuaTable::OpenGlobal("listMetaInfo")
        .OpenTable(list.name)
        .OpenTable("rowPosY")
        .Set(state.row, state.y - state.firstY);
}

// A row that only touches the list's edge still counts.
bool IsInView(const listRenderState& state, int height, int width) {
    if (height > 0 && (state.listH < state.y || int64_t{state.y} + height < 0)) return false;
    return !(width > 0 && (state.listW < state.x || int64_t{width} + state.x < 0));
}

void DrawBackground(const listRenderState& state, CPoint corner) {
    const uiItem& list = *state.list;
    const CVidDrawable picture(uiVariantAsResRef(list.rowbackground));
    CSize size;
    if (!picture.GetSize(size)) return;

    const int rowWidth = uiBounded(list.rowwidth);
    const CRect box = CRect::FromSize(corner, {rowWidth != 0 ? rowWidth : state.listW,
                                               list.rowheight != 0 ? uiBounded(list.rowheight) : state.listH});
    picture.Render(corner.x + box.Width() / 2 - size.cx / 2, corner.y + box.Height() / 2 - size.cy / 2, box,
                   box.Intersection(state.ListRect()), RENDER_BACKDROP | RENDER_COLOR_KEY, state.alpha);
}

void DrawSeparator(const listRenderState& state, int bottom) {
    constexpr CSize DIVIDER{387, 12};
    const CRect box = CRect::FromSize({state.listX, bottom - DIVIDER.cy}, DIVIDER);
    CVidDrawable("DIVIDER").Render(box.left, box.top, box, state.ListRect(), STRETCHED_BACKDROP, state.alpha);
}

void DrawCellItem(const listRenderState& state, const uiItem& pattern, const CRect& cell) {
    const uiItem& list = *state.list;
    const CRect listRect = state.ListRect();
    uiItem item = pattern;
    if (item.area.w == uiArea::REST) item.area.w = cell.Width() - uiBounded(item.area.x);
    if (item.area.h == uiArea::REST) item.area.h = cell.Height() - uiBounded(item.area.y);
    item.listSelectedRow = list.listSelectedRow;
    item.listDrawRow = list.listDrawRow;
    item.listFocusRow = list.listFocusRow;
    item.listFocusActive = true;
    item.highlightColor = list.highlightColor;
    item.focusColor = list.focusColor;

    uiDrawContext context{.menu = state.menu,
                          .menuOrigin = state.menuOrigin,
                          .origin = cell,
                          .clip = cell.Intersection(listRect),
                          .alpha = state.alpha};
    // Pictures fade as their row leaves the list.
    if (!item.text) context.alpha = fontGetOverflowAlpha(cell.top, cell.bottom, listRect, context.alpha);
    drawItem(item, context);
}

bool HasFocus(const listRenderState& state, int columnNumber) {
    const uiItem& list = *state.list;
    return state.listIsSelected && list.highlightSelected && state.row == list.listFocusRow &&
           columnNumber == list.listFocusColumn && std::string_view(state.menu->name) != "SPECIAL_LIST";
}

void DrawCells(const listRenderState& state, CPoint corner, int height) {
    const uiItem& list = *state.list;
    const int rowWidth = uiBounded(list.rowwidth);
    int number = 1;
    for (const uiColumn* column = list.columns; column; column = column->next, ++number) {
        const int width = rowWidth != 0 ? rowWidth : uiColumnWidth(*column, state.listW - state.scrollbarWidth);
        const CRect cell = CRect::FromSize(corner, {width, height});
        for (const uiItem& item : uiItems(column->items)) DrawCellItem(state, item, cell);
        // A row scrolled partly out keeps its frame to the list, as its cells are kept.
        if (HasFocus(state, number)) highlightItem(cell.Intersection(state.ListRect()));
        corner.x = uiBounded(cell.right);
    }
}

// Draws the row whose key the walk has just published, and moves on to the next.
void RenderListCallback(listRenderState* state, LuaTable& extents) {
    uiItem& list = *state->list;
    PublishRow(*state);
    const int rowWidth = uiBounded(list.rowwidth);
    const bool horizontal = rowWidth != 0 && !list.rowheightDynamic;
    const int height = horizontal ? 0 : uiDrawnRowHeight(list);
    extents.Set(state->row, horizontal ? rowWidth : height);

    if (IsInView(*state, height, rowWidth)) {
        const CPoint corner{uiBounded(int64_t{state->listX} + state->x), uiBounded(int64_t{state->listY} + state->y)};
        if (list.rowbackground) DrawBackground(*state, corner);
        if (height != 0 && uiExecLuaInt(list.seperator)) DrawSeparator(*state, corner.y + height);
        DrawCells(*state, corner, height != 0 ? height : state->listH);
    }
    ++state->row;
    state->x = uiBounded(int64_t{state->x} + rowWidth);
    state->y = uiBounded(int64_t{state->y} + height);
}

// False when the list has no table of rows.
bool RenderRows(const ItemDrawing& drawing) {
    const uiRowWalk rows(drawing.item);
    if (!rows) return false;
    listRenderState state = StartPass(drawing);
    uiReadSelectedRow(*state.list);
    LuaTable extents = LuaTable::NewGlobal(uiRowExtentTableName(*state.list).c_str());
    while (rows.Enter(state.row)) RenderListCallback(&state, extents);
    state.list->contentHeight = state.y - state.firstY;
    return true;
}

}  // namespace

void DrawListRows(ItemDrawing& drawing) {
    if (RenderRows(drawing) && drawing.item.scrollbarFunc) drawing.maySpringBack = scrollbarFunction(drawing.item);
}
