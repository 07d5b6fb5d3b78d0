// Numbers that go with a class and its level: lore, blows from behind, healing, and the price of a life.
#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;

constexpr int MOST_LORE = 250;
constexpr int LAST_BACKSTAB_LEVEL = 13;
constexpr int HEALING_PER_LEVEL = 2;

// The best of the creature's classes, in a table of classes by levels. A kit belongs to a single class, or to the old
// class of a dual one.
int BestByLevel(const CRuleTables& rules, CRuleTables::TableId table, const CAIObjectType& type,
                const CDerivedStats& stats, uint32_t kit, int lastLevel = INT32_MAX) {
    const auto valueOf = [&](uint8_t part, uint8_t row, uint32_t rowKit) {
        const int level = std::min<int>(stats.GetLevel(type.GetClass(), part), lastLevel);
        return rules.Table(table).GetAtLong(std::to_string(level), rules.GetClassString(row, rowKit));
    };

    if (const auto [active, inactive] = ClassesOf(type); active != inactive) {
        const int value = valueOf(active, active, KIT_NONE);
        return type.IsUsableSubClass(inactive) ? std::max(value, valueOf(inactive, inactive, kit)) : value;
    }
    const auto parts = CRuleTables::GetSubClasses(type.GetClass());
    if (parts.size() == 1) return valueOf(parts[0], type.GetClass(), kit);
    return std::max(HighestOver(parts, [&](uint8_t part) { return valueOf(part, part, KIT_NONE); }), 0);
}

std::optional<ContingencyChoice> ContingencyChoiceIn(const C2DArray& table, int row) {
    const ContingencyChoice choice{
        static_cast<uint32_t>(table.GetAtLong(CRuleKeys::CONTINGENCY_TARGET_STRREF, row)),
        static_cast<uint32_t>(table.GetAtLong(CRuleKeys::CONTINGENCY_TARGET_DESCRIPTION, row))};
    const auto isText = [](uint32_t strref) { return strref != 0 && strref != UINT32_MAX; };
    return isText(choice.name) && isText(choice.description) ? std::optional(choice) : std::nullopt;
}

}  // namespace

int CRuleTables::GetRaiseDeadCost(const CAIObjectType& type, const CDerivedStats& stats) const {
    const int level = HighestOver(GetSubClasses(type.GetClass()),
                                  [&](uint8_t part) { return stats.GetLevel(type.GetClass(), part); });
    return Table(RAISE_DEAD_COST).GetAtLong(0, level - 1);
}

int CRuleTables::GetBaseLore(const CAIObjectType& type, const CDerivedStats& stats) const {
    int lore = HighestOver(CountingClasses(type, stats), [&](uint8_t part) {
        const auto rate = static_cast<int16_t>(Table(LORE).GetAtLong(RATE, GetClassString(part)));
        return rate * stats.GetLevel(type.GetClass(), part);
    });
    if (type.GetClass() == Ids::C_BARD) {
        const CGameSprite* bard = FindObject<CGameSprite>(type.m_nInstance);
        if (bard && (bard->GetKitMask() & KIT_BLADE)) lore /= 2;
    }
    return std::min(lore, MOST_LORE);
}

int CRuleTables::GetBackstabMultiplier(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit) const {
    return BestByLevel(*this, BACKSTAB_MULTIPLIER, type, stats, kit, LAST_BACKSTAB_LEVEL);
}

int CRuleTables::GetSneakAttack(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit) const {
    return BestByLevel(*this, SNEAK_ATTACK, type, stats, kit);
}

int CRuleTables::GetCripplingStrike(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit) const {
    return BestByLevel(*this, CRIPPLING_STRIKE, type, stats, kit);
}

int CRuleTables::GetLayOnHandsAmount(const CAIObjectType& type, const CDerivedStats& stats) {
    return type.GetClass() == Ids::C_PALADIN ? HEALING_PER_LEVEL * stats.GetWarriorLevel(Ids::C_PALADIN) : 0;
}

IntoxicationInfo CRuleTables::GetIntoxicationInfo(uint8_t constitution) const {
    const auto cell = [&](int column) { return Table(INTOXICATION).GetAtLong(column, constitution - 1); };
    return {cell(INTOXICATION_COLUMN_INTOXICATIONRATE), cell(INTOXICATION_COLUMN_RECOVERYRATE),
            cell(INTOXICATION_COLUMN_INTOXICATIONCAP)};
}

std::optional<ContingencyChoice> CRuleTables::GetContingencyCondition(int row) const {
    return ContingencyChoiceIn(Table(CONTINGENCY_CONDITIONS), row);
}

std::optional<ContingencyChoice> CRuleTables::GetContingencyTarget(int row) const {
    return ContingencyChoiceIn(Table(CONTINGENCY_TARGETS), row);
}
