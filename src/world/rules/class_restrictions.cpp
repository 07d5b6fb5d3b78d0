// What a class, a race or an alignment allows.
#include <bit>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item_file.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using K = CRuleKeys;

constexpr uint8_t DUAL_CLASS_TARGETS[] = {Ids::C_FIGHTER, Ids::C_CLERIC,   Ids::C_MAGE, Ids::C_THIEF, Ids::C_DRUID,
                                          Ids::C_RANGER,  Ids::C_SORCERER, Ids::C_MONK, Ids::C_SHAMAN};

// The schools' kit bits follow one another, from the abjurer's to the plain mage's.
constexpr uint8_t SCHOOL_COUNT = 9;

AbilityScores MinimumScores(const C2DArray& table, std::string_view row) {
    const auto score = [&](K::Key column) { return static_cast<uint8_t>(table.GetAtLong(column, row)); };
    return {score(K::MIN_STR), score(K::MIN_DEX), score(K::MIN_CON),
            score(K::MIN_INT), score(K::MIN_WIS), score(K::MIN_CHR)};
}

struct AlignmentExclusion {
    uint32_t bit;
    std::array<uint8_t, 3> alignments;
};

constexpr AlignmentExclusion ALIGNMENT_EXCLUSIONS[] = {
    {NOT_BY_CHAOTIC, {Ids::CHAOTIC_GOOD, Ids::CHAOTIC_NEUTRAL, Ids::CHAOTIC_EVIL}},
    {NOT_BY_EVIL, {Ids::LAWFUL_EVIL, Ids::NEUTRAL_EVIL, Ids::CHAOTIC_EVIL}},
    {NOT_BY_GOOD, {Ids::LAWFUL_GOOD, Ids::NEUTRAL_GOOD, Ids::CHAOTIC_GOOD}},
    {NOT_BY_MORALLY_NEUTRAL, {Ids::LAWFUL_NEUTRAL, Ids::NEUTRAL, Ids::CHAOTIC_NEUTRAL}},
    {NOT_BY_LAWFUL, {Ids::LAWFUL_GOOD, Ids::LAWFUL_NEUTRAL, Ids::LAWFUL_EVIL}},
    {NOT_BY_LEGALLY_NEUTRAL, {Ids::NEUTRAL_GOOD, Ids::NEUTRAL, Ids::NEUTRAL_EVIL}},
};

// ---- In engine mode 3 an item's kit bits stand for party members and factions.

constexpr int MEMBER_BITS[COstravelle::CHARACTER_COUNT] = {30, 28, 24, 21, 26, 23, 25, 20};

struct FactionBit {
    uint8_t faction;
    int bit;
};

constexpr FactionBit FACTION_BITS[] = {{0, 12}, {2, 14}, {3, 8}, {4, 6}, {5, 9}, {8, 10}, {9, 16}, {12, 15}};

// Only the class-switching protagonist joins factions. Their numbers are ORed, so two of them can make a third.
uint8_t FactionOf(const CCreatureFileHeader& creature) {
    if (!creature.KeepsPerClassXP()) return creature.m_faction;
    return static_cast<uint8_t>(creature.m_faction | Game().GetZorureziFactionFlags());
}

}  // namespace

std::optional<uint8_t> CRuleTables::GetDualClass(uint8_t first, uint8_t second) {
    for (const ClassInfo& info : PlayerClasses()) {
        const auto parts = info.Parts();
        if (parts.size() == 2 && first != second && Contains(parts, first) && Contains(parts, second)) return info.id;
    }
    return std::nullopt;
}

bool CRuleTables::IsDualClassAllowed(uint8_t classId, uint8_t target, uint32_t kit) const {
    const CString row = GetClassString(classId, kit);
    const auto allows = [&](uint8_t newClass) {
        return static_cast<uint8_t>(Table(DUAL_CLASS_ALLOWED).GetAtLong(GetClassString(newClass), row)) != 0;
    };
    return target != 0 ? allows(target) : FindIf(DUAL_CLASS_TARGETS, allows) != nullptr;
}

AbilityScores CRuleTables::GetDualClassMinAbilitiesSrc(uint8_t classId, uint32_t kit) const {
    return MinimumScores(Table(ABILITY_DUALCLASS_SRC_REQ), GetClassString(classId, kit));
}

AbilityScores CRuleTables::GetDualClassMinAbilitiesDst(uint8_t classId, uint32_t kit) const {
    return MinimumScores(Table(ABILITY_DUALCLASS_DST_REQ), GetClassString(classId, kit));
}

bool CRuleTables::IsClassRaceCompatable(uint8_t classId, uint8_t race) const {
    return Table(CLASS_RACE_RESTRICTIONS).GetAtLong(GetRaceString(race), GetClassString(classId)) != 0;
}

bool CRuleTables::IsValidMageSchool(uint32_t specialization, uint8_t race) const {
    return Table(MAGE_RACE_RESTRICTIONS).GetAt(GetRaceString(race), FormatString("0x%08x", specialization)) == "1";
}

uint8_t CRuleTables::MapCharacterSpecializationToSchool(uint32_t specialization) {
    const bool isSchool =
        std::has_single_bit(specialization) && specialization >= KIT_ABJURER && specialization <= KIT_NONE;
    return isSchool ? static_cast<uint8_t>(std::bit_width(specialization / KIT_ABJURER)) : 0;
}

uint32_t CRuleTables::MapSchoolToCharacterSpecialization(uint8_t school) {
    return school >= 1 && school <= SCHOOL_COUNT ? KIT_ABJURER << (school - 1) : 0;
}

bool CRuleTables::IsValidAlignment(uint8_t classId, uint8_t alignment, uint32_t kit) const {
    return Table(ALIGNMENT).GetAtLong(GetAlignmentString(alignment), GetClassString(classId, kit)) != 0;
}

bool CRuleTables::IsUsableByAlignment(uint32_t notUsableBy, uint8_t alignment) {
    return !FindIf(ALIGNMENT_EXCLUSIONS, [&](const AlignmentExclusion& exclusion) {
        return (notUsableBy & exclusion.bit) && Contains(exclusion.alignments, alignment);
    });
}

uint32_t CRuleTables::GetUsabilityBits(const CGameSprite& creature) {
    if (!IsCampaignMode()) return creature.GetKitMask();
    const int* member = ElementAt(MEMBER_BITS, +COstravelle::OVGetCharacterIDFromScriptName(creature.m_szScriptName));
    if (!member) return creature.GetKitMask();

    const uint8_t faction = FactionOf(creature.m_baseStats);
    const FactionBit* row = FindIf(FACTION_BITS, [&](const FactionBit& r) { return r.faction == faction; });
    return 1u << *member | (row ? 1u << row->bit : 0);
}

bool CRuleTables::CanFall(uint8_t classId, uint32_t kit) const {
    return Table(FALLEN).GetAt("FALLEN", GetClassString(classId, kit)) == "1";
}

uint32_t CRuleTables::GetRaceFeatures(uint8_t race, uint32_t mask) const {
    return Table(RACE_FEATURES).GetAtLong(VALUE, GetRaceString(race)) & mask;
}
