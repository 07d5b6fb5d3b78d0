// The beasts of the crossroads, each drawn by a figure type of its own.
#pragma once

#include "foundation/geometry.h"

struct AreaContents;

// World points of the crossroads where they are met.
inline constexpr CPoint CROSSROADS_GIANT{360, 540};
inline constexpr CPoint CROSSROADS_BURROW{640, 280};
inline constexpr CPoint CROSSROADS_NEST{770, 220};
inline constexpr CPoint CROSSROADS_CRATE{420, 330};
inline constexpr CPoint CROSSROADS_BARROW{180, 600};
inline constexpr CPoint CROSSROADS_LAIR{660, 620};
inline constexpr CPoint CROSSROADS_STONES{230, 360};
inline constexpr CPoint CROSSROADS_EAST_FIELD{955, 540};
inline constexpr CPoint CROSSROADS_SOUTH_FIELD{300, 690};
inline constexpr CPoint CROSSROADS_SOUTH_EAST{780, 700};
inline constexpr CPoint CROSSROADS_WYVERN_WEST{430, 695};
inline constexpr CPoint CROSSROADS_WYVERN_EAST{540, 540};
inline constexpr CPoint CROSSROADS_NORTH_WEST{180, 210};

void AddCrossroadsBeasts(AreaContents& crossroads);
