// The state icons on a creature's portrait, which effects add and remove.
#include <algorithm>

#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* COMMON_ICONS = "STATES";
constexpr const char* ICON_COLUMN = "BAM_FILE";
// In the common animation each icon has its own sequence, this far along.
constexpr int32_t COMMON_ICON_FIRST_SEQUENCE = 65;

}  // namespace

void CGameSprite::AddPortraitIcon(int32_t icon) {
    if (IsOnPortraitIconList(icon)) return;
    const C2DArray& descriptions = Rules().Table(CRuleTables::CHARACTER_STATE_DESCRIPTION);
    const CString& cell = descriptions.GetAt(ICON_COLUMN, FormatString("%d", icon).View());
    const bool common = cell.IsEmpty() || cell == descriptions.GetDefault() || cell == "****";
    CPortraitIcon& entry = m_status.m_portraitIcons.emplace_back();
    entry.icon = icon;
    // An id from an effect or another machine may be any number; one beyond the last sequence shows nothing.
    entry.sequence =
        common ? static_cast<int32_t>(std::min<int64_t>(int64_t{icon} + COMMON_ICON_FIRST_SEQUENCE, INT32_MAX)) : 0;
    entry.cell.SetResRef(common ? CResRef(COMMON_ICONS) : CResRef(cell));
}

void CGameSprite::RemovePortraitIcon(int32_t icon) {
    m_status.m_portraitIcons.remove_if([icon](const CPortraitIcon& entry) { return entry.icon == icon; });
}

bool CGameSprite::IsOnPortraitIconList(int32_t icon) const {
    return std::ranges::any_of(m_status.m_portraitIcons,
                               [icon](const CPortraitIcon& entry) { return entry.icon == icon; });
}

std::vector<int32_t> CGameSprite::GetPortraitIconIds() const {
    std::vector<int32_t> icons;
    for (const CPortraitIcon& entry : m_status.m_portraitIcons) icons.push_back(entry.icon);
    return icons;
}
