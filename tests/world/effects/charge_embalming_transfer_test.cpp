// The static charge, the embalming and the health transfer, on creatures of a running game with their real effect
// lists and rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/effects/effect_list.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/visuals/float_message.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr int32_t HIT_POINTS = 50;

class ChargeEmbalmingTransfer : public CreatureTest {
protected:
    void SetUp() override {
        // Each cast takes a point of the creature's hit points.
        const Item_effect_st blow{.opcode = OPCODE_DAMAGE,
                                  .targetType = Effect::TARGET_BY_PROJECTILE,
                                  .param1 = 1,
                                  .param2 = 0x400000,
                                  .timing = Effect::EFFECTTYPE_PERMANENT};
        m_game.AddResource(
            "ZAP.spl",
            WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1},
                       {{.record = {.targetType = 1, .minCasterLevel = 1, .projectile = 1}, .effects = {blow}}}));
        CreatureTest::SetUp();
    }

    CGameSprite& Creature(int32_t hitPoints = HIT_POINTS, CPoint point = {200, 200}) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = static_cast<uint16_t>(hitPoints);
        plan.maxHitPoints = HIT_POINTS;
        CGameSprite& creature = AddCreature(plan, point);
        m_game.Step();
        return creature;
    }

    static void Give(CGameSprite& creature, std::unique_ptr<Effect> effect) {
        creature.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    static void Rebuild(CGameSprite& creature) {
        creature.m_rebuild.m_bEffectsChanged = true;
        creature.ProcessEffectList(true);
    }

    static int Listed(const CGameSprite& creature, uint16_t opcode) {
        int count = 0;
        for (const auto& effect : creature.m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }

    // The game times at which the creature lost hit points, over that many ticks of the world, each rebuilt.
    std::vector<uint32_t> Strikes(CGameSprite& creature, uint32_t ticks) {
        std::vector<uint32_t> at;
        int16_t last = creature.m_baseStats.m_hitPoints;
        for (uint32_t tick = 0; tick < ticks; ++tick) {
            ++Game().m_worldTime.m_gameTime;
            Tick();
            Rebuild(creature);
            if (creature.m_baseStats.m_hitPoints < last) at.push_back(GameTime());
            last = creature.m_baseStats.m_hitPoints;
        }
        return at;
    }

    std::unique_ptr<Effect> Charge(const CGameSprite& target, const CGameSprite& caster, int32_t charges,
                                   const char* spell = "ZAP") {
        auto charge = Effect::DecodeEffect({.opcode = OPCODE_STATIC_CHARGE,
                                            .param1 = charges,
                                            .param2 = 1,
                                            .timing = Effect::EFFECTTYPE_PERMANENT,
                                            .resource = spell},
                                           caster.GetPos(), caster.GetId(), target.GetPos(), target.GetId());
        return charge;
    }
};

}  // namespace

TEST_F(ChargeEmbalmingTransfer, AStaticChargeOfThreeStrikesNowAndAtEachIntervalThenStops) {
    // Six seconds between strikes, but six ticks in the campaign.
    const std::pair<int32_t, uint32_t> modes[] = {{0, 6 * TICKS_PER_SECOND}, {ENGINE_MODE_CAMPAIGN, 6}};
    for (const auto& [mode, interval] : modes) {
        const ScopedEngineMode flavour(mode);
        CGameSprite& caster = Creature(HIT_POINTS, {120, 200});
        CGameSprite& target = Creature();
        const uint32_t start = GameTime();
        Give(target, Charge(target, caster, 3));
        const std::vector<uint32_t> at = Strikes(target, 4 * interval + 60);
        ASSERT_EQ(at.size(), 3u) << "mode " << mode;
        EXPECT_LE(at[0] - start, 3u) << "mode " << mode << ": the first strike comes at once";
        for (size_t strike = 1; strike < at.size(); ++strike) {
            EXPECT_GE(at[strike] - at[strike - 1], interval) << "mode " << mode << ", strike " << strike;
            EXPECT_LE(at[strike] - at[strike - 1], interval + 3) << "mode " << mode << ", strike " << strike;
        }
        EXPECT_EQ(target.m_baseStats.m_hitPoints, HIT_POINTS - 3);
        EXPECT_EQ(Listed(target, OPCODE_STATIC_CHARGE), 0) << "no charge is left waiting";
    }
}

