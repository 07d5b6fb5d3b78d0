// Who may use an item, and which slot of a character it may go into.
#include <algorithm>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "world/creature/sprite.h"
#include "world/effects/immunity_lists.h"
#include "world/effects/opcodes/usability.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/class_table.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"

namespace {

using Ids = CAIObjectType;
using Stats = CDerivedStats;

constexpr uint32_t STRREF_CANNOT_USE = 0xF00029;
constexpr const char* TINT_UNIDENTIFIED = "STORTIN2";
constexpr const char* TINT_UNUSABLE = "STORTINT";
constexpr uint8_t STRENGTH_WITH_EXTRA = 18;  // the only strength that the percentile extra is read for

// Engine mode 3's types for the hand and the wrist, which have no name of their own.
constexpr uint16_t ITEM_HAND_PIECE = 73;
constexpr uint16_t ITEM_WRIST_PIECE = 77;

struct Bar {
    uint8_t id = 0;
    uint32_t bit = 0;
};

// The bit of the item file that shuts out a class. A multi-class has a bit of its own, and the parts' bits do not
// count for it; a class without a bit (a monster's) is never shut out.
constexpr Bar CLASS_BARS[] = {
    {Ids::C_MAGE, NOT_BY_MAGE},
    {Ids::C_FIGHTER, NOT_BY_FIGHTER},
    {Ids::C_CLERIC, NOT_BY_CLERIC},
    {Ids::C_THIEF, NOT_BY_THIEF},
    {Ids::C_BARD, NOT_BY_BARD},
    {Ids::C_PALADIN, NOT_BY_PALADIN},
    {Ids::C_FIGHTER_MAGE, NOT_BY_FIGHTER_MAGE},
    {Ids::C_FIGHTER_CLERIC, NOT_BY_FIGHTER_CLERIC},
    {Ids::C_FIGHTER_THIEF, NOT_BY_FIGHTER_THIEF},
    {Ids::C_FIGHTER_MAGE_THIEF, NOT_BY_FIGHTER_MAGE_THIEF},
    {Ids::C_DRUID, NOT_BY_DRUID},
    {Ids::C_RANGER, NOT_BY_RANGER},
    {Ids::C_MAGE_THIEF, NOT_BY_MAGE_THIEF},
    {Ids::C_CLERIC_MAGE, NOT_BY_CLERIC_MAGE},
    {Ids::C_CLERIC_THIEF, NOT_BY_CLERIC_THIEF},
    {Ids::C_FIGHTER_DRUID, NOT_BY_FIGHTER_DRUID},
    {Ids::C_FIGHTER_MAGE_CLERIC, NOT_BY_FIGHTER_MAGE_CLERIC},
    {Ids::C_CLERIC_RANGER, NOT_BY_CLERIC_RANGER},
    {Ids::C_SORCERER, NOT_BY_MAGE},
    {Ids::C_MONK, NOT_BY_MONK},
    {Ids::C_SHAMAN, NOT_BY_DRUID},
};

constexpr Bar RACE_BARS[] = {
    {Ids::R_HUMAN, NOT_BY_HUMAN},     {Ids::R_ELF, NOT_BY_ELF},           {Ids::R_HALF_ELF, NOT_BY_HALF_ELF},
    {Ids::R_DWARF, NOT_BY_DWARF},     {Ids::R_HALFLING, NOT_BY_HALFLING}, {Ids::R_GNOME, NOT_BY_GNOME},
    {Ids::R_HALFORC, NOT_BY_HALFORC},
};

uint32_t BarOf(std::span<const Bar> bars, uint8_t id) {
    const Bar* bar = FindIf(bars, [&](const Bar& row) { return row.id == id; });
    return bar ? bar->bit : 0;
}

// The least that the item asks of each ability, with the statistic that answers it.
struct Requirement {
    uint8_t (CItem::*least)() const = nullptr;
    int16_t stat = 0;
};
constexpr Requirement REQUIREMENTS[] = {
    {&CItem::GetMinSTRRequired, Stats::OFFSET_STR}, {&CItem::GetMinINTRequired, Stats::OFFSET_INT},
    {&CItem::GetMinDEXRequired, Stats::OFFSET_DEX}, {&CItem::GetMinWISRequired, Stats::OFFSET_WIS},
    {&CItem::GetMinCONRequired, Stats::OFFSET_CON}, {&CItem::GetMinCHRRequired, Stats::OFFSET_CHR},
};

bool MeetsRequirements(const CItem& item, const Stats& stats, bool checkLevel) {
    for (const Requirement& requirement : REQUIREMENTS) {
        if (stats.GetAtOffset(requirement.stat) < (item.*requirement.least)()) return false;
    }
    if (item.GetMinSTRRequired() == STRENGTH_WITH_EXTRA &&
        stats.GetAtOffset(Stats::OFFSET_STR) == STRENGTH_WITH_EXTRA &&
        stats.GetAtOffset(Stats::OFFSET_STREXTRA) < item.GetMinSTRBonusRequired()) {
        return false;
    }
    if (!checkLevel) return true;
    const int32_t level = std::max({stats.GetAtOffset(Stats::OFFSET_LEVEL1), stats.GetAtOffset(Stats::OFFSET_LEVEL2),
                                    stats.GetAtOffset(Stats::OFFSET_LEVEL3)});
    return level >= item.GetMinLevelRequired();
}

bool IsWeaponType(uint16_t type) { return (type >= ITEM_BOW && type <= ITEM_POLEARM) || type == ITEM_TEETH; }

bool IsQuickItemType(uint16_t type) {
    constexpr uint16_t QUICK_TYPES[] = {ITEM_MISC, ITEM_KEY,  ITEM_POTION, ITEM_SCROLL, ITEM_FOOD,    ITEM_COIN,
                                        ITEM_GEM,  ITEM_WAND, ITEM_BAG,    ITEM_BOOK,   ITEM_FAMILIAR};
    return Contains(QUICK_TYPES, type);
}

bool IsTwoHanded(const CItem& item) {
    return (item.GetFlagsFile() & (ItemHeader::FLAG_TWO_HANDED | ItemHeader::FLAG_TAKES_OFF_HAND)) != 0;
}

// A weapon that can be held in the hand of a shield: one-handed, and for striking.
bool IsOffHandWeapon(const CItem& item) {
    const Item_ability_st* use = item.GetAbility(0);
    return IsWeaponType(item.GetItemType()) && !IsTwoHanded(item) && use &&
           use->attackType == Item_ability_st::ATTACK_MELEE;
}

// The slot type that an item of a type the engine has no rule for goes into comes from the rules' tables.
bool IsTableType(uint16_t type) { return (type > ITEM_LENS && type < ITEM_HAND_PIECE) || type > ITEM_WRIST_PIECE; }

// Whether the slot is meant for this kind of item at all.
bool TakesKind(EquipmentSlotTypes slot, const CItem& item) {
    const uint16_t type = item.GetItemType();
    if (IsTableType(type)) return Rules().GetItemTypeSlot(type) == slot;
    switch (slot) {
        case SLOT_AMULET: return type == ITEM_AMULET;
        case SLOT_ARMOR:
        case SLOT_CHEST: return type == ITEM_ARMOR;
        case SLOT_BELT: return type == ITEM_BELT;
        case SLOT_BOOTS: return type == ITEM_BOOTS;
        case SLOT_CLOAK: return type == ITEM_CLOAK;
        case SLOT_GAUNTLETS: return type == ITEM_GAUNTLETS;
        case SLOT_HELMET: return type == ITEM_HELMET;
        case SLOT_RING: return type == ITEM_RING;
        case SLOT_SHIELD: return type == ITEM_SHIELD || IsOffHandWeapon(item);
        case SLOT_QUIVER: return type == ITEM_ARROW || type == ITEM_BULLET || type == ITEM_BOLT;
        case SLOT_QUICK_ITEM: return IsQuickItemType(type);
        case SLOT_WEAPON: return IsWeaponType(type);
        case SLOT_INVENTORY: return true;
        case SLOT_HAND: return type == ITEM_GAUNTLETS || type == ITEM_HAND_PIECE;
        case SLOT_EYE_EAR: return type == ITEM_EYE || type == ITEM_EARRING;
        case SLOT_LENS_EAR: return type == ITEM_LENS || type == ITEM_EARRING;
        case SLOT_TATTOO: return type == ITEM_TATTOO;
        case SLOT_WRIST: return type == ITEM_WRIST_PIECE;
        default: return false;  // the fist, a created weapon and the rest are the engine's own
    }
}

// A shield, or a second weapon, needs the hand that a two-handed or shooting weapon in use takes; and a two-handed
// weapon cannot be taken up beside what the other hand holds.
bool HasHandsFor(const CGameSprite& creature, EquipmentSlotTypes slot, int32_t offset, const CItem& item) {
    if (slot == SLOT_SHIELD) return !creature.DisableOffhand(item.GetItemType());
    if (slot != SLOT_WEAPON || offset != creature.m_equipment.m_selectedWeapon || !IsTwoHanded(item)) return true;
    const int32_t offHand = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_SHIELD, 0);
    return offHand == NO_SLOT || !creature.m_equipment.GetItem(offHand);
}

