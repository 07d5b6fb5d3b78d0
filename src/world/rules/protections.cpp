// Conditions on a creature that are written in tables: whom a spell spares, and which effects a ward swallows.
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;

// What a row asks about. Any other number is the id of a statistic.
enum Subject : int32_t {
    SUBJECT_IS_CASTER = 0x100,
    SUBJECT_IS_NOT_CASTER,
    SUBJECT_PERSONAL_SPACE,
    SUBJECT_EITHER_ROW,
    SUBJECT_NEITHER_ROW,
    SUBJECT_MORALS,
    SUBJECT_AREA_TYPE,
    SUBJECT_HOUR,
    SUBJECT_LAWFULNESS,
    SUBJECT_EVASION,
    SUBJECT_ALLY_OF_THINGS,
    SUBJECT_GENERAL,
    SUBJECT_RACE,
    SUBJECT_CLASS,
    SUBJECT_SPECIFIC,
    SUBJECT_GENDER,
    SUBJECT_ALIGNMENT,
    SUBJECT_STATE,
    SUBJECT_SPELL_STATE,
    SUBJECT_ALLY,
    SUBJECT_ENEMY,
    SUBJECT_SUMMONED_COUNT,
    SUBJECT_CHAPTER,
    SUBJECT_NEVER = 0xFFFF,
};

constexpr int32_t CALLERS_VALUE = -1;
// For one question. It bounds both the depth and the work, however the rows refer to each other.
constexpr int MOST_OPENED_ROWS = 256;

constexpr uint8_t MORAL_BITS = 0x0F;
constexpr uint8_t LAW_BITS = 0xF0;
constexpr uint8_t TRUE_NEUTRAL = 0x22;

constexpr int32_t FIRST_CLASS_GROUP = 202;
constexpr int32_t LAST_CLASS_GROUP = 209;
constexpr int EVASION_LEVEL = 7;

enum WardColumn { WARD_STATE, WARD_MESSAGE, WARD_FIRST_EFFECT };
constexpr int BASE_FROM_PREFIX = 0;

uint8_t AlignmentOf(const CGameSprite* creature) {
    return creature ? creature->GetAlignment(creature->GetAIType()) : TRUE_NEUTRAL;
}

// Both ends count, and the range may run over midnight.
bool IsHourBetween(int32_t first, int32_t last) {
    const auto hour = static_cast<int32_t>(Game().m_worldTime.GetTimeOfDay() / CTimerWorld::TIMESCALE_MSEC_PER_HOUR);
    return first <= last ? hour >= first && hour <= last : hour >= first || hour <= last;
}

bool Evades(const CGameSprite& creature) {
    const CDerivedStats& stats = creature.GetActiveStats();
    const uint8_t classId = creature.GetAIType().GetClass();
    if (!Contains(CRuleTables::GetSubClasses(classId), Ids::C_THIEF)) return false;
    if (stats.GetRogueLevel(classId) < EVASION_LEVEL || stats.HasState(STATE_HELPLESS)) return false;
    const int roll = creature.m_saveRolls.breath & ~CSaveRolls::REPORTED;
    return roll >= stats.GetAtOffset(CDerivedStats::OFFSET_SAVEVSBREATH);
}

bool MatchesClass(const CAIObjectType& type, int32_t classId, int32_t relation) {
    const bool isGroup = classId >= FIRST_CLASS_GROUP && classId <= LAST_CLASS_GROUP;
    if (!isGroup || (relation != CRuleTables::RELATION_EQUAL && relation != CRuleTables::RELATION_NOT_EQUAL)) {
        return CRuleTables::Compare(type.GetClass(), classId, relation);
    }
    CAIObjectType group;
    group.m_nClass = static_cast<uint8_t>(classId);
    return type.OfType(group) == (relation == CRuleTables::RELATION_EQUAL);
}

struct ProtectionTest {
    // A row that is waiting for the answers of two others.
    struct OpenRow {
        int row = 0;
        OpenRow* outer = nullptr;
        bool loops = false;
    };

    bool Matches(int row, OpenRow* outer = nullptr);
    bool Holds(int32_t subject, int32_t value, int32_t relation) const;
    bool IsCaster() const {
        return &target == caster || (caster && caster->GetAIType().m_nInstance == target.GetAIType().m_nInstance);
    }
    bool MayOpen(int row, OpenRow* outer);

    const CRuleTables& rules;
    const CGameSprite& target;
    const CGameSprite* caster = nullptr;
    int32_t callersValue = 0;
    int openedRows = 0;
};

// Not if it is open already, and then every row on the way back to it is marked.
bool ProtectionTest::MayOpen(int row, OpenRow* outer) {
    const OpenRow* same = outer;
    while (same && same->row != row) same = same->outer;
    if (!same) return ++openedRows <= MOST_OPENED_ROWS;

    for (OpenRow* open = outer; open != same->outer; open = open->outer) open->loops = true;
    return false;
}

