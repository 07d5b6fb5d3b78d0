// The parts of a creature's record, and of the breakdown of its numbers, that their files share.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/string.h"
#include "world/creature/stat_ids.h"

class CGameSprite;
class CItem;
class LuaTable;

// ---- The record (character_record.cpp and the files beside it). Each writes into the tables it is given, which lie
// on the Lua stack; the long details text grows line by line from one to the next.

// "Stats": the creature's kills, favourites and time with the party, and its shares of the party's kills.
void WriteDeeds(CGameSprite& creature, LuaTable& record);
// The first lines of the details text: death and experience. The experience also goes into the record, which must lie
// on top of the Lua stack.
CString OpenDetails(CGameSprite& creature);
// Into "proficiencies": attacks, lore, reputation, class skills, script and saving throws.
void WriteSkills(CGameSprite& creature, LuaTable& proficiencies, CString& details);
// Into "proficiencies": weapon proficiencies and styles, ability bonuses, resistances, the style's bonus and at last
// the details text; in engine mode 3 also the campaign's keys, one of them into the record.
void WriteProficiencies(CGameSprite& creature, LuaTable& record, LuaTable& proficiencies, CString& details);

// The armour-class modifiers against each kind of weapon, with their labels, under their heading.
inline constexpr uint32_t ARMOR_CLASS_MODIFIERS = 0xF00337;
inline constexpr std::pair<CStatIds::StatId, uint32_t> ARMOR_CLASS_MODIFIER_ROWS[] = {
    {CStatIds::OFFSET_ACCRUSHINGMOD, 0xF00327},
    {CStatIds::OFFSET_ACMISSILEMOD, 0xF00328},
    {CStatIds::OFFSET_ACPIERCINGMOD, 0xF00329},
    {CStatIds::OFFSET_ACSLASHINGMOD, 0xF0032A},
};

// The Lua global `t` for a label of the menus, or the key itself when the scripts cannot say.
CString TranslatedLabel(std::string_view key);
CString RecordText(uint32_t strref);

// ---- The breakdown (stat_breakdown.cpp, weapon_breakdown.cpp)

// Where a to-hit or damage line goes when the creature fights with two weapons. With one, every line goes to the one
// text.
enum class Hand { Main, Off, Both };

struct BreakdownTexts {
    bool twoWeapons = false;
    CString armorClassLines;  // below the armour-class base line
    CString toHit[2];         // main hand, off hand
    CString damage[2];

    void ToHit(Hand hand, std::string_view line);
    void Damage(Hand hand, std::string_view line);
};

// A bonus b as what it does to the to-hit number, -b with its sign, on a line of its own; nothing for 0.
CString ToHitLine(std::string_view label, int32_t bonus);
// A damage bonus with its sign, ending its line; nothing for 0.
CString DamageLine(std::string_view label, int32_t bonus);

// The lines of the weapon in the selected slot: its dice, what strength, dexterity, proficiency, race, launcher, the
// other hand and the fighting style add to its to-hit and damage. The style's armour-class lines go with the others.
void AddWeaponLines(CGameSprite& creature, const CItem& weapon, const CString& weaponName, BreakdownTexts& texts);
