// The hit points that levels and constitution give.
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "world/creature/derived_stats.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int DEFAULT_SIDES = 8;
// Higher levels roll as this one does.
constexpr int LAST_DICE_LEVEL = 20;

int HighestLevel(const CDerivedStats& stats) { return stats.GetMaximumLevel(CAIObjectType::C_FIGHTER_MAGE_THIEF); }

const C2DArray& DiceOf(const CRuleTables& rules, std::string_view classKey) {
    return rules.NamedTable(rules.Table(CRuleTables::HP_CLASS).GetAt("TABLE", classKey));
}

// Engine mode 3 pays the constitution bonus at every level.
int BonusLevels(int levels, int hitDice) { return IsCampaignMode() ? levels : std::min(levels, hitDice); }

}  // namespace

int CRuleTables::RollHitPoints(int sides, int rolls, int level, int minRoll, int modifier) {
    if (rolls == 0) return modifier;
    if (sides == 0) sides = DEFAULT_SIDES;
    if (level <= 1) return sides * rolls;

    int sum = 0;
    for (int roll = 0; roll < rolls; ++roll) sum += std::max({RandMod(sides) + 1, RandMod(sides) + 1, minRoll});
    return sum;
}

int CRuleTables::RollHitPoints(const C2DArray& dice, int oldLevel, int newLevel, int minRoll, int divisor,
                               std::optional<int> givenSides, std::optional<int> givenModifier) {
    int sum = 0;
    for (int level = oldLevel + 1; level <= newLevel; ++level) {
        const std::string row = std::to_string(std::min(level, LAST_DICE_LEVEL));
        const int sides = givenSides.value_or(dice.GetAtLong(SIDES, row));
        const int rolls = dice.GetAtLong(ROLLS, row);
        const int modifier = givenModifier.value_or(dice.GetAtLong(MODIFIER, row));
        const bool maximum = Options().m_bMaximumHP && rolls != 0;
        const int points = maximum ? rolls * sides : RollHitPoints(sides, rolls, level, minRoll, modifier);
        sum += std::max(points / std::max(divisor, 1), 1);
    }
    return sum;
}

int CRuleTables::RollHitPoints(uint8_t classId, uint8_t part, const CDerivedStats& before, const CDerivedStats& after,
                               int minRoll, int divisor, bool useKit) const {
    const CString key =
        useKit ? GetClassString(classId, after.GetAtOffset(CDerivedStats::OFFSET_KIT)) : GetClassString(part);
    return RollHitPoints(DiceOf(*this, key), before.GetLevel(classId, part), after.GetLevel(classId, part), minRoll,
                         divisor);
}

int CRuleTables::GetHitPoints(const CAIObjectType& type, const CDerivedStats& before, const CDerivedStats& after,
                              uint8_t constitution) const {
    const uint8_t classId = type.GetClass();
    const auto [active, inactive] = ClassesOf(type);
    const bool isNew = HighestLevel(before) == 0;
    if (isNew && after.m_perClassXP) {
        return Table(HP_CON_BONUS).GetAtLong(STARTING_HP, std::to_string(constitution)) +
               after.GetAtOffset(CDerivedStats::OFFSET_LEVEL1) * GetHPCONBonus(classId, constitution).hitPoints;
    }

    const int minRoll = GetHPCONBonus(active, constitution).minRoll;
    if (active != classId) {
        // The new class earns nothing for the levels that the old one has had.
        const int paidLevels = std::max(before.GetLevel(classId, active), before.GetLevel(classId, inactive));
        return RollHitPoints(DiceOf(*this, GetClassString(active)), paidLevels, after.GetLevel(classId, active),
                             minRoll, 1);
    }
    if (after.m_perClassXP) {
        if (after.GetLevel(classId, classId) <= HighestLevel(before)) return 0;
        return RollHitPoints(classId, classId, before, after, minRoll, 1, false);
    }

    // A multi-class gets the mean of its parts. A new character is rounded once, and any other at every level.
    const ClassInfo& info = ClassInfoOf(classId);
    const auto parts = static_cast<int>(info.Parts().size());
    int sum = 0;
    for (const uint8_t part : info.Parts()) {
        sum += RollHitPoints(classId, part, before, after, minRoll, isNew ? 1 : parts, info.IsSingleClass());
    }
    return isNew ? sum / parts : sum;
}

ConstitutionBonus CRuleTables::GetHPCONBonus(uint8_t classId, uint8_t constitution) const {
    const C2DArray& table = Table(HP_CON_BONUS);
    const std::string row = std::to_string(constitution);
    return {table.GetAtLong(ClassInfoOf(classId).warrior ? WARRIOR : OTHER, row), table.GetAtLong(MIN_ROLL, row)};
}

int CRuleTables::GetHPCONBonusTotal(const CAIObjectType& type, const CDerivedStats& stats, uint8_t constitution) const {
    const uint8_t classId = type.GetClass();
    const auto [active, inactive] = ClassesOf(type);
    const auto bonusOf = [&](uint8_t someClass) { return GetHPCONBonus(someClass, constitution).hitPoints; };

    if (active != classId) {
        const int oldLevel = stats.GetLevel(classId, inactive);
        const int oldDice = ClassInfoOf(inactive).hitDice;
        const int fromOld = BonusLevels(oldLevel, oldDice) * bonusOf(inactive);
        const bool oldTookAll = !IsCampaignMode() && oldLevel >= oldDice;
        if (oldTookAll || !type.IsUsableSubClass(inactive)) return fromOld;
        const int newLevel = BonusLevels(stats.GetLevel(classId, active), ClassInfoOf(active).hitDice);
        return fromOld + (newLevel - oldLevel) * bonusOf(active);
    }
    if (stats.m_perClassXP) return bonusOf(CAIObjectType::C_FIGHTER) * HighestLevel(stats);

    const ClassInfo& info = ClassInfoOf(classId);
    if (!info.IsPlayerClass()) return 0;
    const auto parts = static_cast<int>(info.Parts().size());
    int levels = 0;
    for (const uint8_t part : info.Parts()) levels += stats.GetLevel(classId, part);
    return BonusLevels(levels, parts * info.hitDice) * bonusOf(classId) / parts;
}

int CRuleTables::GetConFatigueBonus(uint8_t constitution) const {
    return Table(HP_CON_BONUS).GetAtLong(CON_COLUMN_FATIGUE_BONUS, constitution - 1);
}
