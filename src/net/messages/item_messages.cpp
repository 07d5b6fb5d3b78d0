#include "net/messages/item_messages.h"

#include <algorithm>
#include <utility>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/lua.h"
#include "net/messages/sound_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

MessageItem::MessageItem(const CItem& item) : CCreatureFileItem(item.GetItemFile()) {}

// ---- Wire forms

namespace {

void TransferSlots(MessageCodec& io, std::vector<SlotItem>& items) {
    for (SlotItem& entry : items) io(entry.slot, ItemBlock{entry.item});
}

}  // namespace

void CMessageAddItem::Fields(MessageCodec& io) { io(ItemBlock{m_item}); }
void CMessageReplaceItem::Fields(MessageCodec& io) { io(ItemBlock{m_item}, m_oldName); }
void CMessageTransformItem::Fields(MessageCodec& io) { io(ItemBlock{m_item}, m_oldName); }

void CMessageTransformItemSlot::Fields(MessageCodec& io) {
    io(m_slot, m_usage1, m_usage2, m_usage3);
    io.Text<int32_t>(m_name);
}

void CMessageUseItemCharges::Fields(MessageCodec& io) { io(m_slot, m_charges, m_ability); }
void CMessageTakeCreatureItems::Fields(MessageCodec& io) { io(m_sourceId, m_kind); }

void CMessageSpriteEquipment::Fields(MessageCodec& io) {
    io.Count<int16_t>(m_items);
    io(m_weaponSlot, m_weaponAbility);
    TransferSlots(io, m_items);
}

void CMessageContainerAddItem::Fields(MessageCodec& io) { io(m_slot, m_compress, ItemBlock{m_item}); }

void CMessageContainerItems::Fields(MessageCodec& io) {
    io(m_slotCount);
    io.Count<uint16_t>(m_items);
    TransferSlots(io, m_items);
    for (const SlotItem& entry : m_items) {
        if (entry.slot >= m_slotCount) io.Fail();
    }
}

// ---- Containers

namespace {

std::unique_ptr<CItem> MakeItem(const MessageItem& record) {
    return record.m_itemId.IsValid() ? std::make_unique<CItem>(record) : nullptr;
}

// The menus may wait for an item to land in a ground slot, to finish a double click on it.
void AnnounceGroundSlot(int16_t slot) {
    const CScreenInventory* inventory = g_pTavoshMivrel->GetEngineInventory();
    if (!inventory) return;
    const int32_t button = Rules().GetInventorySlotButtonIDFromType(SLOT_GROUND, slot);
    LuaCall("checkDoubleClickScheduled", inventory->GetButtonString(button));
}

}  // namespace

void CMessageContainerAddItem::Run() {
    auto* container = Target<CGameContainer>();
    if (!container) return;
    container->SetItem(m_slot, MakeItem(m_item));
    if (m_compress) {
        container->CompressContainer();
    } else {
        PostMessage(CMessageContainerItems(container, m_targetId, m_targetId));
    }
    container->m_bTransferPending = false;
    if (m_item.m_itemId.IsValid()) AnnounceGroundSlot(m_slot);
}

CMessageContainerItems::CMessageContainerItems(const CGameContainer* container, int32_t source, int32_t target)
    : MessageOf(source, target) {
    if (!container) return;
    const auto& slots = container->GetSlots();
    m_slotCount = static_cast<uint16_t>(slots.size());
    for (uint16_t slot = 0; slot < m_slotCount; ++slot) {
        if (slots[slot]) m_items.push_back({slot, slots[slot]->GetItemFile()});
    }
}

void CMessageContainerItems::Run() {
    auto* container = Target<CGameContainer>();
    if (!container) return;
    std::vector<std::unique_ptr<CItem>> slots(m_slotCount);
    for (const auto& [slot, item] : m_items) {
        if (slot < m_slotCount) slots[slot] = MakeItem(item);
    }
    container->ReplaceItems(std::move(slots));
}

// ---- Creatures