bool IsForbidden(const Stats& stats, const CItem& item, uint32_t& reason) {
    int32_t message = NO_MESSAGE;
    std::unique_ptr<CGameEffect> effect;
    if (!stats.m_unequippableItems.OnList(item.GetResRef(), message, effect) &&
        !stats.m_unequippableItemTypes.OnList(item.GetItemType(), message, effect)) {
        return false;
    }
    reason = static_cast<uint32_t>(message);
    return true;
}

}  // namespace

// ---- Who may use it

bool CZorGame::CheckItemUsableByClass(const CItem& item, uint8_t classId, uint8_t activeClass, uint8_t inactiveClass,
                                      bool formerUsable, uint32_t kitMask) const {
    const uint32_t barred = item.GetNotUsableBy();
    if (activeClass != inactiveClass) {
        // Dual-classed: the new class, and the old one once it may be used again.
        if (barred & BarOf(CLASS_BARS, activeClass)) return false;
        if (formerUsable && (barred & BarOf(CLASS_BARS, inactiveClass))) return false;
    } else if (barred & BarOf(CLASS_BARS, classId)) {
        return false;
    }
    return (item.GetNotUsableBy2() & kitMask) == 0;
}

bool CZorGame::CheckItemUsable(const CGameSprite& creature, const CItem& item, uint32_t& reason, bool checkLevel) {
    const auto refuse = [&](uint32_t text) {
        reason = text;
        return false;
    };
    for (const auto& effect : item.m_lUsability) {
        // The item keeps only effects of that opcode, which the factory makes of this class.
        if (!static_cast<const CGameEffectUsability&>(*effect).CheckUsability(creature))
            return refuse(STRREF_CANNOT_USE);
    }
    const Stats& stats = creature.GetActiveStats();
    int32_t message = NO_MESSAGE;
    std::unique_ptr<CGameEffect> effect;
    if (stats.m_unequippableItemTypes.OnList(item.GetItemType(), message, effect))
        return refuse(static_cast<uint32_t>(message));

    if (stats.GetAtOffset(Stats::OFFSET_USEANYITEM) == 0) {
        // By the creature's own file and levels, which a copy made to be rated has too.
        const CAIObjectType& type = creature.GetAIType();
        const auto [active, inactive] = CAIObjectType::SplitDualClass(type.GetClass(), creature.m_baseStats.m_flags);
        const bool formerUsable =
            active != inactive && stats.GetLevel(type.GetClass(), active) > stats.GetLevel(type.GetClass(), inactive);
        const uint32_t barred = item.GetNotUsableBy();
        if (!CheckItemUsableByClass(item, type.GetClass(), active, inactive, formerUsable,
                                    CRuleTables::GetUsabilityBits(creature)) ||
            (barred & BarOf(RACE_BARS, type.m_nRace)) ||
            !CRuleTables::IsUsableByAlignment(barred, creature.GetAlignment(type))) {
            return refuse(STRREF_CANNOT_USE);
        }
    }
    if (!MeetsRequirements(item, stats, checkLevel)) return refuse(STRREF_CANNOT_USE);
    return true;
}

