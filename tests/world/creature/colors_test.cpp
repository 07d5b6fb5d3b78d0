#include <gtest/gtest.h>

#include "support/damage.h"
#include "world/creature/color_lists.h"
#include "world/creature/sprite.h"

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

TEST(Damage, ColorLists) {
    ExpectSurvivesDamage(Bytes(36, 1), [](ByteSpan bytes) {
        CColorRanges ranges;
        CColorEffects effects;
        ranges.Unmarshal(bytes);
        effects.Unmarshal(bytes);
        return ranges.size() == bytes.size() / 2 && effects.size() == bytes.size() / 12;
    });
}
