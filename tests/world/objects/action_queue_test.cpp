#include "world/objects/actor.h"

namespace {

using ActionQueue = ObjectsTest;

TEST_F(ActionQueue, AddGoesToTheHeadAndInsertToTheTail) {
    Actor& actor = Place<Actor>();
    actor.InsertAction(Actor::Mark(3));
    actor.AddAction(Actor::Mark(2));
    actor.AddAction(CAIAction::NULL_ACTION);
    actor.AddAction(Actor::Mark(1));
    actor.InsertAction(Actor::Mark(4));
    actor.Turns(4);
    EXPECT_EQ(actor.marks, (Marks{1, 2, 3, 4}));
}

TEST_F(ActionQueue, AnActionForAnotherActorIsRelayedOrLost) {
    Actor& director = Place<Actor>();
    Actor& player = Place<Actor>();
    m_area->m_objectNames.SetKeyValue("PLAYER", player.GetId());
    for (const char* name : {"Nobody", "Player"}) {
        CAIAction action = Actor::Mark(1);
        action.m_actor = CAIObjectType::WithName(name);
        director.InsertAction(action);
    }
    director.InsertAction(Actor::Mark(2));
    director.Turns(1);
    m_game.Step();
    player.InsertAction(Actor::Mark(3));
    player.ClearActions(true);
    player.Turns(3);
    EXPECT_EQ(director.marks, Marks{2});
    EXPECT_EQ(player.marks, Marks{1});
}

TEST_F(ActionQueue, AnActorOfACutSceneHearsNoScriptsUntilItIsIdle) {
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    Actor& director = Place<Actor>();
    Actor& player = Place<Actor>();
    CAIAction action = Actor::Mark(1);
    action.m_actor = player.GetAIType();
    director.InsertAction(action);
    director.Turns(1);
    m_game.Step();

    player.Turns(1);
    EXPECT_EQ(player.marks, Marks{1});
    EXPECT_EQ(player.m_pendingTriggers.size(), 1u) << "its creation has not been heard yet";
    player.Turns(16);
    EXPECT_TRUE(player.m_pendingTriggers.empty());
}

TEST_F(ActionQueue, AResponseInterruptsOnlyWhatAllowsIt) {
    const struct {
        int16_t result;
        bool noInterrupt;
        Marks marks;
    } cases[] = {{CGameAIBase::ACTION_INTERRUPTABLE, false, {1}},
                 {CGameAIBase::ACTION_INTERRUPTABLE, true, {}},
                 {CGameAIBase::ACTION_NORMAL, false, {}}};
    for (const auto& row : cases) {
        Actor& actor = Place<Actor>();
        actor.AddAction(Actor::Endless(row.result));
        actor.Turns(3);
        actor.m_bNoInterrupt = row.noInterrupt;
        CAIResponse response = {.m_nConditionNum = 1, .m_nScriptNum = 0, .m_actionList = {Actor::Mark(1)}};
        actor.InsertResponse(response, true, true);
        response.m_actionList = {Actor::Mark(2)};
        actor.InsertResponse(response, true, true);
        EXPECT_EQ(actor.m_queuedActions.size(), 3u);
        actor.Turns(3);
        EXPECT_EQ(actor.marks, row.marks);
        EXPECT_EQ(actor.m_bNoInterrupt, row.noInterrupt);

        actor.removals = 0;
        actor.ClearAI(false);
        EXPECT_EQ(actor.removals, 1);
        EXPECT_TRUE(actor.IsIdle() && actor.m_queuedActions.empty());
    }
}

TEST_F(ActionQueue, SelectorsAreBoundWhenAnActionStartsUnlessItIsListed) {
    Actor& actor = Place<Actor>();
    for (const auto& [id, instance] :
         {std::pair(CAIAction::ATTACK, actor.GetId()), {CAIAction::ATTACKREEVALUATE, -1}}) {
        CAIAction action(id);
        action.m_target = CAIObjectType::OBJECT_MYSELF;
        actor.SetCurrAction(action);
        EXPECT_EQ(actor.m_curAction.m_target.m_nInstance, instance);
    }
}

TEST_F(ActionQueue, BlowingThroughRunsEachActionOnceAndKeepsTheOthersInOrder) {
    Actor& actor = Place<Actor>();
    actor.m_queuedActions = {Actor::Mark(3), Actor::InstantMark(1), Actor::Mark(4), Actor::InstantMark(2),
                             Actor::Mark(5)};
    EXPECT_EQ(actor.BlowThroughInstantActions(), 2);
    EXPECT_EQ(actor.marks, (Marks{1, 2}));
    actor.Turns(6);
    EXPECT_EQ(actor.marks, (Marks{1, 2, 3, 4, 5}));

    actor.m_queuedActions = {Actor::Mark(6), Actor::EndlessInstant(CGameAIBase::ACTION_NORMAL), Actor::Mark(7)};
    EXPECT_EQ(actor.BlowThroughInstantActions(), 1);
    EXPECT_EQ(actor.m_queuedActions, (std::list{Actor::Mark(6), Actor::Mark(7)}));

    OpenSession(true);
    actor.m_queuedActions = {Actor::InstantMark(8)};
    EXPECT_EQ(actor.BlowThroughInstantActions(), 0) << "leaving the area is not instant in a session";
}

TEST_F(ActionQueue, DispatchRecordsItsResultAndRefusesUnknownIds) {
    Actor& actor = Place<Actor>();
    const std::pair<int16_t, int16_t> cases[] = {{0, 2}, {1, -2}, {36, -1}, {2, -2}, {470, -2}, {-1, -2}};
    for (const auto& [id, result] : cases) {
        actor.SetCurrAction(CAIAction(id));
        EXPECT_EQ(actor.ExecuteAction(), result) << id;
        EXPECT_EQ(actor.m_nActionResult, result);
    }

    // What only a creature does is nothing any scriptable object can: the creature's own table takes these first.
    const std::pair<int16_t, int16_t> creatureOnly[] = {
        {2, 6},     {9, 15},    {17, 25},   {27, 27},   {29, 29},   {31, 35},   {37, 48},   {69, 81},   {84, 85},
        {87, 105},  {107, 108}, {110, 112}, {119, 119}, {124, 124}, {127, 130}, {134, 135}, {137, 139}, {142, 142},
        {145, 150}, {152, 152}, {166, 166}, {168, 168}, {174, 176}, {179, 180}, {182, 182}, {184, 184}, {191, 192},
        {194, 194}, {198, 198}, {200, 200}, {206, 208}, {215, 215}, {219, 219}, {221, 222}, {224, 225}, {229, 229},
        {239, 239}, {242, 243}, {257, 258}, {260, 260}, {265, 267}, {270, 270}, {274, 274}, {276, 277}, {279, 279},
        {281, 285}, {288, 290}, {293, 294}, {296, 297}, {318, 319}, {322, 322}, {324, 324}, {334, 334}, {336, 336},
        {339, 339}, {345, 345}, {350, 350}, {354, 356}, {358, 358}, {375, 375}, {382, 383}, {386, 386}, {389, 389},
        {395, 403}, {409, 411}, {415, 415}, {436, 437}, {440, 440}, {447, 449}, {454, 454}, {460, 460}};
    int refused = 0;
    for (auto [first, last] : creatureOnly) {
        for (int16_t id = first; id <= last; ++id, ++refused) {
            actor.SetCurrAction(CAIAction(id));
            EXPECT_EQ(actor.CGameAIBase::ExecuteAction(), CGameAIBase::ACTION_ERROR) << id;
        }
    }
    EXPECT_EQ(refused, 187);

    actor.SetCurrAction(CAIAction(CAIAction::BREAKINSTANTS));
    actor.InsertAction(MakeAction(CAIAction::SETINTERRUPT, 0));
    actor.ExecuteAction();
    EXPECT_TRUE(actor.m_bNoInterrupt);

    for (const int16_t id : {0x4000, 0x4020, 0x4111, -1}) EXPECT_FALSE(actor.EvaluateStatusTrigger(CAITrigger(id, 0)));
}

TEST_F(ActionQueue, TargetsAreScreened) {
    CGameSprite& seeker = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameSprite& near = PlaceCreature(CAIObjectType::EA_PC, {120, 100});
    CGameSprite& far = PlaceCreature(CAIObjectType::EA_PC, {400, 100});
    const auto target = [&](CGameSprite& creature, uint8_t type) {
        return seeker.GetTargetShareType(creature.GetAIType(), type);
    };
    EXPECT_EQ(target(far, CGameObject::TYPE_AIBASE), &far);
    EXPECT_EQ(target(far, CGameObject::TYPE_DOOR), nullptr);

    seeker.m_derivedStats.m_generalState |= STATE_BLIND;
    EXPECT_EQ(target(far, CGameObject::TYPE_SPRITE), nullptr);
    EXPECT_EQ(seeker.GetTargetShare(far.GetAIType()), &far);
    EXPECT_EQ(target(near, CGameObject::TYPE_SPRITE), &near);
    near.m_presence.m_bRenderable = false;
    EXPECT_EQ(target(near, CGameObject::TYPE_SPRITE), nullptr);
}

}  // namespace
