// The creature's side of the action bar: the buttons that an item's abilities make, the quick weapons, spells and items
// that stand for slots, and readying a use, which puts the pointer into the state that the use's target needs.
#include "screens/world/button_array.h"
#include "world/area/area.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/rules/item.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t AREA_NO_SPELLS_OR_ITEMS = 0x4;
constexpr uint8_t CURSOR_ATTACK = 12;
constexpr uint8_t CURSOR_USE = 20;
constexpr uint8_t SPELL_BUTTONS = 102;
constexpr const char* NO_ICON = "NOICON";

bool UsableAsIdentified(const CItem& item, const Item_ability_st& ability) {
    if ((ability.identification & Item_ability_st::ONLY_IDENTIFIED) != 0 && !item.IsIdentified()) return false;
    return (ability.identification & Item_ability_st::ONLY_UNIDENTIFIED) == 0 || !item.IsIdentified();
}

// The ability's own description, or the item's name.
uint32_t TooltipOf(const CItem& item, int ability) {
    const uint32_t text = Rules().GetItemAbilityDescription(item.GetResRef(), ability);
    return text == UINT32_MAX ? item.GetGenericName() : text;
}

// The uses left are shown for a stack, and for an ability that has charges.
int16_t ShownCount(const CItem& item, int index, const Item_ability_st& ability) {
    return item.IsStackable() || ability.maxCharges != 0 ? static_cast<int16_t>(item.GetUsageCount(index)) : 0;
}

bool IsLauncher(const Item_ability_st& ability) { return ability.attackType == Item_ability_st::ATTACK_LAUNCHER; }

void EnterTargeting(PointerMode mode, int32_t parameter, uint8_t cursor, int32_t targets) {
    Game().SetState(mode, parameter);
    Game().SetIconIndex(cursor);
    Game().m_pointer.targetsLeft = targets;
}

}  // namespace

static void FillFromAbility(const CGameSprite& creature, int16_t slot, int16_t index, const CItem& item,
                            const Item_ability_st& ability, CButtonData& button) {
    button.m_icon = ability.icon;
    button.m_nName = item.GetGenericName();
    CAbilityId& id = button.m_abilityId;
    id.m_nKind = CAbilityId::KIND_ITEM;
    id.m_nSlot = slot;
    id.m_nAbility = index;
    id.m_nTargetType = ability.targetType;
    id.m_nTargetCount = ability.targetCount;
    id.m_nToolTip = TooltipOf(item, index);
    button.m_nCount = ShownCount(item, index, ability);
    int16_t launcherSlot = NO_SLOT;
    if (const CItem* launcher = creature.GetLauncher(&ability, launcherSlot)) {
        button.m_launcherIcon = launcher->GetItemIcon();
        button.m_nLauncherName = launcher->GetGenericName();
    }
}

