// Text taken apart into coloured characters and broken into lines. Lengths are in the font's own pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class FontStrike;

class TextLayout {
public:
    struct Character {
        char32_t code = 0;
        int index = 0;                   // among the text's UTF-8 characters, colour commands included
        size_t offset = 0;               // in the text's bytes
        std::optional<uint32_t> colour;  // set by a colour command
        int advance = 0;
    };

    struct Line {
        size_t begin = 0;  // of its characters
        size_t end = 0;    // before the blanks or the line feed at which it broke
        size_t next = 0;   // after them
        int indent = 0;
        int width = 0;  // of the indent and [begin, end)
    };

    explicit TextLayout(std::string_view text);

    // Lines break after blanks and between ideographs; a word that is wider than a line breaks where it must.
    void Wrap(FontStrike& strike, int width, int indent);

    const std::vector<Line>& Lines() const { return m_lines; }  // never empty after Wrap
    std::span<const Character> Characters(const Line& line) const;
    std::string_view Text(const Line& line) const;
    int Width() const { return m_width; }
    int Height() const { return m_text.empty() ? 0 : int(m_lines.size()) * m_lineHeight; }
    bool BrokeWord() const { return m_brokeWord; }

    // Where a caret before the character of that index stands, and the reverse.
    struct Caret {
        size_t line = 0;
        int x = 0;
    };
    Caret CaretAt(int index) const;
    int IndexAt(Caret caret) const;

private:
    Line BreakLine(size_t begin, int width, int indent);

    std::string_view m_text;
    std::vector<Character> m_characters;  // ends with one that stands for the end of the text
    std::vector<Line> m_lines;
    int m_width = 0;
    int m_lineHeight = 0;
    bool m_brokeWord = false;
};
