// Choosing a weapon and ammunition when the creature is told to or when what it held is gone, and retiring items that
// are spent or whose time is over.
#include <algorithm>

#include "net/messages/action_messages.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/creature/weapons/weapon_values.h"
#include "world/game/game.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/script/trigger_ids.h"

namespace {

constexpr uint8_t WHOLE_TOOLBAR = 255;
constexpr uint8_t WEAPON_BUTTONS = 101;
constexpr const char* ITEM_GONE_SOUND = "EFF_M02";

bool IsShield(const CItem& item) { return item.GetItemType() == ITEM_SHIELD; }
bool IsTwoHanded(const CItem& item) { return (item.GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) != 0; }

bool HoldsCreatedWeapon(const CGameSpriteEquipment& equipment) {
    return std::ranges::any_of(SlotsOf(SLOT_MAGIC_WEAPON),
                               [&](const InventorySlot& slot) { return equipment.GetItem(slot.offset); });
}

// A wear that names no hour of its own, a count of days that was never turned into one, is over at once.
bool HasRunOut(uint16_t wear) { return wear != 0 && (wear <= UINT8_MAX || CItem::HasExpired(wear)); }

CAbilityId AbilityKey(int16_t slot, int16_t ability) {
    return {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = ability};
}

}  // namespace

// The quick weapon button that stands for a weapon slot, if there is one.
static CButtonData* QuickWeaponOf(CGameSprite& creature, int32_t slot) {
    const int32_t index = IndexAmong(slot, SLOT_WEAPON);
    auto& buttons = creature.m_quickButtons.quickWeapons;
    return index >= 0 && index < static_cast<int32_t>(buttons.size()) ? &buttons[index] : nullptr;
}

static void TellUnusable(CGameSprite& creature, const CResRef& item) {
    CAITrigger trigger(CAITrigger::UNUSABLE, 0);
    trigger.m_sString1 = item.GetResRefStr();
    PostMessage(CMessageSetTrigger(trigger, creature.GetId(), creature.GetId()));
}

static void PlayItemGone(CGameSprite& creature) { playSoundRef(creature, CResRef(ITEM_GONE_SOUND)); }

// The slot is empty afterwards, and its item waits for the game to free it.
static void DiscardItem(CGameSprite& creature, int16_t slot) {
    if (auto& held = creature.m_equipment.m_items.at(slot)) Game().AddDisposableItem(std::move(held));
}

int16_t CGameSprite::EquipMostDamagingMelee() {
    const int16_t offHandSlot = FirstSlotOf(SLOT_SHIELD);
    const CItem* offHand = m_equipment.GetItem(offHandSlot);
    const bool offHandWeapon = offHand && !IsShield(*offHand) && !DisableOffhand(offHand->GetItemType());
    if (HoldsCreatedWeapon(m_equipment)) return ACTION_ERROR;

    const int32_t strength = StrengthValue(GetActiveStats(), CRuleTables::STRENGTH_COLUMN_DAMAGE);
    int16_t best = 0;
    std::optional<std::pair<int16_t, int16_t>> choice;
    for (const InventorySlot& slot : SlotsOf(SLOT_WEAPON)) {
        const CItem* weapon = m_equipment.GetItem(slot.offset);
        if (!weapon) continue;
        int32_t style = CDerivedStats::OFFSET_PROFICIENCYSINGLEWEAPON;
        if (IsTwoHanded(*weapon)) {
            if (offHand) continue;
            style = CDerivedStats::OFFSET_PROFICIENCY2HANDED;
        } else if (offHandWeapon) {
            style = CDerivedStats::OFFSET_PROFICIENCY2WEAPON;
        } else if (offHand) {
            style = CDerivedStats::OFFSET_PROFICIENCYSWORDANDSHIELD;
        }
        const int32_t styleDamage = Rules().GetProfBonuses(style, GetActiveProficiency(style)).damageRight;
        const uint8_t named = weapon->GetProficiencyType();
        const int32_t points = named != 0 ? GetActiveProficiency(named) : Proficiencies(weapon);
        const int32_t specialization = SpecializationDamage(points);

        for (int k = 0; k < weapon->GetAbilityCount(); ++k) {
            const Item_ability_st* ability = weapon->GetAbility(k);
            if (!ability || ability->attackType != Item_ability_st::ATTACK_MELEE) continue;
            uint32_t count = ability->diceCount;
            uint32_t sides = ability->diceSides;
            auto bonus = static_cast<uint32_t>(int32_t{ability->damageBonus});
            if ((ability->flags & ADDS_STRENGTH_TO_DAMAGE) != 0) bonus += static_cast<uint32_t>(strength);
            FindDamageEffect(weapon, k, ability->effects.count, bonus, count, sides);
            const auto value = static_cast<int16_t>(count * sides + styleDamage + specialization + bonus);
            // A later one wins a tie; one worth less than nothing never wins.
            if (value >= best) {
                best = value;
                choice = {static_cast<int16_t>(slot.offset), static_cast<int16_t>(k)};
            }
        }
    }
    if (choice) {
        SelectWeaponAbility(static_cast<uint8_t>(choice->first), static_cast<uint8_t>(choice->second), true, true);
    } else {
        SelectWeaponAbility(static_cast<uint8_t>(FistSlot()), 0, true, true);
    }
    return ACTION_DONE;
}

