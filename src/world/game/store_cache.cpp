// The host's cache of stores, and the changes that this machine makes to a store: its own copy changes first, and the
// other players are told, so that theirs follow.
#include "world/game/store_cache.h"

#include "foundation/log.h"

#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "net/messages/store_messages.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"

static_assert(std::tuple_size_v<decltype(ServerStores::slots)> == CZorGame::MAX_SERVER_STORES);

// ---- The cache

namespace {

ServerStores::Held* FindHeld(ServerStores& cache, const CResRef& name) {
    for (auto& slot : cache.slots) {
        if (slot && slot->store.GetResRef() == name) return &*slot;
    }
    return nullptr;
}

}  // namespace

CStore* CZorGame::GetServerStore(const CResRef& store) const {
    ServerStores::Held* held = FindHeld(*m_serverStores, store);
    return held ? &held->store : nullptr;
}

bool CZorGame::DemandServerStore(const CResRef& store, bool writeBack) {
    if (ServerStores::Held* held = FindHeld(*m_serverStores, store)) {
        if (writeBack) held->store.Marshal();
        ++held->demands;
        return true;
    }
    auto* free = FindIf(m_serverStores->slots, [](const auto& slot) { return !slot.has_value(); });
    if (!free) {
        Log("No room to hold store %s for the session", store.GetResRefStr().c_str());
        return false;
    }
    free->emplace(ServerStores::Held{CStore(store), 1});
    return true;
}

void CZorGame::ReleaseServerStore(const CResRef& store) {
    ServerStores::Held* held = FindHeld(*m_serverStores, store);
    if (!held || --held->demands > 0) return;
    held->store.Marshal();
    for (auto& slot : m_serverStores->slots) {
        if (slot && &*slot == held) slot.reset();
    }
}

void CZorGame::MarshalServerStores() {
    for (const auto& slot : m_serverStores->slots) {
        if (slot) slot->store.Marshal();
    }
}

void CZorGame::ClearServerStores() { m_serverStores->slots = {}; }

// ---- Changes made here

namespace {

// One change that this machine makes to a store. Opening finds the copy to change as the session's rules want: the
// host's held copy, a client's own once the host knows it is in use, or the stored one. Closing writes back and lets
// go. Every change is told to the others, who make it to their copies in turn.
class StoreChange {
public:
    explicit StoreChange(const CResRef& name) : m_name(name) {
        if (IsSessionHost()) {
            m_demanded = Game().DemandServerStore(name, true);
            m_store = Game().GetServerStore(name);
        } else if (IsSessionClient()) {
            if (CStore(name).IsLocalCopy()) {
                PostMessage(CMessageStoreDemand(name, NO_OBJECT, NO_OBJECT));
            } else if (!HostMessages().DemandResourceFromServer(name, RES_STO)) {
                Network().CloseSession(true);
                return;
            }
        }
        if (!m_store) m_store = &m_loaded.emplace(name);
    }

    ~StoreChange() {
        if (!m_store) return;
        if (IsSessionClient()) {
            CStore::InvalidateStore(m_name);
            PostMessage(CMessageStoreRelease(m_name, NO_OBJECT, NO_OBJECT));
            return;
        }
        if (m_loaded) m_loaded->Marshal();
        if (m_demanded) Game().ReleaseServerStore(m_name);
    }

    StoreChange(const StoreChange&) = delete;
    StoreChange& operator=(const StoreChange&) = delete;

    // False on a client whose host could not give it the store; nothing can change then.
    explicit operator bool() const { return m_store != nullptr; }
    CStore* operator->() const { return m_store; }
    const CStore& operator*() const { return *m_store; }

    // `flags` as CStore::AddItemExt takes them.
    void Add(const CItem& item, uint32_t flags = 0) {
        m_store->AddItemExt(item, flags);
        Tell(CMessageStoreAddItem(m_name, item.GetItemFile(), flags, NO_OBJECT, NO_OBJECT));
    }
    // One unit, or with `all` the whole entry. False when there was none to take.
    bool Remove(int32_t index, bool all) {
        const CResRef item = m_store->GetItemId(index);
        if (!m_store->RemoveItem(index, all)) return false;
        Tell(CMessageStoreRemoveItem(m_name, item, all ? 1 : 0, NO_OBJECT, NO_OBJECT));
        return true;
    }
    void Replace(int32_t index, const CResRef& newItem) {
        Tell(CMessageStoreReplaceItem(m_name, m_store->GetItemId(index), newItem, NO_OBJECT, NO_OBJECT));
        m_store->ReplaceItem(index, newItem);
    }

private:
    static void Tell(auto message) {
        if (InSession()) PostMessage(std::move(message));
    }

