// The grammar of the menu language:
//
//     menu    = "menu" "{" attribute+ item+ "}"
//     item    = kind "{" (attribute | item)+ "}"
//             | "list" "{" column+ (attribute | item)+ "}"
//     column  = "column" "{" ("width" value)+ item+ "}"
//     value   = number | text | "lua" text
//
// The attributes are in attribute_table.cpp. A token that does not fit is reported and dropped, and the parser carries
// on where it stood.
#pragma once

#include <span>

#include "ui/language/attribute_table.h"
#include "ui/language/reader.h"
#include "ui/menu.h"

// Also shows each syntax error in a message box.
void setDisplayVerboseSyntaxError(bool verbose);

// Gives the item the polygon of these points. They count from the item's corner, as far as its `area` has been read.
void convertPointsToCPoints(uiItem& item, std::vector<CPoint> points);

class MenuParser {
public:
    explicit MenuParser(std::string_view text) : m_reader(text), m_token(m_reader.Next()) {}

    // Adds the text's menus to the registry.
    void ReadMenus();
    // Of the last piece of Lua that did not compile; empty when all did.
    const CString& LastLuaError() const { return m_lastLuaError; }

    // ---- The operands of attributes

    static bool StartsNumber(const MenuToken& token);
    static bool StartsText(const MenuToken& token);
    static bool StartsValue(const MenuToken& token);
    static bool StartsAlign(const MenuToken& token);
    static bool StartsBlock(const MenuToken& token);

    int32_t ReadNumber();
    std::string_view ReadText();
    const uiVariant* ReadValue();
    uiAlign ReadAlign();
    uiArea ReadArea();
    // An item's own area, and where its numbers stand in the text.
    void ReadItemArea(uiItem& item);
    // Red, green, blue and so on; `first` has been read.
    uint32_t ReadChannels(int32_t first, int count);
    const uiVariant* ReadColor();
    std::vector<CPoint> ReadPoints();
    // From the opening brace on.
    uiItem* ReadItemBlock(uiItemKind kind);

    // Each defines a Lua global whose name begins with the prefix.
    uiFunction CompileExpression(const char* prefix, std::string_view source);
    uiFunction CompileStatements(const char* prefix, std::string_view source);
    const uiVariant* CompileVariant(const char* prefix, std::string_view source);

private:
    // Thrown at the end of the text, and when constructs nest too deeply.
    struct Abandoned {};

    MenuToken Shift();
    void Discard();
    void SkipUntil(auto fits);
    MenuToken Expect(auto fits);
    void Repeat(auto starts, auto follows, auto read);

    void ReadMenu();
    uiItem* ReadItems();
    uiItem* ReadItem();
    uiColumn* ReadColumn();
    template <class Record>
    void ReadAttribute(std::span<const MenuAttribute<Record>> table, Record& record);
    uiItem* saveItem(uiItemKind kind, uiColumn* columns);
    uiFunction Compile(const char* prefix, const char* chunkFormat, std::string_view source);

    MenuReader m_reader;
    MenuToken m_token;
    int32_t m_shiftedEnd = 0;  // the offset just past the last token that was taken
    int m_depth = 0;           // the symbols of the constructs that are still open
    int m_quietShifts = 0;     // to be made before another error is reported
    CString m_lastLuaError;

    // What the menu and the item being read have been given so far. There is only one item, so a nested block takes
    // the attributes written before it. Templates count on that.
    uiMenu currentMenu;
    uiItem currentItem;
};
