// The items that a creature wears and carries, by the equipment offsets of the slot layout.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CItem;

class CGameSpriteEquipment {
public:
    // Every slot is empty, and the fist is selected.
    CGameSpriteEquipment();
    ~CGameSpriteEquipment();

    // Null for an empty slot, or no slot at all.
    CItem* GetItem(int32_t slot) const;

    std::vector<std::unique_ptr<CItem>> m_items;
    uint8_t m_selectedWeapon = 0;  // a slot; that of the ammunition when a launcher is in use
    uint16_t m_selectedAbility = 0;

    bool m_bEquipping = false;           // inside CItem::Equip
    bool m_bLookRefreshPending = false;  // everything was put on anew meanwhile
};
