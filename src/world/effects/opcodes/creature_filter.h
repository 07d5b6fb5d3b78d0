// The test by which an opcode chooses the creatures it acts on: m_param2 names a field of the creature's object type,
// m_param1 the value wanted, and a value of 0 matches every creature.
#pragma once

#include <cstdint>

class CGameEffect;
class CGameSprite;

// The fields, numbered as m_param2 numbers them. Any other number matches no creature.
enum CreatureFilterField : int32_t {
    FILTER_EA = 2,
    FILTER_GENERAL = 3,
    FILTER_RACE = 4,
    FILTER_CLASS = 5,
    FILTER_SPECIFICS = 6,
    FILTER_GENDER = 7,
    FILTER_ALIGNMENT = 8,
    FILTER_KIT = 9,
};

// How the allegiance is compared: as a value, or as a script pattern would, so that the cut-off values such as
// GOODCUTOFF stand for every allegiance on their side.
enum class AllegianceTest { Equal, Pattern };

bool CreatureFilterMatches(const CGameEffect& effect, const CGameSprite& creature,
                           AllegianceTest allegiance = AllegianceTest::Equal);
