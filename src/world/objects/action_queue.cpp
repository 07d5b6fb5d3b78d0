// How actions enter an object's queue, and how one of them becomes the current action and is stepped.
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/script_messages.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/rule_tables.h"
#include "world/script/id_list.h"
#include "world/script/script.h"

namespace {

// Engine mode 3 does not hold up a conversation for these.
constexpr int16_t INSTANT_IN_CONVERSATION[] = {CAIAction::WAIT, CAIAction::SMALLWAIT, CAIAction::FACE,
                                               CAIAction::FACEOBJECT};

void ForgetResponse(CGameAIBase& object) {
    object.m_nCurResponse = object.m_nCurBlock = object.m_nCurScriptLevel = CAIResponse::UNSET;
}

bool NamesAnActor(const CAIAction& action) {
    const CAIObjectType& actor = action.m_actor;
    return !actor.OfType(CAIObjectType::ANYONE) || !actor.m_sName.IsEmpty() || actor.m_nSpecialCase[0] != 0;
}

void Relay(CGameAIBase& sender, CAIAction action) {
    action.m_actor.Decode(&sender);
    const CGameObject* actor = action.m_actor.GetShareType(&sender, CGameObject::TYPE_AIBASE);
    if (!actor) return;

    action.m_actor = CAIObjectType::ANYONE;
    action.m_nFlags |= CAIAction::FLAG_RELAYED;
    PostMessage(CMessageInsertAction(std::move(action), sender.GetId(), actor->GetId()));
    if (Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE)
        PostMessage(CMessageSetInCutScene(true, sender.GetId(), actor->GetId()));
}

CAIAction SetInterrupt(bool allowed) {
    CAIAction action(CAIAction::SETINTERRUPT);
    action.m_nParam1 = allowed;
    return action;
}

}  // namespace

void CGameAIBase::AddAction(const CAIAction& action) { m_queuedActions.push_front(action); }

void CGameAIBase::InsertAction(const CAIAction& action) { m_queuedActions.push_back(action); }

void CGameAIBase::InsertResponse(const CAIResponse& response, bool ignoreSame, bool clearFirst) {
    const bool running = m_nCurBlock >= 0 && m_nCurScriptLevel >= 0 && response.m_nConditionNum == m_nCurBlock &&
                         response.m_nScriptNum == m_nCurScriptLevel;
    if (ignoreSame && running) return;
    if (clearFirst) ClearActions(false);
    m_nCurResponse = response.m_nResponseNum;
    m_nCurBlock = response.m_nConditionNum;
    m_nCurScriptLevel = response.m_nScriptNum;
    m_bInterruptRequested = true;

    // Only creatures may change their minds halfway through a response.
    const bool bracketed = m_nObjectType != TYPE_SPRITE;
    if (bracketed) m_queuedActions.push_back(SetInterrupt(false));
    m_queuedActions.insert(m_queuedActions.end(), response.m_actionList.begin(), response.m_actionList.end());
    if (bracketed) m_queuedActions.push_back(SetInterrupt(true));
}

void CGameAIBase::ClearActions(bool keepFlagged) {
    m_queuedActions.remove_if(
        [=](const CAIAction& action) { return !keepFlagged || !(action.m_nFlags & CAIAction::FLAG_RELAYED); });
    ForgetResponse(*this);
}

CAIAction CGameAIBase::GetNextAction() {
    while (!m_queuedActions.empty()) {
        CAIAction action = std::move(m_queuedActions.front());
        m_queuedActions.pop_front();
        if (action.OfType(CAIAction::NO_ACTION)) continue;
        if (!NamesAnActor(action)) return action;
        Relay(*this, std::move(action));
    }
    return CAIAction::NULL_ACTION;
}

void CGameAIBase::SetCurrAction(const CAIAction& action) {
    if (m_nActionResult != ACTION_DONE) OnActionRemoval(m_curAction);
    ++m_nActionsStarted;
    m_nActionTicks = 0;
    m_bInterruptRequested = false;
    m_curAction = action;
    m_nActionResult = ACTION_DONE;

    if (IsIdle()) {
        ForgetResponse(*this);
    } else if (!Rules().List(CRuleTables::NO_DECODE_LIST).Find(m_curAction.m_nActionID)) {
        m_curAction.Decode(this);
    }
}

void CGameAIBase::StartNextAction() {
    SetCurrAction(GetNextAction());
    m_bInterruptRequested = false;
}

bool CGameAIBase::IsActionInstant(int32_t id) {
    return Rules().List(CRuleTables::INSTANT_ACTIONS).Find(id) ||
           (IsCampaignMode() && Contains(INSTANT_IN_CONVERSATION, id) &&
            !WorldScreen().m_conversation.m_lTalkers.empty());
}

bool CGameAIBase::IsCurrentActionInstant() const {
    return IsActionInstant(m_curAction.m_nActionID) && !(m_curAction.OfType(CAIAction::LEAVEAREALUA) && InSession());
}

int CGameAIBase::BlowThroughInstantActions() {
    if (m_queuedActions.empty()) return 0;
    std::list<CAIAction> setAside;
    int count = 0;
    StartNextAction();
    while (!IsIdle()) {
        if (!IsCurrentActionInstant()) {
            setAside.push_back(m_curAction);
            StartNextAction();
            continue;
        }
        const uint32_t started = m_nActionsStarted;
        DoAction();
        ++count;
        if (m_nActionsStarted == started) break;  // it needs more time, and holds up those behind it
        if (IsIdle()) StartNextAction();
    }
    m_queuedActions.splice(m_queuedActions.begin(), setAside);
    return count;
}

void CGameAIBase::DoAction() {
    const int16_t result = ExecuteAction();
    if (result == ACTION_DONE || result == ACTION_ERROR || result == ACTION_STOPPED) return StartNextAction();

    ++m_nActionTicks;
    if (result == ACTION_INTERRUPTABLE && m_bInterruptRequested && !m_bNoInterrupt) StartNextAction();
}
