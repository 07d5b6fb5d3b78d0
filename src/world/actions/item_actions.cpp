// The actions that make, hand out, change, move and destroy items. What they give a creature of the party travels by
// message to the machine that controls it; what an object makes for itself it keeps at once.
#include <algorithm>
#include <limits>

#include "foundation/engine_settings.h"
#include "net/messages/item_messages.h"
#include "res/dimm.h"
#include "video/palette.h"
#include "world/area/area.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/container.h"
#include "world/objects/variable.h"
#include "world/rules/item.h"

namespace {

// The most that one stack's count holds; a larger count is made a stack at a time.
constexpr int32_t LARGEST_STACK = std::numeric_limits<uint16_t>::max();
constexpr uint32_t TEXT_ITEM_LOST_CAMPAIGN = 19258;
constexpr uint32_t OUT_OF_RANGE_COLOR = 0xBED7D7;
constexpr uint8_t TOOLBAR_ITEMS = 101;
constexpr uint8_t TOOLBAR_ALL = 255;
constexpr uint8_t USAGE_WEAPON = 1;
constexpr uint8_t USAGE_QUICK_ITEM = 3;

CResRef NameOf(const CString& text) { return CResRef(text.View()); }

bool ItemExists(const CString& name) { return dimmResourceExists(NameOf(name), RES_ITM); }

uint16_t Charges(int32_t count) { return static_cast<uint16_t>(std::clamp<int32_t>(count, 0, LARGEST_STACK)); }

std::unique_ptr<CItem> MakeItem(const CAIAction& action) {
    return std::make_unique<CItem>(NameOf(action.m_sString1), Charges(action.m_nParam1), Charges(action.m_nParam2),
                                   Charges(action.m_nParam3));
}

// The empty slot of that kind nearest the end, or NO_SLOT.
int16_t LastEmptySlot(const CGameSprite& creature, EquipmentSlotTypes type) {
    const auto slots = SlotsOf(type);
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        if (!creature.m_equipment.GetItem(slot->offset)) return static_cast<int16_t>(slot->offset);
    }
    return NO_SLOT;
}

int16_t FirstEmptySlot(const CGameSprite& creature, EquipmentSlotTypes type) {
    for (const InventorySlot& slot : SlotsOf(type)) {
        if (!creature.m_equipment.GetItem(slot.offset)) return static_cast<int16_t>(slot.offset);
    }
    return NO_SLOT;
}

// Into the pile at the holder's feet; false when there is none, and the item leaves play.
bool DropMadeItem(CGameAIBase& holder, std::unique_ptr<CItem> item) {
    if (auto* pile = FindObject<CGameContainer>(Game().GetGroundPile(holder.GetId()))) {
        pile->PlaceItemInBlankSlot(std::move(item), true, CGameContainer::NEW_SLOT, false);
        return true;
    }
    Game().AddDisposableItem(std::move(item));
    return false;
}

// A made item goes straight into the object, with nobody told: a member's pack from the front, another creature's
// from the back and then its quick slots, a container's next slot, and any other object's ground at its feet.
int16_t KeepMadeItem(CGameAIBase& holder, std::unique_ptr<CItem> item) {
    if (auto* creature = ObjectAs<CGameSprite>(&holder)) {
        int16_t slot = FirstEmptySlot(*creature, SLOT_INVENTORY);
        if (!Game().IsPartyMember(holder.GetId())) {
            slot = LastEmptySlot(*creature, SLOT_INVENTORY);
            if (slot == NO_SLOT) slot = LastEmptySlot(*creature, SLOT_QUICK_ITEM);
        }
        if (slot == NO_SLOT) {
            // A creature that had no room for it fails, even where the item lands on the ground.
            DropMadeItem(holder, std::move(item));
            return CGameAIBase::ACTION_ERROR;
        }
        creature->m_equipment.m_items[slot] = std::move(item);
        return CGameAIBase::ACTION_DONE;
    }
    if (auto* container = ObjectAs<CGameContainer>(&holder)) {
        container->PlaceItemInBlankSlot(std::move(item), true, CGameContainer::NEW_SLOT, false);
        return CGameAIBase::ACTION_DONE;
    }
    return DropMadeItem(holder, std::move(item)) ? CGameAIBase::ACTION_DONE : CGameAIBase::ACTION_ERROR;
}

