// Weapon proficiencies: the slots that levels earn, how many stars a class may have, and what the styles give.
#include "campaign/ostravelle.h"
#include "res/tlk_table.h"
#include "world/creature/derived_stats.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using K = CRuleKeys;

constexpr int CLASS_SWITCHER_FIRST_SLOTS = 3;
// The columns of PROFICIENCY_SLOTS_MAX from here on are named by the level from which they hold.
constexpr int FIRST_THRESHOLD_COLUMN = 2;

constexpr K::Key DOT_TOKENS[] = {K::TOKEN_DOTS1, K::TOKEN_DOTS2, K::TOKEN_DOTS3, K::TOKEN_DOTS4, K::TOKEN_DOTS5};
constexpr uint32_t TEXT_ONE_DOT = EngineString(0x3BF);  // the others follow

// By style, from STYLE_TWO_HANDED; the points take the place of the number.
constexpr const char* STYLE_ROWS[] = {"TWOHANDED-%d", "SWORDANDSHIELD-%d", "SINGLEWEAPON-%d", "TWOWEAPON-%d"};

constexpr int MOST_QUICK_WEAPONS = 4;
constexpr int CAMPAIGN_QUICK_WEAPONS[COstravelle::CHARACTER_COUNT] = {4, 2, 2, 2, 4, 4, 2, 1};

bool IsFirstLevel(int oldLevel, int newLevel) { return oldLevel == 0 && newLevel == 1; }

K::Key WeaponGroupOf(int proficiency) {
    switch (proficiency) {
        case 89: return K::FIST;
        case 92: return K::AXE;
        case 96: return K::DAGGER;
        case 97: return K::HAMMER;
        case 103: return K::BOW;
        case 115: return K::CLUB;
        default: return K::NONE;
    }
}

uint32_t ProficiencyText(const C2DArray& table, int column, int proficiency) {
    const int row = table.FindRowWith(K::WEAPON_PROF_ID, proficiency);
    const uint32_t text = row != C2DArray::NOT_FOUND ? table.GetAtLong(column, row) : 0;
    return text != 0 ? text : CTlkTable::STRREF_NONE;
}

}  // namespace

int CRuleTables::GetProficiencySlots(const CAIObjectType& type, const CDerivedStats& before, const CDerivedStats& after,
                                     bool useInactive) const {
    const uint8_t classId = type.GetClass();
    const auto [active, inactive] = ClassesOf(type);
    const ClassInfo& trained = ClassInfoOf(useInactive ? inactive : active);
    if (!trained.IsPlayerClass()) return 0;

    const int oldLevel = before.GetLevel(classId, trained.trainedAs);
    const int newLevel = after.GetLevel(classId, trained.trainedAs);
    if (active == classId && after.m_perClassXP) {
        if (classId != Ids::C_FIGHTER) return 0;
        if (IsFirstLevel(oldLevel, newLevel)) return CLASS_SWITCHER_FIRST_SLOTS;
    }
    return GetSubClassProficiencySlots(trained.id, oldLevel, newLevel);
}

int CRuleTables::GetSubClassProficiencySlots(uint8_t classId, int oldLevel, int newLevel) const {
    const C2DArray& table = Table(PROFICIENCY_SLOTS);
    const Key row = ClassInfoOf(classId).key;
    if (IsFirstLevel(oldLevel, newLevel)) return table.GetAtLong(FIRST_LEVEL, row);
    const int levelsPerSlot = table.GetAtLong(RATE, row);
    return levelsPerSlot > 0 ? newLevel / levelsPerSlot - oldLevel / levelsPerSlot : 0;
}

