// What the statistics ask of the running game's rule tables.
#pragma once

#include <cstdint>

// Whether an equipment slot is one of those of slot type 8, which hold a shield or a second weapon.
bool IsOffHandSlot(int32_t slot);
