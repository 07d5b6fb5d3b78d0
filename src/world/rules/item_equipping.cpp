// Putting an item on a creature and taking it off: its effects, its look, its slot and its sounds.
#include "app/tavosh_mivrel.h"
#include "screens/ingame/inventory_screen.h"
#include "sound/sound.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int REFUSED = 1;

constexpr char NO_ARMOR = '1';
constexpr char ROBE = 'W';
constexpr uint32_t WEAPON_IN_OFF_HAND = 0x400;

constexpr uint16_t CAMPAIGN_FIGURES = 0xF000;
constexpr uint16_t FIGURE_CLASS_BITS = 0x0F00;
constexpr uint16_t FIGURE_CLASS_MAGE = 0x0200;

bool IsWeapon(uint16_t type) { return type >= ITEM_BOW && type <= ITEM_POLEARM; }

// SLOT_ALL for a type that only the table of item types knows.
EquipmentSlotTypes BuiltInSlotType(uint16_t type) {
    const auto either = [](EquipmentSlotTypes usual, EquipmentSlotTypes standIn) {
        return Rules().GetInventorySlots(usual).empty() ? standIn : usual;
    };
    switch (type) {
        case ITEM_AMULET: return SLOT_AMULET;
        case ITEM_ARMOR: return either(SLOT_ARMOR, SLOT_CHEST);
        case ITEM_BELT: return SLOT_BELT;
        case ITEM_BOOTS: return SLOT_BOOTS;
        case ITEM_ARROW:
        case ITEM_BULLET:
        case ITEM_BOLT: return SLOT_QUIVER;
        case ITEM_GAUNTLETS: return either(SLOT_GAUNTLETS, SLOT_WRIST);
        case ITEM_HELMET: return either(SLOT_HELMET, SLOT_LENS_EAR);
        case ITEM_RING: return SLOT_RING;
        case ITEM_SHIELD: return SLOT_SHIELD;
        case ITEM_CLOAK: return SLOT_CLOAK;
        case ITEM_TATTOO: return SLOT_TATTOO;
        case ITEM_LENS: return SLOT_LENS_EAR;
        case ITEM_EYE:
        case ITEM_EARRING: return SLOT_EYE_EAR;
        case ITEM_TEETH: return SLOT_WEAPON;
        default: return IsWeapon(type) ? SLOT_WEAPON : type <= ITEM_FAMILIAR ? SLOT_QUICK_ITEM : SLOT_ALL;
    }
}

CItem::AnimationKind AnimationKindOf(uint16_t type, bool onCampaignFigure) {
    if (type == ITEM_ARMOR) return CItem::ANIMATIONTYPE_ARMOR;
    if (type == ITEM_HELMET) return CItem::ANIMATIONTYPE_HELMET;
    if (type == ITEM_SHIELD) return CItem::ANIMATIONTYPE_SHIELD;
    if (IsWeapon(type)) return CItem::ANIMATIONTYPE_WEAPON;
    if (type <= ITEM_FAMILIAR || onCampaignFigure) return CItem::ANIMATIONTYPE_OTHER;

    switch (Rules().GetInventorySlotTypeFromIndex(Rules().GetItemTypeSlot(type))) {
        case SLOT_ARMOR: return CItem::ANIMATIONTYPE_ARMOR;
        case SLOT_HELMET: return CItem::ANIMATIONTYPE_HELMET;
        case SLOT_SHIELD: return CItem::ANIMATIONTYPE_SHIELD;
        case SLOT_WEAPON: return CItem::ANIMATIONTYPE_WEAPON;
        default: return CItem::ANIMATIONTYPE_OTHER;
    }
}

// Only a mage's figure has robes to show, and it has no armour.
char ArmorLevel(std::array<char, 2> code, const CGameSprite* creature) {
    const bool isMage = creature && (creature->m_baseStats.m_animationId & FIGURE_CLASS_BITS) == FIGURE_CLASS_MAGE;
    return (code[1] == ROBE) == isMage ? code[0] : NO_ARMOR;
}

struct UseSounds {
    std::vector<uint16_t> types;
    std::vector<CResRef> sounds;
};

