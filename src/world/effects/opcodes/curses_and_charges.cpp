// Effects on what a creature carries as a whole: freeing it of cursed items and curse effects, and draining the
// charges of its magical items.
#include <array>

#include "foundation/engine_settings.h"
#include "net/messages/item_messages.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/rules/item.h"

namespace {

using Effect = CGameEffect;

constexpr uint8_t WHOLE_TOOLBAR = 255;

// The slots worn on the body, in the order they are tested.
constexpr std::array WORN_SLOT_TYPES = {
    SLOT_AMULET, SLOT_ARMOR, SLOT_BELT,    SLOT_BOOTS,    SLOT_CLOAK,  SLOT_GAUNTLETS, SLOT_HELMET, SLOT_RING,
    SLOT_SHIELD, SLOT_HAND,  SLOT_EYE_EAR, SLOT_LENS_EAR, SLOT_TATTOO, SLOT_WRIST,     SLOT_CHEST,
};
// Where a creature outside the party puts a cursed item it takes off, each kind searched from its last slot back.
constexpr std::array NON_PARTY_STORES = {SLOT_MAGIC_WEAPON, SLOT_INVENTORY, SLOT_QUICK_ITEM};

bool IsWorn(int32_t slot) {
    for (EquipmentSlotTypes type : WORN_SLOT_TYPES)
        if (IsSlotOf(slot, type)) return true;
    return false;
}

bool IsEmpty(const CGameSprite& creature, int32_t slot) { return !creature.m_equipment.GetItem(slot); }

int32_t FirstEmpty(const CGameSprite& creature, EquipmentSlotTypes type) {
    for (const InventorySlot& slot : SlotsOf(type))
        if (IsEmpty(creature, slot.offset)) return slot.offset;
    return NO_SLOT;
}

int32_t LastEmpty(const CGameSprite& creature, EquipmentSlotTypes type) {
    const auto slots = SlotsOf(type);
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if (IsEmpty(creature, slot->offset)) return slot->offset;
    return NO_SLOT;
}

int32_t StoreFor(const CGameSprite& creature, bool partyMember) {
    if (partyMember) return FirstEmpty(creature, SLOT_INVENTORY);
    for (EquipmentSlotTypes type : NON_PARTY_STORES)
        if (int32_t slot = LastEmpty(creature, type); slot != NO_SLOT) return slot;
    return NO_SLOT;
}

CAbilityId ItemAbility(int32_t slot, int32_t ability) {
    return {.m_nKind = CAbilityId::KIND_ITEM,
            .m_nSlot = static_cast<int16_t>(slot),
            .m_nAbility = static_cast<int16_t>(ability)};
}

// ---- Remove curse (26)

class CGameEffectRemoveCurse final : public Effect {
public:
    static constexpr int32_t ONLY_THE_JUMBLE_CURSE = 1;

    bool ApplyEffect(CGameSprite* creature) override {
        if (IsCampaignMode() && m_param2 == ONLY_THE_JUMBLE_CURSE) {
            creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_JUMBLE_CURSE);
            creature->m_standingPersistantEffects.RemoveAllOfType(CPersistantEffect::TYPE_JUMBLE_CURSE);
            m_done = true;
            return true;
        }
        if (MoveCursedItems(creature)) creature->EquipMostDamagingMelee();
        // Their removal undoes what each curse wraps.
        creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_CURSE_APPLY_EFFECT);
        creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_CURSE_APPLY_EFFECT);
        PostMessage(CMessageSpriteEquipment(creature, creature->GetId(), creature->GetId()));
        m_done = true;
        return true;
    }

private:
    // Whether a weapon must be chosen anew.
    static bool MoveCursedItems(CGameSprite* creature) {
        const int32_t selected = creature->m_equipment.m_selectedWeapon;
        const int32_t selectedAbility = creature->m_equipment.m_selectedAbility;
        const int32_t launcher =
            creature->GetLauncherSlot(static_cast<int16_t>(selected), static_cast<int16_t>(selectedAbility));
        const bool partyMember = Game().GetCharacterPortraitNum(creature->GetId()) >= 0;
        auto& items = creature->m_equipment.m_items;
        bool reselect = false;

        // An item moved to a later slot is met again, and moves on to the first free slot at that time.
        for (size_t i = 0; i < items.size(); ++i) {
            const auto slot = static_cast<int32_t>(i);
            if (!items[i] || !(items[i]->GetFlagsFile() & ItemHeader::FLAG_CURSED)) continue;
            if (IsWorn(slot)) {
                creature->Unequip(slot, false);
            } else if (slot == selected) {
                creature->Unequip(slot, false);
                creature->CheckQuickLists(ItemAbility(selected, selectedAbility), 0, true, false);
                creature->UpdateToolbar(WHOLE_TOOLBAR);
                reselect = true;
            } else if (slot == launcher) {
                creature->Unequip(slot, false);
                reselect = true;
            }
            const int32_t store = StoreFor(*creature, partyMember);
            if (store == NO_SLOT)
                creature->PutItemGround(std::move(items[i]));
            else
                items.at(store) = std::move(items[i]);
        }
        return reselect;
    }
};

// ---- Drain charges from all items (243)

class CGameEffectDrainChargeFromAllItems final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        const auto& items = creature->m_equipment.m_items;
        for (size_t i = 0; i < items.size(); ++i) {
            const CItem* item = items[i].get();
            if (!item || item->GetMaxStackable() >= 2) continue;
            const auto slot = static_cast<int16_t>(i);
            for (int ability = 0; ability < item->GetAbilityCount(); ++ability) {
                if (!Drains(*item, ability)) continue;
                const uint16_t charges = item->GetUsageCount(ability);
                const int32_t left = std::max(int32_t{charges} - m_param1, 0);
                if (left >= charges) continue;
                items[i]->SetUsageCount(ability, static_cast<uint16_t>(left));
                if (creature->CheckIfUsedUp(slot, static_cast<int16_t>(ability)) == 1) {
                    for (int16_t each = 0; each < CItem::USAGE_COUNTS; ++each)
                        creature->CheckQuickLists(ItemAbility(slot, each), 0, true, false);
                    creature->UpdateToolbar(WHOLE_TOOLBAR);
                    break;
                }
                creature->CheckQuickLists(ItemAbility(slot, 0), -1, false, false);
                creature->UpdateToolbar(WHOLE_TOOLBAR);
            }
        }
        return true;
    }

private:
    // Magical abilities of an item that is magical, movable and not a plot item.
    static constexpr uint16_t MAGICAL = Item_ability_st::ATTACK_MAGICAL;
    static constexpr uint16_t MAGICAL_IDENTIFIED_ONLY = MAGICAL | Item_ability_st::ONLY_IDENTIFIED << 8;

    static bool Drains(const CItem& item, int ability) {
        const Item_ability_st* record = item.GetAbility(ability);
        if (!record) return false;
        const uint16_t type = static_cast<uint16_t>(record->attackType | record->identification << 8);
        if (type != MAGICAL && type != MAGICAL_IDENTIFIED_ONLY) return false;
        const uint32_t flags = item.GetFlagsFile();
        return !(flags & ItemHeader::FLAG_CRITICAL) && (flags & ItemHeader::FLAG_MOVABLE) &&
               (flags & ItemHeader::FLAG_MAGICAL);
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeCurseAndChargeEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_REMOVE_CURSE: return std::make_unique<CGameEffectRemoveCurse>();
        case OPCODE_DRAIN_CHARGE_FROM_ALL_ITEMS: return std::make_unique<CGameEffectDrainChargeFromAllItems>();
        default: return nullptr;
    }
}
