// What a container holds.
#include <algorithm>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/messages/item_messages.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"

namespace {

constexpr uint32_t MAX_GOLD_STACK = 50000;
constexpr uint32_t ITEM_FLAG_UNDROPPABLE = 0x8;
constexpr uint8_t WHOLE_TOOLBAR = 255;

// An item record whose name begins so names a table of items.
constexpr std::string_view TREASURE_TABLE_PREFIX = "T2";

CCreatureFileItem ItemInRow(const C2DArray& table, int row) {
    const auto word = [&](int column) { return static_cast<uint16_t>(table.GetAtLong(column, row)); };
    return {CResRef(table.GetAt(0, row)),
            word(4),
            {word(1), word(2), word(3)},
            static_cast<uint32_t>(table.GetAtLong(5, row))};
}

// Here a wear that is still a number of days, and no hour of the clock, is over already.
bool IsWornOut(const CItem& item) {
    return (item.m_nWear > 0 && item.m_nWear <= UINT8_MAX) || CItem::HasExpired(item.m_nWear);
}

bool CanBeTaken(const CItem& item) {
    return (item.GetFlagsFile() & ItemHeader::FLAG_MOVABLE) != 0 && (item.m_dwFlags & ITEM_FLAG_UNDROPPABLE) == 0;
}

bool IsTaken(int32_t kind, int slotType) {
    switch (kind) {
        case CGameContainer::TAKE_PACK: return slotType == SLOT_INVENTORY;
        case CGameContainer::TAKE_EQUIPPED: return slotType != SLOT_INVENTORY;
        case CGameContainer::TAKE_WEAPONS: return slotType == SLOT_SHIELD || slotType == SLOT_WEAPON;
        case CGameContainer::TAKE_QUICK_ITEMS: return slotType == SLOT_QUICK_ITEM;
        default: return true;
    }
}

}  // namespace

bool CGameContainer::LoadItems(std::span<const CCreatureFileItem> records) {
    bool changed = false;
    for (const CCreatureFileItem& record : records) {
        if (EqualsNoCase(record.m_itemId.View().substr(0, 2), TREASURE_TABLE_PREFIX)) {
            const C2DArray table(record.m_itemId);
            for (int row = 0; row < table.GetHeight(); ++row)
                m_items.push_back(std::make_unique<CItem>(ItemInRow(table, row)));
        } else {
            changed |= m_items.emplace_back(std::make_unique<CItem>(record))->GetResRef() != record.m_itemId;
        }
    }
    return changed;
}

CItem* CGameContainer::GetItem(int16_t slot) {
    CItem* item = IsIndexOf(m_items, slot) ? m_items[slot].get() : nullptr;
    if (!item || !IsWornOut(*item)) return item;
    if (const CResRef usedUp = item->GetUsedUpItemId(); usedUp.IsValid()) {
        item->SetResRef(usedUp);
        item->m_nWear = 0;
        return item;
    }
    Game().AddDisposableItem(std::move(m_items[slot]));
    m_items.erase(m_items.begin() + slot);
    return nullptr;
}

void CGameContainer::SetItem(int16_t slot, std::unique_ptr<CItem> item) {
    if (IsIndexOf(m_items, slot)) {
        if (auto old = std::exchange(m_items[slot], std::move(item))) Game().AddDisposableItem(std::move(old));
    } else if (item) {
        m_items.push_back(std::move(item));
    }
    if (Game().m_pointer.containerId == m_nId) RefreshRenderPile();
    ReportChange(slot);
}

std::unique_ptr<CItem> CGameContainer::TakeItem(int16_t slot) {
    if (!IsIndexOf(m_items, slot) || !m_items[slot]) return nullptr;
    std::unique_ptr<CItem> item = std::move(m_items[slot]);
    if (Game().m_pointer.containerId == m_nId) RefreshRenderPile();
    ReportChange(slot);
    return item;
}

void CGameContainer::ReplaceItems(std::vector<std::unique_ptr<CItem>> slots) {
    for (auto& old : std::exchange(m_items, std::move(slots))) {
        if (old) Game().AddDisposableItem(std::move(old));
    }
    RefreshRenderPile();
    if (CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine()) screen->UpdateContainerStatus(m_nId, -1);
}

