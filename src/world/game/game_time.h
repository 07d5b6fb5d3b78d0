// The game clock's reading, for code that needs nothing else of the game.
#pragma once

#include <cstdint>

inline constexpr int32_t TICKS_PER_SECOND = 15;

// In ticks; 0 while there is no game.
uint32_t GameTime();
