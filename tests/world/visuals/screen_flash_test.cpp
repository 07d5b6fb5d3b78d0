#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_creature.h"
#include "video/vid_mode.h"
#include "world/rules/game_options.h"
#include "world/visuals/screen_flash.h"

namespace {

class ScreenFlash : public CreatureTest {
protected:
    // A party member who can stand an area's update.
    void SetUp() override {
        CreatureTest::SetUp();
        Game().m_lifecycle.initialized = true;
    }

    CGameSprite& AddMember() {
        CGameSprite& member = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC));
        Game().m_party.members.push_back(member.GetId());
        Game().m_party.characterSlots.at(0) = member.GetId();
        return member;
    }
    CZorbelin& View() { return m_area->GetView(); }
    CVidMode& Mode() { return *g_pTavoshMivrel->GetVideoMode(); }
};

TEST_F(ScreenFlash, TintReturnsTheLightExactly) {
    View().m_rgbDayNight = 0xC86464;
    const uint32_t light = View().UpdateLighting();
    CGameSprite& member = AddMember();
    // Down towards dark red by uneven steps, back and forth, until its end tick turns it home.
    Game().m_worldTime.m_gameTime = 100;
    View().m_pFlashTint =
        std::make_shared<CScreenRangeFlashTint>(&View(), RangeFlashType::Bounce, 5, light, 0x100020, light, -7, -11, -3,
                                                130, NO_OBJECT, NO_OBJECT, CScreenRangeFlashTint::EXEMPT_PARTY, false);
    EXPECT_FALSE(member.m_visuals.screenTint);

    bool differed = false;
    for (int tick = 0; tick < 200 && View().m_pFlashTint; ++tick) {
        ++Game().m_worldTime.m_gameTime;
        m_area->AIUpdate();
        differed = differed || Mode().GetGlobalTintColor() != light;
    }
    EXPECT_TRUE(differed);
    EXPECT_EQ(View().m_pFlashTint, nullptr);
    EXPECT_EQ(Mode().GetGlobalTintColor(), light);
    EXPECT_EQ(View().GetGlobalLighting(), light);
    EXPECT_TRUE(member.m_visuals.screenTint);
}

TEST_F(ScreenFlash, TintBrighterThanTheLightRestoresAtOnce) {
    CGameSprite& member = AddMember();
    View().m_rgbDayNight = 0x404040;
    CScreenRangeFlashTint flash(&View(), RangeFlashType::Bounce, 3, 0x404040, 0xFFFFFF, 0xFFFFFF, 5, 5, 5, 0,
                                member.GetId(), NO_OBJECT, CScreenRangeFlashTint::EXEMPT_FIRST, false);
    EXPECT_TRUE(flash.GetExempt().empty());
    EXPECT_EQ(flash.GetType(), RangeFlashType::Jump);
    EXPECT_EQ(flash.GetCyclesLeft(), 1u);
}

TEST_F(ScreenFlash, BouncingTintWithoutCyclesLastsUntilRestored) {
    CScreenRangeFlashTint flash(&View(), RangeFlashType::Bounce, 0, 0x808080, 0x202020, 0xFFFFFF, 1, 1, 1, 0, NO_OBJECT,
                                NO_OBJECT, 0, false);
    for (int tick = 0; tick < 50; ++tick) ASSERT_FALSE(flash.AIUpdate());
    flash.RestoreTint();
    int ticks = 0;
    while (!flash.AIUpdate() && ticks < 300) ++ticks;
    EXPECT_EQ(flash.GetCurrentColor(), flash.GetSavedLighting());
}

TEST_F(ScreenFlash, BrightnessAndGammaEndOnTheTickTheyPassTheirBound) {
    Options().m_nBrightnessCorrection = 3;
    // From 100 by -8 down to 20: ten steps reach 20, the eleventh would pass it.
    CScreenRangeFlashBrightness brightness(m_area, RangeFlashType::Jump, 1, 100, 20, 100, -8, {}, 0, 0, 0, 0);
    for (int tick = 1; tick <= 10; ++tick) {
        ASSERT_FALSE(brightness.AIUpdate()) << tick;
        EXPECT_EQ(Mode().m_brightness, 100 - 8 * tick);
    }
    EXPECT_TRUE(brightness.AIUpdate());
    EXPECT_EQ(Mode().m_brightness, 3);

    Game().m_worldTime.m_gameTime = 500;
    CScreenRangeFlashGamma gamma(&View(), RangeFlashType::Bounce, 100, 1.0f, 0.5f, 1.5f, 0.1f, 504, 0);
    for (int tick = 1; tick < 4; ++tick) {
        ++Game().m_worldTime.m_gameTime;
        ASSERT_FALSE(gamma.AIUpdate()) << tick;
    }
    ++Game().m_worldTime.m_gameTime;
    EXPECT_TRUE(gamma.AIUpdate());
}

TEST_F(ScreenFlash, TheAreaPutsTheNormalSettingsBack) {
    Options().m_nBrightnessCorrection = 2;
    Options().m_nGamma = 120;
    View().m_pFlashBrightness = std::make_shared<CScreenRangeFlashBrightness>(m_area, RangeFlashType::Jump, 1, 50, 40,
                                                                              60, 30, CResRef(), 0, 0, 0, 0);
    View().m_pFlashGamma =
        std::make_shared<CScreenRangeFlashGamma>(&View(), RangeFlashType::Jump, 1, 1.5f, 1.0f, 1.6f, 0.5f, 0, 0);
    m_area->AIUpdate();
    EXPECT_EQ(View().m_pFlashBrightness, nullptr);
    EXPECT_EQ(View().m_pFlashGamma, nullptr);
    EXPECT_EQ(Mode().m_brightness, 2);
    EXPECT_FLOAT_EQ(Mode().m_gamma, 1.2f);
}

TEST_F(ScreenFlash, BrightnessCutOffWalksBackToTheNormalValue) {
    Options().m_nBrightnessCorrection = 4;
    struct Case {
        const char* what;
        RangeFlashType type;
        uint32_t cycles;
        uint32_t endTick;
        std::vector<int> shown;  // the brightness after each tick, the last one's the normal value as it ends
    };
    // From 10 by 3 between 10 and 16. A bounce's two passes end at 10, away from 4, and walk home from there; the
    // end tick turns a long bounce home from where it stands.
    const Case cases[] = {
        {"its passes spent", RangeFlashType::Bounce, 2, 0, {13, 16, 16, 13, 10, 10, 7, 4, 4}},
        {"its end tick", RangeFlashType::Bounce, 50, 603, {13, 16, 16, 13, 10, 7, 4, 4}},
    };
    for (const Case& c : cases) {
        Game().m_worldTime.m_gameTime = 600;
        CScreenRangeFlashBrightness flash(m_area, c.type, c.cycles, 10, 10, 16, 3, {}, 0, 0, c.endTick, 0);
        std::vector<int> shown;
        bool ended = false;
        for (int tick = 0; tick < 20 && !ended; ++tick) {
            ++Game().m_worldTime.m_gameTime;
            ended = flash.AIUpdate();
            shown.push_back(Mode().m_brightness);
        }
        EXPECT_TRUE(ended) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

}  // namespace
