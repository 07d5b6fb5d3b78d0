// The opcodes that change one statistic.
#include <gtest/gtest.h>

#include "foundation/bytes.h"
#include "foundation/random.h"
#include "support/engine_mode.h"
#include "world/creature/sprite.h"

namespace {

using enum CDerivedStats::StatId;
using Effect = CGameEffect;

constexpr int32_t TIMED = Effect::EFFECTTYPE_TIME;
constexpr int32_t PERMANENT = Effect::EFFECTTYPE_PERMANENT;
constexpr int32_t LASTING = Effect::EFFECTTYPE_MORETHANPERMANENT;

struct Modified {
    int32_t rebuilt = 0;
    bool done = false;
};

// One rebuild with one effect, as the creature's own runs it: reload, bonus cleared, the effect, bonus added in.
class StatisticModifiers : public ::testing::Test {
protected:
    Modified Rebuild(Effect& effect, int16_t stat) {
        m_creature.m_tempStats = m_creature.m_derivedStats;
        m_creature.m_derivedStats.Reload(m_creature.m_baseStats);
        m_creature.m_bonusStats.BonusInit();
        m_result = effect.ApplyEffect(&m_creature);
        m_creature.m_derivedStats += m_creature.m_bonusStats;
        return {m_creature.m_derivedStats.GetAtOffset(stat), effect.m_done};
    }

    static std::unique_ptr<Effect> Make(uint16_t opcode, int32_t param1, int32_t param2, int32_t timing = TIMED) {
        auto effect = Effect::DecodeEffect({.opcode = opcode, .param1 = param1, .param2 = param2});
        effect->m_timing = timing;
        return effect;
    }

    CGameSprite m_creature;
    bool m_result = true;
};

}  // namespace

TEST_F(StatisticModifiers, ATimedChangeLastsForEveryRebuildAndAPermanentOneIsStoredOnce) {
    CCreatureFileHeader& file = m_creature.m_baseStats;
    file.m_armorClass = 5;
    const auto timed = Make(OPCODE_AC, 4, 0);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Rebuild(*timed, OFFSET_ARMORCLASS).rebuilt, 1);
        EXPECT_FALSE(timed->m_done);
    }
    EXPECT_EQ(file.m_armorClass, 5);

    const auto permanent = Make(OPCODE_AC, 30, 0, PERMANENT);
    Rebuild(*permanent, OFFSET_ARMORCLASS);
    EXPECT_EQ(file.m_armorClass, -20) << "kept within -20..20";
    EXPECT_TRUE(permanent->m_done);
    EXPECT_TRUE(permanent->m_forceRepass);
}

TEST_F(StatisticModifiers, ArmourClassAtMostLowersButNeverRaises) {
    const auto atMost = Make(OPCODE_AC, 3, 16);
    for (const auto& [stored, expected] : {std::pair{5, 3}, {1, 1}}) {
        m_creature.m_baseStats.m_armorClass = static_cast<int16_t>(stored);
        EXPECT_EQ(Rebuild(*atMost, OFFSET_ARMORCLASS).rebuilt, expected) << stored;
    }
    const auto unknownKind = Make(OPCODE_AC, 3, 3);
    EXPECT_EQ(Rebuild(*unknownKind, OFFSET_ARMORCLASS).rebuilt, 1);
}

