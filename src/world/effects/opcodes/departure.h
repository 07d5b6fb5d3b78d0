// The opcodes that end or bind a creature's own existence: leaving the game, the puppet's tie to its master, and the
// soul that leaves its body for a while.
#pragma once

#include "world/effects/effect.h"

class CGameEffectDestroySelf final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Renews the tie at every rebuild: its effects are permanent and end only with the puppet.
class CGameEffectPuppetMaster final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Once, at its first application: the soul's exodus begins, unless the creature is dying or is of a kind whose soul
// holds fast, and the effect ends. The exodus itself is a persistent effect.
class CGameEffectSoulExodus final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// A party member sent away for good: it takes its post-party talk, runs no default script and leaves the party.
void SendAwayFromParty(CGameSprite& creature);
