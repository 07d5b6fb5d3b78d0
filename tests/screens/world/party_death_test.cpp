// The party as a whole on the world screen: when it counts as lost, the sequence that the logic tick runs then up to
// the death panel, and the pick-party panel in which the player sends members away.
#include "world_fixture.h"

#include "net/messages/message_handler.h"
#include "net/messages/scene_messages.h"
#include "res/tlk_table.h"
#include "screens/front/load_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "support/engine_mode.h"
#include "support/screen.h"
#include "world/creature/stat_ids.h"
#include "world/rules/game_options.h"
#include "world/rules/game_save.h"
#include "world/script/action.h"

namespace {

void Kill(CGameSprite& creature) {
    creature.m_baseStats.m_generalState |= STATE_DEAD;
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
}

class ThePartyOnTheWorldScreen : public OnTheWorldScreen {
protected:
    ThePartyOnTheWorldScreen() {
        // The sample's village gives nobody back from death.
        area->m_header.flags = 0;
        Settle();
    }

    static uint32_t InputMode() { return Game().m_gameSave.m_mode; }
    static bool ClockRuns() { return Game().m_worldTime.m_bActive; }
    int32_t Id(const char* name) { return people[name]->GetId(); }
    // Somebody in the village who is not of the party.
    int32_t Neighbour() {
        for (const auto& [name, creature] : people)
            if (!Game().IsPartyMember(creature->GetId())) return creature->GetId();
        return NO_OBJECT;
    }
};

TEST_F(ThePartyOnTheWorldScreen, GoesOnWhileOneMemberCanStillAct) {
    EXPECT_EQ(world().CheckPartyValidity(), 1);
    Kill(*people["FIGHTER"]);
    Kill(*people["MAGE"]);
    EXPECT_EQ(world().CheckPartyValidity(), 1);

    CGameSprite& thief = *people["THIEF"];
    thief.m_derivedStats.m_generalState |= STATE_CHARMED;
    EXPECT_EQ(world().CheckPartyValidity(), 0);
    thief.m_derivedStats.m_generalState &= ~STATE_CHARMED;
    thief.m_presence.m_bActive = false;
    EXPECT_EQ(world().CheckPartyValidity(), 0);
    thief.m_presence.m_bActive = true;
    EXPECT_EQ(world().CheckPartyValidity(), 1);
    // A spell scene takes the last of them off the stage while it plays: the party is not lost for it.
    thief.m_presence.m_bRenderable = false;
    EXPECT_EQ(world().CheckPartyValidity(), 1);
    thief.m_presence.m_bRenderable = true;

    Game().m_party.members.clear();
    EXPECT_EQ(world().CheckPartyValidity(), 0);
}

TEST_F(ThePartyOnTheWorldScreen, ThatIsLostWatchesItsEndAndThenGetsTheDeathPanel) {
    for (const int32_t id : Game().m_party.members) Kill(*FindObject<CGameSprite>(id));
    world().AsynchronousUpdate(true);
    EXPECT_EQ(Game().m_scene.partyDeathTicks, 90);
    EXPECT_TRUE(Game().m_scene.terminationReadied);

    // From the next frame on the player only watches.
    game.Step(2);
    EXPECT_EQ(InputMode(), CGameSave::MODE_CUTSCENE);
    EXPECT_FALSE(world().m_panels.m_bDeathShown);

    // The sample has no death movie, so the panel follows the countdown at once.
    ASSERT_TRUE(game.StepUntil([] { return world().m_panels.m_bDeathShown; }, 100));
    // Shown now, and not only at the next switch to the screen.
    EXPECT_TRUE(uiIsMenuOnStack("WORLD_DEATH"));
    EXPECT_LE(Game().m_scene.partyDeathTicks, 0);
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::World));
    EXPECT_EQ(InputMode(), CGameSave::MODE_DEATH);
    EXPECT_TRUE(world().CheckIfPaused());
    EXPECT_FALSE(ClockRuns());
    // A death without a text of its own gives the menus none.
    EXPECT_EQ(LuaGetGlobal<double>("worldDeathStr", -1), -1);

    // The panel holds; the sequence is not readied again under it.
    game.Step(10);
    EXPECT_EQ(InputMode(), CGameSave::MODE_DEATH);
    EXPECT_LE(Game().m_scene.partyDeathTicks, 0);
}

