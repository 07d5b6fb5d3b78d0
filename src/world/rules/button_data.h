// One thing that a creature can use from the action bar: a spell, or an ability of an item.
#pragma once

#include <cstdint>
#include <vector>

#include "res/res_ref.h"

struct CButtonData {
    static constexpr int16_t KIND_NONE = -1;
    static constexpr int16_t KIND_SPELL = 1;
    static constexpr int16_t KIND_ITEM = 2;
    // Of the special abilities: a spell that spends no copy, one that cannot be disrupted, one that is cast at once.
    static constexpr int16_t KIND_SPELL_NODEC = 3;
    static constexpr int16_t KIND_FORCED_SPELL = 4;
    static constexpr int16_t KIND_CAST_AT_ONCE = 5;

    int16_t m_nKind = KIND_NONE;
    CResRef m_resRef;      // a spell
    int16_t m_nSlot = -1;  // an item's equipment slot
    int16_t m_nAbility = -1;
    uint8_t m_nTargetType = 0;
    uint8_t m_nTargetCount = 0;

    CResRef m_icon;
    uint32_t m_nName = UINT32_MAX;
    uint32_t m_nDescription = UINT32_MAX;
    CResRef m_launcherIcon;
    uint32_t m_nLauncherName = UINT32_MAX;

    int16_t m_nCount = 0;  // uses left, or copies memorized
    bool m_bShowCount = true;
    bool m_bDisabled = false;
};

// The buttons a creature offers for one of the action bar's choosers. The grouped spell choosers show the first
// `firstGroupCount` entries as one group and the rest as another.
struct CGameButtonList {
    std::vector<CButtonData> entries;
    int32_t firstGroupCount = 0;
};
