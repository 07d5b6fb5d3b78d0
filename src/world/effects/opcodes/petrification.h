// Turning to stone and back. Stone is a kind of death with a look of its own: the stored word keeps it across saves,
// and a party member turned to stone leaves the party.
#pragma once

#include "world/effects/effect.h"

// False: the rest of the list waits for the next rebuild, as after a death.
class CGameEffectPetrification final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectStoneToFlesh final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
