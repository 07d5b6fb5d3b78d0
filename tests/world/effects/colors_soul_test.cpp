// Colours given to a creature's figure by effects, and the soul's exodus, on creatures in a running game.
#include <gtest/gtest.h>

#include <cmath>

#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/rules/angle_tables.h"
#include "world/rules/rule_tables.h"

namespace {

using Effect = CGameEffect;

// The off hand at 0, a weapon slot at 1.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    SHIELD   8  0  1 5  0
    WEAPON   14 1  1 10 1)";
constexpr int32_t OFF_HAND = 0;

class Colours : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        m_game.AddResource("CHARBASE.cre", WriteCreature(MakeCreaturePlan()));
        CreatureTest::SetUp();
    }

    CGameSprite& Creature(CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY)) {
        m_creature = &AddCreature(plan);
        m_game.Step();
        return *m_creature;
    }

    Effect* Give(Item_effect_st record, int32_t itemSlot = -1, int32_t sourceId = NO_OBJECT) {
        if (record.duration == 0) record.duration = 60;
        auto effect = Effect::Create(record, {-1, -1}, sourceId);
        effect->m_itemSlot = itemSlot;
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Rebuild();
        return given;
    }
    void Rebuild() {
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
    }

    // The world screen's ticks: two frames to a tick of the clock, and each creature is updated in one of them.
    void WorldTick() {
        for (int frame = 0; frame < 2; ++frame) {
            if (UpdateCounter() % 2 == 0) ++Game().m_worldTime.m_gameTime;
            m_area->AIUpdate();
            m_game.Step();
        }
    }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Colours, APaletteColourOverTheWholeFigureNamesEachOfItsRangesOnEachRebuild) {
    Creature();
    Give({.opcode = OPCODE_COLOR_CHANGE, .param1 = 40, .param2 = 255, .timing = Effect::EFFECTTYPE_TIME});
    Rebuild();
    const auto& ranges = m_creature->m_derivedStats.m_colorRanges;
    ASSERT_EQ(ranges.size(), 28u);
    EXPECT_EQ(ranges[0].m_range, 0x00);
    EXPECT_EQ(ranges[7].m_range, 0x10);
    EXPECT_EQ(ranges[27].m_range, 0x36);
    EXPECT_EQ(ranges[27].m_color, 40);
}

TEST_F(Colours, TheOffHandsColoursGoToTheThirdPaletteAndOnlyTintAndLightKeepTheMove) {
    for (uint16_t opcode : {OPCODE_COLOR_TINT_SOLID, OPCODE_COLOR_LIGHT_SOLID, OPCODE_COLOR_GLOW_SOLID}) {
        Creature();
        Effect* effect = Give({.opcode = opcode,
                               .param1 = static_cast<int32_t>(0x11223300),
                               .param2 = 0x12,
                               .timing = Effect::EFFECTTYPE_TIME},
                              OFF_HAND);
        const auto& effects = m_creature->m_derivedStats.m_colorEffects;
        ASSERT_EQ(effects.size(), 1u) << opcode;
        EXPECT_EQ(effects[0].m_range, 0x22) << opcode;
        EXPECT_EQ(effects[0].m_color, 0x112233u) << opcode;
        EXPECT_EQ(effect->m_param2, opcode == OPCODE_COLOR_GLOW_SOLID ? 0x12 : 0x22) << opcode;
    }
    // From no item the range stays.
    Creature();
    Give({.opcode = OPCODE_COLOR_TINT_SOLID, .param2 = 0x12, .timing = Effect::EFFECTTYPE_TIME});
    EXPECT_EQ(m_creature->m_derivedStats.m_colorEffects[0].m_range, 0x12);
}

TEST_F(Colours, APulsingGlowTakesItsSpeedFromTheUpperWordAndARemovedGlowClearsTheColours) {
    Creature();
    Give({.opcode = OPCODE_COLOR_GLOW_PULSE,
          .param1 = 0x00FF0000,
          .param2 = 0x00050003,
          .timing = Effect::EFFECTTYPE_TIME});
    const auto& effects = m_creature->m_derivedStats.m_colorEffects;
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].m_range, 3);
    EXPECT_EQ(effects[0].m_periodLength, 5);
    EXPECT_EQ(effects[0].m_effectType, 1);

    Give({.opcode = OPCODE_COLOR_GLOW_SOLID, .param2 = 1, .timing = Effect::EFFECTTYPE_TIME});
    m_creature->m_rebuild.m_bClearColorEffects = false;
    m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_COLOR_GLOW_SOLID);
    m_game.Step();
    EXPECT_TRUE(m_creature->m_rebuild.m_bClearColorEffects);
}

TEST_F(Colours, APulseOverTheFigureRunsAtLeastOneStepAndEndsItsEffectAtOnce) {
    const std::pair<int32_t, int16_t> cases[] = {
        {0x00000000, 1}, {static_cast<int32_t>(0xFFFD0000), 1}, {0x00050000, 5}};
    for (auto [param2, steps] : cases) {
        Creature();
        Give({.opcode = OPCODE_SINGLE_COLOR_PULSE_ALL,
              .param1 = 0x0000FF00,
              .param2 = param2,
              .timing = Effect::EFFECTTYPE_TIME});
        ASSERT_EQ(m_creature->m_standingPersistantEffects.size(), 1u) << param2;
        const auto& pulse =
            static_cast<const CPersistantEffectColorEffect&>(*m_creature->m_standingPersistantEffects.front());
        EXPECT_EQ(pulse.m_period, steps) << param2;
        EXPECT_EQ(pulse.m_colorMode, CPersistantEffectColorEffect::MODE_PULSE);
        EXPECT_EQ(pulse.m_channels[0].target, 0xFF) << "red: the colour is the word shifted down a byte";
        EXPECT_EQ(pulse.m_channels[1].target, 0x00);
    }
}

