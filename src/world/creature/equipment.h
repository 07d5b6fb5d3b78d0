// The items that a creature wears and carries, by the equipment offsets of the slot layout.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "world/rules/item_record.h"

class CItem;
class CGameSprite;

// The slot table of a creature file: an item record for each slot in save order, then the weapon in hand.
struct CCreatureFileEquipment {
    static constexpr uint16_t EMPTY = 0xFFFF;

    std::vector<uint16_t> slots;  // by save index: the item record, or EMPTY
    int16_t selectedWeapon = 0;   // as stored; see CGameSpriteEquipment
    uint16_t selectedAbility = 0;
};

class CGameSpriteEquipment {
public:
    // The stored selection of the fist. A weapon slot is stored by its place among the weapon slots, an ammunition
    // slot by its slot number less that of the first weapon slot, and -1 is the created weapon.
    static constexpr int16_t NO_WEAPON = 1000;

    // Every slot is empty, and the fist is selected.
    CGameSpriteEquipment();
    ~CGameSpriteEquipment();

    // Null for an empty slot, or no slot at all.
    CItem* GetItem(int32_t slot) const;

    // Deletes every item, unequipping the worn ones and the weapon first when asked. Gives the number of slots.
    int ClearMarshal(bool unequip);
    // Places the items of a creature file and equips what is worn and the weapon in hand. With `carried`, the first
    // record is the item that was in the mouse pointer.
    void Unmarshal(CCreatureFileEquipment& table, std::span<const CCreatureFileItem> items, CGameSprite* creature,
                   bool carried);
    // The slot table and the item records. `held` is written first, in no slot. Without `includeBags`, bags are
    // left out. The equipment itself is not changed.
    struct Written {
        CCreatureFileEquipment table;
        std::vector<CCreatureFileItem> items;
    };
    Written Marshal(bool includeBags, const CItem* held) const;

    std::vector<std::unique_ptr<CItem>> m_items;
    uint8_t m_selectedWeapon = 0;  // a slot; that of the ammunition when a launcher is in use
    uint16_t m_selectedAbility = 0;
    // Held in the mouse pointer for this creature while no inventory screen holds it.
    std::unique_ptr<CItem> m_heldItem;
    CGameSprite* m_owner = nullptr;

    bool m_bEquipping = false;           // inside CItem::Equip
    bool m_bLookRefreshPending = false;  // everything was put on anew meanwhile

private:
    // Steps of Unmarshal.
    void PlaceCarriedItem(const CCreatureFileItem& record);
    void SelectStoredWeapon(int16_t stored, uint16_t ability);
    void SettleFist();
};
