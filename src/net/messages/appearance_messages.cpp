#include "net/messages/appearance_messages.h"

#include "world/animation/animation_type.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"

CMessageColorUpdate::CMessageColorUpdate(const CGameSprite* creature, int32_t source, int32_t target)
    : MessageOf(source, target),
      m_ranges(creature->m_derivedStats.m_colorRanges),
      m_effects(creature->m_derivedStats.m_colorEffects) {}

// ---- Wire forms

void CMessageColorChange::Fields(MessageCodec& io) { io(m_colors, m_apply); }

void CMessageColorUpdate::Fields(MessageCodec& io) {
    io.Records(m_ranges);
    io.Records(m_effects);
}

void CMessageVisualEffect::Fields(MessageCodec& io) { io(m_kind, m_value); }

void CMessageStartVEF::Fields(MessageCodec& io) {
    io(ShortName{m_effect}, ShortName{m_area}, m_start, m_targetPoint, m_height);
}

void CMessageRemoveVVCInternal::Fields(MessageCodec& io) {
    const uint8_t length = io.NameLength(m_name);
    io(m_cellKind);
    io.NameCharacters(m_name, length);
}

// ---- The figure

// The creature takes the new shape where it stands; its footprint on the search map follows the new size.
void CMessageAnimationChange::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    const auto onSearchMap = [&] {
        return creature->GetArea() && creature->m_animation &&
               creature->m_animation->GetListType() != CGameObject::LIST_FLIGHT;
    };
    const CPoint cell = SearchGrid::CellOf(creature->GetPos());
    creature->UnequipAll(true);
    if (onSearchMap()) creature->RemoveObjectSearch(cell);
    creature->m_animation.Set(
        CGameAnimationType::SetAnimationType(m_value, creature->m_baseStats.m_colors, creature->m_pose.m_nDirection));
    if (onSearchMap()) creature->AddObjectSearch(cell, true);
    creature->EquipAll(true);
    creature->JumpToPoint(creature->GetPos(), true, true, false);
}

// ---- Colours and portraits

void CMessageColorChange::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    for (uint8_t range = 0; range < m_colors.size(); ++range) {
        creature->m_baseStats.m_colors[range] = m_colors[range];
        if (m_apply && creature->m_animation) creature->m_animation->SetColorRange(range, m_colors[range]);
    }
}

// The figure shows the creature's own colours again, and no effect's.
void CMessageColorReset::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature || !creature->m_animation) return;
    const auto& colors = creature->m_baseStats.m_colors;
    for (uint8_t range = 0; range < colors.size(); ++range) creature->m_animation->SetColorRange(range, colors[range]);
    creature->m_animation->ClearColorEffectsAll();
}

void CMessageColorUpdate::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    m_ranges.Apply(creature);
    m_effects.Apply(creature);
}

void CMessageSetPortraitLarge::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_baseStats.m_largePortrait = m_name;
}

void CMessageSetPortraitSmall::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_baseStats.m_smallPortrait = m_name;
}
