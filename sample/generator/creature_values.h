// The values of a creature's file that the generator's people and beasts share: allegiances, general kinds, races,
// genders, classes, alignments, the script level of a creature's own script, and the inventory's slots.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t EA_PC = 2;
inline constexpr uint8_t EA_NEUTRAL = 128;
inline constexpr uint8_t EA_ENEMY = 255;

inline constexpr uint8_t PERSON = 1;
inline constexpr uint8_t BEAST = 2;
inline constexpr uint8_t UNDEAD = 4;

inline constexpr uint8_t HUMAN = 1;
inline constexpr uint8_t NO_RACE = 255;

inline constexpr uint8_t MALE = 1;
inline constexpr uint8_t FEMALE = 2;
inline constexpr uint8_t SUMMONED = 6;

inline constexpr uint8_t MAGE = 1;
inline constexpr uint8_t FIGHTER = 2;
inline constexpr uint8_t CLERIC = 3;
inline constexpr uint8_t THIEF = 4;
inline constexpr uint8_t CLERIC_MAGE = 14;
inline constexpr uint8_t INNOCENT = 155;

inline constexpr uint8_t NEUTRAL_GOOD = 0x21;
inline constexpr uint8_t TRUE_NEUTRAL = 0x22;
inline constexpr uint8_t CHAOTIC_GOOD = 0x31;

inline constexpr size_t DEFAULT_SCRIPT = 4;

inline constexpr int SLOT_HELMET = 0;
inline constexpr int SLOT_ARMOR = 1;
inline constexpr int SLOT_SHIELD = 2;
inline constexpr int SLOT_QUIVER = 10;
inline constexpr int SLOT_QUICK = 13;
inline constexpr int SLOT_PACK = 16;
inline constexpr int SLOT_WEAPON = 33;
