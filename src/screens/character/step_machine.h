// What the creation screen's step machine shares between its handlers: the numbers its rules turn on, and the
// small look-ups that more than one step makes.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/string.h"
#include "res/tlk_table.h"
#include "world/creature/sprite.h"

class CDerivedStats;
class CGameSprite;

namespace step_machine {

using T = CAIObjectType;

inline constexpr int RESOURCE_BITMAP = 1;
inline constexpr uint8_t EXPANSION_VERSION = 32;
inline constexpr int MAGE_SPELL_LEVELS = 9;
inline constexpr int PRIEST_SPELL_LEVELS = 7;
inline constexpr int LAST_PLAYER_CLASS = 21;
// Kit bits of a specialist mage, or of a wild mage.
inline constexpr uint32_t SPECIALIST_KITS = 0x80003FC0;
inline constexpr uint32_t DUAL_CLASS_MAGE_SPELLS = 2;

// As numbers in the popups' Lua text.
inline constexpr auto STRREF_LOSES_ITEMS = static_cast<int32_t>(EngineString(900));
inline constexpr auto STRREF_CURSED_ITEM = static_cast<int32_t>(EngineString(872));
inline constexpr auto STRREF_LOSES_WEAPON = static_cast<int32_t>(EngineString(1034));

inline constexpr uint8_t MULTI_CLASSES[] = {
    T::C_FIGHTER_MAGE, T::C_FIGHTER_CLERIC, T::C_FIGHTER_THIEF, T::C_FIGHTER_MAGE_THIEF,  T::C_MAGE_THIEF,
    T::C_CLERIC_MAGE,  T::C_CLERIC_THIEF,   T::C_FIGHTER_DRUID, T::C_FIGHTER_MAGE_CLERIC, T::C_CLERIC_RANGER};

bool IsOneOf(uint8_t classId, std::span<const uint8_t> classes);
void Unhandled(const char* format, int32_t value);
CString TypedText(const char* global);
// Whatever the menu keeps there, even false or a table: only nil is nothing.
bool IsGlobalSet(const char* global);
// The bitmap that a custom-picture list names at that place, counted from 0; the list counts from 1.
CString CustomPicture(const char* list, int32_t index);
bool FitsAsPortrait(const CString& name);
uint32_t StartingExperience();
// The highest level, from `from` down, at which the creature memorizes spells of the kind; 0 if none.
uint8_t HighestMageLevel(CGameSprite& creature, int from);
uint8_t HighestPriestLevel(CGameSprite& creature, int from);
void ComputeThiefSkills(CGameSprite& creature);
void ReturnToRecord(bool pushCustomize);

}  // namespace step_machine
