// The opcodes that change a creature's levels: a level change of its own, and the drain that holds levels back for as
// long as it stays, with the restoration that ends every drain.
#pragma once

#include <array>
#include <cstdint>

#include "world/effects/effect.h"
#include "world/script/object_ids.h"

class CAIObjectType;

class CGameEffectLevel final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectLevelDrain final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
};

class CGameEffectLevelRestoration final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

namespace levels {

struct MultiClass {
    uint8_t classId;
    std::array<uint8_t, 3> parts;  // 0 after the last
};
// The classes whose experience a creature of a multi-class sums.
inline constexpr MultiClass MULTI_CLASSES[] = {
    {CAIObjectIds::C_FIGHTER_MAGE, {CAIObjectIds::C_MAGE, CAIObjectIds::C_FIGHTER}},
    {CAIObjectIds::C_FIGHTER_CLERIC, {CAIObjectIds::C_FIGHTER, CAIObjectIds::C_CLERIC}},
    {CAIObjectIds::C_FIGHTER_THIEF, {CAIObjectIds::C_FIGHTER, CAIObjectIds::C_THIEF}},
    {CAIObjectIds::C_FIGHTER_MAGE_THIEF, {CAIObjectIds::C_MAGE, CAIObjectIds::C_THIEF, CAIObjectIds::C_FIGHTER}},
    {CAIObjectIds::C_MAGE_THIEF, {CAIObjectIds::C_MAGE, CAIObjectIds::C_THIEF}},
    {CAIObjectIds::C_CLERIC_MAGE, {CAIObjectIds::C_MAGE, CAIObjectIds::C_CLERIC}},
    {CAIObjectIds::C_CLERIC_THIEF, {CAIObjectIds::C_CLERIC, CAIObjectIds::C_THIEF}},
    {CAIObjectIds::C_FIGHTER_DRUID, {CAIObjectIds::C_FIGHTER, CAIObjectIds::C_DRUID}},
    {CAIObjectIds::C_FIGHTER_MAGE_CLERIC, {CAIObjectIds::C_MAGE, CAIObjectIds::C_FIGHTER, CAIObjectIds::C_CLERIC}},
    {CAIObjectIds::C_CLERIC_RANGER, {CAIObjectIds::C_CLERIC, CAIObjectIds::C_RANGER}},
};

// Calls `each` with every class whose experience a creature of this class sums: none for class 0, else the class
// itself.
void ForEachExperienceClass(uint8_t classId, auto each) {
    if (classId == 0) return;
    for (const MultiClass& multi : MULTI_CLASSES) {
        if (multi.classId != classId) continue;
        for (uint8_t part : multi.parts)
            if (part != 0) each(part);
        return;
    }
    each(classId);
}

// The experience that the table asks for a level of one class; a level the table lacks gives its default.
int32_t ExperienceAt(uint8_t classId, int level);
// Whether the creature left one class for another, and which they are.
bool InSecondCareer(const CAIObjectType& type, uint8_t& active, uint8_t& inactive);

}  // namespace levels
