// The equipment as a creature file keeps it: a slot table in save order, item records and the weapon in hand.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "res/2da.h"
#include "screens/ingame/inventory_screen.h"
#include "world/creature/equipment/slots.h"
#include "world/creature/sprite.h"
#include "world/rules/item.h"

namespace {

// Each of the campaign's companions fights with a weapon of its own in place of the fist.
constexpr std::array<const char*, COstravelle::CHARACTER_COUNT> CAMPAIGN_FISTS = {
    "FIST", "ROVOVDAG", "VUZARFI", "ZEZTOUCH", "DEDEXBOW", "JUDGMENT", "ZODBITE", "RORUVI"};
// Of slot types 11 to 13, an item whose name begins so stands for the items of the table of that name.
constexpr std::string_view TREASURE_PREFIX = "T2";
// Save positions of slot types; the layout says which type has which.
constexpr int32_t SAVE_POSITIONS = SLOT_ALL;
constexpr uint16_t EMPTY = CCreatureFileEquipment::EMPTY;

COstravelle::CharacterId CampaignCharacter(const CGameSprite& creature) {
    return COstravelle::OVGetCharacterIDFromScriptName(creature.GetAIType().m_sName.View());
}

CResRef NaturalWeapon(const CGameSprite& creature) {
    if (!IsCampaignMode()) return CResRef("FIST");
    const COstravelle::CharacterId id = CampaignCharacter(creature);
    return CResRef(id > COstravelle::CHARACTER_NONE ? CAMPAIGN_FISTS[id] : CAMPAIGN_FISTS[0]);
}

std::unique_ptr<CItem> MakeItem(const CCreatureFileItem& record) {
    auto item = std::make_unique<CItem>(record);
    return item->HasName() ? std::move(item) : nullptr;
}

bool IsTreasurePlaceholder(const CCreatureFileItem& record) {
    const std::string_view name = record.m_itemId.View();
    return name.size() >= TREASURE_PREFIX.size() && CompareNoCase(name.substr(0, 2), TREASURE_PREFIX) == 0;
}

// The items that a treasure table lists, one a row; nothing when there is no such table.
std::optional<std::vector<std::unique_ptr<CItem>>> ExpandTreasure(const CResRef& name) {
    enum Column { COLUMN_ITEM, COLUMN_USAGE1, COLUMN_USAGE2, COLUMN_USAGE3, COLUMN_WEAR, COLUMN_FLAGS };
    const C2DArray table(name);
    if (!table.GetResRef().IsValid()) return std::nullopt;
    std::vector<std::unique_ptr<CItem>> items;
    for (int row = 0; row < table.GetHeight(); ++row) {
        const auto number = [&](int column) { return static_cast<uint16_t>(table.GetAtLong(column, row)); };
        auto item = std::make_unique<CItem>(CResRef(table.GetAt(COLUMN_ITEM, row)), number(COLUMN_USAGE1),
                                            number(COLUMN_USAGE2), number(COLUMN_USAGE3), number(COLUMN_WEAR),
                                            static_cast<uint32_t>(table.GetAtLong(COLUMN_FLAGS, row)));
        if (item->HasName()) items.push_back(std::move(item));
    }
    return items;
}

bool AnyHoldsItem(const CGameSpriteEquipment& equipment, EquipmentSlotTypes type) {
    return std::ranges::any_of(Rules().GetInventorySlots(type),
                               [&](const InventorySlot& slot) { return equipment.GetItem(slot.offset); });
}

bool IsLauncher(const CItem* item) {
    const Item_ability_st* first = item ? item->GetAbility(0) : nullptr;
    return first && first->attackType == Item_ability_st::ATTACK_LAUNCHER;
}

}  // namespace

