// Messages that keep the copies of a store in step. The host holds the true copy of each store that is open somewhere;
// a player changes their own first, and then tells the others. Those that name a store need no source and no target.
#pragma once

#include "net/messages/message.h"
#include "world/rules/item_record.h"
#include "world/script/object_type.h"

struct CMessageStoreAddItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_STORE_ADD_ITEM> {
    CMessageStoreAddItem() = default;
    CMessageStoreAddItem(const CResRef& store, CCreatureFileItem item, uint32_t addFlags, int32_t source,
                         int32_t target)
        : MessageOf(source, target), m_store(store), m_item(item), m_addFlags(addFlags) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_store;
    CCreatureFileItem m_item;
    uint32_t m_addFlags = 0;
};

struct CMessageStoreRemoveItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_STORE_REMOVE_ITEM> {
    CMessageStoreRemoveItem() = default;
    CMessageStoreRemoveItem(const CResRef& store, const CResRef& item, int32_t mode, int32_t source, int32_t target)
        : MessageOf(source, target), m_store(store), m_item(item), m_mode(mode) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_store;
    CResRef m_item;
    int32_t m_mode = 0;  // 0 removes one; anything else, the whole entry
};

struct CMessageStoreReplaceItem final : MessageOf<MSG_SUBTYPE_CMESSAGE_STORE_REPLACE_ITEM> {
    CMessageStoreReplaceItem() = default;
    CMessageStoreReplaceItem(const CResRef& store, const CResRef& oldItem, const CResRef& newItem, int32_t source,
                             int32_t target)
        : MessageOf(source, target), m_store(store), m_oldItem(oldItem), m_newItem(newItem) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_store;
    CResRef m_oldItem;
    CResRef m_newItem;
};

struct CMessageChangeStoreMarkup final : MessageOf<MSG_SUBTYPE_CMESSAGE_CHANGE_STORE_MARKUP> {
    CMessageChangeStoreMarkup() = default;
    CMessageChangeStoreMarkup(const CResRef& store, int32_t sellMarkup, int32_t buyMarkup, int32_t source,
                              int32_t target)
        : MessageOf(source, target), m_store(store), m_sellMarkup(sellMarkup), m_buyMarkup(buyMarkup) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CResRef m_store;
    int32_t m_sellMarkup = 0;
    int32_t m_buyMarkup = 0;
};

// A client opens a store, and closes it.
struct CMessageStoreDemand final : ValueMessage<MSG_SUBTYPE_CMESSAGE_STORE_DEMAND, CResRef> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageStoreRelease final : ValueMessage<MSG_SUBTYPE_CMESSAGE_STORE_RELEASE, CResRef> {
    using ValueMessage::ValueMessage;
    void Run() override;
};

struct CMessageEnterStoreMode final : MessageOf<MSG_SUBTYPE_CMESSAGE_ENTER_STORE_MODE> {
    CMessageEnterStoreMode() = default;
    CMessageEnterStoreMode(const CAIObjectType& proprietor, const CAIObjectType& customer, const CResRef& store,
                           int32_t source, int32_t target)
        : MessageOf(source, target), m_proprietor(proprietor), m_customer(customer), m_store(store) {}
    void Fields(MessageCodec& io) override;
    void Run() override;

    CAIObjectType m_proprietor;
    CAIObjectType m_customer;
    CResRef m_store;
};

struct CMessageExitStoreMode final : MessageOf<MSG_SUBTYPE_CMESSAGE_EXIT_STORE_MODE> {
    using MessageOf::MessageOf;
    void Run() override;
};

struct CMessageSetInStore final : ValueMessage<MSG_SUBTYPE_CMESSAGE_SET_IN_STORE, bool> {
    using ValueMessage::ValueMessage;
    void Run() override;
};
