// What a store deals in, and at what price.
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/store.h"

namespace {

constexpr int16_t AVERAGE_REPUTATION = 10;
constexpr uint16_t KEEP_THEIR_VALUE[] = {ITEM_AMULET, ITEM_RING, ITEM_GEM};

// One merchant of engine mode 3 collects one thing only.
constexpr CResRef COLLECTOR = "RADADUD";
constexpr CResRef COLLECTED_ITEM = "TAIL";

enum class Recharging { CountsAsFull, CountsAsItIs };

// The base value, less the share of the charges that are spent.
uint32_t ValueByCharges(const CItem& item, Recharging recharging) {
    uint32_t total = 0;
    uint32_t left = 0;
    for (int ability = 0; ability < CItem::USAGE_COUNTS; ++ability) {
        const uint16_t most = item.GetMaxUsageCount(ability);
        if (most == 0) continue;
        const bool recharges = (item.GetAbility(ability)->flags & Item_ability_st::FLAG_RECHARGES) != 0;
        total += most;
        left += recharges && recharging == Recharging::CountsAsFull ? most : item.GetUsageCount(ability);
    }
    return total == 0 ? item.GetBaseValue() : item.GetBaseValue() * left / total;
}

}  // namespace

void CRuleTables::AdjustStoreMarkup(uint8_t charisma, int16_t reputation, uint32_t& markup) const {
    const auto forReputation = static_cast<uint32_t>(Table(REPUTATION_STORE_MOD).GetAtLong(reputation - 1, 0));
    const auto forCharisma = static_cast<uint32_t>(Table(CHARISMA_STORE_MOD).GetAtLong(charisma - 1, 0));
    markup = (forCharisma + forReputation) * markup / 100;
}

uint32_t CStore::PriceAt(uint32_t value, uint32_t markup) const {
    return std::max<uint32_t>(value * markup / 100, IsContainer() ? 0 : 1);
}

// The more the store has of a thing, the less it pays for another.
uint32_t CStore::GetBuyMarkup(const CItem& item) const {
    const StoreHeader& header = GetHeader();
    if (Contains(KEEP_THEIR_VALUE, item.GetItemType())) return header.buyMarkup;

    const uint32_t floor = std::min(header.buyMarkup, MINIMUM_MARKDOWN);
    uint32_t pieces = 0;
    for (const CStoreFileItem& entry : m_data.items) {
        if (entry.m_itemId != item.GetResRef()) continue;
        if (entry.IsUnlimited()) return floor;
        pieces += entry.m_stock * (item.IsStackable() ? entry.GetPackSize() : 1);
    }
    const uint64_t drop = uint64_t{pieces} * header.depreciation;
    return drop < header.buyMarkup - floor ? header.buyMarkup - static_cast<uint32_t>(drop) : floor;
}

uint32_t CStore::GetItemSellValue(const CItem& item) const {
    if (!item.HasName()) return 0;
    if (!item.IsIdentified()) return std::min<uint32_t>(GetHeader().buyMarkup, 1);
    if (item.GetBaseValue() == 0) return 0;
    return PriceAt(ValueByCharges(item, Recharging::CountsAsFull), GetBuyMarkup(item));
}

uint32_t CStore::GetItemBuyValue(const CItem& item, uint8_t charisma, int16_t reputation) const {
    if (!item.HasName()) return 0;
    if (GetHeader().flags & StoreHeader::FLAG_IGNORES_REPUTATION) reputation = AVERAGE_REPUTATION;

    uint32_t markup = GetHeader().sellMarkup;
    Rules().AdjustStoreMarkup(charisma, reputation, markup);
    const uint32_t pieces = item.IsStackable() ? item.GetUsageCount(0) : 1;
    return PriceAt(ValueByCharges(item, Recharging::CountsAsItIs) * pieces, markup);
}

bool CStore::IsValidSellType(const CItem& item) const {
    if (!item.HasName() || (IsContainer() && item.GetItemType() == ITEM_BAG)) return false;
    if (m_resRef == COLLECTOR) return item.GetResRef() == COLLECTED_ITEM;
    return Contains(m_data.boughtTypes, item.GetItemType());
}

bool CStore::IsValidIdentifyType(const CItem& item) const {
    if (!item.HasName() || item.IsIdentified() || item.GetLoreValue() > GetHeader().lore) return false;
    return (GetHeader().flags & StoreHeader::FLAG_IDENTIFIES_ANY_TYPE) ||
           Contains(m_data.boughtTypes, item.GetItemType());
}