void CGameSpriteEquipment::Unmarshal(CCreatureFileEquipment& table, std::span<const CCreatureFileItem> items,
                                     CGameSprite* creature, bool carried) {
    m_owner = creature;
    const int32_t fist = FirstFistSlot();
    const auto putFists = [&] {
        if (creature->GetAIType().GetClass() == CAIObjectType::C_MONK) {
            creature->SetMonkAbilities();
            return;
        }
        for (const InventorySlot& slot : Rules().GetInventorySlots(SLOT_FIST)) {
            if (IsIndexOf(m_items, slot.offset))
                m_items[slot.offset] = std::make_unique<CItem>(NaturalWeapon(*creature));
        }
    };
    putFists();
    if (items.empty()) {
        m_selectedWeapon = static_cast<uint8_t>(fist);
        m_selectedAbility = 0;
        return;
    }

    if (carried) PlaceCarriedItem(items.front());

    std::vector<std::unique_ptr<CItem>> treasure;
    for (int32_t slot = 0; slot < static_cast<int32_t>(m_items.size()); ++slot) {
        const int32_t saveIndex = Rules().GetInventorySlotSaveIndexFromIndex(slot);
        if (saveIndex < 0 || saveIndex >= static_cast<int32_t>(table.slots.size())) continue;
        uint16_t& index = table.slots[saveIndex];
        if (index == EMPTY) continue;
        if (index >= items.size()) {
            index = EMPTY;
            continue;
        }
        const CCreatureFileItem& record = items[index];
        const EquipmentSlotTypes type = Rules().GetInventorySlotTypeFromIndex(slot);
        const bool stowed = type == SLOT_QUICK_ITEM || type == SLOT_INVENTORY || type == SLOT_MAGIC_WEAPON;
        if (stowed && IsTreasurePlaceholder(record)) {
            if (auto expanded = ExpandTreasure(record.m_itemId)) {
                std::ranges::move(*expanded, std::back_inserter(treasure));
                continue;
            }
        }
        m_items[slot] = MakeItem(record);
        if (!m_items[slot] || stowed || type == SLOT_QUIVER) continue;
        if (type == SLOT_WEAPON) {
            if (IsCampaignMode() && CampaignCharacter(*creature) == COstravelle::CHARACTER_VEZERI) {
                m_items[fist] = std::move(m_items[slot]);
            }
            continue;
        }
        m_items[slot]->Equip(creature, slot, false);
    }

    SelectStoredWeapon(table.selectedWeapon, table.selectedAbility);

    for (std::unique_ptr<CItem>& item : treasure) {
        for (EquipmentSlotTypes type : {SLOT_QUICK_ITEM, SLOT_INVENTORY, SLOT_MAGIC_WEAPON}) {
            const auto slots = Rules().GetInventorySlots(type);
            const auto* free = FindIf(slots, [&](const InventorySlot& each) { return !GetItem(each.offset); });
            if (free && IsIndexOf(m_items, free->offset)) {
                m_items[free->offset] = std::move(item);
                break;
            }
        }
    }

    if (!IsCampaignMode() || CampaignCharacter(*creature) != COstravelle::CHARACTER_NONE) SettleFist();
}

// In a single-player game the inventory screen takes the item back into the pointer.
void CGameSpriteEquipment::PlaceCarriedItem(const CCreatureFileItem& record) {
    std::unique_ptr<CItem> item = MakeItem(record);
    if (!item) return;
    CScreenInventory* screen = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineInventory() : nullptr;
    if (InSession() || !screen) {
        m_heldItem = std::move(item);
    } else {
        screen->SetHeldItem(std::move(item));
    }
}

// Reads the stored choice; one that names an empty slot or an ability the item lacks gives the fist.
void CGameSpriteEquipment::SelectStoredWeapon(int16_t stored, uint16_t ability) {
    const int32_t fist = FirstFistSlot();
    const bool created = AnyHoldsItem(*this, SLOT_MAGIC_WEAPON);
    int32_t candidate = NO_SLOT;
    if (stored == -1 && created) {
        candidate = SlotOf(SLOT_MAGIC_WEAPON);
    } else if (stored < -1) {
        const int32_t quiverIndex =
            IsCampaignMode() ? -stored - 1 : static_cast<int16_t>(stored + SlotOf(SLOT_WEAPON) - SlotOf(SLOT_QUIVER));
        candidate = SlotOf(SLOT_QUIVER, quiverIndex);
    } else if (stored >= 0 && stored != NO_WEAPON) {
        candidate = SlotOf(SLOT_WEAPON, stored);
    }

    const CItem* chosen = GetItem(candidate);
    const bool usable = chosen && ability < chosen->GetAbilityCount();
    m_selectedWeapon = static_cast<uint8_t>(usable ? candidate : fist);
    m_selectedAbility = usable ? ability : 0;

    CItem* item = GetItem(m_selectedWeapon);
    if (!item || !item->Demand()) return;
    int16_t launcherSlot = 0;
    if (CItem* launcher = m_owner->GetLauncher(item->GetAbility(m_selectedAbility), launcherSlot)) {
        launcher->Equip(m_owner, launcherSlot, false);
    }
    item->Equip(m_owner, m_selectedWeapon, false);
    if (usable && IsLauncher(item)) m_owner->EquipNextAmmo(item, {});
}

