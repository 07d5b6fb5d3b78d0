// What takes a creature out of action for a while: sleep, hold and stun with their cures, the power words that
// choose between them by the target's hit points, and time stop.
#pragma once

#include "world/effects/effect.h"

// A timed sleep schedules the hold's removal for the moment it runs out, and shows itself with a glow and an
// animation that last as long.
class CGameEffectSleep final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectAwaken final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// In the campaign a stunned creature still acts.
class CGameEffectStun final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectUnstun final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Holds whatever its filter cannot name.
class CGameEffectHoldCreature final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Holds only what its filter names, and says so when it lands (opcodes 175 and 185).
class CGameEffectHoldCreatureSpell final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void DisplayString(CGameSprite* creature) override;
};

class CGameEffectRemoveHold final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectPowerWordSleep final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectPowerWordStun final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectTimeStop final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
