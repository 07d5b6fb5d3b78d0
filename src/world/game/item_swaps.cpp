// Items that move between the hand, a member's equipment and pack, and the containers and piles on the ground. Every
// swap hands back in `hand` what it did not place, so that the caller can put it somewhere else: nothing is ever lost.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/item_messages.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"

namespace {

constexpr uint32_t STRREF_INVENTORY_FULL = 0xF00000 + 59;
constexpr uint32_t STRREF_ITEM_CURSED = 0xF0003D;

bool CanStack(const CItem& onto, const CItem& item) {
    return onto.GetResRef() == item.GetResRef() && onto.IsStackable() && onto.IsIdentified() == item.IsIdentified();
}

// As much of the hand as the stack has room for; true when any of it went.
bool StackOnto(CItem& onto, std::unique_ptr<CItem>& hand) {
    const int room = onto.GetMaxStackable() - onto.GetUsageCount(0);
    const int moved = std::min<int>(room, hand->GetUsageCount(0));
    if (moved <= 0) return false;
    onto.SetUsageCount(0, static_cast<uint16_t>(onto.GetUsageCount(0) + moved));
    hand->SetUsageCount(0, static_cast<uint16_t>(hand->GetUsageCount(0) - moved));
    if (hand->GetUsageCount(0) == 0) Game().AddDisposableItem(std::move(hand));
    return true;
}

// Takes `count` of a stack, or the whole item when that is all of it or it does not stack.
std::unique_ptr<CItem> TakeFrom(std::unique_ptr<CItem>& held, uint16_t count) {
    if (count == 0) return nullptr;
    const uint16_t there = held->GetUsageCount(0);
    if (!held->IsStackable() || count >= there) return std::move(held);
    auto part = std::make_unique<CItem>(*held);
    part->SetUsageCount(0, count);
    held->SetUsageCount(0, static_cast<uint16_t>(there - count));
    return part;
}

// The common swap of a hand and a slot. True when anything moved.
bool SwapWithSlot(std::unique_ptr<CItem>& held, std::unique_ptr<CItem>& hand, uint16_t count, bool stack) {
    if (!hand) {
        if (!held) return false;
        hand = TakeFrom(held, count);
        return hand != nullptr;
    }
    if (held && stack && CanStack(*held, *hand)) return StackOnto(*held, hand);
    std::swap(held, hand);
    return true;
}

CGameContainer* FindContainer(int32_t id) { return FindObject<CGameContainer>(id); }

// What another machine of the session owns, that machine swaps; true when it was asked, with `moved` its answer.
bool SwappedByOwner(uint8_t kind, const CGameObject* object, int16_t slot, std::unique_ptr<CItem>& hand, uint16_t count,
                    bool& moved) {
    if (!object || object->IsControlledHere()) return false;
    int32_t index = -1;
    moved = HostMessages().SwapItemRequest(kind, object->GetId(), slot, hand, index, count);
    return true;
}

bool IsPackSlot(int32_t slot) { return Rules().IsSlotOfType(slot, SLOT_INVENTORY); }

// What the player may put in and take out of by hand: neither the pack, which has its own swap, nor the fist and a
// created weapon, which the engine fills.
bool IsEquipmentSlot(int32_t slot) {
    const EquipmentSlotTypes type = Rules().GetInventorySlotTypeFromIndex(slot);
    return type != SLOT_INVENTORY && type != SLOT_FIST && type != SLOT_MAGIC_WEAPON && type != SLOT_ALL;
}

// A creature that only stands in for one, to be rated, is nobody's business.
void AnnounceEquipment(const CGameSprite& member) {
    if (InSession() && FindObject<CGameSprite>(member.GetId()) == &member)
        PostMessage(CMessageSpriteEquipment(&member, member.GetId(), member.GetId()));
}

// Takes off what the item in the slot gives, and when it shoots what is in hand, that too.
void ReleaseSlot(CGameSprite& member, int32_t slot) {
    const int32_t inHand = member.m_equipment.m_selectedWeapon;
    if (slot != inHand && member.GetLauncherSlot(static_cast<int16_t>(inHand),
                                                 static_cast<int16_t>(member.m_equipment.m_selectedAbility)) == slot) {
        member.ReleaseSlotForRemoval(inHand);
    }
    member.ReleaseSlotForRemoval(slot);
}

// What the menus show of the item in a slot, with nothing for an empty one.
void DescribeSlot(CItem* held, CItem*& item, uint32_t& name, CResRef& icon, CResRef& resRef, uint16_t& count) {
    item = held;
    name = item ? item->GetGenericName() : CZorGame::STRREF_NO_REASON;
    icon = item ? item->GetItemIcon() : CResRef();
    resRef = item ? item->GetResRef() : CResRef();
    count = item && item->IsStackable() ? item->GetUsageCount(0) : 0;
}

}  // namespace

