#include "foundation/random.h"
#include "world/objects/actor.h"
#include "world/objects/script_holders.h"

namespace {

using ScriptPass = ObjectsTest;

const CAITrigger CREATED(CAITrigger::ONCREATION, 0);
const CAITrigger ALWAYS(CAITrigger::AITRUE, 0);
const CAIAction CONTINUE(CAIAction::CONTINUE);

TEST_F(ScriptPass, SeesItsCreationOnceAndReactsToItsTimer) {
    Actor& actor = Place<Actor>();
    const CAIAction longTimer = MakeAction(CAIAction::STARTTIMER, 7, 500);
    const CAIAction restart = MakeAction(CAIAction::STARTTIMER, 0x107, 3);
    actor.SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT,
                    MakeScript({{{CREATED}, {longTimer, restart, Actor::Mark(1)}},
                                {{CAITrigger(CAITrigger::TIMEREXPIRED, 8)}, {Actor::Mark(2)}},
                                {{CAITrigger(CAITrigger::TIMEREXPIRED, 7)}, {Actor::Mark(3)}}}));
    actor.Turns(30);
    EXPECT_EQ(actor.marks, Marks{1});
    EXPECT_EQ(actor.m_timers.size(), 1u);
    actor.Turns(100);
    EXPECT_EQ(actor.marks, (Marks{1, 3}));
    EXPECT_TRUE(actor.m_timers.empty());
    EXPECT_TRUE(actor.m_pendingTriggers.empty());
}

TEST_F(ScriptPass, DrawsTheSameResponsesFromTheSameSeedAndByTheirWeights) {
    const auto run = [&] {
        Actor& actor = Place<Actor>();
        auto script = std::make_unique<CAIScript>();
        CAIResponseSet responses;
        responses.Add({.m_nWeight = 80, .m_actionList = {Actor::Mark(1)}});
        responses.Add({.m_nWeight = 20, .m_actionList = {Actor::Mark(2)}});
        script->Add({{ALWAYS}}, responses);
        actor.SetScript(CGameAIBase::SCRIPT_LEVEL_CLASS, std::move(script));
        SeedRandom(5);
        while (actor.marks.size() < 500) {
            actor.m_bForceActionPick = true;
            actor.ProcessAI();
        }
        return actor.marks;
    };
    const Marks marks = run();
    EXPECT_NEAR(std::ranges::count(marks, 2), 95, 30);
    EXPECT_EQ(run(), marks);
}

TEST_F(ScriptPass, ChainsLevelsThroughContinue) {
    const struct {
        const char* name;
        bool inParty;
        bool partyAI;
        Marks marks;
    } cases[] = {{"stranger", false, false, {8, 0, 2}}, {"member", true, true, {8, 0, 2}}, {"no AI", true, false, {0}}};
    for (const auto& row : cases) {
        Actor& actor = Place<Actor>();
        if (row.inParty) Game().m_party.members = {actor.GetId()};
        Game().m_party.partyAI = row.partyAI;
        actor.m_pScripts[CGameAIBase::SCRIPT_LEVEL_OWN_AREA] = MakeScript({{{ALWAYS}, {Actor::Mark(8)}}});
        actor.SetScript(0, MakeScript({{{ALWAYS}, {Actor::Mark(0), CONTINUE}}}));
        actor.SetScript(1, MakeScript({{{CAITrigger(CAITrigger::HELP, 0)}, {Actor::Mark(1)}}}));
        for (const int16_t level : {2, 3, 4, 8}) actor.SetScript(level, MakeScript({{{ALWAYS}, {Actor::Mark(level)}}}));
        EXPECT_FALSE(actor.m_pScripts[3]);

        actor.ProcessPendingTriggers(false);
        EXPECT_EQ(actor.m_nCurScriptLevel, row.marks.back()) << row.name;
        actor.m_bAIDisabled = true;
        actor.Turns(10);
        EXPECT_EQ(actor.marks, row.marks) << row.name;
    }
}

TEST_F(ScriptPass, WhilePausedOnlyInstantActionsRun) {
    Actor& actor = Place<Actor>();
    actor.Turns(1);
    Game().m_worldTime.m_bActive = false;
    actor.SetScript(0, MakeScript({{{ALWAYS}, {Actor::InstantMark(9)}}}));
    for (const CAIAction& action : {Actor::InstantMark(1), MakeAction(CAIAction::STARTTIMER, 1, 1),
                                    Actor::InstantMark(2), Actor::Mark(3), Actor::InstantMark(4)}) {
        actor.InsertAction(action);
    }
    actor.Turns(1);
    EXPECT_EQ(actor.marks, (Marks{1, 2}));
    actor.Turns(50);
    EXPECT_EQ(actor.marks, (Marks{1, 2}));
    EXPECT_EQ(actor.m_timers.size(), 1u);

    actor.SetScript(0, nullptr);
    Game().m_worldTime.m_bActive = true;
    actor.Turns(1);
    EXPECT_EQ(actor.marks, (Marks{1, 2, 3, 4}));
}

