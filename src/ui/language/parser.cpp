#include "ui/language/parser.h"

#include <lua.hpp>

#include "foundation/log.h"
#include "ui/language/script_tables.h"
#include "ui/list_rows.h"
#include "ui/menu_stack.h"
#include "ui/menu_store.h"

namespace {

constexpr int MAX_DEPTH = 100;
constexpr int QUIET_SHIFTS_AFTER_ERROR = 3;
constexpr int COLOR_CHANNELS = 4;

bool g_verboseSyntaxErrors = false;

template <class Value, size_t N>
std::optional<Value> Meaning(const MenuWord<Value> (&words)[N], const MenuToken& token) {
    const auto found = std::ranges::find(words, token.keyword, &MenuWord<Value>::word);
    return found == std::end(words) ? std::nullopt : std::optional(found->meaning);
}

auto Is(MenuToken::Kind kind) {
    return [kind](const MenuToken& token) { return token.kind == kind; };
}

auto Is(std::string_view keyword) {
    return [keyword](const MenuToken& token) { return token.keyword == keyword; };
}

// Whether the phrase is these words, or begins with them.
bool BeginsWithWords(std::string_view phrase, std::string_view words) {
    return phrase.starts_with(words) && (phrase.size() == words.size() || phrase[words.size()] == ' ');
}

bool AnyBeginsWith(const auto& table, std::string_view words) {
    return std::ranges::any_of(table, [&](const auto& row) { return BeginsWithWords(row.phrase, words); });
}

bool StartsItem(const MenuToken& token) { return Meaning(ITEM_KIND_WORDS, token).has_value(); }
bool StartsMenuAttribute(const MenuToken& token) { return AnyBeginsWith(MenuAttributes(), token.keyword); }
bool StartsItemAttribute(const MenuToken& token) { return AnyBeginsWith(ItemAttributes(), token.keyword); }
bool StartsItemContent(const MenuToken& token) { return StartsItemAttribute(token) || StartsItem(token); }

const uiVariant* NumberConstant(uint32_t number) {
    return uiStoreVariant({.kind = uiVariant::NUMBER, .value = static_cast<int32_t>(number)});
}

}  // namespace

void setDisplayVerboseSyntaxError(bool verbose) { g_verboseSyntaxErrors = verbose; }

void convertPointsToCPoints(uiItem& item, std::vector<CPoint> points) {
    for (CPoint& point : points) point = item.area.At(point).TopLeft();
    item.boundingPointCount = static_cast<int16_t>(std::min<size_t>(points.size(), INT16_MAX));
    item.boundingPoints = uiStorePoints(std::move(points));
}

// ---- Tokens

MenuToken MenuParser::Shift() {
    const MenuToken shifted = std::exchange(m_token, m_reader.Next());
    m_shiftedEnd = m_reader.OffsetOf(shifted) + static_cast<int32_t>(shifted.text.size());
    --m_quietShifts;
    if (++m_depth > MAX_DEPTH) throw Abandoned();
    return shifted;
}

void MenuParser::Discard() {
    const bool atEnd = m_token.kind == MenuToken::END;
    if (m_quietShifts <= 0) {
        const CString message = FormatString("Invalid token in menu: [%s] on line %d, character %d",
                                             atEnd ? "end of text" : CString(m_token.text).c_str(), m_token.line,
                                             m_reader.ColumnOf(m_token));
        Log("%s", message.c_str());
        if (g_verboseSyntaxErrors) ShowMessageBox("Menu Error", message);
    }
    m_quietShifts = QUIET_SHIFTS_AFTER_ERROR;
    if (atEnd) throw Abandoned();
    m_token = m_reader.Next();
}

void MenuParser::SkipUntil(auto fits) {
    while (!fits(m_token)) Discard();
}

MenuToken MenuParser::Expect(auto fits) {
    SkipUntil(fits);
    return Shift();
}

// Reads one or more of something, up to a token that `follows` them. Together they count as one symbol.
void MenuParser::Repeat(auto starts, auto follows, auto read) {
    const int depth = m_depth + 1;
    SkipUntil(starts);
    do {
        read();
        m_depth = depth;
        SkipUntil([&](const MenuToken& token) { return starts(token) || follows(token); });
    } while (starts(m_token));
}

