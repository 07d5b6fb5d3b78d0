// The people of the sample: the party of three, and the neighbours they find in the village.
#pragma once

#include <span>

#include "foundation/geometry.h"

struct Resident {
    const char* file;  // of the creature, without its extension
    CPoint where;      // in the village
    uint16_t facing;   // of sixteen, clockwise from south
};

// Where each of them stands when the village is first entered.
std::span<const Resident> VillageResidents();
// Those of them who make up the party.
std::span<const Resident> PartyMembers();
