// What a change of class does to what a character wears: the test of each slot against the new class combination,
// and the taking off of what no longer fits, into the pack or onto the ground.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/item_messages.h"
#include "screens/character/character_screen.h"
#include "screens/character/class_change.h"
#include "screens/character/create_char_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/float_message.h"

namespace {

using classchange::SlotResult;

// This very piece may not be dropped, whatever its file says.
constexpr uint32_t ITEM_UNDROPPABLE = 0x08;
constexpr uint32_t STRREF_MOVED_TO_PACK = 65514;
constexpr uint32_t STRREF_DROPPED = 65515;
constexpr uint32_t FLOAT_COLOR = 0xBED7D7;
constexpr uint32_t FLOAT_FLAGS = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;
constexpr int32_t FLOAT_TICKS = 52;

bool CanComeOff(const CItem& item) {
    const uint32_t file = item.GetFlagsFile();
    return (file & ItemHeader::FLAG_MOVABLE) && !(file & ItemHeader::FLAG_CURSED) &&
           !(item.m_dwFlags & ITEM_UNDROPPABLE);
}

// The weapon slot's place among the weapon slots; -1 for another slot.
int32_t WeaponIndex(int32_t slot) { return Rules().GetInventorySlotIndexFromOffset(SLOT_WEAPON, slot); }

void EmptyQuickWeapon(CGameSprite& character, int32_t index) {
    auto& buttons = character.m_quickButtons.quickWeapons;
    if (index >= 0 && index < std::ssize(buttons)) buttons[index] = CButtonData{};
}

void Float(const CGameSprite& character, uint32_t strref) {
    const CString text = CTavoshEngine::FetchString(strref);
    CGameArea* area = Game().GetVisibleArea();
    if (text.IsEmpty() || !area) return;
    auto message = std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, character.GetId(), FLOAT_COLOR, FLOAT_FLAGS,
                                                   FloatType::Plain);
    message->SetDuration(FLOAT_TICKS);
    area->AddToFloaterList(std::move(message), true, false);
}

classchange::ClassCombination Combination(uint8_t classId, uint8_t active, uint8_t inactive, int32_t formerUsable,
                                          uint32_t kit) {
    return {classId, active, inactive, formerUsable != 0, kit};
}

}  // namespace

// ---- Shared by both screens

namespace classchange {

SlotResult CheckSlot(const CGameSprite& character, int32_t slot, const ClassCombination& classes) {
    const CItem* item = character.m_equipment.GetItem(slot);
    if (!item) return SLOT_FITS;
    SlotResult result = SLOT_FITS;
    const int32_t weapon = WeaponIndex(slot);
    if (weapon != NO_SLOT &&
        weapon >= Rules().GetNumQuickWeaponSlots(classes.classId, classes.active, classes.inactive,
                                                 classes.formerUsable, classes.kit, character.m_szScriptName.View())) {
        result = SLOT_QUICK_SLOT_GOES;
    } else if (Game().CheckItemUsableByClass(*item, classes.classId, classes.active, classes.inactive,
                                             classes.formerUsable, CRuleTables::GetUsabilityBits(character)) ||
               character.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_USEANYITEM) != 0) {
        return SLOT_FITS;
    } else {
        result = SLOT_COMES_OFF;
    }
    return CanComeOff(*item) ? result : SLOT_STUCK;
}

int32_t CheckEquipment(const CGameSprite& character, std::span<const EquipmentSlotTypes> types,
                       const ClassCombination& classes) {
    // A stuck item anywhere refuses the change, whatever came before it: answering the first result alone would let
    // the change go ahead with an item that the new class cannot use stuck on the character.
    const CRuleTables& rules = Rules();
    int32_t first = SLOT_FITS;
    for (const EquipmentSlotTypes type : types) {
        for (int32_t i = 0; i < rules.GetInventorySlotTotalCountFromType(type); ++i) {
            const SlotResult result =
                CheckSlot(character, rules.GetInventorySlotEquipmentOffsetFromType(type, i), classes);
            if (result == SLOT_STUCK) return SLOT_STUCK;
            if (first == SLOT_FITS) first = result;
        }
    }
    return first;
}

