#include <gtest/gtest.h>

#include "res/tlk_table.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/area/search/search_request.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

TEST(Campaigns, ACampaignSwapsTablesAndBack) {
    TestGame game;
    game.AddResource("campaign.2da", "2DA V1.0\n*\nDESCRIPTION PDIALOG REPUTATION\nSEQUEL 1 PDIALOG2 *\n");
    game.AddResource("pdialog.2da", "2DA V1.0\n*\nPOST_DIALOG_FILE 25POST_DIALOG_FILE\nANN ANNP ANN25P\n");
    game.AddResource("pdialog2.2da", "2DA V1.0\n*\nPOST_DIALOG_FILE\nANN ANNLATER\n");
    game.AddResource("reputati.2da", "2DA V1.0\n0\n");
    game.Start();
    EXPECT_FALSE(Rules().SetCampaign("OTHER"));
    EXPECT_TRUE(Rules().SetCampaign("SEQUEL"));
    EXPECT_EQ(Rules().GetPostDialogFile("ANN"), "ANNLATER");
    EXPECT_EQ(Rules().Table(CRuleTables::REPUTATION_MOD).GetResRef().View(), "REPUTATI");
    Rules().UnsetCampaign();
    EXPECT_EQ(Rules().GetPostDialogFile("ANN"), "ANNP");
    Game().m_campaign.m_bExpansionPack = true;
    EXPECT_EQ(Rules().GetPostDialogFile("ANN"), "ANN25P");
}

TEST(Campaigns, AChapterFollowsItsSwitchesToItsLastColumn) {
    TestGame game;
    game.AddResource("chapter.2da",
                     "2DA V1.0\nDEFAULT\n0 1 2\nSWITCH DEFAULT REPUTATION\nDEFAULT 5\nGOOD_REPUTATION 0 6\n"
                     "BAD_REPUTATION 0 7\nGOOD_POWER NONE SUNNY\nBAD_POWER GRIM\n");
    game.Start();
    const ChapterText good = Rules().GetChapterText("CHAPTER", {.reputation = 10});
    EXPECT_EQ(good.pages, (std::vector<uint32_t>{5, 6, UINT32_MAX}));
    EXPECT_EQ(good.picture.View(), "SUNNY");
    EXPECT_EQ(Rules().GetChapterText("CHAPTER", {.reputation = 9}).pages.at(1), 7u);
    EXPECT_FALSE(Rules().GetChapterText("MISSING", {}).picture.IsValid());
    EXPECT_EQ(Rules().GetChapterSong("MISSING"), -1);
}

TEST(Presentation, UnsetFogCellsTakeTheirDefaults) {
    TestGame game;
    game.AddResource("fogarea.2da", "2DA V1.0\n-1\nOUTER_RED OUTER_GREEN OUTER_BLUE INNER_RED\nMOOR 1 2 259 4\n");
    game.Start();
    const FogAreaSettings fog = Rules().GetWedFogAreaSettings("MOOR");
    EXPECT_EQ(fog.outerColor, 0x030201u);
    EXPECT_EQ(fog.innerColor, 0xFFFFFFu);
    EXPECT_EQ(fog.contrast, 85);
    EXPECT_FLOAT_EQ(fog.alpha, 0.85f);
}

TEST(Presentation, MissingTablesGiveNothing) {
    TestGame game;
    game.Start();
    CString suffix;
    EXPECT_FALSE(Rules().SetCampaign("SEQUEL"));
    EXPECT_TRUE(Rules().GetChapterBMP("MISSING", {}).empty());
    EXPECT_EQ(Rules().GetNumLoadingHints(), 0);
    EXPECT_FALSE(Rules().GetSoundEnvironment("CAVE"));
    EXPECT_EQ(Rules().GetAreaCreatureNodeCount("CAVE"), CSearchRequest::MAXNODES);
    EXPECT_EQ(Rules().GetSummoningTable(-1).GetHeight(), 0);
    EXPECT_FALSE(Rules().GetCustomSound(suffix, 0));
    EXPECT_EQ(Rules().GetCharacterSound("default", 0, 1), CTlkTable::STRREF_NONE);
}

TEST(Presentation, VoicesAndSoundPresetsFollowTheirTables) {
    TestGame game;
    game.AddResource("gruffa.wav", "RIFF");
    AddRuleTable(game, CRuleTables::CHARACTER_SOUNDS, "MALE FEMALE\n0 10 20\n1 11 21", "-1");
    AddRuleTable(game, CRuleTables::CUSTOM_SOUND, "SUFFIX\n0 !a\n1 b", "*");
    AddRuleTable(game, CRuleTables::SOUND_ENVIRONMENT_RESREFS, "ENVIRONMENT\nCAVE ECHO\nHUT UNLISTED", "*");
    AddRuleTable(game, CRuleTables::SOUND_ENVIRONMENT_ENVIRONMENTS, "ENVIRONMENT VOLUME DECAY\nECHO 30 2.5 0.01", "*");
    game.Start();
    EXPECT_EQ(Rules().GetCharacterSound("Default", 1, 2), 21u);
    EXPECT_EQ(Rules().GetCharacterSound("MALE", 0, 2), 10u);
    EXPECT_EQ(Rules().GetCharacterSound("GRUFF", 0, 1), 0u);
    EXPECT_EQ(Rules().GetCharacterSound("GRUFF", 1, 1), CTlkTable::STRREF_NONE);

    EXPECT_FALSE(Rules().GetSoundEnvironment("HUT"));
    const auto preset = Rules().GetSoundEnvironment("CAVE");
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->environment, 25);
    EXPECT_FLOAT_EQ(preset->volume, 1);
    EXPECT_FLOAT_EQ(preset->decay, 0.1f);
}
