// What classes, races, alignments and genders are called on the screens.
#include "res/tlk_table.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;
using K = CRuleKeys;

constexpr uint32_t NO_TEXT = CTlkTable::STRREF_NONE;
constexpr uint32_t TEXT_MALE = EngineString(0x455);
constexpr uint32_t TEXT_FEMALE = EngineString(0x3E3);
constexpr uint32_t TEXT_PALADIN_FELL = EngineString(0x90);
constexpr uint32_t TEXT_RANGER_FELL = EngineString(0x91);
constexpr uint32_t TEXT_FIGHTER_ROW = EngineString(0x253);  // of KIT_TABLE

struct AlignmentTexts {
    uint8_t alignment;
    uint32_t name;  // engine strings
    uint32_t description;
};

constexpr AlignmentTexts ALIGNMENT_TEXTS[] = {
    {Ids::LAWFUL_GOOD, 0x43A, 0x1A2},  {Ids::LAWFUL_NEUTRAL, 0x43B, 0x1A3},  {Ids::LAWFUL_EVIL, 0x439, 0x1A1},
    {Ids::NEUTRAL_GOOD, 0x45F, 0x1B6}, {Ids::NEUTRAL, 0x4C7, 0x1E2},         {Ids::NEUTRAL_EVIL, 0x45E, 0x1B5},
    {Ids::CHAOTIC_GOOD, 0x387, 0x126}, {Ids::CHAOTIC_NEUTRAL, 0x388, 0x127}, {Ids::CHAOTIC_EVIL, 0x386, 0x125},
};

uint32_t AlignmentText(uint8_t alignment, uint32_t AlignmentTexts::*text) {
    const AlignmentTexts* row = FindIf(ALIGNMENT_TEXTS, [&](const auto& r) { return r.alignment == alignment; });
    return row ? EngineString(row->*text) : NO_TEXT;
}

uint32_t TextAt(const C2DArray& table, int column, int row) {
    return row != C2DArray::NOT_FOUND ? table.GetAtLong(column, row) : NO_TEXT;
}

uint32_t RaceText(const CRuleTables& rules, int column, int race) {
    const C2DArray& table = rules.Table(CRuleTables::RACE_TEXT);
    return TextAt(table, column, table.FindRowWith(K::RACE_TEXT_ID, race));
}

int FindClassRow(const C2DArray& table, int classId, uint32_t kit, uint32_t flags) {
    // The table knows a list kit by its row alone.
    const uint32_t kitId = kit == 0 || kit == KIT_NONE ? KIT_NONE : kit & ~KIT_NONE;
    const bool fallen = flags & (CCreatureFileHeader::FLAG_FALLEN_PALADIN | CCreatureFileHeader::FLAG_FALLEN_RANGER);
    for (int row = 0; row < table.GetHeight(); ++row) {
        if (table.GetAtLong(K::CLASS_TEXT_CLASSID, row) == classId &&
            static_cast<uint32_t>(table.GetAtLong(K::CLASS_TEXT_KITID, row)) == kitId &&
            (table.GetAtLong(K::CLASS_TEXT_FALLEN, row) != 0) == fallen) {
            return row;
        }
    }
    return C2DArray::NOT_FOUND;
}

uint32_t KitText(const CRuleTables& rules, int column, int classId, uint32_t kit, uint32_t flags) {
    const C2DArray& table = rules.Table(CRuleTables::CLASS_TEXT);
    return TextAt(table, column, FindClassRow(table, classId, kit, flags));
}

uint32_t KitOrClassText(const CRuleTables& rules, int column, int classId, uint32_t kit, uint32_t flags) {
    const bool hasRow = FindClassRow(rules.Table(CRuleTables::CLASS_TEXT), classId, kit, flags) != C2DArray::NOT_FOUND;
    return KitText(rules, column, classId, hasRow ? kit : KIT_NONE, flags);
}

// ---- A class's name in full. The texts of multi-classes leave the kind of fighter and of mage to two tokens.

