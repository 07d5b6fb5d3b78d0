// Text routines shared by the script readers, the compiler and the decompiler, and two sums that scripts rely on.
// The views that they return point into the text that they were given.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "foundation/geometry.h"
#include "foundation/string.h"

class CFile;

class CAIUtil {
public:
    // What precedes the marker; empty when there is none. A text shorter than the marker is given whole.
    static std::string_view ReadTo(std::string_view& text, std::string_view marker, bool consume);
    // What lies between the next two markers; `text` moves past the second. With only one marker: all that follows
    // it, and `text` stays as it is, so a loop over this never ends. Loops use ReadEnclosed.
    static std::string_view ReadBetween(std::string_view& text, std::string_view marker);
    // The same, but empty unless both markers are there.
    static std::string_view ReadEnclosed(std::string_view& text, std::string_view marker);

    // Without the character: the whole text, and nothing.
    static std::string_view ReadToChar(std::string_view text, char c);
    static std::string_view ReadAfterChar(std::string_view text, char c);

    // Reads fields as a scan of the C library would with this format, without its undefined overflow: "%d" (also
    // "%hd", "%ld") a decimal number, "%i" a number with its base prefix, "%s" a word; each number is cut to its
    // field's width, and blanks between fields are skipped. The fields after the first that is missing keep their
    // values. Gives the text after the last field read.
    template <class... Fields>
    static std::string_view Scan(std::string_view text, std::string_view format, Fields&... fields);

    // Reduces a source line to the characters of the grammar, inside quotes too, and cuts off its comment.
    static CString RemoveAllWS(std::string_view text);

    static void WriteString(CFile& file, std::string_view text);
    // These two take the part of a file that is still unread. ReadLine is false when it met the end instead of a line
    // feed. ReadBetweenFile keeps the closing marker, and gives nothing when it meets the end.
    static bool ReadLine(std::string_view& unread, CString& line);
    static CString ReadBetweenFile(std::string_view& unread, std::string_view marker);

    // Steps from one cell to another, a diagonal step counting as one.
    static int32_t CountSquares(CPoint a, CPoint b);
    // 0xDSSB: D dice of SS sides, plus B.
    static int32_t ExecuteIDSDiceRoll(uint32_t code);

private:
    // The letter of the next conversion of a scan format, and the format after it; 0 past the last.
    static char TakeConversion(std::string_view& format);
    static bool ScanNumber(std::string_view& text, char conversion, int32_t& value);
};

template <class... Fields>
std::string_view CAIUtil::Scan(std::string_view text, std::string_view format, Fields&... fields) {
    const auto scanOne = [&]<class Field>(Field& field) {
        const char conversion = TakeConversion(format);
        if constexpr (std::is_same_v<Field, std::string_view>) {
            const std::string_view word = conversion == 's' ? TakeWord(text) : std::string_view();
            if (!word.empty()) field = word;
            return !word.empty();
        } else {
            int32_t value = 0;
            if (!ScanNumber(text, conversion, value)) return false;
            field = static_cast<Field>(value);
            return true;
        }
    };
    static_cast<void>((scanOne(fields) && ...));
    return text;
}
