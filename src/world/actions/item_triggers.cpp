// The triggers that ask what a creature, a container or the party carries or wears, which spells the party has
// ready, and whether doors and containers are open or locked.
#include <algorithm>

#include "world/actions/trigger_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

// ---- Items of one object

bool Carries(const CGameSprite& creature, const CResRef& item) {
    return creature.FindItemPersonal(item) != NO_SLOT || creature.FindItemBags(item, 0, 0) != NO_SLOT;
}

bool HasItem(const TriggerQuery& query) {
    const CAITrigger& trigger = query.trigger;
    const CResRef item(trigger.m_sString1.View());
    if (const auto* creature = ObjectAs<CGameSprite>(query.subject)) {
        return trigger.m_nParam1 == 0 ? Carries(*creature, item)
                                      : creature->HasItemWithFlag(trigger.m_nParam1, trigger.m_nParam2 != 0);
    }
    if (const auto* container = ObjectAs<CGameContainer>(query.subject)) {
        return trigger.m_nParam1 == 0 ? container->FindItemSlot(item) != NO_SLOT
                                      : container->HasItemWithFlag(trigger.m_nParam1, trigger.m_nParam2 != 0);
    }
    return false;
}

bool HasItemEquipped(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    return creature && creature->FindItemPersonal(CResRef(query.trigger.m_sString1.View()), 0, true) != NO_SLOT;
}

// Worn, and of the weapons only the one in hand.
bool HasItemInUse(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    return creature && creature->FindItemPersonal(CResRef(query.trigger.m_sString1.View()), 0, true, true) != NO_SLOT;
}

// Counts are 16-bit, as the slots and stacks keep them.
std::optional<int64_t> ItemCount(const TriggerQuery& query) {
    const CResRef item(query.trigger.m_sString1.View());
    if (const auto* creature = ObjectAs<CGameSprite>(query.subject)) {
        return static_cast<int16_t>(creature->CountItemPersonal(item));
    }
    if (const auto* container = ObjectAs<CGameContainer>(query.subject)) {
        return static_cast<int16_t>(container->CountItem(item));
    }
    return std::nullopt;
}

bool HasItemOfType(const TriggerQuery& query) {
    const CAITrigger& trigger = query.trigger;
    if (const auto* container = ObjectAs<CGameContainer>(query.subject)) {
        return container->HasItemType(static_cast<uint16_t>(trigger.m_nParam1));
    }
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    return creature && creature->HasItemTypeEquiped(static_cast<uint16_t>(trigger.m_nParam1),
                                                    static_cast<uint8_t>(trigger.m_nParam2) != 0);
}

// A slot outside the creature's equipment holds nothing.
const CItem* ItemInSlot(const TriggerQuery& query, int32_t slot) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    return creature ? creature->m_equipment.GetItem(slot) : nullptr;
}

bool SlotFilled(const TriggerQuery& query) { return ItemInSlot(query, query.trigger.m_nParam1) != nullptr; }

bool SlotHoldsItem(const TriggerQuery& query) {
    const CItem* item = ItemInSlot(query, query.trigger.m_nParam1);
    return item && item->GetResRef() == CResRef(query.trigger.m_sString1.View());
}

// The slots of one kind, by their place in the equipment.
std::vector<int32_t> SlotsOfType(EquipmentSlotTypes type) {
    const CRuleTables& rules = Rules();
    std::vector<int32_t> slots(std::max(0, rules.GetInventorySlotTotalCountFromType(type)));
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = rules.GetInventorySlotEquipmentOffsetFromType(type, static_cast<int32_t>(i));
    }
    return slots;
}

bool IsSlotOfType(int32_t slot, EquipmentSlotTypes type) {
    const std::vector<int32_t> slots = SlotsOfType(type);
    return std::ranges::find(slots, slot) != slots.end();
}

bool PackFull(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    return creature && std::ranges::all_of(SlotsOfType(SLOT_INVENTORY), [&](int32_t slot) {
               return creature->m_equipment.GetItem(slot) != nullptr;
           });
}

bool SelectedWeaponIs(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    if (!creature) return false;
    const int32_t selected = creature->m_equipment.m_selectedWeapon;
    if (!IsSlotOfType(selected, SLOT_WEAPON)) return false;
    const CItem* item = creature->m_equipment.GetItem(selected);
    return item && item->GetResRef() == CResRef(query.trigger.m_sString1.View());
}

// Anything in hand but the fist.
bool HasWeaponEquipped(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(query.subject);
    return creature && !IsSlotOfType(creature->m_equipment.m_selectedWeapon, SLOT_FIST);
}

bool Contains(const TriggerQuery& query) {
    const auto* container = ObjectAs<CGameContainer>(query.subject);
    const CResRef item(query.trigger.m_sString1.View());
    return container && std::ranges::any_of(container->GetSlots(),
                                            [&](const auto& slot) { return slot && slot->GetResRef() == item; });
}

// ---- Items and spells of the party

// The members in portrait order; null for one that the registry no longer has.
std::vector<CGameSprite*> MembersAsListed() {
    std::vector<CGameSprite*> members;
    for (const int32_t id : Game().m_party.members) members.push_back(FindObject<CGameSprite>(id));
    return members;
}

