// The maps that raise and tint whatever stands in an area. The loader fills them; CGameArea answers from them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "video/bitmap.h"
#include "world/area/search/grid.h"

struct HeightAndLight {
    CVidBitmap m_heightMap;  // a pixel for each search cell
    CVidBitmap m_lightMap;
    std::unique_ptr<CVidBitmap> m_pNightLightMap;  // only where the night has a layout of its own
    // Area pixels to a pixel of the day's light map.
    int32_t m_nLightScaleX = SearchGrid::GRID_SQUARE_SIZEX;
    int32_t m_nLightScaleY = SearchGrid::GRID_SQUARE_SIZEY;

    // Where bodies lie: a byte for each search cell, of which only the first half is used. The high four bits of byte
    // i / 2 mark cell i, so two neighbouring cells share a mark. The low four bits belong to nobody.
    std::vector<uint8_t> m_pDynamicHeight;
    static constexpr uint8_t BODY_MARK = 0x10;

    // For a search map of that many cells; the marks start clear.
    void AllocateDynamicHeight(CSize cells) {
        m_pDynamicHeight.assign(static_cast<size_t>(std::max(cells.cx, 0)) * std::max(cells.cy, 0), 0);
    }
};
