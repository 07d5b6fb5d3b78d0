#include "net/messages/dialog_messages.h"

#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"

// ---- Wire forms

void CMessageLoadDialog::Fields(MessageCodec& io) { io(m_dialog, m_startValue, ObjectPair{m_ownerId}); }

void CMessageEnterDialog::Fields(MessageCodec& io) {
    io(m_state, m_firstEntry, As<int32_t>(m_itemDialog), As<int32_t>(m_noSpeakerName));
}

void CMessageRemoveReplies::Fields(MessageCodec& io) { io(m_answererName, m_state, m_pickedReply, m_nameColor); }
void CMessageNonControlledDialogStart::Fields(MessageCodec& io) { io(m_dialog, ObjectPair{m_ownerId}); }
void CMessageSetInDialog::Fields(MessageCodec& io) { io(m_inDialog, m_role); }
void CMessageSetDialogWait::Fields(MessageCodec& io) { io(m_wait, ObjectPair{m_partnerId}); }

// ---- The conversation

void CMessageSetDialogPausing::Run() { WorldScreen().m_conversation.m_bDialogPausing = m_value; }

// ---- Those who take part

void CMessageSetDialogWait::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    creature->m_talk.m_nDialogWait = m_wait;
    creature->m_talk.m_nDialogWaitId = m_partnerId;
}

void CMessageAllowDialogInterrupt::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_talk.m_bAllowDialogInterrupt = m_value;
}

void CMessageSetDialogResRef::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_talk.m_dialog = m_name;
}

void CMessageSetNumTimesTalkedTo::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_talk.timesTalkedTo = m_value;
}

// ---- The party's own talk

void CMessageSetBanterBlockTime::Run() { WorldScreen().m_banter.m_nBanterBlockTicks = m_value; }
void CMessageSetBanterBlockFlag::Run() { WorldScreen().m_banter.m_bBanterBlocked = m_value; }
void CMessageSetStateOverrideTime::Run() { WorldScreen().m_nStateOverrideTicks = m_value; }
void CMessageSetStateOverrideFlag::Run() { WorldScreen().m_bStateOverride = m_value; }
