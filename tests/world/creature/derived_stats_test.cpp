#include "world/creature/derived_stats.h"

#include <gtest/gtest.h>

#include "support/damage.h"
#include "support/engine_mode.h"

namespace {

using enum CDerivedStats::StatId;

// Bytes that differ from their neighbours, so that a field read from the wrong place shows.
Bytes Pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0x80 + i % 127);
    return bytes;
}

template <class T>
T FieldAt(const Bytes& bytes, int offset) {
    return ByteReader(bytes).At(offset).Read<T>();
}

struct Poison : CPersistantEffect {
    std::unique_ptr<CPersistantEffect> Copy() const override { return std::make_unique<Poison>(*this); }
};

}  // namespace

TEST(DerivedStats, ReloadReadsEachStatisticFromItsPlaceInTheFile) {
    const Bytes file = Pattern(8 + 616);
    const auto header = FieldAt<CCreatureFileHeader>(file, 8);
    EXPECT_EQ(EncodeFields(header), Bytes(file.begin() + 8, file.end()));

    // Runs of statistics that lie side by side; a negative size is signed.
    const struct {
        int16_t first, last;
        int offset, size;
    } runs[] = {{1, 1, 0x26, -2},    {2, 6, 0x48, -2},   {7, 7, 0x52, -1},   {8, 13, 0x53, 1},   {14, 24, 0x59, -1},
                {136, 137, 0x64, 1}, {25, 31, 0x66, 1},  {32, 32, 0x6D, -1}, {33, 33, 0x83, 1},  {34, 34, 0x234, 1},
                {68, 69, 0x235, 1},  {35, 42, 0x237, 1}, {43, 45, 0x14, 4},  {46, 46, 0x240, 1}, {47, 47, 0x242, 2},
                {48, 48, 0x44, 1},   {49, 49, 0x241, 1}, {60, 60, 0x7E, 1},  {135, 135, 0x45, 1}};
    std::map<int, int32_t> expected = {{53, 100}, {54, 100}, {138, -1}, {141, -1}, {147, 14}, {172, -1}, {173, -1}};
    expected[152] = FieldAt<uint16_t>(file, 0x244) << 16 | FieldAt<uint16_t>(file, 0x246);
    for (auto [first, last, offset, size] : runs) {
        for (int id = first; id <= last; ++id, offset += std::abs(size)) {
            expected[id] = size == 1    ? FieldAt<uint8_t>(file, offset)
                           : size == -1 ? FieldAt<int8_t>(file, offset)
                           : size == 2  ? FieldAt<uint16_t>(file, offset)
                           : size == -2 ? FieldAt<int16_t>(file, offset)
                                        : FieldAt<int32_t>(file, offset);
        }
    }

    CDerivedStats stats;
    for (int16_t id = -1; id <= 204; ++id) stats.SetAtOffset(id, 3);
    expected[OFFSET_BACKSTABDAMAGEMULTIPLIER] = expected[OFFSET_LAYONHANDSAMOUNT] = 3;
    stats.Reload(header);
    for (int16_t id = -1; id <= 204; ++id) EXPECT_EQ(stats.GetAtOffset(id), expected[id]) << "statistic " << id;
    EXPECT_EQ(stats.m_generalState, FieldAt<uint32_t>(file, 0x20));
    EXPECT_EQ(stats.m_thiefXP, FieldAt<int32_t>(file, 0x84));
    EXPECT_EQ(stats.m_mageXP, FieldAt<int32_t>(file, 0x88));
}

