// Search maps drawn as text: '.' is ground, '#' a wall two fog cells high, '~' water, which is blocked but no wall.
#pragma once

#include <string_view>
#include <vector>

#include "world/area/search/search_bitmap.h"

inline constexpr uint8_t GROUND_TERRAIN = 1;

inline void DrawMap(CSearchBitmap& map, const std::vector<std::string_view>& rows) {
    Bytes terrain;
    for (const std::string_view row : rows) {
        for (const char c : row) terrain.push_back(c == '#' ? 10 : c == '~' ? 12 : GROUND_TERRAIN);
    }
    map.Init({static_cast<int>(rows[0].size()), static_cast<int>(rows.size())}, terrain);
}

inline void MakeOpenGround(CSearchBitmap& map, CSize size) { map.Init(size, Bytes(size.cx * size.cy, GROUND_TERRAIN)); }