TEST_F(ThePartyOnTheWorldScreen, InAnArenaGameNobodysDeathEndsIt) {
    Game().m_campaign.m_hostRuleFlag = true;
    Game().ReadyCharacterTerminationSequence();
    EXPECT_EQ(Game().m_scene.partyDeathTicks, 0);
    EXPECT_FALSE(Game().m_scene.terminationReadied);
}

TEST_F(ThePartyOnTheWorldScreen, HearsTheGameOverTextAndCanBeGivenTheWorldBack) {
    world().m_panels.m_nDeathStrRef = 1234;
    world().StartDeath();
    EXPECT_TRUE(world().m_panels.m_bDeathShown);
    EXPECT_EQ(LuaGetGlobal<double>("worldDeathStr", -1), 1234);
    EXPECT_FALSE(world().IsUIClear());

    world().StopDeath();
    EXPECT_FALSE(world().m_panels.m_bDeathShown);
    EXPECT_EQ(InputMode(), CGameSave::MODE_NORMAL);
    EXPECT_FALSE(world().CheckIfPaused());
    EXPECT_TRUE(ClockRuns());
}

TEST_F(ThePartyOnTheWorldScreen, LeavesTheDeathPanelForTheLoadScreenWithoutTheGame) {
    world().StartDeath();
    world().OnDeathLoad();
    EXPECT_FALSE(world().m_panels.m_bDeathShown);
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Load));
    EXPECT_EQ(g_pTavoshMivrel->GetEngineLoad()->m_nEngineState, CScreenLoad::MODE_IN_GAME);
    EXPECT_FALSE(Game().m_lifecycle.loaded);
}

TEST_F(ThePartyOnTheWorldScreen, QuitsToTheOpeningPageOfTheTitleWhileTheTutorialIsNotDone) {
    Game().GetOptions().m_nTutorialState = 0;
    world().StartDeath();
    world().OnDeathQuit();
    EXPECT_TRUE(g_pTavoshMivrel->IsActive(Screen::Start));
    EXPECT_EQ(g_pTavoshMivrel->GetEngineStart()->m_nEngineState, 3);
    EXPECT_FALSE(Game().m_lifecycle.loaded);
    EXPECT_EQ(InputMode(), CGameSave::MODE_NORMAL);
}

// ---- Pick party

TEST_F(ThePartyOnTheWorldScreen, OffersEveryoneButTheProtagonistHoweverManyWait) {
    // More than the panel was ever drawn for.
    std::vector<int32_t> waiting;
    for (int32_t id = 1000; id < 1012; ++id) waiting.push_back(id);
    Game().m_party.overflow = waiting;
    Game().m_party.overflowCount = 1;

    world().StartPickParty(true);
    EXPECT_TRUE(world().m_panels.m_bPickPartyShown);
    EXPECT_EQ(InputMode(), CGameSave::MODE_PICK_PARTY);
    EXPECT_TRUE(world().CheckIfPaused());
    const std::pair<int32_t, int32_t> rows[] = {{0, Id("MAGE")}, {1, Id("THIEF")}, {2, 1000},
                                                {13, 1011},      {14, NO_OBJECT},  {-1, NO_OBJECT}};
    for (auto [index, id] : rows) EXPECT_EQ(world().GetPickPartyCharacterId(index), id) << index;
    EXPECT_EQ(world().m_panels.m_nPickPartyCount, 14);
    EXPECT_EQ(world().GetPickPartyPortrait(2), "");  // no such creature

    // The list stays as it was built until the panel closes.
    Game().m_party.overflow.clear();
    world().ResetPickParty();
    EXPECT_EQ(world().GetPickPartyCharacterId(13), 1011);
}

