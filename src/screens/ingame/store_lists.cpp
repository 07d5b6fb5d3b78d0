// The store screen's two lists: the store's stock beside the selected character's backpack, or beside a bag opened in
// the store, each row priced; which rows are selected and how many of each; and the buy and sell panel's Lua data.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/ingame/store_screen.h"
#include "ui/menu_source.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/store.h"
#include "world/script/script_file.h"

namespace {

constexpr uint32_t STORE_FLAG_BUYS_CRITICAL = 0x8000;
constexpr int32_t UNLIMITED = static_cast<int32_t>(CStore::UNLIMITED_STOCK);

int32_t PartyGold() { return static_cast<int32_t>(std::min<uint32_t>(Game().m_party.gold, INT32_MAX)); }

bool HasFlag(const CStore& store, uint32_t flag) { return (store.GetHeader().flags & flag) != 0; }

bool IsCritical(const CItem& item) { return (item.GetFlagsFile() & ItemHeader::FLAG_CRITICAL) != 0; }

void SetItemTable(LuaTable& entry, const CItem& item) {
    const LuaStackGuard guard;
    item.PushToLua();
    const LuaTable table = LuaTable::OnTop();
    entry.Set("item", table);
}

CString Label(const CItem& item, int32_t count) {
    const CString name = CTavoshEngine::FetchString(item.GetGenericName());
    return count == UNLIMITED ? FormatString("%s", name.c_str()) : FormatString("%s (%d)", name.c_str(), count);
}

}  // namespace

int16_t CScreenStore::ReputationIndex() const {
    return static_cast<int16_t>(Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER);
}

int32_t CScreenStore::BackpackSlotCount() const { return Rules().GetInventorySlotTotalCountFromType(SLOT_INVENTORY); }

int32_t CScreenStore::FreeBackpackSlots(const CGameSprite* character) const {
    if (!character) return BackpackSlotCount();
    int32_t used = 0, total = 0;
    character->GetNumInventoryPersonalSlots(used, total);
    return total - used;
}

// ---- The group list

void CScreenStore::BuildGroupRows(CGameSprite* character) {
    if (m_pBag) {
        for (int32_t entry = 0; entry < m_pBag->GetNumEntries(); ++entry) {
            auto item = std::make_unique<CItem>();
            if (!m_pBag->GetItem(entry, *item)) continue;
            CScreenStoreItem& row = m_lGroupItems.m_rows.emplace_back();
            row.m_nSlot = entry;
            row.m_nStoreCount = static_cast<int32_t>(m_pBag->GetItemNumInStock(entry));
            row.m_nMaxCount = std::min(row.m_nStoreCount, SELL_MAXNUM_STORETOBAG);
            const int32_t value =
                static_cast<int32_t>(m_pStore->GetItemSellValue(*item)) -
                static_cast<int32_t>(m_pBag->GetItemBuyValue(*item, m_nTradeCharisma, ReputationIndex()));
            row.m_nSingleValue = row.m_nValue = value;
            row.m_bEnabled = IsCritical(*item) && !IsCampaignMode()
                                 ? 0
                                 : m_pStore->IsValidSellType(*item) && m_pStore->GetItemSellValue(*item) != 0;
            row.Own(std::move(item));
        }
        return;
    }

    const CRuleTables& rules = Rules();
    const bool tradesWithBag = m_pStore->IsContainer();
    const int total = rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    for (int index = 0; index < total; ++index) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, index);
        CItem* item = character->m_equipment.GetItem(slot);
        if (!item) continue;
        const bool container = item->GetItemType() == ITEM_BAG;
        // A bag does not go into a bag.
        if (tradesWithBag && container) {
            ++m_nSkippedContainers;
            continue;
        }
        CScreenStoreItem& row = m_lGroupItems.m_rows.emplace_back();
        row.Borrow(item);
        row.m_nSlot = slot;
        row.m_nSingleValue = row.m_nValue = static_cast<int32_t>(m_pStore->GetItemSellValue(*item));
        row.m_nMaxCount = std::clamp<int32_t>(item->GetMaxStackable(), 1, SELL_MAXNUM_STORETOBAG);
        const bool mayPart =
            !IsCritical(*item) || tradesWithBag || HasFlag(*m_pStore, STORE_FLAG_BUYS_CRITICAL) || IsCampaignMode();
        if (!mayPart) {
            row.m_bEnabled = 0;
        } else if (container) {
            row.m_bEnabled = 1;
        } else if (tradesWithBag) {
            row.m_bEnabled = m_pStore->IsValidSellType(*item);
        } else {
            row.m_bEnabled = m_pStore->IsValidSellType(*item) && row.m_nValue != 0;
        }
    }
}

