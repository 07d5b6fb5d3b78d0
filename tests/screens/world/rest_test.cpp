// The world screen's rest button and quick save in the village: a night or a save when the game allows one, and
// nothing at all when it does not.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/lua.h"
#include "screens/world/world_fixture.h"
#include "support/engine_mode.h"
#include "world/area/area_header.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

class WorldRest : public OnTheWorldScreen {
protected:
    WorldRest() {
        Options().m_bRestHealParty = 0;
        Game().m_lifecycle.initialized = true;
        Settle();
    }

    CGameSprite& Neighbour() {
        for (auto& [name, creature] : people) {
            if (!Game().IsPartyMember(creature->GetId())) return *creature;
        }
        throw std::runtime_error("the village has nobody but the party");
    }
    static uint32_t Now() { return Game().m_worldTime.m_gameTime; }
};

TEST_F(WorldRest, ANightHealsOneHitPointAndPassesEightHours) {
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_baseStats.m_hitPoints = 2;
    const uint32_t before = Now();
    world().OnRestButtonClick();
    EXPECT_EQ(Now(), before + CRuleTables::TIME_RESTING);
    EXPECT_EQ(fighter.m_baseStats.m_hitPoints, 3);
    EXPECT_FALSE(world().CheckIfPaused());
}

TEST_F(WorldRest, IsRefusedWithEnemiesNearOrWhereTheAreaForbidsIt) {
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_baseStats.m_hitPoints = 2;
    CGameSprite& neighbour = Neighbour();
    const CAIObjectType friendly = neighbour.GetAIType();
    const std::function<void(bool)> settings[] = {
        [&](bool on) {
            CAIObjectType type = friendly;
            type.m_nEA = on ? CAIObjectType::EA_ENEMY : friendly.m_nEA;
            neighbour.SetAIType(type);
            neighbour.m_nVisibleTimer = on ? 10 : 0;
        },
        [&](bool on) {
            if (on)
                area->m_header.flags |= AreaHeader::FLAG_NO_SAVING;
            else
                area->m_header.flags &= ~AreaHeader::FLAG_NO_SAVING;
        },
    };
    const uint32_t reasons[] = {0xF0037D, CZorGame::STRREF_CANNOT_SAVE_NOW};
    const uint32_t before = Now();
    for (size_t row = 0; row < std::size(settings); ++row) {
        settings[row](true);
        uint32_t reason = 0;
        EXPECT_FALSE(Game().CanRestParty(reason, 0)) << row;
        EXPECT_EQ(reason, reasons[row]) << row;
        world().OnRestButtonClick();
        EXPECT_EQ(Now(), before) << row;
        EXPECT_EQ(fighter.m_baseStats.m_hitPoints, 2) << row;
        settings[row](false);
    }
    uint32_t reason = 0;
    EXPECT_TRUE(Game().CanRestParty(reason, 0)) << "each refusal is lifted with its cause";
}

TEST_F(WorldRest, ARefusalInTheCampaignReachesOnlyTheBottomMessage) {
    ScopedEngineMode campaign(3);
    LuaRun("bottom = '' function showBottomMessage(text) bottom = text end "
           "worldMessageBoxText = '' worldMessageBoxLength = 0");
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_WATCHING;
    world().OnRestButtonClick();
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    EXPECT_EQ(LuaGetGlobal<CString>("bottom"), "You cannot rest during a conversation.");
    EXPECT_EQ(LuaGetGlobal<CString>("worldMessageBoxText"), "");
}

}  // namespace

namespace {

class QuickSave : public WorldRest {
protected:
    QuickSave() {
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        Game().m_lifecycle.saveName = "000000042-Before";
    }
    static CString Box() { return LuaGetGlobal<CString>("worldMessageBoxText"); }
    static CString SaveName() { return Game().m_lifecycle.saveName; }
    CGameSprite& Protagonist() { return *people["FIGHTER"]; }
    void SetStory(int32_t lady, int32_t visited) {
        CVariableHash& globals = Game().GetVariables();
        globals.GetKeyValue("Lady", 0);
        globals.GetKeyValue("AR1900_Visited", 0);
        globals.SetKeyValue("Lady", lady);
        globals.SetKeyValue("AR1900_Visited", visited);
    }
};

TEST_F(QuickSave, IsWrittenIntoTheQuickSlotAndSaysSoInGreen) {
    ASSERT_EQ(Protagonist().GetId(), Game().GetProtagonist());
    world().OnQuickSaveButtonClick(false);
    EXPECT_EQ(SaveName(), Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK, 1));
    EXPECT_NE(SaveName(), Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK_MHX, 1));
    EXPECT_TRUE(Game().SaveGameExists(SaveName(), 0));
    EXPECT_EQ(Box(), "^0xff0cff3fGame saved.^-");

    // The expansion keeps a quick slot of its own.
    Game().m_campaign.m_bExpansionPack = true;
    world().OnQuickSaveButtonClick(false);
    EXPECT_EQ(SaveName(), Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK_MHX, 1));
    EXPECT_TRUE(Game().SaveGameExists(SaveName(), 0));
    Game().m_campaign.m_bExpansionPack = false;
}

TEST_F(QuickSave, IsRefusedPastTheStoryLockButNotBeforeIt) {
    // lady, visited, saved
    const std::tuple<int32_t, int32_t, bool> cases[] = {{50, 1, false}, {49, 1, true}, {80, 2, true}};
    for (auto [lady, visited, saved] : cases) {
        Game().m_lifecycle.saveName = "000000042-Before";
        SetStory(lady, visited);
        world().OnQuickSaveButtonClick(false);
        EXPECT_EQ(SaveName() != "000000042-Before", saved) << lady << " " << visited;
    }
}

TEST_F(QuickSave, DoesNothingWhileTheAreaIsStillSettling) {
    area->m_input.m_nInputSettle = 3;
    world().OnQuickSaveButtonClick(false);
    EXPECT_EQ(SaveName(), "000000042-Before");
    EXPECT_FALSE(Game().SaveGameExists(Game().GetSaveGameName(CZorGame::SAVESLOT_QUICK, 1), 0));
    EXPECT_EQ(Box(), "") << "the only reason is the countdown, which has no text";
}

}  // namespace
