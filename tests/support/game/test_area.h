// Areas without a file, for tests of what stands and happens in them. The game must have been started.
#pragma once

#include <string_view>
#include <vector>

#include "world/area/area.h"

// '.' is ground, '#' a wall two fog cells high, '~' water, which is blocked but no wall.
using DrawnMap = std::vector<std::string_view>;
inline constexpr uint8_t GROUND_TERRAIN = 1;

void DrawMap(CSearchBitmap& map, const DrawnMap& rows);
void MakeOpenGround(CSearchBitmap& map, CSize cells);

// A loaded area in the next free slot, all explored. It has no tiles, and so cannot be drawn.
CGameArea& MakeTestArea(const CResRef& name, CSize cells = {80, 80});
CGameArea& MakeTestArea(const CResRef& name, const DrawnMap& rows);
