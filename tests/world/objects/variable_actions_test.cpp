#include <set>

#include "app/mivrel.h"
#include "foundation/random.h"
#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/objects/actor.h"
#include "world/rules/variable_hash.h"

namespace {

using VariableActions = ObjectsTest;
using Waits = ObjectsTest;

CAIAction Write(int16_t id, const char* name, int32_t first, int32_t second = 0, int32_t third = 0) {
    CAIAction action = MakeAction(id, first, second);
    action.m_nParam3 = third;
    action.m_sString1 = name;
    return action;
}

int16_t Step(CGameAIBase& actor, const CAIAction& action) {
    actor.m_curAction = action;
    actor.m_nActionTicks = 0;
    return actor.ExecuteAction();
}

int32_t ValueIn(CVariableHash& table, const char* name) { return table.PeekValue(name, -999); }

TEST_F(VariableActions, WriteTheTableOfTheirScopeAtOnceAndAgainByMessage) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameArea& village = MakeTestArea("AR10XY");
    Messages().ClearMessages();

    struct Case {
        const char* name;
        CVariableHash* table;
        const char* variable;
    };
    const Case cases[] = {
        {"globalGold_Found", &Game().GetVariables(), "GOLD_FOUND"},
        {"LOCALSseen", &creature.m_localVariables, "SEEN"},
        {"MYAREAflooded", &m_area->m_variables, "FLOODED"},
        {"ar10xyNAME", &village.m_variables, "NAME"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Step(creature, Write(CAIAction::SETGLOBAL, row.name, 7)), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(ValueIn(*row.table, row.variable), 7);
        EXPECT_EQ(Messages().GetCount(), 1u);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(ValueIn(*row.table, row.variable), 7);
    }
    EXPECT_EQ(Step(creature, Write(CAIAction::INCREMENTGLOBAL, "GLOBALgold_found", 3)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(ValueIn(Game().GetVariables(), "GOLD_FOUND"), 10);
    // The whole string is the game variable's name.
    Step(creature, Write(CAIAction::SETGAMEVARIABLE, "LOCALSquest", 4));
    EXPECT_EQ(ValueIn(Game().GetVariables(), "LOCALSQUEST"), 4);
    EXPECT_EQ(ValueIn(creature.m_localVariables, "QUEST"), -999);
    Messages().AsynchronousUpdate();
}

// The message names the area itself, so it writes the same table wherever the actor has gone meanwhile.
TEST_F(VariableActions, MyAreaIsSentUnderTheAreasOwnName) {
    Actor& actor = Place<Actor>();
    CGameArea& cellar = MakeTestArea("CELLAR");
    Messages().ClearMessages();
    Step(actor, Write(CAIAction::INCREMENTGLOBAL, "MYAREAvisits", 2));
    actor.m_pArea = &cellar;
    Messages().AsynchronousUpdate();
    actor.m_pArea = m_area;
    EXPECT_EQ(ValueIn(m_area->m_variables, "VISITS"), 2);
    EXPECT_EQ(ValueIn(cellar.m_variables, "VISITS"), -999);
}

TEST_F(VariableActions, AScopeWithoutATableChangesNothingAndStillEnds) {
    Actor& door = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    Messages().ClearMessages();
    const std::pair<CGameAIBase*, const char*> cases[] = {
        {&door, "LOCALSseen"},      // only creatures have locals
        {&creature, "AR0200NAME"},  // not loaded
        {&creature, "AR01NAME"},    // the scope is AR01NA
    };
    for (auto [actor, name] : cases) {
        EXPECT_EQ(Step(*actor, Write(CAIAction::SETGLOBAL, name, 5)), CGameAIBase::ACTION_DONE) << name;
    }
    EXPECT_EQ(Messages().GetCount(), 0u);
}

TEST_F(VariableActions, DiceAndTimers) {
    Actor& actor = Place<Actor>();
    CVariableHash& globals = Game().GetVariables();
    Game().m_worldTime.m_gameTime = 1000;
    Game().m_realTimeTicks = 40;

    Step(actor, Write(CAIAction::SETGLOBALDICE, "GLOBALnone", 0, 6, 1));
    EXPECT_EQ(ValueIn(globals, "NONE"), 1);
    Step(actor, Write(CAIAction::SETGLOBALDICE, "GLOBALflat", 3, 0, 2));  // dice without sides count 1
    EXPECT_EQ(ValueIn(globals, "FLAT"), 5);
    for (int roll = 0; roll < 50; ++roll) {
        Step(actor, Write(CAIAction::SETGLOBALDICE, "GLOBALtwo", 2, 6, 1));
        EXPECT_GE(ValueIn(globals, "TWO"), 3);
        EXPECT_LE(ValueIn(globals, "TWO"), 13);
    }

    const std::tuple<CAIAction, int32_t> timers[] = {
        {Write(CAIAction::SETGLOBALTIMER, "GLOBALt", 10), 1150},
        {Write(CAIAction::SETREALTIMETIMER, "GLOBALt", 10), 190},
        {Write(CAIAction::SETGLOBALTIMERBETWEEN, "GLOBALt", 5, 5), 1075},
        {Write(CAIAction::SETGLOBALTIMERBETWEEN, "GLOBALt", 6, 5), 1000},  // no seconds to choose from
    };
    for (const auto& [action, expected] : timers) {
        Step(actor, action);
        EXPECT_EQ(ValueIn(globals, "T"), expected) << action.m_nActionID << " " << action.m_nParam1;
    }
    // The campaign's timers run on through pauses.
    ScopedEngineMode campaign(3);
    Step(actor, Write(CAIAction::SETGLOBALTIMER, "GLOBALt", 2));
    EXPECT_EQ(ValueIn(globals, "T"), 70);
    Messages().ClearMessages();
}

TEST_F(VariableActions, ARandomTimerStaysBetweenItsBounds) {
    Actor& actor = Place<Actor>();
    Game().m_worldTime.m_gameTime = 0;
    SeedRandom(3);
    std::set<int32_t> seen;
    for (int draw = 0; draw < 200; ++draw) {
        Step(actor, Write(CAIAction::SETGLOBALTIMERBETWEEN, "GLOBALt", 2, 4));
        seen.insert(ValueIn(Game().GetVariables(), "T"));
    }
    EXPECT_EQ(seen, (std::set<int32_t>{30, 45, 60}));
    Messages().ClearMessages();
}

// How many ticks a wait keeps its action, and the tick on which it ends.
int TicksHeld(CGameAIBase& actor, const CAIAction& wait) {
    actor.m_curAction = wait;
    actor.m_nActionTicks = 0;
    int held = 0;
    while (actor.ExecuteAction() == CGameAIBase::ACTION_INTERRUPTABLE && held < 1000) {
        ++held;
        ++actor.m_nActionTicks;
    }
    return held;
}

TEST_F(Waits, LastAsLongOnTheClockWhateverTheCreaturesPace) {
    Actor& door = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    EXPECT_EQ(TicksHeld(creature, MakeAction(CAIAction::WAIT, 2)), 29);
    EXPECT_EQ(TicksHeld(door, MakeAction(CAIAction::WAITFROMRANDOMWALK, 1)), 14);
    EXPECT_EQ(TicksHeld(door, MakeAction(CAIAction::SMALLWAIT, 5)), 4);
    EXPECT_EQ(TicksHeld(door, MakeAction(CAIAction::WAIT, 0)), 0);
    EXPECT_EQ(TicksHeld(door, MakeAction(CAIAction::SMALLWAIT, -3)), 0);
    // Its seconds count 30 updates each, at 15 ticks to the game's second.
    const int32_t rate = std::exchange(CMivrel::TIMER_UPDATES_PER_SECOND, 30);
    EXPECT_EQ(TicksHeld(door, MakeAction(CAIAction::WAITBYFRAMERATE, 2)), 29);
    CMivrel::TIMER_UPDATES_PER_SECOND = 60;
    EXPECT_EQ(TicksHeld(door, MakeAction(CAIAction::WAITBYFRAMERATE, 2)), 59);
    CMivrel::TIMER_UPDATES_PER_SECOND = rate;

    // A slowed creature thinks a quarter as often, and counts two a time: 30 ticks go in 15 of its turns.
    creature.GetActiveStats().m_generalState |= STATE_SLOWED;
    EXPECT_EQ(TicksHeld(creature, MakeAction(CAIAction::WAIT, 2)), 14);
}

TEST_F(Waits, AHastedCreatureCountsOnEveryOtherUpdate) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    creature.GetActiveStats().m_generalState |= STATE_HASTED;
    creature.m_curAction = MakeAction(CAIAction::SMALLWAIT, 100);
    creature.m_nActionTicks = 1;
    for (uint32_t update = 0; update < 20; ++update) {
        m_game.App().m_nAsyncCounter = update;
        creature.ExecuteAction();
    }
    EXPECT_EQ(creature.m_curAction.m_nParam1, 90);
}

TEST_F(Waits, TheCampaignSkipsThemInAConversationAndHoldsTheFadeInstead) {
    ScopedEngineMode campaign(3);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    creature.GetActiveStats().m_generalState |= STATE_SLOWED;  // which the campaign does not heed
    EXPECT_EQ(TicksHeld(creature, MakeAction(CAIAction::SMALLWAIT, 3)), 2);
    Game().m_gameSave.m_mode = CGameSave::MODE_DIALOG_ANSWERING;
    EXPECT_EQ(TicksHeld(creature, MakeAction(CAIAction::WAIT, 3)), 0);
    EXPECT_EQ(m_game.App().GetVideoMode()->GetFadeInHold(), 90);
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

}  // namespace
