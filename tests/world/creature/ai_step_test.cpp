#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "screens/ingame/inventory_screen.h"
#include "support/game/test_objects.h"
#include "world/area/area.h"
#include "world/creature/file/creature_file.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/spell.h"
#include "world/rules/variable_hash.h"
#include "writers/item_writers.h"

namespace {

class AIStep : public ObjectsTest {
protected:
    // Steps a creature in a running world, as its update does.
    static void Step(CGameSprite& creature, int ticks = 1) {
        for (int n = 0; n < ticks; ++n) creature.ProcessAI();
    }
};

TEST_F(AIStep, APartyMemberOfAGoodSideIsThePlayersAgain) {
    const std::pair<uint8_t, uint8_t> cases[] = {{CAIObjectType::EA_ALLY, CAIObjectType::EA_PC},
                                                 {CAIObjectType::EA_GOODCUTOFF, CAIObjectType::EA_PC},
                                                 {CAIObjectType::EA_NOTGOOD, CAIObjectType::EA_NOTGOOD},
                                                 {CAIObjectType::EA_ENEMY, CAIObjectType::EA_ENEMY}};
    CGameSprite& member = PlaceMember(0);
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_ALLY);
    stranger.m_liveTypeAI = stranger.m_startTypeAI = stranger.GetAIType();
    for (auto [given, expected] : cases) {
        CAIObjectType type = member.GetAIType();
        type.m_nEA = given;
        member.SetAIType(type);
        member.m_liveTypeAI.m_nEA = member.m_startTypeAI.m_nEA = given;
        Step(member);
        EXPECT_EQ(member.GetAIType().m_nEA, expected) << int(given);
        EXPECT_EQ(member.m_liveTypeAI.m_nEA, expected) << int(given);
        EXPECT_EQ(member.m_startTypeAI.m_nEA, expected) << int(given);
    }
    Step(stranger);
    EXPECT_EQ(stranger.GetAIType().m_nEA, CAIObjectType::EA_ALLY);
}

// An instant action that a dead creature may not run stays current; the step ends instead of offering it again.
TEST_F(AIStep, ADeadCreatureKeepsAnInstantActionItMayNotRunAndTheStepEnds) {
    CGameSprite& inArea = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CGameSprite& nowhere = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    nowhere.RemoveFromArea();
    for (CGameSprite* creature : {&inArea, &nowhere}) {
        creature->m_baseStats.m_generalState |= STATE_DEAD;
        creature->m_derivedStats.m_generalState |= STATE_DEAD;
        creature->SetCurrAction(MakeAction(CAIAction::CONTINUE));
        Step(*creature, 3);
        EXPECT_TRUE(creature->m_curAction.OfType(CAIAction::CONTINUE));
        creature->ResolveInstants(false);
        EXPECT_TRUE(creature->m_curAction.OfType(CAIAction::CONTINUE));
    }
}

TEST_F(AIStep, OnlyACreatureWithItsAIOffThinksWhileItIsAway) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_bForceScriptPass = false;
    creature.m_presence.m_bActive = false;  // away by the hour, its AI on: nothing at all
    Step(creature, 32);
    EXPECT_EQ(creature.m_nAITick, 0u);
    EXPECT_EQ(creature.m_nScriptPasses, 0);

    creature.m_presence.m_bActiveAI = false;  // AI off: its scripts every sixteen ticks
    Step(creature, 32);
    EXPECT_EQ(creature.m_nAITick, 32u);
    EXPECT_EQ(creature.m_nScriptPasses, 2);
}

// Off the screen and busy, a creature passes over its scripts up to fifteen times in a row, unless triggers have come;
// a charmed one passes over five in any case. A pass that runs clears the count.
TEST_F(AIStep, ABusyCreatureOffTheScreenPassesOverItsScriptsAWhile) {
    struct Case {
        const char* name;
        bool busy;
        bool charmed;
        bool newTrigger;
        int skipped;  // passes in a row before one runs
    };
    const Case cases[] = {
        {"busy", true, false, false, 15},
        {"told something", true, false, true, 0},
        {"idle", false, false, false, 0},
        {"charmed", false, true, false, 5},
    };
    for (const Case& test : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {5000, 5000});
        if (test.charmed) creature.m_derivedStats.m_generalState |= STATE_CHARMED;
        creature.m_nSkippedPasses = 0;  // a new creature starts at a random count
        creature.m_nScriptPasses = 0;
        for (int pass = 0; pass <= test.skipped; ++pass) {
            if (test.busy) creature.SetCurrAction(MakeAction(CAIAction::BACKUP));
            creature.m_bNewTrigger = test.newTrigger;
            creature.m_bForceScriptPass = true;
            creature.MainActionPicking();
            const bool ran = pass == test.skipped;
            EXPECT_EQ(creature.m_nSkippedPasses, ran ? 0 : pass + 1) << test.name << " " << pass;
            EXPECT_EQ(creature.m_bNewTrigger, test.newTrigger && !ran) << test.name << " " << pass;
        }
        EXPECT_EQ(creature.m_nScriptPasses, test.skipped + 1) << test.name;
    }
}