// The creature that the action names, or the first member for one of the party's places that stands empty.
CGameSprite* GiveTarget(CGameAIBase& giver) {
    CAIObjectType selector = giver.m_curAction.m_target;
    const uint8_t function = selector.m_nSpecialCase[0];
    selector.Decode(&giver);
    if (auto* creature = ObjectAs<CGameSprite>(giver.GetTargetShareType(selector, CGameObject::TYPE_SPRITE))) {
        return creature;
    }
    if (function < CAIObjectType::PLAYER1 || function > CAIObjectType::PLAYER6) return nullptr;
    return FindObject<CGameSprite>(Game().GetCharacterId(0));
}

// Unequips and disposes of the item in a creature's own slot.
void DisposeOfPersonalItem(CGameSprite& creature, int16_t slot) {
    creature.Unequip(slot, false);
    Game().AddDisposableItem(std::move(creature.m_equipment.m_items[slot]));
}

// One use off a stack, or a stack's last one: true when the whole item has to go.
bool SpendOne(CItem& item) {
    if (item.m_nUsageCount1 <= 1) return true;
    --item.m_nUsageCount1;
    return false;
}

void TellOfLoss(CGameSprite& member) {
    if (IsCampaignMode()) {
        const uint32_t nameColor =
            CVidPalette::RANGE_COLORS[member.m_baseStats.m_colors[CVidPalette::RANGE_MAIN_CLOTH]];
        member.DisplayTextRef(static_cast<int32_t>(member.GetNameRef()), TEXT_ITEM_LOST_CAMPAIGN, nameColor,
                              OUT_OF_RANGE_COLOR, 0, false);
    } else {
        Game().FeedBack(CZorGame::FEEDBACK_ITEMLOST, 0);
    }
}

int16_t DestroyOwnItem(CGameAIBase& actor, const CResRef& name) {
    if (auto* creature = ObjectAs<CGameSprite>(&actor)) {
        if (const int16_t slot = creature->FindItemPersonal(name); slot != NO_SLOT) {
            DisposeOfPersonalItem(*creature, slot);
            return CGameAIBase::ACTION_DONE;
        }
        return creature->TakeItemBags(name, 1, NO_SLOT) != 0 ? CGameAIBase::ACTION_DONE : CGameAIBase::ACTION_ERROR;
    }
    if (auto* container = ObjectAs<CGameContainer>(&actor)) {
        const int slot = container->FindItemSlot(name);
        if (slot < 0) return CGameAIBase::ACTION_ERROR;
        std::unique_ptr<CItem> item = container->TakeItem(static_cast<int16_t>(slot));
        container->CompressContainer();
        Game().AddDisposableItem(std::move(item));
        return CGameAIBase::ACTION_DONE;
    }
    return CGameAIBase::ACTION_ERROR;
}

// A removal happens where the creature is controlled, so the search goes on past the ones already sent away.
void DestroyTargetItems(CGameAIBase& actor, CGameSprite& creature, const CResRef& name, bool all) {
    const int32_t actorId = actor.GetId();
    for (int n = 0;; ++n) {
        const int16_t slot = creature.FindItemPersonal(name, n);
        if (slot == NO_SLOT) return;
        if (n == 0) Game().FeedBack(CZorGame::FEEDBACK_ITEMLOST, 0);
        if (!all) {
            CItem& item = *creature.m_equipment.GetItem(slot);
            if (item.GetMaxStackable() <= 1 || SpendOne(item))
                PostMessage(CMessageRemoveItem(slot, actorId, creature.GetId()));
            return;
        }
        PostMessage(CMessageRemoveItem(slot, actorId, creature.GetId()));
    }
}

