// Pictures of the village that only a script shows: the candles by the well that play as a movie, one picture beside
// the next, and the sign-painter's letters drawn from their texture page.
#pragma once

struct AreaContents;

// Both hidden until a script shows them by name ("Vi5Candles", "Vi5Runes").
void AddVi5Pictures(AreaContents& village);
