// The live effects of a creature or an area projectile, in the order in which they apply.
//
// An effect may add and remove others while the list is being handled. The list knows which effect is running, and no
// removal touches that one. Removing is always: unlink, OnRemove, free. Destroying the list only frees.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "foundation/bytes.h"
#include "world/effects/effect.h"

class CGameEffectList {
public:
    using Effects = std::list<std::unique_ptr<CGameEffect>>;

    static constexpr int32_t ANY_PARAM2 = -1;

    enum class Form : uint8_t { Short = 0, Full = 1 };
    enum class Selection { All, SkipEquipped, OnlyMoreThanPermanent };

    struct Dispel {
        bool onlyDispellable = false;
        bool useRoll = false;
        uint8_t roll = 0;
        uint8_t level = 0;
    };
    struct Removal {
        bool any = false;
        bool destroyedWeapon = false;  // so the creature must be equipped again
    };

    CGameEffectList() = default;
    CGameEffectList(const CGameEffectList&) = delete;
    CGameEffectList& operator=(const CGameEffectList&) = delete;

    void AddTail(std::unique_ptr<CGameEffect> effect) {
        m_quietUntil = 0;
        m_effects.push_back(std::move(effect));
    }
    bool IsEmpty() const { return m_effects.empty(); }
    // Deletes every effect, without ending any: not during a pass.
    void ClearAll() {
        m_quietUntil = 0;
        m_effects.clear();
        m_posCurrent = m_posNext = m_effects.end();
    }
    // Hands every effect over and leaves the list empty: not during a pass.
    Effects TakeAll() {
        m_quietUntil = 0;
        Effects taken = std::exchange(m_effects, {});
        m_posCurrent = m_posNext = m_effects.end();
        return taken;
    }
    // What is reached through them may be changed, so the list forgets what it knew of their deadlines.
    auto begin() const {
        m_quietUntil = 0;
        return m_effects.begin();
    }
    auto end() const { return m_effects.end(); }

    // Resolves every effect and removes those that are done. False if one of them stopped the pass.
    bool HandleList(CGameSprite* creature);
    // Whether a delay or a duration has run out, so that the statistics must be rebuilt. A walk that finds none
    // remembers the nearest deadline, and until then, or until the list or an effect in it may have changed, the
    // answer is no without a walk: a crowd's effects are looked at every second, and mostly last far longer.
    bool CheckEffects();
    void FakeExpireCheck(CGameSprite* creature, int32_t ticksAhead);

    CGameEffect* GetTypeOnList(uint16_t opcode, int32_t param2 = ANY_PARAM2) const;
    bool IsTypeOnList(uint16_t opcode, int32_t param2 = ANY_PARAM2) const { return GetTypeOnList(opcode, param2); }

    // Sets m_param1, or adds to it.
    bool ModifyAllOfType(uint16_t opcode, int32_t amount, bool add, int32_t param2 = 0, bool matchParam2 = false,
                         bool onlyMoreThanPermanent = false);
    // Sets m_special.
    void ModifyAllOfType(CGameSprite* creature, uint16_t opcode, int32_t special);

    // The first that compares equal. The running effect is only marked done, and goes when its turn is over.
    bool Remove(const CGameEffect& like, CGameSprite* creature, bool strict);
    // An effect that applies an effect file goes too when the file's effect matches.
    void RemoveAllOfType(CGameSprite* creature, uint16_t opcode, int32_t param2 = ANY_PARAM2,
                         const CResRef& resource = {}, bool keepMoreThanPermanent = false);
    bool RemoveOneOfType(CGameSprite* creature, uint16_t opcode, int32_t param2 = ANY_PARAM2,
                         const CResRef& resource = {});
    // Spare more-than-permanent effects. The One forms take every effect of the source that gave the strongest.
    Removal RemoveAllOfSchool(CGameSprite* creature, int32_t school, uint32_t maxPower);
    Removal RemoveAllOfSecondaryType(CGameSprite* creature, int32_t secondaryType, uint32_t maxPower);
    Removal RemoveOneOfSchool(CGameSprite* creature, int32_t school, uint32_t maxPower);
    Removal RemoveOneOfSecondaryType(CGameSprite* creature, int32_t secondaryType, uint32_t maxPower);
    // These three also end a running pass.
    void RemoveAllEffects(CGameSprite* creature, const Dispel& dispel);
    void RemoveAllEffectsIgnoreMoreThenPermanent(CGameSprite* creature, const Dispel& dispel);
    void RemoveAllEffectsFromSourceRes(CGameSprite* creature, const CResRef& source);

    Bytes Marshal(Form form, Selection selection) const;
    // Appends. The creature may be null.
    void Unmarshal(ByteSpan bytes, CGameSprite* creature, Form form);

    bool m_repass = false;  // an effect of the last pass asked for another rebuild

private:
    using Removed = std::vector<std::unique_ptr<CGameEffect>>;

    std::unique_ptr<CGameEffect> Unlink(Effects::iterator node);
    void UnlinkWhere(Removed& removed, auto select, bool onlyOne);
    Removal RemoveWhere(CGameSprite* creature, auto select);
    Removal RemoveStrongestSource(CGameSprite* creature, auto inGroup, uint32_t maxPower);
    void RemoveAndEndPass(CGameSprite* creature, auto select);

    Effects m_effects;
    // The first tick at which an effect may be due, as the last walk of CheckEffects found; 0 to walk again.
    mutable uint32_t m_quietUntil = 0;
    // Both stand at the end outside a pass.
    Effects::iterator m_posCurrent = m_effects.end();
    Effects::iterator m_posNext = m_effects.end();
};
