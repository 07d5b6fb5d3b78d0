#include "ui/menu_source.h"

#include <lua.hpp>

#include "foundation/log.h"
#include "foundation/options.h"
#include "res/dimm.h"
#include "res/mount.h"
#include "res/res_text.h"
#include "ui/draw/tooltip.h"
#include "ui/language/parser.h"
#include "ui/language/script_tables.h"
#include "ui/list_rows.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"

namespace {

constexpr const char* SAVED_STACK = "uiMenuStack";

CResText* menuSrc = nullptr;
// The text that the items' source offsets count in.
CString g_menuText;

void ForEachItem(auto visit) {
    for (uiMenu* menu : uiAllMenus()) {
        for (uiItem& item : uiItems(menu->items)) visit(item);
    }
}

// Of two items of one name, the later in the registry's order stays.
void initNameMap() {
    LuaTable names = LuaTable::NewGlobal("nameToItem");
    ForEachItem([&](uiItem& item) {
        if (item.name) names.Set(item.name, LuaLightUserdata{&item});
    });
}

// A menu that does not give its whole size takes it from its items.
void initBounding() {
    for (uiMenu* menu : uiAllMenus()) {
        if (menu->width != 0 && menu->height != 0) continue;
        CRect covered;
        CPoint corner{INT32_MAX, INT32_MAX};
        for (const uiItem& item : uiItems(menu->items)) {
            const CRect area = item.area.At({});
            if (!area.IsRectEmpty()) covered = covered.Union(area);
            corner = {std::min(corner.x, area.left), std::min(corner.y, area.top)};
        }
        menu->width = corner.x + covered.Width();
        menu->height = corner.y + covered.Height();
    }
}

void LoadAndReport(CResText* source) {
    const CString error = uiLoadMenu(source);
    if (!error.IsEmpty()) Log("Error loading menu: %s", error.c_str());
}

// So that the next demand finds the file as it is now, wherever it has appeared.
void ForgetLoadedFile() {
    dimmDump(menuSrc);
    dimmScanOverrides();
}

// ---- Keeping the stack over a reload. It waits in Lua, where the menu text's own chunks can see it.

void saveMenuStack() {
    LuaTable saved = LuaTable::NewGlobal(SAVED_STACK);
    for (int i = 0; const uiMenu* menu = getStackMenu(i); ++i) {
        saved.AppendTable().Set("name", menu->name).Set("state", menu->state).Set("panel", menu->panel);
    }
}

void restoreMenuStack() {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, SAVED_STACK);
    const int saved = lua_gettop(g_lua);
    const int count = lua_istable(g_lua, saved) ? static_cast<int>(lua_rawlen(g_lua, saved)) : 0;
    for (int i = 1; i <= count; ++i) {
        const LuaStackGuard entryGuard;
        lua_rawgeti(g_lua, saved, i);
        if (!lua_istable(g_lua, -1)) continue;
        for (const char* field : {"name", "panel", "state"}) {
            lua_pushstring(g_lua, field);
            lua_rawget(g_lua, saved + 1);
        }
        uiMenu* menu = findMenuOrFallback(lua_tostring(g_lua, -3), LuaToInt(g_lua, -2), LuaToInt(g_lua, -1));
        if (menu) uiPlaceOnStack(*menu);
    }
}

// ---- Saving

struct RewrittenText {
    struct Place {
        uiItem* item = nullptr;
        int32_t offset = 0;
        int32_t length = 0;
    };

    CString text;
    std::vector<Place> places;  // of each item's numbers in the new text
};

RewrittenText saveMenus(const CString& oldText) {
    std::vector<uiItem*> items;
    ForEachItem([&](uiItem& item) {
        if (item.areaSourceOffset != 0 && !item.templateName) items.push_back(&item);
    });
    std::ranges::sort(items, {}, &uiItem::areaSourceOffset);

    RewrittenText result;
    int32_t copied = 0;
    for (uiItem* item : items) {
        const auto [x, y, w, h] = item->area;
        const CString numbers = FormatString("%d %d %d %d", x, y, w, h);
        result.text += oldText.Mid(copied, item->areaSourceOffset - copied);
        // "area-5 ..." must not become "area5 ...".
        if (x >= 0 && ToLower(result.text[result.text.GetLength() - 1]) == 'a') result.text += ' ';
        result.places.push_back({item, result.text.GetLength(), numbers.GetLength()});
        result.text += numbers;
        copied = item->areaSourceOffset + item->areaSourceLength;
    }
    result.text += oldText.Mid(copied);
    return result;
}

}  // namespace

CString uiLoadMenu(CResText* source) {
    clearMenus();
    uiCreateTooltipSound();
    setDisplayVerboseSyntaxError(TQGetPrivateProfileInt("Program Options", "Debug Mode", 0) != 0);
    menuSrc = source;
    g_menuText = dimmDemand(source) ? source->GetText() : CString();

    MenuReader reader(g_menuText);
    std::unique_ptr<MenuParser> parser = uiParseAlloc();
    MenuToken token;
    do {
        token = reader.Next();
        uiParse(*parser, token, {.lineCount = reader.LineCount(), .text = g_menuText});
    } while (token.kind != MenuToken::END);
    const CString error = parser->LastLuaError();
    uiParseFree(std::move(parser));

    initNameMap();
    initBounding();
    return error;
}

void uiLoadGameMenus() {
    if (CResText* source = dimmGet<CResText, RES_MENU>("UI")) return LoadAndReport(source);
    Log("Error loading menu: %s", "there is no UI.menu");
}

void uiRefreshMenu() {
    saveMenuStack();
    ForgetLoadedFile();
    LoadAndReport(menuSrc);
    restoreMenuStack();
}

bool uiSaveMenus() {
    // Read afresh, the resource also tells again which folder it comes from.
    ForgetLoadedFile();
    if (!dimmDemand(menuSrc) || menuSrc->GetText() != g_menuText) {
        Log("The menus are not saved: their file has changed since it was read. Reload them first.");
        return false;
    }
    const CString folder = dimmGetPathForOverrideId(menuSrc->GetSource());

    RewrittenText rewritten = saveMenus(g_menuText);
    dimmServiceFromMemory(menuSrc, ToBytes(AsBytes(rewritten.text)), false);
    if (!menuSrc->Write(folder)) return false;

    g_menuText = std::move(rewritten.text);
    for (const auto& [item, offset, length] : rewritten.places) {
        item->areaSourceOffset = offset;
        item->areaSourceLength = length;
    }
    return true;
}

void retranslateMenus() {
    const uiRecordsInUse inUse;
    for (uiMenu* menu : uiAllMenus()) retranslateTextEntries(*menu);
}

void retranslateTextEntries(uiMenu& menu) {
    const uiRecordsInUse inUse;
    for (uiItem& item : uiItems(menu.items)) {
        if (item.textKey) item.text = uiTranslatedText(item.textKey);
        if (item.tooltipKey) item.tooltip = uiTranslatedText(item.tooltipKey);
    }
}

void uiUpdateItemListGlobal(std::string_view menuPrefix, std::string_view variablePrefix) {
    for (int i = 0; const uiMenu* menu = getStackMenu(i); ++i) {
        if (!std::string_view(menu->name).starts_with(menuPrefix)) continue;
        for (const uiItem& item : uiItems(menu->items)) {
            if (item.kind == uiItemKind::List && item.var && std::string_view(item.var).starts_with(variablePrefix)) {
                uiClearRowExtents(item);
            }
        }
    }
}

void uiUnloadMenus() {
    clearMenus();
    uiDestroyTooltipSound();
    menuSrc = nullptr;
    g_menuText.Empty();
}
