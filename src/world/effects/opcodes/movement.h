// Movement and teleport.
#pragma once

#include "world/effects/effect.h"

// Sends the creature to the area that m_resource names, at m_sourcePoint, and stays until it stands there: a move to
// an area that is not loaded waits in the game's list of pending moves.
class CGameEffectJumpToArea final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Sends the creature to a point, to its start point, or swaps it with its source; or brings the source to it.
class CGameEffectTeleport final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// A jump to a square drawn around m_targetPoint, m_param1 each way. A party member only lands where it could walk to.
class CGameEffectRandomTeleport final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The creature jumps onto one of the enemies it sees, never the nearest.
class CGameEffectRandomPhase final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Pushes the creature away from a point, or pulls it there, a little each tick, for as long as the effect lasts.
// Magic resists it as a whole number: any resistance at all stops a push from a spell.
class CGameEffectPushPull final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    bool CheckSave(CGameSprite* creature, CSaveRolls& rolls) override;
};

// Plays the pocket plane's cut-scene, once the party's places are remembered.
class CGameEffectJumpToPocketPlane final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The creature runs at its source with its best melee weapon for as long as the effect lasts.
class CGameEffectInciteRunningAttack final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Orders the creature to run from its source, or to wander, unless it is of the kind that m_param2 and m_param1
// name.
class CGameEffectRetreatFrom final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
