// Godric the reeve, who keeps the village's muster roll and takes the measure of whoever asks him.
#pragma once

#include "generator/creatures.h"

const Resident& Reeve();
