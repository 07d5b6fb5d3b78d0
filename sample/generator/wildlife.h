// The beasts of the grove, and the places in it where they come from; and the hollow where its mist lies.
#pragma once

struct AreaContents;

// The grove's spawn points, the warren whose script stirs them, and the hollow whose script brings the fog.
void AddGroveWildlife(AreaContents& grove);

// The hermit's pen gate, a tiled object, and the two stones by it whose scripts raise and lower it.
void AddGroveGate(AreaContents& grove);
