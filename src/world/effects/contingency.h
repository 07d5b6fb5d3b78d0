// Stored spells that fire by themselves: contingencies wait for a condition, sequencers to be released by name.
#pragma once

#include <cstdint>
#include <list>

#include "world/effects/effect.h"
#include "world/script/object_type.h"
#include "world/script/trigger.h"

class CGameAIBase;

struct CContingency {
    // m_dwFlags
    static constexpr uint32_t SINGLE_USE = 0x1;
    static constexpr uint32_t CAST_BY_SOURCE = 0x2;  // of the stored effect, rather than by the owner
    static constexpr uint32_t QUIET = 0x4;
    static constexpr uint32_t IGNORE_RANGE = 0x8;

    CAITrigger m_condition;
    CResRef m_spell1;
    CResRef m_spell2;
    CResRef m_spell3;
    CAIObjectType m_targetType;
    uint32_t m_dwFlags = 0;
    CGameEffect m_effect;  // a note of the effect that made the entry; its source resource names a sequencer
    int32_t m_nConditionId = 0;
    int32_t m_nTargetId = 0;
    uint32_t m_nLastFireTime = 0;  // game ticks
};

class CContingencyList : public std::list<CContingency> {
public:
    void ClearAll() { clear(); }

    // The first entry that waits for a trigger of this type, or null.
    CContingency* OnList(const CAITrigger& trigger);
    // Once a round, for the entries that wait for a status.
    void Process(CGameSprite* owner);
    // For every event that the owner receives.
    void ProcessTrigger(CGameSprite* owner, const CAITrigger& trigger);
    void TriggerSequencer(CGameSprite* owner, const CResRef& name, CGameAIBase* target);
    void TriggerSequencerPoint(CGameSprite* owner, const CResRef& name, CPoint point);

private:
    iterator UseUp(iterator entry, CGameSprite& owner);
};
