// The marks that the menus put on the slots while an item is carried: where it may go, and the weapon in use.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "screens/ingame/inventory_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// The slot kinds of which the game decides what fits.
constexpr EquipmentSlotTypes PERSONAL_TYPES[] = {
    SLOT_QUICK_ITEM, SLOT_ARMOR, SLOT_GAUNTLETS, SLOT_HELMET,  SLOT_AMULET, SLOT_RING,  SLOT_CLOAK,    SLOT_BOOTS,
    SLOT_SHIELD,     SLOT_BELT,  SLOT_HAND,      SLOT_EYE_EAR, SLOT_TATTOO, SLOT_WRIST, SLOT_LENS_EAR, SLOT_CHEST,
};

bool HasButton(EquipmentSlotTypes type, int32_t buttonId) {
    return std::ranges::any_of(Rules().GetInventorySlots(type),
                               [&](const InventorySlot& slot) { return slot.buttonId == buttonId; });
}

bool AnyWeapon(const CGameSprite& character) {
    return std::ranges::any_of(Rules().GetInventorySlots(SLOT_WEAPON), [&](const InventorySlot& slot) {
        return character.m_equipment.GetItem(slot.offset) != nullptr;
    });
}

}  // namespace

int32_t CScreenInventory::GetSlotHighlight(int32_t buttonId) {
    if (HasButton(SLOT_WEAPON, buttonId) || HasButton(SLOT_QUIVER, buttonId)) return GetWeaponSlotHighlight(buttonId);
    if (std::ranges::any_of(PERSONAL_TYPES, [&](EquipmentSlotTypes type) { return HasButton(type, buttonId); }))
        return GetPersonalSlotHighlight(buttonId);
    if (HasButton(SLOT_INVENTORY, buttonId) || HasButton(SLOT_GROUND, buttonId))
        return m_pTempItem ? HIGHLIGHT_FITS : HIGHLIGHT_NONE;
    return HIGHLIGHT_NONE;
}

int32_t CScreenInventory::GetInventorySlotHighlight(int32_t /*buttonId*/) const {
    return m_pTempItem ? HIGHLIGHT_FITS : HIGHLIGHT_NONE;
}

int32_t CScreenInventory::GetGroundSlotHighlight(int32_t /*buttonId*/) const {
    return m_pTempItem ? HIGHLIGHT_FITS : HIGHLIGHT_NONE;
}

int32_t CScreenInventory::GetPersonalSlotHighlight(int32_t buttonId) {
    if (!m_pTempItem) return HIGHLIGHT_NONE;
    const CRuleTables& rules = Rules();
    int32_t slot = rules.GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
    if (IsCampaignMode() && slot == rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0))
        slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0);
    uint32_t reason = 0;
    return Game().CheckItemSlot(GetShownPortrait(), slot, *m_pTempItem, reason) ? HIGHLIGHT_FITS : HIGHLIGHT_NONE;
}

int32_t CScreenInventory::GetWeaponSlotHighlight(int32_t buttonId) {
    const CGameSprite* character = GetShownCharacter();
    if (!character) return GetPersonalSlotHighlight(buttonId);
    const CRuleTables& rules = Rules();
    const int32_t fist = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0);
    const int32_t selected = character->m_equipment.m_selectedWeapon;

    // The launcher that the selected ammunition needs: the last weapon slot that holds it.
    int32_t launcherSlot = NO_SLOT;
    if (const CItem* weapon = character->m_equipment.GetItem(selected)) {
        const Item_ability_st* ability = weapon->GetAbility(character->m_equipment.m_selectedAbility);
        int16_t found = NO_SLOT;
        if (const CItem* launcher = character->GetLauncher(ability, found)) {
            for (const InventorySlot& slot : rules.GetInventorySlots(SLOT_WEAPON)) {
                const CItem* there = character->m_equipment.GetItem(slot.offset);
                if (there && there->GetResRef() == launcher->GetResRef()) launcherSlot = slot.offset;
            }
            const CItem* inFist = character->m_equipment.GetItem(fist);
            if (IsCampaignMode() && (launcherSlot == NO_SLOT || launcherSlot == 0) && inFist &&
                inFist->GetResRef() == launcher->GetResRef()) {
                launcherSlot =
                    AnyWeapon(*character) ? fist : rules.GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0);
            }
        }
    }

    const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
    if (slot != launcherSlot && slot != selected) return GetPersonalSlotHighlight(buttonId);
    if (m_pTempItem) {
        uint32_t reason = 0;
        return Game().CheckItemSlot(GetShownPortrait(), slot, *m_pTempItem, reason) ? HIGHLIGHT_FITS : HIGHLIGHT_IN_USE;
    }
    if (selected == fist && AnyWeapon(*character)) return GetPersonalSlotHighlight(buttonId);
    return HIGHLIGHT_IN_USE;
}

void CScreenInventory::ClearPortraitHighlighting() {
    for (int16_t portrait = 0; portrait < Game().GetNumCharacters(); ++portrait) {
        if (auto* member = FindObject<CGameSprite>(Game().GetCharacterId(portrait)))
            member->m_portrait.m_bHighlight = false;
    }
}
