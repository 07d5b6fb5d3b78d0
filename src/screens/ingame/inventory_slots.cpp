// The inventory screen's places: which equipment slot a button shows, the name the menus know it by, the carried item,
// and where that item naturally goes.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "screens/ingame/inventory_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// The menus' names of the slot types, in the order in which a button is looked for among them.
struct ButtonName {
    EquipmentSlotTypes type;
    const char* name;
};
constexpr ButtonName BUTTON_NAMES[] = {
    {SLOT_WEAPON, "weapon"},       {SLOT_QUICK_ITEM, "personal"}, {SLOT_ARMOR, "armor"},
    {SLOT_GAUNTLETS, "gauntlets"}, {SLOT_HELMET, "helmet"},       {SLOT_AMULET, "amulet"},
    {SLOT_QUIVER, "quiver"},       {SLOT_BELT, "belt"},           {SLOT_RING, "ring"},
    {SLOT_CLOAK, "cloak"},         {SLOT_BOOTS, "boots"},         {SLOT_SHIELD, "shield"},
    {SLOT_INVENTORY, "group"},     {SLOT_HAND, "hand"},           {SLOT_EYE_EAR, "earringright"},
    {SLOT_TATTOO, "tattoo"},       {SLOT_WRIST, "wrist"},         {SLOT_LENS_EAR, "earringleft"},
    {SLOT_CHEST, "chest"},         {SLOT_GROUND, "ground"},
};

// The button's place among the buttons of the type, or NO_SLOT.
int32_t IndexOfButton(EquipmentSlotTypes type, int32_t buttonId) {
    const auto slots = Rules().GetInventorySlots(type);
    const auto found = std::ranges::find(slots, buttonId, &InventorySlot::buttonId);
    return found == slots.end() ? NO_SLOT : static_cast<int32_t>(found - slots.begin());
}

// An index past a type's last slot stands for the last.
int32_t LastButton(EquipmentSlotTypes type) {
    return Rules().GetInventorySlotButtonIDFromType(type, Rules().GetInventorySlotTotalCountFromType(type));
}

bool HoldsAnyWeapon(const CGameSprite& character) {
    return std::ranges::any_of(Rules().GetInventorySlots(SLOT_WEAPON), [&](const InventorySlot& slot) {
        return character.m_equipment.GetItem(slot.offset) != nullptr;
    });
}

}  // namespace

CScreenInventory::~CScreenInventory() = default;

CItem* CScreenInventory::GetHeldItem() const { return m_pTempItem.get(); }

void CScreenInventory::SetHeldItem(std::unique_ptr<CItem> item) { m_pTempItem = std::move(item); }

std::unique_ptr<CItem> CScreenInventory::TakeHeldItem() { return std::move(m_pTempItem); }

int16_t CScreenInventory::GetShownPortrait() const {
    // As GetSelectedCharacter answers it: a portrait past the party's stands for the first.
    const bool inParty = m_nSelectedCharacter >= 0 && m_nSelectedCharacter < Game().GetNumCharacters();
    return static_cast<int16_t>(inParty ? m_nSelectedCharacter : 0);
}

CGameSprite* CScreenInventory::GetShownCharacter() const {
    return FindObject<CGameSprite>(Game().GetCharacterId(GetShownPortrait()));
}

int32_t CScreenInventory::MapButtonIdToInventoryId(int32_t buttonId, bool raw) const {
    return MapButtonIdToInventoryId(buttonId, raw, GetShownCharacter());
}

int32_t CScreenInventory::MapButtonIdToInventoryId(int32_t buttonId, bool raw, const CGameSprite* character) {
    const CRuleTables& rules = Rules();
    const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
    // An empty hand shows the fist that fights in its place.
    if (raw || buttonId != rules.GetInventorySlotButtonIDFromType(SLOT_WEAPON, 0)) return slot;
    if (!character || HoldsAnyWeapon(*character)) return slot;
    return rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0);
}

CString CScreenInventory::GetButtonString(int32_t buttonId) {
    for (const ButtonName& row : BUTTON_NAMES) {
        const int32_t index = IndexOfButton(row.type, buttonId);
        if (index != NO_SLOT) return FormatString("%s%d", row.name, index);
    }
    return {};
}

int32_t CScreenInventory::FindFreePersonalSlotOfType(EquipmentSlotTypes type) const {
    const int16_t portrait = GetShownPortrait();
    const auto slots = Rules().GetInventorySlots(type);
    if (slots.empty()) return NO_SLOT;
    for (const InventorySlot& slot : slots) {
        CItem* item = nullptr;
        uint32_t name = UINT32_MAX;
        CResRef icon, resRef;
        uint16_t count = 0;
        Game().InventoryInfoPersonal(portrait, static_cast<int16_t>(slot.offset), item, name, icon, resRef, count);
        if (!icon.IsValid()) return slot.buttonId;
    }
    return slots.back().buttonId;
}

