// How many spells a caster can hold, and which spells there are.
#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/rules/rule_tables.h"

namespace {

using Ids = CAIObjectType;

constexpr int LAST_MAGE_LEVEL = 30;
constexpr int LAST_CAMPAIGN_CLERIC_LEVEL = 21;
constexpr int MAGE_SPELL_LEVELS = 9;
constexpr int PRIEST_SPELL_LEVELS = 7;
constexpr int MOST_STANDARD_SPELLS = 50;  // of one level

int Slots(const C2DArray& table, int spellLevel, int row) {
    return table.GetAtLong(std::to_string(spellLevel), std::to_string(row));
}

bool IsStandardSpellIndex(int index) { return index >= 0 && index < MOST_STANDARD_SPELLS; }

CResRef AutomaticPick(const C2DArray& table, int spellLevel, int levels, int index) {
    return table.GetAt(std::clamp(spellLevel, 1, levels) - 1, index);
}

// The slots of a cleric, a druid or a shaman.
PriestSpellSlots FullPriestSlots(const CRuleTables& rules, const CAIObjectType& type, const CDerivedStats& stats,
                                 int spellLevel) {
    const auto cell = [&](CRuleTables::TableId table, int row) { return Slots(rules.Table(table), spellLevel, row); };
    const int level = stats.GetPriestLevel(type.GetClass());

    int slots = 0;
    if (type.IsUsableSubClass(Ids::C_CLERIC)) {
        slots = cell(rules.MAX_SPELLS_PRIEST, IsCampaignMode() ? std::min(level, LAST_CAMPAIGN_CLERIC_LEVEL) : level);
    } else if (type.IsUsableSubClass(Ids::C_DRUID)) {
        slots = cell(rules.MAX_SPELLS_PRIEST_DRUID, level);
    } else if (type.IsUsableSubClass(Ids::C_SHAMAN)) {
        return {std::max(cell(rules.MAX_SPELLS_SHAMAN, level), 0), 0};
    }
    if (slots <= 0) return {};
    return {slots, cell(rules.MAX_SPELLS_PRIEST_WIS_BONUS, stats.GetAtOffset(CDerivedStats::OFFSET_WIS))};
}

bool IsInquisitor(const CAIObjectType& type) {
    const CGameSprite* creature = FindObject<CGameSprite>(type.m_nInstance);
    return creature && (creature->GetKitMask() & KIT_INQUISITOR);
}

}  // namespace

PriestSpellSlots CRuleTables::GetMaxMemorizedSpellsPriest(const CAIObjectType& type, const CDerivedStats& stats,
                                                          int spellLevel) const {
    PriestSpellSlots best = FullPriestSlots(*this, type, stats, spellLevel);
    // A warrior's own slots take the place of those where they are more. Wisdom adds nothing to them.
    const auto consider = [&](TableId table) {
        const int slots = Slots(Table(table), spellLevel, stats.GetWarriorLevel(type.GetClass()));
        if (slots > best.slots + best.wisdomBonus) best = {slots, 0};
    };
    if (type.IsUsableSubClass(Ids::C_PALADIN) && !IsInquisitor(type)) consider(MAX_SPELLS_PRIEST_PALADIN);
    if (type.IsUsableSubClass(Ids::C_RANGER)) consider(MAX_SPELLS_PRIEST_RANGER);
    return best;
}

int CRuleTables::GetMaxMemorizedSpellsRanger(const CAIObjectType& type, const CDerivedStats& stats,
                                             int spellLevel) const {
    if (!type.IsUsableSubClass(Ids::C_RANGER)) return 0;
    return Slots(Table(MAX_SPELLS_PRIEST_RANGER), spellLevel, stats.GetWarriorLevel(type.GetClass()));
}

