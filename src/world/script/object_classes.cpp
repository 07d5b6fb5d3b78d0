// A selector's class as its parts: multi-classes, and the new and old class of a dual-classed creature.
#include "foundation/containers.h"
#include "world/creature/sprite.h"
#include "world/rules/class_table.h"
#include "world/script/object_type.h"

namespace {

using Ids = CAIObjectIds;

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
    // Only a class of two parts can be a dual class. When the file claims that both were left, the first counts.
    if (const auto parts = ClassInfoOf(classId).Parts(); parts.size() == 2) {
        if (fileFlags & LeftClassFlag(parts[0])) return {parts[1], parts[0]};
        if (fileFlags & LeftClassFlag(parts[1])) return {parts[0], parts[1]};
    }
    return {classId, classId};
}

void CAIObjectType::GetActiveInactiveClasses(uint8_t& active, uint8_t& inactive) const {
    const CGameSprite* creature = FindObject<CGameSprite>(m_nInstance);
    const ClassPair classes = SplitDualClass(m_nClass, creature ? creature->m_baseStats.m_flags : 0);
    active = classes.active;
    inactive = classes.inactive;
}

bool CAIObjectType::IsDualClass() const { return ClassesOf(*this).active != m_nClass; }

bool CAIObjectType::IsUsableSubClass(uint8_t baseClass) const {
    const ClassInfo& info = ClassInfoOf(m_nClass);
    if (!info.IsMultiClass()) return info.IsPlayerClass() && baseClass == m_nClass;

    const ClassPair classes = ClassesOf(*this);
    if (classes.active == m_nClass) return Contains(info.Parts(), baseClass);
    // The old class comes back once the new one has overtaken it.
    const CDerivedStats& stats = FindObject<CGameSprite>(m_nInstance)->GetActiveStats();
    const bool overtaken = stats.GetLevel(m_nClass, classes.active) > stats.GetLevel(m_nClass, classes.inactive);
    return baseClass == classes.active || (baseClass == classes.inactive && overtaken);
}
