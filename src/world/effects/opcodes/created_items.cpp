// Items that effects make and take away: a weapon in the magical weapon slot, an item in the pack, an item in a given
// slot, and the destruction that ends each of them. An item that leaves the equipment goes to the game's disposable
// items, never straight to the bin: queued equipment messages may still borrow it.
#include <algorithm>

#include "foundation/random.h"
#include "net/messages/item_messages.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/timer_world.h"

namespace {

using Effect = CGameEffect;

constexpr uint8_t TOOLBAR_WEAPONS = 101;
constexpr uint8_t WHOLE_TOOLBAR = 255;
constexpr uint32_t AUTOPAUSE_WEAPON_GONE = 1;
// An item of this flag takes both hands, so what is worn in the off hand comes off, unless that is ammunition.
constexpr uint32_t TAKES_BOTH_HANDS = 0x2000;
constexpr uint16_t ITEM_TYPE_KEPT_IN_OFF_HAND = 12;
// Wear above this is the hour at which the item is gone, plus this.
constexpr int32_t WEAR_HOUR_BASE = 255;
constexpr int32_t MOST_WEAR_HOURS = 32511;
constexpr uint32_t MOST_WEAR_DAYS = 254;

// The effect that takes a created item away again once this effect's time is over.
std::unique_ptr<Effect> TimedDestruction(uint16_t opcode, const CResRef& item, uint32_t seconds) {
    auto destroy = Effect::Create({.opcode = opcode,
                                   .timing = Effect::EFFECTTYPE_DELAYPERMANENT,
                                   .duration = static_cast<int32_t>(seconds),
                                   .probability1 = 100,
                                   .probability2 = 0});
    destroy->m_resource = item;
    return destroy;
}

uint32_t SecondsLeft(const Effect& effect) {
    return (static_cast<uint32_t>(effect.m_duration) - GameTime()) / TICKS_PER_SECOND;
}

void Schedule(CGameSprite* creature, std::unique_ptr<Effect> destroy) {
    if (destroy) creature->AddEffect(std::move(destroy), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

void TellOthersOfEquipment(const CGameSprite& creature) {
    PostMessage(CMessageSpriteEquipment(&creature, creature.GetId(), creature.GetId()));
}

// The first slot, in slot order, whose item has that name.
int16_t SlotOfItem(const CGameSprite& creature, const CResRef& name) {
    const auto& items = creature.m_equipment.m_items;
    for (size_t slot = 0; slot < items.size(); ++slot)
        if (items[slot] && items[slot]->GetResRef() == name) return static_cast<int16_t>(slot);
    return NO_SLOT;
}

void ForgetQuickUses(CGameSprite* creature, int16_t slot) {
    for (int16_t ability = 0; ability < CItem::USAGE_COUNTS; ++ability)
        creature->CheckQuickLists({.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = ability}, 0, true,
                                  false);
}

// ---- Create weapon (111)

class CGameEffectCreateWeapon final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_param1 = std::max(m_param1, 1);
        const auto charges = static_cast<uint16_t>(m_param1);
        const CItem weapon(m_resource, charges, charges, charges, 0, 0);

        for (const InventorySlot& slot : SlotsOf(SLOT_MAGIC_WEAPON)) {
            creature->DestroyItemInSlot(static_cast<int16_t>(slot.offset), false);
            creature->m_equipment.m_items.at(slot.offset) = std::make_unique<CItem>(weapon);
        }
        if (weapon.GetFlagsFile() & TAKES_BOTH_HANDS)
            for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
                const CItem* offHand = creature->m_equipment.GetItem(slot.offset);
                if (offHand && offHand->GetItemType() != ITEM_TYPE_KEPT_IN_OFF_HAND)
                    creature->Unequip(slot.offset, false);
            }
        for (const InventorySlot& slot : SlotsOf(SLOT_MAGIC_WEAPON))
            creature->SelectWeaponAbility(static_cast<uint8_t>(slot.offset), 0, true, true);

        if (m_timing != EFFECTTYPE_PERMANENT)
            Schedule(creature, TimedDestruction(OPCODE_DESTROY_WEAPON, m_resource, SecondsLeft(*this)));
        creature->UpdateToolbar(TOOLBAR_WEAPONS);
        creature->UpdateToolbar(WHOLE_TOOLBAR);
        m_done = true;
        return true;
    }
};

// ---- Destroy weapon (112)

class CGameEffectDestroyWeapon final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        SpriteRebuild& rebuild = creature->m_rebuild;
        rebuild.m_bClearColorEffects = true;
        rebuild.m_bReloadColorRanges = true;
        rebuild.m_bSendColorReset = true;

        const int16_t slot = SlotOfItem(*creature, m_resource);
        if (slot != NO_SLOT) {
            Destroy(creature, slot);
            if (Game().GetCharacterPortraitNum(creature->GetId()) >= 0) creature->AutoPause(AUTOPAUSE_WEAPON_GONE);
        }
        rebuild.m_bEffectsChanged = true;
        m_done = true;
        return true;
    }

