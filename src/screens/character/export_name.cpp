#include "screens/character/export_name.h"

#include <algorithm>

namespace {

constexpr size_t EXPORT_NAME_LENGTH = 8;
constexpr std::string_view FORBIDDEN = ".?:<>|*/\\\"";
constexpr std::string_view DEVICE_NAMES[] = {"aux", "con", "prn"};

}  // namespace

CString MakeExportName(std::string_view typed) {
    std::string name(Trimmed(typed).substr(0, EXPORT_NAME_LENGTH));
    std::ranges::replace_if(
        name, [](char c) { return FORBIDDEN.find(c) != std::string_view::npos; }, '_');
    if (std::ranges::any_of(DEVICE_NAMES, [&](std::string_view device) { return EqualsNoCase(name, device); }))
        name += '_';
    return CString(std::move(name));
}
