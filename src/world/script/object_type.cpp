#include "world/script/object_type.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using Ids = CAIObjectIds;

// A set of the playable classes, one bit each.
class ClassSet {
public:
    constexpr ClassSet(std::initializer_list<uint8_t> classes) {
        for (const uint8_t classId : classes) m_bits |= 1u << classId;
    }
    constexpr bool Has(uint8_t classId) const { return classId <= Ids::C_SHAMAN && (m_bits >> classId & 1) != 0; }

private:
    uint32_t m_bits = 0;
};

struct ClassGroup {
    uint8_t id;
    ClassSet members;
};

// The classes that a pattern takes in besides its own.
constexpr ClassGroup CLASS_PATTERNS[] = {
    {Ids::C_MAGE, {Ids::C_SORCERER}},
    {Ids::C_FIGHTER, {Ids::C_MONK}},
    {Ids::C_DRUID, {Ids::C_SHAMAN}},
    {Ids::C_ANY_MAGE,
     {Ids::C_MAGE, Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER_MAGE_THIEF, Ids::C_MAGE_THIEF, Ids::C_CLERIC_MAGE,
      Ids::C_FIGHTER_MAGE_CLERIC, Ids::C_SORCERER}},
    {Ids::C_ANY_FIGHTER,
     {Ids::C_FIGHTER, Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER_CLERIC, Ids::C_FIGHTER_THIEF, Ids::C_FIGHTER_MAGE_THIEF,
      Ids::C_FIGHTER_DRUID, Ids::C_FIGHTER_MAGE_CLERIC, Ids::C_MONK}},
    {Ids::C_ANY_CLERIC,
     {Ids::C_CLERIC, Ids::C_FIGHTER_CLERIC, Ids::C_CLERIC_MAGE, Ids::C_CLERIC_THIEF, Ids::C_FIGHTER_MAGE_CLERIC,
      Ids::C_CLERIC_RANGER}},
    {Ids::C_ANY_THIEF,
     {Ids::C_THIEF, Ids::C_FIGHTER_THIEF, Ids::C_FIGHTER_MAGE_THIEF, Ids::C_MAGE_THIEF, Ids::C_CLERIC_THIEF}},
    {Ids::C_ANY_BARD, {Ids::C_BARD}},
    {Ids::C_ANY_PALADIN, {Ids::C_PALADIN}},
    {Ids::C_ANY_DRUID, {Ids::C_DRUID, Ids::C_FIGHTER_DRUID, Ids::C_SHAMAN}},
    {Ids::C_ANY_RANGER, {Ids::C_RANGER, Ids::C_CLERIC_RANGER}},
};

bool ValueMatches(uint8_t value, uint8_t pattern) { return pattern == 0 || pattern == value; }

// Field by field, for the searches that ask it of every object they pass.
bool SameIdentifiers(const CAIObjectType& a, const CAIObjectType& b) {
    return a.m_nEA == b.m_nEA && a.m_nGeneral == b.m_nGeneral && a.m_nRace == b.m_nRace && a.m_nClass == b.m_nClass &&
           a.m_nSpecific == b.m_nSpecific && a.m_nGender == b.m_nGender && a.m_nAlignment == b.m_nAlignment;
}

// An arena character is friend to some players and foe to others, so it answers to the patterns of both sides.
bool ArenaAllegianceMatches(uint8_t pattern) {
    constexpr uint8_t PATTERNS[] = {0,
                                    Ids::EA_PC,
                                    Ids::EA_GOODCUTOFF,
                                    Ids::EA_NOTGOOD,
                                    Ids::EA_ANYTHING,
                                    Ids::EA_NOTEVIL,
                                    Ids::EA_EVILCUTOFF,
                                    Ids::EA_ARENAPC};
    return std::ranges::count(PATTERNS, pattern) != 0;
}

bool ClassMatches(uint8_t classId, uint8_t pattern) {
    if (ValueMatches(classId, pattern)) return true;
    return std::ranges::any_of(
        CLASS_PATTERNS, [=](const ClassGroup& group) { return group.id == pattern && group.members.Has(classId); });
}

bool AlignmentMatches(uint8_t alignment, uint8_t pattern) {
    switch (pattern) {
        case Ids::ANY_GOOD:
        case Ids::ANY_MORALLY_NEUTRAL:
        case Ids::ANY_EVIL: return (alignment & 0x0F) == pattern;
        case Ids::ANY_LAWFUL:
        case Ids::ANY_LAW_NEUTRAL:
        case Ids::ANY_CHAOTIC: return (alignment & 0xF0) == pattern;
        default: return ValueMatches(alignment, pattern);
    }
}

