#include "net/messages/appearance_messages.h"

#include "world/animation/animation_type.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/visuals/visual_effect.h"

CMessageColorUpdate::CMessageColorUpdate(const CGameSprite* creature, int32_t source, int32_t target)
    : MessageOf(source, target) {
    if (!creature) return;
    m_ranges = creature->m_derivedStats.m_colorRanges;
    m_effects = creature->m_derivedStats.m_colorEffects;
}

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

// ---- Visual states and effects

namespace {

// An overlay that comes on starts its animation from the beginning.
void Switch(SpriteVisuals::Cover& cover, uint8_t value) {
    if (!cover.on) {
        cover.cell.SequenceSet(0);
        cover.cell.FrameSet(0);
    }
    cover.on = value != 0;
}

void SetState(CGameSprite& creature, uint32_t state, uint8_t value) {
    uint32_t& word = creature.GetActiveStats().m_generalState;
    word = value != 0 ? word | state : word & ~state;
}

}  // namespace

void CMessageVisualEffect::Run() {
    constexpr uint32_t STATE_IMPROVED_INVISIBILITY_SHOWN = 0x400000;
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    SpriteVisuals& visuals = creature->m_visuals;
    const auto guard = [&](SpriteVisuals::Cover& cover) {
        Switch(cover, m_value);
        visuals.sound.Stop();
    };
    switch (m_kind) {
        case BLUR:
            visuals.blur = m_value != 0;
            if (visuals.blur) creature->InitBlur();
            break;
        case ENTANGLE: Switch(visuals.entangle, m_value); break;
        case INVISIBILITY:
            visuals.invisibility = m_value != 0;
            SetState(*creature, STATE_INVISIBLE, m_value);
            break;
        case MIRROR_IMAGES: creature->m_mirrorImageCount = m_value; break;
        case SANCTUARY: guard(visuals.sanctuary); break;
        case MINOR_GLOBE: guard(visuals.minorGlobe); break;
        case SHIELD_GLOBE: guard(visuals.shieldGlobe); break;
        case WEB_HOLD: Switch(visuals.webHold, m_value); break;
        case GREASE_POOL: Switch(visuals.greasePool, m_value); break;
        case IMPROVED_INVISIBILITY:
            visuals.invisibility = m_value != 0;
            SetState(*creature, STATE_IMPROVED_INVISIBILITY_SHOWN, m_value);
            break;
        case PAIN_MIRROR: visuals.m_painMirrorCount = m_value; break;
        case GUARDIAN_MANTLE: visuals.m_guardianMantle = m_value != 0; break;
        case ARMOR: visuals.m_armorPoints = m_value; break;
        case CLOAK_OF_WARDING: visuals.m_cloakOfWarding = m_value; break;
    }
}

void CMessageStartVEF::Run() {
    CGameArea* area = Game().GetArea(m_area);
    if (area) CVisualEffect::Load(CString(m_effect.View()), area, m_start, m_targetId, m_targetPoint, m_height, 0, -1);
}

void CMessageAddVVCInternal::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->AddVVC(m_name);
}

void CMessageRemoveVVCInternal::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->RemoveVVC(m_name, m_cellKind);
}
