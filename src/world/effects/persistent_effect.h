// Effects that act as time passes, once a tick, rather than when the statistics are rebuilt. Opcodes create them.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "foundation/geometry.h"
#include "res/res_ref.h"
#include "world/objects/object_id.h"

class CAIAction;
class CGameEffect;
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
    // At the creature, here and on the other players' machines.
    void PlaySound(const CResRef& sound, CGameSprite* creature);
    // Whether a running time stop holds the creature.
    static bool HeldByTimeStop(const CGameSprite& creature);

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
    // Periodic damage and healing act more slowly by that factor.
    void SlowPoison(CPersistantEffect::Type type, int32_t factor);
    // Updates each effect once, and frees those that have finished or are marked for removal.
    void AIUpdate(CGameSprite* creature, int32_t ticks);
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

// ---- The kinds that live on the creature's own list

// A colour over the whole figure that rises and falls again, or falls and rises, in `m_period` steps each way.
class CPersistantEffectColorEffect : public CPersistantEffect {
public:
    enum Mode : uint8_t { MODE_DARKEN = 0, MODE_PULSE = 1, MODE_DISSIPATE = 3 };
    struct Channel {
        uint8_t target = 0;
        uint8_t current = 0;
        uint8_t step = 0;
    };

    // The colour is 0x00BBGGRR.
    CPersistantEffectColorEffect(uint32_t color, int16_t steps, Mode mode);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;

    bool m_clearAtEnd = true;
    std::array<Channel, 3> m_channels{};  // red, green, blue
    uint8_t m_colorMode = MODE_PULSE;
};

// Steps the creature's translucency up to opaque, or down to clear.
class CPersistantEffectFadeEffect : public CPersistantEffect {
public:
    static constexpr int16_t MODE_FADE_IN = 2;

    CPersistantEffectFadeEffect(int16_t start, int16_t mode, int16_t step);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;

    int16_t m_current = 0;
    int16_t m_mode = 0;
    int16_t m_step = 0;
};

// Keeps the creature attacking its source with a running attack while it lasts.
class CPersistantEffectSetAIScript : public CPersistantEffect {
public:
    CPersistantEffectSetAIScript(int32_t sourceId, int32_t ticks);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;
    std::unique_ptr<CPersistantEffect> Copy() const override {
        return std::make_unique<CPersistantEffectSetAIScript>(*this);
    }

    int32_t m_remaining = 0;  // ticks
};

// Every five seconds, blesses the creature's allies around it and curses its enemies.
class CPersistantEffectPrayer : public CPersistantEffect {
public:
    CPersistantEffectPrayer(int32_t ticks, int32_t amount);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;

    int16_t m_countdown = 0;
    int16_t m_radius = 720;
    int16_t m_pulsePeriod = 75;  // ticks
    int32_t m_remaining = 0;
    int32_t m_amount = 0;
};

// Every five seconds, marks the evil creatures in a cone ahead of the creature.
class CPersistantEffectDetectEvil : public CPersistantEffect {
public:
    CPersistantEffectDetectEvil(int32_t ticks);
    ~CPersistantEffectDetectEvil() override;
    // Makes the mark, from where the creature stands.
    void Init(CGameSprite* creature);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;

    int16_t m_countdown = 0;
    int16_t m_range = 4320;
    int16_t m_pulsePeriod = 75;  // ticks
    int32_t m_remaining = 0;
    std::unique_ptr<CGameEffect> m_marker;
};

// Every five seconds the creature flinches and babbles. It never ends by itself.
class CPersistantEffectJumbleCurse : public CPersistantEffect {
public:
    static constexpr uint32_t BABBLE = 46633;

    CPersistantEffectJumbleCurse() { m_type = TYPE_JUMBLE_CURSE; }
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;

    int16_t m_countdown = 0;
};

// The creature's soul, a copy of it in its own figure, rises from the body, follows it striking it now and then, and
// spirals back in. The soul is an ordinary creature of the area while it lasts.
class CPersistantEffectSoulExodus : public CPersistantEffect {
public:
    static constexpr uint8_t RISING_OR_RETURNING = 0xFF;

    CPersistantEffectSoulExodus(int32_t sourceId);
    ~CPersistantEffectSoulExodus() override;
    // Makes the soul beside the creature; the effect is done at once when it cannot be registered.
    void Init(CGameSprite* creature);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;