bool ProtectionTest::Matches(int row, OpenRow* outer) {
    const int32_t subject = rules.GetSpellProtectionStat(row);
    const int32_t listed = rules.GetSpellProtectionValue(row);
    const int32_t value = listed == CALLERS_VALUE ? callersValue : listed;
    const int32_t relation = rules.GetSpellProtectionRelation(row);
    if (subject != SUBJECT_EITHER_ROW && subject != SUBJECT_NEITHER_ROW) return Holds(subject, value, relation);

    if (!MayOpen(row, outer)) return false;
    OpenRow open{row, outer};
    const bool either = Matches(relation, &open) || Matches(value, &open);
    return subject == SUBJECT_EITHER_ROW ? either : !either && !open.loops;
}

bool ProtectionTest::Holds(int32_t subject, int32_t value, int32_t relation) const {
    const CAIObjectType& type = target.GetAIType();
    const auto compare = [&](uint32_t found) { return CRuleTables::Compare(found, value, relation); };
    const auto compareAlignments = [&](uint8_t bits) {
        return CRuleTables::Compare(AlignmentOf(&target) & bits, AlignmentOf(caster) & bits, relation);
    };

    switch (subject) {
        case SUBJECT_IS_CASTER: return IsCaster();
        case SUBJECT_IS_NOT_CASTER: return !IsCaster();
        case SUBJECT_PERSONAL_SPACE: return compare(target.GetPersonalSpace());
        case SUBJECT_MORALS: return compareAlignments(MORAL_BITS);
        case SUBJECT_LAWFULNESS: return compareAlignments(LAW_BITS);
        case SUBJECT_AREA_TYPE:
            return (caster && caster->GetArea()) || !target.GetArea() || compare(target.GetArea()->m_header.type);
        case SUBJECT_HOUR: return IsHourBetween(value, relation);
        case SUBJECT_EVASION: return Evades(target);
        case SUBJECT_ALLY_OF_THINGS: return compare(type.IsAllyOf(Ids::NOT_SPRITE));
        case SUBJECT_GENERAL: return compare(type.m_nGeneral);
        case SUBJECT_RACE: return compare(type.m_nRace);
        case SUBJECT_CLASS: return MatchesClass(type, value, relation);
        case SUBJECT_SPECIFIC: return compare(type.m_nSpecific);
        case SUBJECT_GENDER: return compare(type.m_nGender);
        case SUBJECT_ALIGNMENT: return compare(AlignmentOf(&target));
        // These two see what the effects of a rebuild have done so far.
        case SUBJECT_STATE: return compare(target.m_derivedStats.m_generalState);
        case SUBJECT_SPELL_STATE: return CRuleTables::Compare(target.m_derivedStats.GetSpellState(value), 1, relation);
        case SUBJECT_ALLY: return caster && compare(type.IsAllyOf(caster->GetAIType()));
        case SUBJECT_ENEMY: return caster && compare(type.IsEnemyOf(caster->GetAIType()));
        case SUBJECT_SUMMONED_COUNT: return compare(Game().GetNumSummoned());
        case SUBJECT_CHAPTER: return compare(Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL));
        case SUBJECT_NEVER: return false;
        default: return compare(std::in_range<int16_t>(subject) ? target.GetActiveStats().GetAtOffset(subject) : 0);
    }
}

// "OPCODE", "OPCODE*PARAM2" or the name of a resource.
bool NamesEffect(std::string_view cell, int32_t opcode, int32_t param2, std::string_view resource) {
    int32_t number = 0;
    if (!TakeInt(cell, number, BASE_FROM_PREFIX)) return EqualsNoCase(cell, resource);
    return number == opcode && (!cell.starts_with('*') || ParseInt(cell.substr(1), BASE_FROM_PREFIX) == param2);
}

}  // namespace

bool CRuleTables::IsProtectedFromSpell(int row, const CGameSprite* target, const CGameSprite* caster,
                                       int32_t value) const {
    return !target || ProtectionTest{*this, *target, caster, value}.Matches(row);
}

int CRuleTables::SevenEyesImmunity(const CGameSprite& target, int32_t opcode, int32_t param2, std::string_view resource,
                                   uint32_t& message) const {
    const C2DArray& wards = Table(SEVEN_EYES);
    for (int row = wards.GetHeight() - 1; row >= 0; --row) {
        message = wards.GetAtLong(WARD_MESSAGE, row);
        if (!target.m_derivedStats.GetSpellState(wards.GetAtLong(WARD_STATE, row))) continue;

        for (int column = WARD_FIRST_EFFECT; column < wards.GetWidth(); ++column) {
            const CString& cell = wards.GetAt(column, row);
            if (IsBlankCell(cell)) break;
            if (NamesEffect(cell, opcode, param2, resource)) return row;
        }
    }
    return C2DArray::NOT_FOUND;
}
