// What a creature carries: searches over its slots, and the items kept in its bags. A bag is an item of type ITEM_BAG
// whose contents are the store of the bag's name, which the game object keeps.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/item.h"

namespace {

constexpr uint32_t ITEM_CAN_TALK = 0x800;
constexpr const char* INVULNERABILITY_ITEM = "MINHP1";

bool IsBag(const CItem* item) { return item && item->GetItemType() == ITEM_BAG; }

// As names compare: upper-cased, and nothing for the empty name.
char FirstLetter(const CResRef& name) {
    uint8_t bytes[CResRef::SIZE];
    name.GetResRef(bytes);
    return ToUpper(static_cast<char>(bytes[0]));
}

}  // namespace

std::vector<CGameSprite::CarriedItem> CGameSprite::GetCarriedItems() const {
    std::vector<CarriedItem> carried;
    for (int16_t slot = 0; slot < static_cast<int16_t>(m_equipment.m_items.size()); ++slot) {
        if (const CItem* item = m_equipment.GetItem(slot))
            carried.push_back({slot, Rules().GetInventorySlotTypeFromIndex(slot), item});
    }
    return carried;
}

// Every blow struck asks this, so a slot's type is looked up only for an item of the name and a filter that needs it,
// and a name is matched by its first letter before it is compared whole: most slots hold something else.
int16_t CGameSprite::FindItemPersonal(const CResRef& name, int n, bool equippedOnly, bool selectedWeaponOnly) const {
    const char first = FirstLetter(name);
    for (int16_t slot = 0; slot < static_cast<int16_t>(m_equipment.m_items.size()); ++slot) {
        const CItem* item = m_equipment.m_items[static_cast<size_t>(slot)].get();
        if (!item || FirstLetter(item->GetResRef()) != first || item->GetResRef() != name) continue;
        if (equippedOnly || selectedWeaponOnly) {
            const EquipmentSlotTypes type = Rules().GetInventorySlotTypeFromIndex(slot);
            if (equippedOnly && (type == SLOT_INVENTORY || type == SLOT_MAGIC_WEAPON)) continue;
            if (selectedWeaponOnly && type == SLOT_WEAPON && slot != m_equipment.m_selectedWeapon) continue;
        }
        if (n-- == 0) return slot;
    }
    return NO_SLOT;
}

int32_t CGameSprite::CountItemPersonal(const CResRef& name) const {
    int32_t count = 0;
    for (const auto [slot, type, item] : GetCarriedItems()) {
        if (item->GetResRef() == name) count += item->IsStackable() ? item->GetUsageCount(0) : 1;
    }
    return count;
}

bool CGameSprite::HasItemWithFlag(uint32_t flags, bool skipCritical) const {
    return std::ranges::any_of(GetCarriedItems(), [&](const CarriedItem& carried) {
        const uint32_t own = carried.item->GetFlagsFile();
        if (skipCritical && (own & ItemHeader::FLAG_CRITICAL) != 0) return false;
        return (own & flags) == flags;
    });
}

int16_t CGameSprite::FindIdentifyItem() const {
    int16_t best = NO_SLOT;
    int bestPriority = 0;
    for (const auto [slot, type, item] : GetCarriedItems()) {
        uint32_t reason = 0;
        if (item->GetUsageCount(0) == 0 || !Game().CheckItemUsable(*this, *item, reason, true)) continue;
        const int priority = Rules().GetSpecialItemPriority(item->GetResRef(), 1);
        if (priority < 0 || (best != NO_SLOT && priority >= bestPriority)) continue;
        if (priority == 0) return slot;
        best = slot;
        bestPriority = priority;
    }
    return best;
}

int16_t CGameSprite::FindDialogItemPersonal(const CResRef& dialog) const {
    const C2DArray& dialogs = Rules().Table(CRuleTables::ITEM_DIALOG);
    for (const auto [slot, type, item] : GetCarriedItems()) {
        if ((item->GetFlagsFile() & ITEM_CAN_TALK) == 0) continue;
        const CString& file = dialogs.GetAt(CRuleTables::ITEM_DIALOG_FILE, item->GetResRef().View());
        if (CResRef(file.View()) == dialog) return slot;
    }
    return NO_SLOT;
}

bool CGameSprite::IsInvulnerable() const {
    if (IsCampaignMode()) return m_armament.invulnerable;
    return FindItemPersonal(INVULNERABILITY_ITEM) != NO_SLOT;
}

uint32_t CGameSprite::GetCarriedWeight() const {
    uint32_t weight = 0;
    for (const CarriedItem& carried : GetCarriedItems()) weight += carried.item->GetWeight();
    return weight;
}

// ---- Bags

int16_t CGameSprite::FindItemBags(const CResRef& name, int32_t count, int32_t mode) const {
    count = std::max(count, 1);
    for (const auto [slot, type, item] : GetCarriedItems()) {
        if (!IsBag(item)) continue;
        count -= Game().FindItemInStore(item->GetResRef(), name, mode);
        if (count <= 0) return slot;
    }
    return NO_SLOT;
}

int32_t CGameSprite::CountItemBags(const CResRef& name) const {
    int32_t count = 0;
    for (const CarriedItem& carried : GetCarriedItems())
        if (IsBag(carried.item)) count += Game().FindItemInStore(carried.item->GetResRef(), name, 0);
    return count;
}

std::unique_ptr<CItem> CGameSprite::GetItemBags(const CResRef& name) {
    for (const CarriedItem& carried : GetCarriedItems()) {
        if (!IsBag(carried.item)) continue;
        if (auto item = Game().GetItemFromStore(carried.item->GetResRef(), name)) return item;
    }
    return nullptr;
}

int32_t CGameSprite::AddItemBags(const CItem& item, int16_t slot) {
    if (slot != NO_SLOT) {
        const CItem* bag = m_equipment.GetItem(slot);
        return IsBag(bag) ? Game().AddItemToStore(bag->GetResRef(), item) : 0;
    }
    for (const CarriedItem& carried : GetCarriedItems()) {
        if (!IsBag(carried.item)) continue;
        if (const int32_t added = Game().AddItemToStore(carried.item->GetResRef(), item)) return added;
    }
    return 0;
}

uint16_t CGameSprite::TakeItemBags(const CResRef& name, int32_t count, int16_t slot) {
    if (slot != NO_SLOT) {
        const CItem* bag = m_equipment.GetItem(slot);
        return IsBag(bag) ? static_cast<uint16_t>(Game().TakeItemFromStore(bag->GetResRef(), name, count)) : 0;
    }
    int32_t taken = 0;
    for (const CarriedItem& carried : GetCarriedItems()) {
        if (taken >= count) break;
        if (IsBag(carried.item)) taken += Game().TakeItemFromStore(carried.item->GetResRef(), name, count - taken);
    }
    return static_cast<uint16_t>(taken);
}

bool CGameSprite::DrainChargesFromBags(const CResRef& name, int32_t charges, int32_t mode) {
    return std::ranges::any_of(GetCarriedItems(), [&](const CarriedItem& carried) {
        return IsBag(carried.item) && Game().DrainItemInStore(carried.item->GetResRef(), name, charges, mode);
    });
}

int32_t CGameSprite::ReplaceItemBags(const CResRef& oldName, const CResRef& newName, int16_t slot) {
    const CItem* bag = m_equipment.GetItem(slot);
    return IsBag(bag) ? Game().ReplaceItemInStore(bag->GetResRef(), oldName, newName) : 0;
}
