#include "world/effects/opcodes/creature_filter.h"

#include "world/creature/sprite.h"
#include "world/effects/effect.h"

namespace {

enum FilterField : int32_t {
    FILTER_EA = 2,
    FILTER_GENERAL = 3,
    FILTER_RACE = 4,
    FILTER_CLASS = 5,
    FILTER_SPECIFICS = 6,
    FILTER_GENDER = 7,
    FILTER_ALIGNMENT = 8,
    FILTER_KIT = 9,
};

// A whole alignment, or only its lawful-chaotic half (1 to 3) or its good-evil half (0x10 to 0x30).
bool AlignmentMatches(uint8_t alignment, int32_t wanted) {
    if (alignment == wanted) return true;
    switch (wanted) {
        case 1:
        case 2:
        case 3: return (alignment & 0x0F) == wanted;
        case 0x10:
        case 0x20:
        case 0x30: return (alignment & 0xF0) == wanted;
        default: return false;
    }
}

}  // namespace

bool CreatureFilterMatches(const CGameEffect& effect, const CGameSprite& creature, bool otherwise) {
    const CAIObjectType& type = creature.GetAIType();
    const int32_t wanted = effect.m_param1;
    const auto equal = [&](int32_t value) { return wanted == 0 || value == wanted; };
    switch (effect.m_param2) {
        case FILTER_EA: return equal(type.m_nEA);
        case FILTER_GENERAL: return equal(type.m_nGeneral);
        case FILTER_RACE: return equal(type.m_nRace);
        case FILTER_CLASS: return effect.EqualClass(type);
        case FILTER_SPECIFICS: return equal(type.m_nSpecific);
        case FILTER_GENDER: return equal(type.m_nGender);
        case FILTER_ALIGNMENT: return wanted == 0 || AlignmentMatches(creature.GetAlignment(type), wanted);
        case FILTER_KIT: return equal(static_cast<int32_t>(creature.m_baseStats.GetKit()));
        default: return otherwise;
    }
}
