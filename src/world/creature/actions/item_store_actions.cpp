// The creature's own actions with items and stores, its changes of body and colour, the sequences that actions
// force on it, and the place it remembers; with the ranges in which it sees and hears.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/options.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/sprite_update.h"
#include "net/messages/text_messages.h"
#include "res/dimm.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"

namespace {

using A = CAIAction;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;
constexpr int16_t INTERRUPTABLE = CGameAIBase::ACTION_INTERRUPTABLE;

constexpr uint8_t TOOLBAR_ALL = 255;
constexpr uint32_t ITEM_FLAG_UNDROPPABLE = 0x8;
constexpr uint32_t STRREF_NOT_A_CUSTOMER = 0xF00000 + 0x3E0;
// The glow of the change, in three parts.
constexpr int32_t SPELL_HITS[] = {14, 12, 13};
constexpr int32_t FOG_CELL = 32;
// The colour ranges of a figure are numbered 0 to 6; the action takes the whole figure's as the eighth.
constexpr int32_t COLOR_RANGE_MASK = 7;
constexpr int32_t COLOR_RANGE_KEEP = 0x4000;
constexpr uint8_t REBUS_LENGTH = 45;
constexpr int32_t DEFAULT_AUDIBLE_RANGE = 48;

// The walk-to point of a container, and the reach of a creature's arms in search cells.
bool WithinReach(const CGameSprite& creature, CPoint point) {
    const int32_t reach = ((creature.GetPersonalSpace() - 1) >> 1) + 2;
    const CPoint from = SearchGrid::CellOf(creature.GetPos());
    const CPoint to = SearchGrid::CellOf(point);
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    return dx * dx + dy * dy <= reach * reach;
}

CGameContainer* ContainerHolding(const CGameSprite& creature, const CResRef& item) {
    const CGameArea* area = creature.GetArea();
    if (!area) return nullptr;
    const ObjectQuery query{.type = CAIObjectType::ANYONE,
                            .range = creature.GetVisualRange(),
                            .terrain = creature.GetVisibleTerrainTable(),
                            .checkSight = true,
                            .includeNonCreatures = true};
    for (const int32_t id : area->GetAllInRangeBack(creature.GetPos(), query)) {
        auto* container = FindObject<CGameContainer>(id);
        if (container && container->FindItemSlot(item) >= 0) return container;
    }
    return nullptr;
}

// Which of a victim's slots a taking of that kind empties; nothing for a kind that is none of these.
std::optional<bool> KindTakes(int32_t kind, int32_t slot) {
    switch (kind) {
        case CGameContainer::TAKE_ALL: return true;
        case CGameContainer::TAKE_PACK: return IsSlotOf(slot, SLOT_INVENTORY);
        case CGameContainer::TAKE_EQUIPPED: return !IsSlotOf(slot, SLOT_INVENTORY);
        case CGameContainer::TAKE_WEAPONS: return IsSlotOf(slot, SLOT_WEAPON) && !IsSlotOf(slot, SLOT_SHIELD);
        case CGameContainer::TAKE_QUICK_ITEMS: return IsSlotOf(slot, SLOT_QUICK_ITEM);
        default: return std::nullopt;
    }
}

bool IsForcedIdle(int16_t sequence) {
    return sequence >= CGameSprite::SEQ_STANDFIDGET1 && sequence <= CGameSprite::SEQ_STANCEFIDGET2;
}

}  // namespace

// ---- Items

int16_t CGameSprite::PickUpItem() {
    WorldScreen().UpdateGroundItems();
    CAIAction& action = m_curAction;
    const CResRef name(action.m_sString1.View());
    auto* container = FindObject<CGameContainer>(action.m_target2.m_nInstance);
    if (!container) {
        container = ContainerHolding(*this, name);
        if (!container) return ERROR;
        action.m_target2 = CAIObjectType::WithInstance(container->GetId());
    }
    const CPoint point = container->GetRecord().position;
    if (!WithinReach(*this, point)) {
        const int16_t walked = MoveToPoint(point);
        return walked == DONE ? INTERRUPTABLE : walked;
    }
    // Somebody was quicker: there is nothing left to wait for.
    const int slot = container->FindItemSlot(name);
    if (slot < 0) return ERROR;
    std::unique_ptr<CItem> item = container->TakeItem(static_cast<int16_t>(slot));
    PlaceItem(item, true, true, 1, false);
    container->CompressContainer();
    return DONE;
}