// A member without its own copy gives up one from its bags, and the walk goes on to the next member; with a first
// integer of 0 the first own copy found is the last one touched, otherwise each member loses every own copy.
void DestroyPartyItems(CGameAIBase& actor, const CResRef& name, bool all) {
    bool told = false;
    const auto tell = [&](CGameSprite& member) {
        if (!std::exchange(told, true)) TellOfLoss(member);
    };
    for (CGameSprite* member : Game().GetPartyMembers()) {
        for (int n = 0;; ++n) {
            const int16_t slot = member->FindItemPersonal(name, n);
            if (slot == NO_SLOT) {
                // The first bag that holds one. Counted from n, the own copies already found, whether a bag's copy is
                // found at all would hang on how many of his own a member held.
                if (const int16_t bag = member->FindItemBags(name, 1, 0); bag != NO_SLOT) {
                    member->TakeItemBags(name, 1, bag);
                    tell(*member);
                }
                break;
            }
            tell(*member);
            CItem& item = *member->m_equipment.GetItem(slot);
            if (!all) {
                if (item.GetMaxStackable() == 0 || SpendOne(item))
                    PostMessage(CMessageRemoveItem(slot, actor.GetId(), member->GetId()));
                return;
            }
            PostMessage(CMessageRemoveItem(slot, actor.GetId(), member->GetId()));
        }
    }
}

// The place among the quick weapons of the launcher that shoots from the quiver slot, as the inventory loads it;
// NO_SLOT when no launcher does.
int32_t QuiverButton(const CGameSprite& creature, int16_t quiver) {
    const int16_t launcher = creature.GetLauncherSlot(quiver, 0);
    if (!IsQuiverLauncher(launcher)) return NO_SLOT;
    return IndexAmong(launcher, IsCampaignMode() ? SLOT_FIST : SLOT_WEAPON);
}

// The quick button that stands for the slot takes the first use of its item, or empties. A quiver has no button of
// its own: its ammunition shows on the button of the launcher that shoots it.
void RenewQuickButton(CGameSprite& creature, int16_t slot) {
    const auto renew = [&](int32_t index, uint8_t usage, std::span<CButtonData> buttons) {
        std::vector<CButtonData> usages;
        if (creature.m_equipment.GetItem(slot)) {
            if (usage == USAGE_WEAPON) creature.SelectWeaponAbility(static_cast<uint8_t>(slot), 0, true, true);
            usages = creature.GetItemUsages(slot, usage, 0);
        }
        if (index >= 0 && index < static_cast<int32_t>(buttons.size()))
            buttons[index] = usages.empty() ? CButtonData{} : usages.front();
    };
    CGameSaveCharacter& buttons = creature.m_quickButtons;
    if (IsSlotOf(slot, SLOT_WEAPON)) renew(IndexAmong(slot, SLOT_WEAPON), USAGE_WEAPON, buttons.quickWeapons);
    if (IsSlotOf(slot, SLOT_QUIVER)) renew(QuiverButton(creature, slot), USAGE_WEAPON, buttons.quickWeapons);
    if (IsSlotOf(slot, SLOT_QUICK_ITEM)) renew(IndexAmong(slot, SLOT_QUICK_ITEM), USAGE_QUICK_ITEM, buttons.quickItems);
}

}  // namespace

int16_t CGameAIBase::CreateItem() {
    CAIAction& action = m_curAction;
    if (action.OfType(CAIAction::CREATEITEMFROMVARIABLE)) {
        const auto [scope, name] = SplitVariableName(action.m_sString1.View());
        const CVariable* variable = GetGlobalVariable(scope, name);
        action.m_nActionID = CAIAction::CREATEITEM;
        action.m_nParam1 = variable ? variable->m_nValue : 0;
        action.m_sString1 = action.m_sString2;
    }
    if (!ItemExists(action.m_sString1)) return ACTION_ERROR;

    // A count below 0 is none, not the largest of stacks again and again.
    const int32_t count = std::max(action.m_nParam1, 0);
    std::unique_ptr<CItem> item = MakeItem(action);
    item->m_nUsageCount1 = Charges(count);
    const int16_t result = KeepMadeItem(*this, std::move(item));
    if (count <= LARGEST_STACK) return result;
    action.m_nParam1 = count - LARGEST_STACK;
    return ACTION_NORMAL;
}

