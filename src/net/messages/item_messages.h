// Messages that change the items of creatures and containers. They hold records of items, never items themselves, so
// no item changes hands or is freed by way of a message.
#pragma once

#include <vector>

#include "net/messages/message.h"
#include "world/rules/item_record.h"

class CGameContainer;
class CGameSprite;
class CItem;

// Made from an item or from its record. The default, without a name, is no item.
struct MessageItem : CCreatureFileItem {
    MessageItem() = default;
    MessageItem(const CCreatureFileItem& record) : CCreatureFileItem(record) {}
    MessageItem(const CItem& item);
};

struct SlotItem {
    uint16_t slot = 0;
    MessageItem item;
};

// ---- Creatures

struct CMessageAddItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_ADD_ITEM> {
    CMessageAddItem() = default;
    CMessageAddItem(const MessageItem& item, int32_t source, int32_t target)
        : MessageOf(source, target), m_item(item) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    MessageItem m_item;
};

struct CMessageReplaceItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_REPLACE_ITEM> {
    CMessageReplaceItem() = default;
    CMessageReplaceItem(const MessageItem& item, const CResRef& oldName, int32_t source, int32_t target)
        : MessageOf(source, target), m_item(item), m_oldName(oldName) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    MessageItem m_item;
    CResRef m_oldName;
};

// The old item takes the name of the new one, and keeps its charges and flags. Also for a container.
struct CMessageTransformItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_TRANSFORM_ITEM> {
    CMessageTransformItem() = default;
    CMessageTransformItem(const MessageItem& item, const CResRef& oldName, int32_t source, int32_t target)
        : MessageOf(source, target), m_item(item), m_oldName(oldName) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    MessageItem m_item;
    CResRef m_oldName;
};

struct CMessageTransformItemSlot final : MessageOf<MSG_SUBTYPE_CMESSAGE_TRANSFORM_ITEM_SLOT> {
    CMessageTransformItemSlot() = default;
    CMessageTransformItemSlot(int32_t slot, CString name, int32_t usage1, int32_t usage2, int32_t usage3,
                              int32_t source, int32_t target)
        : MessageOf(source, target),
          m_slot(slot),
          m_name(std::move(name)),
          m_usage1(usage1),
          m_usage2(usage2),
          m_usage3(usage3) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_slot = 0;
    CString m_name;
    int32_t m_usage1 = 0;
    int32_t m_usage2 = 0;
    int32_t m_usage3 = 0;
};

// The value is the slot.
struct CMessageRemoveItem final : ValueMessage<MSG_SUBTYPE_CMESSAGE_REMOVE_ITEM, int16_t> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageUseItemCharges final : MessageOf<MSG_SUBTYPE_CMESSAGE_USE_ITEM_CHARGES> {
    CMessageUseItemCharges() = default;
    CMessageUseItemCharges(int16_t slot, int16_t charges, int16_t ability, int32_t source, int32_t target)
        : MessageOf(source, target), m_slot(slot), m_charges(charges), m_ability(ability) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int16_t m_slot = 0;
    int16_t m_charges = 0;
    int16_t m_ability = 0;
};

// The source takes them from the target. Its id travels as it is, and so means little on another machine.
struct CMessageTakeCreatureItems final : MessageOf<MSG_SUBTYPE_CMESSAGE_TAKECREATUREITEMS> {
    CMessageTakeCreatureItems() = default;
    CMessageTakeCreatureItems(int32_t kind, int32_t source, int32_t target) : MessageOf(source, target), m_kind(kind) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    int32_t m_kind = 0;
};

// All that a creature carries and wields.
struct CMessageSpriteEquipment final : MessageOf<MSG_SUBTYPE_CMESSAGE_SPRITE_EQUIPMENT> {
    CMessageSpriteEquipment() = default;
    CMessageSpriteEquipment(const CGameSprite* creature, int32_t source, int32_t target);
    void Fields(MessageCodec& io) override;
    void Run() override;

    std::vector<SlotItem> m_items;  // the occupied slots, in order; Run passes over any that no creature has
    uint8_t m_weaponSlot = 0;
    int16_t m_weaponAbility = 0;
};

// ---- Containers

struct CMessageContainerAddItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_CONTAINER_ADD_ITEM> {
    CMessageContainerAddItem() = default;
    CMessageContainerAddItem(const MessageItem& item, int16_t slot, bool compress, int32_t source, int32_t target)
        : MessageOf(source, target), m_item(item), m_slot(slot), m_compress(compress) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    MessageItem m_item;  // none empties the slot
    int16_t m_slot = 0;
    bool m_compress = false;
};

// All that a container holds.
struct CMessageContainerItems final : MessageOf<MSG_SUBTYPE_CMESSAGE_CONTAINER_ITEMS> {
    CMessageContainerItems() = default;
    CMessageContainerItems(const CGameContainer* container, int32_t source, int32_t target);
    void Fields(MessageCodec& io) override;
    void Run() override;

    uint16_t m_slotCount = 0;
    std::vector<SlotItem> m_items;  // the occupied slots, in order
};