void CGameSprite::TakeCreatureItems(CGameSprite& victim, int32_t kind) {
    const bool tells = !InSession() || IsSessionHost();
    for (const auto [slot, slotType, item] : victim.GetCarriedItems()) {
        if (slotType == SLOT_FIST) continue;
        const std::optional<bool> takes = KindTakes(kind, slot);
        if (!takes) break;
        if (!*takes || (item->GetFlagsFile() & ItemHeader::FLAG_MOVABLE) == 0 ||
            (item->m_dwFlags & ITEM_FLAG_UNDROPPABLE) != 0) {
            continue;
        }
        if (tells) {
            const CItem copy(item->GetResRef(), item->m_nUsageCount1, item->m_nUsageCount2, item->m_nUsageCount3, 0,
                             item->m_dwFlags);
            PostMessage(CMessageAddItem(MessageItem(copy), victim.GetId(), GetId()));
        }
        PostMessage(CMessageRemoveItem(slot, GetId(), victim.GetId()));
    }
    victim.UpdateToolbar(TOOLBAR_ALL);
}

int16_t CGameSprite::FillSlot() {
    const int32_t target = m_curAction.m_nParam1;
    if (target < 0 || target >= static_cast<int32_t>(m_equipment.m_items.size())) return DONE;
    const bool member = Game().IsPartyMember(GetId());
    const int16_t portrait = Game().GetCharacterPortraitNum(GetId());
    std::vector<EquipmentSlotTypes> searched = {member ? SLOT_INVENTORY : SLOT_QUICK_ITEM};
    if (!member && !m_equipment.GetItem(target)) searched.push_back(SLOT_INVENTORY);

    for (const EquipmentSlotTypes type : searched) {
        for (const InventorySlot& from : SlotsOf(type)) {
            const CItem* item = m_equipment.GetItem(from.offset);
            uint32_t reason = 0;
            if (!item || from.offset == target || !Game().CheckItemSlot(portrait, target, *item, reason, this))
                continue;
            if (m_equipment.GetItem(target)) Unequip(target, false);
            std::swap(m_equipment.m_items[target], m_equipment.m_items[from.offset]);
            Equip(target);
            return DONE;
        }
    }
    return DONE;
}

bool CGameSprite::CanEquipRanged() {
    CItem* selected = m_equipment.GetItem(m_equipment.m_selectedWeapon);
    if (selected && (selected->GetFlagsFile() & ItemHeader::FLAG_CURSED) != 0) {
        selected->m_dwFlags |= CItem::FLAG_IDENTIFIED;
        return false;
    }
    for (const InventorySlot& slot : SlotsOf(SLOT_MAGIC_WEAPON)) {
        if (m_equipment.GetItem(slot.offset)) return false;
    }
    bool shield = false;
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        const CItem* offHand = m_equipment.GetItem(slot.offset);
        if (!offHand) continue;
        if (offHand->GetItemType() != ITEM_SHIELD) return false;
        shield = true;
    }
    if (Game().IsPartyMember(GetId()) && selected) {
        const Item_ability_st* ability = selected->GetAbility(m_equipment.m_selectedAbility);
        if (ability && ability->attackType == Item_ability_st::ATTACK_RANGED) return true;
    }
    for (const EquipmentSlotTypes type : {SLOT_QUIVER, SLOT_WEAPON}) {
        for (const InventorySlot& slot : SlotsOf(type)) {
            const CItem* item = m_equipment.GetItem(slot.offset);
            const Item_ability_st* ability = item ? item->GetAbility(0) : nullptr;
            if (!ability || ability->attackType != Item_ability_st::ATTACK_RANGED) continue;
            if (!CheckLauncherType(ability, nullptr)) continue;
            if (shield && (item->GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) != 0) continue;
            return true;
        }
    }
    return false;
}

