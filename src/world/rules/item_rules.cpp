// What a character who starts at a high level carries, and the tables that are looked up by an item's name.
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int COLUMN_FOR_ANY_CLASS = 53;

struct Place {
    EquipmentSlotTypes type = SLOT_INVENTORY;
    int32_t index = 0;
};
constexpr Place BACKPACK;

// By row; further rows go into the backpack.
constexpr Place START_PLACES[] = {
    {SLOT_ARMOR},         {SLOT_SHIELD},        {SLOT_HELMET},    BACKPACK,         {SLOT_RING},
    {SLOT_RING, 1},       {SLOT_CLOAK},         {SLOT_BOOTS},     {SLOT_AMULET},    {SLOT_GAUNTLETS},
    {SLOT_BELT},          {SLOT_QUIVER},        {SLOT_QUIVER, 1}, {SLOT_QUIVER, 2}, {SLOT_QUICK_ITEM},
    {SLOT_QUICK_ITEM, 1}, {SLOT_QUICK_ITEM, 2}, BACKPACK,         BACKPACK,         {SLOT_WEAPON},
};

// From "NAME" or "NAME,count".
CCreatureFileItem ParseStartItem(const CString& cell) {
    const int comma = cell.Find(',');
    const CString count = comma < 0 ? CString() : cell.Mid(comma + 1);
    return {.m_itemId = comma < 0 ? cell : cell.Left(comma),
            .m_usageCount = {static_cast<uint16_t>(count.IsEmpty() ? 1 : ParseInt(count))},
            .m_flags = CItem::FLAG_IDENTIFIED};
}

// Takes the item if it fits.
bool PutOn(CGameSprite& creature, int32_t slot, std::unique_ptr<CItem>& item) {
    if (slot == NO_SLOT || creature.m_equipment.GetItem(slot)) return false;
    const int16_t portrait = Game().GetCharacterPortraitNum(creature.GetId());
    uint32_t refusal = 0;
    return Game().CheckItemSlot(portrait, slot, *item, refusal, &creature) &&
           Game().SwapItemPersonal(portrait, slot, item, refusal, CZorGame::WHOLE_STACK, 0, &creature);
}

void ReadyWeapon(CGameSprite& creature, int32_t slot) {
    creature.SelectWeaponAbility(slot, 0, true, true);
    const std::vector<CButtonData> usages = creature.GetItemUsages(slot, Item_ability_st::USAGE_WEAPON, 0);
    if (!usages.empty()) creature.m_quickButtons.quickWeapons[0] = usages.front();
}

}  // namespace

std::vector<StartItem> CRuleTables::GetStartEquipment(const CGameSprite& creature, bool anyClass) const {
    const C2DArray& table = Table(START_EQUIPMENT25);
    const int column =
        anyClass ? COLUMN_FOR_ANY_CLASS
                 : GetProficiencyClassIndex(ClassesOf(creature.GetAIType()).active, creature.m_baseStats.GetKit());

    std::vector<StartItem> items;
    for (int row = 0; row < table.GetHeight(); ++row) {
        const CString& cell = table.GetAt(column, row);
        const CCreatureFileItem item = ParseStartItem(cell);
        if (cell == table.GetDefault() || !dimmResourceExists(item.m_itemId, RES_ITM)) continue;

        const auto [type, index] = IsIndexOf(START_PLACES, row) ? START_PLACES[row] : BACKPACK;
        items.push_back(
            {item, type == SLOT_INVENTORY ? NO_SLOT : GetInventorySlotEquipmentOffsetFromType(type, index)});
    }
    return items;
}

void CRuleTables::Add25StartEquipment(CGameSprite& creature, bool anyClass) const {
    for (const auto& [record, slot] : GetStartEquipment(creature, anyClass)) {
        auto item = std::make_unique<CItem>(record);
        if (!PutOn(creature, slot, item)) {
            creature.PlaceItem(item, false, true, 1, true);
        } else if (slot == GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0)) {
            ReadyWeapon(creature, slot);
        }
    }
}

uint32_t CRuleTables::GetItemAbilityDescription(const CResRef& item, int ability) const {
    return Table(TOOLTIPS).GetAtLong(std::to_string(ability + 1), item.View());
}

int CRuleTables::IsItemExclusive(const CItem* item) const {
    return item ? Table(EXCLUSIVE_ITEMS).GetAtLong(VALUE, item->GetResRef().View()) : 0;
}

int CRuleTables::GetSpecialItemPriority(const CResRef& item, uint32_t mask) const {
    const C2DArray& table = Table(SPECIAL_ITEMS);
    const int row = table.FindRow(item.View());
    return row == C2DArray::NOT_FOUND || (mask & table.GetAtLong(0, row)) ? row : 0;
}
