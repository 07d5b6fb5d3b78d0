// A store's file and its stock.
#include "world/rules/store.h"

#include "app/tavosh_engine.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/timer_world.h"

namespace {

uint32_t PacksFor(uint32_t pieces, uint32_t packSize) { return (pieces + packSize - 1) / packSize; }

// These are sold by the piece, whatever packs they came in.
bool IsSoldSingly(const CItem& item) {
    return item.GetItemType() == ITEM_SCROLL || (item.GetItemType() == ITEM_POTION && item.IsStackable());
}

void AddToEntry(CStoreFileItem& entry, const CItem& item) {
    if (item.IsStackable() && IsSoldSingly(item)) {
        entry.m_stock *= entry.GetPackSize();
        entry.m_usageCount[0] = 1;
    }
    entry.m_stock += item.IsStackable() ? PacksFor(item.GetUsageCount(0), entry.GetPackSize()) : 1;
    entry.m_wear = std::min(entry.m_wear, item.m_nWear);
}

}  // namespace

void CStore::SetResRef(const CResRef& name) {
    const CStoreFile file(name);
    std::optional<StoreData> data = ReadStore(file.GetData());

    m_resRef = name;
    m_bValid = data.has_value();
    m_bLocalCopy = m_bValid && file.GetRes()->GetSource() != CRes::SOURCE_NONE;
    m_data = std::move(data).value_or(StoreData{});
}

void CStore::Marshal() const {
    if (m_bValid && m_resRef.IsValid()) dimmServiceFromMemory(m_resRef, RES_STO, WriteStore(m_data));
}

void CStore::InvalidateStore(const CResRef& name) {
    CResStore* file = dimmGet<CResStore>(name);
    if (file && file->GetSource() == CRes::SOURCE_WORKING_SET) file->MarkStale();
}

