#include "world/objects/actor.h"

namespace {

using EventTriggers = ObjectsTest;

TEST_F(EventTriggers, EachFillsItsOwnRecordAtOnce) {
    const std::pair<int16_t, CAIObjectType LastObjects::*> cases[] = {
        {CAITrigger::ATTACKEDBY, &LastObjects::m_lAttacker}, {CAITrigger::HITBY, &LastObjects::m_lHitter},
        {CAITrigger::HELP, &LastObjects::m_lHelpCaller},     {CAITrigger::RECEIVEDORDER, &LastObjects::m_lOrderedBy},
        {CAITrigger::SAID, &LastObjects::m_lTalkedTo},       {CAITrigger::HEARD, &LastObjects::m_lHeard},
        {CAITrigger::SUMMONEDBY, &LastObjects::m_lSummoner}, {CAITrigger::OPENED, &LastObjects::m_lTrigger}};
    const CAIObjectType other = PlaceCreature(CAIObjectType::EA_ENEMY).GetAIType();
    for (const auto& [id, record] : cases) {
        Actor& actor = Place<Actor>();
        actor.SetTrigger(CAITrigger(id, other, 0));
        for (const auto& row : cases) EXPECT_EQ((actor.m_last.*row.second).IsNoone(), row.second != record) << id;
    }
}

TEST_F(EventTriggers, NeitherTheDeadNorAFellowMemberCountAsAttacker) {
    Actor& actor = Place<Actor>();
    CGameSprite& fellow = PlaceMember(0);
    Game().m_party.members.push_back(actor.GetId());
    CGameSprite& dead = PlaceCreature(CAIObjectType::EA_ENEMY);
    dead.m_derivedStats.m_generalState |= STATE_DEAD;

    actor.SetTrigger(CAITrigger(CAITrigger::HITBY, fellow.GetAIType(), CAITrigger::SPELL));
    actor.SetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, fellow.GetAIType(), CAITrigger::MELEE));
    actor.SetTrigger(CAITrigger(CAITrigger::ATTACKEDBY, dead.GetAIType(), CAITrigger::RANGED));
    EXPECT_TRUE(actor.m_last.m_lAttacker.IsNoone());
    EXPECT_EQ(actor.m_last.m_lHitter.m_nInstance, fellow.GetId());
    EXPECT_EQ(actor.m_nAttackStyle, CAITrigger::MELEE);
    EXPECT_EQ(actor.pauses, 6u);
}

TEST_F(EventTriggers, OneWithoutACauseLeavesTheRecordsAndOneThatNamesNobodyClearsThem) {
    Actor& actor = Place<Actor>();
    const CAIObjectType enemy = PlaceCreature(CAIObjectType::EA_ENEMY).GetAIType();
    const int16_t ids[] = {CAITrigger::ATTACKEDBY, CAITrigger::HITBY, CAITrigger::OPENED};
    const CAIObjectType LastObjects::*records[] = {&LastObjects::m_lAttacker, &LastObjects::m_lHitter,
                                                   &LastObjects::m_lTrigger};
    for (size_t i = 0; i < std::size(ids); ++i) {
        actor.SetTrigger(CAITrigger(ids[i], enemy, 0));
        actor.SetTrigger(CAITrigger(ids[i], 0));
        EXPECT_EQ(actor.m_last.*records[i], enemy) << ids[i];
        actor.SetTrigger(CAITrigger(ids[i], CAIObjectType::NOONE, 0));
        EXPECT_TRUE((actor.m_last.*records[i]).IsNoone()) << ids[i];
    }
}

TEST_F(EventTriggers, AreAppliedOnce) {
    Actor& actor = Place<Actor>();
    CAITrigger hit(CAITrigger::HITBY, CAIObjectType::EVIL_DOER, 0);
    actor.m_pendingTriggers.emplace_back(CAITrigger::HELP, CAIObjectType::EVIL_DOER, 0);
    hit.m_nFlags = CAITrigger::FLAG_APPLIED;
    actor.SetTrigger(hit);
    actor.ClearTriggers();
    EXPECT_TRUE(actor.m_last.m_lHitter.IsNoone());
    EXPECT_FALSE(actor.m_last.m_lHelpCaller.IsNoone());
    EXPECT_TRUE(actor.m_pendingTriggers.empty());
}

TEST_F(EventTriggers, AnObjectWithoutAScriptPassKeepsNone) {
    CGameAIBase tiles(CGameObject::TYPE_TILED_OBJECT);
    tiles.SetTrigger(CAITrigger(CAITrigger::OPENED, CAIObjectType::EVIL_DOER, 0));
    EXPECT_TRUE(tiles.m_pendingTriggers.empty());
    EXPECT_FALSE(tiles.m_last.m_lTrigger.IsNoone());
}

TEST_F(EventTriggers, TheHostTellsOfChangesOnEveryFifthTurnUnlessPaused) {
    OpenSession(true);
    Actor& actor = Place<Actor>();
    actor.SynchLastObjects();
    actor.m_last.m_lKilled = CAIObjectType::EVIL_DOER;
    for (int call = 2; call <= 6; ++call) {
        actor.SynchLastObjects();
        EXPECT_EQ(actor.m_lastSent.m_lKilled.IsNoone(), call < 6);
    }
    Game().m_worldTime.m_bActive = false;
    actor.m_last.m_lAttacker = CAIObjectType::EVIL_DOER;
    actor.SynchLastObjects();
    EXPECT_FALSE(actor.m_lastSent.m_lAttacker.IsNoone());
}

}  // namespace
