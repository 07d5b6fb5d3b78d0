#include <algorithm>
#include <utility>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "world/game/game.h"

namespace {

// The lines of the kinds that every character shares.
constexpr std::pair<int32_t, uint32_t> FEEDBACK_TEXTS[] = {
    {22, 0xF0006D}, {23, 0xF0006F}, {27, 0xF00057}, {28, 0xF00058}, {29, 0xF00059}, {30, 0xF0005A}, {31, 0xF0005B},
    {32, 0xF0008D}, {33, 0xF0008C}, {34, 0xF000C0}, {35, 0xF000C1}, {36, 0xF000BE}, {37, 0xF0007D}, {38, 0xF0007E},
    {39, 0xF0008B}, {40, 0xF00071}, {41, 0xF00072}, {42, 0xF00099}, {43, 0xF0009A}, {44, 0xF00098}, {45, 0xF0008A},
    {46, 0xF00064}, {47, 0xF00063}, {49, 0xF000A0}, {50, 0xF000A3}, {51, 0xF000A2}, {52, 0xF000A1}, {54, 0xF00084},
    {55, 0xF00083}, {57, 0xF00088}, {66, 0xF000A4},
};

}  // namespace

uint32_t CZorGame::GetFeedback(const CString& scriptName, int32_t kind) const {
    if (IsCampaignMode() && g_OVK) return g_OVK->GetFeedback(scriptName, kind);
    const auto* found = std::find_if(std::begin(FEEDBACK_TEXTS), std::end(FEEDBACK_TEXTS),
                                     [kind](const auto& entry) { return entry.first == kind; });
    return found == std::end(FEEDBACK_TEXTS) ? UINT32_MAX : found->second;
}
