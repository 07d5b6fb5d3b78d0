// One trigger: a test in a script's condition, or the record of something that happened to an object.
#pragma once

#include <cstdint>
#include <list>
#include <string_view>

#include "foundation/string.h"
#include "world/script/object_type.h"
#include "world/script/trigger_ids.h"

class CAITrigger : public CAITriggerIds {
public:
    // The bit of an id that makes it a status trigger.
    static constexpr int16_t STATUSTRIGGER = 0x4000;

    // Attack styles, the first integer of ATTACKEDBY and HITBY.
    static constexpr int32_t RANGED = 1;
    static constexpr int32_t MELEE = 2;
    static constexpr int32_t SPELL = 3;

    static constexpr int32_t FLAG_NEGATED = 0x1;
    // Marks on a pending trigger that a creature, or any scriptable object, has taken note of it.
    static constexpr int32_t FLAG_CREATURE_APPLIED = 0x2;
    static constexpr int32_t FLAG_APPLIED = 0x4;

    CAITrigger() = default;
    CAITrigger(int16_t id, int32_t param1) : m_nTriggerID(id), m_nParam1(param1) {}
    CAITrigger(int16_t id, const CAIObjectType& object, int32_t param1)
        : m_nTriggerID(id), m_nParam1(param1), m_object(object) {}

    bool operator==(const CAITrigger&) const = default;

    bool IsStatusTrigger() const { return (m_nTriggerID & STATUSTRIGGER) != 0; }
    bool IsNegated() const { return (m_nFlags & FLAG_NEGATED) != 0; }

    // Called on a trigger that happened: is it what a condition's trigger waits for?
    bool OfType(const CAITrigger& pattern) const;

    // Compiled text. Read takes what stands between the markers.
    void Flush(CFile& file) const;
    void FlushToString(CString& text) const;
    void Read(std::string_view text);

    int16_t m_nTriggerID = NO_TRIGGER;
    int32_t m_nParam1 = 0;  // in a pattern, 0 matches any value
    CAIObjectType m_object;
    int32_t m_nFlags = 0;
    int32_t m_nParam2 = 0;
    int32_t m_nParam3 = 0;
    CString m_sString1;
    CString m_sString2;
};

// The triggers that happened to an object. More can arrive while it is walked.
using CAITriggerList = std::list<CAITrigger>;
