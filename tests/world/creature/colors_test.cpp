#include <gtest/gtest.h>

#include <algorithm>

#include "res/dimm.h"
#include "support/damage.h"
#include "video/image.h"
#include "video/palette.h"
#include "world/creature/color_lists.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "writers/canvas.h"

TEST(CreatureColors, EffectsTravelAsTwelveBytesWithZeroPadding) {
    CColorEffects effects;
    EXPECT_TRUE(effects.Marshal().empty());
    effects.Unmarshal(Bytes{2, 17, 9, 9, 0x30, 0x20, 0x10, 0, 5, 9, 9, 9, 1, 1});
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], (CColorEffect{2, 17, 0x102030, 5}));
    EXPECT_EQ(effects.Marshal(), (Bytes{2, 17, 0, 0, 0x30, 0x20, 0x10, 0, 5, 0, 0, 0}));
}

TEST(CreatureColors, RangesAreAppendedInPairs) {
    CColorRanges ranges;
    ranges.push_back({6, 7});
    ranges.Unmarshal(Bytes{1, 50, 1, 60, 3});
    EXPECT_EQ(ranges.Marshal(), (Bytes{6, 7, 1, 50, 1, 60}));
}

TEST(CreatureColors, OnlyClothesSkinAndHairHaveAChoice) {
    std::vector<int> counts;
    for (int range = -1; range <= 7; ++range) counts.push_back(CGameSprite::GetColorCount(range));
    EXPECT_EQ(counts, (std::vector{-1, -1, 126, 126, 52, -1, -1, 32, -1}));
    EXPECT_EQ(std::ranges::count(CGameSprite::GetColorArray(CGameSprite::COLOR_SKIN), 89), 2);
}

TEST(CreatureColors, AStoredColourIsFoundAtItsFirstPositionInItsOwnTable) {
    CGameSprite creature;
    creature.m_baseStats.m_colors.fill(11);
    const auto skin = CGameSprite::GetColorArray(CGameSprite::COLOR_SKIN);
    EXPECT_EQ(creature.GetColorArrayIndex(CGameSprite::COLOR_SKIN), std::ranges::find(skin, 11) - skin.begin());
    for (int range : {-1, 4, 6, 7}) EXPECT_EQ(creature.GetColorArrayIndex(range), -1) << range;
}

// Hue in degrees as the colour screens order them, greys first; hues less than a degree apart count as one.
double HueOf(int32_t index) {
    const uint32_t color = CVidPalette::RANGE_COLORS[index];
    const double r = color & 0xFF, g = color >> 8 & 0xFF, b = color >> 16 & 0xFF;
    const double max = std::max({r, g, b}), d = max - std::min({r, g, b});
    if (d == 0) return 0;
    const double h = max == r ? (g - b) / d : max == g ? (b - r) / d + 2 : (r - g) / d + 4;
    return h < 0 ? 60 * h + 360 : 60 * h;
}

// Full colours round the circle, a sixth at a time: red, yellow, green, cyan, blue, magenta.
uint32_t RgbOfHue(int degrees) {
    const int rising = 255 * (degrees % 60) / 60, falling = 255 - rising;
    switch (degrees / 60) {
        case 0: return Rgb(255, rising, 0);
        case 1: return Rgb(falling, 255, 0);
        case 2: return Rgb(0, 255, rising);
        case 3: return Rgb(0, falling, 255);
        case 4: return Rgb(rising, 0, 255);
        default: return Rgb(255, 0, falling);
    }
}

TEST(CreatureColors, ASetUpGameOffersEachTableInTheOrderOfItsHues) {
    // Each row of the gradients a hue of its own, far from its neighbours'; the eighth row a grey.
    constexpr int ROWS = 256, GREY_ROW = 8;
    const Brush gradients = [](int, int row) { return row == GREY_ROW ? Rgb(90, 90, 90) : RgbOfHue(row * 47 % 360); };
    dimmServiceFromMemory(CVidPalette::GRADIENT_BITMAP, RES_BMP, EncodeBmp(Canvas(12, ROWS).Fill(gradients)));
    const int RANGES[] = {CGameSprite::COLOR_MAJOR, CGameSprite::COLOR_SKIN, CGameSprite::COLOR_HAIR};
    std::vector<std::vector<int32_t>> before;
    for (const int range : RANGES) {
        const auto colors = CGameSprite::GetColorArray(range);
        before.emplace_back(colors.begin(), colors.end());
    }

    const CZorGame game;
    for (size_t table = 0; table < std::size(RANGES); ++table) {
        const auto colors = CGameSprite::GetColorArray(RANGES[table]);
        for (size_t i = 1; i < colors.size(); ++i)
            EXPECT_GT(HueOf(colors[i]) - HueOf(colors[i - 1]), -1) << RANGES[table] << " at " << i;
        std::vector<int32_t> now(colors.begin(), colors.end());
        std::ranges::sort(now);
        std::ranges::sort(before[table]);
        EXPECT_EQ(now, before[table]) << RANGES[table] << ": the same colours, only reordered";
    }
    EXPECT_EQ(CGameSprite::GetColorArray(CGameSprite::COLOR_SKIN)[0], GREY_ROW) << "the grey goes first";
    dimmShutdown();
}

TEST(Damage, ColorLists) {
    ExpectSurvivesDamage(Bytes(36, 1), [](ByteSpan bytes) {
        CColorRanges ranges;
        CColorEffects effects;
        ranges.Unmarshal(bytes);
        effects.Unmarshal(bytes);
        return ranges.size() == bytes.size() / 2 && effects.size() == bytes.size() / 12;
    });
}
