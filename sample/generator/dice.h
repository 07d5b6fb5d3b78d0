// Wat, who plays at dice before the inn, and the pot on the bench beside him that holds the stakes.
#pragma once

#include "generator/creatures.h"

struct AreaContents;

// Where the village's area file has him stand.
const Resident& Dicer();

// The pot, an empty pile that his dialogue (data/dialogs/dicer.dialog) fills and empties.
void AddDicePot(AreaContents& village);
