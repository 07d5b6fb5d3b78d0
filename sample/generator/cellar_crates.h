// The two crates by the near room's front wall in the inn's cellar: one is a coffer whose lock has rusted solid, the
// other holds whatever the last smugglers left behind, drawn from the cellar's treasure table, and a trap that wakes a
// warden.
#pragma once

struct AreaContents;
class Sample;

void AddCellarCrates(Sample& sample, AreaContents& cellar);
