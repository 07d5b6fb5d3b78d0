#include <gtest/gtest.h>

#include "support/game/test_game.h"
#include "support/game/test_objects.h"
#include "world/creature/sprite.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// Notes the effects that land on it, and their figures.
struct Target : CGameSprite {
    struct Landed {
        int32_t opcode = 0;
        int32_t param1 = 0;
        int32_t param2 = 0;
        int32_t diceCount = 0;
        int32_t sourceId = 0;
        int32_t sourceTargetId = 0;
        bool operator==(const Landed&) const = default;
    };

    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t list, bool noSave, bool resolveNow) override {
        EXPECT_EQ(list, EFFECT_LIST_TIMED);
        EXPECT_TRUE(noSave && resolveNow);
        landed.push_back({effect->m_opcode, effect->m_param1, effect->m_param2, effect->m_diceCount, effect->m_sourceId,
                          effect->m_sourceTargetId});
    }

    std::vector<Landed> landed;
};

class PersistentEffectTest : public testing::Test {
protected:
    void SetUp() override {
        m_game.Start();
        m_target = Game().GetObjectArray().Add(std::make_unique<Target>());
        m_target->m_baseStats.m_hitPoints = 20;
        m_target->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 30);
    }

    // One tick an update, as the unpaused game runs them; true while it lasts.
    bool Run(CPersistantEffectListRegenerated& list, int updates, int32_t ticks = 1) {
        for (int i = 0; i < updates; ++i) list.AIUpdate(m_target, ticks);
        return !list.empty();
    }

    template <class Kind>
    static std::unique_ptr<Kind> Periodic(int16_t mode, int32_t remaining, int16_t periodAmount = 1,
                                          int16_t period = 1) {
        auto effect = std::make_unique<Kind>();
        effect->m_mode = mode;
        effect->m_remaining = remaining;
        effect->m_periodAmount = periodAmount;
        effect->m_period = period;
        effect->m_sourceId = 77;
        return effect;
    }

    TestGame m_game;
    Target* m_target = nullptr;
};

TEST_F(PersistentEffectTest, PoisonActsOnceASecondAndEndsWithItsTime) {
    CPersistantEffectListRegenerated list;
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 45, 3));
    // Poison's phase puts its first second a tick early.
    EXPECT_TRUE(Run(list, 13));
    EXPECT_TRUE(m_target->landed.empty());
    EXPECT_TRUE(Run(list, 1));
    ASSERT_EQ(m_target->landed.size(), 1u);
    EXPECT_EQ(m_target->landed[0], (Target::Landed{OPCODE_DAMAGE, 3, 0x200000, 0, 77, m_target->GetId()}));
    EXPECT_FALSE(Run(list, 40));
    EXPECT_EQ(m_target->landed.size(), 3u);
}

TEST_F(PersistentEffectTest, SkippedTimeIsCountedInWholeSeconds) {
    CPersistantEffectListRegenerated list;
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 100000, 1));
    Run(list, 1, 900);
    EXPECT_EQ(m_target->landed.size(), 60u);

    // Hit points below one end the round.
    m_target->landed.clear();
    m_target->m_baseStats.m_hitPoints = 0;
    Run(list, 1, 900);
    EXPECT_EQ(m_target->landed.size(), 1u);
}

TEST_F(PersistentEffectTest, SkippedTimeBeyondTheEndCountsTheSecondsThatWereLeft) {
    CPersistantEffectListRegenerated list;
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 45, 1));
    EXPECT_FALSE(Run(list, 1, 8 * 4500)) << "a night's rest";
    EXPECT_EQ(m_target->landed.size(), 3u);
}

TEST_F(PersistentEffectTest, PeriodsCountOnFromTheirPhase) {
    CPersistantEffectListRegenerated list;
    auto poison = Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_PERIOD, 100000, 2, 4);
    poison->m_periodCounter = 2;
    list.push_back(std::move(poison));
    Run(list, 1, 15 * 6);
    // The second and the sixth second fill a period.
    EXPECT_EQ(m_target->landed.size(), 2u);
}

