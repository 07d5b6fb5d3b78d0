#include "net/messages/item_messages.h"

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
