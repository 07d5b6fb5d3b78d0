// A selector's class as its parts: multi-classes, and the new and old class of a dual-classed creature.
#include "world/creature/sprite.h"
#include "world/script/object_type.h"

namespace {

using Ids = CAIObjectIds;

// A multi-class and its parts. Only those of two parts can be dual classes; when the creature file claims that both
// parts were left, the first counts.
struct MultiClass {
    uint8_t id;
    uint8_t first;
    uint8_t second;
    uint8_t third = 0;
};

constexpr MultiClass MULTI_CLASSES[] = {
    {Ids::C_FIGHTER_MAGE, Ids::C_FIGHTER, Ids::C_MAGE},
    {Ids::C_FIGHTER_CLERIC, Ids::C_FIGHTER, Ids::C_CLERIC},
    {Ids::C_FIGHTER_THIEF, Ids::C_FIGHTER, Ids::C_THIEF},
    {Ids::C_FIGHTER_DRUID, Ids::C_FIGHTER, Ids::C_DRUID},
    {Ids::C_MAGE_THIEF, Ids::C_MAGE, Ids::C_THIEF},
    {Ids::C_CLERIC_MAGE, Ids::C_CLERIC, Ids::C_MAGE},
    {Ids::C_CLERIC_THIEF, Ids::C_CLERIC, Ids::C_THIEF},
    {Ids::C_CLERIC_RANGER, Ids::C_CLERIC, Ids::C_RANGER},
    {Ids::C_FIGHTER_MAGE_THIEF, Ids::C_FIGHTER, Ids::C_MAGE, Ids::C_THIEF},
    {Ids::C_FIGHTER_MAGE_CLERIC, Ids::C_FIGHTER, Ids::C_MAGE, Ids::C_CLERIC},
};

const MultiClass* FindMultiClass(uint8_t classId) {
    for (const MultiClass& multi : MULTI_CLASSES) {
        if (multi.id == classId) return &multi;
    }
    return nullptr;
}

// The creature-file flag that says "left this class".
uint32_t LeftClassFlag(uint8_t baseClass) {
    switch (baseClass) {
        case Ids::C_FIGHTER: return 0x8;
        case Ids::C_MAGE: return 0x10;
        case Ids::C_CLERIC: return 0x20;
        case Ids::C_THIEF: return 0x40;
        case Ids::C_DRUID: return 0x80;
        case Ids::C_RANGER: return 0x100;
        default: return 0;
    }
}

}  // namespace

CAIObjectType::ClassPair CAIObjectType::SplitDualClass(uint8_t classId, uint32_t fileFlags) {
    if (const MultiClass* multi = FindMultiClass(classId); multi && multi->third == 0) {
        if (fileFlags & LeftClassFlag(multi->first)) return {multi->second, multi->first};
        if (fileFlags & LeftClassFlag(multi->second)) return {multi->first, multi->second};
    }
    return {classId, classId};
}

void CAIObjectType::GetActiveInactiveClasses(uint8_t& active, uint8_t& inactive) const {
    const CGameSprite* creature = FindObject<CGameSprite>(m_nInstance);
    const ClassPair classes = SplitDualClass(m_nClass, creature ? creature->m_baseStats.m_flags : 0);
    active = classes.active;
    inactive = classes.inactive;
}

bool CAIObjectType::IsDualClass() const {
    ClassPair classes;
    GetActiveInactiveClasses(classes.active, classes.inactive);
    return classes.active != m_nClass;
}

bool CAIObjectType::IsUsableSubClass(uint8_t baseClass) const {
    if (m_nClass == 0 || m_nClass > C_SHAMAN) return false;
    const MultiClass* multi = FindMultiClass(m_nClass);
    if (!multi) return baseClass == m_nClass;

    ClassPair classes;
    GetActiveInactiveClasses(classes.active, classes.inactive);
    if (classes.active == m_nClass) {
        return baseClass != 0 && (baseClass == multi->first || baseClass == multi->second || baseClass == multi->third);
    }
    // The old class comes back once the new one has overtaken it.
    const CDerivedStats& stats = FindObject<CGameSprite>(m_nInstance)->GetActiveStats();
    const bool overtaken = stats.GetLevel(m_nClass, classes.active) > stats.GetLevel(m_nClass, classes.inactive);
    return baseClass == classes.active || (baseClass == classes.inactive && overtaken);
}
