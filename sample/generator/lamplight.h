// The lanterns on the village's ring of old stones, cold until the lamplighter's wand lights them, and the inn's lamp.
#pragma once

#include "foundation/geometry.h"

struct AreaContents;

// Two lanterns, one on each side of the ring's middle.
void AddRingLanterns(AreaContents& village, CPoint ring);

// The lamp beside the inn's door, hidden until a story's script shows it ("InnLamp"): a picture of the village that
// neither runs nor draws, yet stands among its objects as the others do.
void AddInnLamp(AreaContents& village, CPoint door);
