// For the scripts that play the game in a player's stead: finding items, and the clicks and keys that work them.
#include <SDL_events.h>

#include <lua.hpp>

#include "ui/api/topics.h"
#include "ui/events.h"
#include "ui/host.h"
#include "ui/item_search.h"
#include "ui/item_text.h"
#include "ui/list_rows.h"
#include "ui/lua_api.h"
#include "ui/menu_store.h"
#include "ui/placement.h"
#include "ui/scrolling.h"
#include "video/vid_mode.h"

void EmulateClick(CPoint point) {
    for (const SDL_EventType type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{.button = {.type = type,
                                   .windowID = SCRIPTED_INPUT_WINDOW,
                                   .button = SDL_BUTTON_LEFT,
                                   .state = SDL_PRESSED,
                                   .x = point.x,
                                   .y = point.y}};
        SDL_PushEvent(&event);
    }
}

void EmulatePointerMove(CPoint point) {
    SDL_Event event{.motion = {.type = SDL_MOUSEMOTION,
                               .windowID = SCRIPTED_INPUT_WINDOW,
                               .x = point.x,
                               .y = point.y,
                               .xrel = 1,
                               .yrel = 1}};
    SDL_PushEvent(&event);
}

namespace {

constexpr int ANY_SEQUENCE = -1;

void ClickAt(CPoint point) { EmulateClick(uiGetHost().GetVidMode().uiToScreen(point.x, point.y)); }

// Scripts can pass any pointer, or keep one over a reload.
uiItem* HandleArgument(lua_State* L) { return uiItemFromHandle(lua_touserdata(L, 1)); }

int HandleOrNil(lua_State* L, uiItem* item) {
    return item ? ApiResults(L, LuaLightUserdata{item}) : ApiResults(L, nullptr);
}

bool Matches(const std::optional<CString>& text, const char* wanted) {
    return text && wanted && EqualsNoCase(*text, wanted);
}

bool IsNamed(const char* name, const char* wanted) { return name && Matches(name, wanted); }
bool Reads(const uiVariant* attribute, const char* wanted) {
    return attribute && Matches(uiVariantAsString(attribute), wanted);
}

bool ShowsBam(const uiItem& item, const char* name, int sequence) {
    return Reads(item.bam, name) && (sequence == ANY_SEQUENCE || uiVariantAsInt(item.sequence) == sequence);
}

// ---- Finding

int Zorbelin_FindItemWithText(lua_State* L) {
    const char* text = ApiText(L, 1);
    return HandleOrNil(L, uiFindOnStack([&](const uiItem& item) { return Matches(uiItemText(item), text); }));
}

int Zorbelin_FindItemWithBam(lua_State* L) {
    const char* name = ApiText(L, 1);
    const int sequence = lua_gettop(L) >= 2 ? std::max(LuaToInt(L, 2), ANY_SEQUENCE) : ANY_SEQUENCE;
    const auto matches = [&](const uiItem& item) {
        return ShowsBam(item, name, sequence) || (sequence == ANY_SEQUENCE && Reads(item.icon, name));
    };
    return HandleOrNil(L, uiFindOnStack(matches));
}

int Zorbelin_GetMenuItemByName(lua_State* L) {
    const char* name = ApiText(L, 1);
    return HandleOrNil(L, uiFindOnStack([&](const uiItem& item) { return IsNamed(item.name, name); }));
}

int Zorbelin_GetCurrentScreenName(lua_State* L) { return ApiResults(L, uiGetTopMenu() ? uiGetTopMenu()->name : ""); }

int Zorbelin_IsItemEnabled(lua_State* L) {
    const uiItem* item = HandleArgument(L);
    return ApiResults(L, item && uiIsTrue(item->clickable));
}

// ---- Clicks and keys

int Zorbelin_ClickItem(lua_State* L) {
    if (const uiItem* item = HandleArgument(L)) ClickAt(uiCenterOf(uiPlaceItem(*item, uiGetHost().GetSafeWindow())));
    return 0;
}

int Zorbelin_ClickScreen(lua_State*) {
    ClickAt(CVidMode::GetScreenRect().CenterPoint());
    return 0;
}

// "escape", "space", or else the key of the text's first letter.
int Zorbelin_PressKeyboardButton(lua_State* L) {
    ApiKeepLastArguments(L, 1);
    const char* name = ApiText(L, 1);
    if (!name) return 0;
    SDL_Keycode key = static_cast<int8_t>(name[0]);
    if (EqualsNoCase(name, "escape")) key = SDLK_ESCAPE;
    if (EqualsNoCase(name, "space")) key = SDLK_SPACE;

    for (const SDL_EventType type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{.key = {.type = type, .windowID = SCRIPTED_INPUT_WINDOW, .keysym = {.sym = key}}};
        SDL_PushEvent(&event);
    }
    return 0;
}

// text, variable name
int Zorbelin_EnterEdit(lua_State* L) {
    uiForEachOnStack([&](const uiItem& item) {
        if (IsNamed(item.var, ApiText(L, 2))) LuaSetGlobal(item.var, ApiText(L, 1));
    });
    return 0;
}

int Zorbelin_ScrollLists(lua_State* L) {
    const int64_t steps = LuaToInt(L, 1);
    uiForEachOnStack([&](uiItem& item) {
        if (item.columns) uiScrollBy(item, steps * uiScrollStep(item));
    });
    return 0;
}

// ---- Rows of lists

// Walks the rows of one list after another, and clicks a cell of the row it stands on.
class RowClicker {
public:
    // `visit` is called in each row, and answers true to stop there. False when it never did.
    bool Walk(uiItem& list, auto visit) {
        if (!list.columns) return false;
        m_list = &list;
        uiReadSelectedRow(list);
        return uiMeasureRows(list, m_row, [&](int height) {
            m_height = height;
            if (visit()) return true;
            m_top = uiBounded(m_top + height);
            return false;
        });
    }

