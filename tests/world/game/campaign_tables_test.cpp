// Campaigns and the start tables, the player's key bindings, and what a host keeps for its next session.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/messages/message_handler.h"
#include "support/game/session.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/world_map.h"
#include "world/rules/world_map_file.h"

namespace {

class CampaignGames : public ObjectsTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::CAMPAIGN, R"(DESCRIPTION STARTARE WORLDMAP WORLDSCRIPT SAVE_DIR
                                                      VNQ 1234 VNQSTART VNQMAP * vnqsave
                                                      OLD 1235 * * * *
                                                      UP 1236 * * * ../up
                                                      WILD 1237 * * * s*ve)",
                     "*");
        m_game.AddResource("vnqmap.wmp", WriteWorldMaps(std::vector{CWorldMapData{.m_size = {640, 480}}}));
        AddRuleTable(m_game, CRuleTables::START_AREA_FILE, R"(VALUE
                                                             START_AREA AR0100)");
        m_game.AddResource("vnqstart.2da", RuleTableText(R"(VALUE
                                                            START_AREA AR0200
                                                            START_XP 3000000
                                                            START_MP_XP 1000
                                                            START_XP_CAP 3500000)")
                                               .View());
        m_game.AddResource("startpos.2da", RuleTableText(R"(1 2
                                                           START_XPOS 300 400
                                                           START_YPOS 310 410)")
                                               .View());
        m_game.AddResource("vnqparty.2da", RuleTableText(R"(CHAR
                                                           0 VNQHERO)")
                                               .View());
        ObjectsTest::SetUp();
    }
    void TearDown() override {
        CGameSprite::EXPERIENCE_STARTING25 = CGameSprite::DEFAULT_EXPERIENCE_STARTING25;
        CGameSprite::EXPERIENCE_CAP_TQ2 = CGameSprite::DEFAULT_EXPERIENCE_CAP_TQ2;
    }

    static CResRef StartArea() { return Rules().GetStartArea().area; }
};

TEST_F(CampaignGames, ACampaignBringsItsStartTableAndItsExperience) {
    CZorGame& game = Game();
    ASSERT_TRUE(game.SetCampaign("VNQ"));
    EXPECT_EQ(game.m_campaign.name, "VNQ");
    EXPECT_TRUE(game.m_campaign.active);
    EXPECT_EQ(StartArea(), CResRef("AR0200"));
    EXPECT_EQ(CGameSprite::EXPERIENCE_STARTING25, 3000000u);
    EXPECT_EQ(CGameSprite::EXPERIENCE_CAP_TQ2, 3500000u);

    // One that the table does not list leaves no campaign, and the engine's own values where the table has none.
    EXPECT_FALSE(game.SetCampaign("NOPE"));
    EXPECT_TRUE(game.m_campaign.name.IsEmpty());
    EXPECT_FALSE(game.m_campaign.active);
    EXPECT_EQ(StartArea(), CResRef("AR0100"));
    EXPECT_EQ(CGameSprite::EXPERIENCE_STARTING25, CGameSprite::DEFAULT_EXPERIENCE_STARTING25);
    EXPECT_EQ(CGameSprite::EXPERIENCE_CAP_TQ2, CGameSprite::DEFAULT_EXPERIENCE_CAP_TQ2);

    ASSERT_TRUE(game.SetCampaign("VNQ"));
    EXPECT_FALSE(game.SetCampaign(""));
    EXPECT_FALSE(game.m_campaign.active);
}

TEST_F(CampaignGames, ASessionTakesTheExperienceOfItsOwnRows) {
    PretendSession(0);
    Game().SetStartArea2DA("VNQSTART");
    EXPECT_EQ(CGameSprite::EXPERIENCE_STARTING25, 1000u);
    EXPECT_EQ(CGameSprite::EXPERIENCE_CAP_TQ2, CGameSprite::DEFAULT_EXPERIENCE_CAP_TQ2);
}

TEST_F(CampaignGames, TheStartPartyTableIsTheOneNamed) {
    Game().SetStartParty2DA("VNQPARTY");
    EXPECT_EQ(Rules().GetZQJStartPartyMember(0), CResRef("VNQHERO"));
}

