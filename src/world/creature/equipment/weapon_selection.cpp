// The weapon in hand: choosing it and its ability, the launcher that shoots it, and what it leaves of the off hand.
#include "foundation/engine_settings.h"
#include "net/messages/item_messages.h"
#include "net/messages/movement_messages.h"
#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/rules/item.h"

namespace {

constexpr uint32_t ITEM_CURSED = 0x10;
constexpr uint32_t ITEM_OFF_HAND_TAKEN = 0x02 | 0x80;
// The usage counts of the first three abilities; later ones share them.
constexpr uint8_t AMMUNITION_ABILITIES = 3;

bool IsLauncherAbility(const Item_ability_st* ability) {
    return ability && ability->attackType == Item_ability_st::ATTACK_LAUNCHER;
}

// The item type that serves a launcher kind, or 0 for none.
uint16_t LauncherItemType(uint8_t launcher) {
    switch (launcher) {
        case Item_ability_st::LAUNCHER_BOW: return ITEM_BOW;
        case Item_ability_st::LAUNCHER_CROSSBOW: return ITEM_CROSSBOW;
        case Item_ability_st::LAUNCHER_SLING: return ITEM_SLING;
        default: return 0;
    }
}

bool HoldsItemType(const CGameSprite& creature, EquipmentSlotTypes type, uint16_t itemType) {
    for (const InventorySlot& slot : Rules().GetInventorySlots(type)) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        if (item && item->GetItemType() == itemType) return true;
    }
    return false;
}

// The cursed weapon in hand may be put away from one of these slots.
bool IsCurseFreeSlot(int32_t slot) {
    const int count = Rules().GetInventorySlotTotalCountFromType(SLOT_QUIVER);
    for (int i = 0; i < count; ++i) {
        if (SlotOf(SLOT_INVENTORY, i) == slot) return true;
    }
    return false;
}

void TellOthersOfEquipment(const CGameSprite& creature) {
    if (InSession() && creature.m_nOwnerPlayerId == LocalPlayerId()) {
        PostMessage(CMessageSpriteEquipment(&creature, creature.GetId(), creature.GetId()));
    }
}

}  // namespace

bool CGameSprite::SelectWeaponAbility(uint8_t slot, uint8_t ability, bool checkCursed, bool fallBack) {
    CGameSpriteEquipment& equipment = m_equipment;
    if (!IsCampaignMode() && slot == equipment.m_selectedWeapon &&
        ability == static_cast<uint8_t>(equipment.m_selectedAbility)) {
        return true;
    }

    const uint8_t oldSlot = equipment.m_selectedWeapon;
    const auto oldAbility = static_cast<uint8_t>(equipment.m_selectedAbility);
    if (CItem* old = equipment.GetItem(oldSlot)) {
        if (IsSlotOf(oldSlot, SLOT_MAGIC_WEAPON) && slot != oldSlot) return false;
        const Item_ability_st* oldUse = old->GetAbility(oldAbility);
        if ((old->GetFlagsFile() & ITEM_CURSED) && checkCursed && !IsLauncherAbility(oldUse) &&
            !IsCurseFreeSlot(oldSlot)) {
            FeedBack(FEEDBACK_ITEMCURSED, 0, 0, 0, UINT32_MAX, 0, {});
            return false;
        }
        int16_t launcherSlot = 0;
        if (CItem* launcher = GetLauncher(oldUse, launcherSlot)) {
            // The shot loaded for the launcher goes with it.
            launcher->Unequip(this, launcherSlot, true, false);
            m_loadedProjectile.reset();
        }
        old->Unequip(this, oldSlot, true, false);
    }

    equipment.m_selectedWeapon = slot;
    equipment.m_selectedAbility = ability;
    m_lastSelectedWeapon = slot;
    m_lastSelectedWeaponAbility = ability;

    CItem* item = equipment.GetItem(slot);
    const Item_ability_st* use = item ? item->GetAbility(ability) : nullptr;
    bool selected = false;
    if (IsLauncherAbility(use)) {
        // A bow is held for the arrows it shoots: the ammunition's slot is the one in hand.
        for (const InventorySlot& quiver : Rules().GetInventorySlots(SLOT_QUIVER)) {
            const CItem* ammunition = equipment.GetItem(quiver.offset);
            if (!ammunition) continue;
            for (uint8_t index = 0; index < AMMUNITION_ABILITIES; ++index) {
                const Item_ability_st* shot = ammunition->GetAbility(index);
                if (!shot || IsLauncherAbility(shot) || !CheckLauncherType(shot, item)) continue;
                // Shots that cannot be used from where the launcher is held would hand the choice back to it, and
                // the two would take turns for ever.
                if (!CheckLauncherType(shot, nullptr)) continue;
                SelectWeaponAbility(static_cast<uint8_t>(quiver.offset), index, checkCursed, true);
                return true;
            }
        }
    } else if (use && CheckLauncherType(use, nullptr)) {
        int16_t launcherSlot = 0;
        if (CItem* launcher = GetLauncher(use, launcherSlot)) launcher->Equip(this, launcherSlot, false);
        item->Unequip(this, slot, true, false);
        item->Equip(this, slot, false);
        TellOthersOfEquipment(*this);
        selected = true;
    }

    // The fist is the last resort: it stays in hand even when it cannot be used, or the two would take turns.
    const auto fist = static_cast<uint8_t>(FirstFistSlot());
    if (!selected && slot != fist) {
        if (fallBack) {
            SelectWeaponAbility(oldSlot, oldAbility, checkCursed, false);
        } else {
            SelectWeaponAbility(fist, 0, checkCursed, true);
            TellOthersOfEquipment(*this);
        }
    }

    // What was in hand has come off even when nothing could take its place.
    if (!IsDead()) PostMessage(CMessageSetSequence(SEQ_READY, GetId(), GetId()));
    m_rebuild.m_bStatsChanged = true;
    // Effects may hang on what is in hand: they are asked again, though nothing was put on or taken off.
    if (equipment.m_selectedWeapon != oldSlot) m_rebuild.m_bEffectsChanged = true;
    return selected;
}