int16_t CGameSprite::EquipRanged() {
    if (HoldsCreatedWeapon(m_equipment)) return ACTION_ERROR;
    bool shield = false;
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        const CItem* item = m_equipment.GetItem(slot.offset);
        if (item && !IsShield(*item)) return ACTION_ERROR;
        shield = shield || item;
    }

    if (Game().IsPartyMember(GetId())) {
        const CItem* held = m_equipment.GetItem(m_equipment.m_selectedWeapon);
        const Item_ability_st* ability = held ? held->GetAbility(m_equipment.m_selectedAbility) : nullptr;
        if (ability && ability->attackType == Item_ability_st::ATTACK_RANGED) return ACTION_DONE;
    }

    const auto qualifies = [&](int32_t slot) {
        const CItem* item = m_equipment.GetItem(slot);
        const Item_ability_st* first = item ? item->GetAbility(0) : nullptr;
        return first && first->attackType == Item_ability_st::ATTACK_RANGED && CheckLauncherType(first, nullptr) &&
               !(shield && IsTwoHanded(*item));
    };
    const auto firstQualifying = [&](EquipmentSlotTypes type) -> int16_t {
        for (const InventorySlot& slot : SlotsOf(type))
            if (qualifies(slot.offset)) return static_cast<int16_t>(slot.offset);
        return NO_SLOT;
    };

    const int16_t quiver = firstQualifying(SLOT_QUIVER);
    if (quiver == NO_SLOT) {
        // Something to throw, or else a blade.
        if (const int16_t thrown = firstQualifying(SLOT_WEAPON); thrown != NO_SLOT) {
            SelectWeaponAbility(static_cast<uint8_t>(thrown), 0, true, true);
        } else {
            EquipMostDamagingMelee();
        }
        return ACTION_DONE;
    }

    const int16_t launcherSlot = GetLauncherSlot(quiver, 0);
    SelectWeaponAbility(static_cast<uint8_t>(quiver), 0, true, true);
    const std::vector<CButtonData> usages = GetItemUsages(quiver, Item_ability_st::USAGE_WEAPON, 0);
    if (CButtonData* button = QuickWeaponOf(*this, launcherSlot); button && !usages.empty()) *button = usages.front();
    UpdateToolbar(WHOLE_TOOLBAR);
    return ACTION_DONE;
}

