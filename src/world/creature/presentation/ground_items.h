// The items on the ground that a party member can see, for the quick-loot bar, ten to a page.
#pragma once

#include <cstdint>
#include <list>

#include "res/res_ref.h"
#include "world/objects/object_id.h"

struct CVisibleGroundItem {
    int32_t containerId = NO_OBJECT;
    int32_t slot = 0;
    CResRef item;
    CResRef icon;
    uint16_t count = 0;  // 0 for an item that does not stack
    uint32_t flags = 0;  // the item file's
};

struct SpriteGroundItems {
    static constexpr int PAGE_SIZE = 10;

    std::list<CVisibleGroundItem> items;  // the critical ones first
    int32_t page = 0;
};
