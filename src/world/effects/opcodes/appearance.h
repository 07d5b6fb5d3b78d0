// The opcodes that change how a creature looks without changing what it is: its animation, the sex of a character
// animation, single properties of its animation, and its portrait.
#pragma once

#include <cstdint>

#include "world/effects/effect.h"

struct AnimColorData;

class CGameEffectAnimationChange final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnAddSpecific(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectSexChange final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectOverrideAnimation final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectPortrait final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    void OnRemove(CGameSprite* creature) override;
};

// Gives the creature the animation of that id in its own colours and facing, taking its footprint off the search map
// and putting the new one down when the room it takes up changes. The caller unequips before and equips after.
void SwapAnimation(CGameSprite& creature, uint16_t id, const AnimColorData* colorData);
// The room that an animation of that id would take up, in the creature's colours and facing.
uint8_t PersonalSpaceOf(const CGameSprite& creature, uint16_t id);
