// What the creation screen and the record screen share of a change of class: the test of one equipment slot against a
// class combination, taking off what no longer fits, the gifts of a given-up class, and the dual-class change itself.
// Each screen passes its own character and its own list of slot types.
#pragma once

#include <cstdint>
#include <span>

#include "world/creature/derived_stats.h"
#include "world/rules/slot_layout.h"

class CGameSprite;

namespace classchange {

// Null when the id no longer resolves; every operation then leaves everything as it is.
CGameSprite* Find(int32_t id);
// Every equipped and timed effect applied anew to the file's values.
void Rebuild(CGameSprite& character);

// The slot types that the checks walk, in order. The record screen leaves out the last.
inline constexpr EquipmentSlotTypes SLOT_TYPES[] = {
    SLOT_WEAPON, SLOT_QUIVER,  SLOT_GAUNTLETS, SLOT_ARMOR, SLOT_HELMET, SLOT_AMULET,
    SLOT_BELT,   SLOT_RING,    SLOT_SHIELD,    SLOT_BOOTS, SLOT_CLOAK,  SLOT_QUICK_ITEM,
    SLOT_TATTOO, SLOT_EYE_EAR, SLOT_LENS_EAR,  SLOT_HAND,  SLOT_WRIST,  SLOT_CHEST};
inline constexpr std::span<const EquipmentSlotTypes> CREATION_SLOT_TYPES = SLOT_TYPES;
inline constexpr std::span<const EquipmentSlotTypes> RECORD_SLOT_TYPES = std::span(SLOT_TYPES).first(17);

enum SlotResult : int32_t {
    SLOT_FITS = 0,
    SLOT_COMES_OFF = 1,
    SLOT_STUCK = 2,  // it would have to come off, and cannot
    SLOT_QUICK_SLOT_GOES = 3,
};

struct ClassCombination {
    uint8_t classId = 0;
    uint8_t active = 0;
    uint8_t inactive = 0;
    bool formerUsable = false;
    uint32_t kit = 0;
};

SlotResult CheckSlot(const CGameSprite& character, int32_t slot, const ClassCombination& classes);
// 2 when any slot is stuck, else the first slot's answer that is not 0.
int32_t CheckEquipment(const CGameSprite& character, std::span<const EquipmentSlotTypes> types,
                       const ClassCombination& classes);

struct DropStyle {
    bool floatingText = false;  // tell over the character where the item went
    bool unequipStuck = false;  // engine mode 3: an item that cannot come out is at least taken off
};
void DropSlot(CGameSprite& character, int32_t slot, const DropStyle& style);
void DropEquipment(CGameSprite& character, std::span<const EquipmentSlotTypes> types, const DropStyle& style);

void RemoveAbilities(CGameSprite& character, int32_t newClass, bool reAddAbilities);

struct DualClassStyle {
    bool skipHiddenSpells = true;  // the record screen's copy learns hidden first-level priest spells too
    std::span<const EquipmentSlotTypes> dropTypes = CREATION_SLOT_TYPES;
    DropStyle drop;
};
void MakeDualClass(CGameSprite& character, uint8_t newClass, const DualClassStyle& style);

}  // namespace classchange
