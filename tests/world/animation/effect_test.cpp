// Effect animations.
#include "world/animation/types/effect.h"

#include "studio.h"

namespace {

using EffectAnimations = Studio;

TEST_F(EffectAnimations, ALimbFliesAboveItsShadow) {
    Serve("SPBLOOD SPSHADOW");
    CGameAnimationTypeEffect torso(0x0230, {}, DIR_S);
    EXPECT_EQ(torso.GetCell().m_nCurrentSequence, CGameAnimationTypeEffect::SEQ_TORSO_BAM);
    EXPECT_EQ(torso.SetSequence(SEQ_WALK), SEQ_READY);

    const AnimationDraw draw = torso.Place(FEET, -20);
    EXPECT_EQ(draw.rGCBounds, CRect(49, 21, 59, 51));
    Draw(*Make(0x0D00));
    torso.Render(*view, draw);
    EXPECT_NE(Pixel(4, -22), 0u);
    EXPECT_EQ(Pixel(4, -12), 0u);
    EXPECT_NE(Pixel(4, -2), 0u);
}

TEST_F(EffectAnimations, HailAppearsFallsBurstsAndIsGone) {
    Serve("SPICESTM");
    CGameAnimationTypeEffect hail(0x0610, {}, DIR_S);
    for (int frame = 0; frame < 1000 && !hail.IsRendered(); ++frame) hail.IncrementFrame();

    std::string story;
    for (int frame = 0; frame < 100 && hail.IsRendered(); ++frame, hail.IncrementFrame()) {
        const int height = FEET.y + 1 - hail.Place(FEET, 0).rGCBounds.bottom;
        story += FormatString("%d:%d ", hail.GetCell().m_nCurrentSequence, height / 20).str();
    }
    EXPECT_EQ(story, "0:10 0:10 0:10 0:10 1:10 1:9 1:8 1:7 1:6 1:5 1:4 1:3 1:2 1:1 2:0 2:0 2:0 2:0 ");
}

TEST_F(EffectAnimations, ThoseThatComeAndGoKeepDoingSo) {
    Serve("STNKCLDD SPHORPUF SPWRDFLD SPENTAAI SPHLYSM3 ISTORMA");
    for (const uint16_t id : {0x0510, 0x0520, 0x0A10, 0x0A11, 0x0A12, 0x0A23, 0x0F00, 0x0F11}) {
        CGameAnimationTypeEffect effect(id, {}, DIR_S);
        int changes = 0;
        for (int frame = 0; frame < 20000 && changes < 4; ++frame) {
            const bool before = effect.IsRendered();
            effect.IncrementFrame();
            changes += effect.IsRendered() != before;
        }
        EXPECT_EQ(changes, 4) << std::hex << id;
    }
}

TEST_F(EffectAnimations, AStormInStagesGoesOnToItsLastSequenceAndStaysThere) {
    Serve("ISTORMA");
    CGameAnimationTypeEffect storm(0x0F01, {}, DIR_S);
    std::string story;
    for (int frame = 0; frame < 500; ++frame, storm.IncrementFrame()) {
        if (frame % 100 == 0) story += std::to_string(storm.GetCell().m_nCurrentSequence) + " ";
    }
    EXPECT_EQ(story, "0 25 50 75 99 ");
    EXPECT_TRUE(storm.IsRendered());
}

TEST_F(EffectAnimations, ATranslucentOneIsHalfSeenAtBestAndGoneAtTheMost) {
    Serve("SPSMPUFF WEBENTH");
    Draw(*Make(0x0800));
    const uint32_t solid = Metal() & 0xFF;
    ASSERT_GT(solid, 100u);

    const AnimationPtr puff = Make(0x0300);
    Draw(*puff);
    EXPECT_NEAR(double(Metal() & 0xFF), solid / 2.0, solid / 10.0);
    Draw(*puff, RGB_WHITE, 255);
    EXPECT_EQ(Metal(), 0u);
}

TEST_F(EffectAnimations, ADescribedOneTurnsButHasNoShadow) {
    Serve("MINE OTHER SPSHADOW");
    Describe(0x0000, "[general]\n[effect]\nresref=MINE\nshadow=SPSHADOW");
    CGameAnimationTypeEffect effect(0x0000, {}, DIR_E);
    EXPECT_EQ(effect.Place(FEET, -20).rFx.Height(), 10);
    effect.OverrideAnimation("OTHER", false);
    EXPECT_EQ(effect.GetAnimationResRef(0), "OTHER");
    EXPECT_EQ(effect.GetCell().m_nCurrentSequence, 4);
}

}  // namespace