// ---- Blocks

void MenuParser::ReadMenus() {
    do {
        try {
            Repeat(Is("menu"), Is(MenuToken::END), [this] { ReadMenu(); });
        } catch (Abandoned) {
            m_depth = 0;
            currentMenu = {};
            currentItem = {};
        }
    } while (m_token.kind != MenuToken::END);
}

void MenuParser::ReadMenu() {
    currentMenu = {};
    currentMenu.sourceOffset = m_reader.OffsetOf(Shift());
    Expect(StartsBlock);
    Repeat(StartsMenuAttribute, StartsItem, [&] { ReadAttribute(MenuAttributes(), currentMenu); });
    currentMenu.items = ReadItems();
    Shift();

    uiMenu* stored = uiStoreMenu(std::exchange(currentMenu, {}));
    for (uiItem& item : uiItems(stored->items)) item.menu = stored;
    uiRegisterMenu(stored);
}

// Up to the closing brace of the menu or column.
uiItem* MenuParser::ReadItems() {
    uiItem* first = nullptr;
    uiItem** end = &first;
    Repeat(StartsItem, Is(MenuToken::CLOSE_BRACE), [&] {
        *end = ReadItem();
        end = &(*end)->next;
    });
    return first;
}

uiItem* MenuParser::ReadItem() { return ReadItemBlock(*Meaning(ITEM_KIND_WORDS, Shift())); }

uiItem* MenuParser::ReadItemBlock(uiItemKind kind) {
    Expect(StartsBlock);

    uiColumn* columns = nullptr;
    if (kind == uiItemKind::List) {
        uiColumn** end = &columns;
        Repeat(Is("column"), StartsItemContent, [&] {
            *end = ReadColumn();
            end = &(*end)->next;
        });
    }

    // `text` starts both an attribute and an item, so the attribute table tells the two apart.
    Repeat(StartsItemContent, Is(MenuToken::CLOSE_BRACE), [&] {
        if (StartsItemAttribute(m_token)) {
            ReadAttribute(ItemAttributes(), currentItem);
        } else {
            currentItem.child = ReadItem();
        }
    });
    Shift();
    return saveItem(kind, columns);
}

uiColumn* MenuParser::ReadColumn() {
    uiColumn column;
    Shift();
    Expect(StartsBlock);
    Repeat(Is("width"), StartsItem, [&] {
        Shift();
        column.width = ReadValue();
    });
    column.items = ReadItems();
    Shift();
    return uiStoreColumn(column);
}

uiItem* MenuParser::saveItem(uiItemKind kind, uiColumn* columns) {
    uiItem* item = uiStoreItem(std::exchange(currentItem, {}));
    item->kind = kind;
    item->columns = columns;
    if (kind == uiItemKind::List) uiClearRowExtents(*item);

    if (item->highlightgroup) {
        const LuaStackGuard guard;
        lua_getglobal(g_lua, item->highlightgroup);
        if (lua_isnil(g_lua, -1)) LuaSetGlobal(item->highlightgroup, LuaLightUserdata{item});
    }
    return item;
}

// Takes keywords for as long as they lead to a row of the table, and then that row's operands.
template <class Record>
void MenuParser::ReadAttribute(std::span<const MenuAttribute<Record>> table, Record& record) {
    CString phrase = Shift().keyword;
    for (;;) {
        if (m_token.kind == MenuToken::KEYWORD && AnyBeginsWith(table, phrase + " " + m_token.keyword)) {
            phrase = phrase + " " + Shift().keyword;
            continue;
        }
        for (const MenuAttribute<Record>& row : table) {
            if (phrase == row.phrase && (!row.starts || row.starts(m_token)))
                return row.read(*this, record, row.prefix);
        }
        Discard();
    }
}

// ---- Operands

bool MenuParser::StartsNumber(const MenuToken& token) {
    return token.kind == MenuToken::NUMBER || token.kind == MenuToken::MINUS;
}

bool MenuParser::StartsText(const MenuToken& token) { return token.kind == MenuToken::TEXT; }

bool MenuParser::StartsValue(const MenuToken& token) {
    return StartsNumber(token) || StartsText(token) || token.keyword == "lua";
}