const UseSounds USE_SOUNDS[] = {
    {{ITEM_ARROW, ITEM_BOW}, {"SWI_02A", "SWI_02B"}},
    {{ITEM_POTION}, {"ACT_02"}},
    {{ITEM_BULLET, ITEM_SLING, ITEM_DART}, {"SWI_05A", "SWI_05B"}},
    {{ITEM_DAGGER, ITEM_MACE, ITEM_SHORT_SWORD, ITEM_HAMMER, ITEM_AXE, ITEM_FIST}, {"SWI_01A", "SWI_01B"}},
    {{ITEM_LONG_SWORD, ITEM_STAFF, ITEM_POLEARM}, {"SWI_04A", "SWI_04B"}},
    {{ITEM_MORNING_STAR, ITEM_FLAIL}, {"SWI_07A", "SWI_07B"}},
    {{ITEM_CROSSBOW, ITEM_BOLT}, {"SWI_03A", "SWI_03B"}},
    {{ITEM_SPEAR}, {"SWI_06A", "SWI_06B"}},
    {{ITEM_MISC, ITEM_AMULET, ITEM_ARMOR, ITEM_BELT, ITEM_BOOTS, ITEM_GAUNTLETS, ITEM_HELMET, ITEM_KEY, ITEM_RING,
      ITEM_SCROLL, ITEM_SHIELD, ITEM_BAG},
     {}},
};

}  // namespace

int CItem::Equip(CGameSprite* creature, int32_t slot, bool lookOnly) {
    if (!HasName()) return REFUSED;
    if (Rules().IsSlotOfType(slot, SLOT_SHIELD) && creature->DisableOffhand(GetItemType())) return REFUSED;

    CGameSpriteEquipment& equipment = creature->m_equipment;
    const bool outermost = !std::exchange(equipment.m_bEquipping, true);
    if (outermost) equipment.m_bLookRefreshPending = false;

    ShowOn(*creature, slot);
    if (!lookOnly) {
        for (const Item_effect_st& record : GetEquipedEffects()) {
            auto effect = DecodeEquipedEffect(record, *creature);
            effect->m_resistFlags |= CGameEffect::RESIST_IGNORE_MAGIC_RESISTANCE;
            effect->m_casterLevel = CASTER_LEVEL;
            effect->m_itemSlot = slot;
            const bool whileWorn = effect->m_timing == CGameEffect::EFFECTTYPE_EQUIPED;
            creature->AddEffect(std::move(effect),
                                whileWorn ? CGameSprite::EFFECT_LIST_EQUIPED : CGameSprite::EFFECT_LIST_TIMED, false,
                                true);
        }
    }
    if (!outermost) return 0;

    // An effect has had the creature dress anew, perhaps before this item was in its slot.
    const int result = equipment.m_bLookRefreshPending ? Equip(creature, slot, true) : 0;
    equipment.m_bEquipping = false;
    return result;
}

void CItem::Unequip(CGameSprite* creature, int32_t slot, bool processNow, bool lookOnly) {
    if (!Demand()) return;

    if (!lookOnly && !GetEquipedEffects().empty()) {
        for (const Item_effect_st& record : GetEquipedEffects()) {
            const auto twin = DecodeEquipedEffect(record, *creature);
            if (twin->m_timing != CGameEffect::EFFECTTYPE_EQUIPED) continue;
            creature->m_equipedEffectList.Remove(*twin, creature, true);
        }
        creature->m_rebuild.m_bEffectsChanged = creature->m_rebuild.m_bStatsChanged = true;
        if (processNow && !Game().m_worldTime.m_bActive) creature->ProcessEffectList(true);
    }
    HideOn(*creature, slot);
}

std::unique_ptr<CGameEffect> CItem::DecodeEquipedEffect(const Item_effect_st& record, const CGameSprite& wearer) const {
    auto effect = CGameEffect::DecodeEffect(record);
    effect->m_sourceId = effect->m_sourceTargetId = wearer.GetId();
    effect->m_sourceType = CGameEffect::SOURCE_ITEM;
    effect->m_sourceRes = GetResRef();
    return effect;
}

