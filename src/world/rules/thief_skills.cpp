// Thief skills: what race, dexterity and class make of them, and the points to spend on them.
#include <algorithm>
#include <optional>
#include <utility>

#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using K = CRuleKeys;

struct SkillKeys {
    K::Key column;  // of the race and dexterity tables
    K::Key scaleRow;
    CDerivedStats::StatId bonus;
};

constexpr SkillKeys SKILLS[THIEF_SKILL_COUNT] = {
    {K::PICK_POCKETS, K::PICK_POCKETS, CDerivedStats::OFFSET_PICKPOCKETMTPBONUS},
    {K::OPEN_LOCKS, K::OPEN_LOCKS, CDerivedStats::OFFSET_LOCKPICKINGMTPBONUS},
    {K::FIND_TRAPS, K::FIND_TRAPS, CDerivedStats::OFFSET_TRAPSMTPBONUS},
    {K::STEALTH, K::MOVE_SILENTLY, CDerivedStats::OFFSET_MOVESILENTLYMTPBONUS},
    {K::HIDE_IN_SHADOWS, K::HIDE_IN_SHADOWS, CDerivedStats::OFFSET_HIDEINSHADOWSMTPBONUS},
    {K::DETECT_ILLUSION, K::DETECT_ILLUSION, CDerivedStats::OFFSET_DETECTILLUSIONSMTPBONUS},
    {K::SET_TRAPS, K::SET_TRAPS, CDerivedStats::OFFSET_SETTRAPSMTPBONUS},
};

uint8_t PointsAtLevel(const C2DArray& table, K::Key skill, uint8_t level) {
    return static_cast<uint8_t>(table.GetAtLong(skill, std::to_string(level)));
}

// The scale of a skill is the larger cell of two columns of THIEFSCALE, found by name once for all the skills.
struct ScaleColumns {
    const C2DArray& table;
    int active;
    int inactive;

    int32_t Of(std::string_view skill) const {
        const int row = table.FindRow(skill);
        return std::max({table.GetAtLong(active, row), table.GetAtLong(inactive, row), 0});
    }
};

ScaleColumns ScaleColumnsOf(const CRuleTables& rules, const CGameSprite& creature, uint8_t classId) {
    const C2DArray& table = rules.Table(CRuleTables::THIEFSCALE);
    const auto columnOf = [&](uint8_t someClass) {
        return table.FindColumn(rules.GetClassString(someClass, creature.m_baseStats.GetKit()));
    };
    // Class 0 has no column, so a single class never gets less than the table's default.
    const auto [active, inactive] =
        classId != 0 ? CAIObjectType::ClassPair{classId, 0} : ClassesOf(creature.GetAIType());
    return {table, columnOf(active), columnOf(inactive)};
}

}  // namespace

// A bonus is scaled, so a skill that the classes scale to nothing reads neither the race nor the dexterity: in a
// fight every caster's rebuild asks for all seven.
ThiefSkills CRuleTables::GetSkillBonusValue(const CAIObjectType& type, const CDerivedStats& stats) const {
    ThiefSkills bonuses{};
    const CGameSprite* creature = FindObject<CGameSprite>(type.m_nInstance);
    if (!creature) return bonuses;

    const ScaleColumns scale = ScaleColumnsOf(*this, *creature, 0);
    const C2DArray& byRace = Table(SKILL_POINTS_RACE);
    const C2DArray& byDexterity = Table(SKILL_POINTS_DEX);
    std::optional<std::pair<int, int>> rows;  // of the race and of the dexterity
    for (int skill = 0; skill < THIEF_SKILL_COUNT; ++skill) {
        const SkillKeys& keys = SKILLS[skill];
        const int32_t percentage = scale.Of(keys.scaleRow);
        if (percentage == 0) continue;
        if (!rows)
            rows.emplace(byRace.FindRow(GetRaceString(type.m_nRace)),
                         byDexterity.FindRow(std::to_string(stats.GetAtOffset(CDerivedStats::OFFSET_DEX))));
        const int64_t points = int64_t{stats.GetAtOffset(keys.bonus)} +
                               byRace.GetAtLong(byRace.FindColumn(keys.column), rows->first) +
                               byDexterity.GetAtLong(byDexterity.FindColumn(keys.column), rows->second);
        bonuses[skill] = static_cast<int>(points * percentage / 100);
    }
    return bonuses;
}

void CRuleTables::GetSkillBonus(const CAIObjectType& type, const CDerivedStats& stats, ThiefSkills& skills) const {
    const ThiefSkills bonuses = GetSkillBonusValue(type, stats);
    for (int skill = 0; skill < THIEF_SKILL_COUNT; ++skill) skills[skill] = std::max(skills[skill] + bonuses[skill], 0);
}

int CRuleTables::GetThiefSkillPercentage(const CGameSprite& creature, std::string_view skill, uint8_t classId) const {
    return ScaleColumnsOf(*this, creature, classId).Of(skill);
}

int CRuleTables::GetInnateClassSkill(const CGameSprite& creature, std::string_view skill) const {
    return Table(CLASSSKILL).GetAtLong(GetActiveClassString(creature), skill);
}

int CRuleTables::GetThiefSkillsStart(const CGameSprite& creature) const {
    return Table(THIEFSKILLS).GetAtLong("START_POINTS", GetActiveClassString(creature));
}

int CRuleTables::GetThiefSkillsLevelUp(const CGameSprite& creature) const {
    return Table(THIEFSKILLS).GetAtLong("LEVEL_POINTS", GetActiveClassString(creature));
}

int CRuleTables::GetThiefSkillsDual() const { return Table(THIEFSKILLS).GetAtLong("START_POINTS", THIEF); }

uint8_t CRuleTables::GetBardSkillPoints(uint8_t level) const {
    return PointsAtLevel(Table(SKILL_POINTS_BARD), PICK_POCKETS, level);
}

uint8_t CRuleTables::GetRangerSkillPoints(uint8_t level) const {
    return PointsAtLevel(Table(SKILL_POINTS_RANGER), MOVE_SILENTLY, level);
}

uint8_t CRuleTables::GetShamanSkillPoints(uint8_t level) const {
    return PointsAtLevel(Table(SKILL_POINTS_SHAMAN), DETECT_ILLUSION, level);
}

int CRuleTables::GetSetSnareLimit(const CGameSprite& creature) const {
    const auto limitOf = [&](uint8_t classId) {
        return Table(TRAP_LIMIT).GetAtLong("LIMIT", GetClassString(classId, creature.m_baseStats.GetKit()));
    };
    const auto [active, inactive] = ClassesOf(creature.GetAIType());
    return std::max(limitOf(active), limitOf(inactive));
}

int CRuleTables::GetSlotStealSkill(int slot) const { return Table(SLOT_STEAL).GetAtLong(0, slot); }

int CRuleTables::GetLoreBonus(uint8_t intelligence, uint8_t wisdom) const {
    const C2DArray& table = Table(LORE_BONUS);
    return table.GetAtLong(VALUE, std::to_string(intelligence)) + table.GetAtLong(VALUE, std::to_string(wisdom));
}