TEST_F(StatisticModifiers, EachModeOfTheStoredRule) {
    // Worked out by hand from the stored value, the amount, the statistic's bounds and which way is better.
    const struct {
        uint16_t opcode;
        int32_t param1, param2, timing;
        int16_t stat;
        int32_t expected;        // after the rebuild
        int32_t expectedStored;  // the file's value afterwards
    } cases[] = {
        {OPCODE_LORE, 20, 0, TIMED, OFFSET_LORE, 60, 40},
        {OPCODE_LORE, 50, 2, TIMED, OFFSET_LORE, 20, 40},    // of the stored 40, not of what others added
        {OPCODE_LORE, 250, 1, TIMED, OFFSET_LORE, 100, 40},  // set, at most 100
        {OPCODE_LORE, 80, 0, PERMANENT, OFFSET_LORE, 40, 100},
        {OPCODE_SAVE_VS_DEATH, 2, 0, TIMED, OFFSET_SAVEVSDEATH, 8, 10},  // lower is better
        {OPCODE_SAVE_VS_DEATH, 12, 0, PERMANENT, OFFSET_SAVEVSDEATH, 10, 0},
        {OPCODE_SAVE_VS_BREATH, -20, 0, PERMANENT, OFFSET_SAVEVSBREATH, 10, 25},  // this one may reach 25
        {OPCODE_SAVE_VS_SPELL, -20, 0, PERMANENT, OFFSET_SAVEVSSPELL, 10, 20},
        {OPCODE_THAC0, 3, 0, TIMED, OFFSET_THAC0, 7, 10},
        {OPCODE_THAC0, 40, 1, TIMED, OFFSET_THAC0, 25, 10},
        {OPCODE_RESIST_FIRE, 200, 1, TIMED, OFFSET_RESISTFIRE, 150, 10},
        {OPCODE_RESIST_FIRE, 200, 1, PERMANENT, OFFSET_RESISTFIRE, 10, -56},  // cut to the signed byte, unbounded
        {OPCODE_SKILL_STEALTH, 30, 0, LASTING, OFFSET_MOVESILENTLYMTPBONUS, 30, 10},
        {OPCODE_SKILL_TRAPS, 200, 2, TIMED, OFFSET_TRAPS, 20, 10},
        {OPCODE_SKILL_TRACKING, -50, 2, TIMED, OFFSET_TRACKING, 0, 10},  // raised to 0
        {OPCODE_SKILL_TRACKING, 0x1FF, 1, TIMED, OFFSET_TRACKING, 255, 10},
        {OPCODE_STR_EXTRA, 99, 3, TIMED, OFFSET_STREXTRA, 10, 10},  // no such mode
        {OPCODE_LUCK, -1, 1, TIMED, OFFSET_LUCK, -1, 10},
        {OPCODE_LUCK, 30, 1, TIMED, OFFSET_LUCK, 20, 10},
        {OPCODE_LUCK, -30, 1, PERMANENT, OFFSET_LUCK, 10, -20},
        {OPCODE_RESISTANCE_TO_MAGIC, -10, 0, TIMED, OFFSET_RESISTMAGIC, 0, 10},
        {OPCODE_RESISTANCE_TO_MAGIC, -10, 1, TIMED, OFFSET_RESISTMAGIC, -10, 10},
    };
    for (const auto& c : cases) {
        CCreatureFileHeader& file = m_creature.m_baseStats;
        file = {};
        file.m_lore = 40;
        file.m_saveVsDeath = file.m_saveVsBreath = file.m_saveVsSpell = 10;
        file.m_thac0 = 10;
        file.m_resistFire = 10;
        file.m_moveSilently = file.m_findTraps = file.m_tracking = file.m_strengthExtra = 10;
        file.m_luck = 10;
        file.m_resistMagic = 10;
        const auto effect = Make(c.opcode, c.param1, c.param2, c.timing);
        const auto other = Make(OPCODE_LORE, 20, 0);  // runs first, so that a percentage has something to ignore

        m_creature.m_tempStats = m_creature.m_derivedStats;
        m_creature.m_derivedStats.Reload(file);
        m_creature.m_bonusStats.BonusInit();
        if (c.opcode == OPCODE_LORE) other->ApplyEffect(&m_creature);
        effect->ApplyEffect(&m_creature);
        m_creature.m_derivedStats += m_creature.m_bonusStats;

        const int32_t lore = c.opcode == OPCODE_LORE ? 20 : 0;
        EXPECT_EQ(m_creature.m_derivedStats.GetAtOffset(c.stat), c.expected + lore) << c.opcode << " " << c.param1;
        CDerivedStats reloaded(file);
        const int16_t storedStat = c.stat == OFFSET_MOVESILENTLYMTPBONUS ? int16_t{OFFSET_MOVESILENTLY} : c.stat;
        EXPECT_EQ(reloaded.GetAtOffset(storedStat), c.expectedStored) << c.opcode << " " << c.param1;
        EXPECT_EQ(effect->m_done, c.timing == PERMANENT) << c.opcode;
    }
}

