// The folk and the beasts of the crossroads, and the wood north of it where the wild ones keep.
#pragma once

struct AreaContents;

void AddCrossroadsLife(AreaContents& crossroads);
