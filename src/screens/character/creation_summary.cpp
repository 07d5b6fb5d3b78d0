// The main panel's summary of the character being made: its portrait, and a text that grows with the steps passed.
#include <span>

#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

constexpr int RESOURCE_BITMAP = 1;
constexpr uint32_t STRREF_CHOOSE_GENDER = EngineString(296);
constexpr uint32_t LABEL_NAME = EngineString(1116);
constexpr uint32_t LABEL_GENDER = EngineString(1006);
constexpr uint32_t LABEL_RACE = EngineString(1149);
constexpr uint32_t LABEL_ALIGNMENT = EngineString(818);
constexpr uint32_t LABEL_HATED_RACE = EngineString(1017);
constexpr uint32_t HEADER_SKILLS = EngineString(1144);
constexpr uint32_t HEADER_MAGE_SPELLS = EngineString(1077);
constexpr uint32_t HEADER_PRIEST_SPELLS = EngineString(1078);
constexpr uint32_t HEADER_PROFICIENCIES = EngineString(1242);

constexpr int MAGE_SPELL_LEVELS = 9;
constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr int PROFICIENCY_ROWS = 32;
constexpr int MAX_SHOWN_PROFICIENCY = 19;
constexpr uint8_t EXCEPTIONAL_STRENGTH = 18;

using T = CAIObjectType;
constexpr uint8_t ARCANE_CLASSES[] = {
    T::C_MAGE,       T::C_BARD,        T::C_FIGHTER_MAGE,        T::C_FIGHTER_MAGE_THIEF,
    T::C_MAGE_THIEF, T::C_CLERIC_MAGE, T::C_FIGHTER_MAGE_CLERIC, T::C_SORCERER};
constexpr uint8_t DIVINE_CLASSES[] = {
    T::C_CLERIC,       T::C_PALADIN,       T::C_FIGHTER_CLERIC,      T::C_DRUID,         T::C_RANGER, T::C_CLERIC_MAGE,
    T::C_CLERIC_THIEF, T::C_FIGHTER_DRUID, T::C_FIGHTER_MAGE_CLERIC, T::C_CLERIC_RANGER, T::C_SHAMAN};

bool IsOneOf(uint8_t classId, std::span<const uint8_t> classes) {
    return std::ranges::find(classes, classId) != classes.end();
}

// The summary shows the skills in another order than the rules keep them in.
struct ShownSkill {
    ThiefSkill skill;
    const char* name;
    uint32_t label;
};
constexpr ShownSkill SHOWN_SKILLS[] = {
    {SKILL_MOVE_SILENTLY, "MOVE_SILENTLY", EngineString(1114)},
    {SKILL_FIND_TRAPS, "FIND_TRAPS", EngineString(1003)},
    {SKILL_PICK_POCKETS, "PICK_POCKETS", EngineString(1134)},
    {SKILL_OPEN_LOCKS, "OPEN_LOCKS", EngineString(1132)},
    {SKILL_HIDE_IN_SHADOWS, "HIDE_IN_SHADOWS", EngineString(1019)},
    {SKILL_DETECT_ILLUSION, "DETECT_ILLUSION", EngineString(946)},
    {SKILL_SET_TRAPS, "SET_TRAPS", EngineString(1187)},
};

CString Label(uint32_t label, const CString& value) { return CTavoshEngine::FetchString(label) + ": " + value + "\n"; }

CString Number(int value) { return CString(std::to_string(value)); }

// 18 with exceptional strength reads 18/xx, and 100 as 18/00.
CString StrengthText(uint8_t strength, uint8_t extra) {
    if (strength != EXCEPTIONAL_STRENGTH || extra == 0) return Number(strength);
    const int hundredths = extra % 100;
    return Number(strength) + "/" + (hundredths < 10 ? "0" : "") + Number(hundredths);
}

CString AbilityLines(const CCreatureFileHeader& file) {
    const std::pair<uint32_t, CString> abilities[] = {
        {EngineString(1210), StrengthText(file.m_strength, file.m_strengthExtra)},
        {EngineString(947), Number(file.m_dexterity)},
        {EngineString(929), Number(file.m_constitution)},
        {EngineString(1031), Number(file.m_intelligence)},
        {EngineString(1244), Number(file.m_wisdom)},
        {EngineString(907), Number(file.m_charisma)},
    };
    CString text = "\n";
    for (const auto& [label, value] : abilities) text += Label(label, value);
    return text;
}