std::vector<CButtonData> CGameSprite::GetItemUsages(int32_t slot, uint8_t usage, int32_t abilityIndex) const {
    if (slot < 0 || slot >= static_cast<int32_t>(m_equipment.m_items.size())) return {};
    if (usage == Item_ability_st::USAGE_WEAPON) {
        // A created weapon stands in for the weapon of its hand.
        const int32_t index = IndexAmong(slot, SLOT_WEAPON);
        const auto created = SlotsOf(SLOT_MAGIC_WEAPON);
        if (index >= 0 && index < static_cast<int32_t>(created.size()) && m_equipment.GetItem(created[index].offset))
            return GetItemUsages(created[index].offset, usage, 0);
    }
    const CItem* item = m_equipment.GetItem(slot);
    if (!item) {
        // An empty hand fights with the fist; an empty fist has nothing more to offer.
        const int16_t fist = FistSlot();
        if (usage == Item_ability_st::USAGE_WEAPON && fist != NO_SLOT && slot != fist)
            return GetItemUsages(fist, usage, 0);
        return {};
    }

    int first = 0;
    int last = item->GetAbilityCount() - 1;
    if (abilityIndex != -1) {
        first = last = abilityIndex;
    } else if (item->GetItemType() == ITEM_SCROLL) {
        last = 0;
    }

    std::vector<CButtonData> buttons;
    for (int k = first; k <= last; ++k) {
        const Item_ability_st* ability = item->GetAbility(k);
        if (!ability || !UsableAsIdentified(*item, *ability)) continue;
        if (!IsLauncher(*ability)) {
            if (ability->usage != usage) continue;
            if (ability->attackType == Item_ability_st::ATTACK_RANGED && !CheckLauncherType(ability, nullptr)) continue;
            FillFromAbility(*this, static_cast<int16_t>(slot), static_cast<int16_t>(k), *item, *ability,
                            buttons.emplace_back());
            continue;
        }
        // A launcher shows the ammunition that it can shoot, with its own picture beside.
        for (const InventorySlot& quiver : SlotsOf(SLOT_QUIVER)) {
            const CItem* ammunition = m_equipment.GetItem(quiver.offset);
            for (int j = first; ammunition && j <= last; ++j) {
                const Item_ability_st* shot = ammunition->GetAbility(j);
                if (!shot || shot->usage != usage || IsLauncher(*shot) || !CheckLauncherType(shot, item)) continue;
                const uint32_t description = Rules().GetItemAbilityDescription(item->GetResRef(), j);
                buttons.push_back(
                    {.m_icon = shot->icon,
                     .m_nName = ammunition->GetGenericName(),
                     .m_launcherIcon = item->GetItemIcon(),
                     .m_nLauncherName = item->GetGenericName(),
                     .m_nCount = static_cast<int16_t>(ammunition->GetUsageCount(j)),
                     .m_abilityId = {
                         .m_nKind = CAbilityId::KIND_ITEM,
                         .m_nSlot = static_cast<int16_t>(quiver.offset),
                         .m_nAbility = static_cast<int16_t>(j),
                         .m_nTargetType = shot->targetType,
                         .m_nTargetCount = shot->targetCount,
                         .m_nToolTip = description == UINT32_MAX ? ammunition->GetGenericName() : description}});
            }
        }
    }
    return buttons;
}

void CGameSprite::InitQuickItemData(int16_t slot, int16_t abilityIndex, CButtonData& button) const {
    if (slot == -1 || abilityIndex == -1) return;
    const CItem* item = m_equipment.GetItem(slot);
    const Item_ability_st* ability = item ? item->GetAbility(abilityIndex) : nullptr;
    if (!ability || IsLauncher(*ability)) return;
    if (ability->attackType == Item_ability_st::ATTACK_RANGED && !CheckLauncherType(ability, nullptr)) return;
    const CButtonData kept = button;
    FillFromAbility(*this, slot, abilityIndex, *item, *ability, button);
    // Without a launcher, whatever the button showed as one stays.
    int16_t launcherSlot = NO_SLOT;
    if (!GetLauncher(ability, launcherSlot)) {
        button.m_launcherIcon = kept.m_launcherIcon;
        button.m_nLauncherName = kept.m_nLauncherName;
    }
}

void CGameSprite::UpdateQuickItemData(int32_t buttonId) {
    const auto refresh = [&](EquipmentSlotTypes type, std::span<CButtonData> quick) {
        const auto slots = SlotsOf(type);
        for (size_t i = 0; i < slots.size() && i < quick.size(); ++i) {
            if (slots[i].buttonId != buttonId) continue;
            InitQuickItemData(static_cast<int16_t>(slots[i].offset), 0, quick[i]);
            return true;
        }
        return false;
    };
    if (!refresh(SLOT_WEAPON, m_quickButtons.quickWeapons)) refresh(SLOT_QUICK_ITEM, m_quickButtons.quickItems);
}