// ---- Stores

int16_t CGameSprite::StartStore(CGameSprite* customer) {
    if (!customer) return ERROR;
    if (!Game().IsPartyMember(customer->GetId())) {
        CMessageDisplayTextRef notice(UINT32_MAX, STRREF_NOT_A_CUSTOMER, {.nameColor = 255, .textColor = 255},
                                      NO_OBJECT, NO_OBJECT);
        notice.m_showInDialog = true;
        PostMessage(std::move(notice));
        return DONE;
    }
    WorldScreen().StartStore(GetAIType(), customer->GetAIType(), CResRef(m_curAction.m_sString1.View()), true, true,
                             true);
    return DONE;
}

// ---- Body and colours

int16_t CGameSprite::PolymorphCopy(CGameSprite* source) {
    if (!source) return ERROR;
    UnequipAll(true);
    const uint16_t animation = m_curAction.OfType(A::POLYMORPHCOPYFILE) || !source->m_animation
                                   ? source->m_baseStats.m_animationId
                                   : source->m_animation->GetAnimationId();
    m_baseStats.m_animationId = animation;
    m_animation.Set(
        CGameAnimationType::SetAnimationType(animation, source->m_baseStats.m_colors, source->m_pose.m_nDirection));
    m_name = source->GetName();
    m_baseStats.m_name = m_baseStats.m_shortName = source->m_baseStats.m_name;
    EquipAll(true);
    PostMessage(CMessageAnimationChange(animation, GetId(), GetId()));
    PostMessage(CMessageColorChange(source->m_baseStats.m_colors, true, GetId(), GetId()));
    return DONE;
}

int16_t CGameSprite::ChangeAnimation() {
    const CResRef file(m_curAction.m_sString1.View());
    if (!dimmResourceExists(file, RES_CRE)) return ERROR;
    CGameArea* area = GetArea();
    CGameSprite* replacement = area ? Create(file, m_placement, m_pose.m_nDirection) : nullptr;
    if (!replacement) return INTERRUPTABLE;

    replacement->m_baseStats.m_hitPoints = m_baseStats.m_hitPoints;
    if (static_cast<int16_t>(replacement->m_baseStats.m_hitPoints) <= 0)
        replacement->m_baseStats.m_generalState |= STATE_DEAD;
    const bool lying = (replacement->m_baseStats.m_generalState & STATE_DEAD) != 0 && replacement->m_animation &&
                       replacement->m_animation->CanLieDown();
    replacement->AddToArea(area, GetPos(), 0, lying ? LIST_BACK : replacement->GetStartingList());
    if (!replacement->m_szScriptName.IsEmpty())
        area->m_objectNames.SetKeyValue(replacement->m_szScriptName.View(), replacement->GetId());
    for (const auto& effect : m_equipedEffectList) {
        replacement->AddEffect(effect->Copy(), EFFECT_LIST_EQUIPED, true, false);
    }
    if (!m_curAction.OfType(A::CHANGEANIMATIONNOEFFECT)) {
        for (const int32_t hit : SPELL_HITS) {
            auto effect = CGameEffect::Create(
                {.opcode = OPCODE_VISUAL_SPELL_HIT, .param2 = hit, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT});
            PostMessage(CMessageAddEffect(std::move(effect), GetId(), replacement->GetId()));
        }
    }
    // Only now that the new one stands in its place does the old one go.
    if (!Game().IsPartyMember(GetId())) m_presence.m_bRemovePending = true;
    return DONE;
}