    // Counted on from list to list.
    int Row() const { return m_row; }
    void StartAtTop() { m_top = 0; }

    bool HasCell(auto test) const {
        for (const uiColumn* column = m_list->columns; column; column = column->next) {
            if (uiFindInList(column->items, test)) return true;
        }
        return false;
    }

    // In the first column that has such an item, or with `orLater` in the first of them that lies inside the screen's
    // corner. False when there is none, or without `orLater` when the first does not.
    bool ClickCell(auto test, bool orLater = false) const {
        const CRect listRect = uiPlaceItem(*m_list, uiGetHost().GetSafeWindow());
        CPoint corner = listRect.TopLeft() + CPoint{0, m_top + uiBounded(m_list->scrollOffset)};
        for (const uiColumn* column = m_list->columns; column; column = column->next) {
            const CRect cell = CRect::FromSize(corner, CellSize(*column, listRect));
            corner.x = uiBounded(cell.right);
            if (!uiFindInList(column->items, test)) continue;

            const CPoint center = uiCenterOf(cell);
            if (center.x > 0 && center.y > 0) {
                ClickAt(center);
                return true;
            }
            if (!orLater) return false;
        }
        return false;
    }

private:
    CSize CellSize(const uiColumn& column, const CRect& listRect) const {
        if (m_list->rowwidth != 0) return {uiBounded(m_list->rowwidth), listRect.Height()};
        return {m_height != 0 ? uiColumnWidth(column, listRect.Width() - 1) : 0, m_height};
    }

    const uiItem* m_list = nullptr;
    int m_row = 0;
    int m_top = 0;
    int m_height = 0;
};

bool AnyItem(const uiItem&) { return true; }

// A cell's text (one space for any), then optionally the image and sequence of the cell to click: in that row, or in
// the first after it that has one.
int Zorbelin_SelectListItem(lua_State* L) {
    const char* text = ApiText(L, 1);
    const char* image = ApiText(L, 2);
    const int sequence = lua_gettop(L) >= 3 ? LuaToInt(L, 3) : ANY_SEQUENCE;
    const bool anyText = LuaToText(L, 1) == " ";
    const auto hasText = [&](const uiItem& cell) { return cell.text && (anyText || Matches(uiItemText(cell), text)); };
    const auto isTarget = [&](const uiItem& cell) { return !image || ShowsBam(cell, image, sequence); };

    RowClicker rows;
    bool matched = false;
    uiFindOnStack([&](uiItem& list) {
        rows.StartAtTop();
        return rows.Walk(list, [&] {
            matched = matched || rows.HasCell(hasText);
            return matched && rows.ClickCell(isTarget);
        });
    });
    return 0;
}

int Zorbelin_SelectDialogueOption(lua_State* L) {
    const uiMenu* menu = findMenu("WORLD_DIALOG");
    if (!menu) return 0;
    const int wanted = LuaToInt(L, 1);
    RowClicker rows;
    uiFindInList(menu->items, [&](uiItem& list) {
        return rows.Walk(list, [&] { return rows.Row() == wanted && rows.ClickCell(AnyItem, true); });
    });
    return 0;
}

}  // namespace

void RegisterAutomationFunctions() {
    ApiRegister({
        API_FUNCTION(Zorbelin_FindItemWithText),
        API_FUNCTION(Zorbelin_FindItemWithBam),
        API_FUNCTION(Zorbelin_GetMenuItemByName),
        API_FUNCTION(Zorbelin_GetCurrentScreenName),
        API_FUNCTION(Zorbelin_IsItemEnabled),
        API_FUNCTION(Zorbelin_ClickItem),
        API_FUNCTION(Zorbelin_ClickScreen),
        API_FUNCTION(Zorbelin_PressKeyboardButton),
        API_FUNCTION(Zorbelin_EnterEdit),
        API_FUNCTION(Zorbelin_ScrollLists),
        API_FUNCTION(Zorbelin_SelectListItem),
        API_FUNCTION(Zorbelin_SelectDialogueOption),
        {"Zorbelin_SelectSpecialSpell", ApiDoNothing},
        {"Zorbelin_SelectSpecial", ApiDoNothing},
        {"Zorbelin_DoTacticAction", ApiDoNothing},
    });
}
