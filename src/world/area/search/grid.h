// The grid that creatures walk on: cells of 16 x 12 pixels, at most 320 each way.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

struct SearchGrid {
    static constexpr int32_t GRID_ACTUALX = 320;
    static constexpr int32_t GRID_ACTUALY = 320;
    static constexpr int32_t GRID_SQUARE_SIZEX = 16;
    static constexpr int32_t GRID_SQUARE_SIZEY = 12;

    static constexpr uint8_t COST_IMPASSABLE = 255;
    static constexpr uint8_t COST_MINIMUM = 5;

    static constexpr CRect WHOLE_GRID = {0, 0, GRID_ACTUALX, GRID_ACTUALY};
    static constexpr CPoint NO_CELL = {-1, -1};

    static constexpr CPoint CellOf(CPoint pixel) { return {pixel.x / GRID_SQUARE_SIZEX, pixel.y / GRID_SQUARE_SIZEY}; }
    static constexpr CPoint CornerOf(CPoint cell) { return {cell.x * GRID_SQUARE_SIZEX, cell.y * GRID_SQUARE_SIZEY}; }
    static constexpr CPoint CenterOf(CPoint cell) {
        return CornerOf(cell) + CPoint{GRID_SQUARE_SIZEX / 2, GRID_SQUARE_SIZEY / 2};
    }

    // Paths are lists of keys, here and on the wire. A key counts its rows from the bottom.
    static constexpr int32_t KeyOf(CPoint cell) { return cell.x + (GRID_ACTUALY - 1 - cell.y) * GRID_ACTUALX; }
    static constexpr CPoint CellOfKey(int32_t key) {
        return {key % GRID_ACTUALX, GRID_ACTUALY - 1 - key / GRID_ACTUALX};
    }
};
