// What the creation screen's spell steps share: the rule-table cells by class level, the school test, and the rows of
// the panels as the menus keep them in `chargen`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "res/res_ref.h"

class C2DArray;
class CGameSprite;
class CSpell;

namespace spells {

inline constexpr int MAGE_LEVELS = 9;
inline constexpr int PRIEST_LEVELS = 7;
inline constexpr int SPELLS_A_LEVEL = 50;
// The kits of a school's specialist and of the wild mage.
inline constexpr uint32_t KIT_MASK_SPECIALIST = 0x80003FC0;
inline constexpr uint32_t NOT_USABLE_BY_SHAMAN = 0x80000000;
inline constexpr uint32_t NOT_USABLE_BY_WILD_MAGE_SCHOOL = 0x4000;

// A spell level 1 to 9 as an index of the screen's tables by level; others are clamped.
int LevelIndex(int spellLevel);
// A table by class level (rows) and spell level (columns), both from 1; the default outside the grid and for 0.
int32_t Cell(const C2DArray& table, int classLevel, int spellLevel);
// The icon of a spell lying on the ground: a last letter C or A becomes B.
CResRef GroundIcon(const CResRef& icon);
bool IsAutomaticPick(const CResRef& spell, int spellLevel);
// Whether the spell is of the character's specialist school, or a wild mage's.
bool CountsForSchool(const CGameSprite& character, const CSpell& spell);
// A fighter who became a mage, cleric or druid gives up the fighter's class ability.
void GiveUpFightersAbility(CGameSprite& character);

// A row of a learn or memorise panel.
struct Row {
    CResRef name;
    bool known = false;
};
struct PanelRow {
    CResRef key;
    bool enabled = false;
    bool known = false;
    int32_t count = 0;
};
// Each entry of `spellBook` at the level, with its `hidden`, in the order the table yields them.
void ForEachEntry(int spellLevel, const std::function<void(const CResRef& name, bool hidden)>& visit);
// Row n from 1 of `chargen.choose_spell`; nothing when there is none.
std::optional<PanelRow> ReadPanelRow(int32_t row);
std::vector<PanelRow> ReadPanelRows();
void SetPanelRowEnabled(int32_t row, bool enabled);
void SetPanelRowCount(int32_t row, int32_t count);
// The entry's `specialist` in a table of spells by level ("spellBook", "mageSpells" or "priestSpells").
bool IsSpecialistEntry(const char* table, int spellLevel, const CResRef& key);

}  // namespace spells
