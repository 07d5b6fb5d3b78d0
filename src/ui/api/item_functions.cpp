// For the scripts: the focus, scrolling and measuring, template instances and movies.
#include "res/dimm.h"
#include "ui/api/topics.h"
#include "ui/input.h"
#include "ui/interaction.h"
#include "ui/item_text.h"
#include "ui/list_rows.h"
#include "ui/lua_api.h"
#include "ui/scrolling.h"
#include "ui/templates.h"
#include "video/res_webm.h"

namespace {

// ---- Focus

// An unknown name gives a null handle, which is not nil.
int Zorbelin_FindUIItemByName(lua_State* L) { return ApiResults(L, LuaLightUserdata{ApiNamedItem(L, 1)}); }

int Zorbelin_SetFocus(lua_State* L) {
    if (uiItem* item = ApiNamedItem(L, 1)) selectedItem = item;
    return 0;
}

int Zorbelin_FocusTextEdit(lua_State* L) {
    if (ApiNamedItem(L, 1)) uiFocusTextEdit(ApiText(L, 1));
    return 0;
}

int Zorbelin_TextEditHasFocus(lua_State* L) { return ApiResults(L, uiTextEditHasFocus() ? 1 : 0); }

int Zorbelin_StartKeybind(lua_State*) {
    keyBindMode = true;
    return 0;
}

int Zorbelin_StopKeybind(lua_State*) {
    keyBindMode = false;
    return 0;
}

int Zorbelin_InKeybind(lua_State* L) { return ApiResults(L, keyBindMode); }

// ---- Scrolling and measuring

// Content that is shorter than its item comes to stand at the bottom.
int Zorbelin_SetScrollTop(lua_State* L) {
    if (uiItem* item = ApiNamedItem(L, 1))
        item->scrollOffset = -std::min(uiBounded(LuaToInt(L, 2)), uiScrollRange(*item));
    return 0;
}

int Zorbelin_GetListHeight(lua_State* L) {
    uiItem* list = ApiNamedItem(L, 1);
    if (!list) return 0;
    int64_t height = 0;
    int rowsSeen = 0;
    uiMeasureRows(*list, rowsSeen, [&](int rowHeight) { return height += rowHeight, false; });
    return ApiResults(L, height);
}

int Zorbelin_ScaleToText(lua_State* L) {
    if (uiItem* item = ApiNamedItem(L, 1)) item->area.h = getItemTextHeight(*item, item->area.w);
    return 0;
}

// font, width, text, point size, indent, use zoom
int Zorbelin_GetContentHeight(lua_State* L) {
    const auto length = [&](int index) { return uiBounded(LuaToInt(L, index)); };
    const int point = LuaToInt(L, 6) == 1 ? uiZoomedPointSize(length(4)) : length(4);
    return ApiResults(L, fontStringHeight(fontLoad(LuaToText(L, 1)), length(2), LuaToText(L, 3), point, length(5)));
}

// ---- Template instances

// The rows are taken to be as long as the instance with its margin, whichever way the list runs.
CPoint PlaceInList(const uiItem& list, int row, const uiArea& area) {
    const int64_t rowsBefore = int64_t{uiBounded(row == -1 ? list.listSelectedRow : row)} - 1;
    const auto rowStart = [&](int64_t margin) { return uiBounded(list.scrollOffset + rowsBefore * (margin + area.h)); };

    CPoint position = area.At(list.area.At({}).TopLeft()).TopLeft();
    if (list.rowheight != 0) {
        position.y += rowStart(area.y);
    } else if (list.rowwidth != 0) {
        position.x += rowStart(area.x);
    }
    return position;
}

// template, (not used), x, y, w, h, list, row
int Zorbelin_InstanceAnimation(lua_State* L) {
    ApiKeepLastArguments(L, 8);
    const uiArea area{LuaToInt(L, 3), LuaToInt(L, 4), LuaToInt(L, 5), LuaToInt(L, 6)};
    const uiItem* list = ApiNamedItem(L, 7);
    const CPoint position = list ? PlaceInList(*list, LuaToInt(L, 8), area) : CPoint{area.x, area.y};
    uiCreateFromTemplate(LuaToText(L, 1), position, uiGetVariableInt("currentAnimationID"), area.w, area.h, true);
    return 0;
}

// template, instance number, x, y
int Zorbelin_InstanceAtPoint(lua_State* L) {
    ApiKeepLastArguments(L, 4);
    uiCreateFromTemplate(LuaToText(L, 1), {LuaToInt(L, 3), LuaToInt(L, 4)}, LuaToInt(L, 2), 0, 0, true);
    return 0;
}

int Zorbelin_DestroyAnimation(lua_State* L) {
    ApiKeepLastArguments(L, 2);
    uiRemoveFromTemplate(LuaToText(L, 1), LuaToInt(L, 2));
    return 0;
}

// ---- Movies

int Zorbelin_PlayMovie(lua_State* L) {
    CResWebm* movie = dimmGet<CResWebm>(LuaToText(L, 1));
    uiItem* item = movie ? ApiNamedItem(L, 2) : nullptr;
    if (!item) return 0;

    dimmDump(std::exchange(item->movie, movie));
    movie->Demand();
    movie->SetTransparent(CResWebm::OPAQUE_MOVIE);
    movie->SetLooping(item->loop);
    return 0;
}

}  // namespace

void RegisterItemFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_FindUIItemByName),
        API_FUNCTION(Zorbelin_SetFocus),
        API_FUNCTION(Zorbelin_FocusTextEdit),
        API_FUNCTION(Zorbelin_TextEditHasFocus),
        API_FUNCTION(Zorbelin_StartKeybind),
        API_FUNCTION(Zorbelin_StopKeybind),
        API_FUNCTION(Zorbelin_InKeybind),
        API_FUNCTION(Zorbelin_SetScrollTop),
        API_FUNCTION(Zorbelin_GetListHeight),
        API_FUNCTION(Zorbelin_ScaleToText),
        API_FUNCTION(Zorbelin_GetContentHeight),
        API_FUNCTION(Zorbelin_InstanceAnimation),
        API_FUNCTION(Zorbelin_InstanceAtPoint),
        API_FUNCTION(Zorbelin_DestroyAnimation),
        API_FUNCTION(Zorbelin_PlayMovie),
    });
}
