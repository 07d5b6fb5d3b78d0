// Running a script for an object: which block holds, and which of its responses is drawn.
#include <utility>

#include "foundation/containers.h"
#include "foundation/random.h"
#include "world/objects/ai_base.h"
#include "world/script/script.h"

namespace {

bool AnyMatches(const CAITriggerList& pending, const CAITrigger& pattern, bool negated) {
    return FindIf(pending, [&](const CAITrigger& event) { return event.OfType(pattern) != negated; });
}

CGameAIBase* FindSwitchedObject(CAIObjectType selector, CGameAIBase* owner) {
    selector.Decode(owner);
    return ObjectAs<CGameAIBase>(selector.GetShare(owner));
}

CAIResponse* DrawByWeight(std::vector<CAIResponse>& responses, int32_t total, int draw) {
    constexpr int DRAW_BITS = 15;
    const int64_t mark = int64_t{total} * draw >> DRAW_BITS;
    int64_t sum = 0;
    // "At least" favours the first: of two responses of weight 1 the second is never drawn. Scripts are tuned to it.
    return FindIf(responses, [&](const CAIResponse& response) { return (sum += response.m_nWeight) >= mark; });
}

}  // namespace

bool CAICondition::TriggerHolds(CAITrigger& trigger, const CAITriggerList& pending, CGameAIBase* object) {
    if (trigger.IsStatusTrigger()) return object->EvaluateStatusTrigger(trigger) != trigger.IsNegated();
    if (pending.empty()) return false;

    CAIObjectType decoded = trigger.m_object;
    decoded.Decode(object);
    // Whoever is not there yet may come later, so a failure is not written into the script.
    if (decoded.IsNoone()) {
        return AnyMatches(pending, CAITrigger(trigger.m_nTriggerID, decoded, trigger.m_nParam1), trigger.IsNegated());
    }
    trigger.m_object = std::move(decoded);
    return AnyMatches(pending, trigger, trigger.IsNegated());
}

bool CAICondition::Hold(const CAITriggerList& pending, CGameAIBase* object) {
    CGameAIBase* subject = object;  // of the next test; once a switch has found nobody, nothing is tested
    int32_t groupLeft = 0;
    bool holds = true;
    for (CAITrigger& trigger : m_triggerList) {
        if (groupLeft <= 0) holds = false;

        if (trigger.m_nTriggerID == CAITrigger::SWITCHOBJECT) {
            subject = FindSwitchedObject(trigger.m_object, object);
            if (groupLeft <= 0) holds = subject != nullptr;
        } else {
            groupLeft = trigger.m_nTriggerID == CAITrigger::OR ? trigger.m_nParam1 : std::max(groupLeft, 1) - 1;
            // Every member of a group is tested, for some tests leave their mark on the object.
            if (subject) holds |= TriggerHolds(trigger, pending, std::exchange(subject, object));
        }
        if (!holds && groupLeft <= 0) return false;
    }
    return holds;
}

CAIResponse* CAIResponseSet::Choose(CGameAIBase* object) {
    const int draw = Rand();
    const int32_t forced = object ? std::exchange(object->m_nResponseChoice, -1) : -1;
    CAIResponse* chosen =
        forced >= 0 ? FindIf(m_responseList, [=](const CAIResponse& response) { return response.m_nWeight == forced; })
                    : DrawByWeight(m_responseList, m_nWeightTotal, draw);
    if (chosen) chosen->m_nResponseNum = static_cast<int16_t>(chosen - m_responseList.data() + 1);
    return chosen;
}

CAIResponse CAIScript::Find(const CAITriggerList& pending, CGameAIBase* object) {
    CAIResponse found;
    int number = 0;
    for (CAIConditionResponse& block : m_caList) {
        ++number;
        if (!block.m_condition.Hold(pending, object)) continue;
        const CAIResponse* chosen = block.m_responseSet.Choose(object);
        if (!chosen) continue;

        found.Add(*chosen);
        found.m_nResponseNum = chosen->m_nResponseNum;
        found.m_nConditionNum = static_cast<int16_t>(number);
        if (!found.InListEnd(CAIAction::CONTINUE)) break;
    }
    return found;
}