// ---- The ground

int32_t CZorGame::GetNumGroundSlots(int32_t containerId) const {
    const CGameContainer* container = FindContainer(containerId);
    return container ? static_cast<int16_t>(std::min<size_t>(container->GetSlots().size(), INT16_MAX)) : 0;
}

void CZorGame::CompressContainer(int32_t containerId) {
    if (CGameContainer* container = FindContainer(containerId)) container->CompressContainer();
}

void CZorGame::InventoryInfoGround(int32_t containerId, int16_t slot, CItem*& item, uint32_t& name, CResRef& icon,
                                   CResRef& resRef, uint16_t& count) const {
    CGameContainer* container = FindContainer(containerId);
    DescribeSlot(container ? container->GetItem(slot) : nullptr, item, name, icon, resRef, count);
}

void CZorGame::InventoryInfoPersonal(int16_t portrait, int16_t slot, CItem*& item, uint32_t& name, CResRef& icon,
                                     CResRef& resRef, uint16_t& count) const {
    const auto* member = FindObject<CGameSprite>(GetCharacterId(portrait));
    DescribeSlot(member ? member->m_equipment.GetItem(slot) : nullptr, item, name, icon, resRef, count);
}

bool CZorGame::SwapItemGround(int32_t containerId, int16_t slot, std::unique_ptr<CItem>& hand, uint32_t& reason,
                              uint16_t count, uint8_t /*mode*/) {
    CGameContainer* container = FindContainer(containerId);
    if (!container) return false;
    if (bool moved = false; SwappedByOwner(CTavoshMessage::SWAP_ITEM_GROUND, container, slot, hand, count, moved))
        return moved;
    const auto& slots = container->GetSlots();
    if (slot == CGameContainer::NEW_SLOT || !IsIndexOf(slots, slot)) {
        // Only a new slot at the end, or one just past the last, takes an item that no slot holds.
        if (!hand || (slot != CGameContainer::NEW_SLOT && static_cast<size_t>(slot) != slots.size())) return false;
        container->SetItem(CGameContainer::NEW_SLOT, std::move(hand));
        return true;
    }
    container->GetItem(slot);  // an item whose time is over changes or goes first
    if (!IsIndexOf(container->GetSlots(), slot))
        return SwapItemGround(containerId, CGameContainer::NEW_SLOT, hand, reason, count, 0);
    std::unique_ptr<CItem> held = container->TakeItem(slot);
    const bool moved = SwapWithSlot(held, hand, count, true);
    container->SetItem(slot, std::move(held));
    return moved;
}

// ---- Equipment

