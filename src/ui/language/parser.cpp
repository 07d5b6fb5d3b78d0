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

// ---- Feeding

std::unique_ptr<MenuParser> uiParseAlloc() { return std::make_unique<MenuParser>(); }

void uiParse(MenuParser& parser, const MenuToken& token, const uiParseContext& context) {
    parser.Parse(token, context);
}

// Whatever waits for a token that never came goes with it.
void uiParseFree(std::unique_ptr<MenuParser> parser) { parser.reset(); }

MenuParser::MenuParser() : m_parse(ReadMenus()) {}

void MenuParser::Parse(const MenuToken& token, const uiParseContext& context) {
    if (m_parse.Done()) return;
    m_token = token;
    m_context = context;
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {})) {
        waiting.resume();
    } else {
        m_parse.Resume();
    }
    if (m_parse.Done()) m_parse.RethrowError();
}

int32_t MenuParser::OffsetOf(const MenuToken& token) const {
    return static_cast<int32_t>(token.text.data() - m_context.text.data());
}

int32_t MenuParser::ColumnOf(const MenuToken& token) const {
    const int32_t offset = OffsetOf(token);
    const size_t lineEnd = m_context.text.substr(0, offset).rfind('\n');
    return lineEnd == std::string_view::npos ? offset + 1 : offset - static_cast<int32_t>(lineEnd);
}

// ---- Tokens

uiParseStep<MenuToken> MenuParser::Shift() {
    const MenuToken shifted = m_token;
    co_await NextToken{*this};
    m_shiftedEnd = OffsetOf(shifted) + static_cast<int32_t>(shifted.text.size());
    --m_quietShifts;
    if (++m_depth > MAX_DEPTH) throw Abandoned();
    co_return shifted;
}

uiParseStep<> MenuParser::Discard() {
    const bool atEnd = m_token.kind == MenuToken::END;
    if (m_quietShifts <= 0) {
        const CString message =
            FormatString("Invalid token in menu: [%s] on line %d, character %d",
                         atEnd ? "end of text" : CString(m_token.text).c_str(), m_token.line, ColumnOf(m_token));
        Log("%s", message.c_str());
        if (g_verboseSyntaxErrors) ShowMessageBox("Menu Error", message);
    }
    m_quietShifts = QUIET_SHIFTS_AFTER_ERROR;
    if (atEnd) throw Abandoned();
    co_await NextToken{*this};
}

uiParseStep<> MenuParser::SkipUntil(auto fits) {
    while (!fits(m_token)) co_await Discard();
}

uiParseStep<MenuToken> MenuParser::Expect(auto fits) {
    co_await SkipUntil(fits);
    const MenuToken token = co_await Shift();
    co_return token;
}

uiParseStep<int> MenuParser::BeginRepeat(auto starts) {
    const int depth = m_depth + 1;
    co_await SkipUntil(starts);
    co_return depth;
}

uiParseStep<bool> MenuParser::RepeatsAgain(int depth, auto starts, auto follows) {
    m_depth = depth;
    co_await SkipUntil([=](const MenuToken& token) { return starts(token) || follows(token); });
    co_return starts(m_token);
}

// ---- Blocks

uiParseStep<> MenuParser::ReadMenus() {
    do {
        try {
            const int depth = co_await BeginRepeat(Is("menu"));
            bool again = true;
            while (again) {
                co_await ReadMenu();
                again = co_await RepeatsAgain(depth, Is("menu"), Is(MenuToken::END));
            }
        } catch (Abandoned) {
            m_depth = 0;
            currentMenu = {};
            currentItem = {};
        }
    } while (m_token.kind != MenuToken::END);
}

