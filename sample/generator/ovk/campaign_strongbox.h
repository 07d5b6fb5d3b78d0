// The locks of the campaign's start area: the inn's iron-bound crate, the garden's gate and a cask that only its key
// opens; and the wizard's knock that slips them.
#pragma once

class Sample;
struct AreaContents;

// The crate, the gate and the cask.
void AddCampaignLocks(Sample& sample, AreaContents& start);

void AddCampaignStrongbox(AreaContents& start);
