// Polygons: filling them into a surface in memory, and the tests of points against outlines and arcs.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

class CVidPoly {
public:
    // The bits of a fill's mode.
    static constexpr uint32_t FILL_SOLID = 1;
    static constexpr uint32_t FILL_DITHER = 2;  // only half covers: what lies behind still shows
    static constexpr uint32_t FILL_MIRROR = 4;  // for a surface that will be drawn mirrored
    static constexpr uint32_t FILL_MIRROR_UPDOWN = 8;

    // The points are copied.
    void SetPoly(const CPoint* points, int count) { m_points.assign(points, points + count); }
    const std::vector<CPoint>& GetPoints() const { return m_points; }

    // Fills the pixels whose centres lie inside, by the even-odd rule. `surface` shows the rectangle `clip` of the
    // polygon's plane and must be at least as large; `pitch` is in pixels. A dither goes by the polygon's own
    // coordinates, so that it stands still while the surface moves over it. False when nothing was filled.
    bool FillPoly(uint32_t* surface, int pitch, const CRect& clip, uint32_t color, uint32_t mode) const;
    // The even-odd fill serves a convex outline as well.
    bool FillConvexPoly(uint32_t* surface, int pitch, const CRect& clip, uint32_t color, uint32_t mode) const {
        return FillPoly(surface, pitch, clip, color, mode);
    }

    // Whether the outline turns between going up and going down at most twice.
    static bool IsMonotone(const CPoint* points, int count) {
        int monotone = 0, turns = 0;
        PolygonTest(points, count, monotone, turns);
        return monotone != 0;
    }
    // `monotone` becomes 1 when the outline turns between going up and going down at most twice, else 0; `turns`
    // becomes the number of those turns.
    static void PolygonTest(const CPoint* points, int count, int& monotone, int& turns);
    // The outline itself counts as inside, so one point is a point test and two are a segment test.
    static bool IsPtInPoly(const CPoint* points, int count, const CPoint& point);
    // Whether `point`, seen from the origin, lies within half of `width` degrees of `direction`.
    static bool IsPtInArc(const CPoint& direction, uint16_t width, const CPoint& point);

private:
    std::vector<CPoint> m_points;
};
