// A running game with a view to draw figures in, and files for them that are served as the tests ask.
#pragma once

#include <gtest/gtest.h>

#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "world/animation/animation_type.h"

using enum SpriteDirections::Direction;
using enum SpriteSequences::Sequence;

using AnimationPtr = std::unique_ptr<CGameAnimationType>;

// Rows of the gradient bitmap, each of one colour.
enum Dye : uint8_t { GREY, RED, GREEN, BLUE, YELLOW };
inline constexpr uint32_t DYES[] = {0x808080, 0x0000F0, 0x00C800, 0xF00000, 0x00F0F0};
inline constexpr ColorRangeValues AllIn(Dye dye) { return {dye, dye, dye, dye, dye, dye, dye}; }

inline constexpr AttackWeights MELEE = {1, 1, 1}, BOW = {0, 0, 0, 1}, SLING = {0, 0, 0, 0, 0, 1};
inline constexpr uint32_t TWO_HANDED = 0x2, LEFT_HAND = 0x80, OFF_HAND = 0x400;

class Studio : public testing::Test {
protected:
    static constexpr CPoint FEET{50, 50};
    static constexpr int FRAMES = 4;

    Studio();
    ~Studio() override { CGameAnimationType::MIRROR_BAM = false; }

    // Files of a hundred sequences. Every frame is 8 by 8 and stands to the right of the feet, its upper half in the
    // metal's ink and its lower half in the skin's.
    static void Serve(std::string_view names);
    // One file for each stem and ending.
    static void Serve(std::string_view stems, std::string_view endings);
    static void Describe(uint16_t id, std::string_view text);
    static void ServeWhitePalette(const CResRef& name);

    static AnimationPtr Make(uint16_t id, int16_t direction = DIR_S, Dye dye = GREY) {
        return CGameAnimationType::SetAnimationType(id, AllIn(dye), direction);
    }
    // The files of body, weapon, shield and helmet, and the body's BAM sequence: "MTROG14 40".
    static std::string Shown(const CGameAnimationType& animation);
    static int FrameOf(const CGameAnimationType& animation);

    // On black.
    void Draw(CGameAnimationType& animation, uint32_t light = RGB_WHITE, uint8_t transparency = 0);
    // Of what was drawn, counted from the feet.
    uint32_t Pixel(int x, int y) const;
    uint32_t Metal() const { return Pixel(4, -6); }
    uint32_t Skin() const { return Pixel(4, -2); }

    TestGame game;
    std::unique_ptr<CZorbelin> view;
};
