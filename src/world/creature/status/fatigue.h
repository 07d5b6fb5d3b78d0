// How long a creature has been awake, as its fatigue tells it.
#pragma once

#include <cstdint>

// The game time of the last rest that a fatigue stands for. Early in the game it lies before the start, and the
// clock's wrap gives back the same hours awake.
uint32_t RestTimeForFatigue(uint8_t fatigue);