TEST_F(ThePartyOnTheWorldScreen, SendsThePickedMemberAwayUntilEnoughHaveGone) {
    Game().m_party.overflow = {Neighbour()};
    Game().m_party.overflowCount = 1;
    world().StartPickParty(true);
    EXPECT_FALSE(world().IsPickPartyRemoveButtonClickable());
    EXPECT_FALSE(world().IsPickPartyDoneButtonClickable());

    // The same portrait twice leaves nobody chosen.
    world().OnPickPartyPortraitButtonClick(0);
    EXPECT_EQ(world().m_panels.m_nPickPartyRemoveId, Id("MAGE"));
    EXPECT_TRUE(world().IsPickPartyRemoveButtonClickable());
    world().OnPickPartyPortraitButtonClick(0);
    EXPECT_EQ(world().m_panels.m_nPickPartyRemoveId, NO_OBJECT);
    world().OnPickPartyPortraitButtonClick(7);
    EXPECT_EQ(world().m_panels.m_nPickPartyRemoveId, NO_OBJECT);

    world().OnPickPartyPortraitButtonClick(1);
    world().RemoveCharacterFromParty();
    EXPECT_EQ(Game().m_party.overflowCount, 0);
    EXPECT_TRUE(world().IsPickPartyDoneButtonClickable());
    EXPECT_EQ(world().GetPickPartyCharacterId(1), Game().m_party.overflow[0]);
    EXPECT_EQ(world().GetPickPartyCharacterId(2), NO_OBJECT);
    EXPECT_EQ(world().m_panels.m_nPickPartyCount, 2);
    EXPECT_EQ(world().m_panels.m_nPickPartyRemoveId, NO_OBJECT);

    // Never below none.
    world().OnPickPartyPortraitButtonClick(0);
    world().RemoveCharacterFromParty();
    EXPECT_EQ(Game().m_party.overflowCount, 0);

    world().OnPickPartyDoneButtonClick();
    EXPECT_FALSE(world().m_panels.m_bPickPartyShown);
    // The closed panel offers nobody until it is built again.
    EXPECT_EQ(world().m_panels.m_nPickPartyCount, -1);
    EXPECT_EQ(world().GetPickPartyCharacterId(0), NO_OBJECT);
    EXPECT_TRUE(ClockRuns());
    EXPECT_FALSE(world().CheckIfPaused());
    EXPECT_EQ(InputMode(), CGameSave::MODE_NORMAL);
}

// The sample's panel, worked as a player would: the elder asks to join a full party, and the thief stays behind.
TEST_F(ThePartyOnTheWorldScreen, TheSamplesPanelSendsTheChosenMemberAway) {
    Game().m_party.overflow = {Id("ELDER")};
    Game().m_party.overflowCount = 1;
    world().StartPickParty(true);
    game.Step(2);
    ASSERT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_PICKPARTY");
    EXPECT_EQ(Lua("pickPartyPortrait(2)"), "ELDERM");
    EXPECT_EQ(Lua("pickPartyShown(3)"), "false");
    EXPECT_EQ(Lua("Zorbelin_IsItemEnabled(Zorbelin_GetMenuItemByName('pickPartyDone'))"), "false");

    ClickMenuItem("pickParty1");
    game.Step(2);
    EXPECT_EQ(world().m_panels.m_nPickPartyRemoveId, Id("THIEF"));
    KeepPicture("pick_party_panel", game.App().GetVideoMode()->ReadScreen());
    ClickMenuItem("pickPartyRemove");
    game.Step(2);
    EXPECT_EQ(Game().m_party.overflowCount, 0);
    EXPECT_EQ(Lua("pickPartyId(1)"), std::to_string(Id("ELDER")));

    // The elder takes the place, or the world screen would ask again.
    Game().m_party.overflow.clear();
    ClickMenuItem("pickPartyDone");
    game.Step(2);
    EXPECT_FALSE(world().m_panels.m_bPickPartyShown);
    EXPECT_EQ(Lua("Zorbelin_GetCurrentScreenName()"), "WORLD_ACTIONBAR");
}

// Those who wait for a place open the panel by themselves, and it holds the player until as many have been sent away.
TEST_F(ThePartyOnTheWorldScreen, OpensForThoseWhoWaitAndCountsOneToLeaveForEach) {
    Game().m_party.overflow = {Id("ELDER"), Neighbour()};
    Game().m_party.overflowCount = 0;
    ASSERT_TRUE(ClockRuns());
    world().AsynchronousUpdate(true);
    ASSERT_TRUE(world().m_panels.m_bPickPartyShown);
    EXPECT_EQ(Game().m_party.overflowCount, 2);
    EXPECT_FALSE(world().IsPickPartyDoneButtonClickable());
    for (const int offered : {0, 0}) {
        world().OnPickPartyPortraitButtonClick(offered);
        world().RemoveCharacterFromParty();
    }
    EXPECT_EQ(Game().m_party.overflowCount, 0);
    EXPECT_TRUE(world().IsPickPartyDoneButtonClickable());

    // Those sent away have their turns to leave before the panel would ask again.
    world().OnPickPartyDoneButtonClick();
    world().AsynchronousUpdate(true);
    EXPECT_FALSE(world().m_panels.m_bPickPartyShown);
}

