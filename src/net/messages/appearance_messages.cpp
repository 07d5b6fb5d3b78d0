#include "net/messages/appearance_messages.h"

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

// ---- Colours and portraits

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
