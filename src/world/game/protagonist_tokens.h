// The protagonist's pronouns and forms of address, which character creation sets and the game renews.
#pragma once

#include <cstdint>

// Fetched anew for a sex; empty for one that is neither male nor female.
void SetProtagonistGenderTokens(uint8_t gender);
