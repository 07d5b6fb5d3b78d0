// The one source of chance. With the same seed and the same input, a game runs the same on every machine.
#pragma once

#include <cstdint>

inline constexpr int RANDOM_MAX = 0x7FFF;

void SeedRandom(uint64_t seed);

// One draw, 0 to RANDOM_MAX.
int Rand();

// One draw modulo `count`. Where there is nothing to choose from, 0 and no draw.
inline int RandMod(int count) { return count > 0 ? Rand() % count : 0; }

// One draw's highest bit.
inline bool RandCoin() { return Rand() > RANDOM_MAX / 2; }
