// The questions that every scriptable object can answer for a script, a row for each id. An id without a row is false.
//
// A family of triggers is a file in this folder: its tests, their rows, and one function that hands out the rows, which
// is declared below and named in trigger_table.cpp. Negation and OR groups are the condition's business.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "world/objects/ai_base.h"

// What the trigger's selector is made into before the test. Where that is an object and there is none, the answer is
// false and the test does not run.
enum class TriggerSubject : uint8_t {
    None,
    Selector,  // only decoded
    AnyObject,
    Scriptable,
    Creature,
    ScreenedCreature,  // one that an action could be aimed at
};

// Most numbers can be asked about in three ways, under three ids that share a test.
enum class Compare : uint8_t { Equal, Greater, Less };

struct TriggerQuery {
    CGameAIBase& asker;
    const CAITrigger& trigger;
    Compare compare = Compare::Equal;
    CAIObjectType selector;  // decoded, unless the subject is None
    CGameObject* subject = nullptr;

    bool Compares(int64_t value, int64_t with) const {
        return compare == Compare::Equal ? value == with : compare == Compare::Greater ? value > with : value < with;
    }
    bool Compares(int32_t value) const { return Compares(value, trigger.m_nParam1); }
};

struct TriggerRow {
    int16_t id;
    bool (*test)(const TriggerQuery& query);
    TriggerSubject subject = TriggerSubject::None;
    Compare compare = Compare::Equal;
};

using TriggerRows = std::span<const TriggerRow>;

// The test of a family that asks about one number: the getter gives it, or nothing where there is no answer, and the
// row's comparison is made with p1. Each id of the family is a row of its own, as their orders differ.
template <std::optional<int64_t> (*GET)(const TriggerQuery&)>
bool Compared(const TriggerQuery& query) {
    const std::optional<int64_t> value = GET(query);
    return value && query.Compares(*value, query.trigger.m_nParam1);
}

TriggerRows GameTriggers();
TriggerRows IdentityTriggers();
TriggerRows PerceptionTriggers();
TriggerRows VariableTriggers();
TriggerRows ItemTriggers();
