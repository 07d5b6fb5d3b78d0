#include "ui/language/reader.h"

#include "foundation/string.h"
#include "ui/language/attribute_table.h"
#include "ui/lua_resource.h"

namespace {

// Not the underscore: a name that has one must be quoted.
bool IsWordCharacter(char c) { return IsDigit(c) || (ToUpper(c) >= 'A' && ToUpper(c) <= 'Z'); }

}  // namespace

MenuToken MenuReader::Next() {
    while (m_position < m_text.size()) {
        const char first = m_text[m_position];
        const auto token = [line = m_lineCount + 1](MenuToken::Kind kind, std::string_view text) {
            return MenuToken{.kind = kind, .text = text, .line = line};
        };

        if (IsDigit(first)) return token(MenuToken::NUMBER, TakeWhile(IsDigit));
        if (IsWordCharacter(first)) {
            MenuToken word = token(MenuToken::TEXT, TakeWhile(IsWordCharacter));
            word.keyword = FindMenuKeyword(word.text);
            if (!word.keyword.empty()) word.kind = MenuToken::KEYWORD;
            return word;
        }
        if (m_text.substr(m_position).starts_with("--")) {
            TakeThrough('\n');
            continue;
        }

        const std::string_view mark = Take(1);
        switch (first) {
            case '"':
            case '\'': return token(MenuToken::TEXT, TakeThrough(first));
            case ',': return token(MenuToken::COMMA, mark);
            case '{': return token(MenuToken::OPEN_BRACE, mark);
            case '}': return token(MenuToken::CLOSE_BRACE, mark);
            case '-': return token(MenuToken::MINUS, mark);
            case '`': uiRunInlineLua(TakeThrough(first)); break;
            default: break;
        }
    }
    return {.kind = MenuToken::END, .text = Take(0), .line = m_lineCount + 1};
}

std::string_view MenuReader::Take(size_t length) {
    const std::string_view taken = m_text.substr(m_position, length);
    m_position += taken.size();
    m_lineCount += static_cast<int32_t>(std::ranges::count(taken, '\n'));
    return taken;
}

std::string_view MenuReader::TakeWhile(bool (*belongs)(char)) {
    const std::string_view rest = m_text.substr(m_position);
    return Take(std::ranges::find_if_not(rest, belongs) - rest.begin());
}

// The closer is passed, but is no part of the result.
std::string_view MenuReader::TakeThrough(char closer) {
    const std::string_view taken = Take(m_text.substr(m_position).find(closer));
    Take(1);
    return taken;
}
