#include "net/messages/dialog_messages.h"

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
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

namespace {

// The holder of the owner's that holds that dialogue, or null when it is neither of the owner's two.
CGameDialogSprite* OwnersHolder(CGameSprite& owner, const CResRef& dialog) {
    SpriteTalk& talk = owner.m_talk;
    if (talk.m_dialog == dialog) return &talk.m_dialogHolder;
    if (talk.m_interactionDialog == dialog) return &talk.m_interactionDialogHolder;
    return nullptr;
}

// Tells both parties of the conversation that runs here that it is over for them.
void ForceOutOfDialog(const CGameDialogSprite& dialog, int32_t source) {
    PostMessage(CMessageCheckForForcedDialogEnd(true, source, dialog.m_speakerId));
    PostMessage(CMessageCheckForForcedDialogEnd(true, source, dialog.m_answererId));
}

void ResetPointer() {
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, true);
    Game().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
}

}  // namespace

void CMessageLoadDialog::Run() {
    CGameObject* initiator = FindObject(m_targetId);
    CGameObject* owner = FindObject(m_ownerId);
    if (!initiator || !owner) return;
    CScreenWorld& world = WorldScreen();
    const CResRef dialog(m_dialog);

    // A dialogue of no creature's own is the world screen's, and has no participants.
    const auto holdInWorldScreen = [&] {
        world.m_dialog.Load(dialog, m_targetId, m_ownerId, false);
        world.m_pDialog = &world.m_dialog;
    };
    auto* creature = ObjectAs<CGameSprite>(owner);
    if (!creature) return holdInWorldScreen();

    // The two have talked to each other, whichever dialogue it is.
    if (auto* talker = ObjectAs<CGameAIBase>(initiator)) talker->m_last.m_lTalkedTo = creature->GetAIType();
    creature->m_last.m_lTalkedTo = initiator->GetAIType();
    if (IsCampaignMode()) {
        if (!world.m_pDialog) world.m_pDialog = &world.m_dialog;
        world.m_pDialog->Load(dialog, m_targetId, m_ownerId, false);
    } else if (CGameDialogSprite* holder = OwnersHolder(*creature, dialog)) {
        if (holder->m_file != dialog) holder->Load(dialog, m_ownerId, m_ownerId, false);
        holder->EndDialog();
        world.m_pDialog = holder;
    } else {
        return holdInWorldScreen();
    }

    CGameDialogSprite& current = *world.m_pDialog;
    current.m_answererId = m_targetId;
    current.m_speakerId = m_ownerId;
    current.AddParticipant(m_targetId);
    current.AddParticipant(m_ownerId);
}

// The other machines' half of the world screen's StartDialog.
void CMessageEnterDialogMode::Run() {
    CZorGame& game = Game();
    CScreenWorld& world = WorldScreen();
    if (game.m_gameSave.InDialog() && world.m_pDialog) ForceOutOfDialog(*world.m_pDialog, m_targetId);

    const CGameObject* initiator = FindObject(m_targetId);
    const bool leads = !InSession() || (initiator && initiator->IsControlledHere());
    world.m_conversation.m_bInControlOfDialog = leads;
    if (CGameSprite* creature = Target<CGameSprite>()) world.SetDialogTokens(creature);
    if (IsSessionHost()) {
        game.m_session.dialogLocked = true;
        game.m_session.dialogPlayerId = initiator ? initiator->GetRemoteId().playerId : 0;
        game.m_session.dialogLockTicks = 0;
    }

    // An open container closes first: closing it starts the clock again, which the conversation stops.
    const bool onStore = g_pTavoshMivrel->IsActive(Screen::Store);
    if (!onStore && world.m_panels.m_bContainerShown) world.StopContainer();
    game.m_gameSave.SetInputMode(leads ? CGameSave::MODE_DIALOG_ANSWERING : CGameSave::MODE_DIALOG_WATCHING);
    game.m_worldTime.StopTime();
    world.m_pause.m_bPaused = true;
    if (!onStore) world.ActivateDialogMenu();

    if (CGameArea* visible = game.GetVisibleArea()) {
        const CZorbelin& view = visible->GetView();
        world.m_conversation.m_ptDialogScrollOffset = view.m_ptViewPos - view.m_rectView.TopLeft();
        world.m_conversation.m_dialogResRef = visible->m_resRef;
    }
    ResetPointer();
    world.DisplayText(CString(), CString());
    world.StopGroundItems();
}

void CMessageExitDialogMode::Run() {
    CScreenWorld& world = WorldScreen();
    world.m_conversation.m_bDialogContinue = false;
    world.EndDialog(true, true);
}

void CMessageSetDialogPausing::Run() { WorldScreen().m_conversation.m_bDialogPausing = m_value; }

// The two values go in the other order.
void CMessageEnterDialog::Run() {
    CGameSprite* speaker = Target<CGameSprite>();
    CGameDialogSprite* dialog = WorldScreen().m_pDialog;
    if (speaker && dialog) dialog->EnterDialog(m_state, speaker, m_firstEntry, m_noSpeakerName, m_itemDialog);
}

void CMessageRemoveReplies::Run() {
    const CGameDialogSprite* dialog = WorldScreen().m_pDialog;
    if (!dialog || m_state < 0 || std::cmp_greater_equal(m_state, dialog->m_states.size())) return;
    dialog->m_states[m_state]->RemoveReplies(m_pickedReply, m_nameColor, m_answererName);
}

void CMessageClearDialogOnMachine::Run() {
    if (const CGameDialogSprite* dialog = WorldScreen().m_pDialog) {
        PostMessage(CMessageCheckForForcedDialogEnd(true, m_targetId, dialog->m_speakerId));
    }
}

// On the machine that controls the initiator, which another player's creature, the owner, wants to talk to.
void CMessageNonControlledDialogStart::Run() {
    CGameSprite* owner = FindObject<CGameSprite>(m_ownerId);
    CGameSprite* initiator = Target<CGameSprite>();
    if (!owner || !initiator || !initiator->Animate()) return;
    // The dialogue that the owner's action opens, which need not be its main one; without a name, the main one. Taken
    // always, the main one would open the wrong conversation here: the banter of an interaction, and a dialogue that
    // a start names without storing it, are not the main one.
    const bool started =
        WorldScreen().StartDialog(initiator, owner, false, false, m_dialog, 0, 0, CPoint{-1, -1}, CResRef(), CString());
    PostMessage(CMessageNonControlledDialogReturn(started, m_targetId, m_ownerId));
}

void CMessageNonControlledDialogReturn::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) {
        creature->m_talk.remoteStartState =
            m_value ? CGameSprite::DIALOG_WAITING_SUCEEDED : CGameSprite::DIALOG_WAITING_FAILED;
    }
}

// ---- Those who take part

void CMessageSetInDialog::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    creature->m_talk.m_nDialogWait = 0;
    creature->SetDialogState(m_inDialog, m_role);
    if (m_inDialog) creature->CheckIfVisible();
}

void CMessageCheckForForcedDialogEnd::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->CheckForForcedDialogEnd(m_value);
}

void CMessageClearDialogActions::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->ClearDialogActions();
}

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
