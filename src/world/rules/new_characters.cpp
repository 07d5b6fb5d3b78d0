// Where a new game begins, and what a new character is given.
#include "foundation/random.h"
#include "res/tlk_table.h"
#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using K = CRuleKeys;

struct StartRows {
    K::Key area;
    K::Key x;
    K::Key y;
};

constexpr StartRows SINGLE_PLAYER{K::START_AREA, K::START_XPOS, K::START_YPOS};
constexpr StartRows TUTORIAL{K::START_AREA_TUTORIAL, K::START_XPOS_TUTORIAL, K::START_YPOS_TUTORIAL};
constexpr StartRows MULTIPLAYER{K::START_AREA_MP, K::START_XPOS_MP, K::START_YPOS_MP};

CPoint PointAt(const C2DArray& table, std::string_view column, const StartRows& rows) {
    return {table.GetAtLong(column, rows.x), table.GetAtLong(column, rows.y)};
}

StartArea StartAreaOf(const CRuleTables& rules, const StartRows& rows) {
    const C2DArray& table = rules.Table(CRuleTables::START_AREA_FILE);
    return {table.GetAt(K::VALUE, rows.area), PointAt(table, K::VALUE, rows)};
}

CPoint StartPointOf(const CRuleTables& rules, int member, const StartRows& rows) {
    return PointAt(rules.Table(CRuleTables::START_POS_FILE), std::to_string(member + 1), rows);
}

constexpr uint16_t ANIMATION_FEMALE = 0x10;

uint16_t AnimationOfRace(uint8_t race) {
    switch (race) {
        case Ids::R_ELF:
        case Ids::R_ELF_KIN:
        case Ids::R_HALF_ELF: return 0x6001;
        case Ids::R_DWARF: return 0x6002;
        case Ids::R_HALFLING: return 0x6003;
        case Ids::R_GNOME: return 0x6004;
        case Ids::R_HALFORC: return 0x6005;
        default: return 0x6000;
    }
}

struct DefaultColour {
    K::Key row;
    bool byRace = false;
};

// In the order of a creature's colour ranges.
constexpr DefaultColour DEFAULT_COLOURS[CCreatureFileHeader::COLOR_COUNT] = {
    {"METAL"}, {"MINOR_CLOTH"}, {"MAIN_CLOTH"}, {"SKIN", true}, {"LEATHER"}, {"ARMOR"}, {"HAIR", true},
};

}  // namespace

StartArea CRuleTables::GetStartArea() const { return StartAreaOf(*this, SINGLE_PLAYER); }
StartArea CRuleTables::GetStartAreaTutorial() const { return StartAreaOf(*this, TUTORIAL); }
StartArea CRuleTables::GetStartAreaMP() const { return StartAreaOf(*this, MULTIPLAYER); }

CPoint CRuleTables::GetStartPoint(int member) const { return StartPointOf(*this, member, SINGLE_PLAYER); }
CPoint CRuleTables::GetStartPointTutorial(int member) const { return StartPointOf(*this, member, TUTORIAL); }
CPoint CRuleTables::GetStartPointMP(int member) const { return StartPointOf(*this, member, MULTIPLAYER); }

CResRef CRuleTables::GetZQJStartPartyMember(int member) const {
    return Table(ZQJ_START_PARTY).GetAt("CHAR", std::to_string(member));
}

// A die without sides shows 1.
int CRuleTables::RollStartingGold(int sides, int rolls, int modifier, int multiplier) {
    int sum = 0;
    for (int roll = 0; roll < rolls; ++roll) sum += modifier + RandMod(sides) + 1;
    return sum * multiplier;
}

int CRuleTables::GetStartingGold(const CGameSprite& creature) const {
    const CString row = GetClassString(creature.GetAIType().GetClass());
    const auto cell = [&](Key column) { return Table(STARTING_GOLD).GetAtLong(column, row); };
    return RollStartingGold(cell(SIDES), cell(ROLLS), cell(MODIFIER), cell(MULTIPLIER));
}

int CRuleTables::GetStartingReputation(uint8_t alignment) const {
    return Table(REPUTATION_START).GetAtLong(VALUE, GetAlignmentString(alignment));
}

CResRef CRuleTables::GetStartWeapon(uint8_t classId) const {
    return Table(STARTING_WEAPON).GetAt("WEAPON", GetClassString(classId));
}

uint16_t CRuleTables::GetAnimationType(const CAIObjectType& type) {
    const uint16_t gender = type.m_nGender == Ids::SEX_FEMALE ? ANIMATION_FEMALE : 0;
    return AnimationOfRace(type.m_nRace) | gender | ClassInfoOf(type.GetClass()).animation;
}

void CRuleTables::GetDefaultColours(CGameSprite& creature) const {
    const CString classKey = GetClassString(creature.GetAIType().GetClass(), creature.m_baseStats.GetKit());
    const CString raceKey = GetRaceString(creature.GetAIType().m_nRace);
    for (int range = 0; range < CCreatureFileHeader::COLOR_COUNT; ++range) {
        const auto [row, byRace] = DEFAULT_COLOURS[range];
        const int32_t colour =
            byRace ? Table(RACE_COLOURS).GetAtLong(raceKey, row) : Table(CLASS_COLOURS).GetAtLong(classKey, row);
        creature.m_baseStats.m_colors[range] = static_cast<uint8_t>(colour);
    }
}

uint32_t CRuleTables::GetRangerHatedRaceStrref(int row) const {
    return Table(RANGER_HATED_RACE).GetAtLong(RANGER_HATED_RACE_STRREF, row);
}

uint8_t CRuleTables::GetRangerHatedRaceIds(int row) const {
    return static_cast<uint8_t>(Table(RANGER_HATED_RACE).GetAtLong(RANGER_HATED_RACE_IDS, row));
}

uint32_t CRuleTables::GetRangerHatedRaceHelp(int row) const {
    return Table(RANGER_HATED_RACE).GetAtLong(RANGER_HATED_RACE_HELP, row);
}

uint32_t CRuleTables::GetRangerHatedRaceStrrefFromIds(uint16_t race) const {
    const C2DArray& table = Table(RANGER_HATED_RACE);
    // The table's default is the text for hating nobody.
    if (race == 0) return ParseInt(table.GetDefault());
    const int row = table.FindRowWith(RANGER_HATED_RACE_IDS, race);
    return row != C2DArray::NOT_FOUND ? GetRangerHatedRaceStrref(row) : CTlkTable::STRREF_NONE;
}
