#include "foundation/random.h"

namespace {

uint64_t g_state = 1;

}  // namespace

void SeedRandom(uint64_t seed) { g_state = seed; }

// SplitMix64: neighbouring seeds give unrelated draws, and the low bits are as good as the high ones.
int Rand() {
    uint64_t mixed = g_state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<int>(mixed >> 49);
}
