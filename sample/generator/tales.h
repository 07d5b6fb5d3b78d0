// Orla, the village's teller of tales, who makes a tale of whoever sits with her, and the shrine's bell that says
// when it is ready; and Old Hob, who reads the sky and calls the rain.
#pragma once

#include "generator/creatures.h"

// Where the village's area file has her sit, and Old Hob, who reads the sky, stand.
const Resident& Teller();
const Resident& SkyReader();
// The straw man before the garden wall, behind Old Hob, whom his bolt strikes down.
const Resident& StrawMan();