TEST_F(PersistentEffectTest, SlowingTurnsSecondsIntoPeriods) {
    CPersistantEffectList list;
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 100, 3));
    list.push_back(Periodic<CPersistantEffectRegeneration>(CPersistantEffectDamage::MODE_WHILE_AMOUNT, 100));
    list.SlowPoison(CPersistantEffect::TYPE_POISON, 2);
    const auto& poison = static_cast<const CPersistantEffectDamage&>(*list.front());
    EXPECT_EQ(poison.m_mode, CPersistantEffectDamage::MODE_PER_PERIOD);
    EXPECT_EQ(poison.m_periodAmount, 1);
    EXPECT_EQ(poison.m_period, 2);
    EXPECT_EQ(list.back()->m_period, 1);
}

TEST_F(PersistentEffectTest, RegenerationHealsOnceAtFullHealthAndGoesOnInCutScenes) {
    CPersistantEffectListRegenerated list;
    list.push_back(Periodic<CPersistantEffectRegeneration>(CPersistantEffectDamage::MODE_PER_SECOND, 100000, 5));
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 100000, 5));
    m_target->m_baseStats.m_hitPoints = 30;
    Game().m_gameSave.m_mode = CGameSave::MODE_CUTSCENE;
    Run(list, 1, 150);
    ASSERT_EQ(m_target->landed.size(), 1u);
    EXPECT_EQ(m_target->landed[0].opcode, OPCODE_HEAL);
    EXPECT_EQ(m_target->landed[0].param1, 5);
}

TEST_F(PersistentEffectTest, DiseaseBlowsGrowWithTheTimeLeft) {
    for (auto [remaining, dice] : {std::pair{40 + 90, 1}, {400 + 90, 5}}) {
        m_target->landed.clear();
        CPersistantEffectListRegenerated list;
        auto disease =
            Periodic<CPersistantEffectDisease>(CPersistantEffectDamage::MODE_DISEASE_DAMAGE, remaining, 1, 6);
        disease->m_amount = 6;
        list.push_back(std::move(disease));
        // Six seconds at once leave 90 ticks fewer.
        Run(list, 1, 90);
        ASSERT_EQ(m_target->landed.size(), 1u) << remaining;
        EXPECT_EQ(m_target->landed[0].param2, 0x400000);
        EXPECT_EQ(m_target->landed[0].diceCount, dice) << remaining;
    }
}

TEST_F(PersistentEffectTest, CopiesKeepTheirCountersAndTheirCreatorsPlaces) {
    CPersistantEffectListRegenerated list;
    CGameEffect creator;
    creator.m_resource = "REPEAT";
    creator.m_sourcePoint = {10, 20};
    creator.m_sourceId = 5;
    auto repeat = std::make_unique<CPersistantEffectApplyEffect>(creator);
    repeat->m_remaining = 321;
    repeat->m_periodCounter = 3;
    list.push_back(std::move(repeat));
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 123, 4));

    const CPersistantEffectListRegenerated copy = list;
    ASSERT_EQ(copy.size(), 2u);
    const auto& repeated = static_cast<const CPersistantEffectApplyEffect&>(*copy.front());
    EXPECT_EQ(repeated.m_effectFile, CResRef("REPEAT"));
    EXPECT_EQ(repeated.m_sourcePoint, (CPoint{10, 20}));
    EXPECT_EQ(repeated.m_creatorSourceId, 5);
    EXPECT_EQ(repeated.m_remaining, 321);
    EXPECT_EQ(repeated.m_periodCounter, 3);
    EXPECT_EQ(static_cast<const CPersistantEffectDamage&>(*copy.back()).m_remaining, 123);
}

TEST_F(PersistentEffectTest, MarkedEffectsGoWithoutAnotherUpdate) {
    CPersistantEffectListRegenerated list;
    list.push_back(Periodic<CPersistantEffectPoison>(CPersistantEffectDamage::MODE_PER_SECOND, 100000, 1));
    list.push_back(Periodic<CPersistantEffectDisease>(CPersistantEffectDamage::MODE_PER_SECOND, 100000, 1));
    // One that is done already, by whatever ended it, strikes no more.
    auto ended = Periodic<CPersistantEffectDisease>(CPersistantEffectDamage::MODE_PER_SECOND, 100000, 1);
    ended->m_done = true;
    list.push_back(std::move(ended));
    list.RemoveAllOfType(CPersistantEffect::TYPE_POISON);
    Run(list, 1, 15);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->m_type, CPersistantEffect::TYPE_DISEASE);
    EXPECT_EQ(m_target->landed.size(), 1u);
}

