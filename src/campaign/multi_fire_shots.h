// The follow-up shots of the campaign's multi-fire spells: what each further pick of the player fires.
#pragma once

#include <cstdint>

class COvSpellIceKnife;
class CProjectileOVKMissile;

namespace MultiFireShots {

// The two force-missile spells, by their numbers in the spell lists.
constexpr int32_t FORCE_MISSILE = 2405;
constexpr int32_t FORCE_GRENADE = 2410;

// A follow-up shot of a force-missile spell, owned by the caller until it is fired; null for any other spell. It
// waits unseen until its caster's casting is far enough on, and takes the spell's effects then.
CProjectileOVKMissile* MakeForceMissileShot(int32_t spell);

// The ice knife's, by its number in the spell lists.
constexpr int32_t ICE_KNIFE = 2207;

// A further knife, owned by the caller until it is fired; null for any other spell. It waits unseen for its caster's
// casting, takes the spell's effects then, and adds no further throws.
COvSpellIceKnife* MakeIceKnifeShot(int32_t spell);

}  // namespace MultiFireShots
