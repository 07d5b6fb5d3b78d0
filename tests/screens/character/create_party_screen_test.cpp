// The party creation screen: what its menu is told of the six slots, the slot that a row's delete button empties, the
// protagonist that follows, and the record of a member shown over it.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"
#include "support/game/test_creature.h"
#include "ui/menu_stack.h"

namespace {

// A value of the interface scripts, by a Lua expression.
CString LuaValue(const char* expression) {
    LuaRun(FormatString("luaValue = tostring(%s)", expression).View());
    return LuaGetGlobal<CString>("luaValue");
}

class PartyCreation : public ObjectsTest {
protected:
    void SetUp() override {
        CString menus;
        for (const char* menu : {"IMPORTPARTY", "CHARACTER"})
            menus += FormatString("menu { name '%s' ignoreEsc label { area 0 0 10 10 } }\n", menu);
        m_game.AddResource("ui.menu", menus.View());
        // The start party names one member, for the third place; the others have none.
        m_game.AddResource("zqjparty.2da", "2DA V1.0\n*\n CHAR\n0 *\n1 *\n2 RECRUIT\n");
        CreatureFilePlan recruit = MakeCreaturePlan();
        recruit.soundSet[CZorGame::SOUND_BIOGRAPHY] = RECRUITS_BIOGRAPHY;
        m_game.AddResource("recruit.cre", WriteCreature(recruit));
        ObjectsTest::SetUp();
        // Slot 2 is filled before slot 0, so the portraits stand in another order than the slots.
        third = &Member(2, "Cora");
        first = &Member(0, "Arn");
        Game().SetProtagonist(third->GetId());
        Game().MakeCharacterProtagonist(third->GetId());
        LuaRun("partyImport = {}");
        g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&Screen());
        m_game.Step();
    }
    CGameSprite& Member(int slot, const char* name) {
        CGameSprite& member = PlaceMember(slot);
        member.m_name = name;
        member.m_baseStats.m_name = UINT32_MAX;
        member.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        return member;
    }
    static CScreenCreateParty& Screen() { return *g_pTavoshMivrel->GetEngineCreateParty(); }
    static CString Row(int slot, const char* field) {
        return LuaValue(FormatString("partyImport.character[%d].%s", slot, field).c_str());
    }

    static constexpr uint32_t RECRUITS_BIOGRAPHY = 4321;
    CGameSprite* first = nullptr;
    CGameSprite* third = nullptr;
};

TEST_F(PartyCreation, TheMenuIsToldOfEverySlotByItsPlace) {
    EXPECT_TRUE(uiIsMenuOnStack("IMPORTPARTY"));
    EXPECT_EQ(Row(1, "name"), CString("Arn"));
    EXPECT_EQ(Row(2, "name"), CString());
    EXPECT_EQ(Row(2, "portrait"), CString(CZorGame::SILHOUETTE_PORTRAIT_SM));
    EXPECT_EQ(Row(3, "name"), CString("Cora"));
    EXPECT_NE(Row(1, "createdelete"), Row(2, "createdelete"));
    EXPECT_TRUE(LuaGetGlobal<bool>("partyImport.playbuttonclickable"));
}

TEST_F(PartyCreation, DeleteEmptiesTheSlotThatTheRowShowsAndTheNextExportableMemberLeads) {
    const int32_t firstId = first->GetId();
    Screen().OnCreateDeleteButtonClick(2);
    EXPECT_EQ(Game().GetCharacterSlot(2), NO_OBJECT);
    EXPECT_EQ(Game().GetCharacterSlot(0), firstId) << "the slot of the row, not the portrait at that place";
    EXPECT_FALSE(FindObject<CGameSprite>(third->GetId()));
    EXPECT_EQ(Game().GetProtagonist(), firstId);
    EXPECT_EQ(Row(3, "name"), CString());
}

TEST_F(PartyCreation, WithNoExportableMemberLeftNobodyLeadsAndTheGameCannotBegin) {
    first->m_baseStats.m_flags &= ~CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    Screen().OnCreateDeleteButtonClick(2);
    EXPECT_FALSE(LuaGetGlobal<bool>("partyImport.playbuttonclickable"));
}