bool CScreenInventory::CheckSlotMergable(int32_t buttonId) const {
    const CGameSprite* character = GetShownCharacter();
    const CItem* item = character ? character->m_equipment.GetItem(MapButtonIdToInventoryId(buttonId, false)) : nullptr;
    if (!item) return true;
    const CItem* carried = m_pTempItem.get();
    if (!carried || item->GetResRef() != carried->GetResRef()) return false;
    // Only a plain identified piece joins an identified stack that has room.
    return item->GetUsageCount(0) < item->GetMaxStackable() && item->IsStackable() &&
           carried->m_dwFlags == CItem::FLAG_IDENTIFIED && item->IsIdentified();
}

int32_t CScreenInventory::GetSlotIdForTempItem() const {
    const CItem* carried = m_pTempItem.get();
    if (!carried) return 0;
    const CGameSprite* character = GetShownCharacter();
    const COstravelle::CharacterId campaignId =
        character && IsCampaignMode()
            ? COstravelle::OVGetCharacterIDFromScriptName(character->GetAIType().m_sName.View())
            : COstravelle::CHARACTER_NONE;

    const auto free = [&](EquipmentSlotTypes type) { return FindFreePersonalSlotOfType(type); };
    // The last button of a type whose slot is taken.
    const auto lastTaken = [&](EquipmentSlotTypes type, int32_t button) {
        if (!character || button != LastButton(type)) return false;
        return character->m_equipment.GetItem(Rules().GetInventorySlotEquipmentOffsetFromButtonID(button)) != nullptr;
    };
    // The slot, or failing that a quick slot.
    const auto orQuickItem = [&](EquipmentSlotTypes type) {
        const int32_t button = free(type);
        return lastTaken(type, button) ? free(SLOT_QUICK_ITEM) : button;
    };

    const uint16_t type = carried->GetItemType();
    switch (type) {
        case ITEM_MISC:
        case ITEM_KEY:
        case ITEM_POTION:
        case ITEM_SCROLL:
        case ITEM_FOOD:
        case ITEM_COIN:
        case ITEM_GEM:
        case ITEM_WAND:
        case ITEM_BAG:
        case ITEM_BOOK:
        case ITEM_FAMILIAR: return free(SLOT_QUICK_ITEM);
        case ITEM_AMULET: return free(SLOT_AMULET);
        case ITEM_ARMOR: {
            const int32_t button = free(SLOT_ARMOR);
            return button != NO_SLOT ? button : free(SLOT_CHEST);
        }
        case ITEM_BELT: return free(SLOT_BELT);
        case ITEM_BOOTS: return free(SLOT_BOOTS);
        case ITEM_ARROW:
        case ITEM_BULLET:
        case ITEM_BOLT: {
            const int32_t button = free(SLOT_QUIVER);
            if (button != LastButton(SLOT_QUIVER)) return button;
            // Every quiver is full: the last one whose stack takes it.
            const auto quivers = Rules().GetInventorySlots(SLOT_QUIVER);
            for (auto slot = quivers.rbegin(); slot != quivers.rend(); ++slot) {
                if (CheckSlotMergable(slot->buttonId)) return slot->buttonId;
            }
            return button;
        }
        case ITEM_GAUNTLETS:
        case ITEM_BRACER: {
            const int32_t button = free(SLOT_GAUNTLETS);
            return button != NO_SLOT ? button : free(SLOT_HAND);
        }
        case ITEM_HELMET:
            return IsCampaignMode() && campaignId == COstravelle::CHARACTER_VEVOV ? free(SLOT_LENS_EAR)
                                                                                  : free(SLOT_HELMET);
        case ITEM_RING: return free(SLOT_RING);
        case ITEM_SHIELD: return free(SLOT_SHIELD);
        case ITEM_CLOAK: return free(SLOT_CLOAK);
        case ITEM_TATTOO: return character ? orQuickItem(SLOT_TATTOO) : free(SLOT_TATTOO);
        case ITEM_LENS:
            return IsCampaignMode() && campaignId == COstravelle::CHARACTER_DEDEZA ? orQuickItem(SLOT_LENS_EAR)
                                                                                   : NO_SLOT;
        case ITEM_EYE:
            return IsCampaignMode() && campaignId == COstravelle::CHARACTER_ZORUREZI ? orQuickItem(SLOT_EYE_EAR)
                                                                                     : NO_SLOT;
        case ITEM_EARRING: {
            if (!character) return 0;
            if (!IsCampaignMode())
                return LastButton(SLOT_EYE_EAR) == 0 && lastTaken(SLOT_EYE_EAR, 0) ? free(SLOT_QUICK_ITEM) : 0;
            if (campaignId == COstravelle::CHARACTER_ZORUREZI) return orQuickItem(SLOT_LENS_EAR);
            int32_t button = free(SLOT_LENS_EAR);
            if (lastTaken(SLOT_LENS_EAR, button)) button = free(SLOT_EYE_EAR);
            return lastTaken(SLOT_EYE_EAR, button) ? free(SLOT_QUICK_ITEM) : button;
        }
        case ITEM_WRISTBAND: return character ? orQuickItem(SLOT_WRIST) : free(SLOT_WRIST);
        default: break;
    }
    if ((type >= ITEM_BOW && type <= ITEM_POLEARM) || type == ITEM_TEETH) return free(SLOT_WEAPON);
    // The item type table knows the campaign's other kinds, and any that the data add.
    return free(static_cast<EquipmentSlotTypes>(Rules().GetItemTypeSlot(type)));
}