namespace {

constexpr uint32_t CRITICAL = ItemHeader::FLAG_CRITICAL;
constexpr uint32_t DROPPABLE = ItemHeader::FLAG_MOVABLE;

bool HasFileFlag(const CItem& item, uint32_t flag) { return (item.GetFlagsFile() & flag) != 0; }

bool IsInRange(const CGameSprite& creature, int32_t slot) {
    const auto slots =
        std::min<size_t>(Rules().GetInventorySlotTotalCountFromType(SLOT_ALL), creature.m_equipment.m_items.size());
    return slot >= 0 && std::cmp_less(slot, slots);
}

// The screens show the creature's items anew.
void RefreshItemStatus(const CGameSprite& creature) {
    if (CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine()) screen->UpdatePersonalItemStatus(creature.GetId());
}

// The other machines learn of the creature's items, and the screens show them.
void ItemsChanged(const CGameSprite& creature) {
    PostMessage(CMessageSpriteEquipment(&creature, creature.GetId(), creature.GetId()));
    RefreshItemStatus(creature);
}

// The slot's item leaves play. When it was the weapon in hand, and `rearm` asks for it, the best melee weapon is.
void DisposeOfSlot(CGameSprite& creature, int32_t slot, bool alsoFist, bool rearm) {
    if (!creature.m_equipment.GetItem(slot)) return;
    const bool wasInHand = slot == creature.m_equipment.m_selectedWeapon;
    creature.Unequip(slot, alsoFist);
    Game().AddDisposableItem(std::move(creature.m_equipment.m_items[slot]));
    if (wasInHand && rearm) creature.EquipMostDamagingMelee();
}

void ResetQuickWeapon(CGameSprite& creature, int32_t slot) {
    if (IsSlotOf(slot, SLOT_WEAPON)) creature.ResetQuickButton(static_cast<int16_t>(slot));
}

// A new item in place of the slot's, which leaves play.
void ReplaceInSlot(CGameSprite& creature, int32_t slot, std::unique_ptr<CItem> item, bool alsoFist) {
    DisposeOfSlot(creature, slot, alsoFist, false);
    ResetQuickWeapon(creature, slot);
    creature.m_equipment.m_items[slot] = std::move(item);
    creature.Equip(slot);
}

// The same item with another name, and no wear.
std::unique_ptr<CItem> Renamed(const CItem& old, const CResRef& name) {
    return std::make_unique<CItem>(name, old.m_nUsageCount1, old.m_nUsageCount2, old.m_nUsageCount3, 0, old.m_dwFlags);
}

// Which pack item a new one pushes out of a full pack. What may not be dropped keeps its place before one that may.
struct FullPack {
    bool stacks;                 // the new item may join a stack of its kind
    uint32_t criticalDisplaces;  // among items without CRITICAL, one with all these flags, for a critical new item
    uint32_t otherwise;          // else the first with all these flags; 0 goes straight to the last slot
};
constexpr FullPack ADDED = {true, DROPPABLE, DROPPABLE};
constexpr FullPack REPLACEMENT = {false, 0, 0};

// `pack` holds occupied slots only, and at least one.
int32_t Displaced(const CGameSprite& creature, std::span<const int32_t> pack, const CItem& item,
                  const FullPack& rules) {
    const auto firstWith = [&](uint32_t wanted, uint32_t unwanted) -> int32_t {
        for (const int32_t slot : pack) {
            const uint32_t flags = creature.m_equipment.GetItem(slot)->GetFlagsFile();
            if ((flags & wanted) == wanted && (flags & unwanted) == 0) return slot;
        }
        return NO_SLOT;
    };
    int32_t slot = NO_SLOT;
    if (HasFileFlag(item, CRITICAL)) slot = firstWith(rules.criticalDisplaces, CRITICAL);
    if (slot == NO_SLOT && rules.otherwise != 0) slot = firstWith(rules.otherwise, 0);
    return slot != NO_SLOT ? slot : pack.back();
}

// The pack slots that the creature has, in order. The layout comes with the game data and may name others.
std::vector<int32_t> PackSlots(const CGameSprite& creature) {
    std::vector<int32_t> slots;
    for (const InventorySlot& slot : SlotsOf(SLOT_INVENTORY)) {
        if (IsIndexOf(creature.m_equipment.m_items, slot.offset)) slots.push_back(slot.offset);
    }
    return slots;
}

bool JoinsStack(const CItem& stack, const CItem& item) {
    return stack.GetResRef() == item.GetResRef() && stack.GetMaxStackable() >= 2 &&
           stack.m_nUsageCount1 + item.m_nUsageCount1 < stack.GetMaxStackable();
}

// Puts the item into the creature's pack: onto the first stack that takes it, or into the first empty slot, whichever
// comes first. A full pack drops an item at the creature's feet to make room. True when it had to.
bool PutInPack(CGameSprite& creature, const CItem& item, const FullPack& rules) {
    const std::vector<int32_t> pack = PackSlots(creature);
    if (pack.empty()) {
        creature.PutItemGround(std::make_unique<CItem>(item));
        return true;
    }
    for (const int32_t slot : pack) {
        CItem* held = creature.m_equipment.GetItem(slot);
        if (held && rules.stacks && JoinsStack(*held, item)) {
            held->m_nUsageCount1 = static_cast<uint16_t>(held->m_nUsageCount1 + item.m_nUsageCount1);
            return false;
        }
        if (!held) {
            creature.m_equipment.m_items[slot] = std::make_unique<CItem>(item);
            creature.Equip(slot);
            return false;
        }
    }

    const int32_t slot = Displaced(creature, pack, item, rules);
    std::unique_ptr<CItem> dropped = std::exchange(creature.m_equipment.m_items[slot], std::make_unique<CItem>(item));
    creature.Equip(slot);
    creature.FeedBack(CGameSprite::FEEDBACK_ITEM_DROPPED_FULL, 0, 0, 0, UINT32_MAX, 0, CString());
    creature.PutItemGround(std::move(dropped));
    if (Game().IsPartyMember(creature.GetId())) Game().FeedBack(CZorGame::FEEDBACK_INVENTORYFULL_ITEMDROPPED, 0);
    return true;
}

}  // namespace