CString SkillLines(CGameSprite& creature) {
    const CCreatureFileHeader& file = creature.m_baseStats;
    ThiefSkills skills{};
    skills[SKILL_PICK_POCKETS] = file.m_pickPocket;
    skills[SKILL_OPEN_LOCKS] = file.m_lockPicking;
    skills[SKILL_FIND_TRAPS] = file.m_findTraps;
    skills[SKILL_MOVE_SILENTLY] = file.m_moveSilently;
    skills[SKILL_HIDE_IN_SHADOWS] = file.m_hideInShadows;
    skills[SKILL_DETECT_ILLUSION] = file.m_detectIllusions;
    skills[SKILL_SET_TRAPS] = file.m_setTraps;
    Rules().GetSkillBonus(creature.GetAIType(), creature.m_derivedStats, skills);

    CString lines;
    for (const ShownSkill& shown : SHOWN_SKILLS) {
        if (Rules().GetThiefSkillPercentage(creature, shown.name, 0) == 0) continue;
        lines += CTavoshEngine::FetchString(shown.label) + ": " + Number(skills[shown.skill]) + "%\n";
    }
    return lines.IsEmpty() ? lines : "\n" + CTavoshEngine::FetchString(HEADER_SKILLS) + "\n" + lines;
}

// A header and the generic names of the known spells, when the first level has one.
CString SpellLines(CGameSprite& creature, SpellBook::Kind book, int levels, uint32_t header) {
    if (!creature.GetKnownSpell(book, 0, 0)) return {};
    CString lines = "\n" + CTavoshEngine::FetchString(header) + "\n";
    for (int level = 0; level < levels; ++level) {
        for (int index = 0; const CCreatureFileKnownSpell* known = creature.GetKnownSpell(book, level, index);
             ++index) {
            const CSpell spell(known->m_spell);
            lines += CTavoshEngine::FetchString(spell.GetGenericName()) + "\n";
        }
    }
    return lines;
}

CString ProficiencyLines(const CGameSprite& creature) {
    CString lines = "\n" + CTavoshEngine::FetchString(HEADER_PROFICIENCIES) + "\n";
    for (int row = 0; row < PROFICIENCY_ROWS; ++row) {
        const int proficiency = Rules().GetProficiencyId(row);
        const int32_t points = creature.GetActiveProficiency(proficiency);
        if (points < 1 || points > MAX_SHOWN_PROFICIENCY) continue;
        lines += CTavoshEngine::FetchString(Rules().GetProficiencyName(proficiency)) + " " +
                 CString(std::string(static_cast<size_t>(points), '+')) + "\n";
    }
    return lines;
}

// The large portrait, under its "L" name where a picture of that name stands beside an "M" one.
CString ShownPortrait(const CCreatureFileHeader& file) {
    CString name = file.m_largePortrait.GetResRefStr();
    if (!name.IsEmpty() && name.View().back() == 'M') {
        CString large = name;
        large.SetAt(large.GetLength() - 1, 'L');
        if (dimmResourceExists(CResRef(large), RESOURCE_BITMAP)) name = large;
    }
    return name;
}

}  // namespace

void CScreenCreateChar::UpdateMainPanel(CGameSprite* creature) {
    if (!creature) return;
    const int32_t step = m_nCurrentStep;
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    chargen.Set("portrait", step < STEP_PORTRAIT ? CString() : ShownPortrait(creature->m_baseStats));
    chargen.Set("information", "");
    if (step < STEP_PORTRAIT) {
        chargen.Set("information", FetchString(STRREF_CHOOSE_GENDER));
        return;
    }

    const CAIObjectType& type = creature->GetAIType();
    const CRuleTables& rules = Rules();
    CString text;
    if (step > STEP_NAME) text += Label(LABEL_NAME, creature->GetName());
    text += Label(LABEL_GENDER, CRuleTables::GetGenderStringMixed(type.m_nGender));
    if (step >= STEP_CLASS) text += Label(LABEL_RACE, rules.GetRaceStringMixed(type.m_nRace));
    if (step > STEP_CLASS) text += UpdateClass(creature);
    if (step > STEP_ALIGNMENT) text += Label(LABEL_ALIGNMENT, CRuleTables::GetAlignmentStringMixed(type.m_nAlignment));
    if (step > STEP_ABILITIES) text += AbilityLines(creature->m_baseStats);
    if (step >= STEP_HATED_RACE) {
        text += SkillLines(*creature);
        const uint8_t classId = type.GetClass();
        if (classId == T::C_RANGER || classId == T::C_CLERIC_RANGER) {
            text += Label(LABEL_HATED_RACE,
                          FetchString(rules.GetRangerHatedRaceStrrefFromIds(creature->m_baseStats.m_hatedRace)));
        }
        if (IsOneOf(classId, ARCANE_CLASSES))
            text += SpellLines(*creature, SpellBook::MAGE, MAGE_SPELL_LEVELS, HEADER_MAGE_SPELLS);
        if (IsOneOf(classId, DIVINE_CLASSES))
            text += SpellLines(*creature, SpellBook::PRIEST, PRIEST_SPELL_LEVELS, HEADER_PRIEST_SPELLS);
        text += ProficiencyLines(*creature);
    }
    chargen.Set("information", text);
}