void CGameContainer::CompressContainer() {
    if (!IsControlledHere()) return;
    std::erase(m_items, nullptr);
    RefreshRenderPile();
    ReportChange(-1);
}

void CGameContainer::ReportChange(int16_t slot) const {
    if (CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine()) screen->UpdateContainerStatus(m_nId, slot);
    if (InSession() && IsControlledHere()) PostMessage(CMessageContainerItems(this, m_nId, m_nId));
}

void CGameContainer::PlaceItemInBlankSlot(std::unique_ptr<CItem> item, bool compress, int16_t slot, bool viaMessage) {
    if (!item) return;
    if (viaMessage) {
        PostMessage(CMessageContainerAddItem(item->GetItemFile(), slot, compress, m_nId, m_nId));
        Game().AddDisposableItem(std::move(item));
    } else {
        m_items.push_back(std::move(item));
        m_bRebuildRequested = true;
    }
}

// ---- Questions

int CGameContainer::GetNumTrueItems() const {
    return static_cast<int>(std::ranges::count_if(m_items, [](const auto& item) { return item != nullptr; }));
}

int CGameContainer::FindItemSlot(const CResRef& name) const {
    const auto* slot = FindIf(m_items, [&](const auto& item) { return item && item->GetResRef() == name; });
    return slot ? static_cast<int>(slot - m_items.data()) : -1;
}

bool CGameContainer::HasItemWithFlag(uint32_t flags, bool skipCritical) const {
    return std::ranges::any_of(m_items, [&](const auto& item) {
        return item && (item->GetFlagsFile() & flags) == flags &&
               !(skipCritical && (item->GetFlagsFile() & ItemHeader::FLAG_CRITICAL));
    });
}

bool CGameContainer::HasItemType(uint16_t type) const {
    return std::ranges::any_of(m_items, [&](const auto& item) { return item && item->GetItemType() == type; });
}

int32_t CGameContainer::CountItem(const CResRef& name) const {
    int32_t count = 0;
    for (const auto& item : m_items) {
        if (item && item->GetResRef() == name) count += item->GetMaxStackable() < 2 ? 1 : item->GetUsageCount(0);
    }
    return count;
}

// ---- Gold, and what creatures carry

uint32_t CGameContainer::TakeAllGold() {
    uint32_t gold = 0;
    for (auto& item : m_items) {
        if (!item || item->GetResRef() != CITEM_RANDOM_GOLD_RESREF) continue;
        gold += item->GetUsageCount(0);
        Game().AddDisposableItem(std::move(item));
    }
    RefreshRenderPile();
    return gold;
}

void CGameContainer::PlaceAllGold(uint32_t amount) {
    while (amount > 0) {
        const auto stack = static_cast<uint16_t>(std::min(amount, MAX_GOLD_STACK));
        const CCreatureFileItem gold = {.m_itemId = CITEM_RANDOM_GOLD_RESREF, .m_usageCount = {stack, 0, 0}};
        PostMessage(CMessageContainerAddItem(gold, NEW_SLOT, true, m_nId, m_nId));
        amount -= stack;
    }
}

void CGameContainer::TakeCreatureItems(CGameSprite& creature, int32_t kind) {
    const bool knownKind = kind >= TAKE_ALL && kind <= TAKE_QUICK_ITEMS;
    for (const auto [slot, slotType, item] : creature.GetCarriedItems()) {
        if (slotType == SLOT_FIST || !CanBeTaken(*item)) continue;
        // A kind it does not know takes nothing; it ends at the first item that could have been taken.
        if (!knownKind) return;
        if (!IsTaken(kind, slotType)) continue;
        creature.ResetQuickButton(slot);
        if (!IsSessionClient())
            PostMessage(CMessageContainerAddItem(item->GetItemFile(), NEW_SLOT, true, m_nId, m_nId));
        PostMessage(CMessageRemoveItem(slot, m_nId, creature.GetId()));
    }
    creature.UpdateToolbar(WHOLE_TOOLBAR);
}