TEST_F(PartyCreation, ASlotOutsideTheSixIsIgnored) {
    for (const int32_t slot : {-1, 6, 99}) {
        Screen().OnCreateDeleteButtonClick(slot);
        Screen().OnPortraitButtonClick(slot);
    }
    EXPECT_EQ(Game().GetNumCharacters(), 2);
    EXPECT_FALSE(uiIsMenuOnStack("CHARACTER"));
}

TEST_F(PartyCreation, APortraitShowsThatMembersRecordOverTheScreen) {
    Screen().OnPortraitButtonClick(1);  // empty
    EXPECT_FALSE(uiIsMenuOnStack("CHARACTER"));
    Screen().OnPortraitButtonClick(2);
    EXPECT_EQ(LuaGetGlobal<int32_t>("currentID"), third->GetId());
    EXPECT_TRUE(uiIsMenuOnStack("CHARACTER"));
}

// The first portrait is the third slot's: the game begins with each member in its own slot, and with the hit points
// that it joined with.
TEST_F(PartyCreation, TheGameBeginsWithEachMemberInItsSlotAndTheLeadersHitPoints) {
    third->m_baseStats.m_hitPoints = third->m_baseStats.m_maxHitPoints = 37;
    CScreenCreateChar& creation = *g_pTavoshMivrel->GetEngineCreateChar();
    Screen().OnDoneButtonClick();
    creation.AcceptCharacter(3);
    EXPECT_EQ(Game().GetCharacterSlot(0), first->GetId());
    EXPECT_EQ(Game().GetCharacterSlot(2), third->GetId());
    EXPECT_EQ(Game().GetProtagonist(), third->GetId());
    EXPECT_EQ(third->m_baseStats.m_maxHitPoints, 37);
    EXPECT_EQ(third->m_baseStats.m_hitPoints, 37);
    EXPECT_EQ(creation.m_nImportedHitPoints, 0) << "the mark goes with the hand-over";
}

// Back takes the first portrait to creation's last step, in its own slot: accepted there, it begins a game alone.
TEST_F(PartyCreation, BackAcceptsTheFirstPortraitAloneAndKeepsIt) {
    CScreenCreateChar& creation = *g_pTavoshMivrel->GetEngineCreateChar();
    Screen().OnBackButtonClick();
    EXPECT_EQ(creation.m_nCharacterId, third->GetId());
    EXPECT_EQ(creation.m_nCharacterSlot, 2);
    EXPECT_EQ(creation.GetCurrentStep(), STEP_COMPLETE);
    const int32_t firstId = first->GetId();
    creation.AcceptCharacter(3);
    ASSERT_TRUE(FindObject<CGameSprite>(third->GetId())) << "the leader went with the others";
    EXPECT_EQ(Game().GetCharacterSlot(2), third->GetId());
    EXPECT_FALSE(FindObject(firstId));
    EXPECT_EQ(Game().GetNumCharacters(), 1);
}

// The start party's members come into the empty places, after the filled ones unless the first place is filled and
// only the places before a filled one are asked for; they join as the player's own, with their biographies.
TEST_F(PartyCreation, TheStartPartyFillsThePlacesBeforeTheFirstFilledOneOrEveryEmptyOne) {
    Screen().ImportFrom2DA(0);
    EXPECT_EQ(Game().GetNumCharacters(), 2) << "the first place is filled";
    Screen().ImportFrom2DA(1);
    ASSERT_EQ(Game().GetNumCharacters(), 3);
    const CGameSprite* recruit = FindObject<CGameSprite>(Game().GetCharacterId(2));
    ASSERT_TRUE(recruit);
    EXPECT_EQ(recruit->m_resRef, CResRef("RECRUIT"));
    EXPECT_EQ(recruit->GetAIType().m_nEA, CAIObjectType::EA_PC);
    EXPECT_EQ(recruit->m_startTypeAI.m_nEA, CAIObjectType::EA_PC);
    EXPECT_EQ(recruit->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY], RECRUITS_BIOGRAPHY);
    EXPECT_NE(recruit->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER, 0u);
    EXPECT_TRUE(recruit->m_stats.m_bInParty) << "its time with the party counts from now";
    EXPECT_EQ(Row(2, "createdelete"), Row(1, "createdelete")) << "its place's row shows it";
}

}  // namespace
