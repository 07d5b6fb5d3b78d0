#include "video/text_layout.h"

#include <algorithm>
#include <charconv>

#include <lua.hpp>

#include "foundation/letter_case.h"
#include "foundation/lua.h"
#include "video/font.h"
#include "video/font_face.h"

namespace {

constexpr char COMMAND = '^';
constexpr char COMMAND_RESET = '-';
constexpr std::string_view COMMAND_HEX = "^0x";
constexpr size_t HEX_DIGITS = 8;
constexpr char32_t END_OF_TEXT = 0;

std::optional<uint32_t> NamedColour(char letter) {
    if (!g_lua) return std::nullopt;
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "fontcolors");
    if (!lua_istable(g_lua, -1)) return std::nullopt;
    lua_pushlstring(g_lua, &letter, 1);
    lua_rawget(g_lua, -2);
    if (!lua_isstring(g_lua, -1)) return std::nullopt;
    return uint32_t(ParseInt(LuaToText(g_lua, -1), 16));
}

// Obeys the colour command with which the text begins and returns its length; 0 when there is none.
size_t ReadColourCommand(std::string_view text, std::optional<uint32_t>& colour) {
    if (text.size() < 2 || text[0] != COMMAND) return 0;
    if (text.starts_with(COMMAND_HEX) && text.size() >= COMMAND_HEX.size() + HEX_DIGITS) {
        const char* digits = text.data() + COMMAND_HEX.size();
        uint32_t value = 0;
        if (std::from_chars(digits, digits + HEX_DIGITS, value, 16).ptr == digits + HEX_DIGITS) {
            colour = value;
            return COMMAND_HEX.size() + HEX_DIGITS;
        }
    }
    const std::optional<uint32_t> named = text[1] == COMMAND_RESET ? std::nullopt : NamedColour(text[1]);
    if (!named && text[1] != COMMAND_RESET) return 0;
    colour = named;
    return 2;
}

void ChangeCase(char* text, char32_t (*change)(char32_t)) {
    const std::string_view view = text ? text : "";
    std::optional<uint32_t> colour;
    for (size_t at = 0; at < view.size();) {
        if (const size_t length = ReadColourCommand(view.substr(at), colour)) {
            at += length;
            continue;
        }
        const size_t start = at;
        std::string letter;
        AppendUtf8(letter, change(DecodeUtf8(view, at)));
        if (letter.size() == at - start) letter.copy(text + start, letter.size());
    }
}

bool IsBlank(char32_t code) { return code == ' ' || code == '\t'; }

// Chinese and Japanese are written without blanks.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code < 0xA000) || (code >= 0xF900 && code < 0xFB00) || (code >= 0xFF00 && code < 0xFFF0);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view NEVER_FIRST = U"、。，．：；！？）」』】》ー,.:;!?)";
    if (IsBlank(before)) return true;
    return (IsIdeographic(before) || IsIdeographic(after)) && NEVER_FIRST.find(after) == NEVER_FIRST.npos;
}

}  // namespace

bool fontIsCommandLetter(char letter) { return letter == COMMAND_RESET || NamedColour(letter).has_value(); }

void upperUTF8(char* text) { ChangeCase(text, CapitalOf); }
void lowerUTF8(char* text) { ChangeCase(text, SmallLetterOf); }

TextLayout::TextLayout(std::string_view text) : m_text(text) {
    m_characters.reserve(text.size() + 1);
    std::optional<uint32_t> colour;
    int index = 0;
    for (size_t at = 0; at < text.size();) {
        if (const size_t length = ReadColourCommand(text.substr(at), colour)) {
            at += length;
            index += int(length);
            continue;
        }
        const size_t offset = at;
        m_characters.push_back({DecodeUtf8(text, at), index++, offset, colour});
    }
    m_characters.push_back({END_OF_TEXT, index, text.size(), colour});
}

void TextLayout::Wrap(FontStrike& strike, int width, int indent) {
    for (Character& character : m_characters) character.advance = strike.Advance(character.code);
    m_lineHeight = strike.LineHeight();
    m_lines.clear();
    m_width = 0;
    m_brokeWord = false;
    for (size_t begin = 0; begin < m_characters.size(); begin = m_lines.back().next) {
        const bool wrapped = begin > 0 && m_characters[begin - 1].code != '\n';
        m_lines.push_back(BreakLine(begin, width, wrapped ? indent : 0));
        m_width = std::max(m_width, m_lines.back().width);
    }
}

TextLayout::Line TextLayout::BreakLine(size_t begin, int width, int indent) {
    Line line{begin, begin, begin, indent, indent};
    std::optional<Line> upToLastBreak;
    int x = indent;
    for (;; ++line.next) {
        const Character& character = m_characters[line.next];
        if (character.code == '\n' || line.next + 1 == m_characters.size()) {
            ++line.next;
            return line;
        }
        x += character.advance;
        if (IsBlank(character.code) || character.advance == 0) {
            // An accent that takes no room stays with its letter.
            if (!IsBlank(character.code) && line.end == line.next) ++line.end;
            continue;
        }
        if (line.end > begin && MayBreakBetween(m_characters[line.next - 1].code, character.code)) upToLastBreak = line;
        if (x > width && line.next > begin) {
            m_brokeWord |= !upToLastBreak;
            return upToLastBreak.value_or(line);
        }
        line.end = line.next + 1;
        line.width = x;
    }
}

std::span<const TextLayout::Character> TextLayout::Characters(const Line& line) const {
    return std::span(m_characters).subspan(line.begin, line.next - line.begin);
}

std::string_view TextLayout::Text(const Line& line) const {
    // A colour command before a line's first character belongs to that line.
    const auto endOfCharacters = [this](size_t count) {
        if (count == 0) return size_t(0);
        size_t at = m_characters[count - 1].offset;
        DecodeUtf8(m_text, at);
        return at;
    };
    const size_t from = endOfCharacters(line.begin);
    const bool closed = m_characters[line.end].code == '\n' || IsBlank(m_characters[line.end].code) ||
                        line.end + 1 == m_characters.size();
    return m_text.substr(from, (closed ? m_characters[line.end].offset : endOfCharacters(line.end)) - from);
}

TextLayout::Caret TextLayout::CaretAt(int index) const {
    Caret caret;
    while (caret.line + 1 < m_lines.size() && Characters(m_lines[caret.line]).back().index < index) ++caret.line;
    caret.x = m_lines[caret.line].indent;
    for (const Character& character : Characters(m_lines[caret.line])) {
        if (character.index < index) caret.x += character.advance;
    }
    return caret;
}

int TextLayout::IndexAt(Caret caret) const {
    const Line& line = m_lines[std::min(caret.line, m_lines.size() - 1)];
    int x = line.indent;
    for (const Character& character : Characters(line)) {
        if (caret.x < x + (character.advance + 1) / 2) return character.index;
        x += character.advance;
    }
    return Characters(line).back().index;
}