// The search ends, without an answer, at a member that is not there.
bool PartyHasItem(const TriggerQuery& query) {
    const CResRef item(query.trigger.m_sString1.View());
    for (const CGameSprite* member : MembersAsListed()) {
        if (!member) return false;
        if (Carries(*member, item)) return true;
    }
    return false;
}

// Items in bags count only while a conversation runs, where the party is asked for them.
std::optional<int64_t> PartyItemCount(const TriggerQuery& query) {
    const CResRef item(query.trigger.m_sString1.View());
    const bool withBags = Game().m_gameSave.InDialog();
    int64_t count = 0;
    for (const CGameSprite* member : MembersAsListed()) {
        if (!member) return std::nullopt;
        count += static_cast<int16_t>(member->CountItemPersonal(item));
        if (withBags) count += static_cast<int16_t>(member->CountItemBags(item));
    }
    return count;
}

// The first member who carries the item decides: one in its slots counts once it is identified, one in a bag always.
bool PartyKnowsItem(const TriggerQuery& query) {
    const CResRef item(query.trigger.m_sString1.View());
    for (const CGameSprite* member : MembersAsListed()) {
        if (!member) continue;
        if (const int16_t slot = member->FindItemPersonal(item); slot != NO_SLOT) {
            const CItem* carried = member->m_equipment.GetItem(slot);
            return carried && (carried->m_dwFlags & CItem::FLAG_IDENTIFIED) != 0;
        }
        if (member->FindItemBags(item, 0, 1) != NO_SLOT) return true;
    }
    return false;
}

bool PartyHasSpell(const TriggerQuery& query) {
    const CString spell = CGameAIBase::DecodeSpell(query.trigger.m_nParam1);
    for (CGameSprite* member : MembersAsListed()) {
        if (!member) return false;
        if (member->HaveSpell(spell)) return true;
    }
    return false;
}

// ---- Doors and containers

bool OpenState(const TriggerQuery& query) {
    const auto* door = ObjectAs<CGameDoor>(query.subject);
    return door && door->IsOpen() == (query.trigger.m_nParam1 != 0);
}

bool IsLocked(const TriggerQuery& query) {
    if (const auto* container = ObjectAs<CGameContainer>(query.subject)) return container->IsLocked();
    const auto* door = ObjectAs<CGameDoor>(query.subject);
    return door && door->IsLocked();
}

// Found, when p1 is set; still hidden, when it is 0.
bool SecretDoorFound(const TriggerQuery& query) {
    const auto* door = ObjectAs<CGameDoor>(query.subject);
    if (!door) return false;
    return door->HasFlag(CGameDoor::FLAG_FOUND) ? query.trigger.m_nParam1 != 0 : query.trigger.m_nParam1 == 0;
}

constexpr Compare EQ = Compare::Equal;
constexpr Compare GT = Compare::Greater;
constexpr Compare LT = Compare::Less;
constexpr TriggerSubject NONE = TriggerSubject::None;
constexpr TriggerSubject OBJECT = TriggerSubject::Scriptable;
constexpr TriggerSubject CREATURE = TriggerSubject::Creature;
constexpr TriggerSubject ANY = TriggerSubject::AnyObject;

constexpr TriggerRow ROWS[] = {
    {CAITrigger::HASITEM, HasItem, OBJECT},
    {CAITrigger::HASITEMEQUIPED, HasItemEquipped, OBJECT},
    {CAITrigger::HASITEMINUSE, HasItemInUse, OBJECT},
    {CAITrigger::NUMITEMS, Compared<ItemCount>, OBJECT, EQ},
    {CAITrigger::NUMITEMSGT, Compared<ItemCount>, OBJECT, GT},
    {CAITrigger::NUMITEMSLT, Compared<ItemCount>, OBJECT, LT},
    {CAITrigger::HASITEMOFTYPE, HasItemOfType, OBJECT},
    {CAITrigger::SLOTFILLED, SlotFilled, OBJECT},
    {CAITrigger::SLOTHOLDSITEM, SlotHoldsItem, OBJECT},
    {CAITrigger::PACKFULL, PackFull, OBJECT},
    {CAITrigger::SELECTEDWEAPONIS, SelectedWeaponIs, OBJECT},
    {CAITrigger::HASWEAPONEQUIPED, HasWeaponEquipped, CREATURE},
    {CAITrigger::CONTAINS, Contains, ANY},

    {CAITrigger::PARTYHASITEM, PartyHasItem},
    {CAITrigger::NUMITEMSPARTY, Compared<PartyItemCount>, NONE, EQ},
    {CAITrigger::NUMITEMSPARTYGT, Compared<PartyItemCount>, NONE, GT},
    {CAITrigger::NUMITEMSPARTYLT, Compared<PartyItemCount>, NONE, LT},
    {CAITrigger::PARTYKNOWSITEM, PartyKnowsItem},
    {CAITrigger::PARTYHASSPELL, PartyHasSpell},

    {CAITrigger::OPENSTATE, OpenState, ANY},
    {CAITrigger::ISLOCKED, IsLocked, ANY},
    {CAITrigger::SECRETDOORFOUND, SecretDoorFound, ANY},
};

}  // namespace

TriggerRows ItemTriggers() { return ROWS; }