TEST_F(StatisticModifiers, SaveModeThreeTakesTheAmountOffAtOnceAndThenOnEveryRebuild) {
    m_creature.m_baseStats.m_saveVsWands = 12;
    m_creature.m_derivedStats.Reload(m_creature.m_baseStats);
    const auto effect = Make(OPCODE_SAVE_VS_WANDS, 2, 3);
    effect->ApplyEffect(&m_creature);
    EXPECT_EQ(m_creature.m_derivedStats.GetAtOffset(OFFSET_SAVEVSWANDS), 10) << "at once";
    EXPECT_EQ(effect->m_firstCall, 0);
    EXPECT_EQ(Rebuild(*effect, OFFSET_SAVEVSWANDS).rebuilt, 10) << "then as an increment";

    const auto all = Make(OPCODE_SAVING_THROW_CHANGE, 3, 0, PERMANENT);
    Rebuild(*all, OFFSET_SAVEVSDEATH);
    const CCreatureFileHeader& file = m_creature.m_baseStats;
    EXPECT_EQ((std::array{file.m_saveVsDeath, file.m_saveVsWands, file.m_saveVsPoly, file.m_saveVsBreath,
                          file.m_saveVsSpell}),
              (std::array<uint8_t, 5>{0, 9, 0, 0, 0}));
}

TEST_F(StatisticModifiers, LuckRollsItsDiceOnceAndKeepsTheTotal) {
    SeedRandom(7);
    // Dice that a full record brings: the short one reads this pair as levels.
    auto effect = Effect::DecodeEffect({.opcode = OPCODE_LUCK});
    effect->m_diceCount = 2;
    effect->m_diceSize = 6;
    const int32_t first = Rebuild(*effect, OFFSET_LUCK).rebuilt;
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 12);
    EXPECT_EQ(effect->m_param1, first);
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(Rebuild(*effect, OFFSET_LUCK).rebuilt, first);
    EXPECT_EQ(effect->Copy()->m_param1, first) << "the roll travels with the record";
}

TEST_F(StatisticModifiers, PhysicalResistanceBonusesStopAt150OutsideTheCampaign) {
    const auto first = Make(OPCODE_RESIST_SLASHING, 100, 0);
    const auto second = Make(OPCODE_RESIST_SLASHING, 100, 0);
    m_creature.m_bonusStats.BonusInit();
    first->ApplyEffect(&m_creature);
    second->ApplyEffect(&m_creature);
    EXPECT_EQ(m_creature.m_bonusStats.GetAtOffset(OFFSET_RESISTSLASHING), 150);

    ScopedEngineMode campaign(3);
    m_creature.m_bonusStats.BonusInit();
    first->ApplyEffect(&m_creature);
    second->ApplyEffect(&m_creature);
    EXPECT_EQ(m_creature.m_bonusStats.GetAtOffset(OFFSET_RESISTSLASHING), 200);
}

TEST_F(StatisticModifiers, RebuildOnlyModifiersNeverTouchTheFile) {
    m_creature.m_baseStats.m_hideInShadows = 40;
    m_creature.m_tempStats.SetAtOffset(OFFSET_HITBONUS, 8);
    const struct {
        uint16_t opcode;
        int32_t param1, param2;
        int16_t stat;
        int32_t expected;
    } cases[] = {
        {OPCODE_HIDE_IN_SHADOWS, 50, 2, OFFSET_HIDEINSHADOWS, 20},  // of the stored 40
        {OPCODE_HIDE_IN_SHADOWS, 0x10005, 0, OFFSET_HIDEINSHADOWS, 45},
        {OPCODE_HIT_MOD, 50, 2, OFFSET_HITBONUS, 4},  // of the last rebuild's 8
        {OPCODE_RESISTANCE_TO_POISON, 150, 7, OFFSET_RESISTPOISON, 100},
        {OPCODE_PHYSICAL_SPEED, 0xFF, 0, OFFSET_PHYSICALSPEED, -1},
        {OPCODE_CASTING_LEVEL_BONUS, 3, 1, OFFSET_CASTINGLEVELBONUSCLERIC, 3},
        {OPCODE_VISUAL_RANGE, 4, 2, OFFSET_VISUALRANGE, 14},  // has no percentage
        {OPCODE_DAMAGE_MOD, 3, 0, OFFSET_DAMAGEBONUS, 3},
    };
    for (const auto& c : cases) {
        const CCreatureFileHeader before = m_creature.m_baseStats;
        const auto effect = Make(c.opcode, c.param1, c.param2, PERMANENT);
        m_creature.m_derivedStats.Reload(m_creature.m_baseStats);
        m_creature.m_bonusStats.BonusInit();
        effect->ApplyEffect(&m_creature);
        m_creature.m_derivedStats += m_creature.m_bonusStats;
        EXPECT_EQ(m_creature.m_derivedStats.GetAtOffset(c.stat), c.expected) << c.opcode;
        EXPECT_FALSE(effect->m_done) << c.opcode;
        EXPECT_EQ(EncodeFields(m_creature.m_baseStats), EncodeFields(before)) << c.opcode;
    }
}