TEST(DerivedStats, ReloadForgetsWhatEffectsAddedAndACopyKeepsIt) {
    CDerivedStats stats;
    stats.SetSpellState(200);
    stats.m_disabledButtons[15] = true;
    stats.m_immunityLevel[9] = true;
    stats.m_meleeEffects.push_back(CGameEffect::Create({.opcode = OPCODE_POISON}));
    stats.m_contingencies.push_back({.m_nLastFireTime = 77});
    stats.m_persistantEffects.push_back(std::make_unique<Poison>());
    stats.m_persistantEffects.m_tickCount = 5;
    stats.m_colorRanges.assign({{1, 50}, {1, 60}});

    CDerivedStats copy;
    copy = stats;
    const CCreatureFileMemorizedSpellLevel second{.m_level = 1, .m_count = 4};
    const CCreatureFileMemorizedSpellLevel* mage[] = {nullptr, &second};
    stats.Reload({}, mage);

    EXPECT_FALSE(stats.GetSpellState(200) || stats.m_disabledButtons[15] || stats.m_immunityLevel[9]);
    EXPECT_TRUE(stats.m_meleeEffects.empty() && stats.m_contingencies.empty() && stats.m_persistantEffects.empty());
    EXPECT_EQ(stats.GetFalseColor(1), 255);
    EXPECT_EQ(stats.m_persistantEffects.m_tickCount, 5);
    EXPECT_EQ(stats.m_mageSpellLevels[1].m_count, 4);
    EXPECT_EQ(stats.m_mageSpellLevels[0].m_level, 1);
    EXPECT_EQ(stats.m_priestSpellLevels[6].m_level, 7);

    EXPECT_TRUE(copy.GetSpellState(200) && copy.m_disabledButtons[15] && copy.m_immunityLevel[9]);
    EXPECT_EQ(copy.m_meleeEffects.at(0)->m_opcode, OPCODE_POISON);
    EXPECT_EQ(copy.m_contingencies.front().m_nLastFireTime, 77u);
    EXPECT_EQ(copy.m_persistantEffects.size(), 1u);
    EXPECT_EQ(copy.m_persistantEffects.m_tickCount, 0);
    EXPECT_EQ(copy.GetFalseColor(1), 50);
}

TEST(DerivedStats, BonusesCombineByTheirRuleAndStayWithinTheLimits) {
    const struct {
        int16_t id;
        int32_t value, bonus, expected;
        int mode = 0;
    } cases[] = {
        {OFFSET_ARMORCLASS, 5, -30, -20},
        {OFFSET_MAXHITPOINTS, 32767, 1, 1},  // wraps first
        {OFFSET_RESISTFIRE, 140, 32767, 150},
        {OFFSET_RESISTFIRE, -140, -30, -150},
        {OFFSET_NUMBEROFATTACKS, 6, 6, 1},
        {OFFSET_NUMBEROFATTACKS, 2, 6, 8},
        {OFFSET_NUMBEROFATTACKS, 5, 6, 5},
        {OFFSET_NUMBEROFATTACKS, 2, -6, 7},
        {OFFSET_NUMBEROFATTACKS, 1, -2, 0},
        {OFFSET_HELD, 1, 3, 3},
        {OFFSET_KIT, 7, 0x4000, 7},
        {OFFSET_GOLD, INT32_MAX, 1, INT32_MIN},
        {OFFSET_VISUALRANGE, 14, -20, 1},
        {OFFSET_STR, 3, -5, 0},
        {OFFSET_STR, 3, -5, 1, 3},
        {OFFSET_LEVEL1, 40, 100, 50},
        {OFFSET_LEVEL1, 40, 100, 127, 3},
        // A penalty that goes below 0 ends at the bottom, not the top.
        {OFFSET_REPUTATION, 20, -30, 10},
        {OFFSET_MORALEBREAK, 2, -3, 0},
        {OFFSET_LEVEL1, 2, -3, 0},
        {OFFSET_LEVEL2, 2, -3, 0},
        {OFFSET_LEVEL3, 2, -3, 0, 3},
    };
    for (const auto& row : cases) {
        const ScopedEngineMode flavour(row.mode);
        CDerivedStats stats{CCreatureFileHeader{}};
        CDerivedStats bonus;
        stats.SetAtOffset(row.id, row.value);
        bonus.AddAtOffset(row.id, row.bonus);
        EXPECT_EQ((stats += bonus).GetAtOffset(row.id), row.expected) << "row " << &row - cases;
    }
}