TEST_F(ChargeEmbalmingTransfer, AChargeOfNoneOrFewerEndsAndOneWithoutItsSecondSpellStrikesWithNone) {
    CGameSprite& caster = Creature(HIT_POINTS, {120, 200});
    for (int32_t charges : {0, -1}) {
        CGameSprite& target = Creature();
        Give(target, Charge(target, caster, charges));
        EXPECT_TRUE(Strikes(target, 8 * TICKS_PER_SECOND).empty()) << charges;
        EXPECT_EQ(Listed(target, OPCODE_STATIC_CHARGE), 0) << charges;
    }

    // "ZAP" with a B would be the spell; a source name of eight letters leaves no room for one.
    CGameSprite& target = Creature();
    auto charge = Charge(target, caster, 2, "");
    charge->m_sourceRes = CResRef("ZAPZAPZA");
    Give(target, std::move(charge));
    EXPECT_TRUE(Strikes(target, 8 * TICKS_PER_SECOND).empty()) << "it struck with its own source spell";
}

TEST_F(ChargeEmbalmingTransfer, TwoEmbalmingsGiveOneBonus) {
    CGameSprite& creature = Creature(HIT_POINTS - 20);
    Rebuild(creature);
    const int32_t maximum = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS);
    const int32_t armour = creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS);
    // The second variant with no source to ask gives 6, and 2 of armour class.
    for (int embalming = 0; embalming < 2; ++embalming)
        Give(creature,
             Effect::DecodeEffect(
                 {.opcode = OPCODE_NON_CUMULATIVE_EMBALMING, .param2 = 1, .timing = Effect::EFFECTTYPE_PERMANENT}));
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        Rebuild(creature);
        EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS), maximum + 6) << rebuild;
        EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_ARMORCLASS), armour - 2) << rebuild;
    }
    EXPECT_EQ(creature.m_baseStats.m_hitPoints, HIT_POINTS - 20 + 6) << "healed by the bonus, once";
    EXPECT_EQ(Listed(creature, OPCODE_NON_CUMULATIVE_EMBALMING), 2) << "both stay";
}

TEST_F(ChargeEmbalmingTransfer, AHealthTransferMovesNoMoreThanTheTargetHasAndWithoutACasterHoldsUpItsListOnce) {
    struct Case {
        int32_t mode;
        int32_t amount;
        int16_t casterBefore;
        int16_t casterAfter;
        int16_t targetAfter;  // before the damage that it sends
    };
    // The target has 5 hit points of 50.
    const Case cases[] = {
        {1, 20, 10, 15, 5},   // takes 5, as much as the target has
        {1, 20, 50, 50, 5},   // the caster is whole: nothing
        {2, 0, 30, 5, 30},    // swapped
        {0, 20, 30, 30, 10},  // gives 5
        {3, 20, 30, 28, 7},   // 5 of the 20 count: 5 percent of 50 each way, 2
        {3, -3, 30, 31, 3},   // the target's share rounds down, the caster's toward zero
    };
    for (const Case& row : cases) {
        CGameSprite& caster = Creature(row.casterBefore, {120, 200});
        CGameSprite& target = Creature(5);
        auto transfer = Effect::DecodeEffect({.opcode = OPCODE_HEAL_TRANSFER,
                                              .param1 = row.amount,
                                              .param2 = row.mode,
                                              .timing = Effect::EFFECTTYPE_PERMANENT},
                                             caster.GetPos(), caster.GetId(), target.GetPos(), target.GetId());
        transfer->ApplyEffect(&target);
        EXPECT_TRUE(transfer->m_done) << row.mode;
        EXPECT_EQ(caster.m_baseStats.m_hitPoints, row.casterAfter) << row.mode << " " << row.casterBefore;
        EXPECT_EQ(target.m_baseStats.m_hitPoints, row.targetAfter) << row.mode << " " << row.casterBefore;
        m_game.Step(3);
    }

    CGameSprite& target = Creature(5);
    auto orphan =
        Effect::DecodeEffect({.opcode = OPCODE_HEAL_TRANSFER, .param1 = 3, .timing = Effect::EFFECTTYPE_PERMANENT},
                             target.GetPos(), 987654, target.GetPos(), target.GetId());
    EXPECT_FALSE(orphan->ApplyEffect(&target)) << "the rest of the list waits for the next pass";
    EXPECT_FALSE(orphan->m_done);
    EXPECT_EQ(target.m_baseStats.m_hitPoints, 5);
    EXPECT_TRUE(orphan->ApplyEffect(&target)) << "once only";
    EXPECT_EQ(target.m_baseStats.m_hitPoints, 5);
}

