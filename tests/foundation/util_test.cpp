#include "foundation/util.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/random.h"

namespace {

TEST(Dice, StayInRangeWhateverTheLuck) {
    const std::tuple<int, int, std::set<int>> cases[] = {{4, 0, {0, 1, 2, 3}}, {4, 2, {2, 3}}, {4, -9, {0}},
                                                         {4, INT32_MAX, {3}},  {0, 5, {0}},    {-3, 0, {0}}};
    for (const auto& [range, luck, expected] : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(CUtil::UtilRandInt(range, luck));
        EXPECT_EQ(seen, expected) << range << ' ' << luck;
    }
}

TEST(Dice, RepeatWithTheSeed) {
    const auto draws = [](uint64_t seed) {
        SeedRandom(seed);
        return std::vector{Rand(), Rand(), Rand()};
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(BarrelShift, RotatesWithinTheWidth) {
    EXPECT_EQ(CUtil::BarrelShiftLeft(0x800001, 24, 1), 0x000003u);
    EXPECT_EQ(CUtil::BarrelShiftRight(0x000003, 24, 1), 0x800001u);
    EXPECT_EQ(CUtil::BarrelShiftLeft(0x80000000, 32, 4), 0x8u);
    EXPECT_EQ(CUtil::BarrelShiftLeft(5, 24, 24), 5u);
    EXPECT_EQ(CUtil::BarrelShiftRight(5, 24, 0), 5u);
}

}  // namespace
