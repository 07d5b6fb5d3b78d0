// CString, the text type of every interface, and the small text operations that parsers share.
// Texts are bytes, UTF-8 where a player reads them; case is ASCII case unless a name says otherwise.
#pragma once

#include <compare>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define PRINTF_LIKE(formatIndex) __attribute__((format(printf, formatIndex, formatIndex + 1)))

inline constexpr std::string_view WHITE_SPACE = " \t\r\n\v\f";

template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string_view text) : m_text(text) {}
    CString(std::string text) : m_text(std::move(text)) {}

    operator std::string_view() const { return m_text; }
    std::string_view View() const { return m_text; }
    const std::string& str() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    auto begin() const { return m_text.begin(); }
    auto end() const { return m_text.end(); }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Outside the text there is nothing but zeros to read, and nothing to write to.
    char GetAt(int index) const { return index >= 0 && index < GetLength() ? m_text[index] : '\0'; }
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char c);

    // Positions and counts are clamped to the text.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first, int count = INT32_MAX) const;

    // Each gives an index, or -1.
    int Find(char c, int from = 0) const;
    int Find(std::string_view text, int from = 0) const;
    int FindOneOf(std::string_view characters) const;
    int ReverseFind(char c) const;

    int CompareNoCase(std::string_view other) const;

    CString& Format(const char* format, ...) PRINTF_LIKE(2);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeUpperUTF8();
    CString& TrimLeft(std::string_view characters = WHITE_SPACE);
    CString& TrimRight(std::string_view characters = WHITE_SPACE);
    // Replaces every occurrence in one pass and gives their number.
    int Replace(std::string_view from, std::string_view to);

    CString& operator+=(std::string_view text) { return m_text += text, *this; }
    CString& operator+=(char c) { return m_text += c, *this; }

    template <TextLike T>
    bool operator==(const T& other) const {
        return View() == std::string_view(other);
    }
    template <TextLike T>
    std::strong_ordering operator<=>(const T& other) const {
        return View() <=> std::string_view(other);
    }

private:
    std::string m_text;
};

template <TextLike T>
CString operator+(const CString& left, const T& right) {
    return CString(left) += right;
}
template <TextLike T, class = std::enable_if_t<!std::is_same_v<T, CString>>>
CString operator+(const T& left, const CString& right) {
    return CString(std::string_view(left)) += right;
}
inline CString operator+(const CString& left, char right) { return CString(left) += right; }

CString FormatString(const char* format, ...) PRINTF_LIKE(1);
CString FormatStringV(const char* format, va_list arguments);
// Formats into a ring of VA_BUFFER_SIZE bytes that later calls write over: copy the text before it can be reused. A
// text longer than the ring is cut short.
inline constexpr size_t VA_BUFFER_SIZE = 32 * 1024;
char* va(const char* format, ...) PRINTF_LIKE(1);

constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
CString ToUpper(std::string_view text);
CString ToLower(std::string_view text);

int CompareNoCase(std::string_view left, std::string_view right);
bool EqualsNoCase(std::string_view left, std::string_view right);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

std::string_view Trimmed(std::string_view text, std::string_view characters = WHITE_SPACE);

// The next line of `rest` without its LF or CR LF; `rest` moves past it.
std::string_view TakeLine(std::string_view& rest);
// The next run of characters that are no separators, empty at the end; `rest` moves past it.
std::string_view TakeWord(std::string_view& rest, std::string_view separators = WHITE_SPACE);
// Empty fields are kept: "a,,b" has three.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Reads a leading number as strtol does (base 0 takes 0x and 0 prefixes), but wraps to 32 bits on every machine.
// ParseInt gives 0 where TryParseInt finds no digits.
bool TryParseInt(std::string_view text, int32_t& value, int base = 10);
int32_t ParseInt(std::string_view text, int base = 10);
// TryParseInt that moves `rest` past the number, if there is one.
bool TakeInt(std::string_view& rest, int32_t& value, int base = 10);

// Copies as much as fits into a buffer of `size` bytes, always with a terminator.
void CopyText(char* buffer, size_t size, std::string_view text);

// The code point at `position`, which moves past it. A malformed byte is given as it stands.
char32_t DecodeUtf8(std::string_view text, size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);

// For containers keyed by text that are searched with a view, without allocating.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return EqualsNoCase(left, right); }
};
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const { return CompareNoCase(left, right) < 0; }
};

template <>
struct std::hash<CString> : TextHash {};

// The text of a fixed-size field in a file or packet. A full field has no terminator.
template <size_t N>
struct FixedString {
    char chars[N] = {};

    constexpr FixedString() = default;
    template <TextLike T>
    constexpr FixedString(const T& text) {
        const std::string_view view = text;
        for (size_t i = 0; i < N && i < view.size() && view[i] != '\0'; ++i) chars[i] = view[i];
    }

    constexpr std::string_view View() const {
        const std::string_view whole(chars, N);
        return whole.substr(0, whole.find('\0'));
    }
    constexpr operator std::string_view() const { return View(); }
    constexpr bool IsEmpty() const { return chars[0] == '\0'; }
    template <TextLike T>
    constexpr bool operator==(const T& other) const {
        return View() == std::string_view(other);
    }

    static void Fields(auto& io, auto& self) { io(self.chars); }
};
