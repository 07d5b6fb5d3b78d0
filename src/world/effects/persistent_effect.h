// Effects that act as time passes, once a tick, rather than when the statistics are rebuilt. Opcodes create them.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "res/res_ref.h"
#include "world/objects/object_id.h"

class CGameSprite;

class CPersistantEffect {
public:
    enum Type : int16_t {
        TYPE_NONE = 0,
        TYPE_COLOR = 2,  // fades too
        TYPE_POISON = 3,
        TYPE_DISEASE = 4,
        TYPE_REGENERATION = 5,
        TYPE_MOVE = 6,
        TYPE_APPLY_EFFECT = 7,
        TYPE_SET_AI_SCRIPT = 8,
        TYPE_DETECT_EVIL = 9,
        TYPE_PRAYER = 10,
        TYPE_JUMBLE_CURSE = 11,
        TYPE_SOUL_EXODUS = 12,
    };

    virtual ~CPersistantEffect() = default;

    virtual void AIUpdate(CGameSprite*, int32_t /*ticks*/) {}
    // Null for the kinds that cannot be copied. Every kind on the regenerated list can.
    virtual std::unique_ptr<CPersistantEffect> Copy() const { return nullptr; }

    // Keeps an effect that is made anew at each rebuild in phase with the tick at which it first began.
    void SetPeriodCounter(uint32_t startTime);
    void PlaySound(const CResRef& sound, CGameSprite* creature);

    Type m_type = TYPE_NONE;
    bool m_done = false;         // freed after this update
    bool m_forceRemove = false;  // freed without another update
    int32_t m_sourceId = NO_OBJECT;
    int16_t m_stepCount = 0;
    int16_t m_period = 1;  // seconds, or steps of a colour
    int16_t m_periodCounter = 0;
    int32_t m_tickCount = 0;
};

// The creature's own list: its effects stay until they end themselves.
class CPersistantEffectList : public std::list<std::unique_ptr<CPersistantEffect>> {
public:
    // Only marks them, so it is safe in the middle of an update.
    void RemoveAllOfType(CPersistantEffect::Type type);
    void SlowPoison(CPersistantEffect::Type type, int32_t factor);
};

// The list in the statistics, emptied and filled again at every rebuild.
class CPersistantEffectListRegenerated : public CPersistantEffectList {
public:
    CPersistantEffectListRegenerated() = default;
    CPersistantEffectListRegenerated(const CPersistantEffectListRegenerated& other) : CPersistantEffectList() {
        *this = other;
    }
    CPersistantEffectListRegenerated& operator=(const CPersistantEffectListRegenerated& other);

    void ClearAll() { clear(); }
    void AIUpdate(CGameSprite* creature, int32_t ticks);

    // Counts for the effects, which live too briefly to count themselves. Neither cleared nor copied.
    int32_t m_tickCount = 0;
};
