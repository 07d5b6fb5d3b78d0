#include <gtest/gtest.h>

#include "foundation/random.h"
#include "support/game/test_objects.h"
#include "world/visuals/blood.h"

namespace {

class Blood : public ObjectsTest {};

TEST_F(Blood, BurstingBodySpraysDropsOfTwoColours) {
    const CBlood blood(m_area, {300, 300}, 40, 0, CBlood::EXPLODING_DEATH, 80);
    ASSERT_FALSE(blood.GetDrops().empty());
    for (const CParticle& drop : blood.GetDrops()) {
        EXPECT_TRUE(drop.m_color == CBlood::RGB_COLOR1 || drop.m_color == CBlood::RGB_COLOR2);
        EXPECT_EQ(drop.m_pos.x, 300 << 10);
        EXPECT_EQ(drop.m_pos.y, (300 << 12) / 3);
        // From a fifth of the body's height to four fifths of it.
        EXPECT_GE(drop.m_pos.z, 80 * 1024 / 5);
        EXPECT_LE(drop.m_pos.z, 80 * 8192 / 10);
    }
    EXPECT_TRUE(blood.HasParticles());
}

TEST_F(Blood, OtherKindsMakeNoSpray) {
    const CBlood blood(m_area, {300, 300}, 40, 0, CBlood::GUSH_HIGH, 80);
    EXPECT_FALSE(blood.HasParticles());
}

TEST_F(Blood, LandedDropsSplashAndTheSprayLastsAsLongAsItsSplashes) {
    CBlood blood(m_area, {300, 300}, 0, 4, CBlood::EXPLODING_DEATH, 0);
    ASSERT_FALSE(blood.GetDrops().empty());
    // From the ground, the first drop of the first burst, which has no speed, lands at once.
    EXPECT_TRUE(blood.AsynchronousUpdate());
    ASSERT_FALSE(blood.GetSplashes().empty());
    for (const CParticle& splash : blood.GetSplashes()) {
        EXPECT_EQ(splash.m_pos.z, 0);
        EXPECT_EQ(splash.m_trail, CBlood::SPLASH_LENGTH);
        EXPECT_GE(splash.m_velocity.z, 1024);
        EXPECT_LE(splash.m_velocity.z, 4096);
    }
    bool splashesAlone = false;
    for (int tick = 0; blood.AsynchronousUpdate(); ++tick) {
        ASSERT_LT(tick, 300);
        splashesAlone = splashesAlone || (blood.GetDrops().empty() && !blood.GetSplashes().empty());
    }
    EXPECT_TRUE(splashesAlone);
    EXPECT_FALSE(blood.HasParticles());
    EXPECT_EQ(blood.GetDirection(), 4);
}

}  // namespace