int16_t CGameSprite::SelectWeaponAbility() {
    SelectWeaponAbility(static_cast<uint8_t>(m_curAction.m_nParam1), static_cast<uint8_t>(m_curAction.m_nParam2), true,
                        true);
    return ACTION_DONE;
}

CItem* CGameSprite::GetLauncher(const Item_ability_st* ability, int16_t& launcherSlot) const {
    launcherSlot = 0;
    if (!ability || ability->attackType != Item_ability_st::ATTACK_RANGED) return nullptr;
    const uint16_t itemType = LauncherItemType(ability->launcher);
    if (itemType == 0) return nullptr;
    for (EquipmentSlotTypes type : {SLOT_WEAPON, SLOT_HAND, SLOT_FIST}) {
        for (const InventorySlot& slot : Rules().GetInventorySlots(type)) {
            CItem* item = m_equipment.GetItem(slot.offset);
            if (item && item->GetItemType() == itemType) {
                launcherSlot = static_cast<int16_t>(slot.offset);
                return item;
            }
        }
    }
    return nullptr;
}

int16_t CGameSprite::GetLauncherSlot(int16_t slot, int16_t ability) const {
    const CItem* item = m_equipment.GetItem(slot);
    const Item_ability_st* use = item ? item->GetAbility(ability) : nullptr;
    if (!use || use->attackType != Item_ability_st::ATTACK_RANGED) return -1;
    const uint16_t itemType = LauncherItemType(use->launcher);
    if (itemType == 0) return -1;
    for (EquipmentSlotTypes type : {SLOT_WEAPON, SLOT_FIST}) {
        for (const InventorySlot& each : Rules().GetInventorySlots(type)) {
            const CItem* held = m_equipment.GetItem(each.offset);
            if (held && held->GetItemType() == itemType) return static_cast<int16_t>(each.offset);
        }
    }
    return -1;
}

bool CGameSprite::CheckLauncherType(const Item_ability_st* ability, const CItem* item) const {
    if (!ability) return false;
    const uint16_t itemType = LauncherItemType(ability->launcher);
    if (item) return itemType != 0 && item->GetItemType() == itemType;
    switch (ability->launcher) {
        case Item_ability_st::LAUNCHER_NONE: return true;
        case Item_ability_st::LAUNCHER_BOW:
        case Item_ability_st::LAUNCHER_SLING: return HoldsItemType(*this, SLOT_WEAPON, itemType);
        case Item_ability_st::LAUNCHER_CROSSBOW:
            return HoldsItemType(*this, SLOT_WEAPON, itemType) || HoldsItemType(*this, SLOT_FIST, itemType);
        default: return false;
    }
}

bool CGameSprite::DisableOffhand(uint16_t itemType) const {
    const CItem* item = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    if (!item) return false;
    const Item_ability_st* use = item->GetAbility(m_equipment.m_selectedAbility);
    int16_t launcherSlot = 0;
    const CItem* launcher = GetLauncher(use, launcherSlot);
    if ((item->GetFlagsFile() & ITEM_OFF_HAND_TAKEN) ||
        (launcher && (launcher->GetFlagsFile() & ITEM_OFF_HAND_TAKEN))) {
        return true;
    }
    if (itemType == ITEM_SHIELD || !use) return false;
    return use->attackType == Item_ability_st::ATTACK_LAUNCHER || use->attackType == Item_ability_st::ATTACK_RANGED;
}
