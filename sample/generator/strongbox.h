// The innkeeper's strongbox by the inn's door, where guests leave what they cannot carry.
#pragma once

struct AreaContents;

// Chained and locked until he is asked to keep something (data/dialogs/innkeep.dialog).
void AddStrongbox(AreaContents& village);