// An effect marked done by its list is kept only by the writes that say so: sight and backstab by their increment,
// the to-hit modifiers by every write, the thief skills of this kind by none.
TEST_F(StatisticModifiers, OnlySomeWritesKeepAnEffectThatWasMarkedDone) {
    const struct {
        uint16_t opcode;
        int32_t param2;
        bool keptRunning;
    } cases[] = {
        {OPCODE_VISUAL_RANGE, 0, true},       {OPCODE_VISUAL_RANGE, 1, false},    {OPCODE_BACKSTAB_MOD, 0, true},
        {OPCODE_BACKSTAB_MOD, 1, false},      {OPCODE_BACKSTAB_MOD, 2, false},    {OPCODE_HIT_MOD, 1, true},
        {OPCODE_THAC0_RIGHT, 2, true},        {OPCODE_HIDE_IN_SHADOWS, 0, false}, {OPCODE_RESIST_MAGIC, 1, true},
        {OPCODE_MELEE_THAC0_BONUS, 0, false},
    };
    for (const auto& c : cases) {
        const auto effect = Make(c.opcode, 2, c.param2);
        effect->m_done = true;
        effect->ApplyEffect(&m_creature);
        EXPECT_EQ(effect->m_done, !c.keptRunning) << c.opcode << " mode " << c.param2;
    }
}

TEST_F(StatisticModifiers, MagicDamageResistanceAtFullIsNotLoweredOutsideTheCampaign) {
    m_creature.m_tempStats.SetAtOffset(OFFSET_MAGICDAMAGERESISTANCE, 100);
    const auto lower = Make(OPCODE_RESIST_MAGIC, -30, 0);
    m_creature.m_bonusStats.BonusInit();
    lower->ApplyEffect(&m_creature);
    EXPECT_EQ(m_creature.m_bonusStats.GetAtOffset(OFFSET_MAGICDAMAGERESISTANCE), 0);

    ScopedEngineMode campaign(3);
    lower->ApplyEffect(&m_creature);
    EXPECT_EQ(m_creature.m_bonusStats.GetAtOffset(OFFSET_MAGICDAMAGERESISTANCE), -30);
}

TEST_F(StatisticModifiers, MentalSpeedSetWinsOverIncrementAndAtMostOverBoth) {
    CDerivedStats& stats = m_creature.m_derivedStats;
    const auto add = Make(OPCODE_MENTAL_SPEED, 2, 0);
    const auto set = Make(OPCODE_MENTAL_SPEED, 5, 1);
    const auto atMost = Make(OPCODE_MENTAL_SPEED, 4, 2);
    stats.Reload({});
    for (Effect* effect : {atMost.get(), set.get(), add.get()}) effect->ApplyEffect(&m_creature);
    EXPECT_EQ(stats.GetAtOffset(OFFSET_MENTALSPEED), 4);
    EXPECT_EQ(stats.GetCastingTime(9), 4);
    EXPECT_EQ(stats.GetCastingTime(3), 3);

    stats.Reload({});
    for (Effect* effect : {add.get(), set.get(), add.get()}) effect->ApplyEffect(&m_creature);
    EXPECT_EQ(stats.GetCastingTime(9), 5);
}

TEST_F(StatisticModifiers, PerTypeModifiersCheckTheirIndex) {
    const auto damage = Make(OPCODE_SPECIFIC_DAMAGE_MOD, 7, 10);
    const auto noDamageType = Make(OPCODE_SPECIFIC_DAMAGE_MOD, 7, 11);
    m_creature.m_bonusStats.BonusInit();
    EXPECT_TRUE(damage->ApplyEffect(&m_creature));
    EXPECT_TRUE(noDamageType->ApplyEffect(&m_creature));
    EXPECT_EQ(m_creature.m_bonusStats.m_specificDamageMod[10], 7);

    const auto school = Make(OPCODE_SAVE_VS_SCHOOL_MOD, 2, 0);
    school->m_special = 11;
    EXPECT_TRUE(school->ApplyEffect(&m_creature));
    EXPECT_EQ(m_creature.m_bonusStats.m_schoolSaveMod[11], 2);
    school->m_special = 12;
    EXPECT_FALSE(school->ApplyEffect(&m_creature)) << "stops the rest of its list";
}
