// The people of the sample: the party of four, the neighbours they find in the village, and the cellar's vermin.
#pragma once

#include <span>
#include <vector>

#include "foundation/geometry.h"

struct Resident {
    const char* file;  // of the creature, without its extension
    CPoint where;      // in the village
    uint16_t facing;   // of sixteen, clockwise from south
    // The spells of its quick-spell buttons, in their order; the saved game sets them up.
    std::vector<const char*> quickSpells = {};
};

// The neighbours, each where the village's area file has it stand.
std::span<const Resident> VillageResidents();
// Those who make up the party, where the first saved game has them stand; the area file does not list them, since a
// creature is in the game once.
std::span<const Resident> PartyMembers();