TEST_F(ThePartyOnTheWorldScreen, KeepsTheWorldStillWhenThePanelClosesTooSoon) {
    Game().m_party.overflowCount = 1;
    world().m_panels.m_bPausedBeforePickParty = false;
    world().StartPickParty(true);
    world().StopPickParty();
    EXPECT_FALSE(world().m_panels.m_bPickPartyShown);
    EXPECT_EQ(InputMode(), CGameSave::MODE_NORMAL);
    EXPECT_FALSE(ClockRuns());
    EXPECT_TRUE(world().CheckIfPaused());
}

// ---- Revival and portraits

TEST_F(ThePartyOnTheWorldScreen, WhereTheProtagonistRevivesTheLostPartyIsSentOnInsteadOfToThePanel) {
    area->m_header.flags = 0x10;
    CGameSprite& protagonist = *FindObject<CGameSprite>(Game().GetProtagonist());
    protagonist.m_queuedActions.clear();
    world().StartDeath();
    EXPECT_FALSE(world().m_panels.m_bDeathShown);
    EXPECT_TRUE(world().m_camera.m_bBlankWorld);
    EXPECT_EQ(Game().m_scene.revivalState, 1);
    EXPECT_TRUE(ClockRuns());
    // Each went to the head of the queue, so the last one runs first; the journey, which clears the queue as it
    // arrives, goes last.
    Messages().AsynchronousUpdate();
    std::vector<int16_t> queued;
    for (const CAIAction& action : protagonist.m_queuedActions) queued.push_back(action.m_nActionID);
    EXPECT_EQ(queued, (std::vector<int16_t>{CAIAction::SET_SPRITE_SEQUENCE, CAIAction::FADEFROMCOLOR,
                                            CAIAction::MOVEVIEWPOINT, CAIAction::LEAVEAREALUA}));
    // The fade back that those actions send lets the world be drawn again.
    CMessageFadeColor(false, 30, 0, 0, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_FALSE(world().m_camera.m_bBlankWorld);

    // A game-over text of its own makes it a death like any other.
    world().m_panels.m_nDeathStrRef = 77;
    world().StartDeath();
    EXPECT_TRUE(world().m_panels.m_bDeathShown);
    EXPECT_FALSE(ClockRuns());
}

TEST_F(ThePartyOnTheWorldScreen, SwapsPortraitsThoughInTheCampaignTheProtagonistKeepsTheFirst) {
    const int32_t fighter = Id("FIGHTER"), mage = Id("MAGE"), thief = Id("THIEF");
    world().SwapPortraits(0, 2);
    EXPECT_EQ(Game().m_party.members, (std::vector<int32_t>{thief, mage, fighter}));

    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Game().m_lifecycle.initialized = true;
    Options().m_bDisableDisplayText = 0;
    // In the campaign it floats over the protagonist and goes to the combat log.
    LuaRun("logged = '' function addCombatLogLine(line) logged = logged .. line end");
    TalkTable().m_override.Add(EngineString(1827), {"The protagonist leads"});
    world().SwapPortraits(2, 0);
    TalkTable().m_override.Remove(EngineString(1827));
    EXPECT_EQ(Game().m_party.members, (std::vector<int32_t>{thief, mage, fighter}));
    EXPECT_NE(LuaGetGlobal<CString>("logged").View().find("The protagonist leads"), std::string_view::npos);
    world().SwapPortraits(1, 2);
    EXPECT_EQ(Game().m_party.members, (std::vector<int32_t>{thief, fighter, mage}));
}

// No menu of the world screen opens its error panel; what it keeps and the pause it holds are still its own.
TEST_F(ThePartyOnTheWorldScreen, TheErrorPanelKeepsFourButtonTextsAndHoldsTheWorldWhileOpen) {
    world().SetErrorButtonText(0, 0xF00010);
    world().SetErrorButtonText(3, 0xF00013);
    for (const int32_t outside : {-1, 4, 19}) world().SetErrorButtonText(outside, 0xF00099);
    const std::pair<int32_t, uint32_t> kept[] = {
        {0, 0xF00010}, {1, 0}, {3, 0xF00013}, {-1, UINT32_MAX}, {4, UINT32_MAX}};
    for (auto [index, text] : kept) EXPECT_EQ(world().GetErrorButtonText(index), text) << index;

    world().StartError(12345);
    EXPECT_TRUE(world().CheckIfPaused());
    EXPECT_FALSE(ClockRuns());
    world().OnErrorButtonClick(0);
    EXPECT_TRUE(world().CheckIfPaused());
    world().StopError();
    EXPECT_FALSE(world().CheckIfPaused());
    EXPECT_TRUE(ClockRuns());
    EXPECT_EQ(InputMode(), CGameSave::MODE_NORMAL);
}

}  // namespace
