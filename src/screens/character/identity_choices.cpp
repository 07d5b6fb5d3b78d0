// Who the character is: gender, race, class, kit, alignment and a ranger's hated race. Each panel's list comes from
// the rule tables into `chargen`, and each click writes its choice straight into the creature.
#include <charconv>
#include <string_view>

#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/protagonist_tokens.h"
#include "world/rules/rule_tables.h"

namespace {

using T = CAIObjectType;
constexpr uint8_t MALE = 1;
constexpr uint8_t FEMALE = 2;
constexpr uint32_t NO_HELP = 4294967295u;

constexpr uint32_t HELP_MALE = EngineString(424);
constexpr uint32_t HELP_FEMALE = EngineString(347);

// Good, neutral and evil, each lawful, neutral and chaotic.
constexpr uint8_t ALIGNMENTS[] = {0x11, 0x21, 0x31, 0x12, 0x22, 0x32, 0x13, 0x23, 0x33};

uint32_t ReadUnsigned(std::string_view cell, int base) {
    if (base == 16 && (cell.starts_with("0x") || cell.starts_with("0X"))) cell.remove_prefix(2);
    uint32_t value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value, base);
    return value;
}

bool ParsesAsHex(std::string_view cell, uint32_t& value) {
    if (cell.starts_with("0x") || cell.starts_with("0X")) cell.remove_prefix(2);
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value, 16);
    return error == std::errc() && end != cell.data();
}

void SetKit(CCreatureFileHeader& file, uint32_t kit) {
    file.m_kitHigh = static_cast<uint16_t>(kit >> 16);
    file.m_kitLow = static_cast<uint16_t>(kit & 0xFFFF);
}

void SetSelector(CGameSprite& creature, auto change) {
    CAIObjectType type = creature.GetAIType();
    change(type);
    creature.SetAIType(type, true, true);
}

// One entry of a choice list.
void AddChoice(LuaTable& list, int index, uint32_t id, uint32_t name, uint32_t desc) {
    list.NewTable(index).Set("id", id).Set("name", name).Set("desc", desc);
}

}  // namespace

// ---- Clicks

void CScreenCreateChar::OnGenderSelectButtonClick(int32_t gender) {
    CGameSprite* creature = Creature();
    if (!creature) return;
    const auto g = static_cast<uint8_t>(gender);
    // A second click on the highlighted gender takes it back, and the panel's Done waits for another.
    SetSelector(*creature, [&](CAIObjectType& type) { type.m_nGender = type.m_nGender == g ? 0 : g; });
    creature->m_baseStats.m_sex = g;

    SetProtagonistGenderTokens(g);
    if (g == MALE) TalkTable().SelectTable(CTlkTable::TABLE_DEFAULT);
    if (g == FEMALE) TalkTable().SelectTable(CTlkTable::TABLE_FEMALE);
    LuaSetGlobal("createCharGenderHelp", g == MALE ? HELP_MALE : g == FEMALE ? HELP_FEMALE : NO_HELP);
}

void CScreenCreateChar::OnRaceSelectButtonClick(int32_t race) {
    if (CGameSprite* creature = Creature())
        SetSelector(*creature, [&](CAIObjectType& type) { type.m_nRace = static_cast<uint8_t>(race); });
}

void CScreenCreateChar::OnClassSelectButtonClick(int32_t classId) {
    CGameSprite* creature = Creature();
    if (!creature) return;
    if (m_nCurrentStep == STEP_CLASS) {
        SetKit(creature->m_baseStats, KIT_NONE);
        SetSelector(*creature, [&](CAIObjectType& type) { type.m_nClass = static_cast<uint8_t>(classId); });
    } else if (m_nCurrentStep == STEP_DUAL_CLASS) {
        m_nDualClassTarget = classId;
        m_nClassKit = KIT_NONE;
    }
}

void CScreenCreateChar::OnKitSelectButtonClick(int32_t row) {
    CGameSprite* creature = Creature();
    if (!creature) return;
    uint32_t kit = KIT_NONE;
    if (row > 0) {
        const CString& cell = Rules().Table(CRuleTables::KIT_LIST).GetAt(CRuleTables::KITLIST_KITIDS, row);
        if (!ParsesAsHex(cell.View(), kit)) kit = KIT_NONE;
    }
    SetKit(creature->m_baseStats, kit);
}