void CItem::ShowOn(CGameSprite& creature, int32_t slot) const {
    CGameAnimationType* figure = creature.m_animation.Get();
    if (!figure) return;

    const ColorRangeValues& colors = creature.m_baseStats.m_colors;
    auto [kind, code] = TranslateAnimationType(&creature);
    switch (kind) {
        case ANIMATIONTYPE_ARMOR: return figure->EquipArmor(code.IsEmpty() ? NO_ARMOR : code[0], colors);
        case ANIMATIONTYPE_HELMET: return figure->EquipHelmet(code, colors);
        case ANIMATIONTYPE_SHIELD: return figure->EquipShield(code, colors);
        case ANIMATIONTYPE_WEAPON: break;
        case ANIMATIONTYPE_OTHER: return;
    }

    int index = creature.m_equipment.m_selectedAbility;
    uint32_t flags = GetFlagsFile();
    if (Rules().IsSlotOfType(slot, SLOT_SHIELD)) {
        code += 'O';
        flags |= WEAPON_IN_OFF_HAND;
        if (index >= GetAbilityCount()) index = 0;
    }
    if (const Item_ability_st* ability = GetAbility(index)) figure->EquipWeapon(code, colors, flags, ability->swings);
}

void CItem::HideOn(CGameSprite& creature, int32_t slot) const {
    CGameAnimationType* figure = creature.m_animation.Get();
    if (!figure) return;

    switch (TranslateAnimationType(&creature).kind) {
        case ANIMATIONTYPE_ARMOR: return figure->EquipArmor(NO_ARMOR, creature.m_baseStats.m_colors);
        case ANIMATIONTYPE_HELMET: return figure->EquipHelmet({}, {});
        case ANIMATIONTYPE_SHIELD: return figure->EquipShield({}, {});
        case ANIMATIONTYPE_WEAPON:
            return figure->EquipWeapon({}, {}, Rules().IsSlotOfType(slot, SLOT_SHIELD) ? WEAPON_IN_OFF_HAND : 0,
                                       Item_ability_st::DEFAULT_SWINGS);
        case ANIMATIONTYPE_OTHER: return;
    }
}

CItem::Look CItem::TranslateAnimationType(const CGameSprite* creature) const {
    const bool onCampaignFigure =
        creature && creature->m_animation && creature->m_animation->GetAnimationId() >= CAMPAIGN_FIGURES;
    const uint16_t type = GetItemType();
    const AnimationKind kind = AnimationKindOf(type, onCampaignFigure);
    if (kind == ANIMATIONTYPE_OTHER || type == ITEM_DART || type == ITEM_FIST) return {kind, {}};

    std::array<char, 2> code = Header().animation;
    if (kind == ANIMATIONTYPE_ARMOR) {
        if (onCampaignFigure && GetResRef() == "ASHROBE") return {kind, "d"};
        if (onCampaignFigure && GetResRef() == "CHASTITY") return {kind, "z"};
        code = {ArmorLevel(code, creature)};
    }
    return {kind, Trimmed(FixedString<2>(std::string_view(code.data(), code.size())).View())};
}

int32_t CItem::GetInventorySlotType() const {
    const EquipmentSlotTypes type = BuiltInSlotType(GetItemType());
    if (type == SLOT_ALL) return Rules().GetItemTypeSlot(GetItemType());
    if (Rules().GetInventorySlots(type).empty()) return NO_SLOT;

    // To the inventory screen, an empty first weapon slot is the fist.
    const InventorySlot& first = Rules().GetInventorySlots(type).front();
    const CScreenInventory* screen = g_pTavoshMivrel->GetEngineInventory();
    return screen ? screen->MapButtonIdToInventoryId(first.buttonId, false) : first.offset;
}

void CItem::DecodeUseSound() {
    const auto* row = FindIf(USE_SOUNDS, [&](const UseSounds& each) { return Contains(each.types, GetItemType()); });
    if (!row) return;
    // A single sound leaves the second as it was, unheard.
    m_nUseSounds = static_cast<int16_t>(row->sounds.size());
    if (m_nUseSounds > 0) m_useSound1.SetResRef(row->sounds[0]);
    if (m_nUseSounds > 1) m_useSound2.SetResRef(row->sounds[1]);
}