// The first step of a party member in the expansion trades the old abilities for their new forms, one for one; the
// protagonist has its own and, once it is given, the pocket plane's.
TEST_F(AIStep, TheFirstStepOfAPartyMemberRenewsItsAbilitiesForTheExpansion) {
    for (const char* name : {"SPIN101", "SPIN103", "SPIN105", "SPIN200", "SPIN203", "SPIN649", "SPIN822"}) {
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = SpellHeader::TYPE_INNATE, .level = 1}));
    }
    const auto count = [](const CGameSprite& creature, const char* name) {
        return std::ranges::count_if(creature.m_spellBook.innate[0].memorized,
                                     [&](const auto& copy) { return copy.m_spell == CResRef(name); });
    };
    Game().m_campaign.m_bExpansionPack = true;
    CGameSprite& protagonist = PlaceMember(0);
    CGameSprite& companion = PlaceMember(1);
    for (const char* old : {"SPIN101", "SPIN101", "SPIN103", "SPIN105"}) {
        protagonist.AddSpecialAbility(old, false);
        companion.AddSpecialAbility(old, false);
    }
    Game().GetVariables().SetKeyValue("GavePocketPlane", 1);
    Step(protagonist);
    Step(companion);

    const std::tuple<const char*, int, int> expected[] = {
        {"SPIN101", 0, 0}, {"SPIN200", 0, 2}, {"SPIN103", 0, 1}, {"SPIN105", 0, 0},
        {"SPIN203", 0, 1}, {"SPIN822", 1, 0}, {"SPIN649", 1, 0},
    };
    for (auto [name, ofProtagonist, ofCompanion] : expected) {
        EXPECT_EQ(count(protagonist, name), ofProtagonist) << name;
        EXPECT_EQ(count(companion, name), ofCompanion) << name;
    }
    Game().m_campaign.m_bExpansionPack = false;
}

// Actions that end let the instant one behind them run at once; the first that is not instant waits for its tick.
TEST_F(AIStep, InstantActionsChainWithinATick) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.SetCurrAction(MakeAction(CAIAction::CONTINUE));
    creature.InsertAction(MakeAction(CAIAction::SETINTERRUPT, 1));
    creature.InsertAction(MakeAction(CAIAction::MOVETOPOINT));
    creature.InsertAction(MakeAction(CAIAction::CONTINUE));
    creature.ResolveInstants(false);
    EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::MOVETOPOINT));
    EXPECT_EQ(creature.m_nActionTicks, 0);
    ASSERT_EQ(creature.m_queuedActions.size(), 1u);
    EXPECT_TRUE(creature.m_queuedActions.front().OfType(CAIAction::CONTINUE));
}

// The action behind instants that end waits for the next step whether they end in the step's action loop or in its
// script pass, so that a response does not run one way or the other by the tick on which the creature's id falls.
TEST_F(AIStep, TheActionBehindInstantsWaitsForTheNextStepAfterAScriptPassToo) {
    for (const bool pass : {false, true}) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.SetCurrAction(MakeAction(CAIAction::CONTINUE));
        creature.InsertAction(MakeAction(CAIAction::BACKUP));
        // Its own tick in sixteen, on which its scripts pass, is then fifteen steps away.
        creature.m_nAITick = static_cast<uint32_t>(creature.GetId()) % CGameAIBase::REACTION_RATE;
        creature.m_bForceScriptPass = pass;
        creature.m_bNewTrigger = pass;  // so that the pass is not passed over off the screen
        Step(creature);
        EXPECT_EQ(creature.m_nScriptPasses > 0, pass);
        EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::BACKUP)) << pass;
        EXPECT_EQ(creature.m_nActionTicks, 0) << pass;
        Step(creature);
        EXPECT_EQ(creature.m_nActionTicks, 1) << pass;
    }
}

// Rounds follow the speed counter: hasted it gains on every even tick, slowed it takes two at a time but never skips
// the creature's own round tick.
TEST_F(AIStep, TheSpeedCounterRunsAtTheCreaturesPace) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const int32_t own = creature.GetId() % 100;
    struct Case {
        uint32_t state;
        int32_t start;  // from the creature's own round tick
        int ticks;
        int32_t gained;
    };
    const Case cases[] = {
        {0, 10, 6, 6},
        {STATE_HASTED, 10, 6, 3},  // ticks 2, 4 and 6
        {STATE_SLOWED, 10, 3, 6},
        {STATE_SLOWED, -1, 3, 5},  // one step onto its own round tick, then two at a time
    };
    for (const Case& test : cases) {
        creature.m_baseStats.m_generalState = creature.m_derivedStats.m_generalState = test.state;
        creature.m_nAITick = 0;
        const int32_t start = (own + test.start + 100) % 100;
        creature.m_nAITickTotal = start;
        Step(creature, test.ticks);
        EXPECT_EQ(creature.m_nAITickTotal - start, test.gained) << test.state << " " << test.start;
    }
}

