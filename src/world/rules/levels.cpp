// The levels that experience earns, and the abilities that high levels offer.
#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using K = CRuleKeys;

// Where there is a table of gaps, every level beyond this one costs the same.
constexpr int LAST_LISTED_LEVEL = 20;
constexpr int HIGHEST_LEVEL = 254;
constexpr uint32_t XP_NEVER = UINT32_MAX;

constexpr int MOST_PICKS = 24;
// The levels from which the parts of a multi-class may pick high spells.
constexpr int MAGE_PICKS_LEVEL = 18;
constexpr int PRIEST_PICKS_LEVEL = 14;

// Fractions of a pick are not carried over.
int PicksFrom(uint32_t firstLevel, float rate, uint32_t oldLevel, uint32_t newLevel) {
    if (newLevel < firstLevel || newLevel < oldLevel) return 0;
    const uint32_t levels = oldLevel >= firstLevel ? newLevel - oldLevel : newLevel - firstLevel + 1;
    return static_cast<int>(std::clamp<float>(static_cast<float>(levels) * rate, INT16_MIN, INT16_MAX));
}

// One rate holds from the first level, and another from the level of change.
int PicksOfRow(const C2DArray& table, std::string_view row, uint32_t oldLevel, uint32_t newLevel) {
    const float rate = table.GetAtFloat(K::RATE, row);
    const float newRate = table.GetAtFloat(K::NEW_RATE, row);
    return PicksFrom(table.GetAtLong(K::FIRST_LEVEL, row), rate, oldLevel, newLevel) +
           PicksFrom(table.GetAtLong(K::CHANGE_LEVEL, row), newRate - rate, oldLevel, newLevel);
}

uint8_t HighSpellFlag(uint8_t part, int level) {
    if (part == Ids::C_MAGE && level >= MAGE_PICKS_LEVEL) return LevelUpPicks::MAGE_SPELLS;
    const bool priest = part == Ids::C_CLERIC || part == Ids::C_DRUID;
    return priest && level >= PRIEST_PICKS_LEVEL ? LevelUpPicks::PRIEST_SPELLS : 0;
}

}  // namespace

uint32_t CRuleTables::GetNextLevelXP(uint8_t classId, uint8_t level) const {
    const ClassInfo& info = ClassInfoOf(classId);
    return info.IsSingleClass() ? FindNextLevelXP(info.key, level) : 0;
}

uint32_t CRuleTables::FindNextLevelXP(std::string_view classKey, uint8_t level) const {
    const C2DArray& gaps = Table(LEVEL_21_PLUS_XP);
    const int listed = gaps.GetHeight() > 0 ? std::min<int>(level, LAST_LISTED_LEVEL) : level;
    const uint32_t xp = Table(EXPERIENCE_LEVELS).GetAtLong(std::to_string(listed), classKey);
    return xp + (level - listed) * static_cast<uint32_t>(gaps.GetAtLong(XPGAP, classKey));
}

void CRuleTables::GetNextLevel(const CAIObjectType& type, CDerivedStats& stats) const {
    const uint8_t classId = type.GetClass();
    const auto [active, inactive] = ClassesOf(type);
    if (active != classId || stats.m_perClassXP) return GetNextLevelSubClass(classId, active, active, inactive, stats);
    for (const uint8_t part : GetSubClasses(classId)) GetNextLevelSubClass(classId, part, active, inactive, stats);
}

void CRuleTables::GetNextLevelSubClass(uint8_t classId, uint8_t part, uint8_t active, uint8_t inactive,
                                       CDerivedStats& stats) const {
    const uint32_t xp = stats.GetXP(classId, part, active, inactive);
    auto level = static_cast<uint8_t>(stats.GetLevel(classId, part));
    for (; level < HIGHEST_LEVEL; ++level) {
        const uint32_t needed = FindNextLevelXP(ClassInfoOf(part).key, level + 1);
        if (xp < needed || needed == XP_NEVER) break;
    }
    stats.SetLevel(classId, part, level);
}

uint32_t CRuleTables::GetXPCap(const CAIObjectType& type) const {
    const ClassInfo& active = ClassInfoOf(ClassesOf(type).active);
    const uint32_t cap = active.IsPlayerClass() ? Table(XP_CAP).GetAtLong(VALUE, active.key) : XP_NEVER;
    return std::min(cap, CGameSprite::EXPERIENCE_CAP);
}

LevelUpPicks CRuleTables::GetNumLevelUpAbilities(const CAIObjectType& type, const CDerivedStats& before,
                                                 const CDerivedStats& after) const {
    const ClassInfo& active = ClassInfoOf(ClassesOf(type).active);
    LevelUpPicks picks;
    if (!active.IsPlayerClass()) return picks;

    // A multi-class has a row for each part, such as MULTI2FIGHTER or MULTI3THIEF.
    const char* prefix = !active.IsMultiClass() ? "" : active.Parts().size() == 3 ? "MULTI3" : "MULTI2";
    for (const uint8_t part : active.Parts()) {
        const int level = after.GetLevel(type.GetClass(), part);
        picks.count += PicksOfRow(Table(NUM_LEVELUP_ABILITIES), CString(prefix) + ClassInfoOf(part).key,
                                  before.GetLevel(type.GetClass(), part), level);
        if (active.IsMultiClass()) picks.flags |= HighSpellFlag(part, level);
    }
    picks.count = std::min(picks.count, MOST_PICKS);
    return picks;
}

CString CRuleTables::GetLevelUpAbilityTableString(const CGameSprite& creature) const {
    return GetLevelUpAbilityTableString(GetActiveClassString(creature));
}

CString CRuleTables::GetLevelUpAbilityTableString(std::string_view classKey) const {
    const CString& abbreviation = Table(CLASS_LEVELUP_ABBREVIATIONS).GetAt("ABBREV", classKey);
    return abbreviation == "*" ? CString() : CLASS_LEVELUP_PREFIX + abbreviation;
}

CGameAbilityList CRuleTables::GetLevelUpAbilities(const CGameSprite& creature) const {
    return GetLevelUpAbilities(GetActiveClassString(creature));
}

CGameAbilityList CRuleTables::GetLevelUpAbilities(std::string_view classKey) const {
    const C2DArray& table = NamedTable(GetLevelUpAbilityTableString(classKey));
    CGameAbilityList abilities;
    for (int row = 0; row < table.GetHeight() && table.GetAt(LEVELUP_ABILITY, row) != "*"; ++row) {
        abilities.push_back({
            .m_icon = table.GetAt(LEVELUP_ICON, row),
            .m_strref = table.GetAtLong(LEVELUP_STRREF, row),
            .m_ability = table.GetAt(LEVELUP_ABILITY, row),
            .m_minLevel = table.GetAtLong(LEVELUP_MINLEVEL, row),
            .m_maxLevel = table.GetAtLong(LEVELUP_MAXLEVEL, row),
            .m_numAllowed = table.GetAtLong(LEVELUP_NUMALLOWED, row),
            .m_prerequisite = table.GetAt(LEVELUP_PREREQ, row),
            .m_excludedBy = table.GetAt(LEVELUP_EXCLUDEDBY, row),
            .m_alignment = table.GetAt(LEVELUP_ALIGNMENT, row),
        });
    }
    return abilities;
}
