// The campaign that a game plays.
#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

TEST(GameCampaign, IsRecordedOnlyWhenTheTablesAcceptItAndDroppedOtherwise) {
    TestGame game;
    game.AddResource("campaign.2da", "2DA V1.0\n*\nDESCRIPTION PDIALOG\nSEQUEL 1 PDIALOG2\n");
    game.AddResource("pdialog.2da", "2DA V1.0\n*\nPOST_DIALOG_FILE\nANN ANNP\n");
    game.AddResource("pdialog2.2da", "2DA V1.0\n*\nPOST_DIALOG_FILE\nANN ANNLATER\n");
    game.Start();

    EXPECT_TRUE(Game().SetCampaign("SEQUEL"));
    EXPECT_TRUE(Game().m_campaign.active);
    EXPECT_EQ(Game().m_campaign.name, "SEQUEL");
    EXPECT_EQ(Rules().GetPostDialogFile("ANN"), "ANNLATER");

    for (const char* refused : {"OTHER", ""}) {
        EXPECT_FALSE(Game().SetCampaign(refused)) << refused;
        EXPECT_FALSE(Game().m_campaign.active) << refused;
        EXPECT_TRUE(Game().m_campaign.name.IsEmpty()) << refused;
        EXPECT_EQ(Rules().GetPostDialogFile("ANN"), "ANNP") << refused;
    }
}
