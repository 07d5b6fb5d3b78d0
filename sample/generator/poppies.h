// The poppy bed in the village's south-west corner, whose pollen puts whoever of the party steps into it to sleep.
#pragma once

struct AreaContents;

// Its region, which wakes the pollen (data/scripts/poppies.baf).
void AddPoppyBed(AreaContents& village);