void CScreenCreateChar::OnAlignmentSelectButtonClick(int32_t alignment) {
    if (CGameSprite* creature = Creature())
        SetSelector(*creature, [&](CAIObjectType& type) { type.m_nAlignment = static_cast<uint8_t>(alignment); });
}

void CScreenCreateChar::OnRacialEnemySelectButtonClick(int32_t race) {
    if (CGameSprite* creature = Creature()) creature->m_baseStats.m_hatedRace = static_cast<uint8_t>(race);
}

// ---- Resets

void CScreenCreateChar::ResetGenderPanel(CGameSprite* creature) {
    if (!creature) return;
    SetSelector(*creature, [](CAIObjectType& type) { type.m_nGender = 0; });
    LuaTable::OpenGlobal("chargen").Set("portrait", "");
}

void CScreenCreateChar::ResetRacePanel(CGameSprite* creature) {
    if (creature) SetSelector(*creature, [](CAIObjectType& type) { type.m_nRace = 0; });
}

void CScreenCreateChar::ResetClassPanel(CGameSprite* creature) {
    if (!creature) return;
    SetSelector(*creature, [](CAIObjectType& type) { type.m_nClass = 0; });
    SetKit(creature->m_baseStats, 0);
}

void CScreenCreateChar::ResetAlignmentPanel(CGameSprite* creature) {
    if (creature) SetSelector(*creature, [](CAIObjectType& type) { type.m_nAlignment = 0; });
}

void CScreenCreateChar::ResetHatedRacePanel(CGameSprite* creature) {
    if (!creature) return;
    if (m_nImportedHitPoints == 0) creature->m_baseStats.m_hatedRace = T::R_NO_RACE;
    m_nTopHatedRace = 0;
    m_nHatedRaceCount = static_cast<uint16_t>(Rules().Table(CRuleTables::RANGER_HATED_RACE).GetHeight());
}

// ---- The lists

void CScreenCreateChar::UpdateRacePanel(CGameSprite* creature) {
    if (!creature) return;
    const C2DArray& races = Rules().Table(CRuleTables::RACE_TEXT);
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    LuaTable list = chargen.NewTable("races");
    for (int row = 0; row < races.GetHeight(); ++row) {
        const CString& name = races.GetRowName(row);
        const int32_t desc = races.GetAtLong("DESCSTR", name.View());
        // A race without a description is not offered, and leaves its place in the list empty.
        if (desc == -1) continue;
        AddChoice(list, row + 1, races.GetAtLong("ID", name.View()), races.GetAtLong("NAME", name.View()),
                  static_cast<uint32_t>(desc));
    }
}

void CScreenCreateChar::UpdateClassPanel(CGameSprite* creature) {
    if (!creature) return;
    const C2DArray& classes = Rules().Table(CRuleTables::CLASS_TEXT);
    const uint8_t race = creature->GetAIType().m_nRace;
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    LuaTable list = chargen.NewTable("class");
    int index = 0;
    for (int row = 0; row < classes.GetHeight(); ++row) {
        const std::string_view name = classes.GetRowName(row).View();
        const uint32_t kit = ReadUnsigned(classes.GetAt("KITID", name).View(), 10);
        const auto classId = static_cast<uint8_t>(classes.GetAtLong("CLASSID", name));
        if ((kit & KIT_NONE) == 0 || classes.GetAtLong("FALLEN", name) != 0) continue;
        if (!Rules().IsClassRaceCompatable(classId, race)) continue;
        AddChoice(list, ++index, classId, classes.GetAtLong("MIXED", name), classes.GetAtLong("DESCSTR", name));
    }
}

