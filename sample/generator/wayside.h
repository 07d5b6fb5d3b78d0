// Those by the crossroads' roads whose figures turn in ways that the others' do not: a hedge warlock whose blows and
// shots come by chance, a phantom that no blow harms, two trappers, one who nods off and one asleep, and two brigands
// with a quarterstaff and a bow.
#pragma once

struct AreaContents;

void AddCrossroadsWayside(AreaContents& crossroads);