// The first fist slot takes the created weapon, or a fresh natural weapon. The weapon in hand stays chosen; an item
// that gave something while in hand takes it off before it is replaced.
void CGameSpriteEquipment::SettleFist() {
    const int32_t fist = FirstFistSlot();
    const int32_t created = SlotOf(SLOT_MAGIC_WEAPON);
    if (!IsIndexOf(m_items, fist)) return;

    std::unique_ptr<CItem> replacement;
    bool followsSelection = false;
    if (GetItem(created)) {
        if (m_selectedWeapon == created) {
            m_items[created]->Unequip(m_owner, created, false, false);
            followsSelection = true;
        }
        replacement = std::move(m_items[created]);
    } else {
        replacement = std::make_unique<CItem>(NaturalWeapon(*m_owner));
    }

    const bool fistInHand = m_selectedWeapon == fist;
    if (fistInHand && m_items[fist]) m_items[fist]->Unequip(m_owner, fist, false, false);
    m_items[fist] = std::move(replacement);
    if (followsSelection) m_selectedWeapon = static_cast<uint8_t>(fist);
    if ((fistInHand || followsSelection) && m_items[fist]) {
        m_items[fist]->Equip(m_owner, fist, false);
        if (IsLauncher(m_items[fist].get())) m_owner->EquipNextAmmo(m_items[fist].get(), {});
    }
}

auto CGameSpriteEquipment::Marshal(bool includeBags, const CItem* held) const -> Written {
    const int32_t fist = FirstFistSlot();
    // The campaign stores the fist in the created weapon's place, and for one companion in the first weapon's too;
    // only the records say so, and the creature keeps what it holds.
    const auto storedAt = [&](int32_t slot) -> const CItem* {
        if (IsCampaignMode() && m_owner) {
            if (slot == SlotOf(SLOT_MAGIC_WEAPON)) return GetItem(fist);
            if (slot == SlotOf(SLOT_WEAPON) && CampaignCharacter(*m_owner) == COstravelle::CHARACTER_VEZERI) {
                return GetItem(fist);
            }
        }
        return GetItem(slot);
    };

    Written written;
    CCreatureFileEquipment& table = written.table;
    table.slots.assign(m_items.size(), EMPTY);
    table.selectedWeapon = NO_WEAPON;
    table.selectedAbility = 0;
    if (held) written.items.push_back(held->GetItemFile());

    for (int32_t position = 0; position < SAVE_POSITIONS; ++position) {
        const EquipmentSlotTypes type = Rules().GetInventorySlotTypeToSaveAtPosition(position);
        if (type == SLOT_ALL) continue;
        for (const InventorySlot& slot : Rules().GetInventorySlots(type)) {
            const CItem* item = storedAt(slot.offset);
            if (!item || slot.saveIndex < 0 || slot.saveIndex >= static_cast<int32_t>(table.slots.size())) continue;
            if (!includeBags && item->GetItemType() == ITEM_BAG) continue;
            table.slots[slot.saveIndex] = static_cast<uint16_t>(written.items.size());
            written.items.push_back(item->GetItemFile());
        }
    }

    // With nothing written there is no weapon to name.
    if (written.items.empty()) return written;
    const int32_t selected = m_selectedWeapon;
    if (IsSlotOf(selected, SLOT_FIST)) {
        if (IsCampaignMode()) {
            table.selectedWeapon = static_cast<int16_t>(Rules().GetInventorySlotIndexFromOffset(SLOT_FIST, 0));
            table.selectedAbility = m_selectedAbility;
        }
        return written;
    }
    table.selectedAbility = m_selectedAbility;
    if (IsSlotOf(selected, SLOT_WEAPON)) {
        table.selectedWeapon = static_cast<int16_t>(Rules().GetInventorySlotIndexFromOffset(SLOT_WEAPON, selected));
    } else if (IsSlotOf(selected, SLOT_QUIVER)) {
        // Read back as the slot less the first weapon slot, and in the campaign as the complement.
        const int32_t index = Rules().GetInventorySlotIndexFromOffset(SLOT_QUIVER, selected);
        table.selectedWeapon = static_cast<int16_t>(IsCampaignMode() ? ~index : selected - SlotOf(SLOT_WEAPON));
    } else if (IsSlotOf(selected, SLOT_MAGIC_WEAPON)) {
        table.selectedWeapon = -1;
    } else {
        table.selectedWeapon = NO_WEAPON;
        table.selectedAbility = 0;
    }
    return written;
}
