#include "net/messages/creature_messages.h"

#include <algorithm>

#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ambient_sound.h"
#include "world/objects/static_animation.h"

namespace {

// Panic, and the icon that shows it.
constexpr int32_t PANIC_ICON = 36;

// An effect that does its work once, at once, and is filed in no list.
void ApplyAtOnce(CGameSprite& creature, Opcode opcode, int32_t param2 = 0) {
    if (const auto effect = CGameEffect::DecodeEffect({.opcode = opcode, .param2 = param2}))
        effect->ApplyEffect(&creature);
}

}  // namespace

// ---- Wire forms

void CMessageResetMorale::Fields(MessageCodec& io) { io(m_failure, m_level); }

// ---- Condition

void CMessageSpriteDeath::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) ApplyAtOnce(*creature, OPCODE_DEATH, m_value);
}

void CMessageSpritePetrify::Run() {
    if (CGameSprite* creature = Target<CGameSprite>())
        ApplyAtOnce(*creature, m_value == PETRIFY ? OPCODE_PETRIFICATION : OPCODE_STONE_TO_FLESH);
}

void CMessageResetMorale::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    creature->m_update.moraleFailure = m_failure != 0;
    creature->m_baseStats.m_moraleBreak = static_cast<uint8_t>(m_failure);
    creature->m_update.moraleAILevel = std::clamp(m_level, CGameSprite::MORALEAI_PANIC, CGameSprite::MORALEAI_COCKY);

    uint32_t& stored = creature->m_baseStats.m_generalState;
    uint32_t& current = creature->m_derivedStats.m_generalState;
    if (m_failure != 0) {
        stored |= STATE_PANIC;
        current |= STATE_PANIC;
        creature->m_baseStats.m_morale = 0;
        return;
    }
    stored &= ~STATE_PANIC;
    current &= ~STATE_PANIC;
    creature->m_baseStats.m_morale = CGameSprite::MORALE_BASE;
    for (CGameEffectList* list : {&creature->m_timedEffectList, &creature->m_equipedEffectList}) {
        list->RemoveAllOfType(creature, OPCODE_PANIC);
        list->RemoveAllOfType(creature, OPCODE_PORTRAIT_ICON, PANIC_ICON);
    }
}

// ---- Taking part in the world

void CMessageSetActive::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) {
        creature->UpdateActive();
        creature->SetActiveAI(m_value != 0);
    } else if (CGameStatic* animation = Target<CGameStatic>()) {
        animation->SetFlag(CGameStatic::Record::FLAG_SHOWN, (m_value & 0xFFFF) != 0);
    } else if (CGameSound* sound = Target<CGameSound>()) {
        sound->SetActive(m_value != 0);
    }
}

void CMessageSetRenderable::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    creature->UpdateActive();
    creature->m_presence.m_bRenderable = m_value;
}

void CMessageSetActiveImprisonment::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->SetActiveImprisonment(m_value);
}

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

void CMessageLeaveParty::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->LeaveParty();
}

// Only a creature that the game keeps may be a familiar.
void CMessageFamiliarAdd::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature || !creature->m_presence.m_bGlobal) return;
    const uint8_t side = m_value ? CAIObjectType::EA_FAMILIAR : CAIObjectType::EA_NEUTRAL;
    creature->SetAIType(CAIObjectType(side, 0, 0, 0, 0, 0, 0, NO_OBJECT), true, false);
    if (m_value) {
        Game().AddCharacterToFamiliars(m_targetId);
    } else {
        Game().RemoveCharacterFromFamiliars(m_targetId);
    }
}
