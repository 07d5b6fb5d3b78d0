// The maps that raise and tint whatever stands in an area. The loader fills them; CGameArea answers from them.
#pragma once

#include <cstdint>
#include <vector>

#include "video/bitmap.h"
#include "world/area/search/grid.h"

struct HeightAndLight {
    CVidBitmap m_heightMap;  // a pixel for each search cell
    CVidBitmap m_lightMap;
    CVidBitmap m_nightLightMap;  // only where the night has a layout of its own
    // Area pixels to a pixel of the day's light map.
    CSize m_lightScale = {SearchGrid::GRID_SQUARE_SIZEX, SearchGrid::GRID_SQUARE_SIZEY};

    // Where bodies lie: one mark for every two search cells. It grows as needed.
    std::vector<bool> m_bodies;
};
