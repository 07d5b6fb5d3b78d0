// The inventory screen's places: which equipment slot a button shows, the name the menus know it by, the carried item,
// and where that item naturally goes.
#include <algorithm>
#include <initializer_list>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "screens/ingame/inventory_screen.h"
#include "world/animation/animation_type.h"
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

// The button of the type's last slot.
int32_t LastButton(EquipmentSlotTypes type) {
    return Rules().GetInventorySlotButtonIDFromType(type, Rules().GetInventorySlotTotalCountFromType(type) - 1);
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

// ---- What a button shows

namespace {

// The kinds whose slots show a creature's own item, in the order in which a button is looked for among them.
constexpr EquipmentSlotTypes SHOWN_OWN_TYPES[] = {
    SLOT_WEAPON, SLOT_QUIVER, SLOT_GAUNTLETS, SLOT_ARMOR, SLOT_HELMET,     SLOT_AMULET,    SLOT_BELT,
    SLOT_RING,   SLOT_SHIELD, SLOT_BOOTS,     SLOT_CLOAK, SLOT_QUICK_ITEM, SLOT_INVENTORY, SLOT_CHEST,
};

// The campaign's body slots, by member: the slot kind and its place among that kind's buttons.
struct BodySlot {
    EquipmentSlotTypes type;
    int32_t index;
};
struct CampaignBodySlots {
    COstravelle::CharacterId id;
    std::initializer_list<BodySlot> slots;
};
const CampaignBodySlots CAMPAIGN_BODY_SLOTS[] = {
    {COstravelle::CHARACTER_ZORUREZI,
     {{SLOT_EYE_EAR, 0},
      {SLOT_TATTOO, 0},
      {SLOT_HAND, 0},
      {SLOT_TATTOO, 1},
      {SLOT_LENS_EAR, 0},
      {SLOT_CHEST, 0},
      {SLOT_RING, 0},
      {SLOT_WRIST, 0},
      {SLOT_TATTOO, 2}}},
    {COstravelle::CHARACTER_ROVOV,
     {{SLOT_EYE_EAR, 0},
      {SLOT_TATTOO, 0},
      {SLOT_HAND, 0},
      {SLOT_RING, 1},
      {SLOT_TATTOO, 1},
      {SLOT_LENS_EAR, 0},
      {SLOT_CHEST, 0},
      {SLOT_RING, 0},
      {SLOT_WRIST, 0},
      {SLOT_TATTOO, 2}}},
    {COstravelle::CHARACTER_VUZAR, {{SLOT_CHEST, 0}, {SLOT_WRIST, 0}, {SLOT_HAND, 0}, {SLOT_RING, 0}, {SLOT_RING, 1}}},
    {COstravelle::CHARACTER_ZEZAR,
     {{SLOT_LENS_EAR, 0},
      {SLOT_EYE_EAR, 0},
      {SLOT_CHEST, 0},
      {SLOT_WRIST, 0},
      {SLOT_HAND, 0},
      {SLOT_RING, 0},
      {SLOT_RING, 1}}},
    {COstravelle::CHARACTER_DEDEZA, {{SLOT_CHEST, 0}, {SLOT_RING, 0}, {SLOT_RING, 1}, {SLOT_LENS_EAR, 0}}},
    {COstravelle::CHARACTER_VEVOV,
     {{SLOT_CHEST, 0}, {SLOT_WRIST, 0}, {SLOT_HAND, 0}, {SLOT_RING, 0}, {SLOT_RING, 1}, {SLOT_LENS_EAR, 0}}},
    {COstravelle::CHARACTER_ZODEZ, {}},
    {COstravelle::CHARACTER_VEZERI,
     {{SLOT_CHEST, 0},
      {SLOT_WRIST, 0},
      {SLOT_HAND, 0},
      {SLOT_RING, 0},
      {SLOT_RING, 1},
      {SLOT_TATTOO, 0},
      {SLOT_TATTOO, 1},
      {SLOT_TATTOO, 2}}},
};
// The first member keeps the second ring only in the figure that has the hand for it.
constexpr uint16_t ANIMATION_WITHOUT_SECOND_RING = 0xF051;

// The campaign's body slots, which the members have as the campaign gives them.
constexpr EquipmentSlotTypes CAMPAIGN_BODY_TYPES[] = {SLOT_LENS_EAR, SLOT_EYE_EAR, SLOT_TATTOO, SLOT_RING,
                                                      SLOT_HAND,     SLOT_CHEST,   SLOT_WRIST};

// A button id as a bit of a set of 32; none past that.
uint32_t ButtonBit(int32_t buttonId) { return buttonId >= 0 && buttonId < 32 ? 1u << buttonId : 0u; }

uint32_t ValidBodySlots(const CGameSprite& character) {
    const COstravelle::CharacterId id =
        COstravelle::OVGetCharacterIDFromScriptName(character.GetAIType().m_sName.View());
    const auto* row = std::ranges::find(CAMPAIGN_BODY_SLOTS, id, &CampaignBodySlots::id);
    if (row == std::end(CAMPAIGN_BODY_SLOTS)) return UINT32_MAX;
    uint32_t valid = 0;
    for (const BodySlot& slot : row->slots)
        valid |= ButtonBit(Rules().GetInventorySlotButtonIDFromType(slot.type, slot.index));
    const bool secondRingFits =
        !character.m_animation || character.m_animation->GetAnimationId() != ANIMATION_WITHOUT_SECOND_RING;
    if (id == COstravelle::CHARACTER_ZORUREZI && secondRingFits)
        valid |= ButtonBit(Rules().GetInventorySlotButtonIDFromType(SLOT_RING, 1));
    return valid;
}

}  // namespace

void CScreenInventory::MapButtonIdToItemInfo(int32_t buttonId, CItem*& item, uint32_t& name, CResRef& icon,
                                             CResRef& resRef, uint16_t& count) {
    item = nullptr;
    name = UINT32_MAX;
    icon = resRef = CResRef();
    count = 0;
    const int16_t portrait = GetShownPortrait();
    const CRuleTables& rules = Rules();
    for (const EquipmentSlotTypes type : SHOWN_OWN_TYPES) {
        if (IndexOfButton(type, buttonId) == NO_SLOT) continue;
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
        Game().InventoryInfoPersonal(portrait, static_cast<int16_t>(slot), item, name, icon, resRef, count);
        // An empty first weapon slot shows the first weapon there is, or the fist.
        if (item || type != SLOT_WEAPON || IndexOfButton(SLOT_WEAPON, buttonId) != 0) return;
        std::vector<int32_t> fallbacks;
        for (const InventorySlot& weapon : rules.GetInventorySlots(SLOT_WEAPON)) fallbacks.push_back(weapon.offset);
        fallbacks.push_back(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0));
        for (const int32_t fallback : fallbacks) {
            Game().InventoryInfoPersonal(portrait, static_cast<int16_t>(fallback), item, name, icon, resRef, count);
            if (item) return;
        }
        return;
    }
    const int32_t place = IndexOfButton(SLOT_GROUND, buttonId);
    if (place == NO_SLOT) return;
    const int32_t pile = FetchGroundPile(portrait, false);
    if (pile == NO_OBJECT) return;
    Game().InventoryInfoGround(pile, static_cast<int16_t>(m_nGroundPageStart + place), item, name, icon, resRef, count);
}

