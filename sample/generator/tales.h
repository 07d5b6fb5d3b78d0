// Wenna, the village's teller of tales, who makes a tale of whoever sits with her, and the shrine's bell that says
// when it is ready.
#pragma once

#include "generator/creatures.h"

// Where the village's area file has her sit.
const Resident& Teller();