    CResRef m_name;
    std::optional<CStore> m_loaded;
    CStore* m_store = nullptr;
    bool m_demanded = false;
};

// A copy to look at: the host's held one, or the stored one, which a client whose copy is stale fetches first.
const CStore* ReadStore(const CResRef& name, std::optional<CStore>& loaded) {
    if (const CStore* held = IsSessionHost() ? Game().GetServerStore(name) : nullptr) return held;
    if (IsSessionClient() && !CStore(name).IsLocalCopy()) HostMessages().DemandResourceFromServer(name, RES_STO);
    return &loaded.emplace(name);
}

bool IsEntryOf(const CStore& store, int32_t index, const CResRef& item, int32_t mode) {
    const CStoreFileItem* entry = store.GetPointerToItem(index);
    return entry && entry->m_itemId == item && (mode == 0 || (entry->m_flags & CItem::FLAG_IDENTIFIED) != 0);
}

}  // namespace

int32_t CZorGame::FindItemInStore(const CResRef& bag, const CResRef& item, int32_t mode) {
    std::optional<CStore> loaded;
    const CStore* store = ReadStore(bag, loaded);
    int64_t count = 0;
    for (int32_t index = 0; index < store->GetNumEntries(); ++index) {
        if (IsEntryOf(*store, index, item, mode)) count += store->GetItemNumInStock(index);
    }
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

int32_t CZorGame::AddItemToStore(const CResRef& bag, const CItem& item) {
    if (!item.HasName()) return 0;
    StoreChange store(bag);
    if (!store) return 0;
    const uint16_t capacity = store->GetHeader().capacity;
    if (capacity != 0 && store->GetNumItems() >= capacity) return 0;
    store.Add(item);
    return 1;
}

int32_t CZorGame::TakeItemFromStore(const CResRef& bag, const CResRef& item, int32_t count) {
    StoreChange store(bag);
    if (!store) return 0;
    int32_t taken = 0;
    for (int32_t index = 0; index < store->GetNumEntries() && taken < count; ++index) {
        if (!IsEntryOf(*store, index, item, 0)) continue;
        const CStoreFileItem& entry = *store->GetPointerToItem(index);
        // An entry without end gives all that is asked of it, and stays as it was.
        if (entry.IsUnlimited()) {
            store.Remove(index, false);
            taken = count;
            break;
        }
        const int32_t left = count - taken;
        if (std::cmp_less_equal(entry.m_stock, left)) {
            taken += static_cast<int32_t>(entry.m_stock);
            store.Remove(index, true);
            continue;
        }
        for (; taken < count; ++taken) store.Remove(index, false);
    }
    store->CompressItems();
    return taken;
}

std::unique_ptr<CItem> CZorGame::GetItemFromStore(const CResRef& bag, const CResRef& item) {
    StoreChange store(bag);
    if (!store) return nullptr;
    const int32_t index = store->GetItemIndex(item);
    auto taken = std::make_unique<CItem>();
    if (index == CStore::NO_ITEM || !store->GetItem(index, *taken) || !store.Remove(index, false)) return nullptr;
    store->CompressItems();
    return taken;
}

bool CZorGame::DrainItemInStore(const CResRef& bag, const CResRef& item, int32_t charges, int32_t mode) {
    // The mode is the ability whose charges go.
    if (mode < 0 || mode >= CItem::USAGE_COUNTS) return false;
    StoreChange store(bag);
    if (!store) return false;
    for (int32_t index = 0; index < store->GetNumEntries(); ++index) {
        if (!IsEntryOf(*store, index, item, 0)) continue;
        CItem drained;
        if (!store->GetItem(index, drained) || drained.GetUsageCount(mode) == 0) continue;
        // The piece leaves its entry, and comes back with fewer charges, which in a bag is an entry of its own.
        store.Remove(index, false);
        const int32_t left = std::max(0, drained.GetUsageCount(mode) - std::max(0, charges));
        drained.SetUsageCount(mode, static_cast<uint16_t>(left));
        store.Add(drained);
        store->CompressItems();
        return true;
    }
    return false;
}

int32_t CZorGame::ReplaceItemInStore(const CResRef& bag, const CResRef& oldItem, const CResRef& newItem) {
    StoreChange store(bag);
    if (!store) return 0;
    const int32_t index = store->GetItemIndex(oldItem);
    if (index == CStore::NO_ITEM) return 0;
    store.Replace(index, newItem);
    return 1;
}

void CZorGame::SetItemToStore(const CResRef& store, const CResRef& item, uint16_t count, uint32_t flags) {
    const CItem piece(item, count, count, count, 0, flags);
    if (!piece.HasName()) return;
    StoreChange change(store);
    if (!change) return;
    change.Add(piece, count == 0 ? CStore::ADD_SET_STOCK | CStore::ADD_UNLIMITED : 0);
}
