// The actions on the game, the world and the interface that need no target: their values, and that none of them
// trips over a missing object or an extreme value.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "net/messages/message_handler.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/game/object_array.h"
#include "world/objects/actor.h"
#include "world/objects/door.h"
#include "world/objects/script_holders.h"
#include "world/rules/variable_hash.h"

namespace {

using GameActions = ObjectsTest;

int16_t Step(CGameAIBase& actor, const CAIAction& action) {
    actor.SetCurrAction(action);
    return actor.ExecuteAction();
}

CAIAction Named(int16_t id, const char* first, const char* second, int32_t param1 = 0) {
    CAIAction action = MakeAction(id, param1);
    action.m_sString1 = first;
    action.m_sString2 = second;
    return action;
}

// A guard or target that is missing is made in the table of its own scope, and the target grows once only.
TEST_F(GameActions, TheGuardedIncrementCountsOnceInTheTablesOfItsScopes) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    struct Case {
        const char* guard;
        const char* target;
        CVariableHash* table;
    };
    const Case cases[] = {
        {"LOCALSguard", "LOCALScount", &creature.m_localVariables},
        {"MYAREAguard", "MYAREAcount", &m_area->m_variables},
        {"GLOBALguard", "GLOBALcount", &Game().GetVariables()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.guard);
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(Step(creature, Named(CAIAction::INCREMENTGUARDEDGLOBAL, row.guard, row.target, 5)),
                      CGameAIBase::ACTION_DONE);
        }
        EXPECT_EQ(row.table->PeekValue("GUARD", -1), 1);
        EXPECT_EQ(row.table->PeekValue("COUNT", -1), 5);
        if (row.table != &Game().GetVariables()) {
            EXPECT_EQ(Game().GetVariables().PeekValue("LOCALSGUARD", -1), -1);
            EXPECT_EQ(Game().GetVariables().PeekValue("GUARD", -1), -1) << "no stray global";
        }
    }
    // A door has no locals: nothing is made, and nothing counts.
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    EXPECT_EQ(Step(door, Named(CAIAction::INCREMENTGUARDEDGLOBAL, "LOCALSg", "GLOBALcount", 5)),
              CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Game().GetVariables().PeekValue("COUNT", -1), 5);
}

// The draw becomes a plain wait of so many seconds, which counts down in ticks from its first step on.
TEST_F(GameActions, ARandomWaitLiesBetweenItsTwoValues) {
    Actor& actor = Place<Actor>();
    EXPECT_EQ(Step(actor, MakeAction(CAIAction::WAITBETWEEN, 7, 7)), CGameAIBase::ACTION_INTERRUPTABLE);
    EXPECT_EQ(actor.m_curAction.m_nActionID, CAIAction::WAIT);
    EXPECT_EQ(actor.m_curAction.m_nParam1, 7 * 15 - 1);
    for (int run = 0; run < 20; ++run) {
        Step(actor, MakeAction(CAIAction::WAITBETWEEN, 10, 4));
        const int32_t seconds = (actor.m_curAction.m_nParam1 + 1) / 15;
        EXPECT_GE(seconds, 4);
        EXPECT_LE(seconds, 10);
    }
}

TEST_F(GameActions, ReputationIsSetInWholePoints) {
    Actor& actor = Place<Actor>();
    Game().m_party.reputation = 105;
    Step(actor, MakeAction(CAIAction::REPUTATIONSET, 12));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Game().m_party.reputation, 125);
}

// A rise is kept between 1 and 20 points, and a rise too great for 16 bits in tenths wraps into a fall.
TEST_F(GameActions, ReputationRisesInWholePointsWithinItsBounds) {
    struct Case {
        int32_t points;
        int16_t expected;
    };
    for (const Case& row : {Case{2, 120}, Case{-30, 10}, Case{15, 200}, Case{3277, 10}}) {
        Actor& actor = Place<Actor>();
        Game().m_party.reputation = 100;
        Step(actor, MakeAction(CAIAction::REPUTATIONINC, row.points));
        Messages().AsynchronousUpdate();
        EXPECT_EQ(Game().m_party.reputation, row.expected) << row.points;
    }
}