TEST_F(ScriptPass, AnInstantActionThatStaysEndsTheTurn) {
    for (const bool running : {true, false}) {
        Actor& actor = Place<Actor>();
        actor.Turns(1);
        Game().m_worldTime.m_bActive = running;
        actor.AddAction(Actor::EndlessInstant(CGameAIBase::ACTION_NO_ACTION));
        actor.Turns(3);
        EXPECT_EQ(actor.m_nActionTicks, 3);
    }
}

TEST_F(ScriptPass, ABusyObjectSkipsPassesUntilATriggerComes) {
    Actor& actor = Place<Actor>();
    actor.Turns(16 * 6);
    actor.AddAction(Actor::Endless(CGameAIBase::ACTION_INTERRUPTABLE));
    actor.SetScript(0, MakeScript({{{ALWAYS}, {Actor::Mark(1), Actor::Endless(CGameAIBase::ACTION_INTERRUPTABLE)}}}));
    actor.Turns(16 * 15);
    EXPECT_EQ(actor.m_nCurBlock, -1);
    actor.Turns(16 + 3);
    EXPECT_EQ(actor.marks, Marks{1});

    actor.m_bNoInterrupt = false;
    actor.SetScript(0, MakeScript({{}, {{ALWAYS}, {Actor::Mark(2)}}}));
    actor.m_pScripts[0]->m_caList[0].m_condition.Add(CAITrigger(CAITrigger::HELP, 0));
    actor.SetTrigger(CAITrigger(CAITrigger::HOTKEY, 0));
    actor.Turns(16 + 3);
    EXPECT_EQ(actor.marks.at(1), 2);
}

TEST_F(ScriptPass, TriggersWaitWhileScriptsAreNotHeard) {
    const std::function<void(Actor&)> gates[] = {
        [](Actor& actor) { actor.m_bAIDisabled = true; },
        [](Actor& actor) { actor.m_bNoInterrupt = true; },
        [](Actor& actor) { actor.m_bScriptsHeld = true; },
        [](Actor& actor) { actor.m_nActionResult = CGameAIBase::ACTION_NORMAL; },
        [](Actor& actor) { actor.SetCurrAction(CAIAction(CAIAction::PROTECTPOINT)); },
        [](Actor&) { Game().m_scene.cutScene = true; },
    };
    for (const auto& close : gates) {
        Actor& actor = Place<Actor>();
        actor.SetScript(1, MakeScript({{{CREATED}, {Actor::Mark(1)}}}));
        close(actor);
        actor.ProcessPendingTriggers(false);
        EXPECT_TRUE(actor.m_queuedActions.empty());
        EXPECT_EQ(actor.m_pendingTriggers.size(), 1u);
    }
}

TEST_F(ScriptPass, TriggersDoNotPileUpWithThePartyAIOff) {
    Actor& actor = Place<Actor>();
    Game().m_party.members = {actor.GetId()};
    Game().m_party.partyAI = false;
    actor.ProcessPendingTriggers(false);
    EXPECT_TRUE(actor.m_pendingTriggers.empty());
}

TEST_F(ScriptPass, AnotherPlayersObjectOnlyMarksTheAreaBusy) {
    Actor& actor = Place<Actor>();
    actor.SetCurrAction(Actor::Mark(1));
    actor.InsertAction(Actor::Mark(2));
    OpenSession(false);
    actor.Turns(5);
    EXPECT_TRUE(actor.marks.empty());
    EXPECT_TRUE(m_area->m_session.synchBusy);
}

TEST_F(ScriptPass, SkippedTimeRunsTimersDownButNotAHolders) {
    CGameAIBase* objects[] = {&Place<Actor>(), &Place<CGameAIArea>()};
    for (CGameAIBase* object : objects) {
        object->m_timers = {{10, 1}, {11, 2}, {INT32_MIN, 3}};
        object->m_pendingTriggers.clear();
        EXPECT_TRUE(object->CompressTime(150));
    }
    ASSERT_EQ(objects[0]->m_timers.size(), 1u);
    EXPECT_EQ(objects[0]->m_timers[0].seconds, 1);
    EXPECT_EQ(objects[0]->m_pendingTriggers.back().m_nParam1, 3);
    EXPECT_EQ(objects[1]->m_timers.size(), 3u);
}

}  // namespace
