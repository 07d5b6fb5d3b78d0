// The shape in which a door, a container or a region can be pointed at and stepped into.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/geometry.h"

class CZorbelin;

struct ObjectOutline {
    // Leaves out each point that lies on the line between its neighbours.
    static ObjectOutline From(const CRect& bounds, std::span<const CPoint> points);

    // Without points it is the whole box.
    bool Contains(CPoint point) const;
    void Draw(CZorbelin& view, uint32_t color) const;
    CPoint Center() const { return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}; }

    CRect bounds;
    std::vector<CPoint> points;
};