uint16_t CRuleTables::GetClassProficiency(uint8_t classId, uint8_t first, uint8_t second, bool secondCounts,
                                          int proficiency, uint32_t kit) const {
    const C2DArray& table = Table(WEAPON_PROFICIENCIES);
    const int row = table.FindRowWith(WEAPON_PROF_ID, proficiency);
    if (row == C2DArray::NOT_FOUND) return 0;
    const auto starsOf = [&](uint8_t someClass, uint32_t someKit) {
        return static_cast<uint16_t>(table.GetAtLong(GetProficiencyClassIndex(someClass, someKit), row));
    };

    if (first == second) return starsOf(classId, kit);
    if (!secondCounts) return starsOf(first, KIT_NONE);

    // A kit has the last word on a weapon that the combined class cannot use, and a fighter's kit on every weapon.
    const bool hasKit = kit != KIT_NONE;
    const bool combinedMayUse = starsOf(classId, kit) != 0;
    if (hasKit && (!combinedMayUse || second == Ids::C_FIGHTER)) return starsOf(second, kit);
    return combinedMayUse ? std::max(starsOf(first, KIT_NONE), starsOf(second, kit)) : 0;
}

int CRuleTables::GetMaximumProficiency(int level, uint8_t classId) const {
    const C2DArray& table = Table(PROFICIENCY_SLOTS_MAX);
    if (level <= 1) return table.GetAtLong(FIRST_LEVEL, GetClassString(classId));

    // The last column is never read.
    std::string_view column = OTHER_LEVELS;
    for (int next = FIRST_THRESHOLD_COLUMN; next < table.GetWidth() - 1; ++next) {
        if (level < ParseInt(table.GetColumnName(next))) break;
        column = table.GetColumnName(next);
    }
    return table.GetAtLong(column, GetClassString(classId));
}

int CRuleTables::GetClassWeapon(std::string_view row, int proficiency) const {
    return Table(CLASS_WEAPONS).GetAtLong(WeaponGroupOf(proficiency), row);
}

int CRuleTables::GetProficiencyId(int row) const { return Table(WEAPON_PROFICIENCIES).GetAtLong(WEAPON_PROF_ID, row); }

uint32_t CRuleTables::GetProficiencyName(int proficiency) const {
    return ProficiencyText(Table(WEAPON_PROFICIENCIES), WEAPON_PROF_NAME, proficiency);
}

uint32_t CRuleTables::GetProficiencyDescription(int proficiency) const {
    CTlkTable& talk = TalkTable();
    uint32_t dots = TEXT_ONE_DOT;
    for (const Key token : DOT_TOKENS) talk.m_tokens[token] = talk.FetchText(dots++);
    return ProficiencyText(Table(WEAPON_PROFICIENCIES), WEAPON_PROF_DESCRIPTION, proficiency);
}

WeaponStyleBonuses CRuleTables::GetProfBonuses(int style, int points) const {
    const C2DArray& table = Table(WEAPON_STYLE_BONUS);
    const int row = style >= STYLE_TWO_HANDED && style <= STYLE_TWO_WEAPON
                        ? table.FindRow(FormatString(STYLE_ROWS[style - STYLE_TWO_HANDED], points))
                        : C2DArray::NOT_FOUND;
    const auto cell = [&](Key column) { return table.GetAtLong(table.FindColumn(column), row); };
    return {cell("DAMAGE_RIGHT"), cell("DAMAGE_LEFT"), cell("THAC0_RIGHT"), cell("THAC0_LEFT"),
            cell("AC_BASE"),      cell("AC_MISSILE"),  cell("SPEED"),       cell("CRITICALROLL")};
}

int CRuleTables::GetNumQuickWeaponSlots(uint8_t classId, uint8_t, uint8_t, bool, uint32_t kit,
                                        std::string_view scriptName) const {
    const int character = COstravelle::OVGetCharacterIDFromScriptName(scriptName);
    if (IsIndexOf(CAMPAIGN_QUICK_WEAPONS, character)) return CAMPAIGN_QUICK_WEAPONS[character];
    const CString row = GetClassString(classId, kit);
    return row.IsEmpty() ? MOST_QUICK_WEAPONS : Table(WEAPON_SLOTS).GetAtLong("SLOTS", row);
}
