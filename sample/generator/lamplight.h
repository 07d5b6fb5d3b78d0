// The lanterns on the village's ring of old stones, cold until the lamplighter's wand lights them.
#pragma once

#include "foundation/geometry.h"

struct AreaContents;

// Two lanterns, one on each side of the ring's middle.
void AddRingLanterns(AreaContents& village, CPoint ring);