// ---- Where it may go

bool CZorGame::CheckItemSlot(int16_t portrait, int32_t slot, const CItem& item, uint32_t& reason,
                             const CGameSprite* creature) {
    if (!creature) creature = FindObject<CGameSprite>(GetCharacterId(portrait));
    if (!creature || !item.HasName() || !IsIndexOf(creature->m_equipment.m_items, slot)) return false;
    const EquipmentSlotTypes type = Rules().GetInventorySlotTypeFromIndex(slot);
    if (type == SLOT_INVENTORY) return true;
    if (!TakesKind(type, item)) return false;
    if (type == SLOT_WEAPON &&
        Rules().GetInventorySlotIndexFromOffset(SLOT_WEAPON, slot) >= creature->GetNumQuickWeaponSlots()) {
        return false;
    }
    if (IsForbidden(creature->GetActiveStats(), item, reason)) return false;
    if (!CheckItemUsable(*creature, item, reason, true)) return false;
    if (!HasHandsFor(*creature, type, slot, item)) {
        reason = STRREF_CANNOT_USE;
        return false;
    }
    return true;
}

// ---- What the menus show of it

namespace {

// The character whose things the active screen shows.
CGameSprite* SelectedMember() {
    CZorGame& game = Game();
    CTavoshEngine* screen = g_pTavoshMivrel ? g_pTavoshMivrel->GetActiveEngine() : nullptr;
    const int32_t portrait =
        screen ? screen->GetSelectedCharacter() : game.GetCharacterPortraitNum(game.GetGroup().GetGroupLeader());
    return FindObject<CGameSprite>(game.GetCharacterId(portrait));
}

}  // namespace

CResRef CZorGame::GetItemTint(const CItem* item) const {
    if (!item) return {};
    if (!item->IsIdentified()) return TINT_UNIDENTIFIED;
    uint32_t reason = STRREF_NO_REASON;
    const CGameSprite* member = SelectedMember();
    if (member && (!Game().CheckItemUsable(*member, *item, reason, true) ||
                   IsForbidden(member->GetActiveStats(), *item, reason))) {
        return TINT_UNUSABLE;
    }
    return {};
}

int32_t CZorGame::GetSelectedCarried() const {
    const CGameSprite* member = SelectedMember();
    return member ? static_cast<int32_t>(std::min<uint32_t>(member->GetCarriedWeight(), INT32_MAX)) : 0;
}

int32_t CZorGame::GetSelectedMaxEncumbrance() const {
    const CGameSprite* member = SelectedMember();
    return member ? member->GetMaxEncumbrance() : 0;
}

int CZorGame::GetNumQuickWeaponSlots(int16_t portrait) const {
    const auto* member = FindObject<CGameSprite>(GetCharacterId(portrait));
    return member ? member->GetNumQuickWeaponSlots() : 0;
}

int32_t CZorGame::GetContainerType(int32_t containerId) const {
    const auto* container = FindObject<CGameContainer>(containerId);
    return container ? container->GetRecord().type : -1;
}
