#include <gtest/gtest.h>

#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/stat_ids.h"
#include "world/dialog/dialog_sprite.h"
#include "world/rules/game_save.h"

namespace {

using A = CAIAction;
using S = CGameSprite;

class CreatureActions : public ObjectsTest {
protected:
    // A dead or sleeping creature may still shout, and leave by its script.
    void SetUp() override {
        m_game.AddResource("actsleep.ids", "IDS V1.0\n106 Shout\n110 LeaveAreaLUA\n");
        ObjectsTest::SetUp();
    }

    // The action is the current one, and the queue holds the others in order.
    CGameSprite& Acting(const CAIAction& action, std::initializer_list<CAIAction> queued = {}) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.SetCurrAction(action);
        for (const CAIAction& next : queued) creature.InsertAction(next);
        return creature;
    }
};

TEST_F(CreatureActions, TheFewLineActionsAnswerAsTheyShould) {
    const std::pair<int16_t, int16_t> cases[] = {
        {A::BACKUP, S::ACTION_NORMAL},
        {A::FINDTRACKS, S::ACTION_NORMAL},
        {A::BACKSTAB, S::ACTION_NORMAL},
        {A::LAYHANDS, S::ACTION_DONE},
        {A::GETITEM, S::ACTION_DONE},
        {A::ACTIONOVERRIDE, S::ACTION_DONE},
        {A::CUTSCENEID, S::ACTION_DONE},
        {A::WAITINLINE, S::ACTION_INTERRUPTABLE},
        {A::WAITFORVOICE, S::ACTION_DONE},
        {A::CHANGECOLOR, S::ACTION_DONE},
        // Not the creature's own, and unknown to the base.
        {2, S::ACTION_ERROR},
        {472, S::ACTION_ERROR},
    };
    for (auto [id, result] : cases) {
        CGameSprite& creature = Acting(MakeAction(id));
        EXPECT_EQ(creature.ExecuteAction(), result) << id;
        EXPECT_EQ(creature.m_nActionResult, result) << id;
        EXPECT_FALSE(creature.m_bActionFlag);
    }
}

TEST_F(CreatureActions, AColourRangeOfSevenIsAnErrorAndTheKeepBitDoesNothing) {
    const std::pair<int32_t, int16_t> cases[] = {{7, S::ACTION_ERROR}, {0x4007, S::ACTION_DONE}, {3, S::ACTION_DONE}};
    for (auto [range, result] : cases) {
        EXPECT_EQ(Acting(MakeAction(A::CHANGECOLOR, range, 40)).ExecuteAction(), result) << range;
    }
}

TEST_F(CreatureActions, BreakInstantsGivesWayToTheNextActionInTheSameStep) {
    CGameSprite& creature = Acting(MakeAction(A::BREAKINSTANTS), {MakeAction(A::BACKUP)});
    EXPECT_EQ(creature.ExecuteAction(), S::ACTION_NORMAL);
    EXPECT_TRUE(creature.m_curAction.OfType(A::BACKUP));
    EXPECT_TRUE(creature.m_queuedActions.empty());
}

