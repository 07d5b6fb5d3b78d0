// Putting on and taking off what items give: a worn item gives it while it is worn, a weapon while it is in hand.
#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/item.h"

namespace {

// Worn slots first, then the fist, in the order in which one slot is looked for among them.
constexpr std::array EQUIP_ORDER = {SLOT_AMULET, SLOT_ARMOR, SLOT_BELT,   SLOT_BOOTS, SLOT_CLOAK,    SLOT_GAUNTLETS,
                                    SLOT_HELMET, SLOT_RING,  SLOT_SHIELD, SLOT_HAND,  SLOT_LENS_EAR, SLOT_EYE_EAR,
                                    SLOT_TATTOO, SLOT_WRIST, SLOT_CHEST,  SLOT_FIST};
// All of them at once: the helmet and the armour first, as the figure dresses.
constexpr std::array DRESSING_ORDER = {SLOT_HELMET,  SLOT_ARMOR,  SLOT_SHIELD, SLOT_GAUNTLETS, SLOT_RING,
                                       SLOT_AMULET,  SLOT_BELT,   SLOT_BOOTS,  SLOT_CLOAK,     SLOT_LENS_EAR,
                                       SLOT_EYE_EAR, SLOT_TATTOO, SLOT_CHEST,  SLOT_HAND,      SLOT_WRIST};
// The weapon slots that give what their item gives only while it is in hand.
constexpr std::array HELD_TYPES = {SLOT_MAGIC_WEAPON, SLOT_INVENTORY, SLOT_WEAPON, SLOT_QUIVER};

bool IsHeldSlot(int32_t slot) {
    return std::ranges::any_of(HELD_TYPES, [&](EquipmentSlotTypes type) { return IsSlotOf(slot, type); });
}

// The weapon in hand and the launcher that its ability needs.
void UnequipWeaponInHand(CGameSprite& creature, CItem& item, int32_t slot) {
    item.Unequip(&creature, slot, true, false);
    int16_t launcherSlot = 0;
    const Item_ability_st* use = item.GetAbility(creature.m_equipment.m_selectedAbility);
    if (CItem* launcher = creature.GetLauncher(use, launcherSlot))
        launcher->Unequip(&creature, launcherSlot, true, false);
}

}  // namespace

void CGameSprite::Equip(int32_t slot) {
    CItem* item = m_equipment.GetItem(slot);
    if (!item) return;
    m_equipment.m_bLookRefreshPending = false;
    if (std::ranges::any_of(EQUIP_ORDER, [&](EquipmentSlotTypes type) { return IsSlotOf(slot, type); })) {
        item->Equip(this, slot, false);
    }
    if (m_equipment.m_bLookRefreshPending) m_rebuild.m_bStatsChanged = true;
}

void CGameSprite::Unequip(int32_t slot, bool alsoFist) {
    CItem* item = m_equipment.GetItem(slot);
    if (!item) return;
    if (IsWornSlot(slot)) {
        item->Unequip(this, slot, true, false);
        return;
    }
    const bool inHand = slot == m_equipment.m_selectedWeapon;
    if (inHand && IsHeldSlot(slot)) {
        UnequipWeaponInHand(*this, *item, slot);
        SelectWeaponAbility(static_cast<uint8_t>(FirstFistSlot()), 0, false, true);
    } else if (inHand && alsoFist && IsSlotOf(slot, SLOT_FIST)) {
        UnequipWeaponInHand(*this, *item, slot);
    }
}

void CGameSprite::ReleaseSlotForRemoval(int32_t slot) {
    CItem* item = m_equipment.GetItem(slot);
    if (!item) return;
    if (IsWornSlot(slot)) {
        item->Unequip(this, slot, true, false);
    } else if (IsHeldSlot(slot) && slot == m_equipment.m_selectedWeapon) {
        UnequipWeaponInHand(*this, *item, slot);
        SelectWeaponAbility(static_cast<uint8_t>(FirstFistSlot()), 0, false, true);
    }
}

namespace {

// Every worn item, then the weapon in hand and its launcher.
template <class Action>
void ForEachEquipped(CGameSprite& creature, Action action) {
    CGameSpriteEquipment& equipment = creature.m_equipment;
    for (EquipmentSlotTypes type : DRESSING_ORDER) {
        for (const InventorySlot& slot : Rules().GetInventorySlots(type)) {
            if (CItem* item = equipment.GetItem(slot.offset)) action(*item, slot.offset);
        }
    }
    CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon);
    if (!weapon) return;
    action(*weapon, equipment.m_selectedWeapon);
    int16_t launcherSlot = 0;
    if (CItem* launcher = creature.GetLauncher(weapon->GetAbility(equipment.m_selectedAbility), launcherSlot)) {
        action(*launcher, launcherSlot);
    }
}

}  // namespace

void CGameSprite::EquipAll(bool noEffects) {
    m_equipment.m_bLookRefreshPending = true;
    ForEachEquipped(*this, [&](CItem& item, int32_t slot) { item.Equip(this, slot, noEffects); });
}

void CGameSprite::UnequipAll(bool noEffects) {
    ForEachEquipped(*this, [&](CItem& item, int32_t slot) { item.Unequip(this, slot, false, noEffects); });
    if (m_rebuild.m_bStatsChanged && !Game().m_worldTime.m_bActive) ProcessEffectList(true);
}

int16_t CGameSprite::EquipItem() {
    const int16_t slot = FindItemPersonal(CResRef(m_curAction.m_sString1));
    CItem* item = m_equipment.GetItem(slot);
    if (!item) return ACTION_ERROR;
    if (m_curAction.m_nParam1 != 0) {
        item->Unequip(this, slot, true, false);
    } else {
        item->Equip(this, slot, false);
    }
    return ACTION_DONE;
}

int CGameSpriteEquipment::ClearMarshal(bool unequip) {
    const int32_t fist = FirstFistSlot();
    const bool unequipping = unequip && m_owner;
    if (CItem* weapon = GetItem(m_selectedWeapon); weapon && unequipping) {
        weapon->Unequip(m_owner, m_selectedWeapon, false, false);
    }
    m_selectedWeapon = static_cast<uint8_t>(fist);
    m_selectedAbility = 0;
    for (int32_t slot = 0; slot < static_cast<int32_t>(m_items.size()); ++slot) {
        if (!m_items[slot]) continue;
        if (unequipping && slot < fist) m_items[slot]->Unequip(m_owner, slot, true, false);
        m_items[slot].reset();
    }
    m_heldItem.reset();
    return static_cast<int>(m_items.size());
}