bool CZorGame::SwapItemPersonal(int16_t portrait, int32_t slot, std::unique_ptr<CItem>& hand, uint32_t& reason,
                                uint16_t count, uint8_t /*mode*/, CGameSprite* creature) {
    CGameSprite* member = creature ? creature : FindObject<CGameSprite>(GetCharacterId(portrait));
    if (!member || !IsIndexOf(member->m_equipment.m_items, slot) || !IsEquipmentSlot(slot)) return false;
    if (bool moved = false;
        SwappedByOwner(CTavoshMessage::SWAP_ITEM_PERSONAL, member, static_cast<int16_t>(slot), hand, count, moved))
        return moved;
    std::unique_ptr<CItem>& held = member->m_equipment.m_items[static_cast<size_t>(slot)];
    if (hand ? !CheckItemSlot(portrait, slot, *hand, reason, member) : !held || count == 0) return false;

    const bool stacks = hand && held && CanStack(*held, *hand);
    if (held && !stacks && (held->GetFlagsFile() & ItemHeader::FLAG_CURSED)) {
        held->m_dwFlags |= CItem::FLAG_IDENTIFIED;  // now it is known for what it is
        reason = STRREF_ITEM_CURSED;
        return false;
    }
    const bool leaves = held && !stacks && (hand || !held->IsStackable() || count >= held->GetUsageCount(0));
    if (leaves) ReleaseSlot(*member, slot);
    const bool arrives = hand && !stacks;
    const bool moved = SwapWithSlot(held, hand, count, true);
    if (arrives) {
        member->Equip(slot);
        if (g_OVK && IsCampaignMode() && Rules().IsSlotOfType(slot, SLOT_RING)) {
            if (const uint32_t remark = g_OVK->GetZezarRingJoke(*member)) reason = remark;
        }
    }
    if (moved) AnnounceEquipment(*member);
    return moved;
}

// ---- The pack

int16_t CZorGame::FindEmptyItemPersonalInventory(int16_t portrait) const {
    const auto* member = FindObject<CGameSprite>(GetCharacterId(portrait));
    if (!member) return -1;
    const int total = Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    for (int index = 0; index < total; ++index) {
        const int32_t offset = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index);
        if (!member->m_equipment.GetItem(offset)) return static_cast<int16_t>(offset);
    }
    return -1;
}

bool CZorGame::SwapItemPersonalInventory(int16_t portrait, std::unique_ptr<CItem>& hand, int16_t slot, uint32_t& reason,
                                         uint16_t count, uint8_t /*mode*/, bool stack) {
    auto* member = FindObject<CGameSprite>(GetCharacterId(portrait));
    if (!member) return false;
    if (bool moved = false; SwappedByOwner(CTavoshMessage::SWAP_ITEM_GROUP, member, slot, hand, count, moved))
        return moved;
    if (slot == CGameContainer::NEW_SLOT) {
        slot = FindEmptyItemPersonalInventory(portrait);
        if (slot < 0) {
            reason = STRREF_INVENTORY_FULL;
            return false;
        }
    }
    auto& items = member->m_equipment.m_items;
    if (!IsPackSlot(slot) || !IsIndexOf(items, slot)) return false;
    const bool moved = SwapWithSlot(items[static_cast<size_t>(slot)], hand, count, stack);
    if (moved) AnnounceEquipment(*member);
    return moved;
}

// The owner's pack, else the pile where the owner stands, else the pile of the first member who has one.
void CZorGame::PanicRescueItem(std::unique_ptr<CItem> item, int32_t ownerId) {
    if (!item) return;
    uint32_t reason = 0;
    const int16_t portrait = GetCharacterPortraitNum(ownerId);
    if (portrait >= 0 && SwapItemPersonalInventory(portrait, item, CGameContainer::NEW_SLOT, reason) && !item) return;
    std::vector<int32_t> holders = {ownerId};
    for (const CGameSprite* member : GetPartyMembers()) holders.push_back(member->GetId());
    for (const int32_t holder : holders) {
        const int32_t pile = GetGroundPile(holder);
        if (pile != NO_OBJECT && SwapItemGround(pile, CGameContainer::NEW_SLOT, item, reason)) return;
    }
    // Nowhere in the world to put it: it is kept until the game ends rather than freed while it may be in use.
    AddDisposableItem(std::move(item));
}
