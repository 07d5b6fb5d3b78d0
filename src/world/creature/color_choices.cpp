// The colours that the character screens offer for clothes, skin and hair.
#include <algorithm>

#include "net/messages/appearance_messages.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"

// A few colours stand twice. The menus count on the lengths.
int32_t CGameSprite::CLOTH_COLORS[] = {
    21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  42,
    43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  63,  64,
    65,  66,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 116, 117, 118, 119, 120,
    121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 63,  66,  137, 138, 139, 140, 141,
    142, 143, 144, 145, 146, 150, 151, 175, 176, 183, 184, 185, 186, 187, 188, 190, 191, 192, 195, 196, 197,
    198, 199, 107, 8,   41,  86,  136, 87,  80,  19,  112, 67,  169, 182, 70,  79,  83,  172, 153, 105, 174,
};
int32_t CGameSprite::SKIN_COLORS[] = {
    8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  83,  84,  85,  86, 87,
    88,  89,  90,  105, 106, 107, 108, 109, 112, 113, 114, 152, 153, 154, 155, 156, 89, 11,
    159, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 172, 173, 174, 189, 157,
};
int32_t CGameSprite::HAIR_COLORS[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   79,  80,  81,  82,  110, 111, 147, 148,
    149, 150, 151, 160, 171, 177, 178, 179, 180, 181, 182, 193, 194, 98,  99,  107,
};

std::span<const int32_t> CGameSprite::GetColorArray(int range) {
    switch (range) {
        case COLOR_MINOR:
        case COLOR_MAJOR: return CLOTH_COLORS;
        case COLOR_SKIN: return SKIN_COLORS;
        case COLOR_HAIR: return HAIR_COLORS;
        default: return {};
    }
}

int CGameSprite::GetColorCount(int range) {
    const auto colors = GetColorArray(range);
    return colors.empty() ? -1 : static_cast<int>(colors.size());
}

int CGameSprite::GetColorArrayIndex(int range) const {
    const auto colors = GetColorArray(range);
    if (colors.empty()) return -1;
    const auto found = std::ranges::find(colors, m_baseStats.m_colors[range]);
    return found != colors.end() ? static_cast<int>(found - colors.begin()) : -1;
}

void CGameSprite::SetColor(int range, int choice) {
    const auto colors = GetColorArray(range);
    if (colors.empty()) return;
    const auto color = static_cast<uint8_t>(colors[std::clamp(choice, 0, GetColorCount(range) - 1)]);
    m_baseStats.m_colors[range] = color;

    const auto bodyRange = static_cast<uint8_t>(CGameAnimationType::RANGE_BODY | range);
    const bool shown = GetActiveStats().GetFalseColor(bodyRange) == CDerivedStats::NO_FALSE_COLOR;
    if (shown && m_animation) m_animation->SetColorRange(bodyRange, color);

    PostMessage(CMessageColorChange(m_baseStats.m_colors, shown, GetId(), GetId()));
    UpdateLuaStats();
}