TEST_F(CampaignGames, MovingToACampaignTakesItsWorldMapAndSendsThePartyToItsStart) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    ASSERT_TRUE(game.SetCampaign("VNQ"));
    game.MoveToCampaign("VNQ");
    EXPECT_EQ(game.GetWorldmapName(), CResRef("VNQMAP"));
    Messages().AsynchronousUpdate();
    const std::pair<CGameSprite*, CPoint> cases[] = {{&first, {300, 310}}, {&second, {400, 410}}};
    for (auto [member, point] : cases) {
        ASSERT_EQ(member->m_queuedActions.size(), 1u);
        const CAIAction& leave = member->m_queuedActions.front();
        EXPECT_EQ(leave.m_nActionID, CAIAction::LEAVEAREALUA);
        EXPECT_EQ(leave.m_sString1, "AR0200");
        EXPECT_EQ(leave.m_ptDest, point);
    }

    // A campaign without a world map of its own has the usual one; a party already at the start stays.
    game.SetCampaign("OLD");
    first.m_queuedActions.clear();
    game.MoveToCampaign("OLD");
    EXPECT_EQ(game.GetWorldMap().GetResRef(), CResRef("WORLDMAP"));
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(first.m_queuedActions.empty());
}

// A campaign's saves lie in a folder of its own, which its row must name as one plain name.
TEST_F(CampaignGames, ItsSavesGoWhereItsRowSaysAndItsWorldMapComesBack) {
    CZorGame& game = Game();
    game.NewGame(false, false);
    ASSERT_TRUE(game.SetCampaign("VNQ"));
    game.MoveToCampaign("VNQ");
    ASSERT_EQ(game.GetWorldMap().GetNumMaps(), 1u);
    EXPECT_EQ(game.GetDirSaveRoot(0), "home:/vnqsave");
    game.m_lifecycle.saveName = "000000001-At sea";
    ASSERT_TRUE(game.SaveGame(false, false, false, false));
    EXPECT_TRUE(FileExists("home:/vnqsave/000000001-At sea/TAVOSH.GAM"));

    game.GetWorldMap().SetResRef("ELSEWHER");
    ASSERT_TRUE(game.LoadGame(false, false));
    EXPECT_EQ(game.GetWorldMap().GetResRef(), CResRef("VNQMAP"));
    EXPECT_EQ(game.GetWorldMap().GetNumMaps(), 1u) << "the saved map, not an empty one";

    for (const char* campaign : {"OLD", "UP", "WILD"}) {
        ASSERT_TRUE(game.SetCampaign(campaign));
        EXPECT_TRUE(game.GetDirSaveRoot(0).IsEmpty()) << campaign;
        EXPECT_FALSE(game.SaveGame(false, false, false, false)) << campaign;
        EXPECT_FALSE(game.DeleteSaveGame("000000001-At sea")) << campaign;
    }
    EXPECT_TRUE(FileExists("home:/vnqsave/000000001-At sea/TAVOSH.GAM"));
}

// ---- Keys

class KeyMaps : public ObjectsTest {
protected:
    static const KeyMap& Map() { return Game().m_keyMap; }
};

TEST_F(KeyMaps, AKeyBelongsToOneBindingWithCtrlAndOneWithout) {
    CZorGame& game = Game();
    game.LoadKey('a', 3);
    game.LoadKey('a', 7, true);
    game.LoadKey('a', 5);
    EXPECT_EQ(Map().keys[3], 0);
    EXPECT_EQ(Map().keys[5], 'a');
    EXPECT_EQ(Map().keys[7], 'a');
    EXPECT_TRUE(Map().needsCtrl[7]);
    game.LoadKey('b', KeyMap::SIZE);
    game.LoadKey('b', -1);
    EXPECT_EQ(std::count(Map().keys.begin(), Map().keys.end(), 'b'), 0);
}