TEST(DerivedStats, TheBonusBringsItsModifiersAndSpellStatesButNotItsStateWord) {
    CDerivedStats stats{CCreatureFileHeader{.m_generalState = STATE_DEAD | STATE_STONE | STATE_HASTED}};
    CDerivedStats bonus;
    bonus.m_generalState = STATE_FROZEN;
    bonus.m_castingDurationMod = -120;
    stats.m_schoolSaveMod[11] = bonus.m_schoolSaveMod[11] = 2;
    bonus.SetSpellState(255);
    stats += bonus;
    EXPECT_EQ(stats.m_generalState, STATE_DEAD | STATE_STONE);
    EXPECT_EQ(stats.m_castingDurationMod, 0);
    EXPECT_EQ(stats.m_schoolSaveMod[11], 4);
    EXPECT_TRUE(stats.GetSpellState(255));
}

TEST(DerivedStats, SpellStatesReportChangesAndShowInTheExtendedWord) {
    CDerivedStats stats;
    EXPECT_TRUE(stats.SetSpellState(0));
    EXPECT_FALSE(stats.SetSpellState(0));
    EXPECT_FALSE(stats.SetSpellState(256));
    stats.SetSpellState(255);
    stats.SetExtState(8);
    stats.SetExtState(10);
    EXPECT_TRUE(stats.GetSpellState(116));
    EXPECT_EQ(stats.GetExtState(), 0xF4008000u);
    EXPECT_TRUE(stats.ResetSpellState(0));
    EXPECT_FALSE(stats.ResetSpellState(0));
}

TEST(DerivedStats, CriticalEntriesAddUpWhereKindAndFiltersMatch) {
    CDerivedStats stats;
    stats.m_criticals.assign({{.m_bonus = 1},
                              {.m_attackType = 2, .m_bonus = 2},
                              {.m_itemType = 20, .m_bonus = 4},
                              {.m_kind = CCriticalEntry::MISS, .m_bonus = 8}});
    EXPECT_EQ(stats.GetAtOffset(OFFSET_CRITICALHITBONUS), 1);
    EXPECT_EQ(stats.GetCriticalValue(true, 20, 1, CCriticalEntry::HIT), 5);
    EXPECT_EQ(stats.GetCriticalValue(false, 21, 2, CCriticalEntry::HIT), 3);
    EXPECT_EQ(stats.GetCriticalValue(false, 20, 2, CCriticalEntry::MISS), 8);
}

TEST(DerivedStats, MentalSpeedShortensSetsOrCapsACastingTime) {
    CDerivedStats stats;
    stats.SetAtOffset(OFFSET_MENTALSPEED, 5);
    for (auto [mode, time, expected] : {std::array{0, 3, 0}, {0, 9, 4}, {1, 3, 5}, {2, 3, 3}, {2, 9, 5}}) {
        stats.m_mentalSpeedMode = mode;
        EXPECT_EQ(stats.GetCastingTime(time), expected) << mode;
    }
}

TEST(DerivedStats, TheImageCarriesEveryByteAtItsOffset) {
    Bytes image = Pattern(760);
    std::ranges::copy(Bytes{1, 0, 0, 0}, image.begin() + 100);
    CDerivedStats stats;
    ASSERT_TRUE(stats.Unmarshal(image));
    EXPECT_EQ(stats.Marshal(), image);

    for (auto [id, offset] : {std::pair<int16_t, int>{1, 4}, {35, 76}, {60, 196}, {80, 226}, {151, 512}}) {
        EXPECT_EQ(stats.GetAtOffset(id), FieldAt<int16_t>(image, offset)) << id;
    }
    for (auto [id, offset] : {std::pair<int16_t, int>{135, 128}, {134, 440}, {147, 492}, {188, 508}, {202, 756}}) {
        EXPECT_EQ(stats.GetAtOffset(id), FieldAt<int32_t>(image, offset)) << id;
    }
    EXPECT_EQ(stats.GetAtOffset(OFFSET_LEVEL3), FieldAt<uint16_t>(image, 74));

    EXPECT_FALSE(stats.Unmarshal(Bytes(759)));
    EXPECT_EQ(stats.Marshal(), image);
}

TEST(Damage, StatisticsImage) {
    ExpectSurvivesDamage(Pattern(760), [](ByteSpan bytes) {
        CDerivedStats stats;
        if (!stats.Unmarshal(bytes)) return false;
        stats.GetCastingTime(stats.GetAverageLevel(CAIObjectType::C_FIGHTER_MAGE_THIEF));
        stats += CDerivedStats(stats);
        return true;
    });
}
