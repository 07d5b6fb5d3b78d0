// The lines of sight of one quadrant, in search cells. Rays from the rim run inwards until they meet another, so they
// form a tree, and a sweep looks at no cell twice.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

struct CVisibilityMapTreeNode {
    CPoint m_offset;                     // from the viewer
    std::array<int16_t, 3> m_kids = {};  // 0: none
};

// Node 0 is the viewer's own cell.
using RayTree = std::vector<CVisibilityMapTreeNode>;

// For a range of 1 to CVisibilityMap::MAXIMUM_RANGE fog cells. Built when first asked for.
const RayTree& GetRayTree(int range);

// Steps from a point towards the origin along a Bresenham line, which it leaves out, until `visit` answers false.
void WalkRayInwards(CPoint point, auto visit) {
    const bool alongX = point.x > point.y;
    int32_t& major = alongX ? point.x : point.y;
    int32_t& minor = alongX ? point.y : point.x;
    const int32_t length = major, drift = minor;
    for (int32_t error = 2 * drift - length; major > 0 && visit(CPoint(point)); --major, error += 2 * drift) {
        if (error >= 1) {
            --minor;
            error -= 2 * length;
        }
    }
}
