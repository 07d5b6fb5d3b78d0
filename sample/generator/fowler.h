// Maud the fowler, who keeps doves on the pond's north shore, and the dove she has with her.
#pragma once

#include "generator/creatures.h"

struct AreaContents;

// Where the village's area file has her stand, and her dove sit beside her.
const Resident& Fowler();
const Resident& Dove();

// The sack of grain at her feet, a pile on the ground that whoever feeds the dove takes a handful from.
void AddFowlersSack(AreaContents& village);
