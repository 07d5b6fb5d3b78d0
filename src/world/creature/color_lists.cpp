#include "world/creature/color_lists.h"

#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"

void CColorRanges::Apply(CGameSprite* sprite) const {
    if (!sprite->m_animation) return;
    uint8_t range = CGameAnimationType::RANGE_BODY;
    for (const uint8_t color : sprite->m_baseStats.m_colors) sprite->m_animation->SetColorRange(range++, color);
    for (const CColorRange& entry : *this) sprite->m_animation->SetColorRange(entry.m_range, entry.m_color);
}

void CColorEffects::Apply(CGameSprite* sprite) const {
    if (!sprite->m_animation) return;
    sprite->m_animation->ClearColorEffectsAll();
    for (const CColorEffect& entry : *this) {
        sprite->m_animation->SetColorEffect(entry.m_effectType, entry.m_range, entry.m_color, entry.m_periodLength);
    }
}
