// Buying and selling: the two actions that move the selected rows of the store screen's lists across for gold, and
// what the other players hear of it.
#include <algorithm>

#include "foundation/lua.h"
#include "net/messages/store_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/ingame/store_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/store.h"
#include "world/script/script.h"
#include "world/script/script_file.h"

namespace {

constexpr uint32_t STRREF_NOT_ENOUGH_GOLD = 0xF00000 + 867;
constexpr uint32_t STRREF_STOLEN_GOODS = 0xF00000 + 897;
constexpr const char* SOUND_SOLD = "ACT_03D";
constexpr uint32_t STORE_FLAG_BUYS_STOLEN = 0x1000;

CGameSprite* Member(int16_t portrait) { return FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }

int32_t PartyGold() { return static_cast<int32_t>(std::min<uint32_t>(Game().m_party.gold, INT32_MAX)); }

bool HasFlag(const CStore& store, uint32_t flag) { return (store.GetHeader().flags & flag) != 0; }

int32_t Stacks(int32_t pieces, int32_t stackSize) { return (pieces + stackSize - 1) / std::max(stackSize, 1); }

// The pieces of a row's item that one unit of its count brings.
int32_t Pieces(const CItem& item) { return item.IsStackable() ? item.GetUsageCount(0) : 1; }

// Whether the character's pack holds a stack that one more unit of the item fits on, and where.
int16_t FittingStack(const CGameSprite& character, const CItem& item) {
    const CRuleTables& rules = Rules();
    const int total = rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    for (int index = 0; index < total; ++index) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index);
        const CItem* held = character.m_equipment.GetItem(slot);
        if (held && held->GetResRef() == item.GetResRef() &&
            held->GetUsageCount(0) + item.GetUsageCount(0) <= item.GetMaxStackable())
            return static_cast<int16_t>(slot);
    }
    return -1;
}

// A row that may not take part, such as an item that the store will not have, stays where it is even when it is
// selected: traded, it would hand a store an item that it does not take, a critical one among them.
bool IsTraded(const CScreenStoreItem& row) { return row.m_bSelected && row.m_bEnabled; }

}  // namespace

// ---- Buying

bool CScreenStore::IsBuyItemButtonClickable() {
    if (!m_pStore || !HasFlag(*m_pStore, StoreHeader::FLAG_BUYING)) return false;
    if (m_pBag && !HasFlag(*m_pBag, StoreHeader::FLAG_SELLING)) return false;
    if (m_lStoreItems.m_rows.empty()) return false;

    const CGameSprite* character = SelectedCharacter();
    int32_t needed = 0;
    bool fitsOnStack = false;
    for (const CScreenStoreItem& row : m_lStoreItems.m_rows) {
        if (!IsTraded(row)) continue;
        const CItem& item = *row.m_pItem;
        if (m_pBag) {
            needed += item.IsStackable() ? row.m_nCount * item.GetUsageCount(0) : row.m_nCount;
        } else if (!item.IsStackable()) {
            needed += row.m_nCount;
        } else if (!m_pStore->IsContainer() && character && FittingStack(*character, item) >= 0) {
            fitsOnStack = true;
        } else {
            needed += Stacks(row.m_nCount, item.GetMaxStackable());
        }
    }
    if (needed == 0 && !fitsOnStack) return false;
    if (m_pBag) {
        const uint16_t capacity = m_pBag->GetHeader().capacity;
        return capacity == 0 || int64_t{m_pBag->GetNumItems()} + needed <= capacity;
    }
    return BackpackSlotCount() >= needed + m_lGroupItems.Size() + m_nSkippedContainers;
}

int16_t CScreenStore::SlotForPurchase(int16_t portrait, const CItem& item) const {
    // A unit that stacks joins a stack of its kind before it takes a slot of its own: an empty slot first would lay
    // one purchase out as a pack full of single pieces, far past the room that the buy test counted for it.
    if (item.IsStackable()) {
        if (const CGameSprite* character = Member(portrait)) {
            const int16_t stack = FittingStack(*character, item);
            if (stack >= 0) return stack;
        }
    }
    return Game().FindEmptyItemPersonalInventory(portrait);
}

