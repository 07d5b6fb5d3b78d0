// Which of a creature's three levels, and how much of its experience, belongs to which of its classes.
#include <algorithm>

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "world/creature/derived_stats.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint8_t MAGE = CAIObjectType::C_MAGE;
constexpr uint8_t FIGHTER = CAIObjectType::C_FIGHTER;
constexpr uint8_t CLERIC = CAIObjectType::C_CLERIC;
constexpr uint8_t THIEF = CAIObjectType::C_THIEF;
constexpr uint8_t DRUID = CAIObjectType::C_DRUID;
constexpr uint8_t RANGER = CAIObjectType::C_RANGER;
constexpr uint8_t NONE = 0;
constexpr uint8_t FIRST = 0xFF;  // no class has this id, so it stands for the first level

// The flavour in which paladins and rangers cast at their full level.
constexpr int32_t ENGINE_MODE_FULL_WARRIOR_CASTING = 2;
constexpr int PALADIN_CASTING_LAG = 8;
constexpr int RANGER_CASTING_LAG = 7;

struct ClassRow {
    uint8_t classId = NONE;
    int parts = 0;
    // The sub-classes whose levels are the second and the third. Every other has the first.
    uint8_t second = NONE;
    uint8_t alsoSecond = NONE;
    uint8_t third = NONE;
    // The sub-class whose level counts in each role.
    uint8_t warrior = NONE;
    uint8_t wizard = NONE;
    uint8_t rogue = NONE;
    uint8_t priest = NONE;
    uint8_t arcaneCaster = NONE;
};

using C = CAIObjectType;

// clang-format off
constexpr ClassRow CLASSES[] = {
    // class               parts second  also     third   warrior  wizard rogue  priest  arcane caster
    {C::C_MAGE,                1, NONE,   NONE,    NONE,   NONE,    MAGE,  NONE,  NONE,   MAGE},
    {C::C_FIGHTER,             1, NONE,   NONE,    NONE,   FIGHTER, NONE,  NONE,  NONE,   NONE},
    {C::C_CLERIC,              1, NONE,   NONE,    NONE,   NONE,    NONE,  NONE,  CLERIC, NONE},
    {C::C_THIEF,               1, NONE,   NONE,    NONE,   NONE,    NONE,  THIEF, NONE,   NONE},
    {C::C_BARD,                1, NONE,   NONE,    NONE,   NONE,    NONE,  FIRST, NONE,   FIRST},
    {C::C_PALADIN,             1, NONE,   NONE,    NONE,   FIRST,   NONE,  NONE,  NONE,   NONE},
    {C::C_FIGHTER_MAGE,        2, MAGE,   NONE,    NONE,   FIGHTER, MAGE,  NONE,  NONE,   MAGE},
    {C::C_FIGHTER_CLERIC,      2, CLERIC, NONE,    NONE,   FIGHTER, NONE,  NONE,  CLERIC, NONE},
    {C::C_FIGHTER_THIEF,       2, THIEF,  NONE,    NONE,   FIGHTER, NONE,  THIEF, NONE,   NONE},
    {C::C_FIGHTER_MAGE_THIEF,  3, MAGE,   NONE,    THIEF,  FIGHTER, MAGE,  THIEF, NONE,   MAGE},
    {C::C_DRUID,               1, NONE,   NONE,    NONE,   NONE,    NONE,  NONE,  DRUID,  NONE},
    {C::C_RANGER,              1, NONE,   NONE,    NONE,   RANGER,  NONE,  NONE,  NONE,   NONE},
    {C::C_MAGE_THIEF,          2, THIEF,  NONE,    NONE,   NONE,    MAGE,  THIEF, NONE,   MAGE},
    {C::C_CLERIC_MAGE,         2, MAGE,   NONE,    NONE,   NONE,    MAGE,  NONE,  CLERIC, MAGE},
    {C::C_CLERIC_THIEF,        2, THIEF,  NONE,    NONE,   NONE,    NONE,  THIEF, CLERIC, NONE},
    {C::C_FIGHTER_DRUID,       2, DRUID,  CLERIC,  NONE,   FIGHTER, NONE,  NONE,  DRUID,  NONE},
    {C::C_FIGHTER_MAGE_CLERIC, 3, MAGE,   NONE,    CLERIC, FIGHTER, MAGE,  NONE,  CLERIC, MAGE},
    {C::C_CLERIC_RANGER,       2, RANGER, FIGHTER, NONE,   RANGER,  NONE,  NONE,  CLERIC, NONE},
    {C::C_SORCERER,            1, NONE,   NONE,    NONE,   NONE,    FIRST, NONE,  NONE,   MAGE},
    {C::C_MONK,                1, NONE,   NONE,    NONE,   FIRST,   NONE,  FIRST, NONE,   NONE},
    {C::C_SHAMAN,              1, NONE,   NONE,    NONE,   NONE,    NONE,  NONE,  FIRST,  NONE},
};
// clang-format on

// Monsters cast both kinds of spell at their first level.
constexpr ClassRow MONSTER{.wizard = FIRST, .priest = FIRST, .arcaneCaster = FIRST};

const ClassRow& RowOf(uint8_t classId) {
    const ClassRow* row = FindIf(CLASSES, [&](const ClassRow& candidate) { return candidate.classId == classId; });
    return row ? *row : MONSTER;
}

