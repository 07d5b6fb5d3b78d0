// Steps from cell to cell along a straight line, in fixed point, one cell of the longer axis at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/geometry.h"

class CellLine {
public:
    static constexpr int EXACT_SCALE = 10;

    CellLine(CPoint from, CPoint to) : m_x(CenterOf(from.x)), m_y(CenterOf(from.y)) {
        const int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
        const int64_t length = std::max({std::abs(dx), std::abs(dy), int64_t{1}});
        m_stepX = (dx << EXACT_SCALE) / length;
        m_stepY = (dy << EXACT_SCALE) / length;
    }

    CPoint Cell() const { return {static_cast<int32_t>(m_x >> EXACT_SCALE), static_cast<int32_t>(m_y >> EXACT_SCALE)}; }
    void Step() {
        m_x += m_stepX;
        m_y += m_stepY;
    }

private:
    static int64_t CenterOf(int32_t cell) { return (int64_t{cell} * 2 + 1) << (EXACT_SCALE - 1); }

    int64_t m_x = 0, m_y = 0;
    int64_t m_stepX = 0, m_stepY = 0;
};

// Moves `target` towards `start` to the first of at most `steps` cells that is usable. `start` itself will not do.
bool PullTargetIn(CPoint start, CPoint& target, int steps, auto isUsable) {
    for (CellLine line(target, start); steps > 0 && line.Cell() != start; line.Step(), --steps) {
        if (isUsable(line.Cell())) {
            target = line.Cell();
            return true;
        }
    }
    return false;
}
