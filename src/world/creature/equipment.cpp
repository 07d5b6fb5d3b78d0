#include "world/creature/equipment.h"

#include "world/creature/stat_rules.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

CGameSpriteEquipment::CGameSpriteEquipment() {
    if (!HasGameObject()) return;
    m_items.resize(Rules().GetInventorySlotTotalCountFromType(SLOT_ALL));
    m_selectedWeapon = static_cast<uint8_t>(Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0));
}

CGameSpriteEquipment::~CGameSpriteEquipment() = default;

CItem* CGameSpriteEquipment::GetItem(int32_t slot) const {
    return IsIndexOf(m_items, slot) ? m_items[slot].get() : nullptr;
}

bool IsOffHandSlot(int32_t slot) { return HasGameObject() && Rules().IsSlotOfType(slot, SLOT_SHIELD); }