void CScreenStore::UpdateGroupItems() {
    if (!m_pStore) return;
    m_nSkippedContainers = 0;
    CGameSprite* character = nullptr;
    if (m_pBag) {
        m_pBag->CompressItems();
    } else {
        character = SelectedCharacter();
        if (!character) return;
    }

    std::vector<CScreenStoreItem> kept = m_lGroupItems.TakeSelected();
    BuildGroupRows(character);

    for (CScreenStoreItem& row : m_lGroupItems.m_rows) {
        const CScreenStoreItem* match = nullptr;
        for (const CScreenStoreItem& old : kept) {
            if (!m_pBag) {
                if (old.m_pItem == row.m_pItem) match = &old;
                continue;
            }
            const CItem& a = *old.m_pItem;
            const CItem& b = *row.m_pItem;
            if (a.GetResRef() == b.GetResRef() && a.m_nUsageCount1 == b.m_nUsageCount1 &&
                a.m_nUsageCount2 == b.m_nUsageCount2 && a.m_nUsageCount3 == b.m_nUsageCount3 &&
                a.m_dwFlags == b.m_dwFlags)
                match = &old;  // the last of them
        }
        if (!match) continue;
        row.m_bSelected = 1;
        row.m_nCount = std::min(match->m_nCount, row.m_nMaxCount);
        if (!m_pBag) row.m_nValue = row.m_nCount * row.m_nSingleValue;
    }
}

void CScreenStore::UpdateGroupCost() {
    m_nGroupCost = 0;
    for (const CScreenStoreItem& row : m_lGroupItems.m_rows) {
        if (row.m_bSelected) m_nGroupCost += m_pBag ? row.m_nValue * row.m_nCount : row.m_nValue;
    }
}

// ---- The store list

void CScreenStore::BuildStoreRows(CGameSprite* character) {
    const int32_t freeSlots = FreeBackpackSlots(character);
    std::vector<CScreenStoreItem> conditional;
    std::vector<CScreenStoreItem> unconditional;
    std::optional<CAIScriptFile> compiler;  // its identifier lists are read once for the whole list

    for (int32_t entry = 0; entry < m_pStore->GetNumEntries(); ++entry) {
        auto item = std::make_unique<CItem>();
        uint32_t trigger = CStoreFileItem::NO_TRIGGER;
        const int32_t before = m_pStore->GetNumEntries();
        if (!m_pStore->GetItem(entry, *item, &trigger)) {
            if (m_pStore->GetNumEntries() < before) --entry;  // perished, and dropped from the stock
            continue;
        }

        CScreenStoreItem row;
        row.m_nSlot = entry;
        row.m_nStoreCount = static_cast<int32_t>(m_pStore->GetItemNumInStock(entry));
        int32_t value = static_cast<int32_t>(m_pStore->GetItemBuyValue(*item, m_nTradeCharisma, ReputationIndex()));
        if (m_pBag) value -= static_cast<int32_t>(m_pBag->GetItemSellValue(*item));
        row.m_nSingleValue = row.m_nValue = value;

        if (m_pBag) {
            row.m_nMaxCount = std::min(row.m_nStoreCount, SELL_MAXNUM_STORETOBAG);
            row.m_bEnabled = m_pBag->IsValidSellType(*item);
        } else {
            if (m_pStore->IsContainer() && item->IsStackable()) {
                row.m_nMaxCount = std::min(row.m_nStoreCount, item->GetMaxStackable() * freeSlots);
            } else {
                const int32_t perSlot =
                    item->IsStackable() ? item->GetMaxStackable() / std::max<int32_t>(item->GetUsageCount(0), 1) : 1;
                row.m_nMaxCount = std::min(row.m_nStoreCount, freeSlots * perSlot);
            }
            row.m_bEnabled = 1;
        }

        const CString condition =
            trigger == CStoreFileItem::NO_TRIGGER ? CString() : CTavoshEngine::FetchDialogString(trigger);
        if (condition.IsEmpty()) {
            row.Own(std::move(item));
            unconditional.push_back(std::move(row));
            continue;
        }
        if (!compiler) compiler.emplace();
        compiler->ParseConditionalString(condition.View());
        CAICondition test;
        if (compiler->m_pCondition) test.Set(*compiler->m_pCondition);
        if (!test.Hold({}, character)) continue;  // the copy goes with it
        row.Own(std::move(item));
        conditional.push_back(std::move(row));
    }

    m_lStoreItems.m_rows = std::move(conditional);
    for (CScreenStoreItem& row : unconditional) m_lStoreItems.m_rows.push_back(std::move(row));
}

