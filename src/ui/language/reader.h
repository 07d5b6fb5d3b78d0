// Splits the menu text into tokens. Chunks of Lua between backquotes are run as they are passed.
#pragma once

#include <cstdint>
#include <string_view>

struct MenuToken {
    enum Kind { KEYWORD, TEXT, NUMBER, MINUS, COMMA, OPEN_BRACE, CLOSE_BRACE, END };

    Kind kind = END;
    std::string_view text;     // within the menu text, without its quotes
    std::string_view keyword;  // as the grammar spells it; empty for the other kinds
    int32_t line = 0;          // from 1
};

class MenuReader {
public:
    explicit MenuReader(std::string_view text) : m_text(text) {}

    // Never fails: what is not closed ends with the text, and a character that starts nothing is skipped.
    MenuToken Next();

    // The line ends passed so far.
    int32_t LineCount() const { return m_lineCount; }
    int32_t OffsetOf(const MenuToken& token) const { return static_cast<int32_t>(token.text.data() - m_text.data()); }
    // From 1.
    int32_t ColumnOf(const MenuToken& token) const;

private:
    std::string_view Take(size_t length);
    std::string_view TakeWhile(bool (*belongs)(char));
    std::string_view TakeThrough(char closer);

    std::string_view m_text;
    size_t m_position = 0;
    int32_t m_lineCount = 0;
};
