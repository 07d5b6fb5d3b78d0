// Items that leave a creature: onto the ground, to another creature, to the party, or out of the game.
#include "net/messages/item_messages.h"
#include "world/area/area.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

namespace {

constexpr uint32_t ITEM_SPARED = 0x1000000;
constexpr uint32_t RECORD_STAYS_WITH_OWNER = 0x08;
constexpr int32_t NEW_PILE_REACH = 10;  // pixels on each side of the point
constexpr uint8_t WHOLE_TOOLBAR = 255;

bool IsMovable(const CItem& item) {
    return (item.GetFlagsFile() & ItemHeader::FLAG_MOVABLE) != 0 && (item.m_dwFlags & RECORD_STAYS_WITH_OWNER) == 0;
}

bool IsCritical(const CItem& item) { return (item.GetFlagsFile() & ItemHeader::FLAG_CRITICAL) != 0; }

}  // namespace

// The pile that a drop goes to: the creature's own at (-1, -1), else the one at the point, made if there is none.
static CGameContainer* TargetPile(CGameSprite& creature, CPoint point) {
    if (point == CPoint{-1, -1}) return FindObject<CGameContainer>(Game().GetGroundPile(creature.GetId()));
    CGameArea* area = creature.GetArea();
    if (!area) return nullptr;
    if (auto* pile = FindObject<CGameContainer>(area->GetGroundPile(point))) return pile;
    return CGameContainer::CreatePile(*area, {point.x - NEW_PILE_REACH, point.y - NEW_PILE_REACH,
                                              point.x + NEW_PILE_REACH, point.y + NEW_PILE_REACH});
}

static void TellOthersOfEquipment(const CGameSprite& creature) {
    if (InSession() && creature.IsControlledHere())
        PostMessage(CMessageSpriteEquipment(&creature, creature.GetId(), creature.GetId()));
}

static std::unique_ptr<CItem> TakeOut(CGameSprite& creature, int16_t slot) {
    return std::move(creature.m_equipment.m_items.at(slot));
}

static void PlaceInPile(CGameContainer& pile, std::unique_ptr<CItem> item) {
    pile.PlaceItemInBlankSlot(std::move(item), true, CGameContainer::NEW_SLOT, true);
}

int16_t CGameSprite::DropItem(int16_t slot, CPoint point) {
    if (slot == NO_SLOT) return ACTION_ERROR;
    CGameContainer* pile = TargetPile(*this, point);
    if (!pile) return ACTION_ERROR;
    const CItem* item = m_equipment.GetItem(slot);
    if (IsSlotOf(slot, SLOT_FIST) || !item || !IsMovable(*item)) return ACTION_DONE;

    const int16_t fist = FistSlot();
    const uint8_t selected = m_equipment.m_selectedWeapon;
    const Item_ability_st* first = item->GetAbility(0);
    const bool launcherOfAmmunition =
        IsSlotOf(selected, SLOT_QUIVER) && first && first->attackType == Item_ability_st::ATTACK_LAUNCHER;
    if (slot == selected || launcherOfAmmunition) SelectWeaponAbility(static_cast<uint8_t>(fist), 0, false, true);
    Unequip(slot, false);
    PlaceInPile(*pile, TakeOut(*this, slot));
    return ACTION_DONE;
}

int16_t CGameSprite::DropItem(std::unique_ptr<CItem>& item, CPoint point) {
    if (!item) return ACTION_ERROR;
    CGameContainer* pile = TargetPile(*this, point);
    if (!pile) return ACTION_ERROR;
    if (IsMovable(*item)) PlaceInPile(*pile, std::move(item));
    return ACTION_DONE;
}

int16_t CGameSprite::DropItem() {
    const CResRef name(m_curAction.m_sString1.View());
    if (const int16_t slot = FindItemPersonal(name); slot != NO_SLOT) return DropItem(slot, m_curAction.m_ptDest);

    std::unique_ptr<CItem> item = GetItemBags(name);
    const int16_t result = DropItem(item, m_curAction.m_ptDest);
    // What could not go to the ground goes back into a bag.
    if (item) {
        AddItemBags(*item, NO_SLOT);
        Game().AddDisposableItem(std::move(item));
    }
    return result;
}

