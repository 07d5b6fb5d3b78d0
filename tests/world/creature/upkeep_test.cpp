#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "support/game/still_animation.h"
#include "support/game/test_objects.h"
#include "world/creature/file/creature_file.h"

namespace {

using CreatureUpkeep = ObjectsTest;

// A figure of its own pace.
struct Paced : StillAnimation {
    explicit Paced(uint8_t scale) {
        m_moveScaleDefault = scale;
        m_moveScale = scale;
    }
};

TEST_F(CreatureUpkeep, ACreatureSavedWithItsAIOffComesBackWithoutItUnlessItIsAMember) {
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    CGameSprite& member = PlaceMember(0);
    for (CGameSprite* creature : {&stranger, &member}) {
        creature->m_baseStats.m_generalState |= CREATURE_STATE_AI_INACTIVE;
        creature->RestoreActiveAI();
        EXPECT_EQ(creature->m_baseStats.m_generalState & CREATURE_STATE_AI_INACTIVE, 0u);
    }
    Messages().AsynchronousUpdate();
    EXPECT_FALSE(stranger.m_presence.m_bActiveAI);
    EXPECT_TRUE(member.m_presence.m_bActiveAI);
}

TEST_F(CreatureUpkeep, InAnArenaOtherPlayersGoodCreaturesAreArenaPlayersAndTheHostsOwnAreEnemies) {
    OpenSession(true);
    Game().m_campaign.m_hostRuleFlag = true;
    struct Case {
        bool local;
        bool member;
        uint8_t given;
        uint8_t expected;
    };
    const Case cases[] = {
        {false, false, CAIObjectType::EA_PC, CAIObjectType::EA_ARENAPC},
        {false, false, CAIObjectType::EA_NEUTRAL, CAIObjectType::EA_NEUTRAL},
        {true, false, CAIObjectType::EA_ARENAPC, CAIObjectType::EA_ENEMY},
        {true, true, CAIObjectType::EA_ARENAPC, CAIObjectType::EA_ARENAPC},  // leaves the party instead
        {true, false, CAIObjectType::EA_PC, CAIObjectType::EA_PC},
    };
    for (const Case& test : cases) {
        CGameSprite& creature = test.member ? PlaceMember(1) : PlaceCreature(test.given);
        CAIObjectType type = creature.GetAIType();
        type.m_nEA = test.given;
        creature.SetAIType(type);
        creature.m_nOwnerPlayerId = test.local ? LocalPlayerId() : LocalPlayerId() + 1;
        creature.ArenaSetUp();
        EXPECT_EQ(creature.GetAIType().m_nEA, test.expected) << test.local << test.member << int(test.given);
    }
}

TEST_F(CreatureUpkeep, ACutSceneTakesCreaturesOfSomeGendersAway) {
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    const std::pair<uint8_t, bool> cases[] = {{8, true}, {9, false}, {10, true}, {18, true}, {19, false}, {1, false}};
    for (auto [gender, removed] : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        CAIObjectType type = creature.GetAIType();
        type.m_nGender = gender;
        creature.SetAIType(type);
        creature.CheckExtraDestruction();
        EXPECT_EQ(creature.m_presence.m_bRemoveRequest, removed) << int(gender);
    }
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
}

// Its full state goes out when a message is made up for sending, which clears the mark that asks for it.
TEST_F(CreatureUpkeep, TheOtherPlayersHearOfACreatureOnItsOwnPeriod) {
    OpenSession(true);
    CGameSprite& member = PlaceMember(0);
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    struct Case {
        CGameSprite* creature;
        uint32_t ticksPastId;
        bool cutScene;
        bool sent;
    };
    const Case cases[] = {
        {&member, 16, false, true},     {&member, 17, false, false},  {&stranger, 16, false, false},
        {&stranger, 32, true, true},    {&stranger, 48, true, false}, {&stranger, 2048, false, true},
        {&stranger, 4096, false, true},
    };
    for (const Case& test : cases) {
        CGameSprite& creature = *test.creature;
        creature.m_nOwnerPlayerId = LocalPlayerId();
        creature.m_nAITick = static_cast<uint32_t>(creature.GetId()) + test.ticksPastId;
        creature.m_lastUpdate.fullUpdate = true;
        Game().m_scene.cutScene = test.cutScene;
        creature.MultiplayerUpdate();
        EXPECT_EQ(!creature.m_lastUpdate.fullUpdate, test.sent) << creature.GetId() << " " << test.ticksPastId;
    }

    // Another machine's creature is its owner's to tell of.
    stranger.m_nOwnerPlayerId = LocalPlayerId() + 1;
    stranger.m_nAITick = static_cast<uint32_t>(stranger.GetId()) + 2048;
    stranger.m_lastUpdate.fullUpdate = true;
    stranger.MultiplayerUpdate();
    EXPECT_TRUE(stranger.m_lastUpdate.fullUpdate);
    Game().m_scene.cutScene = false;
}

// In a cut-scene the party walks at 9 and the others at their figure's own pace (9 when it has none); the scene's end
// gives each its pace back and asks for a rebuild.
TEST_F(CreatureUpkeep, ACutSceneSetsThePaceAndItsEndGivesItBack) {
    struct Case {
        bool member;
        uint8_t figureDefault;
        uint8_t before;
        uint8_t inScene;
    };
    const Case cases[] = {{true, 5, 3, 9}, {false, 5, 3, 5}, {false, 0, 3, 9}};
    for (const Case& test : cases) {
        CGameSprite& creature = test.member ? PlaceMember(0) : PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.m_animation.Set(std::make_unique<Paced>(test.figureDefault));
        creature.m_animation->SetMoveScale(test.before);
        Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
        creature.CheckMoveForCutScenes();
        EXPECT_EQ(creature.m_animation->GetMoveScale(), test.inScene) << test.member << int(test.figureDefault);
        creature.m_animation->SetMoveScale(1);  // something else slowed it: the scene's pace again
        creature.CheckMoveForCutScenes();
        EXPECT_EQ(creature.m_animation->GetMoveScale(), test.inScene);

        Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
        creature.m_rebuild.m_bEffectsChanged = false;
        creature.CheckMoveForCutScenes();
        EXPECT_EQ(creature.m_animation->GetMoveScale(), test.before);
        EXPECT_TRUE(creature.m_rebuild.m_bEffectsChanged);
        creature.m_rebuild.m_bEffectsChanged = false;
        creature.CheckMoveForCutScenes();
        EXPECT_FALSE(creature.m_rebuild.m_bEffectsChanged) << "it is given back once";
        Game().m_party.members.clear();
        Game().m_party.characterSlots.fill(NO_OBJECT);
    }
}

// In walking space a row of pixels counts 4/3, and the step is kept in 1/1024: a fast pace covers the way in whole
// steps, a slow one goes its scale of units a tick.
TEST_F(CreatureUpkeep, TheVelocityPointsAtTheWalkTarget) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, {100, 100});
    struct Case {
        CPoint target;
        int32_t scale;
        CPoint step;
    };
    const Case cases[] = {
        {{130, 100}, 9, {10240, 0}},   // 30 units at 9: (30 + 4) / 9 = 3 steps of 10
        {{130, 100}, 5, {5120, 0}},    // 5 units a tick
        {{100, 130}, 5, {0, 5120}},    // 30 rows are 40 units
        {{100, 130}, 50, {0, 40960}},  // shorter than one step: there in one
        {{100, 100}, 5, {0, 0}},
    };
    for (const Case& test : cases) {
        creature.m_movement.waypoint = test.target;
        creature.RecalculateVelocity(test.scale);
        EXPECT_EQ(creature.m_movement.m_stepExact, test.step)
            << test.target.x << "," << test.target.y << " " << test.scale;
    }

    // Engine mode 3 goes its scale of units a tick at any pace.
    const ScopedEngineMode campaign(3);
    creature.m_movement.waypoint = {130, 100};
    creature.RecalculateVelocity(9);
    EXPECT_EQ(creature.m_movement.m_stepExact, (CPoint{9216, 0}));  // 9 * 30 * 1024 / 30
}

