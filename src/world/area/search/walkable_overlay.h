// The area map's picture of where one can walk.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

class CSearchBitmap;

bool walkableTerrainIndex(int16_t terrain);

// Fills and outlines the walkable ground, with the whole map stretched over `rect`.
void RenderSearchMap(const CSearchBitmap& map, const CRect& rect);
