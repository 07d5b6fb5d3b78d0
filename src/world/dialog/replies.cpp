// Carrying out a picked reply: its actions, queued on the speaker or run at once, and its journal entry.
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/script_messages.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/dialog/dialog_text.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/script_holders.h"
#include "world/rules/journal.h"
#include "world/script/action_ids.h"

namespace {

constexpr uint32_t PROTAGONIST_MARK = 0x08 | 0x10 | 0x40;
// Counts as instant whatever the rules say.
constexpr int16_t ALWAYS_INSTANT = 453;

CAIAction Guard(int32_t allowInterrupt) { return CAIAction(CAIAction::SETINTERRUPT, {}, allowInterrupt, 0); }

}  // namespace

bool CarriesProtagonistMark(const CGameSprite& creature) {
    return IsCampaignMode() && (creature.m_baseStats.m_flags & PROTAGONIST_MARK) == PROTAGONIST_MARK;
}

uint16_t CGameDialogReply::GetJournalType() const {
    if (HasFlag(FLAG_JOURNAL_TYPE1)) return 1;
    if (HasFlag(FLAG_JOURNAL_TYPE2) && !HasFlag(FLAG_JOURNAL_TYPE4)) return 2;
    return 4;
}

std::optional<CGameDialogReply::Next> CGameDialogReply::Pick(CGameSprite* speaker) {
    if (IsCampaignMode() && speaker) {
        const int16_t sequence = speaker->m_pose.m_nSequence;
        if (sequence != CGameSprite::SEQ_DIE && sequence != CGameSprite::SEQ_MIMEDIE)
            speaker->SetSequence(static_cast<int16_t>(CGameSprite::SEQ_TALK1 + (((Rand() & 0x7FFF) * 3) >> 15)));
    }
    const int32_t speakerId = speaker ? speaker->GetId() : NO_OBJECT;
    if (HasFlag(FLAG_ACTIONS)) {
        if (m_bActionPending) {
            m_response = CompileDialogResponse(m_actionSource.View(), "Action Errors:");
            m_bActionPending = false;
        }
        if (!m_response.m_actionList.empty()) {
            if (!m_bActionsWrapped) {
                m_response.m_actionList.insert(m_response.m_actionList.begin(), Guard(0));
                m_response.m_actionList.push_back(Guard(1));
                m_bActionsWrapped = true;
            }
            if (HasFlag(FLAG_CLEAR_ACTIONS)) PostMessage(CMessageClearActions(speakerId, speakerId));
            if (HasFlag(FLAG_INSTANT) || (speaker && CarriesProtagonistMark(*speaker))) {
                if (speaker) speaker->SetCurrAction(CAIAction::NULL_ACTION);
                ProcessInstants(speaker);
            } else {
                const bool clearFirst = IsCampaignMode() && HasFlag(FLAG_END);
                PostMessage(CMessageInsertResponse(m_response, false, clearFirst, speakerId, speakerId));
            }
            PostMessage(CMessageSetCommandPause(CGameDialogSprite::COMMAND_PAUSE, speakerId, speakerId));
        }
        PostMessage(CMessageSetDialogWait(0, NO_OBJECT, speakerId, speakerId));
    }
    if (HasFlag(FLAG_JOURNAL)) Game().GetJournal().AddEntry(m_journalRef, GetJournalType());
    if (HasFlag(FLAG_END)) return std::nullopt;
    return Next{m_nextFile, m_nextState};
}

void CGameDialogReply::ProcessInstants(CGameSprite* speaker) {
    // The protagonist's replies are the game's own to carry out, when the game's script object is there.
    CGameAIBase* object = speaker;
    if (speaker && CarriesProtagonistMark(*speaker)) {
        if (auto* game = FindObject<CGameAIBase>(Game().m_gameAIId)) object = game;
    }
    if (!object) return;
    CAIResponse later;
    bool instant = true;
    bool added = false;
    for (const CAIAction& action : m_response.m_actionList) {
        instant = instant && (CGameAIBase::IsActionInstant(action.m_nActionID) || action.m_nActionID == ALWAYS_INSTANT);
        if (instant) {
            object->InsertAction(action);
            added = true;
        } else {
            later.Add(action);
        }
    }
    if (added) object->BlowThroughInstantActions();
    if (!later.m_actionList.empty())
        PostMessage(CMessageInsertResponse(std::move(later), false, false, object->GetId(), object->GetId()));
}