int16_t CGameAIBase::GiveItemCreate(CGameSprite* creature) {
    if (!creature) creature = GiveTarget(*this);
    if (!creature) return ACTION_ERROR;
    const CAIAction& action = m_curAction;
    if (!ItemExists(action.m_sString1)) return ACTION_ERROR;

    std::unique_ptr<CItem> item = MakeItem(action);
    const bool member = Game().IsPartyMember(creature->GetId());
    if (action.OfType(CAIAction::GIVEITEMREPLACE)) {
        if (member) Game().FeedBack(CZorGame::FEEDBACK_ITEMLOST, 0);
        if (member) Game().FeedBack(CZorGame::FEEDBACK_ITEMGAINED, 0);
        PostMessage(CMessageReplaceItem(MessageItem(*item), NameOf(action.m_sString2), GetId(), creature->GetId()));
    } else {
        if (member) Game().FeedBack(CZorGame::FEEDBACK_ITEMGAINED, 0);
        PostMessage(CMessageAddItem(MessageItem(*item), GetId(), creature->GetId()));
    }
    Game().AddDisposableItem(std::move(item));
    return ACTION_DONE;
}

int16_t CGameAIBase::TransformItem() {
    const CAIAction& action = m_curAction;
    if (!ItemExists(action.m_sString1) || !ItemExists(action.m_sString2) || !ObjectAs<CGameSprite>(this))
        return ACTION_ERROR;
    const CItem renamed(NameOf(action.m_sString2));
    PostMessage(CMessageTransformItem(MessageItem(renamed), NameOf(action.m_sString1), GetId(), GetId()));
    return ACTION_DONE;
}

int16_t CGameAIBase::XEquipItem(CGameSprite* creature) {
    if (!creature) return ACTION_ERROR;
    const CAIAction& action = m_curAction;
    const auto destination = static_cast<int16_t>(action.m_nParam1);
    const int16_t source = action.m_sString1.IsEmpty() ? FirstEmptySlot(*creature, SLOT_INVENTORY)
                                                       : creature->FindItemPersonal(NameOf(action.m_sString1));
    // The total counts the slots, so the last one is one below it.
    const int32_t slots = std::min<int32_t>(Rules().GetInventorySlotTotalCountFromType(SLOT_ALL),
                                            static_cast<int32_t>(creature->m_equipment.m_items.size()));
    if (destination < 0 || destination >= slots || source < 0) return ACTION_ERROR;

    if (action.m_nParam2 != 0) {
        creature->Unequip(source, false);
        if (source != destination) {
            creature->Unequip(destination, false);
            std::swap(creature->m_equipment.m_items[source], creature->m_equipment.m_items[destination]);
            creature->Equip(source);
        }
        creature->Equip(destination);
    } else {
        creature->Unequip(destination, false);
    }
    RenewQuickButton(*creature, destination);
    creature->UpdateToolbar(TOOLBAR_ITEMS);
    creature->UpdateToolbar(TOOLBAR_ALL);
    return ACTION_DONE;
}

int16_t CGameAIBase::DestroyItem() {
    const CAIAction& action = m_curAction;
    const CResRef name = NameOf(action.m_sString1);
    const bool all = action.m_nParam1 != 0;
    switch (action.m_nActionID) {
        case CAIAction::DESTROYITEMOFOBJECT:
            if (auto* creature = ObjectAs<CGameSprite>(GetTargetShareType(CGameObject::TYPE_SPRITE)))
                DestroyTargetItems(*this, *creature, name, all);
            return ACTION_DONE;
        case CAIAction::DESTROYITEMOFPARTY: DestroyPartyItems(*this, name, all); return ACTION_DONE;
        default: return DestroyOwnItem(*this, name);
    }
}
