// What happens to an object waits for its next script pass, and at once leaves its mark in the last objects.
#include <functional>

#include "foundation/containers.h"
#include "net/messages/action_messages.h"
#include "net/messages/creature_messages.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/id_list.h"

namespace {

struct LastObjectKind {
    int16_t triggerId;  // also how a message names the record
    CAIObjectType LastObjects::*record;
    bool keptByEvent;
};

// Those that the other players are told of, but for the attacker, in the order of telling.
constexpr LastObjectKind LAST_OBJECT_KINDS[] = {
    {CAITrigger::RECEIVEDORDER, &LastObjects::m_lOrderedBy, true},
    {CAITrigger::HITBY, &LastObjects::m_lHitter, true},
    {CAITrigger::HELP, &LastObjects::m_lHelpCaller, true},
    {CAITrigger::NO_TRIGGER, &LastObjects::m_lTrigger, false},
    {CAITrigger::SEE, &LastObjects::m_lSeen, false},
    {CAITrigger::SAID, &LastObjects::m_lTalkedTo, true},
    {CAITrigger::HEARD, &LastObjects::m_lHeard, true},
    {CAITrigger::SUMMONEDBY, &LastObjects::m_lSummoner, true},
    {CAITrigger::KILLED, &LastObjects::m_lKilled, false},
};

constexpr uint32_t TICKS_PER_REACTION_STEP = 4;
constexpr uint8_t RENEWED_REACTION = 11;
constexpr uint32_t HOST_SYNCH_PERIOD = 5;

// Whether it changed.
bool Record(CAIObjectType& record, const CAIObjectType& object) {
    if (record.IsSameObject(object)) return false;
    record = object;
    return true;
}

// An event without a cause leaves the last one standing: its blank selector, recorded, would make scripts that ask for
// the last attacker or the like mean whoever is nearest.
void NoteCause(CAIObjectType& record, const CAITrigger& trigger) {
    const CAIObjectType& cause = trigger.m_object;
    if (cause != CAIObjectType::ANYONE) Record(record, cause);
}

void NoteAttack(CGameAIBase& object, const CAITrigger& trigger, bool justArrived) {
    object.AutoPause(CGameAIBase::AUTOPAUSE_ATTACKED);
    const int32_t attackerId = trigger.m_object.m_nInstance;
    const auto* attacker = FindObject<CGameSprite>(attackerId);
    if (justArrived && attacker && attacker->IsDead()) return;

    object.m_nAttackStyle = trigger.m_nParam1;
    // Or the party's scripts would turn on a charmed friend.
    if (Game().IsPartyMember(object.GetId()) && Game().IsPartyMember(attackerId)) return;
    NoteCause(object.m_last.m_lAttacker, trigger);
}

void TakeNote(CGameAIBase& object, const CAITrigger& trigger, bool justArrived) {
    const int16_t id = trigger.m_nTriggerID;
    if (id == CAITrigger::ATTACKEDBY) {
        NoteAttack(object, trigger, justArrived);
    } else if (id == CAITrigger::HITBY) {
        object.m_nAttackStyle = trigger.m_nParam1;
        object.AutoPause(CGameAIBase::AUTOPAUSE_HIT);
    } else if (justArrived && (id == CAITrigger::ENTERED || id == CAITrigger::OPENED)) {
        object.HideOutlineOn(id);
    }

    for (const LastObjectKind& kind : LAST_OBJECT_KINDS) {
        if (kind.keptByEvent && kind.triggerId == id) NoteCause(object.m_last.*kind.record, trigger);
    }
    if (Game().GetLastTriggerList().Find(id)) NoteCause(object.m_last.m_lTrigger, trigger);
    if (auto* creature = ObjectAs<CGameSprite>(&object))
        creature->GetActiveStats().m_contingencies.ProcessTrigger(creature, trigger);
}

bool IsApplied(const CAITrigger& trigger) { return (trigger.m_nFlags & CAITrigger::FLAG_APPLIED) != 0; }

}  // namespace

// Notes are taken of a copy here and below, since a contingency may do anything to the list.
void CGameAIBase::SetTrigger(const CAITrigger& trigger) {
    const bool applied = IsApplied(trigger);
    CAITrigger marked = trigger;
    marked.m_nFlags |= CAITrigger::FLAG_APPLIED;
    if (HasScriptPass()) {
        m_pendingTriggers.push_back(marked);
        m_bNewTrigger = true;
    } else {
        m_pendingTriggers.clear();
    }
    if (!applied) TakeNote(*this, marked, true);
}

void CGameAIBase::RaiseTriggerOn(const CGameObject& target, int16_t triggerId) const {
    PostMessage(CMessageSetTrigger(CAITrigger(triggerId, m_aiType, 0), m_nId, target.GetId()));
}

void CGameAIBase::ApplyTriggers() {
    if (GameTime() / TICKS_PER_REACTION_STEP % NEW_REACTION == 0)
        PostMessage(CMessageUpdateReaction(RENEWED_REACTION, m_nId, m_nId));
    if (auto* creature = ObjectAs<CGameSprite>(this)) creature->GetActiveStats().m_contingencies.Process(creature);

    while (CAITrigger* trigger = FindIf(m_pendingTriggers, std::not_fn(IsApplied))) {
        trigger->m_nFlags |= CAITrigger::FLAG_APPLIED;
        TakeNote(*this, CAITrigger(*trigger), false);
    }
}

void CGameAIBase::ClearTriggers() {
    ApplyTriggers();
    m_pendingTriggers.clear();
}

void CGameAIBase::SynchLastObjects() {
    if (!InSession()) return;
    if (IsSessionHost() && m_nSynchCount++ % HOST_SYNCH_PERIOD != 0 && Game().m_worldTime.m_bActive) return;

    if (Record(m_lastSent.m_lAttacker, m_last.m_lAttacker))
        PostMessage(CMessageSetLastAttacker(m_last.m_lAttacker, m_nId, m_nId));
    for (const LastObjectKind& kind : LAST_OBJECT_KINDS) {
        if (Record(m_lastSent.*kind.record, m_last.*kind.record))
            PostMessage(CMessageSetLastObject(m_last.*kind.record, kind.triggerId, m_nId, m_nId));
    }
}

void CGameAIBase::ReceiveLastObject(int16_t triggerId, const CAIObjectType& object) {
    auto record = triggerId == CAITrigger::ATTACKEDBY ? &LastObjects::m_lAttacker : &LastObjects::m_lTrigger;
    for (const LastObjectKind& kind : LAST_OBJECT_KINDS) {
        if (kind.triggerId == triggerId) record = kind.record;
    }
    m_last.*record = m_lastSent.*record = object;
}
