// A conversation that the world turns against: the speaker reacts as its dialogue's flags say, and a creature still on
// its way to one gives it up. Also the marks that say that a creature talks or shops.
#include "foundation/containers.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/message.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using A = CAIAction;
using D = CGameDialogSprite;

// The actions of a creature that is on its way to open a conversation.
constexpr int16_t OPENING_ACTIONS[] = {A::DIALOGUE,        A::STARTDIALOG,           A::STARTDIALOGNOSET,
                                       A::DIALOGUEFORCED,  A::STARTDIALOGFORCED,     A::STARTDIALOGNOSETFORCED,
                                       A::STARTDIALOGONCE, A::STARTDIALOGONCEFORCED, A::STARTDIALOGNONAME};

bool IsOpening(int16_t id) { return Contains(OPENING_ACTIONS, id); }

void Queue(CGameSprite& creature, int16_t id, int32_t param1 = 0) {
    CAIAction action = CGameSprite::m_aiDoAction;
    action.m_nActionID = id;
    action.m_nParam1 = param1;
    creature.AddAction(action);
}

}  // namespace

void CGameSprite::CheckForForcedDialogEnd(bool endNow) {
    CScreenWorld& world = WorldScreen();
    const D* dialog = world.m_pDialog;
    if (!dialog) return;
    const uint32_t flags = dialog->m_dialogFlags;
    if (!(flags & D::FLAGS_NON_PAUSING)) return;

    // The screen keeps the last dialogue after it ended. Its speaker has no conversation to end then: ending one that
    // is not there would leave a cut-scene's input mode and bring back the area where it was held.
    const bool speaksOnScreen = dialog->m_speakerId == m_nId && Game().m_gameSave.InDialog();
    if (speaksOnScreen) {
        if (endNow) {
            world.EndDialog(false, true);
        } else if (flags & D::FLAG_HOSTILE_ON_BREAK) {
            Enemy();
            world.EndDialog(false, true);
        } else if (flags & D::FLAG_LEAVE_ON_BREAK) {
            ClearActions(false);
            Queue(*this, A::ESCAPEAREA);
            world.EndDialog(false, true);
        } else {
            ClearActions(false);
            Queue(*this, A::DIALOGINTERRUPT);
            world.EndDialog(false, true);
        }
    } else if (m_talk.inDialog &&
               (m_talk.dialogState == DIALOG_STATE_SPEAKER || m_talk.dialogState == DIALOG_STATE_ANSWERER)) {
        PostMessage(CMessageSetInDialog(false, m_talk.dialogState, m_nId, m_nId));
    }

    // One that still walks to its partner gives the conversation up.
    if (!IsOpening(m_action.announcedAction) || m_nActionResult != ACTION_NORMAL) return;
    if (endNow) {
        ClearActions(false);
        Queue(*this, A::SMALLWAIT, 1);
    } else if (flags & D::FLAG_HOSTILE_ON_BREAK) {
        Enemy();
        ClearActions(false);
        Queue(*this, A::SMALLWAIT, 1);
    } else {
        ClearActions(false);
        if (flags & D::FLAG_LEAVE_ON_BREAK) {
            Queue(*this, A::ESCAPEAREA);
        } else if (flags & D::FLAG_INTERRUPT_ON_BREAK) {
            Queue(*this, A::DIALOGINTERRUPT);
        } else {
            Queue(*this, A::SMALLWAIT, 1);
        }
    }
}

bool CGameSprite::InDialog() const {
    return (m_talk.inDialog && m_talk.dialogState == DIALOG_STATE_SPEAKER) || IsOpening(m_action.announcedAction);
}

void CGameSprite::SetDialogState(bool inDialog, int16_t state) {
    m_talk.inDialog = inDialog;
    m_talk.dialogState = static_cast<uint8_t>(state);
}

void CGameSprite::SetStoreState(bool inStore) {
    m_talk.inStore = inStore;
    Game().UpdatePortrait(Game().GetCharacterPortraitNum(m_nId), 1);
}
