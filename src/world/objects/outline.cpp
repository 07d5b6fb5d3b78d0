#include "world/objects/outline.h"

#include "screens/view/zorbelin.h"
#include "video/vid_poly.h"

namespace {

bool AreInLine(CPoint a, CPoint b, CPoint c) {
    if (a.x == b.x || b.x == c.x) return (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
    return (a.y - b.y) * 1000 / (a.x - b.x) == (b.y - c.y) * 1000 / (b.x - c.x);
}

}  // namespace

ObjectOutline ObjectOutline::From(const CRect& bounds, std::span<const CPoint> points) {
    std::vector<CPoint> kept;
    for (const CPoint point : points) {
        if (kept.size() >= 2 && AreInLine(kept[kept.size() - 2], kept.back(), point)) kept.pop_back();
        kept.push_back(point);
    }
    return {bounds, std::move(kept)};
}

bool ObjectOutline::Contains(CPoint point) const {
    return bounds.PtInRect(point) &&
           (points.empty() || CVidPoly::IsPtInPoly(points.data(), static_cast<int>(points.size()), point));
}

void ObjectOutline::Draw(CZorbelin& view, uint32_t color) const {
    view.OutlinePoly(points.data(), static_cast<int>(points.size()), bounds, color);
}
