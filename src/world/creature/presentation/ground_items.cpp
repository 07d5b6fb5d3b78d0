// The items on the ground that a party member sees, for the quick-loot bar of the interface.
#include <algorithm>

#include "foundation/lua.h"
#include "lua/bindings/items.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

namespace {

constexpr uint32_t ITEM_CRITICAL = 0x1;

}  // namespace

void CGameSprite::UpdateVisibleGroundItems() {
    SpriteGroundItems& ground = m_groundItems;
    ground.items.clear();
    LuaTable loot = LuaTable::OpenGlobal("loot");
    LuaTable listed = loot.NewTable("groundItems");
    int key = 0;
    if (CGameArea* area = GetArea()) {
        const ObjectQuery query{.type = CAIObjectType::ANYONE,
                                .range = GetVisualRange(),
                                .terrain = GetVisibleTerrainTable(),
                                .checkSight = true,
                                .includeNonCreatures = true};
        for (const int32_t id : area->GetAllInRangeBack(GetPos(), query)) {
            const auto* pile = FindObject<CGameContainer>(id);
            if (!pile || !pile->IsPile()) continue;
            const auto& slots = pile->GetSlots();
            for (int32_t slot = 0; slot < static_cast<int32_t>(slots.size()); ++slot) {
                CItem* item = slots[size_t(slot)].get();
                if (!item) continue;
                listed.NewTable(key++).Set("item", LuaItem{item}).Set("containerId", id).Set("slotId", slot);
                const CVisibleGroundItem record{id,
                                                slot,
                                                item->GetResRef(),
                                                item->GetItemIcon(),
                                                item->IsStackable() ? item->GetUsageCount(0) : uint16_t{0},
                                                item->GetFlagsFile()};
                if ((record.flags & ITEM_CRITICAL) != 0) {
                    ground.items.push_front(record);
                } else {
                    ground.items.push_back(record);
                }
            }
        }
    }
    const int count = static_cast<int>(ground.items.size());
    const int pages = (count + SpriteGroundItems::PAGE_SIZE - 1) / SpriteGroundItems::PAGE_SIZE;
    ground.page = std::clamp(ground.page, 0, std::max(0, pages - 1));
}
