// The beasts of the grove, and the places in it where they come from.
#pragma once

struct AreaContents;

// The grove's spawn points, and the warren whose script stirs them.
void AddGroveWildlife(AreaContents& grove);