int16_t CGameSprite::EquipNextAmmo(const CItem* launcher, const CResRef& ammunition) {
    m_loadedProjectile.reset();
    // Only the player's own creatures keep to the kind of ammunition they were using.
    const CResRef wanted = m_aiType.m_nEA == CAIObjectType::EA_PC ? ammunition : CResRef();

    const auto bestQuiverSlot = [&](bool byName, bool allowMagical) {
        int16_t found = NO_SLOT;
        uint16_t mostUses = 0;
        for (const InventorySlot& slot : SlotsOf(SLOT_QUIVER)) {
            const CItem* item = m_equipment.GetItem(slot.offset);
            if (!item || (byName && wanted.IsValid() && item->GetResRef() != wanted)) continue;
            if (!allowMagical && (item->GetFlagsFile() & ItemHeader::FLAG_MAGICAL) != 0) continue;
            const Item_ability_st* first = item->GetAbility(0);
            int16_t launcherSlot = NO_SLOT;
            if (!first || first->attackType != Item_ability_st::ATTACK_RANGED ||
                GetLauncher(first, launcherSlot) != launcher || item->GetUsageCount(0) <= mostUses)
                continue;
            found = static_cast<int16_t>(slot.offset);
            mostUses = item->GetUsageCount(0);
        }
        return found;
    };
    int16_t quiver = bestQuiverSlot(true, true);
    if (quiver == NO_SLOT) quiver = bestQuiverSlot(false, Options().m_bRangedWeaponSwitching != 0);

    int16_t launcherSlot = NO_SLOT;
    for (const InventorySlot& slot : SlotsOf(SLOT_WEAPON)) {
        if (launcher && m_equipment.GetItem(slot.offset) == launcher) {
            launcherSlot = static_cast<int16_t>(slot.offset);
            break;
        }
    }

    if (quiver == NO_SLOT) {
        // A launcher that can be thrown itself: its ranged ability, kept apart from its ammunition's.
        int thrown = -1;
        for (int k = 0; launcher && thrown < 0 && k < launcher->GetAbilityCount(); ++k) {
            const Item_ability_st* ability = launcher->GetAbility(k);
            if (ability && ability->attackType == Item_ability_st::ATTACK_RANGED && ability->identification == 0)
                thrown = k;
        }
        if (thrown >= 0 && launcherSlot != NO_SLOT) {
            SelectWeaponAbility(static_cast<uint8_t>(launcherSlot), static_cast<uint8_t>(thrown), true, true);
        } else {
            if (CButtonData* button = QuickWeaponOf(*this, launcherSlot)) *button = {};
            EquipMostDamagingMelee();
        }
        return ACTION_DONE;
    }

    SelectWeaponAbility(static_cast<uint8_t>(quiver), 0, true, true);
    const std::vector<CButtonData> usages = GetItemUsages(quiver, Item_ability_st::USAGE_WEAPON, 0);
    if (CButtonData* button = QuickWeaponOf(*this, launcherSlot); button && !usages.empty()) *button = usages.front();
    CheckQuickLists({}, 0, false, false);
    UpdateToolbar(WHOLE_TOOLBAR);
    return ACTION_DONE;
}

// What the creature holds next, once the item in the slot that was selected is gone.
static void ReplaceSelected(CGameSprite& creature, int16_t launcherSlot, const CResRef& spent) {
    if (launcherSlot == NO_SLOT) {
        creature.EquipMostDamagingMelee();
    } else {
        creature.EquipNextAmmo(creature.m_equipment.GetItem(launcherSlot), spent);
    }
}

void CGameSprite::CheckExpiredWeapons() {
    if (m_armament.expiryCountdown > 0) {
        --m_armament.expiryCountdown;
        return;
    }
    m_armament.expiryCountdown = EXPIRY_TIME;
    const int16_t selected = m_equipment.m_selectedWeapon;
    const int16_t launcherSlot = GetLauncherSlot(selected, static_cast<int16_t>(m_equipment.m_selectedAbility));

    for (int16_t slot = 0; slot < static_cast<int16_t>(m_equipment.m_items.size()); ++slot) {
        CItem* item = m_equipment.GetItem(slot);
        if (!item || !HasRunOut(item->m_nWear)) continue;

        // The item comes off before it goes: a created weapon's slot refuses the fist while it is filled.
        const bool wasSelected = slot == m_equipment.m_selectedWeapon;
        if (wasSelected) {
            CheckQuickLists(AbilityKey(slot, static_cast<int16_t>(m_equipment.m_selectedAbility)), 0, true, false);
        } else {
            for (int16_t ability = 0; ability < CItem::USAGE_COUNTS; ++ability)
                CheckQuickLists(AbilityKey(slot, ability), 0, true, false);
        }
        Unequip(slot, false);
        if (!wasSelected) UpdateToolbar(WHOLE_TOOLBAR);

        CResRef name = item->GetResRef();
        if (const CResRef usedUp = item->GetUsedUpItemId(); usedUp.IsValid()) {
            item->SetResRef(usedUp);
            item->m_nWear = 0;
            name = item->GetResRef();
        } else {
            DiscardItem(*this, slot);
            if (CButtonData* button = QuickWeaponOf(*this, slot)) *button = {};
        }
        if (wasSelected) SelectWeaponAbility(static_cast<uint8_t>(FistSlot()), 0, false, true);
        TellUnusable(*this, name);

        if (slot == selected) ReplaceSelected(*this, launcherSlot, {});
        UpdateToolbar(WEAPON_BUTTONS);
        UpdateToolbar(WHOLE_TOOLBAR);
    }
}

