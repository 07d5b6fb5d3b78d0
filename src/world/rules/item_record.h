// One item as creatures, containers and messages store it.
#pragma once

#include <array>
#include <cstdint>

#include "res/res_ref.h"

struct CCreatureFileItem {
    CResRef m_itemId;
    uint16_t m_wear = 0;
    std::array<uint16_t, 3> m_usageCount = {};
    uint32_t m_flags = 0;

    static void Fields(auto& io, auto& self) { io(self.m_itemId, self.m_wear, self.m_usageCount, self.m_flags); }
};