CButtonData CGameSprite::GetQuickWeapon(uint8_t index) {
    for (const InventorySlot& created : SlotsOf(SLOT_MAGIC_WEAPON)) {
        if (!m_equipment.GetItem(created.offset)) continue;
        const auto usages = GetItemUsages(created.offset, Item_ability_st::USAGE_WEAPON, 0);
        if (!usages.empty()) return usages.front();
        break;
    }
    if (index >= m_quickButtons.quickWeapons.size()) return {};
    CButtonData& stored = m_quickButtons.quickWeapons[index];
    if (stored.m_abilityId.m_nSlot != -1) return stored;

    const auto weapons = SlotsOf(SLOT_WEAPON);
    if (index < weapons.size()) {
        const auto usages = GetItemUsages(weapons[index].offset, Item_ability_st::USAGE_WEAPON, 0);
        if (!usages.empty()) stored = usages.front();
    }
    if (stored.m_abilityId.m_nSlot == -1) {
        // The last fist that has a use wins.
        for (const InventorySlot& fist : SlotsOf(SLOT_FIST)) {
            const auto usages = GetItemUsages(fist.offset, Item_ability_st::USAGE_WEAPON, 0);
            if (!usages.empty()) stored = usages.front();
        }
    }
    return stored;
}

CButtonData CGameSprite::GetSelectedWeaponButton() const {
    CButtonData button = {.m_icon = NO_ICON,
                          .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = FistSlot(), .m_nAbility = 1}};
    const int16_t slot = m_lastSelectedWeapon;
    const int16_t index = m_lastSelectedWeaponAbility;
    const CItem* item = m_equipment.GetItem(slot);
    if (const Item_ability_st* ability = item ? item->GetAbility(index) : nullptr) {
        button.m_icon = ability->icon;
        button.m_abilityId.m_nSlot = slot;
        button.m_abilityId.m_nAbility = index;
        button.m_abilityId.m_nToolTip = TooltipOf(*item, index);
        if (item->IsStackable()) button.m_nCount = static_cast<int16_t>(item->GetUsageCount(index));
    }
    return button;
}

void CGameSprite::SetSelectedWeaponButton(uint8_t index) {
    const auto attackAtOnce = [] { EnterTargeting(PointerMode::PickObject, 0, CURSOR_ATTACK, -1); };
    const auto created = SlotsOf(SLOT_MAGIC_WEAPON);
    if (std::ranges::any_of(created, [&](const InventorySlot& slot) { return m_equipment.GetItem(slot.offset); })) {
        attackAtOnce();
        return;
    }
    Game().m_pointer.lastClick = {};
    if (index >= m_quickButtons.quickWeapons.size()) return;
    const CAbilityId& weapon = m_quickButtons.quickWeapons[index].m_abilityId;
    if (weapon.m_nSlot == -1 || weapon.m_nAbility == -1) return;

    const bool wasSelected = weapon.m_nSlot == m_equipment.m_selectedWeapon;
    m_lastSelectedWeapon = static_cast<uint8_t>(weapon.m_nSlot);
    m_lastSelectedWeaponAbility = static_cast<uint8_t>(weapon.m_nAbility);
    SelectWeaponAbility(m_lastSelectedWeapon, m_lastSelectedWeaponAbility, true, true);
    m_bInterruptRequested = true;
    // A second click on the weapon in hand asks for something to strike.
    if (wasSelected) attackAtOnce();
}

bool CGameSprite::ReadyCursor() {
    const CAbilityId& use = m_quickUse.current.m_abilityId;
    const int32_t targets = use.m_nTargetCount > 1 ? use.m_nTargetCount : -1;
    switch (use.m_nTargetType) {
        case 1: EnterTargeting(PointerMode::PickObject, 0, CURSOR_USE, targets); return true;
        case 3: EnterTargeting(PointerMode::PickObject, 1, CURSOR_USE, targets); return true;
        case 4: EnterTargeting(PointerMode::PickPoint, 0, CURSOR_USE, targets); return true;
        case 5:
        case 6:
        case 7: Game().EndPicking(); return false;
        default: return true;
    }
}