void DropSlot(CGameSprite& character, int32_t slot, const DropStyle& style) {
    CItem* item = character.m_equipment.GetItem(slot);
    if (!item) return;
    CZorGame& game = Game();
    // The quick-slot count and the pack are reached through the party's portraits: for a creature in none, every
    // weapon would count as past its last quick slot and be dropped to the ground.
    const int16_t portrait = game.GetCharacterPortraitNum(character.GetId());
    if (portrait < 0) return;
    const int32_t weapon = WeaponIndex(slot);
    uint32_t reason = 0;
    const bool slotGoes = weapon != NO_SLOT && weapon >= game.GetNumQuickWeaponSlots(portrait);
    if (!slotGoes && game.CheckItemUsable(character, *item, reason, true)) return;

    if (weapon != NO_SLOT) {
        EmptyQuickWeapon(character, weapon);
    } else if (Rules().IsSlotOfType(slot, SLOT_QUIVER)) {
        const int16_t launcher = character.GetLauncherSlot(static_cast<int16_t>(slot), 0);
        if (launcher >= 0) EmptyQuickWeapon(character, WeaponIndex(launcher));
    }

    std::unique_ptr<CItem> hand;
    if (!game.SwapItemPersonal(portrait, slot, hand, reason, CZorGame::WHOLE_STACK, 0, &character) || !hand) {
        if (style.unequipStuck) character.Unequip(slot, false);
        return;
    }
    if (game.SwapItemPersonalInventory(portrait, hand, CGameContainer::NEW_SLOT, reason, CZorGame::WHOLE_STACK, 0,
                                       true) &&
        !hand) {
        if (style.floatingText) Float(character, STRREF_MOVED_TO_PACK);
        return;
    }
    // The pack is full: the item goes to the ground where the character stands, and the pile is told to close up.
    const int32_t pile = game.GetGroundPile(character.GetId());
    if (pile != NO_OBJECT && game.SwapItemGround(pile, CGameContainer::NEW_SLOT, hand, reason)) {
        PostMessage(CMessageContainerAddItem(CItem().GetItemFile(), CGameContainer::NEW_SLOT, true, pile, pile));
        if (style.floatingText) Float(character, STRREF_DROPPED);
    }
    // Nothing that came off is lost.
    if (hand) game.PanicRescueItem(std::move(hand), character.GetId());
}

void DropEquipment(CGameSprite& character, std::span<const EquipmentSlotTypes> types, const DropStyle& style) {
    const CRuleTables& rules = Rules();
    for (const EquipmentSlotTypes type : types) {
        for (int32_t i = 0; i < rules.GetInventorySlotTotalCountFromType(type); ++i)
            DropSlot(character, rules.GetInventorySlotEquipmentOffsetFromType(type, i), style);
    }
}

}  // namespace classchange

// ---- The creation screen's, on the character being edited

int32_t CScreenCreateChar::CheckCompatibleSlot(int32_t slot, uint8_t classId, uint8_t active, uint8_t inactive,
                                               int32_t formerUsable, uint32_t /*creatureFlags*/, uint32_t kit) {
    const CGameSprite* character = classchange::Find(m_nCharacterId);
    if (!character) return classchange::SLOT_FITS;
    return classchange::CheckSlot(*character, slot, Combination(classId, active, inactive, formerUsable, kit));
}

int32_t CScreenCreateChar::CheckCompatibleEquipment(uint8_t classId, uint8_t active, uint8_t inactive,
                                                    int32_t formerUsable, uint32_t /*creatureFlags*/, uint32_t kit) {
    const CGameSprite* character = classchange::Find(m_nCharacterId);
    if (!character) return classchange::SLOT_FITS;
    return classchange::CheckEquipment(*character, classchange::CREATION_SLOT_TYPES,
                                       Combination(classId, active, inactive, formerUsable, kit));
}

void CScreenCreateChar::CheckDropSlot(int32_t slot) {
    if (CGameSprite* character = classchange::Find(m_nCharacterId)) classchange::DropSlot(*character, slot, {});
}

void CScreenCreateChar::CheckDropEquipment() {
    if (CGameSprite* character = classchange::Find(m_nCharacterId))
        classchange::DropEquipment(*character, classchange::CREATION_SLOT_TYPES, {});
}

// ---- The record screen's, on its selected character; script actions that change a class call these too

namespace {

classchange::DropStyle RecordDropStyle() { return {.floatingText = true, .unequipStuck = IsCampaignMode()}; }

}  // namespace

int32_t CScreenCharacter::CheckCompatibleSlot(int32_t slot, uint8_t classId, uint8_t active, uint8_t inactive,
                                              int32_t formerUsable, uint32_t /*creatureFlags*/, uint32_t kit) {
    const CGameSprite* character = SelectedCreature();
    if (!character) return classchange::SLOT_FITS;
    return classchange::CheckSlot(*character, slot, Combination(classId, active, inactive, formerUsable, kit));
}

void CScreenCharacter::CheckDropSlot(int32_t slot) {
    if (CGameSprite* character = SelectedCreature()) classchange::DropSlot(*character, slot, RecordDropStyle());
}

void CScreenCharacter::CheckDropEquipment() {
    if (CGameSprite* character = SelectedCreature())
        classchange::DropEquipment(*character, classchange::RECORD_SLOT_TYPES, RecordDropStyle());
}