int CGameSprite::CheckIfUsedUp(int16_t slot, int16_t abilityIndex) {
    const int16_t selected = m_equipment.m_selectedWeapon;
    const int16_t launcherSlot = GetLauncherSlot(selected, static_cast<int16_t>(m_equipment.m_selectedAbility));
    CItem* item = m_equipment.GetItem(slot);
    if (!item) {
        TellUnusable(*this, {});
        return 1;
    }
    const CResRef name = item->GetResRef();
    const auto releaseSlot = [&](bool replaceable) {
        // Off first, then out, then the fist: a created weapon's slot refuses the fist while it is filled.
        const bool wasSelected = slot == m_equipment.m_selectedWeapon;
        Unequip(slot, false);
        CResRef left = name;
        if (const CResRef usedUp = item->GetUsedUpItemId(); replaceable && usedUp.IsValid()) {
            item->SetResRef(usedUp);
            left = item->GetResRef();
        } else {
            DiscardItem(*this, slot);
        }
        if (wasSelected) SelectWeaponAbility(static_cast<uint8_t>(FistSlot()), 0, false, true);
        return left;
    };

    const Item_ability_st* ability = item->GetAbility(abilityIndex);
    if (!ability) {
        if (abilityIndex != 0) {
            TellUnusable(*this, name);
            return 1;
        }
        // The whole item is used up, and says nothing of it.
        if (item->GetMaxStackable() <= 1) PlayItemGone(*this);
        releaseSlot(false);
        if (slot == selected) ReplaceSelected(*this, launcherSlot, name);
        UpdateToolbar(WEAPON_BUTTONS);
        UpdateToolbar(WHOLE_TOOLBAR);
        return 1;
    }

    constexpr uint16_t UNSET_USES = 0xFFFF;
    if (item->GetUsageCount(abilityIndex) == UNSET_USES && ability->maxCharges != 0 &&
        ability->depletion == Item_ability_st::DEPLETED_VANISHES)
        item->SetUsageCount(abilityIndex, 0);
    if (item->GetUsageCount(abilityIndex) != 0 || ability->maxCharges == 0) return 0;

    CResRef text = name;
    switch (ability->depletion) {
        case Item_ability_st::DEPLETED_VANISHES:
            if (item->GetMaxStackable() <= 1) PlayItemGone(*this);
            // Only a weapon slot has a quick weapon button; potions, wands and arrows have none to clear.
            if (CButtonData* button = QuickWeaponOf(*this, slot)) *button = {};
            releaseSlot(false);
            if (slot != selected) break;
            if (launcherSlot == NO_SLOT) {
                EquipMostDamagingMelee();
                UnequipAll(false);
                EquipAll(false);
            } else {
                EquipNextAmmo(m_equipment.GetItem(launcherSlot), name);
            }
            break;
        case Item_ability_st::DEPLETED_IS_REPLACED:
            text = releaseSlot(true);
            if (slot == selected) ReplaceSelected(*this, launcherSlot, name);
            break;
        default: break;
    }
    TellUnusable(*this, text);
    UpdateToolbar(WEAPON_BUTTONS);
    UpdateToolbar(WHOLE_TOOLBAR);
    return 1;
}
