// The start screen's continue: the last save of the kind of game being played, and whether it loads.
#include <gtest/gtest.h>

#include "foundation/options.h"
#include "screens/front/save_screen.h"
#include "screens/front/start_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"

namespace {

constexpr int32_t SCREEN_STAYS = 2;

class StartScreenContinue : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        PlaceMember(0);
        LuaRun("function popupInfo(text) end");
    }
    static void Remember(std::string_view save) { TQWritePrivateProfileString("Game Options", "Last Save", save); }

    CScreenStart start;
};

TEST_F(StartScreenContinue, FailsWithoutARememberedSaveOrWhenItIsGone) {
    CScreenSave& save = *g_pTavoshMivrel->GetEngineSave();
    save.StartSave(SCREEN_STAYS);
    ASSERT_TRUE(save.SaveGame(0, "Kept"));
    Game().FinishPendingSave();

    Remember("");
    EXPECT_FALSE(start.HasGameToContinue());
    EXPECT_FALSE(start.OnContinueGame());

    Remember("000000009-Gone");
    EXPECT_FALSE(start.HasGameToContinue());
    EXPECT_FALSE(start.OnContinueGame());

    Remember("000000001-Kept");
    EXPECT_TRUE(start.HasGameToContinue());

    start.ClearSaveGameName();
    EXPECT_EQ(TQGetPrivateProfileString("Game Options", "Last Save"), "");
}

TEST_F(StartScreenContinue, TheKeyFollowsTheCampaignThenTheModeAndFlavour) {
    CampaignState& campaign = Game().m_campaign;
    const struct {
        int mode;
        bool expansion, bonus;
        const char* key;
    } cases[] = {
        {0, false, false, "Last Save"},    {0, false, true, "Last Save ZQJ"},  {1, true, true, "Last Save MHX"},
        {1, false, true, "Last Save ZQJ"}, {1, false, false, "Last Save KRL"}, {2, false, true, "Last Save DVL"},
        {2, true, false, "Last Save UZM"}, {3, true, false, "Last Save"},
    };
    for (const auto& c : cases) {
        const ScopedEngineMode mode(c.mode);
        campaign.m_bExpansionPack = c.expansion;
        campaign.m_bonusCampaign = c.bonus;
        EXPECT_EQ(CScreenStart::GetContinueSaveGameName(), c.key) << c.mode << c.expansion << c.bonus;
    }
    campaign.active = true;
    campaign.name = "VNQ";
    EXPECT_EQ(CScreenStart::GetContinueSaveGameName(), "Last Save VNQ");
}

}  // namespace