int16_t CGameSprite::DropInventory(bool criticalOnly, bool packOnly) {
    if (Game().GetCharacterId(0) == GetId() || !GetArea()) return ACTION_DONE;
    const bool member = Game().IsPartyMember(GetId());

    CGameContainer* pile = nullptr;
    bool dropped = false;
    const auto fetchPile = [&] {
        if (!pile) pile = FindObject<CGameContainer>(Game().GetGroundPile(GetId()));
        return pile != nullptr;
    };
    for (int16_t slot = 0; slot < static_cast<int16_t>(m_equipment.m_items.size()); ++slot) {
        const CItem* item = m_equipment.GetItem(slot);
        const EquipmentSlotTypes type = Rules().GetInventorySlotTypeFromIndex(slot);
        if (!item || type == SLOT_FIST || type == SLOT_MAGIC_WEAPON) continue;
        if (packOnly && type != SLOT_QUICK_ITEM && type != SLOT_INVENTORY) continue;
        if (!IsMovable(*item) || (IsCritical(*item) && member) || (criticalOnly && !IsCritical(*item))) continue;
        if (!fetchPile()) return ACTION_ERROR;
        Unequip(slot, false);
        PlaceInPile(*pile, TakeOut(*this, slot));
        dropped = true;
    }
    SelectWeaponAbility(static_cast<uint8_t>(FistSlot()), 0, false, true);

    // Gold goes in stacks that a gold item's count can hold.
    const bool hadGold = m_baseStats.m_gold > 0;
    if (hadGold) {
        if (!fetchPile()) return ACTION_ERROR;
        pile->PlaceAllGold(m_baseStats.m_gold);
        m_baseStats.m_gold = 0;
    }
    if (!dropped && !hadGold) return ACTION_DONE;

    TellOthersOfEquipment(*this);
    m_quickButtons.quickWeapons.fill({});
    m_quickButtons.quickItems.fill({});
    return ACTION_DONE;
}

int16_t CGameSprite::GiveItem() {
    // The item stays with the giver unless there is a creature to take it.
    auto* target = ObjectAs<CGameSprite>(GetTargetShare());
    if (!target || !target->IsFullyActive()) return ACTION_ERROR;

    const CResRef name(m_curAction.m_sString1.View());
    std::unique_ptr<CItem> item;
    if (const int16_t slot = FindItemPersonal(name); slot != NO_SLOT) {
        Unequip(slot, false);
        item = TakeOut(*this, slot);
    } else {
        item = GetItemBags(name);
    }
    if (!item) return ACTION_ERROR;

    if (Game().IsPartyMember(target->GetId())) Game().FeedBack(CZorGame::FEEDBACK_ITEMGAINED, 0);
    const MessageItem copy(*item);
    Game().AddDisposableItem(std::move(item));
    PostMessage(CMessageAddItem(copy, GetId(), target->GetId()));
    return ACTION_DONE;
}

int16_t CGameSprite::GivePartyAllEquipment() {
    for (int16_t slot = 0; slot < static_cast<int16_t>(m_equipment.m_items.size()); ++slot) {
        const CItem* held = m_equipment.GetItem(slot);
        if (!held || IsSlotOf(slot, SLOT_FIST) || !IsMovable(*held)) continue;
        Unequip(slot, false);
        std::unique_ptr<CItem> item = TakeOut(*this, slot);
        for (CGameSprite* member : Game().GetPartyMembers()) {
            if (!member->Orderable(true) || !member->PlaceItem(item, false, false, 1, true)) continue;
            Game().FeedBack(CZorGame::FEEDBACK_ITEMGAINED, 0);
            break;
        }
        if (item) PutItemGround(std::move(item));
    }
    return ACTION_DONE;
}

void CGameSprite::DestroyItemInSlot(int16_t slot, bool spareProtected) {
    if (CItem* item = m_equipment.GetItem(slot)) {
        if (spareProtected && (item->GetFlagsFile() & ITEM_SPARED) != 0) return;
        // The launcher of ammunition in hand is put away with it: no choice that follows takes it off.
        int16_t launcherSlot = NO_SLOT;
        CItem* launcher = slot == m_equipment.m_selectedWeapon
                              ? GetLauncher(item->GetAbility(m_equipment.m_selectedAbility), launcherSlot)
                              : nullptr;
        std::unique_ptr<CItem> gone = TakeOut(*this, slot);
        gone->Unequip(this, slot, true, false);
        if (launcher) launcher->Unequip(this, launcherSlot, true, false);
        Game().AddDisposableItem(std::move(gone));
        TellOthersOfEquipment(*this);
        if (slot == m_equipment.m_selectedWeapon) EquipMostDamagingMelee();
    }
    for (int16_t ability = 0; ability < CItem::USAGE_COUNTS; ++ability)
        CheckQuickLists({.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = ability}, 0, true, false);
    UpdateToolbar(WHOLE_TOOLBAR);
}