uiParseStep<> MenuParser::ReadMenu() {
    currentMenu = {};
    const MenuToken keyword = co_await Shift();
    currentMenu.sourceOffset = OffsetOf(keyword);
    co_await Expect(StartsBlock);
    const int depth = co_await BeginRepeat(StartsMenuAttribute);
    bool again = true;
    while (again) {
        co_await ReadAttribute(MenuAttributes(), currentMenu);
        again = co_await RepeatsAgain(depth, StartsMenuAttribute, StartsItem);
    }
    uiItem* const items = co_await ReadItems();
    currentMenu.items = items;
    co_await Shift();

    uiMenu* stored = uiStoreMenu(std::exchange(currentMenu, {}));
    for (uiItem& item : uiItems(stored->items)) item.menu = stored;
    uiRegisterMenu(stored);
}

// Up to the closing brace of the menu or column.
uiParseStep<uiItem*> MenuParser::ReadItems() {
    uiItem* first = nullptr;
    uiItem** end = &first;
    const int depth = co_await BeginRepeat(StartsItem);
    bool again = true;
    while (again) {
        uiItem* const item = co_await ReadItem();
        *end = item;
        end = &item->next;
        again = co_await RepeatsAgain(depth, StartsItem, Is(MenuToken::CLOSE_BRACE));
    }
    co_return first;
}

uiParseStep<uiItem*> MenuParser::ReadItem() {
    const MenuToken kind = co_await Shift();
    uiItem* const item = co_await ReadItemBlock(*Meaning(ITEM_KIND_WORDS, kind));
    co_return item;
}

uiParseStep<uiItem*> MenuParser::ReadItemBlock(uiItemKind kind) {
    co_await Expect(StartsBlock);

    uiColumn* columns = nullptr;
    if (kind == uiItemKind::List) {
        uiColumn** end = &columns;
        const int depth = co_await BeginRepeat(Is("column"));
        bool again = true;
        while (again) {
            uiColumn* const column = co_await ReadColumn();
            *end = column;
            end = &column->next;
            again = co_await RepeatsAgain(depth, Is("column"), StartsItemContent);
        }
    }

    // `text` starts both an attribute and an item, so the attribute table tells the two apart.
    const int depth = co_await BeginRepeat(StartsItemContent);
    bool again = true;
    while (again) {
        if (StartsItemAttribute(m_token)) {
            co_await ReadAttribute(ItemAttributes(), currentItem);
        } else {
            uiItem* const child = co_await ReadItem();
            currentItem.child = child;
        }
        again = co_await RepeatsAgain(depth, StartsItemContent, Is(MenuToken::CLOSE_BRACE));
    }
    co_await Shift();
    co_return saveItem(kind, columns);
}

uiParseStep<uiColumn*> MenuParser::ReadColumn() {
    uiColumn column;
    co_await Shift();
    co_await Expect(StartsBlock);
    const int depth = co_await BeginRepeat(Is("width"));
    bool again = true;
    while (again) {
        co_await Shift();
        column.width = co_await ReadValue();
        again = co_await RepeatsAgain(depth, Is("width"), StartsItem);
    }
    uiItem* const items = co_await ReadItems();
    column.items = items;
    co_await Shift();
    co_return uiStoreColumn(column);
}

uiItem* MenuParser::saveItem(uiItemKind kind, uiColumn* columns) {
    uiItem* item = uiStoreItem(std::exchange(currentItem, {}));
    item->kind = kind;
    item->columns = columns;
    if (kind == uiItemKind::List) uiClearRowExtents(*item);

    if (item->highlightgroup) {
        const LuaStackGuard guard;
        LuaPushGlobalNamed(g_lua, item->highlightgroup);
        if (lua_isnil(g_lua, -1)) LuaSetGlobal(item->highlightgroup, LuaLightUserdata{item});
    }
    return item;
}

