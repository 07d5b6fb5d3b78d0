// What the campaign's protagonist does with his hands and his robe when a disguise comes or goes.
#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/rules/item.h"

void CGameSprite::SelectFist() {
    const int32_t fist = FirstFistSlot();
    if (fist == NO_SLOT) return;
    if (m_equipment.m_selectedWeapon != fist) Unequip(m_equipment.m_selectedWeapon, false);
    Equip(fist);
    SelectWeaponAbility(static_cast<uint8_t>(fist), 0, false, true);
}

void CGameSprite::ReequipSelectedWeapon() {
    const uint8_t slot = m_equipment.m_selectedWeapon;
    if (!m_equipment.GetItem(slot)) return;
    SelectWeaponAbility(slot, static_cast<uint8_t>(m_equipment.m_selectedAbility), false, true);
}

CGameSprite::Stowed CGameSprite::StowWornItem(const CResRef& item) {
    // The campaign wears its robes on the chest; a layout with a place for armour has it put on there.
    int32_t worn = NO_SLOT;
    for (const EquipmentSlotTypes type : {SLOT_CHEST, SLOT_ARMOR}) {
        for (const InventorySlot& slot : Rules().GetInventorySlots(type)) {
            const CItem* there = m_equipment.GetItem(slot.offset);
            if (worn == NO_SLOT && there && there->GetResRef() == item) worn = slot.offset;
        }
    }
    if (worn == NO_SLOT) return Stowed::NotWorn;
    for (const InventorySlot& slot : Rules().GetInventorySlots(SLOT_INVENTORY)) {
        if (m_equipment.GetItem(slot.offset)) continue;
        ReleaseSlotForRemoval(worn);
        m_equipment.m_items[size_t(slot.offset)] = std::move(m_equipment.m_items[size_t(worn)]);
        return Stowed::InThePack;
    }
    DropItem(static_cast<int16_t>(worn), {-1, -1});
    return Stowed::OnTheGround;
}
