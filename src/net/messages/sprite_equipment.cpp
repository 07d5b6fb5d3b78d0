// CMessageSpriteEquipment: the other players' copies of a creature take its items, slot by slot. The message carries
// records, so no item of the sender is lent out or freed, and a packet for a creature that is not here makes none.
#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "net/messages/item_messages.h"
#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/item.h"

namespace {

// Any change of charges, wear or flags counts: the item is put in anew.
bool Differs(const MessageItem* received, const CItem* held) {
    if ((received != nullptr) != (held != nullptr)) return true;
    if (!held) return false;
    const CCreatureFileItem own = held->GetItemFile();
    return own.m_usageCount != received->m_usageCount || own.m_wear != received->m_wear ||
           own.m_flags != received->m_flags || own.m_itemId != received->m_itemId;
}

// What fires the weapon in hand; an empty hand takes the fist first.
const CItem* CurrentLauncher(CGameSprite& creature) {
    const CGameSpriteEquipment& equipment = creature.m_equipment;
    const CItem* weapon = equipment.GetItem(equipment.m_selectedWeapon);
    if (!weapon) {
        creature.SelectWeaponAbility(static_cast<uint8_t>(FirstFistSlot()), 0, false, false);
        return nullptr;
    }
    if (!weapon->Demand()) return nullptr;
    const Item_ability_st* ability = weapon->GetAbility(equipment.m_selectedAbility);
    int16_t launcherSlot = 0;
    return ability ? creature.GetLauncher(ability, launcherSlot) : nullptr;
}

// The old item comes off first: worn ones, ammunition, and whatever the weapon in hand depends on.
bool MustUnequip(const CGameSprite& creature, int32_t slot, const CItem& held, const CItem* launcher) {
    if (IsWornSlot(slot) || IsSlotOf(slot, SLOT_QUIVER)) return true;
    if (Rules().GetInventorySlotTotalCountFromType(SLOT_WEAPON) == 0) return false;
    return &held == launcher || (IsSlotOf(slot, SLOT_WEAPON) && slot == creature.m_equipment.m_selectedWeapon);
}

void Replace(CGameSprite& creature, int32_t slot, const MessageItem* received, const CItem* launcher) {
    CGameSpriteEquipment& equipment = creature.m_equipment;
    if (const CItem* held = equipment.GetItem(slot)) {
        if (MustUnequip(creature, slot, *held, launcher)) creature.Unequip(slot, false);
        // It may still be in use further up the stack.
        Game().AddDisposableItem(std::move(equipment.m_items[slot]));
    }
    // Every slot listed holds an item, even one without a name, as the fist may.
    equipment.m_items[slot] = received ? std::make_unique<CItem>(*received) : nullptr;
    if (IsWornSlot(slot)) creature.Equip(slot);
    if (equipment.m_items[slot] && slot == equipment.m_selectedWeapon) {
        creature.SelectWeaponAbility(static_cast<uint8_t>(slot), static_cast<uint8_t>(equipment.m_selectedAbility),
                                     false, true);
    }
}

}  // namespace

CMessageSpriteEquipment::CMessageSpriteEquipment(const CGameSprite* creature, int32_t source, int32_t target)
    : MessageOf(source, target) {
    if (!creature) return;
    const CGameSpriteEquipment& equipment = creature->m_equipment;
    for (size_t slot = 0; slot < equipment.m_items.size(); ++slot) {
        if (const CItem* item = equipment.m_items[slot].get()) m_items.push_back({static_cast<uint16_t>(slot), *item});
    }
    m_weaponSlot = equipment.m_selectedWeapon;
    m_weaponAbility = static_cast<int16_t>(equipment.m_selectedAbility);
}

void CMessageSpriteEquipment::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    CGameSpriteEquipment& equipment = creature->m_equipment;
    const CItem* launcher = CurrentLauncher(*creature);

    std::vector<const MessageItem*> received(equipment.m_items.size(), nullptr);
    for (const SlotItem& entry : m_items) {
        if (entry.slot < received.size()) received[entry.slot] = &entry.item;
    }
    for (size_t slot = 0; slot < received.size(); ++slot) {
        if (Differs(received[slot], equipment.GetItem(static_cast<int32_t>(slot)))) {
            Replace(*creature, static_cast<int32_t>(slot), received[slot], launcher);
        }
    }

    if (m_weaponSlot != equipment.m_selectedWeapon ||
        m_weaponAbility != static_cast<int16_t>(equipment.m_selectedAbility)) {
        creature->SelectWeaponAbility(m_weaponSlot, static_cast<uint8_t>(m_weaponAbility), false, true);
    }
    if (CTavoshEngine* engine = g_pTavoshMivrel ? g_pTavoshMivrel->GetActiveEngine() : nullptr) {
        engine->UpdatePersonalItemStatus(m_targetId);
    }
}
