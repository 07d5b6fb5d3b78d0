// A familiar: a small companion bound to one party member, found once and tied to its summoner's hit points.
#pragma once

#include "world/effects/effect.h"

class CGameEffectFindFamiliar final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Lives on the familiar: keeps the game's record of who has one, gives the familiar to its summoner's player, and
// puts the expansion's familiar in its place once the expansion runs.
class CGameEffectFamiliarBlock final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnLoad(CGameSprite* creature) override { ApplyEffect(creature); }
};
