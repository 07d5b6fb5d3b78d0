// What the equipment code asks of the slot layout, in the game's rule tables.
#pragma once

#include <algorithm>
#include <array>

#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

// Slots whose items are worn: their equipping effects last while they are there.
inline constexpr std::array WORN_SLOT_TYPES = {SLOT_AMULET,    SLOT_ARMOR,   SLOT_BELT,   SLOT_BOOTS,  SLOT_CLOAK,
                                               SLOT_GAUNTLETS, SLOT_HELMET,  SLOT_RING,   SLOT_SHIELD, SLOT_HAND,
                                               SLOT_LENS_EAR,  SLOT_EYE_EAR, SLOT_TATTOO, SLOT_WRIST,  SLOT_CHEST};

inline bool IsSlotOf(int32_t slot, EquipmentSlotTypes type) { return Rules().IsSlotOfType(slot, type); }

inline bool IsWornSlot(int32_t slot) {
    return std::ranges::any_of(WORN_SLOT_TYPES, [&](EquipmentSlotTypes type) { return IsSlotOf(slot, type); });
}

// The equipment offset of a type's slot; an index past the last gives the last, and a type without slots NO_SLOT.
inline int32_t SlotOf(EquipmentSlotTypes type, int32_t index = 0) {
    return Rules().GetInventorySlotEquipmentOffsetFromType(type, index);
}

inline int32_t FirstFistSlot() { return SlotOf(SLOT_FIST); }