// A byte would wrap a sum below 0 into a caster of two hundred levels, and one past 255 into a novice; a caster
// casts at one level at the least.
uint8_t CastingLevel(int level, int bonus) { return static_cast<uint8_t>(std::clamp(level + bonus, 1, 255)); }

}  // namespace

CDerivedStats::StatId CDerivedStats::GetLevelField(uint8_t classId, uint8_t subClass) const {
    const ClassRow& row = RowOf(m_perClassXP ? uint8_t{C::C_FIGHTER_MAGE_THIEF} : classId);
    if (subClass == NONE) return OFFSET_LEVEL1;
    if (subClass == row.second || subClass == row.alsoSecond) return OFFSET_LEVEL2;
    return subClass == row.third ? OFFSET_LEVEL3 : OFFSET_LEVEL1;
}

uint16_t CDerivedStats::GetLevel(uint8_t classId, uint8_t subClass) const {
    return static_cast<uint16_t>(m_values[GetLevelField(classId, subClass)]);
}

void CDerivedStats::SetLevel(uint8_t classId, uint8_t subClass, uint8_t level) {
    m_values[GetLevelField(classId, subClass)] = level;
}

int CDerivedStats::GetAverageLevel(uint8_t classId) const {
    const int first = m_values[OFFSET_LEVEL1];
    const int second = m_values[OFFSET_LEVEL2];
    // Rounded up.
    switch (RowOf(classId).parts) {
        case 1: return first;
        case 2: return (first + second + 1) / 2;
        case 3: return (first + second + m_values[OFFSET_LEVEL3] + 2) / 3;
        default: return first != 0 ? first : second;
    }
}

int CDerivedStats::GetMaximumLevel(uint8_t classId) const {
    const int parts = RowOf(classId).parts;
    return std::max(
        {m_values[OFFSET_LEVEL1], parts >= 2 ? m_values[OFFSET_LEVEL2] : 0, parts >= 3 ? m_values[OFFSET_LEVEL3] : 0});
}

uint8_t CDerivedStats::GetGroupLevel(uint8_t classId, uint8_t subClass) const {
    return subClass == NONE ? 0 : static_cast<uint8_t>(GetLevel(classId, subClass));
}

uint8_t CDerivedStats::GetWarriorLevel(uint8_t classId) const { return GetGroupLevel(classId, RowOf(classId).warrior); }
uint8_t CDerivedStats::GetWizardLevel(uint8_t classId) const { return GetGroupLevel(classId, RowOf(classId).wizard); }
uint8_t CDerivedStats::GetRogueLevel(uint8_t classId) const { return GetGroupLevel(classId, RowOf(classId).rogue); }
uint8_t CDerivedStats::GetPriestLevel(uint8_t classId) const { return GetGroupLevel(classId, RowOf(classId).priest); }

uint8_t CDerivedStats::GetClassLevel(uint8_t classId, int group) const {
    switch (group) {
        case GROUP_WIZARD: return GetWizardLevel(classId);
        case GROUP_PRIEST: return GetPriestLevel(classId);
        case GROUP_ROGUE: return GetRogueLevel(classId);
        default: return GetWarriorLevel(classId);
    }
}

uint8_t CDerivedStats::GetWizardLevelCast(uint8_t classId) const {
    const uint8_t caster = RowOf(classId).arcaneCaster;
    return caster == NONE ? 1 : CastingLevel(GetLevel(classId, caster), m_values[OFFSET_CASTINGLEVELBONUSMAGE]);
}

uint8_t CDerivedStats::GetPriestLevelCast(uint8_t classId) const {
    const int bonus = m_values[OFFSET_CASTINGLEVELBONUSCLERIC];
    if (classId == C::C_PALADIN || classId == C::C_RANGER) {
        int level = m_values[OFFSET_LEVEL1];
        if (g_engineMode != ENGINE_MODE_FULL_WARRIOR_CASTING) {
            level -= classId == C::C_PALADIN ? PALADIN_CASTING_LAG : RANGER_CASTING_LAG;
        }
        return CastingLevel(level, bonus);
    }
    const uint8_t caster = RowOf(classId).priest;
    return caster == NONE ? 1 : CastingLevel(GetLevel(classId, caster), bonus);
}

const int32_t& CDerivedStats::GetXPField(uint8_t subClass) const {
    if (m_perClassXP && subClass == THIEF) return m_thiefXP;
    if (m_perClassXP && subClass == MAGE) return m_mageXP;
    return m_values[OFFSET_XP];
}

int32_t& CDerivedStats::GetXPField(uint8_t subClass) {
    return const_cast<int32_t&>(std::as_const(*this).GetXPField(subClass));
}

uint32_t CDerivedStats::GetXP(uint8_t classId, uint8_t subClass, uint8_t activeClass, uint8_t inactiveClass) const {
    const auto shared = static_cast<uint32_t>(m_values[OFFSET_XP]);
    switch (RowOf(classId).parts) {
        case 1: return static_cast<uint32_t>(GetXPField(subClass));
        case 2:
            if (classId == activeClass) return shared / 2;
            // The class that a dual-classed creature left stays where it was.
            if (subClass != activeClass) {
                return Rules().GetNextLevelXP(inactiveClass, static_cast<uint8_t>(GetLevel(classId, inactiveClass)));
            }
            return shared;
        case 3: return shared / 3;
        default: return shared;
    }
}
