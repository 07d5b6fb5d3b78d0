// Splits the menu text into tokens. Chunks of Lua between backquotes are run as they are passed.
#pragma once

#include <cstdint>
#include <string_view>

struct MenuToken {
    // The end of the text is code 0.
    enum Kind { END, KEYWORD, TEXT, NUMBER, MINUS, COMMA, OPEN_BRACE, CLOSE_BRACE };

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

private:
    std::string_view Take(size_t length);
    std::string_view TakeWhile(bool (*belongs)(char));
    std::string_view TakeThrough(char closer);

    std::string_view m_text;
    size_t m_position = 0;
    int32_t m_lineCount = 0;
};
