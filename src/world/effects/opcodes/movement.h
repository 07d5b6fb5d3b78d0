// Movement and teleport.
#pragma once

#include "world/effects/effect.h"

// Sends the creature to the area that m_resource names, at m_sourcePoint, and stays until it stands there: a move to
// an area that is not loaded waits in the game's list of pending moves.
class CGameEffectJumpToArea final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