int16_t CGameSprite::ChangeColor() {
    const int32_t value = m_curAction.m_nParam1;
    if (value & COLOR_RANGE_KEEP) return DONE;
    if ((value & COLOR_RANGE_MASK) == COLOR_RANGE_MASK) return ERROR;
    if (m_animation)
        m_animation->SetColorRange(static_cast<uint8_t>(value), static_cast<uint8_t>(m_curAction.m_nParam2));
    return DONE;
}

int16_t CGameSprite::FloatRebus() {
    StartSpriteEffect(EFFECT_REBUS, 0, REBUS_LENGTH);
    return DONE;
}

// ---- Forced sequences

int16_t CGameSprite::DansPlaySequence(int16_t sequence) {
    SpriteActionState& state = m_action;
    if (!state.sequenceForced) {
        SetSequence(sequence);
        state.forcedSequence = m_pose.m_nSequence;
        state.sequenceForced = true;
        return INTERRUPTABLE;
    }
    if (m_pose.m_nSequence != state.forcedSequence || SequenceFinished()) {
        state.sequenceForced = false;
        state.forcedSequence = -1;
        return DONE;
    }
    return INTERRUPTABLE;
}

int16_t CGameSprite::PlaySequence() {
    const auto sequence = static_cast<int16_t>(m_curAction.m_nParam1);
    if (IsForcedIdle(sequence) && IsForcedIdle(m_pose.m_nSequence)) return DONE;
    return DansPlaySequence(sequence);
}

int16_t CGameSprite::PlaySequenceTimed() {
    CAIAction& action = m_curAction;
    const auto sequence = static_cast<int16_t>(action.m_nParam1);
    const uint32_t now = GameTime();
    if (!m_action.sequenceForced) {
        action.m_nParam3 = static_cast<int32_t>(now);
        return DansPlaySequence(sequence);
    }
    const uint32_t seconds = (now - static_cast<uint32_t>(action.m_nParam3)) / CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    if (seconds >= static_cast<uint32_t>(action.m_nParam2)) {
        m_action.sequenceForced = false;
        m_action.forcedSequence = -1;
        return DONE;
    }
    // One that has run out before its time begins again.
    if (m_pose.m_nSequence != m_action.forcedSequence || SequenceFinished()) {
        SetSequence(sequence);
        m_action.forcedSequence = m_pose.m_nSequence;
    }
    return INTERRUPTABLE;
}

int16_t CGameSprite::EndOfForcedSequence() {
    if (m_pose.m_nSequence != m_action.forcedSequence) return 1;
    return SequenceFinished() ? 1 : 0;
}

// ---- The remembered place

int16_t CGameSprite::SaveLocation() {
    m_action.savedLocation = GetPos();
    m_action.savedFacing = m_pose.m_nDirection;
    return DONE;
}

int16_t CGameSprite::ReturnToSavedLocation() {
    const CPoint saved = m_action.savedLocation;
    if (saved.x <= 0 || saved.y <= 0) return DONE;
    const int16_t result = MoveToPoint(saved);
    if (result == DONE || result == ERROR) {
        SetDirection(m_action.savedFacing);
        if (GetArea()) PostMessage(CMessageSpriteUpdate(this, GetId(), GetId()));
    }
    return result;
}

// ---- Senses

int32_t CGameSprite::SetVisualRange(int32_t range) {
    const uint8_t old = m_visualRange;
    const auto wanted = static_cast<uint8_t>(range);
    CGameArea* area = GetArea();
    if (area && Game().IsPartyMember(GetId())) {
        CVisibilityMap& map = area->GetVisibility();
        map.RemoveCharacter(GetPos(), GetId(), old, true);
        m_visualRange = wanted;
        map.AddCharacter(GetPos(), GetId(), GetVisibleTerrainTable(), wanted);
    }
    m_visualRange = wanted;
    return old;
}

int32_t CGameSprite::GetHelpRange() const {
    if (IsCampaignMode()) return GetArea() ? GetArea()->GetVisibility().m_nExploreRange * FOG_CELL : 0;
    return m_visualRange * TQGetPrivateProfileInt("Game Options", "Audible Range", DEFAULT_AUDIBLE_RANGE);
}