// Readies the use; one aimed at the creature itself is queued at once unless `noAction` holds it back.
static bool ReadyUse(CGameSprite& creature, const CButtonData& button, bool noAction) {
    constexpr uint8_t TARGET_SELF = 5;
    creature.m_quickUse.current = button;
    const bool needsTarget = creature.ReadyCursor();
    const CAbilityId& id = button.m_abilityId;
    if (noAction || needsTarget || id.m_nTargetType != TARGET_SELF) return needsTarget;

    Game().m_pointer.lastClick = {};
    CAIAction use(CAIAction::USEITEM, {}, id.m_nSlot, id.m_nAbility);
    use.m_target = creature.GetAIType();
    creature.ClearActions(false);
    creature.m_quickUse.orderCountdown = SpriteQuickUse::ORDER_COUNTDOWN;
    creature.m_quickUse.groupTriggerId = -1;
    creature.AddAction(use);
    creature.m_bInterruptRequested = true;
    return false;
}

bool CGameSprite::ReadyItem(const CButtonData& button, bool noAction) {
    const CGameArea* area = GetArea();
    if (area && (area->m_header.flags & AREA_NO_SPELLS_OR_ITEMS) != 0 && Game().IsPartyMember(GetId())) {
        FeedBack(FEEDBACK_NOSPELLSORITEMS);
        return false;
    }
    return ReadyUse(*this, button, noAction);
}

bool CGameSprite::ReadyItem(uint8_t index, bool noAction) {
    return index < m_quickButtons.quickItems.size() && ReadyUse(*this, m_quickButtons.quickItems[index], noAction);
}

static void TakeItemName(const CGameSprite& creature, CButtonData& entry) {
    if (entry.m_abilityId.m_nSlot == -1) return;
    if (const CItem* item = creature.m_equipment.GetItem(entry.m_abilityId.m_nSlot))
        entry.m_nName = entry.m_abilityId.m_nToolTip = item->GetGenericName();
}

void CGameSprite::CheckToolTipItem(uint8_t index) {
    if (index < m_quickButtons.quickItems.size()) TakeItemName(*this, m_quickButtons.quickItems[index]);
}

void CGameSprite::CheckToolTipWeapon(uint8_t index) {
    if (index < m_quickButtons.quickWeapons.size()) TakeItemName(*this, m_quickButtons.quickWeapons[index]);
}

void CGameSprite::RemoveSpellFromQuickList(const CResRef& spell, bool partial) {
    const CAIGroup& group = Game().GetGroup();
    if (group.GetCount() != 1 || group.GetGroupLeader() != GetId()) return;
    bool emptied = false;
    for (CButtonData& entry : m_quickButtons.quickSpells) {
        const CResRef& name = entry.m_abilityId.m_resRef;
        const bool matches = partial ? name.View().find(spell.View()) != std::string_view::npos : name == spell;
        if (!matches) continue;
        entry = {};
        emptied = true;
    }
    if (emptied && Game().m_worldTime.m_bActive) UpdateToolbar(SPELL_BUTTONS);
}

void CGameSprite::CheckQuickLists(const CAbilityId& ability, int16_t change, bool clear, bool clearWhenEmpty) {
    if (m_quickUse.m_bPlayerCharacter || Game().IsAlly(GetId()))
        adjustQuickButtonCounts(*this, ability, change, clear, clearWhenEmpty);
}

void CGameSprite::ResetQuickButton(int16_t slot) {
    const auto reset = [&](EquipmentSlotTypes type, std::span<CButtonData> quick) {
        const int32_t index = IndexAmong(slot, type);
        if (index >= 0 && index < static_cast<int32_t>(quick.size())) quick[index] = {};
    };
    reset(SLOT_WEAPON, m_quickButtons.quickWeapons);
    reset(SLOT_QUICK_ITEM, m_quickButtons.quickItems);
}
