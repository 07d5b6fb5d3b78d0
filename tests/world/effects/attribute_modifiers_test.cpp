// Hit points, attacks, morale, attributes and the bonuses that count once a rebuild.
#include <gtest/gtest.h>

#include "world/creature/sprite.h"
#include "world/effects/opcodes/hit_points.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr int32_t TIMED = Effect::EFFECTTYPE_TIME;
constexpr int32_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;

// One rebuild, as the creature's own runs it, with the effects in the order given.
class AttributeModifiers : public ::testing::Test {
protected:
    void SetUp() override {
        CCreatureFileHeader& file = m_creature.m_baseStats;
        file.m_hitPoints = 20;
        file.m_maxHitPoints = 30;
        file.m_numberOfAttacks = 1;
        file.m_morale = 10;
        file.m_wisdom = 17;
        file.m_strength = 18;
        Rebuild({});
    }

    void Rebuild(std::initializer_list<Effect*> effects) {
        m_creature.m_tempStats = m_creature.m_derivedStats;
        m_creature.m_derivedStats.Reload(m_creature.m_baseStats);
        m_creature.m_bonusStats.BonusInit();
        for (Effect* effect : effects) effect->ApplyEffect(&m_creature);
        m_creature.m_derivedStats += m_creature.m_bonusStats;
    }

    static std::unique_ptr<Effect> Make(uint16_t opcode, int32_t param1, int32_t param2, int32_t timing = TIMED) {
        auto effect = Effect::DecodeEffect({.opcode = opcode, .param1 = param1, .param2 = param2});
        effect->m_timing = timing;
        return effect;
    }

    int32_t Stat(int16_t id) const { return m_creature.m_derivedStats.GetAtOffset(id); }

    CGameSprite m_creature;
};

}  // namespace

TEST_F(AttributeModifiers, HitPointsGiveTheirShareOfCurrentHitPointsOnceAndTakeItBackAtTheEnd) {
    const auto bonus = Make(OPCODE_HIT_POINTS, 10, 0);
    Rebuild({bonus.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_MAXHITPOINTS), 40);
    EXPECT_EQ(m_creature.m_baseStats.m_hitPoints, 30);
    Rebuild({bonus.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_hitPoints, 30) << "only on the first application";

    // A copy, as a load makes, neither rolls again nor heals again.
    auto dice = Make(OPCODE_HIT_POINTS, 1, 0);
    dice->m_diceCount = 2;
    dice->m_diceSize = 6;
    Rebuild({bonus.get(), dice.get()});
    const int32_t rolled = dice->m_param1;
    EXPECT_GE(rolled, 3);
    EXPECT_LE(rolled, 13);
    auto loaded = dice->Copy();
    Rebuild({bonus.get(), loaded.get()});
    EXPECT_EQ(loaded->m_param1, rolled);

    m_creature.m_derivedStats.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, 30);
    m_creature.m_baseStats.m_hitPoints = 38;
    bonus->OnRemove(&m_creature);
    EXPECT_EQ(m_creature.m_baseStats.m_hitPoints, 30) << "down by at most 10, and not below the maximum";
}

