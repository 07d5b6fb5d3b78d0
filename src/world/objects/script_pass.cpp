// An object's turn: when it looks at its scripts, which of them it hears, and the actions that it then runs.
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/script/script.h"

namespace {

// An object has a pass on one turn in sixteen. Which one depends on its id, so that the objects share out the frames.
constexpr uint32_t PASS_MASK = 0xF;

bool MayHearScripts(const CGameAIBase& object) {
    return !object.m_bScriptsHeld && (IsCampaignMode() || !Game().m_scene.cutScene) && !object.m_bAIDisabled &&
           !object.m_bNoInterrupt && object.m_nActionResult != CGameAIBase::ACTION_NORMAL;
}

bool IsLeftToThePlayer(const CGameAIBase& object) {
    return !Game().m_party.partyAI && Game().IsPartyMember(object.GetId());
}

// These orders give way to nothing but the override script.
bool IsFirmOrder(const CAIAction& action) {
    return action.OfType(CAIAction::PROTECTPOINT) || action.OfType(CAIAction::PROTECTOBJECT) ||
           (action.OfType(CAIAction::MOVETOPOINT) && action.m_nParam3 == 1);
}

CAIResponse Ask(CGameAIBase& object, int level, const CAITriggerList& triggers) {
    CAIScript* script = object.m_pScripts[level].get();
    return script ? script->Find(triggers, &object) : CAIResponse();
}

// Adds what the levels answer, from the override down, until one has actions that do not end in CONTINUE.
void AskLevels(CGameAIBase& object, int16_t lastLevel, CAIResponse& response) {
    for (int16_t level = CGameAIBase::SCRIPT_LEVEL_OVERRIDE; level <= lastLevel; ++level) {
        const CAIResponse found = Ask(object, level, object.m_pendingTriggers);
        response.Add(found);
        response.m_nScriptNum = level;
        if (!found.m_actionList.empty() && !found.InListEnd(CAIAction::CONTINUE)) return;
    }
}

void RunScriptPass(CGameAIBase& object) {
    ++object.m_nScriptPasses;
    object.m_bForceScriptPass = false;
    object.m_bForceActionPick = false;

    const bool alert = object.m_bNewTrigger || object.m_nTriggerZezar > 0 || object.m_bForceAIUpdate;
    if (!object.IsIdle() && !alert && object.m_nSkippedPasses < CGameAIBase::MAX_NONALERT_PERIOD) {
        ++object.m_nSkippedPasses;
        return;
    }

    if (!object.m_pendingTriggers.empty()) object.m_nTriggerZezar = CGameAIBase::MAX_ALERT_PERIOD;
    object.m_bNewTrigger = false;
    object.ProcessPendingTriggers(false);
    if (object.m_nTriggerZezar > 0) --object.m_nTriggerZezar;
    object.m_nSkippedPasses = 0;
}

// Whether the step was the action's last, and another action follows in this very turn.
bool StepOnToInstant(CGameAIBase& object) {
    const uint32_t started = object.m_nActionsStarted;
    object.DoAction();
    const int16_t result = object.m_nActionResult;
    return object.m_nActionsStarted != started && result != CGameAIBase::ACTION_NORMAL &&
           result != CGameAIBase::ACTION_INTERRUPTABLE && object.IsCurrentActionInstant();
}

void TakePacedTurn(CGameAIBase& object) {
    const auto id = static_cast<uint32_t>(object.GetId());
    ++object.m_nAITickTotal;
    const uint32_t tick = ++object.m_nAITick;
    if (tick % TICKS_PER_SECOND == id % TICKS_PER_SECOND) object.CheckTimers(1);

    const bool forced = object.m_bForceScriptPass || object.m_bForceActionPick || object.m_bForceAIUpdate;
    if (forced || ((tick ^ id) & PASS_MASK) == 0) RunScriptPass(object);

    if (object.IsIdle()) object.StartNextAction();
    while (object.GetVertListPos() && StepOnToInstant(object)) {
    }
    object.m_bForceAIUpdate = false;
}

void TakePausedTurn(CGameAIBase& object) {
    if (!object.IsCurrentActionInstant()) return;
    while (StepOnToInstant(object)) {
    }
}

}  // namespace

void CGameAIBase::ProcessAI() {
    if (m_pArea && !IsIdle() && !m_curAction.OfType(CAIAction::WAIT) && !m_queuedActions.empty())
        m_pArea->m_session.synchBusy = true;
    if (!IsControlledHere()) return;
    SynchLastObjects();

    if (IsIdle() && !m_queuedActions.empty()) StartNextAction();
    if (IsIdle()) m_bScriptsHeld = false;
    m_nRandom = CUtil::UtilRandInt(INT16_MAX);

    if (Game().m_worldTime.m_bActive || m_bForceScriptPass || m_bForceAIUpdate) {
        TakePacedTurn(*this);
    } else {
        TakePausedTurn(*this);
    }
}

void CGameAIBase::ProcessPendingTriggers(bool overrideOnly) {
    const CAIResponse ownArea = Ask(*this, SCRIPT_LEVEL_OWN_AREA, {});
    if (!MayHearScripts(*this)) return;
    ApplyTriggers();

    const bool leftToThePlayer = IsLeftToThePlayer(*this);
    const bool allLevels = !overrideOnly && !leftToThePlayer && !IsFirmOrder(m_curAction);
    CAIResponse response;
    if (allLevels && !ownArea.m_actionList.empty()) response.Add(ownArea);
    AskLevels(*this, allLevels ? SCRIPT_LEVEL_DEFAULT : SCRIPT_LEVEL_OVERRIDE, response);

    if (!response.m_actionList.empty()) InsertResponse(response, true, true);
    // What the override script has no answer to waits for the other levels, unless their turn may never come.
    if (allLevels || leftToThePlayer || !response.m_actionList.empty()) m_pendingTriggers.clear();
}

void CGameAIBase::CheckTimers(uint32_t seconds) {
    for (size_t i = 0; i < m_timers.size();) {
        const int64_t left = int64_t{m_timers[i].seconds} - seconds;
        if (left > 0) {
            m_timers[i++].seconds = static_cast<int32_t>(left);
            continue;
        }
        const int32_t id = m_timers[i].id;
        m_timers.erase(m_timers.begin() + static_cast<ptrdiff_t>(i));
        SetTrigger(CAITrigger(CAITrigger::TIMEREXPIRED, id));
    }
}