// The compiler drops blanks from quoted names, so "Old Guard" in a creature file must answer to OLDGUARD.
bool NameMatches(const CString& name, const CString& pattern) {
    if (pattern.IsEmpty()) return true;
    CString own = name;
    CString wanted = pattern;
    own.Replace(" ", "");
    wanted.Replace(" ", "");
    return own.CompareNoCase(wanted) == 0;
}

}  // namespace

CAIObjectType::CAIObjectType(uint8_t ea, uint8_t general, uint8_t race, uint8_t classId, uint8_t specific,
                             uint8_t gender, uint8_t alignment, int32_t instance, const SpecialCase& specialCase,
                             CString name)
    : m_sName(std::move(name)), m_nInstance(instance), m_nSpecialCase(specialCase) {
    SetIdentifiers({ea, general, race, classId, specific, gender, alignment});
}

CAIObjectType CAIObjectType::WithInstance(int32_t instance) {
    CAIObjectType type;
    type.m_nInstance = instance;
    return type;
}

CAIObjectType CAIObjectType::WithName(CString name) {
    CAIObjectType type;
    type.m_sName = std::move(name);
    return type;
}

CAIObjectType::Identifiers CAIObjectType::GetIdentifiers() const {
    return {m_nEA, m_nGeneral, m_nRace, m_nClass, m_nSpecific, m_nGender, m_nAlignment};
}

void CAIObjectType::SetIdentifiers(const Identifiers& identifiers) {
    m_nEA = identifiers[0];
    m_nGeneral = identifiers[1];
    m_nRace = identifiers[2];
    m_nClass = identifiers[3];
    m_nSpecific = identifiers[4];
    m_nGender = identifiers[5];
    m_nAlignment = identifiers[6];
}

bool CAIObjectType::IsSameObject(const CAIObjectType& other) const {
    return m_nInstance == other.m_nInstance && SameIdentifiers(*this, other);
}

bool CAIObjectType::OfType(const CAIObjectType& pattern, bool allowNonCreatures, bool excludeNonCreatures,
                           bool arenaRule) const {
    if (IsNoone()) return pattern.IsNoone();
    if (SameIdentifiers(*this, NOT_SPRITE) && (excludeNonCreatures || (pattern.IsAnyone() && !allowNonCreatures)))
        return false;

    const bool allegiance = arenaRule && m_nEA == EA_ARENAPC ? ArenaAllegianceMatches(pattern.m_nEA)
                                                             : AllegianceMatches(m_nEA, pattern.m_nEA);
    return allegiance && ValueMatches(m_nGeneral, pattern.m_nGeneral) && ValueMatches(m_nRace, pattern.m_nRace) &&
           ValueMatches(m_nSpecific, pattern.m_nSpecific) && ValueMatches(m_nGender, pattern.m_nGender) &&
           ClassMatches(m_nClass, pattern.m_nClass) && AlignmentMatches(m_nAlignment, pattern.m_nAlignment) &&
           NameMatches(m_sName, pattern.m_sName);
}

bool CAIObjectType::AllegianceMatches(uint8_t allegiance, uint8_t pattern) {
    const bool good = allegiance <= EA_GOODCUTOFF;
    const bool evil = allegiance >= EA_EVILCUTOFF;
    switch (pattern) {
        case EA_GOODCUTOFF: return good;
        case EA_NOTGOOD: return !good;
        case EA_ANYTHING: return true;
        case EA_NOTNEUTRAL: return good || evil || allegiance == pattern;
        case EA_NOTEVIL: return !evil;
        case EA_EVILCUTOFF: return evil;
        default: return ValueMatches(allegiance, pattern);
    }
}

bool CAIObjectType::IsEnemyOf(const CAIObjectType& other) const {
    return (IsGood() && other.IsEvil()) || (IsEvil() && other.IsGood());
}

bool CAIObjectType::IsAllyOf(const CAIObjectType& other) const {
    return (IsGood() && other.IsGood()) || (IsEvil() && other.IsEvil());
}

CAIObjectType CAIObjectType::GetEnemyOf() const {
    CAIObjectType enemy;
    enemy.m_nEA = IsEvil() ? EA_GOODCUTOFF : EA_EVILCUTOFF;
    return enemy;
}