void CScreenStore::OnBuyItemButtonClick() {
    if (!IsSelectedUsable() || !IsBuyItemButtonClickable()) return;
    const int32_t gold = PartyGold();
    if (m_nStoreCost > gold) {
        LuaCall("popupInfo", STRREF_NOT_ENOUGH_GOLD);
        return;
    }

    const auto portrait = static_cast<int16_t>(m_nSelectedCharacter);
    int32_t remaining = gold;
    int32_t firstRow = -1;
    int32_t firstSlot = -1;
    const CItem* firstItem = nullptr;
    std::unique_ptr<CItem> firstItemCopy;  // the bag takes the item itself, so its sound plays from a copy
    for (int32_t index = 0; index < m_lStoreItems.Size(); ++index) {
        CScreenStoreItem& row = m_lStoreItems.m_rows[static_cast<size_t>(index)];
        if (!IsTraded(row) || row.m_nSingleValue > remaining || row.m_nCount == 0) continue;
        for (int32_t unit = 0; unit < row.m_nCount; ++unit) {
            auto item = std::make_unique<CItem>();
            if (!m_pStore->GetItem(row.m_nSlot, *item)) break;  // sold out
            if (m_pBag) {
                if (!m_pStore->RemoveItem(row.m_nSlot, false)) {
                    Game().AddDisposableItem(std::move(item));
                    continue;
                }
                SendStoreRemove(*m_pStore, row.m_nSlot, false);
                m_pBag->AddItem(*item);
                SendStoreAdd(*m_pBag, *item);
                remaining -= row.m_nSingleValue;
                row.m_bSelected = 0;
                if (firstRow < 0) {
                    firstRow = index;
                    firstItemCopy = std::make_unique<CItem>(*item);
                    firstItem = firstItemCopy.get();
                }
                continue;
            }
            const int16_t slot = SlotForPurchase(portrait, *item);
            if (slot < 0) continue;
            if (!m_pStore->RemoveItem(row.m_nSlot, false)) {
                Game().AddDisposableItem(std::move(item));
                continue;
            }
            uint32_t reason = 0;
            std::unique_ptr<CItem> hand = std::move(item);
            const CItem bought = *hand;
            if (!Game().SwapItemPersonalInventory(portrait, hand, slot, reason, CZorGame::WHOLE_STACK, 0, true)) {
                m_pStore->AddItem(bought);
                if (hand) Game().AddDisposableItem(std::move(hand));
                continue;
            }
            // What the slot gave back, were it anything, is no longer anybody's.
            if (hand) Game().AddDisposableItem(std::move(hand));
            SendStoreRemove(*m_pStore, row.m_nSlot, true);
            remaining -= row.m_nSingleValue;
            row.m_bSelected = 0;
            if (firstRow < 0) {
                firstRow = index;
                firstSlot = slot;
                firstItemCopy = std::make_unique<CItem>(bought);
                firstItem = firstItemCopy.get();
            }
        }
    }
    Game().AddPartyGold(remaining - gold);

    if (firstRow >= 0) m_lStoreItems.ScrollTo(m_nTopStoreItem, firstRow, STORE_SLOTS);
    if (firstSlot >= 0) {
        const auto shown = std::ranges::find(m_lGroupItems.m_rows, firstSlot, &CScreenStoreItem::m_nSlot);
        m_lGroupItems.ScrollTo(m_nTopGroupItem, static_cast<int32_t>(shown - m_lGroupItems.m_rows.begin()),
                               GROUP_SLOTS);
    }
    if (firstItem) CScreenInventory::PlaySwapSound(firstItem, nullptr);
    UpdateBuySellPanel();
}

// ---- Selling

bool CScreenStore::IsSellItemButtonClickable() {
    if (!m_pStore || !HasFlag(*m_pStore, StoreHeader::FLAG_SELLING)) return false;
    if (m_pBag && !HasFlag(*m_pBag, StoreHeader::FLAG_BUYING)) return false;
    if (m_lGroupItems.m_rows.empty()) return false;
    int32_t needed = 0;
    for (const CScreenStoreItem& row : m_lGroupItems.m_rows) {
        if (IsTraded(row)) needed += row.m_pItem->IsStackable() ? row.m_nCount * Pieces(*row.m_pItem) : row.m_nCount;
    }
    if (needed == 0) return false;
    const uint16_t capacity = m_pStore->GetHeader().capacity;
    return capacity == 0 || int64_t{m_pStore->GetNumItems()} + needed <= capacity;
}