TEST_F(AttributeModifiers, SettingTheMaximumTakesTheLowByteOfTheAmount) {
    const auto set = Make(OPCODE_HIT_POINTS, 300, 4);
    Rebuild({set.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_MAXHITPOINTS), 44);
    const auto stored = Make(OPCODE_HIT_POINTS, 300, 4, PERMANENT);
    Rebuild({stored.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_maxHitPoints, 44);
    EXPECT_TRUE(stored->m_done);
}

// A mode beyond the six changes nothing, but it is applied all the same: its dice go into the amount once, and its
// first application is over.
TEST_F(AttributeModifiers, HitPointsOfAnUnknownModeRollTheirDiceOnce) {
    const auto unknown = Make(OPCODE_HIT_POINTS, 1, 7);
    unknown->m_diceCount = 3;
    unknown->m_diceSize = 6;
    Rebuild({unknown.get()});
    const int32_t rolled = unknown->m_param1;
    EXPECT_GE(rolled, 4);
    EXPECT_LE(rolled, 19);
    Rebuild({unknown.get()});
    Rebuild({unknown.get()});
    EXPECT_EQ(unknown->m_param1, rolled);
    EXPECT_EQ(Stat(Stats::OFFSET_MAXHITPOINTS), 30);
    EXPECT_EQ(m_creature.m_baseStats.m_hitPoints, 20);
    EXPECT_FALSE(static_cast<CGameEffectHitPoints&>(*unknown).m_firstApplication);
}

TEST_F(AttributeModifiers, AttacksPerRound) {
    const auto half = Make(OPCODE_ATTACK_NO, 150, 2);
    Rebuild({half.get()});
    EXPECT_FLOAT_EQ(Stats::NumAttacksShortToFloat(static_cast<int16_t>(Stat(Stats::OFFSET_NUMBEROFATTACKS))), 1.5f);

    // While a capped set is listed the others change nothing, and the last capped set stands.
    auto capped = Make(OPCODE_ATTACK_NO, 12, 3);
    auto second = Make(OPCODE_ATTACK_NO, 2, 3);
    const auto more = Make(OPCODE_ATTACK_NO, 4, 1);
    Effect* cappedRaw = capped.get();
    Effect* secondRaw = second.get();
    m_creature.m_timedEffectList.AddTail(std::move(capped));
    m_creature.m_timedEffectList.AddTail(std::move(second));
    Rebuild({cappedRaw, more.get(), secondRaw});
    EXPECT_EQ(Stat(Stats::OFFSET_NUMBEROFATTACKS), 2);
    Rebuild({secondRaw, cappedRaw, more.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_NUMBEROFATTACKS), 10) << "12 is capped at 10";
}

TEST_F(AttributeModifiers, MoraleStaysWithinItsRange) {
    const struct {
        uint8_t stored;
        int32_t amount, mode;
        uint8_t expected;
    } cases[] = {
        {10, 5, 0, 15}, {10, -15, 0, 0}, {18, 5, 0, 20}, {10, 300, 1, 20}, {10, -50, 2, 0}, {10, 150, 2, 15},
    };
    for (const auto& c : cases) {
        m_creature.m_baseStats.m_morale = c.stored;
        const auto morale = Make(OPCODE_MORALE, c.amount, c.mode);
        morale->m_special = 1;
        Rebuild({morale.get()});
        EXPECT_EQ(m_creature.m_baseStats.m_morale, c.expected) << int{c.stored} << " " << c.amount << " " << c.mode;
    }

    // A permanent gain is made once, not at every rebuild.
    m_creature.m_baseStats.m_morale = 10;
    const auto gain = Make(OPCODE_MORALE, 2, 0, PERMANENT);
    gain->m_special = 1;
    Rebuild({gain.get()});
    EXPECT_TRUE(gain->m_done);

    const auto restore = Make(OPCODE_MORALE, 0, 0);
    m_creature.m_baseStats.m_generalState = STATE_BERSERK;
    m_creature.m_baseStats.m_morale = 3;
    Rebuild({restore.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_morale, 3);
    EXPECT_TRUE(restore->m_done);
}

TEST_F(AttributeModifiers, BlessCountsOnceAndItsCourageIsGivenOnce) {
    const auto first = Make(OPCODE_NON_CUMULATIVE_BLESS, 1, 0);
    const auto second = Make(OPCODE_NON_CUMULATIVE_BLESS, 3, 0);
    for (int pass = 0; pass < 30; ++pass) Rebuild({first.get(), second.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_HITBONUS), 1);
    EXPECT_EQ(Stat(Stats::OFFSET_DAMAGEBONUS), 1);
    EXPECT_EQ(m_creature.m_baseStats.m_morale, 11) << "the first one's, on its first application";

    const auto curse = Make(OPCODE_NON_CUMULATIVE_CURSE, 2, 0);
    const auto another = Make(OPCODE_NON_CUMULATIVE_CURSE, 2, 0);
    Rebuild({curse.get(), another.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_HITBONUS), -2);
}

TEST_F(AttributeModifiers, AidHealsItsExtraHitPointsOnce) {
    const auto aid = Make(OPCODE_NON_CUMULATIVE_AID, 2, 0);
    Rebuild({aid.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_MAXHITPOINTS), 46);
    EXPECT_EQ(m_creature.m_baseStats.m_hitPoints, 36);
    Rebuild({aid.get()});
    EXPECT_EQ(Stat(Stats::OFFSET_MAXHITPOINTS), 46);
    EXPECT_EQ(m_creature.m_baseStats.m_hitPoints, 36);
}

TEST_F(AttributeModifiers, WisdomMovesLuckByItsTierAndAttributesStayWithinTheirBounds) {
    const auto wiser = Make(OPCODE_WIS, 1, 0, PERMANENT);
    Rebuild({wiser.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_wisdom, 18);
    EXPECT_EQ(m_creature.m_baseStats.m_luck, 1);
    const auto duller = Make(OPCODE_WIS, -4, 0, PERMANENT);
    Rebuild({duller.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_wisdom, 14);
    EXPECT_EQ(m_creature.m_baseStats.m_luck, -1);

    const auto stronger = Make(OPCODE_STR, 30, 0, PERMANENT);
    Rebuild({stronger.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_strength, 25);
    const auto weaker = Make(OPCODE_STR, -40, 0, PERMANENT);
    Rebuild({weaker.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_strength, 0);

    // Only strength and dexterity have a spell; mode 3 of another attribute is no increment.
    const auto wisdomSpell = Make(OPCODE_WIS, 3, 3, PERMANENT);
    Rebuild({wisdomSpell.get()});
    EXPECT_EQ(m_creature.m_baseStats.m_wisdom, 14);
    EXPECT_EQ(Stat(Stats::OFFSET_WIS), 14);
}
