// Keys that count by their first four letters, as numbers that a switch can tell apart.
#pragma once

#include <cstdint>
#include <string_view>

// The first character is the low byte. Bit 5 of each is cleared, which makes letters capitals.
constexpr uint32_t SWITCHSTRING(std::string_view text) {
    uint32_t packed = 0;
    for (size_t i = 0; i < sizeof packed && i < text.size(); ++i) packed |= (uint8_t(text[i]) & 0xDFu) << 8 * i;
    return packed;
}

static_assert(SWITCHSTRING("move_scale") == 0x45564F4D && SWITCHSTRING("Go") == 0x4F47 && SWITCHSTRING("") == 0);