// A stopped clock runs only what is instant, one action a step; in a session a leaving by script waits for the clock.
TEST_F(AIStep, WhileTheWorldIsPausedOnlyAnInstantActionRuns) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Game().m_worldTime.m_bActive = false;
    creature.SetCurrAction(MakeAction(CAIAction::BACKUP));
    Step(creature, 3);
    EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::BACKUP));
    EXPECT_EQ(creature.m_nActionTicks, 0);

    creature.SetCurrAction(MakeAction(CAIAction::CONTINUE));
    creature.InsertAction(MakeAction(CAIAction::CONTINUE));
    creature.InsertAction(MakeAction(CAIAction::BACKUP));
    Step(creature);
    EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::CONTINUE));
    EXPECT_EQ(creature.m_queuedActions.size(), 1u);

    OpenSession(true);
    creature.m_nOwnerPlayerId = LocalPlayerId();
    creature.SetCurrAction(MakeAction(CAIAction::LEAVEAREALUA));
    Step(creature, 3);
    EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::LEAVEAREALUA));
    Game().m_worldTime.m_bActive = true;
}

TEST_F(AIStep, AnOrderThatTakesOverBetweenStepsStopsTheWalkItReplaces) {
    const CAIAction face = MakeAction(CAIAction::FACE);
    // Whether the order comes while the world runs, on a script pass, or while it stands still.
    for (const bool paused : {false, true}) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.SetCurrAction(MakeAction(CAIAction::MOVETOPOINT));
        creature.m_movement.path = {1, 2, 3};
        creature.AddAction(face);
        creature.m_bInterruptRequested = true;  // as an order sent to it leaves it
        Game().m_worldTime.m_bActive = !paused;
        if (paused) {
            Step(creature);
        } else {
            creature.ProcessPendingTriggers(false);
        }
        Messages().AsynchronousUpdate();
        EXPECT_FALSE(creature.m_curAction.OfType(CAIAction::MOVETOPOINT)) << paused;
        EXPECT_TRUE(creature.m_movement.path.empty()) << paused;
        Game().m_worldTime.m_bActive = true;
    }
}

TEST_F(AIStep, BeingAttackedOrHitEndsTheWaitForAConversation) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const std::pair<int16_t, int32_t> cases[] = {
        {CAITrigger::ATTACKEDBY, 0}, {CAITrigger::HITBY, 0}, {CAITrigger::SEE, 40}};
    for (auto [trigger, left] : cases) {
        creature.m_talk.m_nDialogWait = 40;
        creature.m_pendingTriggers = {CAITrigger(trigger, 0)};
        creature.CheckForDialogWaitCancel();
        EXPECT_EQ(creature.m_talk.m_nDialogWait, left) << trigger;
    }
}

// A conversation's wait holds a creature in it that is about something else; one that sets out to talk or to leave,
// or that is in none, is let go.
TEST_F(AIStep, TheWaitForAConversationEndsWhenTheCreatureTalksOrLeaves) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_talk.inDialog = true;
    struct Case {
        int16_t current;
        int16_t announced;
        int32_t left;
    };
    const Case cases[] = {{CAIAction::MOVETOPOINT, 0, 40},
                          {CAIAction::DIALOGUE, 0, 0},
                          {CAIAction::ESCAPEAREA, 0, 0},
                          {CAIAction::MOVETOPOINT, CAIAction::STARTDIALOG, 0},
                          {293, 0, 40},  // counts only as another machine's
                          {CAIAction::MOVETOPOINT, 293, 0}};
    for (const Case& test : cases) {
        creature.m_talk.m_nDialogWait = 40;
        creature.m_curAction = MakeAction(test.current);
        creature.m_action.announcedAction = test.announced;
        creature.CheckDialogWait();
        EXPECT_EQ(creature.m_talk.m_nDialogWait, test.left) << test.current << " " << test.announced;
    }
    creature.m_action.announcedAction = 0;
    creature.m_talk.inDialog = false;
    creature.m_curAction = MakeAction(CAIAction::MOVETOPOINT);
    creature.m_talk.m_nDialogWait = 40;
    creature.CheckDialogWait();
    EXPECT_EQ(creature.m_talk.m_nDialogWait, 0);
}