TEST_F(PersistentEffectTest, APulseRisesForItsStepsFallsAsLongAndClearsItself) {
    CPersistantEffectList list;
    list.push_back(
        std::make_unique<CPersistantEffectColorEffect>(0x306090, 3, CPersistantEffectColorEffect::MODE_PULSE));
    const auto& pulse = static_cast<const CPersistantEffectColorEffect&>(*list.front());
    std::vector<int> reds;
    m_target->m_rebuild.m_bEffectsChanged = false;
    for (int update = 0; update < 6; ++update) {
        list.AIUpdate(m_target, 1);
        reds.push_back(pulse.m_channels[0].current);
    }
    // 0x90 in three steps of 48.
    EXPECT_EQ(reds, (std::vector<int>{48, 96, 144, 96, 48, 0}));
    EXPECT_FALSE(m_target->m_rebuild.m_bEffectsChanged);
    list.AIUpdate(m_target, 1);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(m_target->m_rebuild.m_bEffectsChanged);
}

TEST_F(PersistentEffectTest, AFadeEndsAtOpaque) {
    CPersistantEffectList list;
    list.push_back(std::make_unique<CPersistantEffectFadeEffect>(250, CPersistantEffectFadeEffect::MODE_FADE_IN, 10));
    list.AIUpdate(m_target, 1);
    EXPECT_EQ(m_target->m_baseStats.m_translucency, 250);
    EXPECT_FALSE(list.empty());
    list.AIUpdate(m_target, 1);
    EXPECT_EQ(m_target->m_baseStats.m_translucency, 255);
    EXPECT_EQ(m_target->m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_TRANSLUCENT), 255);
    EXPECT_TRUE(list.empty());
}

TEST_F(PersistentEffectTest, AnIncitedAttackIsQueuedOnceAndEndsWithItsSource) {
    CGameSprite& source = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    CPersistantEffectList list;
    list.push_back(std::make_unique<CPersistantEffectSetAIScript>(source.GetId(), 100));
    for (int tick = 0; tick < 5; ++tick) list.AIUpdate(m_target, 1);
    ASSERT_EQ(m_target->m_queuedActions.size(), 1u);
    EXPECT_TRUE(m_target->m_queuedActions.front().OfType(CAIAction::RUNNINGATTACK));
    EXPECT_EQ(m_target->m_queuedActions.front().m_target.m_nInstance, source.GetId());

    source.m_derivedStats.m_generalState |= STATE_DEAD;
    list.AIUpdate(m_target, 1);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(m_target->m_queuedActions.empty());
}

TEST_F(PersistentEffectTest, PhaseFollowsTheGameClockFromTheStart) {
    CPersistantEffectPoison poison;
    poison.m_period = 4;
    const uint32_t now = GameTime();
    poison.SetPeriodCounter(now - 15 * 7);
    EXPECT_EQ(poison.m_periodCounter, 3);
    poison.m_period = 0;
    poison.SetPeriodCounter(now - 15 * 7);
    EXPECT_EQ(poison.m_periodCounter, 0);
}

}  // namespace

namespace {

// A creature that notes what lands on it.
struct Witness : CGameSprite {
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t, bool, bool) override {
        opcodes.push_back(effect->m_opcode);
    }
    std::vector<int32_t> opcodes;
};

class PersistentEffectsInAnArea : public ObjectsTest {
protected:
    Witness& PlaceWitness(uint8_t allegiance, CPoint point, uint8_t alignment = 0) {
        Witness& witness = Place<Witness>(point);
        witness.SetAIType(CAIObjectType(allegiance, 0, 0, 0, 0, 0, alignment, witness.GetId()), true, true);
        return witness;
    }
};

