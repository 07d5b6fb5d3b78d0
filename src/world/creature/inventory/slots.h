// The creature's equipment slots by kind, as the running game's slot layout has them.
#pragma once

#include <span>

#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

inline std::span<const InventorySlot> SlotsOf(EquipmentSlotTypes type) { return Rules().GetInventorySlots(type); }
// NO_SLOT when the layout has none of that kind.
inline int16_t FirstSlotOf(EquipmentSlotTypes type) {
    const auto slots = SlotsOf(type);
    return static_cast<int16_t>(slots.empty() ? NO_SLOT : slots.front().offset);
}
inline int16_t FistSlot() { return FirstSlotOf(SLOT_FIST); }
inline bool IsSlotOf(int32_t slot, EquipmentSlotTypes type) { return Rules().IsSlotOfType(slot, type); }
// Its place among the slots of that kind, or NO_SLOT.
inline int32_t IndexAmong(int32_t slot, EquipmentSlotTypes type) {
    return Rules().GetInventorySlotIndexFromOffset(type, slot);
}
// Whether the launcher slot (NO_SLOT for none) shoots what a quiver holds, unless it is the one that the fist slot is
// taken for.
inline bool IsQuiverLauncher(int32_t launcher) { return launcher != NO_SLOT && launcher != IndexAmong(0, SLOT_FIST); }
