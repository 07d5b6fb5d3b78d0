// The wisps over the start area's grass, south-east of where the protagonist wakes.
#pragma once

struct AreaContents;

void AddWisps(AreaContents& start);
