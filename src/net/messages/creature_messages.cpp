#include "net/messages/creature_messages.h"

#include "world/creature/sprite.h"

// ---- Wire forms

void CMessageResetMorale::Fields(MessageCodec& io) { io(m_failure, m_level); }

// ---- The party

void CMessageUpdateReaction::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_nReaction = static_cast<uint8_t>(m_value);
}

void CMessageSetHappiness::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    creature->m_talk.previousHappiness = std::exchange(creature->m_talk.happiness, m_value);
    creature->m_talk.happinessChanged = true;
}
