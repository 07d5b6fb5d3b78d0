// Healing and resurrection: hit points given back, the dead brought back into play, hit points exchanged, and a party
// member's fate bound to another creature's death.
#pragma once

#include "world/effects/effect.h"

// Restores hit points: a number of them, or a share of the most that the creature can have.
class CGameEffectHeal final : public CGameEffect {
public:
    // The low half of m_param2: what becomes of the current hit points.
    enum Mode : uint16_t { HEAL_ADD, HEAL_SET, HEAL_PERCENTAGE, HEAL_TO_MAXIMUM = 4 };
    // Its high half.
    static constexpr uint32_t RAISE_DEAD = 0x10000;
    static constexpr uint32_t CURE = 0x20000;

    bool ApplyEffect(CGameSprite* creature) override;

    // What the effect would restore, with percentages taken of `hitPointBase`; a rest counts on it before casting.
    int32_t CalculateHPHealed(int32_t hitPointBase) const;
};

// A dead creature stands again with one hit point; a party member does so beside the protagonist. False while the
// protagonist cannot be found: the effect waits and tries again.
class CGameEffectResurrect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// A resurrection for every member of the party.
class CGameEffectResurrectParty final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The creature and its source exchange current hit points, both living.
class CGameEffectSwapHitpoints final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Waits in its bearer's list; when the bearer dies, a party member pays for it.
class CGameEffectHitPointsOnDeath final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
