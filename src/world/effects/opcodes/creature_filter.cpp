#include "world/effects/opcodes/creature_filter.h"

#include "world/creature/sprite.h"

namespace {

// 1 to 3 name the law-and-chaos half of an alignment alone, 0x10 to 0x30 the good-and-evil half.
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

bool AllegianceMatches(const CAIObjectType& type, int32_t wanted, AllegianceTest test) {
    if (test == AllegianceTest::Equal) return wanted == 0 || type.m_nEA == wanted;
    CAIObjectType pattern;
    pattern.m_nEA = static_cast<uint8_t>(wanted);
    return type.OfType(pattern);
}

}  // namespace

bool CreatureFilterMatches(const CGameEffect& effect, const CGameSprite& creature, AllegianceTest allegiance) {
    const CAIObjectType& type = creature.GetAIType();
    const int32_t wanted = effect.m_param1;
    const auto equal = [&](int32_t value) { return wanted == 0 || value == wanted; };
    switch (effect.m_param2) {
        case FILTER_EA: return AllegianceMatches(type, wanted, allegiance);
        case FILTER_GENERAL: return equal(type.m_nGeneral);
        case FILTER_RACE: return equal(type.m_nRace);
        case FILTER_CLASS: return effect.EqualClass(type);
        case FILTER_SPECIFICS: return equal(type.m_nSpecific);
        case FILTER_GENDER: return equal(type.m_nGender);
        case FILTER_ALIGNMENT: return wanted == 0 || AlignmentMatches(creature.GetAlignment(type), wanted);
        case FILTER_KIT: return equal(static_cast<int32_t>(creature.m_baseStats.GetKit()));
        default: return false;
    }
}
