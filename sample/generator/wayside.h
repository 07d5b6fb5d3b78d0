// Those by the crossroads' roads whose figures turn in ways that the others' do not: a hedge warlock whose blows and
// shots come by chance, a phantom that no blow harms, and a trapper who nods off in the grass.
#pragma once

struct AreaContents;

void AddCrossroadsWayside(AreaContents& crossroads);