void CMessageAddItem::Run() {
    auto* creature = Target<CGameSprite>();
    if (!creature || !m_item.m_itemId.IsValid()) return;

    // What a familiar is given goes to its master alone, as long as there is one. Kept by the familiar as well, the
    // one gift would be two items: the familiar's copy drops to the ground when it dies.
    if (Game().IsFamiliar(m_targetId)) {
        const int32_t protagonist = Game().GetProtagonist();
        if (protagonist != m_targetId && FindObject<CGameSprite>(protagonist)) {
            PostMessage(CMessageAddItem(m_item, m_targetId, protagonist));
            return;
        }
    }

    const bool droppedOne = PutInPack(*creature, CItem(m_item), ADDED);
    if (droppedOne && Game().IsPartyMember(m_targetId)) {
        PostMessage(CMessagePlaySound(CGameSprite::SOUND_INVENTORY_FULL, true, false, true, m_targetId, m_targetId));
    }
    // A full pack too: the other machines would go on holding the dropped item in the pack as well as on the ground,
    // and never learn of the new one.
    ItemsChanged(*creature);
}

void CMessageReplaceItem::Run() {
    auto* creature = Target<CGameSprite>();
    if (!creature || !m_item.m_itemId.IsValid()) return;
    const CItem item(m_item);

    if (const int16_t slot = creature->FindItemPersonal(m_oldName); slot != NO_SLOT) {
        ReplaceInSlot(*creature, slot, std::make_unique<CItem>(item), false);
    } else if (const int16_t bag = creature->FindItemBags(m_oldName, 0, 0); bag != NO_SLOT) {
        creature->TakeItemBags(m_oldName, INT32_MAX, bag);
        creature->AddItemBags(item, bag);
    } else {
        PutInPack(*creature, item, REPLACEMENT);
    }
    // A full pack too, as for an added item.
    ItemsChanged(*creature);
}

void CMessageTransformItem::Run() {
    const CResRef& newName = m_item.m_itemId;
    if (auto* container = Target<CGameContainer>()) {
        const int slot = container->FindItemSlot(m_oldName);
        if (slot < 0) return;
        container->SetItem(static_cast<int16_t>(slot), Renamed(*container->GetSlots()[slot], newName));
        return;
    }

    auto* creature = Target<CGameSprite>();
    if (!creature) return;
    if (const int16_t slot = creature->FindItemPersonal(m_oldName); slot != NO_SLOT) {
        ReplaceInSlot(*creature, slot, Renamed(*creature->m_equipment.GetItem(slot), newName), true);
    } else if (const int16_t bag = creature->FindItemBags(m_oldName, 0, 0); bag != NO_SLOT) {
        creature->ReplaceItemBags(m_oldName, newName, bag);
    } else {
        return;
    }
    ItemsChanged(*creature);
}

void CMessageTransformItemSlot::Run() {
    auto* creature = Target<CGameSprite>();
    if (!creature || !IsInRange(*creature, m_slot)) return;
    DisposeOfSlot(*creature, m_slot, false, true);
    const auto count = [](int32_t usage) { return static_cast<uint16_t>(usage); };
    creature->m_equipment.m_items[m_slot] =
        std::make_unique<CItem>(CResRef(m_name.View()), count(m_usage1), count(m_usage2), count(m_usage3));
    creature->Equip(m_slot);
    if (Rules().GetInventorySlotTypeFromIndex(m_slot) == SLOT_WEAPON)
        creature->SelectWeaponAbility(static_cast<uint8_t>(m_slot), 0, true, true);
    ItemsChanged(*creature);
}

void CMessageRemoveItem::Run() {
    auto* creature = Target<CGameSprite>();
    if (!creature || !IsInRange(*creature, m_value)) return;
    DisposeOfSlot(*creature, m_value, false, true);
    PostMessage(CMessageSpriteEquipment(creature, m_targetId, m_targetId));
    ResetQuickWeapon(*creature, m_value);
    RefreshItemStatus(*creature);
}

void CMessageUseItemCharges::Run() {
    auto* creature = Target<CGameSprite>();
    if (!creature || !IsInRange(*creature, m_slot)) return;
    CItem* item = creature->m_equipment.GetItem(m_slot);
    if (item && m_ability >= 0 && m_ability < CItem::USAGE_COUNTS) {
        const auto left = static_cast<int16_t>(item->GetUsageCount(m_ability) - m_charges);
        item->SetUsageCount(m_ability, static_cast<uint16_t>(std::max<int16_t>(left, 0)));
        creature->CheckIfUsedUp(m_slot, m_ability);
    }
    ItemsChanged(*creature);
}

void CMessageTakeCreatureItems::Run() {
    auto* creature = Target<CGameSprite>();
    if (!creature) return;
    // The taker travels as the sending machine's own id.
    if (auto* container = FindObject<CGameContainer>(m_sourceId)) {
        container->TakeCreatureItems(*creature, m_kind);
    } else if (auto* taker = FindObject<CGameSprite>(m_sourceId)) {
        taker->TakeCreatureItems(*creature, m_kind);
    }
}