TEST_F(GameActions, OnlyTheHostSavesAndTheExpansionTakesItsOwnSlots) {
    Actor& actor = Place<Actor>();
    OpenSession(false);
    Messages().ClearMessages();
    EXPECT_EQ(Step(actor, MakeAction(CAIAction::SAVEGAME, CZorGame::SAVESLOT_QUICK)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Messages().GetCount(), 0u);

    OpenSession(true);
    Game().m_campaign.m_bExpansionPack = true;
    EXPECT_EQ(Step(actor, MakeAction(CAIAction::SAVEGAME, CZorGame::SAVESLOT_QUICK)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(actor.m_curAction.m_nParam1, CZorGame::SAVESLOT_QUICK_MHX);
    Messages().ClearMessages();
}

TEST_F(GameActions, AreaFlagsChangeHereWhoeverHosts) {
    Actor& actor = Place<Actor>();
    m_area->m_header.flags = 0x10;
    Messages().ClearMessages();
    Step(actor, MakeAction(CAIAction::SETAREAFLAGBITS, 0x3));
    EXPECT_EQ(m_area->m_header.flags, 0x13u);
    OpenSession(true);
    Step(actor, MakeAction(CAIAction::CLEARAREAFLAGBITS, 0x11));
    EXPECT_EQ(m_area->m_header.flags, 0x2u);
    // The message is for the other players only.
    EXPECT_EQ(Messages().GetCount(), 0u);
}

// Every action of the table, with empty names and values at their extremes, on a bare object, a creature, a door
// and the script holders of the area and of the game, comes back with an answer.
TEST_F(GameActions, EveryActionSurvivesEmptyAndExtremeValues) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(m_area, {200, 200}, 0, CGameObject::LIST_BACK);
    std::vector<CGameAIBase*> actors = {&actor, &creature, &door};
    if (!FindObject<CGameAIBase>(m_area->m_nAIId)) {
        CGameAIArea& holder = *Game().GetObjectArray().Add(std::make_unique<CGameAIArea>());
        holder.CGameObject::AddToArea(m_area, {}, 0, CGameObject::LIST_BACK);
        m_area->m_nAIId = holder.GetId();
    }
    actors.push_back(FindObject<CGameAIBase>(m_area->m_nAIId));
    actors.push_back(Game().GetGameAI());

    // Those that leave the world screen or end the game are left out.
    const std::set<int16_t> leaving = {
        CAIAction::SWITCHTOSTARTSCREEN, CAIAction::QUITTOSTARTSCREEN, CAIAction::ENDCREDITS,
        CAIAction::ENDGAMEASLOST,       CAIAction::SAVEGAME,          CAIAction::INCREMENTCHAPTER,
        CAIAction::TEXTSCREEN,          CAIAction::STARTMOVIE,        CAIAction::RESTPARTY};
    std::set<int16_t> ids = {CAIAction::WAITBETWEEN, CAIAction::STARTTIMERBETWEEN, CAIAction::SETGLOBALBITS,
                             CAIAction::CLEARGLOBALBITS, CAIAction::INCREMENTGUARDEDGLOBAL};
    for (const int16_t id : {49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  151, 165, 170, 202, 203, 209,
                             210, 211, 213, 214, 251, 262, 269, 311, 340, 341, 342, 346, 361, 376, 388, 408})
        ids.insert(id);
    for (const ActionRows family :
         {CutSceneActions(), InterfaceActions(), PartyActions(), TextActions(), TokenActions(), WorldStateActions()}) {
        for (const ActionRow& row : family) ids.insert(row.id);
    }
    const int32_t values[] = {0, -1, 32767, INT_MIN, INT_MAX};
    for (const int16_t id : ids) {
        if (leaving.contains(id)) continue;
        for (CGameAIBase* object : actors) {
            for (const int32_t value : values) {
                SCOPED_TRACE(testing::Message() << "action " << id << " value " << value);
                CAIAction action = Named(id, "", "", value);
                action.m_nParam2 = action.m_nParam3 = value;
                action.m_ptDest = {value, value};
                Step(*object, action);
                Messages().AsynchronousUpdate();
            }
        }
    }
}

}  // namespace
