// Opcodes that do nothing when they apply and stay on their list while they last: other code looks for them there.
#pragma once

#include "world/effects/effect.h"

// Resting and saving look for it, by its second parameter.
class CGameEffectCannotSaveOrRest final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override { return true; }
};

// Once it answered false here, and so took every effect behind it on its list out of each rebuild. Doing nothing
// must not cost a creature its other effects, so it lets the list go on.
class CGameEffectOverrideProjectile final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override { return true; }
};

// The rest mark the creature and no more. Some are looked for by their opcode: reputation and dialogue look for 360,
// the character screens for the high-level abilities.
class CGameEffectListedMarker final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite*) override { return true; }
};

using CGameEffectEquipWeapon = CGameEffectListedMarker;
using CGameEffectShowCreatures = CGameEffectListedMarker;
using CGameEffectVisualAnimationEffect = CGameEffectListedMarker;
using CGameEffectHighLevelAbility = CGameEffectListedMarker;
using CGameEffectIgnoreReputationBreak = CGameEffectListedMarker;
// Saving throws against area effects look for it. It once answered false, and so held back every effect listed
// after it, in every rebuild while it lasted.
using CGameEffectEvadeAreaOfEffect = CGameEffectListedMarker;