void CScreenStore::UpdateStoreItems() {
    if (!m_pStore) return;
    m_pStore->CompressItems();
    std::vector<CScreenStoreItem> kept = m_lStoreItems.TakeSelected();
    CGameSprite* character = SelectedCharacter();
    if (!character || m_pStore->GetNumEntries() == 0) return;  // the kept rows go with them
    BuildStoreRows(character);

    for (CScreenStoreItem& row : m_lStoreItems.m_rows) {
        for (CScreenStoreItem& old : kept) {
            if (!old.m_pItem || old.m_pItem->GetResRef() != row.m_pItem->GetResRef() ||
                old.m_nStoreCount != row.m_nStoreCount)
                continue;
            row.m_bSelected = 1;
            row.m_nCount = std::max(1, std::min(old.m_nCount, row.m_nMaxCount));
            row.m_nValue = old.m_nValue;
            old.Dispose();
            old.m_pItem = nullptr;  // used up
            break;
        }
    }
}

void CScreenStore::UpdateStoreCost() {
    m_nStoreCost = 0;
    for (const CScreenStoreItem& row : m_lStoreItems.m_rows) {
        if (row.m_bSelected) m_nStoreCost += row.m_nValue;
    }
}

// ---- Selection and amounts

namespace {

void Select(CScreenStoreItem* row, int32_t selected) {
    if (!row) return;
    row->m_bSelected = selected;
    if (selected) return;
    row->m_nCount = 1;
    row->m_nValue = row->m_nSingleValue;
}

void SetCount(CScreenStoreItem* row, uint32_t count) {
    if (!row) return;
    row->m_nCount = static_cast<int32_t>(std::min<uint32_t>(count, static_cast<uint32_t>(row->m_nMaxCount)));
    row->m_nValue = row->m_nCount * row->m_nSingleValue;
}

}  // namespace

void CScreenStore::SelectStoreItem(int32_t index, int32_t selected) {
    Select(m_lStoreItems.At(index), selected);
    UpdateStoreCost();
    UpdateBuySellPanel();
}

void CScreenStore::SelectGroupItem(int32_t index, int32_t selected) {
    Select(m_lGroupItems.At(index), selected);
    UpdateGroupCost();
    UpdateBuySellPanel();
}

void CScreenStore::SetStoreItemCount(int32_t index, uint32_t count) {
    SetCount(m_lStoreItems.At(index), count);
    UpdateBuySellPanel();
}

void CScreenStore::SetGroupItemCount(int32_t index, uint32_t count) {
    SetCount(m_lGroupItems.At(index), count);
    UpdateBuySellPanel();
}

void CScreenStore::DestroyStoreItems(bool now) { m_lStoreItems.Clear(now || !HasGameObject()); }

void CScreenStore::DestroyGroupItems(bool now) { m_lGroupItems.Clear(now || !HasGameObject()); }

