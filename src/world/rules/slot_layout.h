// The kinds of inventory slot. How many of each a creature has, and where they lie, is up to the table "ITMSLOTS".
#pragma once

#include <cstdint>
#include <vector>

enum EquipmentSlotTypes : int32_t {
    SLOT_AMULET,
    SLOT_ARMOR,
    SLOT_BELT,
    SLOT_BOOTS,
    SLOT_CLOAK,
    SLOT_GAUNTLETS,
    SLOT_HELMET,
    SLOT_RING,
    SLOT_SHIELD,  // or a second weapon
    SLOT_FIST,
    SLOT_QUIVER,
    SLOT_QUICK_ITEM,
    SLOT_INVENTORY,
    SLOT_MAGIC_WEAPON,  // one that an effect has made
    SLOT_WEAPON,

    // Engine mode 3
    SLOT_HAND,
    SLOT_EYE_EAR,
    SLOT_SPARE,
    SLOT_TATTOO,
    SLOT_WRIST,
    SLOT_LENS_EAR,
    SLOT_CHEST,

    SLOT_GROUND,  // the places on the inventory screen's ground pages
    SLOT_ALL,     // all of them when counting; as an answer, none of them
};

inline constexpr int32_t NO_SLOT = -1;

struct InventorySlot {
    int32_t offset = NO_SLOT;     // in a creature's equipment
    int32_t buttonId = NO_SLOT;   // on the inventory screen
    int32_t saveIndex = NO_SLOT;  // in the slot table of a creature file
};

struct CSlotTypeData {
    std::vector<InventorySlot> m_slots;
    int32_t m_nSavePosition = -1;
};
