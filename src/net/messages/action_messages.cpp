#include "net/messages/action_messages.h"

#include "world/creature/sprite.h"

// ---- Wire forms

void CMessageInsertResponse::Fields(MessageCodec& io) {
    io(As<int32_t>(m_keepRunning), As<int32_t>(m_clearFirst), m_response.m_nWeight, m_response.m_nResponseNum,
       m_response.m_nConditionNum, m_response.m_nScriptNum);
    io.List<int16_t>(m_response.m_actionList);
}

// The event stands in the middle of the selector.
void CMessageSetLastObject::Fields(MessageCodec& io) {
    io(m_object.m_sName);
    io.Identifiers(m_object);
    io(m_triggerId, ObjectPair{m_object.m_nInstance}, m_object.m_nSpecialCase);
}

// ---- Actions

void CMessageAddAction::Run() {
    CGameAIBase* object = Target<CGameAIBase>();
    if (!object) return;
    object->AddAction(m_value);
    object->m_bInterruptRequested = true;
}

void CMessageInsertAction::Run() {
    CGameAIBase* object = Target<CGameAIBase>();
    if (!object) return;
    if (m_value.m_nFlags & CAIAction::FLAG_RELAYED) object->ClearActions(true);
    object->InsertAction(m_value);
    object->m_bInterruptRequested = true;
}

void CMessageInsertResponse::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->InsertResponse(m_response, m_keepRunning, m_clearFirst);
}

void CMessageClearActions::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->ClearActions(false);
}

// A creature stops where it stands, and stands ready.
void CMessageStopActions::Run() {
    CGameAIBase* object = Target<CGameAIBase>();
    if (!object) return;
    if (CGameSprite* creature = Target<CGameSprite>()) {
        creature->DropPath();
        creature->DropSearchRequest();
    }
    object->ClearActions(false);
    object->m_curAction = CAIAction::NULL_ACTION;
    if (CGameSprite* creature = Target<CGameSprite>()) {
        creature->SetSequence(CGameSprite::SEQ_READY);
        creature->m_marking.SetDestMarker({-1, -1});
    }
}

void CMessageSetCurrentActionId::Run() {
    // What the creature is published as doing; its own current action is left as it is.
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_action.announcedAction = m_value;
}

void CMessageSetForceActionPick::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->m_bForceActionPick = m_value;
}

// ---- Triggers and last objects

void CMessageSetTrigger::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->SetTrigger(m_value);
}

void CMessageClearTriggers::Run() {
    if (CGameAIBase* object = Target<CGameAIBase>()) object->ClearTriggers();
}

void CMessageSetLastObject::Run() {
    const CGameSprite* creature = Target<CGameSprite>();
    if (creature && ((creature->m_baseStats.m_generalState | creature->m_derivedStats.m_generalState) & STATE_STONE))
        return;
    if (CGameAIBase* object = Target<CGameAIBase>()) object->ReceiveLastObject(m_triggerId, m_object);
}

void CMessageSetLastAttacker::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_last.m_lAttacker = m_value;
}
