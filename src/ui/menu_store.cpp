#include "ui/menu_store.h"

#include <forward_list>
#include <lua.hpp>
#include <memory>
#include <unordered_map>

#include "ui/interaction.h"
#include "ui/list_rows.h"

namespace {

// What one reading of the menu text made, apart from the items, which also come and go singly.
struct Reading {
    std::forward_list<uiMenu> menus;
    std::forward_list<uiColumn> columns;
    std::forward_list<std::vector<CPoint>> polygons;
    std::forward_list<CString> texts;
    std::forward_list<uiVariant> variants;
    std::vector<uiFunction> functions;
};

Reading g_reading;
std::unordered_map<const void*, std::unique_ptr<uiItem>> g_items;

std::forward_list<Reading> g_retiredReadings;
std::vector<std::unique_ptr<uiItem>> g_retiredItems;

void* HandleInGlobal(const char* name) {
    if (!name) return nullptr;
    const LuaStackGuard guard;
    LuaPushGlobalNamed(g_lua, name);
    return lua_touserdata(g_lua, -1);
}

void Retire(std::unique_ptr<uiItem> item) {
    item->removed = true;
    if (item->highlightgroup && HandleInGlobal(item->highlightgroup) == item.get()) {
        LuaSetGlobal(item->highlightgroup, nullptr);
    }
    g_retiredItems.push_back(std::move(item));
}

}  // namespace

uiMenu* uiStoreMenu(const uiMenu& menu) { return &g_reading.menus.emplace_front(menu); }

uiItem* uiStoreItem(const uiItem& item) {
    auto copy = std::make_unique<uiItem>(item);
    uiItem* stored = copy.get();
    g_items.emplace(stored, std::move(copy));
    return stored;
}

uiColumn* uiStoreColumn(const uiColumn& column) { return &g_reading.columns.emplace_front(column); }

const CPoint* uiStorePoints(std::vector<CPoint> points) {
    return g_reading.polygons.emplace_front(std::move(points)).data();
}

const char* uiStoreText(std::string_view text) { return g_reading.texts.emplace_front(text).c_str(); }

const uiVariant* uiStoreVariant(const uiVariant& variant) { return &g_reading.variants.emplace_front(variant); }

uiFunction uiStoreFunction() { return g_reading.functions.emplace_back(luaL_ref(g_lua, LUA_REGISTRYINDEX)); }

void uiRetireItem(uiItem* item) {
    auto node = g_items.extract(item);
    if (!node) return;
    Retire(std::move(node.mapped()));
    uiForgetRemovedRecords();
}

void uiRetireAll() {
    for (auto& [handle, item] : std::exchange(g_items, {})) Retire(std::move(item));
    for (uiMenu& menu : g_reading.menus) menu.removed = true;
    g_retiredReadings.push_front(std::exchange(g_reading, {}));
    uiForgetRemovedRecords();
}

void uiFreeRetired() {
    if (uiRecordsInUse::Any() || (g_retiredItems.empty() && g_retiredReadings.empty())) return;

    // Once more: the code that called the removing handler may have gone on to hover or capture the item.
    uiForgetRemovedRecords();
    for (const auto& item : g_retiredItems) {
        if (item->kind == uiItemKind::List) LuaSetGlobal(uiRowExtentTableName(*item).c_str(), nullptr);
    }
    for (const Reading& reading : g_retiredReadings) {
        for (const uiFunction function : reading.functions) luaL_unref(g_lua, LUA_REGISTRYINDEX, function);
    }
    g_retiredItems.clear();
    g_retiredReadings.clear();
}

uiItem* uiItemFromHandle(const void* handle) {
    const auto found = g_items.find(handle);
    return found == g_items.end() ? nullptr : found->second.get();
}

uiItem* uiFindItem(const char* name) {
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "nameToItem");
    if (!name || !lua_istable(g_lua, -1)) return nullptr;
    // Raw, as the engine looks items up outside any call of a script's, where an error of a metamethod would end the
    // program.
    lua_pushstring(g_lua, name);
    lua_rawget(g_lua, -2);
    return uiItemFromHandle(lua_touserdata(g_lua, -1));
}

uiItem* uiHighlightGroupItem(const char* group) { return uiItemFromHandle(HandleInGlobal(group)); }