bool MenuParser::StartsAlign(const MenuToken& token) { return Meaning(ALIGN_WORDS, token).has_value(); }

bool MenuParser::StartsBlock(const MenuToken& token) { return token.kind == MenuToken::OPEN_BRACE; }

int32_t MenuParser::ReadNumber() {
    const MenuToken token = Expect(StartsNumber);
    if (token.kind == MenuToken::NUMBER) return ParseInt(token.text);
    return static_cast<int32_t>(0 - static_cast<uint32_t>(ReadNumber()));
}

std::string_view MenuParser::ReadText() { return Expect(StartsText).text; }

const uiVariant* MenuParser::ReadValue() {
    SkipUntil(StartsValue);
    if (StartsNumber(m_token)) return NumberConstant(ReadNumber());
    if (StartsText(m_token)) return uiTextConstant(ReadText());
    Shift();
    return CompileVariant("variant", ReadText());
}

uiAlign MenuParser::ReadAlign() {
    const uiAlign align = *Meaning(ALIGN_WORDS, Expect(StartsAlign));
    if (m_token.kind == MenuToken::COMMA) Shift();
    return align;
}

uiArea MenuParser::ReadArea() { return {ReadNumber(), ReadNumber(), ReadNumber(), ReadNumber()}; }

void MenuParser::ReadItemArea(uiItem& item) {
    item.areaSourceOffset = m_reader.OffsetOf(m_token);
    item.area = ReadArea();
    item.areaSourceLength = m_shiftedEnd - item.areaSourceOffset;
    // The reader is a token ahead. With one attribute to a line, that makes this the line's number from 1.
    item.areaSourceLine = m_reader.LineCount();
}

uint32_t MenuParser::ReadChannels(int32_t first, int count) {
    auto color = static_cast<uint32_t>(first);
    for (int channel = 1; channel < count; ++channel) color |= static_cast<uint32_t>(ReadNumber()) << (8 * channel);
    return color;
}

const uiVariant* MenuParser::ReadColor() {
    if (StartsText(m_token)) return NumberConstant(uiNamedColor(ReadText()));
    if (!StartsNumber(m_token)) return ReadValue();

    const int32_t first = ReadNumber();
    if (StartsNumber(m_token)) return NumberConstant(ReadChannels(first, COLOR_CHANNELS));
    return NumberConstant(uiNamedColor(FormatString("%d", first)));
}

std::vector<CPoint> MenuParser::ReadPoints() {
    std::vector<CPoint> points;
    const auto anything = [](const MenuToken&) { return true; };
    Repeat(StartsNumber, anything, [&] {
        const int32_t x = ReadNumber();
        Expect(Is(MenuToken::COMMA));
        points.push_back({x, ReadNumber()});
    });
    return points;
}

// ---- Lua

uiFunction MenuParser::CompileExpression(const char* prefix, std::string_view source) {
    return Compile(prefix, "function %s () return %s end", source);
}

uiFunction MenuParser::CompileStatements(const char* prefix, std::string_view source) {
    return Compile(prefix, "function %s () %s end", source);
}

// Defines a Lua global under a name of its own and keeps a reference to it. A piece that does not compile leaves a
// reference to nothing, which is reported each time it is called.
uiFunction MenuParser::Compile(const char* prefix, const char* chunkFormat, std::string_view source) {
    // Never the same name twice, or a piece that fails to compile would find the function of an earlier reading.
    static uintptr_t serial = 0;
    const CString name = FormatString("%s%p", prefix, reinterpret_cast<void*>(++serial));
    const CString chunk = FormatString(chunkFormat, name.c_str(), CString(source).c_str());

    const LuaStackGuard guard;
    if (luaL_loadstring(g_lua, chunk.c_str()) != LUA_OK || lua_pcall(g_lua, 0, 0, 0) != LUA_OK) {
        m_lastLuaError = LuaToText(g_lua, -1);
    }
    LuaPushGlobal(g_lua, name);
    return uiStoreFunction();
}

const uiVariant* MenuParser::CompileVariant(const char* prefix, std::string_view source) {
    return uiStoreVariant({.kind = uiVariant::FUNCTION, .value = CompileExpression(prefix, source)});
}
