// One item: a resource with the charges, wear and flags of this very piece.
#pragma once

#include <cstdint>

#include "res/res_ref.h"

class CItem {
public:
    uint16_t GetItemType() const;
    CResRef GetItemIcon() const;
    CResRef GetDescriptionPicture() const;
    CResRef GetUsedUpItemId() const;
    uint16_t GetUsageCount(int ability) const;
};