int CRuleTables::GetMaxMemorizedSpellsMage(const CAIObjectType& type, const CDerivedStats& stats, uint32_t kit,
                                           int spellLevel) const {
    const int level = stats.GetWizardLevel(type.GetClass());
    int slots = 0;
    if (type.IsUsableSubClass(Ids::C_SORCERER)) {
        const TableId table = kit == KIT_DRAGON_DISCIPLE ? MAX_SPELLS_MAGE_DRAGON_DISCIPLE : MAX_SPELLS_MAGE_SORCERER;
        slots = Slots(Table(table), spellLevel, level);
        if (slots > 0 && !(kit & KIT_NONE)) ++slots;
    } else if (type.IsUsableSubClass(Ids::C_MAGE)) {
        slots = Slots(Table(MAX_SPELLS_MAGE), spellLevel, std::min(level, LAST_MAGE_LEVEL));
    } else if (type.IsUsableSubClass(Ids::C_BARD)) {
        slots = Slots(Table(MAX_SPELLS_MAGE_BARD), spellLevel, stats.GetRogueLevel(type.GetClass()));
    }
    return std::max(slots, 0);
}

int CRuleTables::GetMaxSpellLevel(const CDerivedStats& stats) const {
    const int row = stats.GetAtOffset(CDerivedStats::OFFSET_INT);
    const int level = Table(INTELLIGENCE_MODIFIERS).GetAtLong(INTELLIGENCE_COLUMN_MAX_SPELL_LEVEL, row);
    return IsCampaignMode() ? level + 1 : level;
}

int CRuleTables::GetMaxSpellsPerLevel(const CDerivedStats& stats) const {
    const int row = stats.GetAtOffset(CDerivedStats::OFFSET_INT);
    return Table(INTELLIGENCE_MODIFIERS).GetAtLong(INTELLIGENCE_COLUMN_MAX_SPELLS_PER_LEVEL, row);
}

int CRuleTables::GetNumPriestSpells(int spellLevel) const {
    return Table(NUM_SPELLS).GetAtLong(std::to_string(spellLevel), PRIEST);
}

int CRuleTables::GetNumMageSpells(int spellLevel) const {
    return Table(NUM_SPELLS).GetAtLong(std::to_string(spellLevel), MAGE);
}

// Numbered from 1 within each level.
CResRef CRuleTables::GetPriestSpell(int spellLevel, int index) {
    return IsStandardSpellIndex(index) ? CResRef(FormatString("SPPR%d%02d", spellLevel, index + 1)) : CResRef();
}

CResRef CRuleTables::GetMageSpell(int spellLevel, int index) {
    return IsStandardSpellIndex(index) ? CResRef(FormatString("SPWI%d%02d", spellLevel, index + 1)) : CResRef();
}

CResRef CRuleTables::GetAutoSpellPick(uint8_t spellLevel, uint8_t index) const {
    return AutomaticPick(Table(AUTOMATIC_SPELL_PICKER), spellLevel, MAGE_SPELL_LEVELS, index);
}

CResRef CRuleTables::GetAutoSpellPickShaman(uint8_t spellLevel, uint8_t index) const {
    return AutomaticPick(Table(AUTOMATIC_SPELL_PICKER_SHAMAN), spellLevel, PRIEST_SPELL_LEVELS, index);
}

// Anything but "0" means yes, in the table's default too.
bool CRuleTables::IsSpellHidden(std::string_view spell) const {
    return Table(SPELLS_TO_HIDE).GetAt("IS_HIDDEN", spell) != "0";
}

bool CRuleTables::IsFinalSpell(std::string_view spell) const {
    return Table(SPELLS_TO_HIDE).GetAt("IS_FINAL", spell) != "0";
}

bool CRuleTables::IsSpellRemoved(std::string_view spell) const {
    return Table(SPELLS_TO_HIDE).GetAt("IS_REMOVED", spell) != "0";
}

CResRef CRuleTables::GetFamiliar(uint8_t alignment) const {
    return Table(FAMILIARS).GetAt("FAMILIAR", GetAlignmentString(alignment));
}

int CRuleTables::GetSummonLimit(std::string_view name) const { return Table(SUMMON_LIMIT).GetAtLong("LIMIT", name); }

int CRuleTables::GetSpellAbilityValue(int classId, int column) const {
    return Table(CLASS_SPELL_ABILITIES).GetAtLong(column, classId);
}