// The one that gains is told so; a caster that gives a share of its most is told of its loss as well, while one that
// gives by a blow is told by the blow.
TEST_F(ChargeEmbalmingTransfer, AHealthTransferFloatsTheLossOverTheCasterOnlyForAShare) {
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    const std::pair<int32_t, int> cases[] = {{0, 0}, {3, 1}};
    for (const auto& [mode, overCaster] : cases) {
        CGameSprite& caster = Creature(30, {120, 200});
        CGameSprite& target = Creature(20);
        CGameArea* area = Game().GetVisibleArea();
        ASSERT_TRUE(area);
        const auto over = [&](const CGameSprite& creature) {
            return std::ranges::count_if(area->GetFloaters(),
                                         [&](const auto& line) { return line->GetOwnerID() == creature.GetId(); });
        };
        auto transfer = Effect::DecodeEffect(
            {.opcode = OPCODE_HEAL_TRANSFER, .param1 = 10, .param2 = mode, .timing = Effect::EFFECTTYPE_PERMANENT},
            caster.GetPos(), caster.GetId(), target.GetPos(), target.GetId());
        transfer->ApplyEffect(&target);
        EXPECT_EQ(over(target), 1) << mode;
        EXPECT_EQ(over(caster), overCaster) << mode;
        m_game.Step(3);
    }
}

TEST_F(ChargeEmbalmingTransfer, TheScreenOpcodesKeepTheValuesTheyChose) {
    CGameSprite& creature = Creature();
    {
        // The campaign cuts a lasting shake to its strongest, for a short while.
        const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
        auto shake =
            Effect::DecodeEffect({.opcode = OPCODE_SCREEN_SHAKE, .param1 = 50, .timing = Effect::EFFECTTYPE_PERMANENT});
        EXPECT_TRUE(shake->ApplyEffect(&creature));
        EXPECT_EQ(shake->m_param1, 32);
        EXPECT_EQ(shake->m_duration, 16);
        EXPECT_EQ(shake->m_timing, Effect::EFFECTTYPE_TIME);
        EXPECT_TRUE(shake->m_done);
    }

    CZorbelin& view = m_area->GetView();
    for (int32_t steps : {0, 300}) {
        auto tint = Effect::DecodeEffect({.opcode = OPCODE_TINT_SCREEN,
                                          .param1 = 0x0000FF,
                                          .param2 = 100,
                                          .timing = Effect::EFFECTTYPE_PERMANENT,
                                          .special = steps});
        tint->ApplyEffect(&creature);
        EXPECT_EQ(tint->m_special, 1) << steps;
        ASSERT_TRUE(view.m_pFlashTint) << steps;
    }
    // Type 200 runs the tint back instead of taking it away.
    const auto* before = view.m_pFlashTint.get();
    auto reverse = Effect::DecodeEffect({.opcode = OPCODE_TINT_SCREEN, .param2 = 200, .special = 1});
    reverse->ApplyEffect(&creature);
    EXPECT_EQ(view.m_pFlashTint.get(), before);
    EXPECT_TRUE(reverse->m_done);

    // Time stopped for good holds its creature's casting at every rebuild.
    Give(creature, Effect::DecodeEffect(
                       {.opcode = OPCODE_FREEZE_GAME, .param2 = 2, .timing = Effect::EFFECTTYPE_TIME, .duration = 60}));
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        Rebuild(creature);
        EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_CASTERHOLD), 1) << rebuild;
    }
    EXPECT_EQ(Listed(creature, OPCODE_FREEZE_GAME), 1);
}
