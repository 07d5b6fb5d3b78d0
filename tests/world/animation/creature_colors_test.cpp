// What a creature's stored colours and its effects' colours do to its figure.
#include "studio.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

class ColoredCreature : public Studio {
protected:
    ColoredCreature() {
        Serve("CHMB1G1");
        creature.m_animation.Set(Make(0x5000));
    }
    void Draw() { Studio::Draw(*creature.m_animation.Get()); }

    CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
};

TEST_F(ColoredCreature, TheLastRangeWinsAndWithoutOneTheStoredColourComesBack) {
    creature.m_baseStats.m_colors = AllIn(GREEN);
    CColorRanges ranges;
    ranges.assign({{CVidPalette::RANGE_SKIN, BLUE}, {CVidPalette::RANGE_SKIN, RED}});
    ranges.Apply(&creature);
    Draw();
    EXPECT_TRUE(IsColor(Skin(), DYES[RED]));
    EXPECT_TRUE(IsColor(Metal(), DYES[GREEN]));

    CColorRanges().Apply(&creature);
    Draw();
    EXPECT_TRUE(IsColor(Skin(), DYES[GREEN]));
}

TEST_F(ColoredCreature, AListOfTintsReplacesTheOneBefore) {
    for (const uint8_t range : {CVidPalette::RANGE_SKIN, CVidPalette::RANGE_METAL}) {
        CColorEffects effects;
        effects.push_back({PaletteAffect::TINT, range, 0x00FF00});
        effects.Apply(&creature);
    }
    Draw();
    EXPECT_TRUE(IsColor(Skin(), DYES[GREY]));
    EXPECT_TRUE(IsColor(Metal(), 0x008000));
}

TEST_F(ColoredCreature, AChoiceIsClampedAndShownUnlessAnEffectHoldsItsRange) {
    // The studio's gradients have only a few rows, so the table offers those for the length of the test.
    int32_t& first = CGameSprite::SKIN_COLORS[0];
    int32_t& last = CGameSprite::SKIN_COLORS[51];
    const std::pair before(std::exchange(first, RED), std::exchange(last, BLUE));
    const uint8_t& stored = creature.m_baseStats.m_colors[CGameSprite::COLOR_SKIN];

    creature.SetColor(CGameSprite::COLOR_SKIN, -1);
    Draw();
    EXPECT_EQ(stored, RED);
    EXPECT_TRUE(IsColor(Skin(), DYES[RED]));

    creature.m_derivedStats.m_colorRanges.push_back({CGameSprite::COLOR_SKIN, RED});
    creature.SetColor(CGameSprite::COLOR_SKIN, 500);
    for (const int noChoice : {-1, 0, 7}) creature.SetColor(noChoice, 0);
    Draw();
    EXPECT_EQ(creature.m_baseStats.m_colors, (ColorRangeValues{0, 0, 0, BLUE}));
    EXPECT_TRUE(IsColor(Skin(), DYES[RED]));

    std::tie(first, last) = before;
}

}  // namespace
