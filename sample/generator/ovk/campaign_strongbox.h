// The inn's iron-bound crate in the campaign's start area, locked, and the wizard's knock that opens it.
#pragma once

struct AreaContents;

void AddCampaignStrongbox(AreaContents& start);