TEST(AngleTables, HoldTheSinesOfWholeDegreesAndTheirSlantedThreeQuarters) {
    const AngleTables& tables = Angles();
    EXPECT_EQ(tables.m_sinTable[0], 0.0);
    EXPECT_EQ(tables.m_cosTable[0], 1.0);
    EXPECT_NEAR(tables.m_sinTable[90], 1.0, 1e-9);
    EXPECT_NEAR(tables.m_cosTable[180], -1.0, 1e-9);
    EXPECT_NEAR(tables.m_sinTable[30], 0.5, 1e-9);
    // The factor is 3.1415926535 / 180, a shade under pi over 180.
    EXPECT_EQ(tables.m_sinTable[1], std::sin(1 * 3.1415926535 / 180));
    EXPECT_NEAR(tables.m_sinTableScaled[90], 0.75, 1e-9);
    EXPECT_NEAR(tables.m_cosTableScaled[0], 0.75, 1e-12);
}

TEST_F(Colours, ASoulRisesFollowsAsLongAsItsCastersLevelsSayAndGoesHome) {
    CreatureFilePlan casterPlan = MakeCreaturePlan(CAIObjectType::EA_PC);
    casterPlan.levels = {4, 0, 0};
    CGameSprite& caster = AddCreature(casterPlan, {300, 200});
    Creature();
    const size_t before = Registered();
    Give({.opcode = OPCODE_SOUL_EXODUS, .timing = Effect::EFFECTTYPE_PERMANENT}, -1, caster.GetId());
    ASSERT_EQ(m_creature->m_standingPersistantEffects.size(), 1u);
    auto& soul = static_cast<CPersistantEffectSoulExodus&>(*m_creature->m_standingPersistantEffects.front());
    EXPECT_EQ(soul.m_remaining, 4 * 75 + 45);
    EXPECT_EQ(soul.m_counter, 45);
    const int32_t soulId = soul.m_soulId;
    auto* figure = FindObject<CGameSprite>(soulId);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->m_bIsSoul);
    EXPECT_EQ(figure->m_baseStats.m_animationId, m_creature->m_baseStats.m_animationId);
    EXPECT_EQ(figure->GetAIType().m_nEA, 255);
    EXPECT_EQ(figure->GetAIType().m_nGeneral, 0);
    EXPECT_EQ(figure->GetAIType().m_nInstance, soulId) << "it is still itself";
    EXPECT_EQ(figure->m_baseStats.m_hitPoints, m_creature->m_baseStats.m_maxHitPoints);
    EXPECT_EQ(figure->m_pose.m_nDesiredDirection, (m_creature->m_pose.m_nDirection + 8) % 16) << "it turns away";
    EXPECT_GT(Registered(), before);

    // Up and back down in 45 steps, and then it follows.
    Game().m_worldTime.m_bActive = true;
    for (int step = 0; step < 46; ++step) WorldTick();
    EXPECT_NE(soul.m_phase, CPersistantEffectSoulExodus::RISING_OR_RETURNING);
    for (int step = 0; step < 800 && !m_creature->m_standingPersistantEffects.empty(); ++step) WorldTick();
    EXPECT_TRUE(m_creature->m_standingPersistantEffects.empty());
    WorldTick();
    WorldTick();
    EXPECT_FALSE(FindObject<CGameSprite>(soulId)) << "the soul leaves once it is home";
}

TEST_F(Colours, ASoulOfAFigureThatHoldsItFastOnlyFizzles) {
    CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
    plan.flags = 0x08 | 0x10 | 0x40;
    Creature(plan);
    Give({.opcode = OPCODE_SOUL_EXODUS, .timing = Effect::EFFECTTYPE_PERMANENT});
    EXPECT_TRUE(m_creature->m_standingPersistantEffects.empty());
}

// The reach is the square of the creature's personal space, counted in search-map cells of 16 by 12.
TEST_F(Colours, ASoulStrikesOnlyWithinTheReachOfItsBody) {
    constexpr uint8_t REACH = 9;  // three cells
    const std::pair<CPoint, bool> cases[] = {
        {{3 * 16, 0}, true}, {{0, 3 * 12}, true}, {{3 * 16, 12}, false}, {{4 * 16, 0}, false}};
    CPoint home{-96, 120};
    for (const auto& [away, struck] : cases) {
        SCOPED_TRACE(testing::Message() << away.x << "," << away.y);
        home.x += 16 * 16;  // clear of the souls before
        m_creature = &AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), home);
        m_game.Step();
        Give({.opcode = OPCODE_SOUL_EXODUS, .timing = Effect::EFFECTTYPE_PERMANENT});
        ASSERT_EQ(m_creature->m_standingPersistantEffects.size(), 1u);
        auto& soul = static_cast<CPersistantEffectSoulExodus&>(*m_creature->m_standingPersistantEffects.front());
        auto* figure = FindObject<CGameSprite>(soul.m_soulId);
        ASSERT_TRUE(figure);
        soul.m_phase = REACH;
        soul.m_counter = 0;
        soul.m_remaining = 1000;
        figure->JumpToPoint(home + away, false, false, false);
        ASSERT_EQ(figure->GetPos(), home + away);

        const auto strikes = [&] {
            return std::ranges::count_if(m_creature->m_timedEffectList,
                                         [](const auto& effect) { return effect->m_opcode == OPCODE_DAMAGE; });
        };
        const auto before = strikes();
        soul.AIUpdate(m_creature, 1);
        EXPECT_EQ(strikes(), before + (struck ? 1 : 0));
        EXPECT_EQ(soul.m_counter, soul.m_counterReload) << "another chance in 75";
        m_creature->Destroy();
        m_game.Step();
    }
}