struct LetterCase {
    CDerivedStats::StatId overrideStat;
    int column;  // of CLASS_TEXT
    const char* columnName;
    uint32_t plainFighter;
    uint32_t plainMage;
};

constexpr LetterCase LOWER_CASE{CDerivedStats::OFFSET_CLASSSTRINGOVERRIDELOWER, K::CLASS_TEXT_NAME, "LOWER",
                                EngineString(0x2CB), EngineString(0x28F)};
constexpr LetterCase MIXED_CASE{CDerivedStats::OFFSET_CLASSSTRINGOVERRIDEMIXED, K::CLASS_TEXT_UPPER, "MIXED",
                                EngineString(0x461), EngineString(0x428)};

// A title that an effect has given stands for the present class only.
uint32_t GivenTitle(const CGameSprite& creature, uint8_t classId, const LetterCase& letters) {
    const auto [active, inactive] = ClassesOf(creature.GetAIType());
    if (active != inactive && classId == inactive) return NO_TEXT;
    return creature.GetActiveStats().GetAtOffset(letters.overrideStat);
}

// A race whose list of fighter kits begins with a kit has no plain fighters.
uint32_t FighterOfRace(const CRuleTables& rules, uint8_t race, const LetterCase& letters) {
    const CString fighters = TalkTable().FetchText(TEXT_FIGHTER_ROW);
    const C2DArray& kits =
        rules.NamedTable(rules.Table(CRuleTables::KIT_TABLE).GetAt(rules.GetRaceString(race), fighters));
    const int32_t kit = kits.GetHeight() > 0 ? kits.GetAtLong(0, 0) : 0;
    if (kit == 0) return letters.plainFighter;

    const C2DArray& texts = rules.Table(CRuleTables::CLASS_TEXT);
    const int row = texts.FindRowWith(K::CLASS_TEXT_KITID, kit);
    return row != C2DArray::NOT_FOUND ? texts.GetAtLong(letters.column, row) : letters.plainFighter;
}

// Row 0 of the restrictions is the plain mage. A race that cannot be one takes the first school open to it, which then
// replaces `kit`.
uint32_t MageOfRace(const CRuleTables& rules, uint8_t race, uint32_t& kit, const LetterCase& letters) {
    const C2DArray& schools = rules.Table(CRuleTables::MAGE_RACE_RESTRICTIONS);
    std::string_view mark = schools.GetAt(race, 0);
    for (int row = 1; mark != "1" && row < schools.GetHeight(); ++row) {
        mark = schools.GetAt(race, row);
        if (mark != "1") continue;
        kit = ParseInt(schools.GetRowName(row), 16);
        mark = schools.GetAt(0, row);
        break;
    }

    if (mark == "0") return letters.plainMage;
    if (mark != "1") return rules.Table(CRuleTables::CLASS_TEXT).GetAtLong(letters.columnName, mark);
    if (kit == 0 || kit == KIT_NONE) return letters.plainMage;
    const uint32_t specialist = KitText(rules, letters.column, Ids::C_MAGE, kit, 0);
    return specialist != NO_TEXT ? specialist : letters.plainMage;
}

ClassName NameClass(const CRuleTables& rules, uint8_t classId, uint32_t kit, uint32_t flags,
                    const CGameSprite* creature, const LetterCase& letters) {
    CTlkTable& talk = TalkTable();
    uint32_t fighter = letters.plainFighter;
    uint32_t mage = letters.plainMage;
    if (creature) {
        const uint32_t title = GivenTitle(*creature, classId, letters);
        if (title != NO_TEXT) return {talk.FetchText(title), creature->GetKitMask()};

        const uint8_t race = creature->GetAIType().m_nRace;
        fighter = FighterOfRace(rules, race, letters);
        mage = MageOfRace(rules, race, kit, letters);
    }
    talk.m_tokens[K::TOKEN_FIGHTERTYPE] = talk.FetchText(fighter);
    talk.m_tokens[K::TOKEN_MAGESCHOOL] = talk.FetchText(mage);

    uint32_t name = KitText(rules, letters.column, classId, kit, flags);
    if (name == NO_TEXT) name = KitText(rules, letters.column, classId, KIT_NONE, 0);
    return {talk.FetchText(name), kit};
}

}  // namespace