int32_t CStore::GetNumItems() const {
    int64_t count = 0;
    for (const CStoreFileItem& entry : m_data.items) {
        if (entry.IsUnlimited() && !IsContainer()) return INT32_MAX;
        count += entry.IsUnlimited() ? 1 : entry.m_stock;
    }
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

uint32_t CStore::GetItemNumInStock(int32_t index) const {
    const CStoreFileItem* entry = GetPointerToItem(index);
    return !entry ? 0 : entry->IsUnlimited() ? UNLIMITED_STOCK : entry->m_stock;
}

CResRef CStore::GetItemId(int32_t index) const {
    const CStoreFileItem* entry = GetPointerToItem(index);
    return entry ? entry->m_itemId : CResRef();
}

int32_t CStore::GetItemIndex(const CResRef& name, std::optional<bool> identified) const {
    const CStoreFileItem* found = FindIf(m_data.items, [&](const CStoreFileItem& entry) {
        return entry.m_itemId == name &&
               (!identified || *identified == ((entry.m_flags & CItem::FLAG_IDENTIFIED) != 0));
    });
    return found ? static_cast<int32_t>(found - m_data.items.data()) : NO_ITEM;
}

bool CStore::GetItem(int32_t index, CItem& item, uint32_t* trigger) {
    if (trigger) *trigger = CStoreFileItem::NO_TRIGGER;
    const CStoreFileItem* entry = GetPointerToItem(index);
    if (!entry || entry->m_stock == 0) return false;

    item.SetResRef(entry->m_itemId);
    const bool expired = CItem::HasExpired(entry->m_wear);
    if (expired && !item.GetUsedUpItemId().IsValid()) {
        RemoveItem(index, false);
        CompressItems();
        return false;
    }
    if (expired) item.SetResRef(item.GetUsedUpItemId());
    item.LoadUsability();
    if (!item.HasName()) return false;

    item.m_nWear = expired ? 0 : entry->m_wear;
    item.m_dwFlags = entry->m_flags;
    if (item.GetLoreValue() == 0 || entry->IsUnlimited()) item.m_dwFlags |= CItem::FLAG_IDENTIFIED;

    // No merchant sells a spent wand, but a bag gives back what was put in.
    const uint16_t least = IsContainer() ? 0 : 1;
    item.m_nUsageCount1 = std::max(entry->m_usageCount[0], least);
    item.m_nUsageCount2 = std::max(entry->m_usageCount[1], least);
    item.m_nUsageCount3 = std::max(entry->m_usageCount[2], least);

    if (trigger) *trigger = entry->m_trigger;
    return true;
}

bool CStore::BelongsIn(const CItem& item, const CStoreFileItem& entry) const {
    if (entry.m_itemId != item.GetResRef()) return false;
    if (!IsContainer()) return true;

    for (int ability = 0; ability < CItem::USAGE_COUNTS; ++ability) {
        const uint16_t charges = entry.m_usageCount[ability];
        if (item.GetMaxUsageCount(ability) != 0 && item.GetUsageCount(ability) != charges) return false;
    }
    return entry.m_flags == item.m_dwFlags;
}

CStoreFileItem CStore::MakeEntry(const CItem& item) const {
    CStoreFileItem entry{{item.GetResRef(), item.m_nWear, {1}, item.m_dwFlags}};

    // What costs nothing by the piece is sold by the full stack.
    if (item.IsStackable() && item.GetBaseValue() == 0 && !IsContainer())
        entry.m_usageCount[0] = item.GetMaxStackable();
    entry.m_stock = item.IsStackable() ? PacksFor(item.GetUsageCount(0), entry.GetPackSize()) : 1;

    for (int ability = 0; ability < CItem::USAGE_COUNTS; ++ability) {
        const uint16_t most = item.GetMaxUsageCount(ability);
        if (most != 0) entry.m_usageCount[ability] = IsContainer() ? item.GetUsageCount(ability) : most;
    }
    if (IsSoldSingly(item)) {
        entry.m_usageCount[0] = 1;
        entry.m_stock = std::max<uint32_t>(item.GetUsageCount(0), 1);
    }
    return entry;
}

int32_t CStore::AddItem(const CItem& item) {
    if (!item.HasName()) return 0;
    m_bValid = true;

    CStoreFileItem* entry = FindIf(m_data.items, [&](const CStoreFileItem& each) { return BelongsIn(item, each); });
    if (!entry) {
        entry = &m_data.items.emplace_back(MakeEntry(item));
    } else if (!entry->IsUnlimited()) {
        AddToEntry(*entry, item);
    }
    return static_cast<int32_t>(entry - m_data.items.data());
}

int32_t CStore::AddItemExt(const CItem& item, uint32_t flags) {
    const int32_t index = AddItem(item);
    if (!item.HasName() || !(flags & ADD_SET_STOCK)) return index;

    CStoreFileItem& entry = m_data.items[index];
    if (flags & ADD_UNLIMITED) {
        entry.m_storeFlags |= CStoreFileItem::UNLIMITED;
    } else {
        entry.m_stock = item.GetUsageCount(0) / entry.GetPackSize();
    }
    return index;
}

bool CStore::RemoveItem(int32_t index, bool all) {
    CStoreFileItem* entry = GetPointerToItem(index);
    if (!entry) return false;

    if (all) {
        entry->m_stock = 0;
        entry->m_storeFlags &= ~CStoreFileItem::UNLIMITED;
    } else if (!entry->IsUnlimited()) {
        if (entry->m_stock == 0) return false;
        --entry->m_stock;
    }
    return true;
}

void CStore::ReplaceItem(int32_t index, const CResRef& name) {
    CStoreFileItem* entry = GetPointerToItem(index);
    if (!entry) return;
    // Reference 0 is the empty text, and so no condition either.
    *entry = {{name, entry->m_wear, {entry->m_usageCount[0]}, entry->m_flags}, entry->m_stock, entry->m_storeFlags, 0};
}

void CStore::CompressItems() {
    std::erase_if(m_data.items, [](const CStoreFileItem& entry) {
        if (entry.m_stock != 0 || entry.IsUnlimited() || entry.IsRestocked()) return false;
        return entry.m_trigger == CStoreFileItem::NO_TRIGGER || CTavoshEngine::FetchString(entry.m_trigger).IsEmpty();
    });
}

void CStore::ReplenishItems() {
    for (CStoreFileItem& entry : m_data.items) {
        if (!entry.IsRestocked()) continue;
        if (entry.m_lastRestock == 0) entry.m_lastRestock = GameTime();

        const int32_t interval = entry.m_restockHours * static_cast<int32_t>(CTimerWorld::TIMESCALE_MSEC_PER_HOUR);
        const int32_t deliveries = static_cast<int32_t>(GameTime() - entry.m_lastRestock) / interval;
        if (deliveries <= 0) continue;

        if (entry.m_stock < entry.m_restockLevel) {
            entry.m_stock +=
                std::min<uint32_t>(entry.m_restockLevel - entry.m_stock, deliveries * entry.m_restockAmount);
        }
        entry.m_lastRestock += deliveries * interval;
    }
}