int32_t CScreenInventory::IsSlotValid(int32_t buttonId) {
    const int32_t weapon = IndexOfButton(SLOT_WEAPON, buttonId);
    if (weapon != NO_SLOT) return weapon < Game().GetNumQuickWeaponSlots(GetShownPortrait()) ? 1 : 0;
    if (IsCampaignMode()) {
        for (const EquipmentSlotTypes type : CAMPAIGN_BODY_TYPES) {
            if (IndexOfButton(type, buttonId) != NO_SLOT) return IsEquipSlotValid(buttonId);
        }
    }
    return 1;
}

int32_t CScreenInventory::IsEquipSlotValid(int32_t buttonId) {
    const CGameSprite* character = GetShownCharacter();
    if (!character) return 0;
    return (ValidBodySlots(*character) & ButtonBit(buttonId)) != 0 ? 1 : 0;
}

int32_t CScreenInventory::FindFreePersonalSlot(int32_t first, int32_t last) {
    if (last < first) return last;
    const int16_t portrait = GetShownPortrait();
    int32_t lastValid = NO_SLOT;
    for (int32_t buttonId = first; buttonId <= last; ++buttonId) {
        if (!IsSlotValid(buttonId)) continue;
        lastValid = buttonId;
        int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
        if (IsCampaignMode() && slot == Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0))
            slot = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0);
        CItem* item = nullptr;
        uint32_t name = UINT32_MAX;
        CResRef icon, resRef;
        uint16_t count = 0;
        Game().InventoryInfoPersonal(portrait, static_cast<int16_t>(slot), item, name, icon, resRef, count);
        if (!icon.IsValid()) return buttonId;
    }
    return lastValid != NO_SLOT ? lastValid : last;
}
