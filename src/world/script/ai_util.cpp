#include "world/script/ai_util.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/files.h"
#include "foundation/random.h"

namespace {

constexpr size_t NOT_FOUND = std::string_view::npos;

bool IsInGrammar(char c) {
    constexpr std::string_view PUNCTUATION = "!\"#()*,-./[]_";
    return IsDigit(c) || (ToUpper(c) >= 'A' && ToUpper(c) <= 'Z') || PUNCTUATION.find(c) != NOT_FOUND;
}

}  // namespace

char CAIUtil::TakeConversion(std::string_view& format) {
    const size_t at = format.find('%');
    if (at == NOT_FOUND) return 0;
    // Length modifiers change nothing here: the field's own type gives the width.
    const size_t letter = format.find_first_not_of("hl", at + 1);
    if (letter == NOT_FOUND) return 0;
    const char conversion = format[letter];
    format.remove_prefix(letter + 1);
    return conversion;
}

bool CAIUtil::ScanNumber(std::string_view& text, char conversion, int32_t& value) {
    constexpr int DECIMAL = 10;
    constexpr int ANY_BASE = 0;
    if (conversion != 'd' && conversion != 'i') return false;
    return TakeInt(text, value, conversion == 'i' ? ANY_BASE : DECIMAL);
}

std::string_view CAIUtil::ReadTo(std::string_view& text, std::string_view marker, bool consume) {
    if (text.size() < marker.size()) return text;
    const size_t at = text.find(marker);
    if (at == NOT_FOUND) return {};
    const std::string_view before = text.substr(0, at);
    if (consume) text.remove_prefix(at + marker.size());
    return before;
}

std::string_view CAIUtil::ReadBetween(std::string_view& text, std::string_view marker) {
    const size_t open = text.find(marker);
    if (open == NOT_FOUND) return {};
    const std::string_view rest = text.substr(open + marker.size());
    const size_t close = rest.find(marker);
    if (close != NOT_FOUND) text = rest.substr(close + marker.size());
    return rest.substr(0, close);
}

std::string_view CAIUtil::ReadEnclosed(std::string_view& text, std::string_view marker) {
    const size_t sizeBefore = text.size();
    const std::string_view between = ReadBetween(text, marker);
    return text.size() < sizeBefore ? between : std::string_view();
}

std::string_view CAIUtil::ReadToChar(std::string_view text, char c) { return text.substr(0, text.find(c)); }

std::string_view CAIUtil::ReadAfterChar(std::string_view text, char c) {
    const size_t at = text.find(c);
    return at == NOT_FOUND ? std::string_view() : text.substr(at + 1);
}

CString CAIUtil::RemoveAllWS(std::string_view text) {
    CString kept;
    for (const char c : text.substr(0, text.find("//"))) {
        if (IsInGrammar(c)) kept += c;
    }
    return kept;
}

void CAIUtil::WriteString(CFile& file, std::string_view text) { file.Write(AsBytes(text)); }

bool CAIUtil::ReadLine(std::string_view& unread, CString& line) {
    line = ReadToChar(unread, '\n');
    const bool metLineFeed = line.View().size() < unread.size();
    unread = ReadAfterChar(unread, '\n');
    return metLineFeed;
}

CString CAIUtil::ReadBetweenFile(std::string_view& unread, std::string_view marker) {
    const size_t sizeBefore = unread.size();
    const std::string_view between = ReadBetween(unread, marker);
    if (unread.size() < sizeBefore) return CString(between) + marker;
    unread = {};
    return {};
}

int32_t CAIUtil::CountSquares(CPoint a, CPoint b) {
    const int64_t steps = std::max(std::abs(int64_t{a.x} - b.x), std::abs(int64_t{a.y} - b.y));
    return static_cast<int32_t>(std::min<int64_t>(steps, INT32_MAX));
}

int32_t CAIUtil::ExecuteIDSDiceRoll(uint32_t code) {
    const int32_t dice = code >> 12 & 0xF;
    const int32_t sides = code >> 4 & 0xFF;
    int32_t total = code & 0xF;
    for (int32_t die = 0; die < dice; ++die) total += (sides * Rand() >> 15) + 1;
    return total;
}
