// From the ids of classes, kits, races and alignments to their places in the rule tables.
#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using K = CRuleKeys;

constexpr uint16_t LOWEST_GOOD_REPUTATION = 10;

// The row of the kit list that the value names, if that kit is one of this class; otherwise 0.
int ListKitOf(const C2DArray& kitList, uint8_t classId, uint32_t kit) {
    const int row = KitListRow(kit);
    return row != 0 && kitList.GetAtLong(K::KITLIST_CLASS, row) == classId ? row : 0;
}

}  // namespace

CString CRuleTables::GetClassString(uint8_t classId, uint32_t kit) const {
    const C2DArray& kits = Table(KIT_LIST);
    if (const int row = ListKitOf(kits, classId, kit)) return kits.GetAt(KITLIST_ROWNAME, row);
    return ClassKeysOf(classId, kit).key;
}

CString CRuleTables::GetActiveClassString(const CGameSprite& creature) const {
    return GetClassString(ClassesOf(creature.GetAIType()).active, creature.m_baseStats.GetKit());
}

int CRuleTables::GetProficiencyClassIndex(uint8_t classId, uint32_t kit) const {
    const C2DArray& kits = Table(KIT_LIST);
    if (const int row = ListKitOf(kits, classId, kit)) return kits.GetAtLong(KITLIST_PROFICIENCY, row);
    return ClassKeysOf(classId, kit).proficiencyColumn;
}

const C2DArray* CRuleTables::GetClassAbilityTable(uint8_t classId, uint32_t kit) const {
    if (const int row = ListKitOf(Table(KIT_LIST), classId, kit)) {
        return row > 0 ? ElementAt(m_kitAbilityTables, row - 1) : nullptr;
    }
    // The two monastic orders have their abilities even where the kit list leaves them out.
    if (classId == Ids::C_MONK && kit == KIT_DARK_MOON) return &Table(CLASS_ABILITIES_MONK_DARK_MOON);
    if (classId == Ids::C_MONK && kit == KIT_SUN_SOUL) return &Table(CLASS_ABILITIES_MONK_SUN_SOUL);

    const TableId table = ClassKeysOf(classId, kit).abilities;
    return table != NO_RULE_TABLE ? &Table(table) : nullptr;
}

int CRuleTables::GetClassFromKitId(uint32_t kitId) const {
    const C2DArray& kits = Table(KIT_LIST);
    for (int row = 0; row < kits.GetHeight(); ++row) {
        const auto id = static_cast<uint32_t>(ParseInt(kits.GetAt(KITLIST_KITIDS, row), 16));
        if (id == kitId) return kits.GetAtLong(KITLIST_CLASS, row);
    }
    return 0;
}

int CRuleTables::GetClassKitCount(uint8_t classId) const {
    const C2DArray& kits = Table(KIT_LIST);
    int count = 0;
    for (int row = 0; row < kits.GetHeight(); ++row) count += kits.GetAtLong(KITLIST_CLASS, row) == classId;
    return count;
}

CString CRuleTables::GetRaceString(uint8_t race) {
    switch (race) {
        case Ids::R_HUMAN: return HUMAN;
        case Ids::R_ELF:
        case Ids::R_ELF_KIN: return ELF;
        case Ids::R_HALF_ELF: return HALF_ELF;
        case Ids::R_DWARF: return DWARF;
        case Ids::R_HALFLING: return HALFLING;
        case Ids::R_GNOME: return GNOME;
        case Ids::R_HALFORC: return HALFORC;
        default: return {};
    }
}

CString CRuleTables::GetAlignmentString(uint8_t alignment) {
    switch (alignment) {
        case Ids::LAWFUL_GOOD: return LAWFUL_GOOD;
        case Ids::LAWFUL_NEUTRAL: return LAWFUL_NEUTRAL;
        case Ids::LAWFUL_EVIL: return LAWFUL_EVIL;
        case Ids::NEUTRAL_GOOD: return NEUTRAL_GOOD;
        case Ids::NEUTRAL: return NEUTRAL;
        case Ids::NEUTRAL_EVIL: return NEUTRAL_EVIL;
        case Ids::CHAOTIC_GOOD: return CHAOTIC_GOOD;
        case Ids::CHAOTIC_NEUTRAL: return CHAOTIC_NEUTRAL;
        case Ids::CHAOTIC_EVIL: return CHAOTIC_EVIL;
        default: return {};
    }
}

CString CRuleTables::GetReputationString(uint16_t reputation) {
    return reputation < LOWEST_GOOD_REPUTATION ? BAD_REPUTATION : GOOD_REPUTATION;
}

CString CRuleTables::GetReputationPowerString(uint16_t reputation) {
    return reputation < LOWEST_GOOD_REPUTATION ? BAD_POWER : GOOD_POWER;
}
