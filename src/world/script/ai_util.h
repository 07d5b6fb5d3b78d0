// Text routines shared by the script readers, the compiler and the decompiler, and two sums that scripts rely on.
// The views that they return point into the text that they were given.
#pragma once

#include <cstdint>
#include <string_view>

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
};
