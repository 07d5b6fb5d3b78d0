// Saving throws, the number to hit, and extra attacks. For the first two, lower is better.
#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;

// The last level that each table lists.
constexpr int LAST_SAVE_LEVEL = 21;
constexpr int LAST_THAC0_LEVEL = 60;
constexpr int LAST_ATTACKS_LEVEL = 20;

constexpr int PALADIN_SAVE_BONUS = 2;
constexpr int WORST_SAVE = 20;

CRuleTables::TableId SaveBonusesOf(uint8_t race) {
    if (race == Ids::R_DWARF || race == Ids::R_HALFLING) return CRuleTables::SAVE_DWARF_HALFLING;
    return race == Ids::R_GNOME ? CRuleTables::SAVE_GNOME : NO_RULE_TABLE;
}

}  // namespace

int CRuleTables::FindSavingThrow(uint8_t classId, uint8_t part, const CDerivedStats& stats,
                                 std::string_view save) const {
    const int level = std::min<int>(stats.GetLevel(classId, part), LAST_SAVE_LEVEL);
    const int listed = Table(ClassInfoOf(part).saves).GetAtLong(std::to_string(level), save);
    return part == Ids::C_PALADIN ? listed - PALADIN_SAVE_BONUS : listed;
}

int CRuleTables::GetSavingThrow(const CAIObjectType& type, const CDerivedStats& stats, uint8_t constitution,
                                std::string_view save) const {
    int best = LowestOver(CountingClasses(type, stats),
                          [&](uint8_t part) { return FindSavingThrow(type.GetClass(), part, stats, save); });
    if (const TableId bonuses = SaveBonusesOf(type.m_nRace); bonuses != NO_RULE_TABLE) {
        best -= Table(bonuses).GetAtLong(std::to_string(constitution), save);
    }
    return std::clamp(best, 0, WORST_SAVE);
}

int CRuleTables::FindTHAC0(uint8_t classId, uint8_t part, const CDerivedStats& stats) const {
    const int level = std::min<int>(stats.GetLevel(classId, part), LAST_THAC0_LEVEL);
    return Table(THAC0).GetAtLong(std::to_string(level), ClassInfoOf(part).key);
}

int CRuleTables::GetTHAC0(const CAIObjectType& type, const CDerivedStats& stats) const {
    const int best =
        LowestOver(CountingClasses(type, stats), [&](uint8_t part) { return FindTHAC0(type.GetClass(), part, stats); });
    const CGameSprite* creature = FindObject<CGameSprite>(type.m_nInstance);
    return creature ? std::max(best + GetClassTHAC0Bonus(*creature), 0) : best;
}

int CRuleTables::GetClassTHAC0Bonus(const CGameSprite& creature) const {
    return Table(CLASSTHAC0).GetAtLong(GetActiveClassString(creature), "BONUS");
}

int CRuleTables::GetRaceTHAC0Bonus(int proficiency, uint8_t race) const {
    return Table(RACE_THAC0).GetAtLong(GetRaceString(race), std::to_string(proficiency));
}

int CRuleTables::GetClassAPRBonus(const CAIObjectType& type, const CDerivedStats& stats, int proficiencyPoints) const {
    const bool asFighter = stats.m_perClassXP || type.GetClass() == Ids::C_SHAMAN;
    const auto classes = asFighter ? GetSubClasses(Ids::C_FIGHTER) : CountingClasses(type, stats);
    const int level = HighestOver(classes, [&](uint8_t part) {
        return ClassGetsSpecializationAPR(part, KIT_NONE) ? stats.GetLevel(type.GetClass(), part) : 0;
    });
    // At level 0 the others get the table's default.
    if (level == 0 && !asFighter && type.IsDualClass()) return 0;
    return Table(WEAPON_ATTACKS).GetAtLong(std::min(level, LAST_ATTACKS_LEVEL) - 1, proficiencyPoints);
}

bool CRuleTables::ClassGetsSpecializationAPR(uint8_t classId, uint32_t kit) const {
    return Table(CLASS_WEAPON_SPECIALIZATION_BONUSES).GetAt("GETS_PROF_APR", GetClassString(classId, kit)) != "0";
}

int CRuleTables::ClassUnarmedAPRDivisor(uint8_t classId, uint32_t kit) const {
    return Table(CLASS_WEAPON_SPECIALIZATION_BONUSES).GetAtLong("UNARMED_DIVISOR", GetClassString(classId, kit));
}

int CRuleTables::ClassZeroSkillTHAC0Bonus(uint8_t classId, uint32_t kit) const {
    return Table(CLASS_WEAPON_SPECIALIZATION_BONUSES).GetAtLong("ZERO_SKILL_THAC0", GetClassString(classId, kit));
}

CString CRuleTables::GetMonkFist(int level) const { return Table(MONK_FIST_STATS).GetAt(0, level - 1); }
