#include "foundation/string.h"

#include <algorithm>
#include <cstdio>

#include "foundation/letter_case.h"

namespace {

int IndexOrNone(size_t position) { return position == std::string::npos ? -1 : static_cast<int>(position); }

size_t AtLeastZero(int count) { return static_cast<size_t>(std::max(count, 0)); }

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    const char letter = ToLower(c);
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 10 : INT32_MAX;
}

}  // namespace

void CString::SetAt(int index, char c) {
    if (index >= 0 && index < GetLength()) m_text[index] = c;
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const { return Mid(GetLength() - std::clamp(count, 0, GetLength())); }

CString CString::Mid(int first, int count) const {
    return View().substr(std::min(AtLeastZero(first), m_text.size()), AtLeastZero(count));
}

int CString::Find(char c, int from) const { return IndexOrNone(m_text.find(c, AtLeastZero(from))); }

int CString::Find(std::string_view text, int from) const { return IndexOrNone(m_text.find(text, AtLeastZero(from))); }

int CString::FindOneOf(std::string_view characters) const { return IndexOrNone(m_text.find_first_of(characters)); }

int CString::ReverseFind(char c) const { return IndexOrNone(m_text.rfind(c)); }

int CString::CompareNoCase(std::string_view other) const { return ::CompareNoCase(m_text, other); }

CString& CString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    *this = FormatStringV(format, arguments);
    va_end(arguments);
    return *this;
}

CString& CString::MakeUpper() {
    for (char& c : m_text) c = ToUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_text) c = ToLower(c);
    return *this;
}

CString& CString::MakeUpperUTF8() {
    std::string capitals;
    for (size_t position = 0; position < m_text.size();) {
        const size_t start = position;
        const char32_t c = DecodeUtf8(m_text, position);
        if (position == start + 1) {
            capitals += ToUpper(m_text[start]);  // a malformed byte stays as it is
        } else {
            AppendUtf8(capitals, CapitalOf(c));
        }
    }
    m_text = std::move(capitals);
    return *this;
}

CString& CString::TrimLeft(std::string_view characters) {
    m_text.erase(0, m_text.find_first_not_of(characters));
    return *this;
}

CString& CString::TrimRight(std::string_view characters) {
    m_text.erase(m_text.find_last_not_of(characters) + 1);
    return *this;
}

int CString::Replace(std::string_view from, std::string_view to) {
    if (from.empty()) return 0;
    std::string result;
    std::string_view rest = m_text;
    int count = 0;
    for (size_t at; (at = rest.find(from)) != rest.npos; ++count) {
        result.append(rest.substr(0, at)).append(to);
        rest.remove_prefix(at + from.size());
    }
    if (count > 0) m_text = std::move(result.append(rest));
    return count;
}

char* va(const char* format, ...) {
    thread_local char ring[VA_BUFFER_SIZE];
    thread_local size_t next = 0;
    static constexpr char NOTHING[] = "%s";
    if (!format) return va(NOTHING, "");
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    const size_t needed = std::min(size_t(std::max(length, 0)) + 1, VA_BUFFER_SIZE);
    if (next + needed > VA_BUFFER_SIZE) next = 0;
    char* text = ring + next;
    std::vsnprintf(text, needed, format, arguments);
    va_end(arguments);
    next += needed;
    return text;
}

CString FormatString(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CString text = FormatStringV(format, arguments);
    va_end(arguments);
    return text;
}

CString FormatStringV(const char* format, va_list arguments) {
    char buffer[256];
    va_list again;
    va_copy(again, arguments);
    const size_t length = AtLeastZero(std::vsnprintf(buffer, sizeof buffer, format, arguments));
    std::string text(buffer, std::min(length, sizeof buffer - 1));
    if (length >= sizeof buffer) {
        text.resize(length);
        std::vsnprintf(text.data(), length + 1, format, again);
    }
    va_end(again);
    return text;
}

CString ToUpper(std::string_view text) { return std::move(CString(text).MakeUpper()); }

CString ToLower(std::string_view text) { return std::move(CString(text).MakeLower()); }

int CompareNoCase(std::string_view left, std::string_view right) {
    const size_t shared = std::min(left.size(), right.size());
    for (size_t i = 0; i < shared; ++i) {
        const int difference = static_cast<uint8_t>(ToLower(left[i])) - static_cast<uint8_t>(ToLower(right[i]));
        if (difference != 0) return difference;
    }
    return (left.size() > shared) - (right.size() > shared);
}

bool EqualsNoCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CompareNoCase(left, right) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view Trimmed(std::string_view text, std::string_view characters) {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view TakeLine(std::string_view& rest) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::string_view TakeWord(std::string_view& rest, std::string_view separators) {
    // One separator, as in a dotted Lua name, is searched for as a character: the set costs a search of it for each.
    const bool one = separators.size() == 1;
    const size_t start = one ? rest.find_first_not_of(separators[0]) : rest.find_first_not_of(separators);
    rest.remove_prefix(std::min(start, rest.size()));
    const std::string_view word = rest.substr(0, one ? rest.find(separators[0]) : rest.find_first_of(separators));
    rest.remove_prefix(word.size());
    return word;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        fields.push_back(text.substr(0, at));
    }
    fields.push_back(text);
    return fields;
}

bool TakeInt(std::string_view& rest, int32_t& value, int base) {
    // Compiled scripts are little but numbers, and searching WHITE_SPACE for each blank is most of their reading time.
    std::string_view text = rest;
    while (!text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))) text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    if ((base == 0 || base == 16) && text.size() > 2 && StartsWithNoCase(text, "0x") && DigitValue(text[2]) < 16) {
        text.remove_prefix(2);
        base = 16;
    } else if (base == 0) {
        base = text.starts_with('0') ? 8 : 10;
    }

    uint32_t magnitude = 0;
    size_t digits = 0;
    for (; digits < text.size() && DigitValue(text[digits]) < base; ++digits) {
        magnitude = magnitude * base + DigitValue(text[digits]);
    }
    if (digits == 0) return false;
    value = static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
    rest = text.substr(digits);
    return true;
}

bool TryParseInt(std::string_view text, int32_t& value, int base) { return TakeInt(text, value, base); }

int32_t ParseInt(std::string_view text, int base) {
    int32_t value = 0;
    TryParseInt(text, value, base);
    return value;
}

void CopyText(char* buffer, size_t size, std::string_view text) {
    if (size > 0) buffer[text.copy(buffer, size - 1)] = '\0';
}

char32_t DecodeUtf8(std::string_view text, size_t& position) {
    if (position >= text.size()) return 0;
    const auto lead = static_cast<uint8_t>(text[position++]);
    const size_t following = lead < 0xC2 || lead > 0xF4 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (following == 0 || following > text.size() - position) return lead;

    char32_t codePoint = lead & (0x3F >> following);
    for (const char c : text.substr(position, following)) {
        if ((c & 0xC0) != 0x80) return lead;
        codePoint = codePoint << 6 | (c & 0x3F);
    }
    position += following;
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    constexpr uint8_t LEAD[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    text += static_cast<char>(LEAD[following] | codePoint >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}

size_t NoCaseHash::operator()(std::string_view text) const {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(ToLower(c))) * 16777619u;
    return hash;
}