    int16_t m_counter = 0;         // steps left in this phase
    int16_t m_counterReload = 75;  // between strikes
    int32_t m_remaining = 0;       // ticks of following
    std::unique_ptr<CGameEffect> m_strike;
    int32_t m_soulId = NO_OBJECT;
    std::unique_ptr<CAIAction> m_follow;
    std::unique_ptr<CAIAction> m_strikeAction;
    // While it follows, the reach of a strike: the square of the creature's personal space, in search-map cells.
    uint8_t m_phase = RISING_OR_RETURNING;

private:
    void Rise(CGameSprite& creature, CGameSprite& soul);
    void Follow(CGameSprite& creature, CGameSprite& soul, int32_t ticks);
    void Return(CGameSprite& creature, CGameSprite& soul);
};

// ---- The kinds that the opcodes make anew at every rebuild

// Pushes the creature away from a point, or pulls it there, a little every second tick.
class CPersistantEffectMove : public CPersistantEffect {
public:
    enum Mode : int16_t { MODE_PUSH = 1, MODE_PULL = 2 };

    CPersistantEffectMove(Mode mode, int32_t speed, CPoint point, int32_t followId = NO_OBJECT);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;
    std::unique_ptr<CPersistantEffect> Copy() const override { return std::make_unique<CPersistantEffectMove>(*this); }

    int16_t m_mode = MODE_PUSH;
    int32_t m_speed = 0;  // a step
    CPoint m_point;
    int32_t m_followId = NO_OBJECT;  // its place goes before the point while it exists
};

// Damage, healing or an effect file, once a second or once a period of seconds.
class CPersistantEffectDamage : public CPersistantEffect {
public:
    enum Mode : int16_t {
        MODE_WHILE_AMOUNT = 0,  // one point a second while `m_amount` lasts
        MODE_PER_SECOND = 2,    // `m_periodAmount` a second
        MODE_PER_PERIOD = 3,    // `m_periodAmount` every `m_period` seconds
        MODE_DISEASE_DAMAGE = 11,
        MODE_DISEASE_DAMAGE_2 = 12,
    };

    void SlowPoison(int32_t factor);

    int16_t m_mode = MODE_WHILE_AMOUNT;
    int16_t m_amount = -1;
    int16_t m_periodAmount = 1;
    int32_t m_remaining = 0;  // ticks

protected:
    // The whole seconds that these ticks complete, capped. Marks the effect done when its time runs out.
    int32_t CountUnits(int32_t ticks, int32_t phaseOffset, int32_t cap);
    // Steps the period counter; true when the period is full.
    bool PeriodDone();
    // One second of the modes that every kind shares: `act` takes the amount that is due. False once the effect has
    // run out.
    template <class Act>
    bool ActOneSecond(Act act) {
        switch (m_mode) {
            case MODE_WHILE_AMOUNT:
                if (m_amount < 1) {
                    m_done = true;
                    return false;
                }
                act(1);
                return true;
            case MODE_PER_SECOND: act(m_periodAmount); return true;
            case MODE_PER_PERIOD:
                if (PeriodDone()) act(m_periodAmount);
                return true;
            default: return true;
        }
    }
    // False while the game or a cut-scene holds it.
    bool MayAct(const CGameSprite& creature, bool duringCutScenes) const;
    void Hurt(CGameSprite* creature, int32_t points) const;
};

class CPersistantEffectPoison : public CPersistantEffectDamage {
public:
    CPersistantEffectPoison() { m_type = TYPE_POISON; }
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;
    std::unique_ptr<CPersistantEffect> Copy() const override {
        return std::make_unique<CPersistantEffectPoison>(*this);
    }
};

class CPersistantEffectDisease : public CPersistantEffectDamage {
public:
    CPersistantEffectDisease() { m_type = TYPE_DISEASE; }
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;
    std::unique_ptr<CPersistantEffect> Copy() const override {
        return std::make_unique<CPersistantEffectDisease>(*this);
    }

    CResRef m_spell;  // cast with each blow of the two damage modes
};

class CPersistantEffectRegeneration : public CPersistantEffectDamage {
public:
    CPersistantEffectRegeneration() { m_type = TYPE_REGENERATION; }
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;
    std::unique_ptr<CPersistantEffect> Copy() const override {
        return std::make_unique<CPersistantEffectRegeneration>(*this);
    }
};

// Applies an effect file again and again. It keeps what it hands on of the effect that made it, not the effect,
// which may be gone before it is.
class CPersistantEffectApplyEffect : public CPersistantEffectDamage {
public:
    explicit CPersistantEffectApplyEffect(const CGameEffect& creator);
    void AIUpdate(CGameSprite* creature, int32_t ticks) override;
    std::unique_ptr<CPersistantEffect> Copy() const override {
        return std::make_unique<CPersistantEffectApplyEffect>(*this);
    }

    CResRef m_effectFile;
    CPoint m_sourcePoint;
    CPoint m_targetPoint;
    int32_t m_creatorSourceId = NO_OBJECT;
    int32_t m_creatorSourceTargetId = NO_OBJECT;
};
