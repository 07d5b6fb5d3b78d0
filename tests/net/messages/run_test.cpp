#include "foundation/lua.h"
#include "message_fixture.h"
#include "net/messages/action_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/script_messages.h"
#include "support/game/test_area.h"

namespace {

using Running = MessageTest;
using enum CMessageSetVariable::Operation;

TEST_F(Running, AVariableIsSetInTheTableThatItsScopeNames) {
    CGameArea& field = MakeTestArea("FIELD");
    CGameArea& cave = MakeTestArea("CAVE");
    CGameSprite& creature = Spawn();
    const int32_t id = creature.GetId();
    creature.m_pArea = &field;

    const std::pair<const char*, CVariableHash*> scopes[] = {{"GLOBAL", &Game().GetVariables()},
                                                             {"LOCALS", &creature.m_localVariables},
                                                             {"MYAREA", &field.m_variables},
                                                             {"cave", &cave.m_variables}};
    for (const auto& [scope, table] : scopes) {
        SCOPED_TRACE(scope);
        PostAndRun(CMessageSetVariable(scope, "count", 5, ADD, id, id));
        PostAndRun(CMessageSetVariable(scope, "Count", 2, ADD, id, id));
        EXPECT_EQ(table->PeekValue("COUNT"), 7);
        PostAndRun(CMessageSetVariable(scope, "count", 3, SET, id, id));
        EXPECT_EQ(table->PeekValue("COUNT"), 3);

        PostAndRun(CMessageSetVariableAll(scope, {.m_szName = "co unt", .m_nValue = 9, .m_szText = "nine"}, id, id));
        EXPECT_EQ(table->PeekValue("COUNT"), 9);
        EXPECT_EQ(table->FindKey("COUNT")->m_szText, "nine");
    }

    PostAndRun(CMessageSetVariable("global", "count", 1, SET, id, id));
    PostAndRun(CMessageSetVariable("MYAREA", "count", 1, SET, id, NO_OBJECT));
    for (const auto& [scope, table] : scopes) EXPECT_EQ(table->PeekValue("COUNT"), 9) << scope;
    creature.m_pArea = nullptr;
}

TEST_F(Running, TheMenusHearOfGlobalsOnly) {
    LuaRun("local heard = '' function onSetGlobal(name, value) heard = heard .. name .. value end function Heard() "
           "return heard end");
    const int32_t id = Spawn().GetId();
    PostMessage(CMessageSetVariable("GLOBAL", "a", 5, ADD, id, NO_OBJECT));
    PostMessage(CMessageSetVariable("LOCALS", "b", 1, ADD, id, id));
    PostAndRun(CMessageSetVariable("GLOBAL", "a", 2, ADD, id, id));
    EXPECT_EQ(LuaCallFor<CString>("Heard"), CString("a5a7"));
}

TEST_F(Running, ActionsGoToEitherEndAndARelayedOneClearsTheQueue) {
    CGameAIBase& object = Spawn<CGameAIBase>();
    const int32_t id = object.GetId();
    const auto queue = [&] {
        std::vector<int> ids;
        for (const CAIAction& action : object.m_queuedActions) ids.push_back(action.m_nActionID);
        return ids;
    };

    PostMessage(CMessageAddAction(CAIAction(11), id, id));
    PostMessage(CMessageInsertAction(CAIAction(12), id, id));
    PostAndRun(CMessageAddAction(CAIAction(13), id, id));
    EXPECT_EQ(queue(), (std::vector{13, 11, 12}));
    EXPECT_TRUE(object.m_bInterruptRequested);

    CAIAction relayed(14);
    relayed.m_nFlags = CAIAction::FLAG_RELAYED;
    PostAndRun(CMessageInsertAction(relayed, id, id));
    EXPECT_EQ(queue(), std::vector{14});

    PostMessage(CMessageClearActions(id, id));
    Game().GetObjectArray().Delete(id);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(queue(), std::vector{14}) << "its target was gone by then";
}

TEST_F(Running, ALastObjectIsNotSentBackAndPassesStatuesBy) {
    CGameSprite& creature = Spawn();
    const int32_t id = creature.GetId();
    const auto other = CAIObjectType::WithInstance(77);
    const std::pair<int16_t, CAIObjectType LastObjects::*> records[] = {
        {CAITrigger::HITBY, &LastObjects::m_lHitter},
        {CAITrigger::SEE, &LastObjects::m_lSeen},
        {CAITrigger::SUMMONEDBY, &LastObjects::m_lSummoner},
        {0, &LastObjects::m_lTrigger}};
    for (const auto& [event, record] : records) {
        PostAndRun(CMessageSetLastObject(other, event, id, id));
        EXPECT_EQ(creature.m_last.*record, other) << event;
        EXPECT_EQ(creature.m_lastSent.*record, other) << event;
    }

    creature.m_baseStats.m_generalState = STATE_STONE;
    PostAndRun(CMessageSetLastObject(other, CAITrigger::HEARD, id, id));
    EXPECT_TRUE(creature.m_last.m_lHeard.IsNoone());
}

// Only a creature's, and only the record itself: what was last sent of it is left for the next comparison.
TEST_F(Running, ALastAttackerIsACreaturesOwnRecord) {
    const auto attacker = CAIObjectType::WithInstance(77);
    CGameSprite& creature = Spawn();
    CGameAIBase& door = Spawn<CGameAIBase>();
    for (const int32_t id : {creature.GetId(), door.GetId()}) PostAndRun(CMessageSetLastAttacker(attacker, id, id));
    EXPECT_EQ(creature.m_last.m_lAttacker, attacker);
    EXPECT_TRUE(creature.m_lastSent.m_lAttacker.IsNoone());
    EXPECT_TRUE(door.m_last.m_lAttacker.IsNoone());
}

TEST_F(Running, TheAreaScriptGoesToTheVisibleArea) {
    CGameArea& visible = MakeTestArea("FIELD");
    CGameAIBase& holder = Spawn<CGameAIBase>();
    visible.m_nAIId = holder.GetId();
    Game().SetVisibleArea(visible.m_id);

    for (const auto& [code, level] : {std::pair{0, 7}, {1, 6}, {2, 5}, {3, 4}, {4, 0}}) {
        PostAndRun(CMessageSetAreaScript("GUARD", code, NO_OBJECT, NO_OBJECT));
        EXPECT_TRUE(std::exchange(holder.m_pScripts[level], nullptr)) << code;
    }
}

TEST_F(Running, AMachineStateGoesToTheSlotOfTheTargetsPlayer) {
    const int32_t id = Spawn({GUEST, 1}).GetId();
    PostAndRun(CMessageUpdateMachineState(5, id, id));
    OpenSessionAs(HOST);
    PostAndRun(CMessageUpdateMachineState(6, id, id));
    constexpr uint32_t FREE = CGameSave::MODE_NORMAL;
    EXPECT_EQ(Game().m_session.machineStates.GetStates(), (std::array<uint32_t, 6>{5, 6, FREE, FREE, FREE, FREE}));
}

}  // namespace