TEST_F(KeyMaps, TheScriptsLoaderReadsThemAgainOrLeavesThemAsTheyWere) {
    CZorGame& game = Game();
    game.LoadKey('z', 0);
    game.LoadKeymap();
    EXPECT_EQ(Map().keys[0], 'z') << "without a loader nothing changes";

    ASSERT_TRUE(LuaRun("function loadKeybindings() Zorbelin_SetKey(97, 4, 1) Zorbelin_SetKey(98, 5, 0) end"));
    game.LoadKeymap();
    EXPECT_EQ(Map().keys[0], 0);
    EXPECT_EQ(Map().keys[3], 'a');
    EXPECT_TRUE(Map().needsCtrl[3]);
    EXPECT_EQ(Map().keys[4], 'b');
    EXPECT_FALSE(Map().needsCtrl[4]);

    // They are read with the other options.
    game.LoadKey('z', 0);
    game.LoadOptions();
    EXPECT_EQ(Map().keys[0], 0);
    EXPECT_EQ(Map().keys[3], 'a');

    ASSERT_TRUE(LuaRun("function loadKeybindings() Zorbelin_SetKey(99, 1) error('no options') end"));
    game.LoadKeymap();
    EXPECT_EQ(Map().keys[3], 'a');
    EXPECT_EQ(Map().keys[0], 0);
}

// ---- The host's defaults

class SessionDefaults : public ObjectsTest {
protected:
    static CMultiplayerSettings& Settings() { return Game().GetMultiplayerSettings(); }
    static bool DefaultPermission(int id) {
        return Settings().GetPermission(CMultiplayerSettings::DEFAULT_LOCATION, id);
    }
};

TEST_F(SessionDefaults, TheHostKeepsItsPermissionsAndOptionsForTheNextSession) {
    PretendSession(0);
    CMultiplayerSettings& settings = Settings();
    settings.SetPermission(CMultiplayerSettings::DEFAULT_LOCATION, CGamePermission::PAUSING, true, false);
    settings.SetImportingCharacterOption(CMultiplayerSettings::IMPORT_STATISTICS);
    settings.SetRestrictStoreOption(true);
    Game().SaveMultiPlayerPermissions();
    EXPECT_EQ(TQGetPrivateProfileInt("Multiplayer", "Default Permissions", -1),
              (1 << CGamePermission::PAUSING) | (1 << CGamePermission::MODIFY_CHARS));

    settings.InitializeSettings();
    EXPECT_FALSE(DefaultPermission(CGamePermission::PAUSING));
    Game().LoadMultiPlayerPermissions();
    EXPECT_TRUE(DefaultPermission(CGamePermission::PAUSING));
    EXPECT_TRUE(DefaultPermission(CGamePermission::MODIFY_CHARS));
    EXPECT_FALSE(DefaultPermission(CGamePermission::DIALOG));
    EXPECT_EQ(settings.m_nImportingOption, CMultiplayerSettings::IMPORT_STATISTICS);
    EXPECT_TRUE(settings.m_bRestrictStore);

    // An import rule that no menu could give falls back to taking everything.
    TQWritePrivateProfileInt("Multiplayer", "Import Characters", 99);
    Game().LoadMultiPlayerPermissions();
    EXPECT_EQ(settings.m_nImportingOption, CMultiplayerSettings::IMPORT_ALL);
}

TEST_F(SessionDefaults, AClientTakesNothingFromItsOwnOptions) {
    PretendSession(1);
    TQWritePrivateProfileInt("Multiplayer", "Restrict Stores", 1);
    Game().LoadMultiPlayerPermissions();
    EXPECT_FALSE(Settings().m_bRestrictStore);
}

TEST_F(SessionDefaults, NewCharactersComeWhereThePartyStandsOrWhereTheTableSays) {
    PretendSession(0);
    ServeRuleTable("MPSTART", R"(VALUE
                                 START_AREA_MP AR0900
                                 START_XPOS_MP 50
                                 START_YPOS_MP 60)");
    Rules().LoadTable(CRuleTables::START_AREA_FILE, "MPSTART");
    Game().MultiplayerSetCharacterCreationLocation();
    EXPECT_EQ(Settings().m_sCreationArea, "AR0900");
    EXPECT_EQ(Settings().m_ptCreation, CPoint(50, 60));

    PlaceMember(0, {240, 250});
    Game().MultiplayerSetCharacterCreationLocation();
    EXPECT_EQ(Settings().m_sCreationArea, "AR0100");
    EXPECT_EQ(Settings().m_ptCreation, CPoint(240, 250));
}

}  // namespace
