// The parts of the effects' work that other objects than creatures need too.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"

class CGameAIBase;
class CGameArea;
class CGameObject;
class CGameEffect;
class CGameSprite;
class CResRef;

// The effect in an effect file; null if there is none.
std::unique_ptr<CGameEffect> LoadEffectFile(const CResRef& name);
// Plays an animation on the object, as a projectile that the source fires at where it stands, with its sound.
void FireAnimation(const CResRef& animation, int32_t sourceId, CGameObject& target, const CResRef& sound = {});
