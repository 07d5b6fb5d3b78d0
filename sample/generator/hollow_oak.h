// The hollow oak east of the fire, whose hollow whispers to whoever of the party comes near enough to hear it.
#pragma once

class Sample;
struct AreaContents;

// Its region, which keeps count of who steps before it and who uses it (data/scripts/achollow.baf), and talks
// (data/dialogs/achollow.dialog).
void AddHollowOak(Sample& sample, AreaContents& village);
