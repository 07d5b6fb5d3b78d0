#include "video/vid_poly.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace {

// Calls visit(from, to) for each edge, the closing one included.
void ForEachEdge(std::span<const CPoint> points, const auto& visit) {
    for (size_t i = 0; i < points.size(); ++i) visit(points[i], points[(i + 1) % points.size()]);
}

// The first column whose pixel centre lies at or right of where the edge crosses the middle of the row.
int Crossing(CPoint from, CPoint to, int row) {
    const double x = from.x + (row + 0.5 - from.y) * (double(to.x) - from.x) / (double(to.y) - from.y);
    return int(std::ceil(x - 0.5));
}

double Degrees(const CPoint& vector) { return std::atan2(vector.y, vector.x) * 180 / std::numbers::pi; }

}  // namespace

bool CVidPoly::FillPoly(uint32_t* surface, int pitch, const CRect& clip, uint32_t color, uint32_t mode) const {
    if (m_points.empty()) return false;
    const auto [highest, lowest] =
        std::minmax_element(m_points.begin(), m_points.end(), [](CPoint a, CPoint b) { return a.y < b.y; });
    bool filled = false;
    std::vector<int> crossings;
    for (int y = std::max(highest->y, clip.top); y < std::min(lowest->y, clip.bottom); ++y) {
        crossings.clear();
        ForEachEdge(m_points, [&](CPoint from, CPoint to) {
            if ((from.y <= y) != (to.y <= y))
                crossings.push_back(std::clamp(Crossing(from, to, y), clip.left, std::max(clip.left, clip.right)));
        });
        std::sort(crossings.begin(), crossings.end());

        uint32_t* row = surface + ptrdiff_t(pitch) * (mode & FILL_MIRROR_UPDOWN ? clip.bottom - 1 - y : y - clip.top);
        for (size_t i = 0; i < crossings.size(); i += 2) {
            for (int x = crossings[i]; x < crossings[i + 1]; ++x) {
                if (mode & FILL_DITHER && (x ^ y) & 1) continue;
                row[mode & FILL_MIRROR ? clip.right - 1 - x : x - clip.left] = color;
                filled = true;
            }
        }
    }
    return filled;
}

void CVidPoly::PolygonTest(const CPoint* points, int count, int& monotone, int& turns) {
    turns = 0;
    int direction = 0;
    ForEachEdge({points, size_t(points ? std::max(count, 0) : 0)}, [&](CPoint from, CPoint to) {
        if (from.y == to.y) return;
        const int next = to.y > from.y ? 1 : -1;
        turns += direction == -next;
        direction = next;
    });
    // The turn from the last edge to the first is not counted, but a closed outline's turns come in pairs.
    monotone = turns <= 2;
}

bool CVidPoly::IsPtInPoly(const CPoint* points, int count, const CPoint& point) {
    if (!points || count <= 0) return false;
    bool inside = false;
    bool onOutline = false;
    ForEachEdge({points, size_t(count)}, [&](CPoint from, CPoint to) {
        const double ax = double(from.x) - point.x, ay = double(from.y) - point.y;
        const double bx = double(to.x) - point.x, by = double(to.y) - point.y;
        const double side = ax * by - ay * bx;
        onOutline |= side == 0 && ax * bx + ay * by <= 0;
        inside ^= (ay <= 0) != (by <= 0) && (side > 0) == (by > ay);
    });
    return inside || onOutline;
}

bool CVidPoly::IsPtInArc(const CPoint& direction, uint16_t width, const CPoint& point) {
    if (point == CPoint{}) return true;
    const int shifted = int(Degrees(direction) - Degrees(point) + 180);
    // The remainder is taken upward from 0, or an arc that faces west would lose the half beyond the seam.
    const int difference = (shifted % 360 + 360) % 360 - 180;
    return std::abs(difference) <= width / 2;
}