TEST_F(PersistentEffectsInAnArea, DetectingEvilMarksTheEvilAheadOnEveryPulse) {
    constexpr uint8_t LAWFUL_EVIL = 0x13, CHAOTIC_EVIL = 0x33, TRUE_NEUTRAL = 0x22;
    // Facing 0 looks down the screen, so the cone opens towards larger y.
    Witness& paladin = PlaceWitness(CAIObjectType::EA_PC, {300, 300});
    paladin.m_pose.m_nDirection = 0;
    Witness& ahead = PlaceWitness(CAIObjectType::EA_ENEMY, {320, 900}, LAWFUL_EVIL);
    Witness& neutral = PlaceWitness(CAIObjectType::EA_ENEMY, {330, 900}, TRUE_NEUTRAL);
    Witness& behind = PlaceWitness(CAIObjectType::EA_ENEMY, {300, 100}, CHAOTIC_EVIL);
    Witness& aside = PlaceWitness(CAIObjectType::EA_ENEMY, {900, 350}, CHAOTIC_EVIL);

    auto detect = std::make_unique<CPersistantEffectDetectEvil>(1000);
    detect->Init(&paladin);
    CPersistantEffectList list;
    list.push_back(std::move(detect));
    for (int tick = 0; tick < 77; ++tick) list.AIUpdate(&paladin, 1);

    const std::vector<int32_t> twice(2, OPCODE_COLOR_GLOW_PULSE);
    EXPECT_EQ(ahead.opcodes, twice) << "at once, and after the countdown of 75";
    EXPECT_TRUE(neutral.opcodes.empty());
    EXPECT_TRUE(behind.opcodes.empty());
    EXPECT_TRUE(aside.opcodes.empty());
    EXPECT_NE(paladin.m_derivedStats.m_generalState & 0x1000000, 0u);
    EXPECT_FALSE(list.empty());

    // Its time runs out.
    for (int tick = 0; tick < 1000; ++tick) list.AIUpdate(&paladin, 1);
    EXPECT_TRUE(list.empty());
}

TEST_F(PersistentEffectsInAnArea, APullLandsOnItsPointAndAPushGoesOnAway) {
    Witness& pulled = PlaceWitness(CAIObjectType::EA_NEUTRAL, {200, 200});
    CPersistantEffectListRegenerated list;
    list.push_back(std::make_unique<CPersistantEffectMove>(CPersistantEffectMove::MODE_PULL, 10, CPoint{203, 204}));
    list.AIUpdate(&pulled, 1);
    EXPECT_EQ(pulled.GetPos(), (CPoint{203, 204}));

    Witness& pushed = PlaceWitness(CAIObjectType::EA_NEUTRAL, {400, 200});
    CPersistantEffectListRegenerated push;
    push.push_back(std::make_unique<CPersistantEffectMove>(CPersistantEffectMove::MODE_PUSH, 10, CPoint{500, 200}));
    // Every second tick. Each step rounds the slanted height down, and so drifts a pixel up the screen.
    for (int tick = 0; tick < 3; ++tick) push.AIUpdate(&pushed, 1);
    EXPECT_EQ(pushed.GetPos(), (CPoint{380, 198}));
    EXPECT_FALSE(push.empty());
}

TEST_F(PersistentEffectsInAnArea, APrayerBlessesFriendsAndCursesFoesEveryFiveSeconds) {
    Witness& priest = PlaceWitness(CAIObjectType::EA_PC, {300, 300});
    Witness& friend_ = PlaceWitness(CAIObjectType::EA_PC, {400, 300});
    Witness& foe = PlaceWitness(CAIObjectType::EA_ENEMY, {300, 500});
    Witness& faraway = PlaceWitness(CAIObjectType::EA_ENEMY, {1200, 300});
    CPersistantEffectList list;
    list.push_back(std::make_unique<CPersistantEffectPrayer>(1000, 1));
    for (int tick = 0; tick < 77; ++tick) list.AIUpdate(&priest, 1);

    const std::vector<int32_t> blessed(2, OPCODE_NON_CUMULATIVE_BLESS), cursed(2, OPCODE_NON_CUMULATIVE_CURSE);
    EXPECT_EQ(friend_.opcodes, blessed);
    EXPECT_EQ(foe.opcodes, cursed);
    EXPECT_TRUE(faraway.opcodes.empty());
    EXPECT_EQ(priest.opcodes, blessed);
}

}  // namespace
