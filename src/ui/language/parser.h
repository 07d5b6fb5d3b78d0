// The grammar of the menu language:
//
//     menu    = "menu" "{" attribute+ item+ "}"
//     item    = kind "{" (attribute | item)+ "}"
//             | "list" "{" column+ (attribute | item)+ "}"
//     column  = "column" "{" ("width" value)+ item+ "}"
//     value   = number | text | "lua" text
//
// The attributes are in attribute_table.cpp. The reader hands the tokens over one at a time. A token that does not fit
// is reported and dropped, and the parser carries on where it stood.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ui/language/attribute_table.h"
#include "ui/language/parse_step.h"
#include "ui/language/reader.h"
#include "ui/menu.h"

// Also shows each syntax error in a message box.
void setDisplayVerboseSyntaxError(bool verbose);

// Gives the item the polygon of these points. They count from the item's corner, as far as its `area` has been read.
void convertPointsToCPoints(uiItem& item, std::vector<CPoint> points);

// Where the reader stands when it hands a token over.
struct uiParseContext {
    int32_t lineCount = 0;  // the line ends passed so far, the token's own included
    std::string_view text;  // the whole menu text, which the tokens point into
};

class MenuParser {
public:
    MenuParser();
    // Its steps wait on it where it stands.
    MenuParser(const MenuParser&) = delete;
    MenuParser& operator=(const MenuParser&) = delete;

    // Takes the next token; the reductions it brings about happen here. After the end token it takes nothing more.
    void Parse(const MenuToken& token, const uiParseContext& context);
    // Of the last piece of Lua that did not compile; empty when all did.
    const CString& LastLuaError() const { return m_lastLuaError; }

    // ---- The operands of attributes. Each takes the tokens it needs as they come.

    static bool StartsNumber(const MenuToken& token);
    static bool StartsText(const MenuToken& token);
    static bool StartsValue(const MenuToken& token);
    static bool StartsAlign(const MenuToken& token);
    static bool StartsBlock(const MenuToken& token);

    uiParseStep<int32_t> ReadNumber();
    uiParseStep<std::string_view> ReadText();
    uiParseStep<const uiVariant*> ReadValue();
    uiParseStep<uiAlign> ReadAlign();
    uiParseStep<uiArea> ReadArea();
    // An item's own area, and where its numbers stand in the text.
    uiParseStep<> ReadItemArea(uiItem& item);
    // Red, green, blue and so on; `first` has been read.
    uiParseStep<uint32_t> ReadChannels(int32_t first, int count);
    uiParseStep<const uiVariant*> ReadColor();
    uiParseStep<std::vector<CPoint>> ReadPoints();
    // From the opening brace on.
    uiParseStep<uiItem*> ReadItemBlock(uiItemKind kind);

    // Each defines a Lua global whose name begins with the prefix.
    uiFunction CompileExpression(const char* prefix, std::string_view source);
    uiFunction CompileStatements(const char* prefix, std::string_view source);
    const uiVariant* CompileVariant(const char* prefix, std::string_view source);

private:
    // Thrown at the end of the text, and when constructs nest too deeply.
    struct Abandoned {};
    // Waits for the token after the current one.
    struct NextToken {
        MenuParser& parser;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) const noexcept { parser.m_waiting = waiting; }
        void await_resume() const noexcept {}
    };

    uiParseStep<MenuToken> Shift();
    uiParseStep<> Discard();
    uiParseStep<> SkipUntil(auto fits);
    uiParseStep<MenuToken> Expect(auto fits);
    // One or more of something, up to a token that `follows` them; together they count as one symbol:
    //
    //     const int depth = co_await BeginRepeat(starts);
    //     do co_await (one of them); while (co_await RepeatsAgain(depth, starts, follows));
    uiParseStep<int> BeginRepeat(auto starts);
    uiParseStep<bool> RepeatsAgain(int depth, auto starts, auto follows);

    uiParseStep<> ReadMenus();
    uiParseStep<> ReadMenu();
    uiParseStep<uiItem*> ReadItems();
    uiParseStep<uiItem*> ReadItem();
    uiParseStep<uiColumn*> ReadColumn();
    template <class Record>
    uiParseStep<> ReadAttribute(std::span<const MenuAttribute<Record>> table, Record& record);
    uiItem* saveItem(uiItemKind kind, uiColumn* columns);
    uiFunction Compile(const char* prefix, const char* chunkFormat, std::string_view source);

    int32_t OffsetOf(const MenuToken& token) const;
    // From 1.
    int32_t ColumnOf(const MenuToken& token) const;

    uiParseContext m_context;
    MenuToken m_token;
    std::coroutine_handle<> m_waiting;  // the step that waits for the next token; none before the first
    uiParseStep<> m_parse;              // the whole text
    int32_t m_shiftedEnd = 0;           // the offset just past the last token that was taken
    int m_depth = 0;                    // the symbols of the constructs that are still open
    int m_quietShifts = 0;              // to be made before another error is reported
    CString m_lastLuaError;

    // What the menu and the item being read have been given so far. There is only one item, so a nested block takes
    // the attributes written before it. Templates count on that.
    uiMenu currentMenu;
    uiItem currentItem;
};

// The parser's life: made, fed every token of the text and then the end token, and freed.
std::unique_ptr<MenuParser> uiParseAlloc();
void uiParse(MenuParser& parser, const MenuToken& token, const uiParseContext& context);
void uiParseFree(std::unique_ptr<MenuParser> parser);
