// Building and searching the script model. Its text form is in compiled_text.cpp.
#include "world/script/script.h"

#include <algorithm>
#include <utility>

namespace {

// By index, so that a list can be appended to itself.
template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    const size_t count = from.size();
    for (size_t i = 0; i < count; ++i) to.push_back(from[i]);
}

}  // namespace

bool CAITrigger::OfType(const CAITrigger& pattern) const {
    return m_nTriggerID == pattern.m_nTriggerID && (pattern.m_nParam1 == 0 || pattern.m_nParam1 == m_nParam1) &&
           m_object.OfType(pattern.m_object);
}

void CAICondition::Add(CAITrigger trigger) { m_triggerList.push_back(std::move(trigger)); }

void CAICondition::Set(const CAICondition& other) { Append(m_triggerList, other.m_triggerList); }

const CAIObjectType& CAICondition::GetCause() const {
    if (m_triggerList.empty()) return CAIObjectType::ANYONE;
    const auto attack = std::ranges::find(m_triggerList, CAITrigger::ATTACKEDBY, &CAITrigger::m_nTriggerID);
    return (attack != m_triggerList.end() ? *attack : m_triggerList.front()).m_object;
}

void CAICondition::AllOfType(std::vector<const CAITrigger*>& out, const CAITrigger& pattern) const {
    for (const CAITrigger& trigger : m_triggerList) {
        if (trigger.OfType(pattern)) out.push_back(&trigger);
    }
}

void CAIResponse::Add(CAIAction action) { m_actionList.push_back(std::move(action)); }

void CAIResponse::Add(const CAIResponse& other) {
    Append(m_actionList, other.m_actionList);
    for (const auto number : {&CAIResponse::m_nWeight, &CAIResponse::m_nResponseNum, &CAIResponse::m_nConditionNum,
                              &CAIResponse::m_nScriptNum}) {
        if (this->*number == UNSET) this->*number = other.*number;
    }
}

void CAIResponse::Set(const CAIResponse& other) {
    m_nWeight = other.m_nWeight;
    m_actionList = other.m_actionList;
}

void CAIResponse::Remove(int16_t id) {
    std::erase_if(m_actionList, [id](const CAIAction& action) { return action.OfType(id); });
}

bool CAIResponse::InList(int16_t id) const {
    return std::ranges::any_of(m_actionList, [id](const CAIAction& action) { return action.OfType(id); });
}

bool CAIResponse::InListEnd(int16_t id) const { return !m_actionList.empty() && m_actionList.back().OfType(id); }

void CAIResponseSet::Add(CAIResponse response) {
    // Unsigned, so that a crafted script wraps the total instead of overflowing it.
    m_nWeightTotal =
        static_cast<int32_t>(static_cast<uint32_t>(m_nWeightTotal) + static_cast<uint32_t>(response.m_nWeight));
    CAIResponse& added = m_responseList.emplace_back();
    added.m_nWeight = response.m_nWeight;
    added.m_actionList = std::move(response.m_actionList);
}

void CAIResponseSet::Set(const CAIResponseSet& other) {
    const int32_t total = other.m_nWeightTotal;
    const size_t count = other.m_responseList.size();
    for (size_t i = 0; i < count; ++i) Add(other.m_responseList[i]);
    m_nWeightTotal = total;
}

void CAIScript::Add(CAICondition condition, CAIResponseSet responseSet) {
    m_caList.push_back({std::move(condition), std::move(responseSet)});
}

void CAIScript::AllOfType(std::vector<const CAITrigger*>& out, const CAITrigger& pattern) const {
    for (const CAIConditionResponse& block : m_caList) block.m_condition.AllOfType(out, pattern);
}