// Waiting in a conversation, a creature turns to its partner, unless its file says it keeps its facing.
TEST_F(AIStep, ACreatureWaitingInAConversationTurnsToItsPartnerUnlessItsFileForbids) {
    for (const bool keepsFacing : {false, true}) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
        const CGameSprite& partner = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 300});
        creature.m_pose.m_nDirection = creature.m_pose.m_nDesiredDirection = 8;  // north, away from the partner
        if (keepsFacing) creature.m_baseStats.m_extraFlags |= CCreatureFileHeader::EXTRA_NO_DIALOG_TURN;
        creature.m_talk.inDialog = true;
        creature.m_talk.m_nDialogWait = 40;
        creature.m_talk.m_nDialogWaitId = partner.GetId();
        Step(creature);
        EXPECT_EQ(creature.m_talk.m_nDialogWait, 39) << keepsFacing;
        Messages().AsynchronousUpdate();
        EXPECT_EQ(creature.m_pose.m_nDesiredDirection, keepsFacing ? 8 : 0) << keepsFacing;
    }
}

// In a session a creature gives the item it kept from the pointer back to an empty pointer; while there is none to take
// it, the creature keeps it rather than have it lost.
TEST_F(AIStep, AKeptPointerItemStaysWithTheCreatureUntilThePointerCanTakeIt) {
    OpenSession(true);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_nOwnerPlayerId = LocalPlayerId();
    creature.m_equipment.m_heldItem = std::make_unique<CItem>();
    // The pointer holds an item of the player's already.
    CScreenInventory& inventory = *g_pTavoshMivrel->GetEngineInventory();
    inventory.SetHeldItem(std::make_unique<CItem>());
    Step(creature, 3);
    EXPECT_TRUE(creature.m_equipment.m_heldItem);
    EXPECT_FALSE(creature.m_aiStep.cursorItemHandedBack);
    // Once it is free, it takes the kept one.
    inventory.TakeHeldItem();
    Step(creature, 3);
    EXPECT_FALSE(creature.m_equipment.m_heldItem);
    EXPECT_TRUE(creature.m_aiStep.cursorItemHandedBack);
    EXPECT_TRUE(inventory.TakeHeldItem());
}

TEST_F(AIStep, AnotherMachinesCreatureOnlyKeepsItsBooks) {
    OpenSession(false);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_nOwnerPlayerId = LocalPlayerId() + 1;
    creature.m_queuedActions.push_back(MakeAction(CAIAction::MOVETOPOINT));
    Step(creature, 5);
    EXPECT_TRUE(creature.IsIdle());  // it takes up no action of its own
    EXPECT_EQ(creature.m_nAITick, 0u);
}

// In a crowded fight the hostiles beyond the option's number are held out of it for a while; the count of those that
// fought in the two periods before, less those held out now, is what the number is weighed against.
TEST_F(AIStep, TheCrowdLimiterHoldsBackOnlySeenHostilesThatCanBeHeld) {
    struct Case {
        const char* name;
        int32_t limit;
        bool member;
        int16_t seen;
        int32_t immune;
        int16_t mazed;    // of this period
        int16_t counted;  // as fighting this period
    };
    const Case cases[] = {
        {"crowded", 3, false, 5, 0, 1, 0}, {"option off", 0, false, 5, 0, 0, 1}, {"unseen", 3, false, 0, 0, 0, 0},
        {"immune", 3, false, 5, 1, 0, 1},  {"member", 3, true, 5, 0, 0, 0},
    };
    AreaCensus& census = m_area->m_census;
    m_area->m_music.m_nBattleSongCounter = 100;
    for (const Case& test : cases) {
        CGameSprite& creature = test.member ? PlaceMember(0) : PlaceCreature(CAIObjectType::EA_ENEMY);
        CAIObjectType type = creature.GetAIType();
        type.m_nEA = CAIObjectType::EA_ENEMY;
        creature.SetAIType(type);
        creature.m_liveTypeAI = creature.m_startTypeAI = type;
        creature.m_nVisibleTimer = test.seen;
        creature.m_aiStep.sampledEveryFrame = true;
        creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_IMMUNETOSEQUESTER, test.immune);
        creature.m_bAllowEffectListCall = false;  // keeps the statistics as set
        creature.m_tempStats = creature.m_derivedStats;
        Options().m_nCrowdLimit = test.limit;
        census = {};
        census.m_nHostilesLastPeriod = 3;
        census.m_nHostilesPeriodBefore = 2;  // 5 fought, above 3
        Step(creature);
        EXPECT_EQ(census.m_nMazedThisPeriod, test.mazed) << test.name;
        EXPECT_EQ(census.m_nHostilesThisPeriod, test.counted) << test.name;
        creature.m_bAllowEffectListCall = true;
        Game().m_party.members.clear();
        creature.Destroy();
    }
    Options().m_nCrowdLimit = 0;
}

}  // namespace
