// The floor trap that the cellar's file places, for the topic of the areas.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

struct SProjectileWrapper;

// Its projectile number: data/ids/projectl.ids names its file on the row below.
inline constexpr uint16_t FLOOR_TRAP = 6;

// Armed at that point of the cellar, with its spikes, as the area's file keeps a trap.
SProjectileWrapper CellarFloorTrap(CPoint at);
