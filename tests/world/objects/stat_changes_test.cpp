#include <algorithm>

#include "net/messages/message_handler.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"

namespace {

using Stats = CDerivedStats;

class StatChanges : public CreatureTest {
protected:
    CGameSprite& Creature() {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.hitPoints = 15;
        plan.maxHitPoints = 20;
        return AddCreature(plan);
    }
};

constexpr int32_t ADD = 0;
constexpr int32_t SUBTRACT = CGameAIBase::STAT_MODE_SUBTRACT;
constexpr int32_t SET = CGameAIBase::STAT_MODE_SET;

TEST_F(StatChanges, EachStatisticStaysWithinWhatItMeansAndWhatItsFieldHolds) {
    using H = CCreatureFileHeader;
    const struct {
        int16_t stat;
        int32_t mode;
        int32_t amount;
        int32_t before;
        int32_t after;
        int8_t H::*signedField = nullptr;
        uint8_t H::*field = nullptr;
    } cases[] = {
        {Stats::OFFSET_STR, SUBTRACT, 30, 12, 0, nullptr, &H::m_strength},
        {Stats::OFFSET_STR, ADD, 30, 12, 25, nullptr, &H::m_strength},
        {Stats::OFFSET_CHR, SET, 0x1011, 9, 2, nullptr, &H::m_charisma},  // a dice code: 1d1 + 1
        {Stats::OFFSET_STREXTRA, ADD, 150, 50, 100, nullptr, &H::m_strengthExtra},
        {Stats::OFFSET_SAVEVSSPELL, SUBTRACT, 25, 14, 0, nullptr, &H::m_saveVsSpell},
        {Stats::OFFSET_LORE, ADD, 300, 10, 255, nullptr, &H::m_lore},
        {Stats::OFFSET_PICKPOCKET, ADD, 200, 10, 125, nullptr, &H::m_pickPocket},
        {Stats::OFFSET_REPUTATION, SET, 0, 100, 10, nullptr, &H::m_reputation},
        {Stats::OFFSET_LUCK, SUBTRACT, 30, 0, -20, &H::m_luck},
        // Beyond a byte, a resistance would flip its sign. Negative amounts are dice codes.
        {Stats::OFFSET_RESISTFIRE, ADD, 150, 20, 127, &H::m_resistFire},
        {Stats::OFFSET_RESISTMISSILE, SUBTRACT, 150, 0, -128, &H::m_resistMissile},
    };
    CGameSprite& creature = Creature();
    for (const auto& row : cases) {
        H& header = creature.m_baseStats;
        if (row.field) header.*row.field = static_cast<uint8_t>(row.before);
        if (row.signedField) header.*row.signedField = static_cast<int8_t>(row.before);
        creature.ModifySpriteStat(&creature, row.stat, row.mode, row.amount, nullptr);
        EXPECT_EQ(row.field ? header.*row.field : header.*row.signedField, row.after) << row.stat << " " << row.amount;
    }
}

TEST_F(StatChanges, DrainStopsAtOneWhileItCannotKill) {
    CGameSprite& creature = Creature();
    creature.m_baseStats.m_strength = 12;
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_IGNOREDRAINDEATH, 1);
    creature.ModifySpriteStat(&creature, Stats::OFFSET_STR, SUBTRACT, 30, nullptr);
    EXPECT_EQ(creature.m_baseStats.m_strength, 1);
}

TEST_F(StatChanges, CurrentHitPointsFollowTheMaximumWithinASignedWord) {
    const struct {
        int16_t maximumBefore;
        int16_t currentBefore;
        int32_t mode;
        int32_t amount;
        int16_t maximum;
        int16_t current;
    } cases[] = {
        {20, 15, SET, 30, 30, 25},  // 20 to 30 raises the current 15 by 10
        {20, 15, SUBTRACT, 12, 8, 3},
        {20, 15, SET, 0, 1, 1},
        {30000, 29000, ADD, 4000, INT16_MAX, 29000 + INT16_MAX - 30000},
        {30000, 32000, ADD, 4000, INT16_MAX, INT16_MAX},
    };
    CGameSprite& creature = Creature();
    for (const auto& row : cases) {
        creature.m_baseStats.m_maxHitPoints = row.maximumBefore;
        creature.m_baseStats.m_hitPoints = row.currentBefore;
        EXPECT_EQ(creature.ModifySpriteStat(&creature, Stats::OFFSET_MAXHITPOINTS, row.mode, row.amount, nullptr),
                  row.mode == SUBTRACT ? -row.amount : row.amount);
        EXPECT_EQ(creature.m_baseStats.m_maxHitPoints, row.maximum) << row.amount;
        EXPECT_EQ(creature.m_baseStats.m_hitPoints, row.current) << row.amount;
    }
}