// A projection holds its master still while the master is unhurt, and goes when the master is hurt or it dies.
TEST_F(CreatureUpkeep, APuppetKeepsItsMasterInStep) {
    struct Case {
        int32_t type;
        bool puppetDead;
        bool masterHurt;
        bool held;
        bool puppetGoes;
    };
    const Case cases[] = {
        {2, false, false, true, false},
        {2, false, true, false, true},
        {2, true, false, false, true},
        {1, false, false, false, false},
    };
    for (const Case& test : cases) {
        CGameSprite& master = PlaceCreature(CAIObjectType::EA_PC);
        CGameSprite& puppet = PlaceCreature(CAIObjectType::EA_PC);
        puppet.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, master.GetId());
        puppet.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERTYPE, test.type);
        if (test.puppetDead) puppet.m_derivedStats.m_generalState |= STATE_DEAD;
        master.m_update.m_spellDisrupted = test.masterHurt;
        puppet.CheckPuppetMaster();
        const CDerivedStats& stats = master.m_derivedStats;
        EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_PUPPETTYPE), test.puppetDead ? 0 : test.type);
        EXPECT_EQ(stats.GetAtOffset(CDerivedStats::OFFSET_HELD) != 0, test.held);
        EXPECT_EQ(master.IsOnPortraitIconList(77), test.held);
        EXPECT_EQ(puppet.m_presence.m_bRemoveRequest, test.puppetGoes);
        EXPECT_EQ((stats.m_generalState & STATE_IMPROVEDINVISIBLE) != 0, test.type == 1);
    }
}

// A projection that fades without dying leaves its master to have her effects gone over again, which ends her trance.
TEST_F(CreatureUpkeep, APuppetThatLeavesFreesItsMaster) {
    CGameSprite& master = PlaceCreature(CAIObjectType::EA_PC);
    CGameSprite& puppet = PlaceCreature(CAIObjectType::EA_PC);
    puppet.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, master.GetId());
    puppet.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERTYPE, 2);
    puppet.CheckPuppetMaster();
    ASSERT_NE(master.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_HELD), 0);
    master.m_rebuild.m_bEffectsChanged = false;
    puppet.RemoveFromArea();
    EXPECT_TRUE(master.m_rebuild.m_bEffectsChanged);
    EXPECT_EQ(master.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_PUPPETTYPE), 0);
}

}  // namespace
