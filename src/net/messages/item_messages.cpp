#include "net/messages/item_messages.h"

#include "world/rules/item.h"

MessageItem::MessageItem(const CItem& item) : CCreatureFileItem(item.GetItemFile()) {}

#include "world/objects/container.h"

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
