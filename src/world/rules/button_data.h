// One thing that a creature can use from the action bar: a spell, or an ability of an item.
#pragma once

#include <cstdint>
#include <vector>

#include "res/res_ref.h"

// What a button uses, and the key by which the quick buttons are told of a change to it: a spell by its kind and
// name, an item's ability by its kind, slot and ability number, the other fields -1 or empty.
struct CAbilityId {
    static constexpr int16_t KIND_NONE = -1;
    static constexpr int16_t KIND_SPELL = 1;
    static constexpr int16_t KIND_ITEM = 2;
    // Of the special abilities: a spell that spends no copy, one that cannot be disrupted, one that is cast at once.
    static constexpr int16_t KIND_SPELL_NODEC = 3;
    static constexpr int16_t KIND_FORCED_SPELL = 4;
    static constexpr int16_t KIND_CAST_AT_ONCE = 5;

    int16_t m_nKind = KIND_NONE;
    int16_t m_nSlot = -1;  // an item's equipment slot
    int16_t m_nAbility = -1;
    CResRef m_resRef;  // a spell
    // As the ability's record has them.
    uint8_t m_nTargetType = 0;
    uint8_t m_nTargetCount = 0;
    uint32_t m_nToolTip = UINT32_MAX;

    // Whether both name the same use: kind, slot, ability and spell, whatever the targets and the tooltip.
    bool IsSameAbility(const CAbilityId& other) const {
        return m_nKind == other.m_nKind && m_nSlot == other.m_nSlot && m_nAbility == other.m_nAbility &&
               m_resRef == other.m_resRef;
    }
};

struct CButtonData {
    CResRef m_icon;
    uint32_t m_nName = UINT32_MAX;
    CResRef m_launcherIcon;
    uint32_t m_nLauncherName = UINT32_MAX;
    int16_t m_nCount = 0;  // uses left, or copies memorized
    CAbilityId m_abilityId;
    bool m_bDisabled = false;
    bool m_bShowCount = true;
};

// The buttons a creature offers for one of the action bar's choosers. The grouped spell choosers show the first
// `firstGroupCount` entries as one group and the rest as another.
struct CGameButtonList {
    std::vector<CButtonData> entries;
    int32_t firstGroupCount = 0;
};
