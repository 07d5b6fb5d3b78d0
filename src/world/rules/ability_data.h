// One row of a class's table of high-level abilities, as the rules read it and as a creature keeps the rows that it
// was granted.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/string.h"
#include "res/res_ref.h"

struct CAbilityData {
    CResRef m_icon;
    int32_t m_strref = -1;
    CString m_ability;
    int32_t m_minLevel = 0;
    int32_t m_maxLevel = 0;
    int32_t m_numAllowed = 0;
    CString m_prerequisite;
    CString m_excludedBy;
    CString m_alignment;
};
using CGameAbilityList = std::vector<CAbilityData>;
