// Maud the fowler, who keeps doves on the pond's north shore, and the dove she has with her.
#pragma once

#include "generator/creatures.h"

// Where the village's area file has her stand, and her dove sit beside her.
const Resident& Fowler();
const Resident& Dove();
