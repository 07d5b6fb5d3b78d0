// The markers of the compiled script text. Each element stands between two copies of its marker; see docs/formats.md.
#pragma once

#include <string_view>

#include "foundation/log.h"
#include "world/script/ai_util.h"

namespace marker {

inline constexpr std::string_view SCRIPT = "SC\n";
inline constexpr std::string_view BLOCK = "CR\n";
inline constexpr std::string_view CONDITION = "CO\n";
inline constexpr std::string_view TRIGGER = "TR\n";
inline constexpr std::string_view RESPONSE_SET = "RS\n";
inline constexpr std::string_view RESPONSE = "RE\n";
inline constexpr std::string_view ACTION = "AC\n";
inline constexpr std::string_view OBJECT = "OB\n";
inline constexpr std::string_view QUOTE = "\"";

}  // namespace marker

// Visits the text of each element of one level. An element without its closing marker is dropped and ends the level.
void ForEachElement(std::string_view text, std::string_view marker, auto visit) {
    for (std::string_view body; !(body = CAIUtil::ReadEnclosed(text, marker)).empty();) visit(body);
    if (text.find(marker) != std::string_view::npos) Log("Compiled script has an unpaired %.2s marker", marker.data());
}