// ---- The panel's Lua data

void CScreenStore::UpdateEncumbranceDisplay() {
    LuaTable store = LuaTable::OnTop();
    int32_t carried = 0, most = 0, used = 0, total = 0;
    if (m_pBag) {
        used = m_pBag->GetNumItems();
        total = m_pBag->GetHeader().capacity != 0 ? m_pBag->GetHeader().capacity : INT32_MAX;
    } else if (const CGameSprite* character = SelectedCharacter()) {
        carried = static_cast<int32_t>(std::min<uint32_t>(character->GetCarriedWeight(), INT32_MAX));
        most = character->GetMaxEncumbrance();
        character->GetNumInventoryPersonalSlots(used, total);
    }
    store.Set("currentEncumbrance", carried).Set("maxEncumbrance", most);
    store.Set("currentVolume", used).Set("maxVolume", total);
}

void CScreenStore::FillStoreRows(bool usable, bool buying) {
    LuaTable store = LuaTable::OnTop();
    LuaTable items = store.NewTable("storeItems");
    const int32_t gold = PartyGold();
    for (const CScreenStoreItem& row : m_lStoreItems.m_rows) {
        LuaTable entry = items.AppendTable();
        if (!usable) continue;
        const CItem& item = *row.m_pItem;
        SetItemTable(entry, item);
        entry.Set("stackSize", item.IsStackable() ? item.GetUsageCount(0) : 0);
        entry.Set("count", row.m_nStoreCount);
        entry.Set("amountSelected", row.m_nCount >= 2 ? row.m_nCount : 0);
        entry.Set("maxCount", row.m_nMaxCount);
        entry.Set("value", row.m_nSingleValue);
        entry.Set("label", Label(item, row.m_nStoreCount).View());
        entry.Set("highlight", row.m_bSelected);
        const bool affordable = gold >= m_nStoreCost && gold - m_nStoreCost >= row.m_nValue;
        const bool valid = row.m_bEnabled && buying && affordable && (!m_pBag || m_pBag->IsValidSellType(item));
        entry.Set("valid", valid ? 1 : 0);
    }
}

void CScreenStore::FillGroupRows(bool usable, bool selling) {
    LuaTable store = LuaTable::OnTop();
    LuaTable items = store.NewTable("groupItems");
    for (const CScreenStoreItem& row : m_lGroupItems.m_rows) {
        LuaTable entry = items.AppendTable();
        if (!usable) continue;
        const CItem& item = *row.m_pItem;
        SetItemTable(entry, item);
        entry.Set("value", m_pBag ? row.m_nValue * row.m_nCount : row.m_nValue);
        if (m_pBag) {
            entry.Set("numInStock", row.m_nStoreCount).Set("label", Label(item, row.m_nStoreCount).View());
        } else if (item.IsStackable()) {
            entry.Set("numInStock", item.GetUsageCount(0)).Set("label", Label(item, item.GetUsageCount(0)).View());
        } else {
            entry.Set("label", Label(item, UNLIMITED).View());
        }
        entry.Set("highlight", row.m_bSelected);
        entry.Set("valid", row.m_bEnabled && selling ? 1 : 0);
        if (row.m_nCount >= 2) entry.Set("count", row.m_nCount);
    }
}

void CScreenStore::UpdateBuySellPanel() {
    if (!m_pStore) return;
    UpdateStoreItems();
    UpdateGroupItems();
    UpdateStoreCost();
    UpdateGroupCost();

    const bool usable = IsSelectedUsable();
    {
        const LuaStackGuard guard;
        LuaTable store = LuaTable::OpenGlobal("store");
        UpdateEncumbranceDisplay();
        FillStoreRows(usable, usable && HasFlag(*m_pStore, StoreHeader::FLAG_BUYING));
        FillGroupRows(usable, usable && HasFlag(*m_pStore, StoreHeader::FLAG_SELLING));
    }
    uiUpdateItemListGlobal("STORE_BUYSELL", "storeGroupItemsVar");
}
