// A store that is open: its stock, its prices and its services. Marshal makes the changes part of the running game.
#pragma once

#include "world/rules/store_file.h"

class CItem;

class CStore {
public:
    // The least percentage that a store pays, however many it has.
    static constexpr uint32_t MINIMUM_MARKDOWN = 20;

    static constexpr int32_t NO_ITEM = INT32_MAX;
    static constexpr uint32_t UNLIMITED_STOCK = 0xFFFF;

    // For AddItemExt. The first counts only with the second.
    static constexpr uint32_t ADD_UNLIMITED = 0x1;
    static constexpr uint32_t ADD_SET_STOCK = 0x2;

    CStore() = default;
    explicit CStore(const CResRef& name) { SetResRef(name); }

    // ---- Loading and writing back

    // A file that is missing, damaged or stale gives an empty store of that name.
    void SetResRef(const CResRef& name);
    const CResRef& GetResRef() const { return m_resRef; }
    // False for such a store, until something is put into it. Marshal leaves its file alone.
    bool IsValid() const { return m_bValid; }
    // Whether the file came from the working set or an override folder.
    bool IsLocalCopy() const { return m_bLocalCopy; }
    void Marshal() const;
    // The host has changed the store, so the copy in the working set is no longer to be trusted.
    static void InvalidateStore(const CResRef& name);

    const StoreHeader& GetHeader() const { return m_data.header; }
    // Percentages of an item's value: what the party pays, and what the store pays.
    void SetMarkups(uint32_t sellMarkup, uint32_t buyMarkup) {
        m_data.header.sellMarkup = sellMarkup;
        m_data.header.buyMarkup = buyMarkup;
    }
    // A store that catches a thief shuts its services to the party.
    void SetFlags(uint32_t flags) { m_data.header.flags = flags; }
    bool IsContainer() const { return GetHeader().type == StoreHeader::TYPE_CONTAINER; }

    // ---- Trade

    // What the store pays, and what the party pays.
    uint32_t GetItemSellValue(const CItem& item) const;
    uint32_t GetItemBuyValue(const CItem& item, uint8_t charisma, int16_t reputation) const;
    bool IsValidSellType(const CItem& item) const;
    bool IsValidIdentifyType(const CItem& item) const;

    // Null past the last.
    const StoreCure* GetSpell(int32_t index) const { return ElementAt(m_data.cures, index); }
    const StoreDrink* GetDrink(int32_t index) const { return ElementAt(m_data.drinks, index); }

    // ---- The stock. An index holds until CompressItems, which GetItem may call.

    int32_t GetNumEntries() const { return static_cast<int32_t>(m_data.items.size()); }
    // Over all entries; INT32_MAX for a merchant with an unlimited one.
    int32_t GetNumItems() const;
    uint32_t GetItemNumInStock(int32_t index) const;
    // Good until an entry is added or removed.
    CStoreFileItem* GetPointerToItem(int32_t index) { return ElementAt(m_data.items, index); }
    const CStoreFileItem* GetPointerToItem(int32_t index) const { return ElementAt(m_data.items, index); }
    CResRef GetItemId(int32_t index) const;
    // The first entry, or the first that is or is not identified; NO_ITEM when there is none.
    int32_t GetItemIndex(const CResRef& name, std::optional<bool> identified = {}) const;

    // Makes `item` one pack of the entry, and leaves the stock as it is unless the goods have perished.
    bool GetItem(int32_t index, CItem& item, uint32_t* trigger = nullptr);
    // Both give the index of the entry; 0 for an item without a name.
    int32_t AddItem(const CItem& item);
    int32_t AddItemExt(const CItem& item, uint32_t flags);
    // One pack, or all there is. False when there is none to take.
    bool RemoveItem(int32_t index, bool all);
    void ReplaceItem(int32_t index, const CResRef& name);
    // Drops what is sold out for good.
    void CompressItems();
    void ReplenishItems();

private:
    uint32_t GetBuyMarkup(const CItem& item) const;
    uint32_t PriceAt(uint32_t value, uint32_t markup) const;
    bool BelongsIn(const CItem& item, const CStoreFileItem& entry) const;
    CStoreFileItem MakeEntry(const CItem& item) const;

    CResRef m_resRef;
    StoreData m_data;
    bool m_bValid = false;
    bool m_bLocalCopy = false;
};