uint32_t CRuleTables::GetRaceTextLower(int race) const { return RaceText(*this, RACE_TEXT_NAME, race); }
uint32_t CRuleTables::GetRaceTextDescription(int race) const { return RaceText(*this, RACE_TEXT_DESC, race); }
uint32_t CRuleTables::GetRaceTextMixed(int race) const { return RaceText(*this, RACE_TEXT_UPPER, race); }
// The column holds biographies, whatever it is called.
uint32_t CRuleTables::GetRaceTextBiography(int race) const { return RaceText(*this, RACE_TEXT_KITIDS, race); }

uint32_t CRuleTables::GetClassTextLower(int classId, uint32_t kit, uint32_t flags) const {
    return KitText(*this, CLASS_TEXT_NAME, classId, kit, flags);
}

uint32_t CRuleTables::GetClassTextDescription(int classId, uint32_t kit, uint32_t flags) const {
    return KitText(*this, CLASS_TEXT_DESC, classId, kit, flags);
}

uint32_t CRuleTables::GetClassTextMixed(int classId, uint32_t kit, uint32_t flags) const {
    return KitText(*this, CLASS_TEXT_UPPER, classId, kit, flags);
}

uint32_t CRuleTables::GetClassTextBiography(int classId, uint32_t kit, uint32_t flags) const {
    return KitOrClassText(*this, CLASS_TEXT_BIOGRAPHY, classId, kit, flags);
}

uint32_t CRuleTables::GetClassBriefDescription(int classId, uint32_t kit, uint32_t flags) const {
    return KitOrClassText(*this, CLASS_TEXT_BRIEF_DESCRIPTION, classId, kit, flags);
}

uint32_t CRuleTables::GetClassFallenNotice(int classId, uint32_t kit, uint32_t flags) const {
    // The notices are believed only from a table with a further column after theirs.
    if (Table(CLASS_TEXT).GetWidth() > CLASS_TEXT_FALLEN_NOTICE + 1) {
        return KitOrClassText(*this, CLASS_TEXT_FALLEN_NOTICE, classId, kit, flags);
    }
    return classId == Ids::C_PALADIN ? TEXT_PALADIN_FELL : classId == Ids::C_RANGER ? TEXT_RANGER_FELL : NO_TEXT;
}

uint32_t CRuleTables::GetAlignmentStringRef(uint8_t alignment) {
    return AlignmentText(alignment, &AlignmentTexts::name);
}

uint32_t CRuleTables::GetAlignmentDescStringRef(uint8_t alignment) {
    return AlignmentText(alignment, &AlignmentTexts::description);
}

ClassName CRuleTables::GetClassStringLower(uint8_t classId, uint32_t kit, uint32_t flags,
                                           const CGameSprite* creature) const {
    return NameClass(*this, classId, kit, flags, creature, LOWER_CASE);
}

ClassName CRuleTables::GetClassStringMixed(uint8_t classId, uint32_t kit, uint32_t flags,
                                           const CGameSprite* creature) const {
    return NameClass(*this, classId, kit, flags, creature, MIXED_CASE);
}

CString CRuleTables::GetClassStringGameSpy(uint8_t classId) {
    const int32_t name = ClassInfoOf(classId).shortName;
    return name >= 0 ? TalkTable().FetchText(EngineString(name)) : CString();
}

CString CRuleTables::GetRaceStringMixed(uint8_t race) const { return TalkTable().FetchText(GetRaceTextMixed(race)); }

CString CRuleTables::GetAlignmentStringMixed(uint8_t alignment) {
    return TalkTable().FetchText(GetAlignmentStringRef(alignment));
}

CString CRuleTables::GetGenderStringMixed(uint8_t gender) {
    return TalkTable().FetchText(gender == Ids::SEX_MALE     ? TEXT_MALE
                                 : gender == Ids::SEX_FEMALE ? TEXT_FEMALE
                                                             : NO_TEXT);
}