void CScreenStore::OnSellItemButtonClick() {
    if (!IsSelectedUsable() || !IsSellItemButtonClickable()) return;
    const int32_t gold = PartyGold();
    if (gold < -m_nGroupCost) {
        LuaCall("popupInfo", STRREF_NOT_ENOUGH_GOLD);
        return;
    }

    const auto portrait = static_cast<int16_t>(m_nSelectedCharacter);
    const bool buysStolen = HasFlag(*m_pStore, STORE_FLAG_BUYS_STOLEN);
    int32_t remaining = gold;
    int32_t firstEntry = -1;
    int32_t firstSlot = -1;
    std::unique_ptr<CItem> lastTaken;  // for the sound of a bag
    bool sold = false;
    bool refused = false;  // stolen goods end the sale, and what went before is paid
    for (CScreenStoreItem& row : m_lGroupItems.m_rows) {
        if (refused) break;
        if (!IsTraded(row) || row.m_nCount == 0) continue;
        for (int32_t unit = 0; unit < row.m_nCount && !refused; ++unit) {
            if (m_pBag) {
                CItem item;
                if (!m_pBag->GetItem(row.m_nSlot, item)) break;
                if ((item.m_dwFlags & ITEM_FLAG_STOLEN) && !buysStolen) {
                    LuaCall("popupInfo", STRREF_STOLEN_GOODS);
                    refused = true;
                    continue;
                }
                if (!m_pBag->RemoveItem(row.m_nSlot, false)) continue;
                SendStoreRemove(*m_pBag, row.m_nSlot, false);
                const int32_t entry = m_pStore->AddItem(item);
                SendStoreAdd(*m_pStore, item);
                remaining += row.m_nSingleValue;
                row.m_bSelected = 0;
                sold = true;
                if (firstEntry < 0) {
                    firstEntry = entry;
                    firstSlot = row.m_nSlot;
                }
                continue;
            }

            CItem* held = nullptr;
            uint32_t name = 0;
            CResRef icon, resRef;
            uint16_t count = 0;
            Game().InventoryInfoPersonal(portrait, static_cast<int16_t>(row.m_nSlot), held, name, icon, resRef, count);
            if (!held) continue;
            if ((held->m_dwFlags & ITEM_FLAG_STOLEN) && !buysStolen && !m_pStore->IsContainer()) {
                LuaCall("popupInfo", STRREF_STOLEN_GOODS);
                refused = true;
                continue;
            }
            std::unique_ptr<CItem> taken;
            uint32_t reason = 0;
            if (!Game().SwapItemPersonalInventory(portrait, taken, static_cast<int16_t>(row.m_nSlot), reason) || !taken)
                continue;
            // One piece of a stack at a time: the rest goes back into its slot.
            CItem piece(*taken);
            const bool rest = taken->IsStackable() && taken->GetUsageCount(0) >= 2;
            if (rest) piece.SetUsageCount(0, 1);
            // The others hear of the piece that the store takes: told of the stack as it was taken, their copy would
            // gain all of it for every piece sold.
            SendStoreAdd(*m_pStore, piece);
            const int32_t entry = m_pStore->AddItem(piece);
            row.m_bSelected = 0;
            if (rest) {
                taken->SetUsageCount(0, static_cast<uint16_t>(taken->GetUsageCount(0) - 1));
                Game().SwapItemPersonalInventory(portrait, taken, static_cast<int16_t>(row.m_nSlot), reason,
                                                 CZorGame::WHOLE_STACK, 0, false);
                if (taken) Game().PanicRescueItem(std::move(taken), Game().GetCharacterId(portrait));
            } else {
                if (lastTaken) Game().AddDisposableItem(std::move(lastTaken));
                lastTaken = std::move(taken);
            }
            remaining += row.m_nSingleValue;
            sold = true;
            if (firstEntry < 0) {
                firstEntry = entry;
                firstSlot = row.m_nSlot;
            }
        }
    }
    Game().AddPartyGold(remaining - gold);

    if (firstEntry >= 0) {
        m_lStoreItems.ScrollTo(m_nTopStoreItem, firstEntry, STORE_SLOTS);
        const auto shown = std::ranges::find(m_lGroupItems.m_rows, firstSlot, &CScreenStoreItem::m_nSlot);
        m_lGroupItems.ScrollTo(m_nTopGroupItem, static_cast<int32_t>(shown - m_lGroupItems.m_rows.begin()),
                               GROUP_SLOTS);
    }
    if (sold) {
        if (m_pStore->IsContainer()) {
            CScreenInventory::PlaySwapSound(lastTaken.get(), nullptr);
        } else {
            PlayGUISound(SOUND_SOLD);
        }
    }
    if (lastTaken) Game().AddDisposableItem(std::move(lastTaken));
    UpdateBuySellPanel();
}

// ---- What the other players hear of it

void CScreenStore::SendStoreAdd(const CStore& store, const CItem& item) const {
    if (!InSession()) return;
    PostMessage(CMessageStoreAddItem(store.GetResRef(), item.GetItemFile(), 0, NO_OBJECT, NO_OBJECT));
    if (IsSessionHost()) {
        if (CStore* held = Game().GetServerStore(store.GetResRef())) held->AddItem(item);
    } else {
        CStore::InvalidateStore(store.GetResRef());
    }
}

void CScreenStore::SendStoreRemove(const CStore& store, int32_t entry, bool intoBackpack) const {
    if (!InSession()) return;
    const CResRef item = store.GetItemId(entry);
    const CStoreFileItem* record = store.GetPointerToItem(entry);
    const uint32_t flags = record ? record->m_flags : 0;
    // The others read this field as the removal mode, and an identified piece's flags would have them empty the whole
    // entry: one piece went, so the mode is 0.
    PostMessage(CMessageStoreRemoveItem(store.GetResRef(), item, 0, NO_OBJECT, NO_OBJECT));
    if (!IsSessionHost()) {
        CStore::InvalidateStore(store.GetResRef());
        return;
    }
    CStore* held = Game().GetServerStore(store.GetResRef());
    if (!held) return;
    const int32_t index =
        intoBackpack ? held->GetItemIndex(item, (flags & CItem::FLAG_IDENTIFIED) != 0) : held->GetItemIndex(item);
    if (index == CStore::NO_ITEM) return;
    held->RemoveItem(index, false);
    if (intoBackpack) held->CompressItems();
}
