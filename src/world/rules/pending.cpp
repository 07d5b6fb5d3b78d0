#include "foundation/pending.h"
#include "world/rules/item.h"

// clang-format off
uint16_t CItem::GetItemType() const { NOT_YET_BUILT(); return {}; }
CResRef CItem::GetDescriptionPicture() const { NOT_YET_BUILT(); return {}; }
CResRef CItem::GetUsedUpItemId() const { NOT_YET_BUILT(); return {}; }
CResRef CItem::GetItemIcon() const { NOT_YET_BUILT(); return {}; }
uint16_t CItem::GetUsageCount(int ability) const { NOT_YET_BUILT(); return {}; }
