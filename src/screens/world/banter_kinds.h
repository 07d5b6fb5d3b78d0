// The campaign's interaction cells may offer several kinds of banter at once, each with the number of its line:
// "i2c3" offers the second insult and the third compliment.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "foundation/string.h"

struct BanterChoice {
    CString kind;
    int32_t variant = -1;  // which of the kind's lines, from 0; -1 lets the creature choose
};

// `percent` draws 0 to 99, and is asked only when the cell offers more than one kind. None: the draw fell on a kind
// that the cell does not offer.
std::optional<BanterChoice> ChooseCampaignBanter(std::string_view cell, const std::function<int32_t()>& percent);