private:
    enum Sound : int32_t { SOUND_VANISH = 0, SOUND_FADE = 1, SOUND_OWN = 2 };

    void Destroy(CGameSprite* creature, int16_t slot) {
        std::unique_ptr<CItem>& held = creature->m_equipment.m_items.at(slot);
        held->Unequip(creature, slot, true, false);
        Game().AddDisposableItem(std::move(held));
        if (InSession() && creature->IsControlledHere()) TellOthersOfEquipment(*creature);
        if (slot == creature->m_equipment.m_selectedWeapon) creature->EquipMostDamagingMelee();
        const int32_t quick = IndexAmong(slot, SLOT_WEAPON);
        if (quick >= 0 && quick < static_cast<int32_t>(creature->m_quickButtons.quickWeapons.size()))
            creature->m_quickButtons.quickWeapons[quick] = {};
        creature->UpdateToolbar(TOOLBAR_WEAPONS);
        creature->UpdateToolbar(WHOLE_TOOLBAR);
        creature->m_rebuild.m_bEffectsChanged = true;
        switch (m_param1) {
            case SOUND_VANISH: PlaySound(CResRef("EFF_M02"), creature); break;
            case SOUND_FADE: PlaySound(CResRef("AMB_D02B"), creature); break;
            case SOUND_OWN: PlaySound(m_resource2, creature); break;
            default: break;
        }
    }
};

// ---- Create item (122, 255)

class CGameEffectCreateItem final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (!dimmResourceExists(m_resource, RES_ITM)) return true;
        // The destruction names the item that is made, whichever of the candidates that is: named after the first, it
        // would take away another item of that name, or nothing, and leave the one made here for good.
        const Candidate chosen = Choose();
        std::unique_ptr<Effect> destroy;
        const uint16_t wear = Wear(chosen.name, destroy);

        auto item =
            std::make_unique<CItem>(chosen.name, chosen.charges[0], chosen.charges[1], chosen.charges[2], wear, 0);
        creature->PlaceItem(item, true, true, 1, false);
        Schedule(creature, std::move(destroy));
        TellOthersOfEquipment(*creature);
        return true;
    }

private:
    struct Candidate {
        CResRef name;
        std::array<uint16_t, 3> charges{};
    };

    // One draw from the game's dice, however many there are to choose from.
    Candidate Choose() const {
        const int32_t count = !m_resource2.IsValid() ? 1 : !m_resource3.IsValid() ? 2 : 3;
        const int32_t k = Rand() % count + 1;
        const auto charge = [](int32_t value) { return static_cast<uint16_t>(value); };
        switch (k) {
            case 2: return {m_resource2, {charge(m_param3), 0, 0}};
            case 3: return {m_resource3, {charge(m_param4), 0, 0}};
            default: return {m_resource, {charge(m_param1), charge(m_param3), charge(m_param4)}};
        }
    }

    // Wear of 1 to 254 is a count of days from now; above 255 it is the hour of expiry plus 255.
    uint16_t Wear(const CResRef& item, std::unique_ptr<Effect>& destroy) const {
        using T = CTimerWorld;
        if (m_opcode == OPCODE_CREATE_ITEM_SHORT_LIVED) {
            const auto left =
                static_cast<uint16_t>(static_cast<uint16_t>(m_duration) - static_cast<uint16_t>(GameTime()));
            const uint32_t seconds = left / TICKS_PER_SECOND;
            return seconds <= MOST_WEAR_DAYS ? static_cast<uint16_t>(std::max<uint32_t>(1, seconds)) : 0;
        }
        if (m_timing != EFFECTTYPE_EXPIRE) return 0;
        const uint32_t seconds = SecondsLeft(*this);
        destroy = TimedDestruction(OPCODE_DESTROY_ITEM, item, seconds);
        const uint32_t hours = seconds / T::TIMESCALE_MIN_PER_HOUR / T::TIMESCALE_SEC_PER_MIN;
        if (hours < 1 || hours > MOST_WEAR_HOURS) return 0;
        const uint32_t hourNow =
            GameTime() / T::TIMESCALE_MSEC_PER_SEC / T::TIMESCALE_SEC_PER_MIN / T::TIMESCALE_MIN_PER_HOUR;
        return static_cast<uint16_t>(hours + hourNow + WEAR_HOUR_BASE);
    }
};

// ---- Destroy item (123)

class CGameEffectDestroyItem final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        creature->m_rebuild.m_bEffectsChanged = true;
        const int16_t slot = SlotOfItem(*creature, m_resource);
        if (slot != NO_SLOT) {
            std::unique_ptr<CItem> item = std::move(creature->m_equipment.m_items.at(slot));
            item->Unequip(creature, slot, true, false);
            Game().AddDisposableItem(std::move(item));
            ForgetQuickUses(creature, slot);
            creature->UpdateToolbar(WHOLE_TOOLBAR);
        }
        m_done = true;
        return true;
    }
};

// ---- Replace item (143)

class CGameEffectReplaceItem final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        auto& items = creature->m_equipment.m_items;
        const int32_t slot = m_param1;
        if (slot < 0 || slot >= Rules().GetInventorySlotTotalCountFromType(SLOT_ALL) ||
            slot >= static_cast<int32_t>(items.size()))
            return true;

        auto item = std::make_unique<CItem>(m_resource, 0, 0, 0, 0, 0);
        if (items[slot]) {
            creature->Unequip(slot, false);
            Game().AddDisposableItem(std::move(items[slot]));
        }
        items[slot] = std::move(item);
        creature->Equip(slot);
        if (m_timing != EFFECTTYPE_PERMANENT)
            Schedule(creature, TimedDestruction(OPCODE_DESTROY_ITEM, m_resource, SecondsLeft(*this)));
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeCreatedItemEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_CREATE_WEAPON: return std::make_unique<CGameEffectCreateWeapon>();
        case OPCODE_DESTROY_WEAPON: return std::make_unique<CGameEffectDestroyWeapon>();
        case OPCODE_CREATE_ITEM:
        case OPCODE_CREATE_ITEM_SHORT_LIVED: return std::make_unique<CGameEffectCreateItem>();
        case OPCODE_DESTROY_ITEM: return std::make_unique<CGameEffectDestroyItem>();
        case OPCODE_REPLACE_ITEM: return std::make_unique<CGameEffectReplaceItem>();
        default: return nullptr;
    }
}