TEST_F(StatChanges, ArmorClassChangesBothFieldsAndWisdomMovesLuck) {
    CGameSprite& creature = Creature();
    CCreatureFileHeader& header = creature.m_baseStats;
    header.m_naturalArmorClass = 10;
    header.m_armorClass = 6;
    creature.ModifySpriteStat(&creature, Stats::OFFSET_ARMORCLASS, SUBTRACT, 20, nullptr);
    EXPECT_EQ(header.m_naturalArmorClass, -10);
    EXPECT_EQ(header.m_armorClass, -14);

    const struct {
        int32_t mode;
        int32_t amount;
        uint8_t wisdom;
        int8_t luck;
    } cases[] = {{ADD, 1, 18, 1}, {SET, 25, 25, 2}, {SET, 3, 3, -1}, {ADD, 12, 15, 0}};
    header.m_wisdom = 17;
    header.m_luck = 0;
    for (const auto& row : cases) {
        creature.ModifySpriteStat(&creature, Stats::OFFSET_WIS, row.mode, row.amount, nullptr);
        EXPECT_EQ(header.m_wisdom, row.wisdom);
        EXPECT_EQ(header.m_luck, row.luck) << +row.wisdom;
    }
}

TEST_F(StatChanges, OnlyStatisticsWithWordsGiveAReferenceAndOthersChangeNothing) {
    CGameSprite& creature = Creature();
    uint32_t ref = 0;
    creature.ModifySpriteStat(&creature, Stats::OFFSET_DEX, ADD, 1, &ref);
    EXPECT_EQ(ref, 15730472u);
    creature.ModifySpriteStat(&creature, Stats::OFFSET_LORE, ADD, 1, &ref);
    EXPECT_EQ(ref, UINT32_MAX);

    const CCreatureFileHeader before = creature.m_baseStats;
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_THAC0, 3);
    EXPECT_EQ(creature.ModifySpriteStat(&creature, Stats::OFFSET_THAC0, SUBTRACT, 5, &ref), -5);
    EXPECT_EQ(ref, UINT32_MAX);
    EXPECT_EQ(creature.m_baseStats.m_thac0, before.m_thac0);
    // The statistics were rebuilt from the file.
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(Stats::OFFSET_THAC0), before.m_thac0);
}

TEST_F(StatChanges, ALevelUpCountsPastThresholdsButStopsWhereTheTableEnds) {
    SetRuleTable(CRuleTables::EXPERIENCE_LEVELS, "1 2 3 4\nFIGHTER 0 100 200 400\nMAGE 0 150 300 600");
    const struct {
        int32_t classId, level, xp, delta, expected;
    } cases[] = {
        {CAIObjectType::C_FIGHTER, 1, 50, 1, 100},    {CAIObjectType::C_FIGHTER, 1, 150, 1, 200},
        {CAIObjectType::C_FIGHTER, 1, 5000, 1, 400},  // level 5 has no threshold
        {CAIObjectType::C_FIGHTER, 3, 5000, -1, 100}, {CAIObjectType::C_MAGE, 2, 0, 1, 300},
    };
    for (const auto& [classId, level, xp, delta, expected] : cases) {
        EXPECT_EQ(ModifyStatGetNextLevelBase(classId, level, xp, delta), expected) << level << " " << xp;
    }
}

// A multi-class creature shares its experience: the class that is nearest its next level decides, for every share.
TEST_F(StatChanges, ALevelIsGivenAsTheExperienceThatTheNearestClassStillNeeds) {
    SetRuleTable(CRuleTables::EXPERIENCE_LEVELS, "1 2 3 4\nFIGHTER 0 100 200 400\nMAGE 0 150 300 600");
    CGameSprite& creature = Creature();
    CAIObjectType identity = creature.GetAIType();
    identity.m_nClass = CAIObjectType::C_FIGHTER_MAGE;
    creature.SetAIType(identity, true, true);
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_LEVEL1, 2);
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_LEVEL2, 2);
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_XP, 250);
    const uint32_t stored = *creature.GetBaseStatsXPField();
    Messages().ClearMessages();
    creature.ModifySpriteStat(&creature, Stats::OFFSET_LEVEL1, ADD, 1, nullptr);
    Messages().AsynchronousUpdate();
    // The fighter needs 400 - 125 and the mage 300 - 125: twice the mage's share.
    EXPECT_EQ(*creature.GetBaseStatsXPField(), stored + 350);
}

}  // namespace