void CScreenCreateChar::UpdateKitPanel(CGameSprite* creature) {
    if (!creature) return;
    const CRuleTables& rules = Rules();
    const uint8_t classId = m_nKitClass != 0 ? m_nKitClass : creature->GetAIType().GetClass();
    const CString classKey = rules.GetClassString(classId, KIT_NONE);
    const CString raceKey = CRuleTables::GetRaceString(creature->GetAIType().m_nRace);

    const CResRef tableName(rules.Table(CRuleTables::KIT_TABLE).GetAt(raceKey.View(), classKey.View()));
    if (tableName != m_tKitTable.GetResRef()) m_tKitTable.Load(tableName);

    const C2DArray& kits = rules.Table(CRuleTables::KIT_LIST);
    const C2DArray& classes = rules.Table(CRuleTables::CLASS_TEXT);
    const C2DArray& restrictions = rules.Table(CRuleTables::CLASS_RACE_RESTRICTIONS);
    const uint32_t currentKit = creature->m_baseStats.GetKit();
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    LuaTable list = chargen.NewTable("kit");
    int index = 0;
    for (int row = 0; row < m_tKitTable.GetHeight(); ++row) {
        const uint32_t kitRow = ReadUnsigned(m_tKitTable.GetAt(0, row).View(), 10);
        uint32_t name = 0;
        uint32_t desc = 0;
        CString restrictionKey;
        if (kitRow != 0) {
            const auto listRow = static_cast<int>(kitRow);
            name = static_cast<uint32_t>(kits.GetAtLong(CRuleTables::KITLIST_LOWER, listRow));
            desc = static_cast<uint32_t>(kits.GetAtLong(CRuleTables::KITLIST_HELP, listRow));
            restrictionKey = kits.GetAt(CRuleTables::KITLIST_ROWNAME, listRow);
        } else {
            name = static_cast<uint32_t>(classes.GetAtLong("MIXED", classKey.View()));
            desc = static_cast<uint32_t>(classes.GetAtLong("DESCSTR", classKey.View()));
            restrictionKey = classKey;
        }
        if (restrictions.GetAtLong(raceKey.View(), restrictionKey.View()) == 0) continue;
        ++index;
        if (currentKit == (KIT_NONE | kitRow)) LuaSetGlobal("currentChargenKit", index);
        AddChoice(list, index, kitRow, name, desc);
    }
    m_nKitCount = index;
}

void CScreenCreateChar::UpdateAlignmentPanel(CGameSprite* creature) {
    if (!creature) return;
    const uint8_t classId = creature->GetAIType().GetClass();
    const uint32_t kit = creature->m_baseStats.GetKit();
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    LuaTable list = chargen.NewTable("alignment");
    int index = 0;
    for (const uint8_t alignment : ALIGNMENTS) {
        if (!Rules().IsValidAlignment(classId, alignment, kit)) continue;
        AddChoice(list, ++index, alignment, CRuleTables::GetAlignmentStringRef(alignment),
                  CRuleTables::GetAlignmentDescStringRef(alignment));
    }
}

void CScreenCreateChar::UpdateHatedRacePanel(CGameSprite* creature) {
    if (!creature) return;
    const CRuleTables& rules = Rules();
    LuaTable chargen = LuaTable::OpenGlobal("chargen");
    LuaTable list = chargen.NewTable("hatedRace");
    for (int row = 0; row < m_nHatedRaceCount; ++row) {
        AddChoice(list, row + 1, rules.GetRangerHatedRaceIds(row), rules.GetRangerHatedRaceStrref(row),
                  rules.GetRangerHatedRaceHelp(row));
    }
}

// ---- The class in the summary

CString CScreenCreateChar::UpdateClass(CGameSprite* creature) {
    if (!creature) return {};
    const CAIObjectType& type = creature->GetAIType();
    const CDerivedStats& stats = creature->m_derivedStats;
    const uint32_t kit = creature->m_baseStats.GetKit();
    const uint32_t flags = creature->m_baseStats.m_flags;
    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    if (active == inactive) return UpdateClassEntry(type, stats, kit, active, active, type.GetClass(), flags) + "\n";
    return UpdateClassEntry(type, stats, kit, active, inactive, active, flags) + " " +
           UpdateClassEntry(type, stats, kit, active, inactive, inactive, flags) + "\n";
}

CString CScreenCreateChar::UpdateClassEntry(const CAIObjectType&, const CDerivedStats&, uint32_t kit,
                                            uint8_t entryClass, uint8_t activeClass, uint8_t shownClass,
                                            uint32_t flags) {
    constexpr uint32_t LABEL_CLASS = EngineString(908);
    constexpr uint32_t LABEL_FORMER_CLASS = EngineString(1028);
    const uint32_t label = entryClass == shownClass || entryClass == activeClass ? LABEL_CLASS : LABEL_FORMER_CLASS;
    const CString name = Rules().GetClassStringMixed(shownClass, kit, flags, Creature()).text;
    return FetchString(label) + ": " + name;
}

uint32_t CScreenCreateChar::GetClassHelpText(uint8_t classId) {
    return Rules().GetClassTextDescription(classId, KIT_NONE, 0);
}