// Takes keywords for as long as they lead to a row of the table, and then that row's operands.
template <class Record>
uiParseStep<> MenuParser::ReadAttribute(std::span<const MenuAttribute<Record>> table, Record& record) {
    const MenuToken first = co_await Shift();
    CString phrase = first.keyword;
    for (;;) {
        if (m_token.kind == MenuToken::KEYWORD && AnyBeginsWith(table, phrase + " " + m_token.keyword)) {
            const MenuToken next = co_await Shift();
            phrase = phrase + " " + next.keyword;
            continue;
        }
        const auto fits = [&](const MenuAttribute<Record>& row) {
            return phrase == row.phrase && (!row.starts || row.starts(m_token));
        };
        if (const auto row = std::ranges::find_if(table, fits); row != table.end()) {
            co_await row->read(*this, record, row->prefix);
            co_return;
        }
        co_await Discard();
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

uiParseStep<int32_t> MenuParser::ReadNumber() {
    const MenuToken token = co_await Expect(StartsNumber);
    if (token.kind == MenuToken::NUMBER) co_return ParseInt(token.text);
    const int32_t negated = co_await ReadNumber();
    co_return static_cast<int32_t>(0 - static_cast<uint32_t>(negated));
}

uiParseStep<std::string_view> MenuParser::ReadText() {
    const MenuToken token = co_await Expect(StartsText);
    co_return token.text;
}

uiParseStep<const uiVariant*> MenuParser::ReadValue() {
    co_await SkipUntil(StartsValue);
    if (StartsNumber(m_token)) {
        const int32_t number = co_await ReadNumber();
        co_return NumberConstant(number);
    }
    if (StartsText(m_token)) {
        const std::string_view text = co_await ReadText();
        co_return uiTextConstant(text);
    }
    co_await Shift();
    const std::string_view expression = co_await ReadText();
    co_return CompileVariant("variant", expression);
}

uiParseStep<uiAlign> MenuParser::ReadAlign() {
    const MenuToken word = co_await Expect(StartsAlign);
    if (m_token.kind == MenuToken::COMMA) co_await Shift();
    co_return *Meaning(ALIGN_WORDS, word);
}

uiParseStep<uiArea> MenuParser::ReadArea() {
    uiArea area;
    area.x = co_await ReadNumber();
    area.y = co_await ReadNumber();
    area.w = co_await ReadNumber();
    area.h = co_await ReadNumber();
    co_return area;
}

uiParseStep<> MenuParser::ReadItemArea(uiItem& item) {
    item.areaSourceOffset = OffsetOf(m_token);
    item.area = co_await ReadArea();
    item.areaSourceLength = m_shiftedEnd - item.areaSourceOffset;
    // The reader is a token ahead. With one attribute to a line, that makes this the line's number from 1.
    item.areaSourceLine = m_context.lineCount;
}

uiParseStep<uint32_t> MenuParser::ReadChannels(int32_t first, int count) {
    auto color = static_cast<uint32_t>(first);
    for (int channel = 1; channel < count; ++channel) {
        const int32_t value = co_await ReadNumber();
        color |= static_cast<uint32_t>(value) << (8 * channel);
    }
    co_return color;
}

uiParseStep<const uiVariant*> MenuParser::ReadColor() {
    if (StartsText(m_token)) {
        const std::string_view name = co_await ReadText();
        co_return NumberConstant(uiNamedColor(name));
    }
    if (!StartsNumber(m_token)) {
        const uiVariant* const value = co_await ReadValue();
        co_return value;
    }

    const int32_t first = co_await ReadNumber();
    if (StartsNumber(m_token)) {
        const uint32_t color = co_await ReadChannels(first, COLOR_CHANNELS);
        co_return NumberConstant(color);
    }
    co_return NumberConstant(uiNamedColor(FormatString("%d", first)));
}

uiParseStep<std::vector<CPoint>> MenuParser::ReadPoints() {
    std::vector<CPoint> points;
    const auto anything = [](const MenuToken&) { return true; };
    const int depth = co_await BeginRepeat(StartsNumber);
    bool again = true;
    while (again) {
        const int32_t x = co_await ReadNumber();
        co_await Expect(Is(MenuToken::COMMA));
        const int32_t y = co_await ReadNumber();
        points.push_back({x, y});
        again = co_await RepeatsAgain(depth, StartsNumber, anything);
    }
    co_return points;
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
