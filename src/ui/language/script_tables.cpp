#include "ui/language/script_tables.h"

#include <lua.hpp>

#include "ui/language/attribute_table.h"
#include "ui/menu_store.h"

namespace {

constexpr uint32_t UNKNOWN_COLOR = 0xFFFFFFFF;

// Pushes a field of the value at that index, or nil when the value is no table. Gives the field's own index.
int PushField(int table, const auto& key) {
    if (lua_istable(g_lua, table)) {
        LuaPush(g_lua, key);
        lua_rawget(g_lua, table);
    } else {
        lua_pushnil(g_lua);
    }
    return lua_gettop(g_lua);
}

int PushEntry(const char* globalTable, std::string_view key) {
    LuaPushGlobal(g_lua, globalTable);
    return PushField(lua_gettop(g_lua), key);
}

uiAlign AlignOf(std::string_view name) {
    for (const auto& [word, align] : ALIGN_WORDS) {
        if (EqualsNoCase(word, name)) return align;
    }
    return UI_ALIGN_CENTER;
}

}  // namespace

const uiVariant* uiTextConstant(std::string_view text) {
    return uiStoreVariant({.kind = uiVariant::TEXT, .text = uiStoreText(text)});
}

const uiVariant* uiTranslatedText(std::string_view key) {
    return uiTextConstant(LuaCallFor<CString>("t", key).value_or(key));
}

uint32_t uiNamedColor(std::string_view name) {
    const LuaStackGuard guard;
    const int entry = PushEntry("fontcolors", name);
    return lua_isstring(g_lua, entry) ? static_cast<uint32_t>(ParseInt(LuaToText(g_lua, entry), 16)) : UNKNOWN_COLOR;
}

void uiApplyTextStyle(uiItem& item, std::string_view name) {
    const LuaStackGuard guard;
    const int style = PushEntry("styles", name);
    if (!lua_istable(g_lua, style)) return;
    const auto text = [&](const char* key) { return LuaToText(g_lua, PushField(style, key)); };
    const auto number = [](int table, auto key) { return LuaToInt(g_lua, PushField(table, key)); };

    item.textColor = uiStoreVariant({.value = static_cast<int32_t>(uiNamedColor(text("color")))});
    const std::string_view font = text("font");
    item.font = font.empty() ? nullptr : uiStoreText(font);
    item.point = number(style, "point");
    item.useFontZoom = number(style, "useFontZoom");
    item.alignH = AlignOf(text("halign"));
    item.alignV = AlignOf(text("valign"));
    // Even `upper = false` means capitals.
    item.upper = !LuaIsNil(g_lua, PushField(style, "upper"));

    if (const int pad = PushField(style, "pad"); !LuaIsNil(g_lua, pad)) {
        const auto margin = [&](int index) { return uiBounded(number(pad, index)); };
        item.pad = {margin(1), margin(2), margin(3), margin(4)};
    }
}
