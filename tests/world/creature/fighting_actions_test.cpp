#include "foundation/random.h"
#include "net/messages/message_handler.h"
#include "sound/sound_mixer.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "support/loopback.h"
#include "world/animation/animation_type.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/rules/item_file.h"
#include "world/script/group.h"
#include "writers/sound_writers.h"
#include "writers/talk_table_writer.h"

namespace {

using Fighting = CreatureTest;
using A = CAIAction;
using T = CAIObjectType;
using enum SpriteSequences::Sequence;

// What the creature was asked to show; the test's figure has few sequences of its own.
int16_t Sequence(CGameSprite& creature) {
    Messages().AsynchronousUpdate();
    return creature.m_animation->m_requestedSequence;
}

TEST_F(Fighting, PlayingDeadHoldsOnlyItsOwnActionAgainstInterruption) {
    for (const int16_t id : {A::PLAYDEAD, A::PLAYDEADLIGHTLY}) {
        CGameSprite& creature = AddCreature();
        creature.SetCurrAction(MakeAction(id, 2));
        const int16_t lying = id == A::PLAYDEAD ? CGameAIBase::ACTION_NORMAL : CGameAIBase::ACTION_INTERRUPTABLE;
        EXPECT_EQ(creature.PlayDead(), lying);
        EXPECT_EQ(Sequence(creature), SEQ_DIE);
        EXPECT_EQ(creature.PlayDead(), lying);
        EXPECT_EQ(creature.PlayDead(), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Sequence(creature), SEQ_AWAKE);
        creature.Destroy();
    }
}

TEST_F(Fighting, LayingOnHandsEndsAtOnce) {
    CGameSprite& creature = PlaceCreature(T::EA_PC);
    CGameSprite& patient = PlaceCreature(T::EA_PC, {130, 100});
    CAIAction action(A::LAYHANDS);
    action.m_target = T::WithInstance(patient.GetId());
    creature.SetCurrAction(action);
    EXPECT_EQ(creature.ExecuteAction(), CGameAIBase::ACTION_DONE);
    creature.SetCurrAction(CAIAction(A::LAYHANDS));
    EXPECT_EQ(creature.ExecuteAction(), CGameAIBase::ACTION_DONE);
}

TEST_F(Fighting, ABardSingsItsBattleSongAndOthersAnotherSong) {
    const std::pair<uint8_t, uint8_t> cases[] = {{T::C_BARD, 1}, {1, 5}, {0, 5}};
    for (auto [creatureClass, state] : cases) {
        CGameSprite& creature = PlaceCreature(T::EA_PC);
        CAIObjectType type = creature.GetAIType();
        type.m_nClass = creatureClass;
        creature.SetAIType(type);
        creature.SetCurrAction(CAIAction(A::BATTLESONG));
        EXPECT_EQ(creature.ExecuteAction(), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(creature.m_nModalState, state) << int{creatureClass};
        creature.Destroy();
    }
}

TEST_F(Fighting, TheLeaderSingsNotWhileThePlayerPicksATarget) {
    CGameSprite& leader = PlaceMember(0);
    Game().GetGroup().Add(&leader);
    Game().m_pointer.mode = PointerMode::PickObject;
    leader.SetCurrAction(CAIAction(A::TURN));
    EXPECT_EQ(leader.ExecuteAction(), CGameAIBase::ACTION_ERROR);
    Game().m_pointer.mode = PointerMode::Normal;
    leader.SetCurrAction(CAIAction(A::TURN));
    EXPECT_EQ(leader.ExecuteAction(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(leader.m_nModalState, 4);
}

TEST_F(Fighting, PanicWandersOrInTheCampaignRunsAway) {
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL);
    creature.SetCurrAction(CAIAction(A::PANIC));
    EXPECT_EQ(creature.Panic(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_queuedActions.front().m_nActionID, A::RANDOMWALKCONTINUOUS);
    EXPECT_EQ(creature.m_queuedActions.front().m_ptDest, CPoint(-1, -1));
    creature.m_queuedActions.clear();

    ScopedEngineMode campaign(3);
    EXPECT_EQ(creature.Panic(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_queuedActions.front().m_nActionID, A::RUNAWAYFROMNOINTERRUPT);
    EXPECT_EQ(creature.m_queuedActions.front().m_nParam1, 450);
}

TEST_F(Fighting, ARageWithNobodyAroundEndsInsteadOfWaiting) {
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL);
    creature.m_update.berserkActive = true;
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_BERSERKSTAGE2, 1);  // always the blind branch
    creature.SetCurrAction(MakeAction(A::BERSERK, 10));
    EXPECT_EQ(creature.Berserk(), CGameAIBase::ACTION_DONE);
    ASSERT_EQ(creature.m_queuedActions.size(), 1u);
    EXPECT_EQ(creature.m_queuedActions.front().m_nActionID, A::NO_ACTION);

    // A rage that has counted down, or that has passed, ends.
    creature.m_queuedActions.clear();
    creature.SetCurrAction(MakeAction(A::BERSERK, 1));
    EXPECT_EQ(creature.Berserk(), CGameAIBase::ACTION_DONE);
    EXPECT_TRUE(creature.m_queuedActions.empty());
}

TEST_F(Fighting, ARageWithoutAnEnemyInSightPausesAndGoesOn) {
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL);
    creature.m_update.berserkActive = true;
    bool paused = false;
    for (uint64_t seed = 1; seed <= 20 && !paused; ++seed) {
        creature.m_queuedActions.clear();
        creature.SetCurrAction(MakeAction(A::BERSERK, 10));
        SeedRandom(seed);
        EXPECT_EQ(creature.Berserk(), CGameAIBase::ACTION_DONE);
        if (creature.m_queuedActions.size() != 2u) continue;
        paused = true;
        EXPECT_EQ(creature.m_queuedActions.front().m_nActionID, A::WAIT);
        EXPECT_EQ(creature.m_queuedActions.front().m_nParam1, 6);
        EXPECT_EQ(creature.m_queuedActions.back().m_nActionID, A::BERSERK);
        EXPECT_EQ(creature.m_queuedActions.back().m_nParam1, 9);
    }
    EXPECT_TRUE(paused);
}

TEST_F(Fighting, FacingTakesTheFirstIntegerOrADrawnDirection) {
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL);
    creature.SetCurrAction(MakeAction(A::FACE, 12));
    EXPECT_EQ(creature.Face(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_pose.m_nDesiredDirection, 12);
    EXPECT_TRUE(creature.m_network.m_bSendSpriteUpdate);
    // A number past the sixteen directions wraps round, or the creature would never stop turning.
    creature.SetCurrAction(MakeAction(A::FACE, 20));
    EXPECT_EQ(creature.Face(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_pose.m_nDesiredDirection, 4);

    creature.SetCurrAction(MakeAction(A::FACEANYWHERE, 99));
    EXPECT_EQ(creature.Face(), CGameAIBase::ACTION_DONE);
    EXPECT_GE(creature.m_curAction.m_nParam1, 0);
    EXPECT_LE(creature.m_curAction.m_nParam1, 15);

    EXPECT_EQ(creature.FaceObject(nullptr), CGameAIBase::ACTION_ERROR);
    CGameSprite& north = PlaceCreature(T::EA_NEUTRAL, {100, 20});
    EXPECT_EQ(creature.FaceObject(&north), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_pose.m_nDesiredDirection, SpriteDirections::DIR_N);
}

TEST_F(Fighting, ResistanceByDamageTypeTakesOneTheLowerOrTheHigher) {
    CGameSprite& target = PlaceCreature(T::EA_ENEMY);
    CDerivedStats& stats = target.m_derivedStats;
    stats.SetAtOffset(CDerivedStats::OFFSET_RESISTPIERCING, 10);
    stats.SetAtOffset(CDerivedStats::OFFSET_RESISTCRUSHING, 20);
    stats.SetAtOffset(CDerivedStats::OFFSET_RESISTSLASHING, 30);
    stats.SetAtOffset(CDerivedStats::OFFSET_RESISTMISSILE, -40);
    const std::pair<uint16_t, int16_t> cases[] = {{0, 0},  {1, 10}, {2, 20}, {3, 30}, {4, -40},
                                                  {5, 20}, {6, 10}, {7, 10}, {8, 30}, {9, 0}};
    for (auto [type, expected] : cases) {
        Item_ability_st ability;
        ability.damageType = type;
        EXPECT_EQ(static_cast<int16_t>(CGameSprite::GetResistance(&target, &ability)), expected) << type;
    }
    Item_ability_st ability;
    EXPECT_EQ(CGameSprite::GetResistance(nullptr, &ability), 0);
}

TEST_F(Fighting, WeaponTestsWithoutAWeaponOrATargetAnswerNo) {
    CGameSprite& creature = PlaceCreature(T::EA_ENEMY);
    CGameSprite& target = PlaceCreature(T::EA_ENEMY, {130, 100});
    const int both = CGameSprite::WEAPON_MAIN | CGameSprite::WEAPON_OFF_HAND;
    EXPECT_FALSE(creature.WeaponEffectiveVs(nullptr, both));
    EXPECT_FALSE(creature.WeaponEffectiveVs(&target, both));
    EXPECT_FALSE(creature.WeaponCanDamage(&target, both));
}

// A creature warded by an eye against opcode 5, whose warning is spoken.
class Eyes : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddFile("lang/en_US/dialog.tlk", WriteTalkTable({{"-"}, {"The eye closes.", CResRef("EYESHUT")}}));
        m_game.AddResource("EYESHUT.wav", WriteWav(Tone(HERTZ, 1000)));
        CreatureTest::SetUp();
        SetRuleTable(CRuleTables::SEVEN_EYES, R"(STATE TEXT A B C
                                                 MIND 1     1    5 * *)");
    }

    static constexpr double HERTZ = 440;
    LoopbackDevice m_speakers;
};

TEST_F(Eyes, AnEyeThatTakesTheBlowSpeaksItsWarning) {
    CGameSprite& warded = PlaceCreature(T::EA_PC);
    warded.m_derivedStats.SetSpellState(1);
    std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect({.opcode = 5, .resource = CResRef("SPWI101")});
    warded.CheckSevenEyes(effect);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->m_opcode, 206) << "the eye wards the creature from the rest of the spell";
    m_game.App().GetSoundMixer()->SetActiveArea(m_area->GetSoundAreaId());
    Messages().AsynchronousUpdate();
    LoopbackDevice::Render(50);
    EXPECT_GT(LoopbackDevice::Render(100).Level(HERTZ), 0.02);
}

}  // namespace