TEST_F(CreatureActions, AnEndedActionMakesWayAndAnIdleOneForgetsItsTargets) {
    CGameSprite& creature = Acting(MakeAction(A::CONTINUE), {MakeAction(A::BACKUP)});
    creature.DoAction(false);
    EXPECT_TRUE(creature.m_curAction.OfType(A::BACKUP));
    EXPECT_EQ(creature.m_nActionTicks, 0);
    creature.DoAction(false);
    EXPECT_EQ(creature.m_nActionTicks, 1);

    creature.m_action.lastTargets = {4, 5, 6};
    creature.SetCurrAction(MakeAction(A::CONTINUE));
    creature.DoAction(false);
    EXPECT_TRUE(creature.IsIdle());
    EXPECT_EQ(creature.m_action.lastTargets, (std::array<int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(creature.m_action.lastNonAttackAction, A::CONTINUE);
}

TEST_F(CreatureActions, ANewResponseReplacesAnInterruptableActionUnlessTheCreatureForbidsIt) {
    struct Case {
        bool requested, fileForbids, scriptForbids, replaced;
    };
    const Case cases[] = {{false, false, false, false},
                          {true, false, false, true},
                          {true, true, false, false},
                          // The script's own flag lifts the file's.
                          {true, true, true, true}};
    for (const Case& c : cases) {
        CGameSprite& creature = Acting(MakeAction(A::WAITINLINE), {MakeAction(A::BACKUP)});
        creature.m_bInterruptRequested = c.requested;
        if (c.fileForbids) creature.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_NO_INTERRUPT;
        creature.m_bNoInterrupt = c.scriptForbids;
        creature.DoAction(false);
        EXPECT_EQ(creature.m_curAction.OfType(A::BACKUP), c.replaced) << c.requested << c.fileForbids;
        EXPECT_FALSE(c.replaced && creature.m_bInterruptRequested);
    }
}

TEST_F(CreatureActions, TheDeadAndTheSleepingRunOnlyWhatTheirListAllows) {
    const std::tuple<uint32_t, int16_t, bool> cases[] = {{STATE_DEAD, A::BACKUP, false},
                                                         {STATE_SLEEPING, A::BACKUP, false},
                                                         {0, A::BACKUP, true},
                                                         {STATE_DEAD, A::SHOUT, true}};
    for (auto [state, id, runs] : cases) {
        CGameSprite& creature = Acting(MakeAction(id));
        creature.m_derivedStats.m_generalState = state;
        const uint32_t started = creature.m_nActionsStarted;
        creature.DoAction(false);
        EXPECT_EQ(creature.m_nActionTicks + creature.m_nActionsStarted - started, runs ? 1u : 0u) << state << " " << id;
    }
}

// A scripted exit with no destination ends at once when it runs, so the action still current shows it did not.
TEST_F(CreatureActions, InASessionOnlyTheSleepingDoNotLeaveByScript) {
    const std::tuple<uint32_t, bool, bool> cases[] = {
        {0, true, true}, {STATE_SLEEPING, false, true}, {STATE_SLEEPING, true, false}, {STATE_DEAD, true, false}};
    for (auto [state, session, runs] : cases) {
        CGameSprite& creature = Acting(MakeAction(A::LEAVEAREALUA));
        creature.m_derivedStats.m_generalState = state;
        Network().m_bSessionOpen = session;
        creature.DoAction(false);
        EXPECT_EQ(creature.m_curAction.OfType(A::LEAVEAREALUA), !runs) << state << " " << session;
    }
}

TEST_F(CreatureActions, TheRoundAndTheSwingsRoundRestWhenTheyAreFull) {
    CGameSprite& creature = Acting(MakeAction(A::BACKUP));
    creature.m_action.roundTicks = 99;
    creature.m_swing.frame = CGameAnimationType::ROUND_LENGTH - 1;
    creature.DoAction(false);
    EXPECT_EQ(creature.m_action.roundTicks, SpriteActionState::ROUND_RESTING);
    EXPECT_EQ(creature.m_swing.frame, SpriteSwing::NO_ROUND);

    // A blow still under way holds the round open.
    creature.m_action.roundTicks = 99;
    creature.m_action.roundInProgress = true;
    creature.DoAction(false);
    EXPECT_EQ(creature.m_action.roundTicks, 100);
}

TEST_F(CreatureActions, IdleStepsAreCountedAndANewActionStartsAfresh) {
    CGameSprite& creature = Acting(MakeAction(A::NO_ACTION));
    creature.DoAction(false);
    creature.DoAction(false);
    EXPECT_EQ(creature.m_action.idleTicks, 2);

    creature.m_action.chaseTicks = 40;
    creature.m_action.noAreaTicks = 140;
    creature.SetCurrAction(MakeAction(A::BACKUP));
    EXPECT_EQ(creature.m_action.idleTicks, 0);
    EXPECT_EQ(creature.m_action.chaseTicks, 0);
    EXPECT_EQ(creature.m_action.noAreaTicks, 0);
}

TEST_F(CreatureActions, TheMarkerShowsTheLastOfAChainOfMoves) {
    const CAIAction toA(A::MOVETOPOINT, {10, 20}, 0, 0);
    const CAIAction toB(A::MOVETOPOINT, {30, 40}, 0, 0);
    const CAIAction guard(A::PROTECTPOINT, {50, 60}, 0, 0);
    struct Case {
        CAIAction current;
        std::vector<CAIAction> queued;
        CPoint shown;
    };
    const Case cases[] = {
        {toA, {}, {10, 20}},
        {toA, {MakeAction(A::SMALLWAIT), toB}, {30, 40}},
        {toA, {MakeAction(A::BACKUP), toB}, {10, 20}},
        {MakeAction(A::FACE), {guard}, {50, 60}},
        {MakeAction(A::SMALLWAIT), {}, {-1, -1}},
        {MakeAction(A::BACKUP), {toB}, {-1, -1}},
    };
    for (const Case& c : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        for (const CAIAction& next : c.queued) creature.InsertAction(next);
        creature.SetCurrAction(c.current);
        EXPECT_EQ(creature.m_action.targetPoint, c.shown) << c.current.m_nActionID;
    }
}

TEST_F(CreatureActions, OnlyAConversationAboutToStartIsDropped) {
    CGameSprite& talker = Acting(MakeAction(A::STARTDIALOGNOSET));
    EXPECT_EQ(talker.ClearDialogActions(), 1);
    EXPECT_TRUE(talker.IsIdle());

    CGameSprite& walker = Acting(MakeAction(A::BACKUP));
    EXPECT_EQ(walker.ClearDialogActions(), 0);
    EXPECT_TRUE(walker.m_curAction.OfType(A::BACKUP));
}

TEST_F(CreatureActions, ATravelCutShortGivesBackTheInputAndTheFade) {
    CGameSprite& creature = Acting(MakeAction(A::LEAVEAREANAME));
    creature.m_nActionResult = S::ACTION_NORMAL;
    Game().m_gameSave.SetInputMode(0x1016E);
    Game().m_travel.fadePending = true;
    Game().m_travel.fadeOwnerId = creature.GetId();
    creature.SetCurrAction(MakeAction(A::BACKUP));
    EXPECT_EQ(Game().m_gameSave.m_mode, static_cast<uint32_t>(-1));
    EXPECT_FALSE(Game().m_travel.fadePending);
    EXPECT_EQ(Game().m_travel.fadeOwnerId, NO_OBJECT);
}

TEST_F(CreatureActions, MoraleAndGoldStayInTheirBounds) {
    const std::tuple<int16_t, int32_t, int32_t> morale[] = {{A::MORALEAISET, 7, S::MORALEAI_COCKY},
                                                            {A::MORALEAISET, 0, S::MORALEAI_PANIC},
                                                            {A::MORALEAIINC, -1, 2},
                                                            {A::MORALEAIINC, 1, 4}};
    for (auto [id, value, level] : morale) {
        CGameSprite& creature = Acting(MakeAction(id, value));
        creature.m_update.moraleAILevel = 3;
        creature.ExecuteAction();
        EXPECT_EQ(creature.m_update.moraleAILevel, level) << id << " " << value;
    }

    // 0 takes all of it; a negative amount gives, but never past the largest purse.
    const std::tuple<uint32_t, int32_t, uint32_t> gold[] = {
        {50, 20, 30}, {50, 80, 0}, {50, 0, 0}, {50, -20, 70}, {UINT32_MAX - 5, -10, UINT32_MAX}};
    for (auto [had, taken, left] : gold) {
        CGameSprite& creature = Acting(MakeAction(A::DESTROYOWNGOLD, taken));
        creature.m_baseStats.m_gold = had;
        creature.ExecuteAction();
        EXPECT_EQ(creature.m_baseStats.m_gold, left) << taken;
        EXPECT_EQ(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_GOLD), static_cast<int32_t>(left));
    }
}

TEST_F(CreatureActions, SettingInterruptsWritesTheFileFlag) {
    CGameSprite& creature = Acting(MakeAction(A::SETINTERRUPT, 0));
    creature.ExecuteAction();
    EXPECT_TRUE(creature.m_baseStats.m_flags & CCreatureFileHeader::FLAG_NO_INTERRUPT);
    creature.SetCurrAction(MakeAction(A::SETINTERRUPT, 1));
    creature.ExecuteAction();
    EXPECT_FALSE(creature.m_baseStats.m_flags & CCreatureFileHeader::FLAG_NO_INTERRUPT);
}

TEST_F(CreatureActions, TheSavedLocationIsWhereItStandsAndHowItFaces) {
    CGameSprite& creature = Acting(MakeAction(A::SAVEOWNLOCATION));
    creature.m_pose.m_nDirection = 6;
    EXPECT_EQ(creature.ExecuteAction(), S::ACTION_DONE);
    EXPECT_EQ(creature.m_action.savedLocation, (CPoint{100, 100}));
    EXPECT_EQ(creature.m_action.savedFacing, 6);
}

// Reputation is kept in tenths, from 10 to 200; the standing is its whole points, at most 9.
TEST_F(CreatureActions, TheReputationGrowsByThePartysStandingUpToNine) {
    const std::pair<int16_t, int16_t> cases[] = {{10, 11}, {59, 64}, {95, 104}, {120, 129}, {196, 200}};
    for (const int16_t id : {A::REPUTATIONBYSTANDING, A::REPUTATIONBYSTANDINGALTERNATE}) {
        for (auto [before, after] : cases) {
            Game().m_party.reputation = before;
            EXPECT_EQ(Acting(MakeAction(id)).ExecuteAction(), S::ACTION_DONE);
            EXPECT_EQ(Game().m_party.reputation, after) << id << " " << before;
        }
    }
}

class CampaignCreatureActions : public CreatureActions {
protected:
    void SetUp() override {
        m_game.SetEngineMode(3);
        CreatureActions::SetUp();
    }
};

TEST_F(CampaignCreatureActions, RunningAwayStaysInTheArea) {
    const std::pair<int16_t, int16_t> cases[] = {{A::RUNAWAYFROM, A::RUNAWAYFROMNOLEAVEAREA},
                                                 {A::RUNAWAYFROMNOINTERRUPT, A::RUNAWAYFROMNOINTERRUPTNOLEAVEAREA}};
    for (auto [id, campaignId] : cases) {
        CGameSprite& creature = Acting(MakeAction(id));
        creature.ExecuteAction();
        EXPECT_EQ(creature.m_curAction.m_nActionID, campaignId) << id;
    }
}

TEST_F(CampaignCreatureActions, TheDeadRunTheInstantActionsInsteadOfTheirList) {
    const std::pair<int16_t, bool> cases[] = {{A::CONTINUE, true}, {A::SHOUT, false}};
    for (auto [id, runs] : cases) {
        CGameSprite& creature = Acting(MakeAction(id), {MakeAction(A::BACKUP)});
        creature.m_derivedStats.m_generalState = STATE_DEAD;
        creature.DoAction(false);
        EXPECT_EQ(creature.m_curAction.OfType(A::BACKUP), runs) << id;
    }
}

// While the death movie is readied, an area that a creature leaves by script is left for good.
TEST_F(CampaignCreatureActions, AScriptedExitAfterTheDeathMovieIsReadiedLeavesTheAreaForGood) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CGameArea* here = creature.GetArea();
    ASSERT_NE(here, nullptr);
    CScreenWorld& world = *m_game.App().GetEngineWorld();
    const CResRef elsewhere("ELSEWHER");
    creature.LeaveAreaLUA(elsewhere, {40, 40}, 0, {}, true);
    EXPECT_FALSE(here->m_bPartyLeft);
    world.m_pending.m_bGameOverPending = true;
    creature.LeaveAreaLUA(here->m_resRef, {40, 40}, 0, {}, true);
    EXPECT_FALSE(here->m_bPartyLeft) << "a jump inside the area leaves nothing";
    creature.LeaveAreaLUA(elsewhere, {40, 40}, 0, {}, true);
    EXPECT_TRUE(here->m_bPartyLeft);
    world.m_pending.m_bGameOverPending = false;
}

// With the world paused, those in the conversation still take a step of what they do; the others wait.
TEST_F(CampaignCreatureActions, InAPausedWorldOnlyThoseInTheConversationAct) {
    CGameSprite& talker = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CGameSprite& bystander = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    WorldScreen().m_pDialog->AddParticipant(talker.GetId());
    Game().m_worldTime.m_bActive = false;
    for (CGameSprite* creature : {&talker, &bystander}) {
        creature->SetCurrAction(MakeAction(A::BACKUP));
        creature->ProcessAI();
    }
    EXPECT_EQ(talker.m_nActionTicks, 1);
    EXPECT_EQ(bystander.m_nActionTicks, 0);
    Game().m_worldTime.m_bActive = true;
}

}  // namespace
