// The opcodes of contingencies and sequencers: the two that open the spell book for the player's choice, the two that
// hold the chosen spells as a record in the statistics, and the two that release a sequencer.
#pragma once

#include "world/effects/effect.h"

class CGameEffectContingencyStart final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectSequencerStart final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectContingencyInstance final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectSequencerInstance final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectSequencerFire final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectSequencerFirePoint final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
