// CZorbelin: outlines, polygons and lightning.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "video/vid_poly.h"

namespace {

constexpr int JAG_SPACING = 10;  // pixels; also how far a jag may stray
constexpr uint32_t BOLT_INNER = 0xFFFFFF;
constexpr uint32_t BOLT_MIDDLE = 0xFFC800;
constexpr uint32_t BOLT_OUTER = 0xC83200;

// Frames and outlines reach a pixel beyond their right and bottom edges.
CRect Inside(CRect view) {
    view.DeflateRect(0, 0, 1, 1);
    return view;
}

// Three bends, each a quarter of the remaining way on and up to half of `spread` astray.
void DrawBolt(const CRect& clip, CPoint from, CPoint to, int spread, uint32_t inner, uint32_t middle, uint32_t outer) {
    std::array<std::vector<CPoint>, 4> segments;
    std::array<CPoint, 5> corners{from, {}, {}, {}, to};
    CPoint straight = from;
    for (size_t bend = 1; bend <= 3; ++bend) {
        straight += {(to.x - straight.x) / 4, (to.y - straight.y) / 4};
        corners[bend] = straight + CPoint{RandMod(spread) - spread / 2, RandMod(spread) - spread / 2};
    }
    for (size_t i = 0; i < segments.size(); ++i) segments[i] = CZorbelin::GetSegmentPoints(corners[i], corners[i + 1]);

    CVidMode* mode = CVidMode::Current();
    if (!mode) return;
    for (const auto& [color, width] : {std::pair{outer, 5}, {middle, 3}, {inner, 1}}) {
        for (const std::vector<CPoint>& points : segments)
            mode->PolyLine(clip, points.data(), int(points.size()), color, width);
    }
}

}  // namespace

void CZorbelin::DrawEllipse(CPoint center, CSize radii, uint32_t color) {
    if (CVidMode* mode = CVidMode::Current())
        mode->DrawOutlineEllipse(WorldToRendered(center), radii.cx, radii.cy, color);
}

void CZorbelin::DrawHighlightRect(const CRect& rect, uint32_t color) {
    CRect frame = rect + WorldToRendered({});
    frame.NormalizeRect();
    if (CVidMode* mode = CVidMode::Current()) mode->DrawRect(frame, Inside(m_rectView), color);
}

bool CZorbelin::FillPoly(const CPoint* points, int count, const CRect& clip, uint32_t color) {
    CVidMode* mode = CVidMode::Current();
    if (!mode || !points || count < 2) return false;
    const CPoint origin = -WorldToRendered({});
    const CRect screenClip = (clip - origin).Intersection(Inside(m_rectView));
    if (CVidPoly::IsMonotone(points, count)) {
        mode->FillPoly3d(points, count, screenClip, color, origin);
    } else if (!mode->IsHeldBlack()) {
        FillPolyThroughSurface(*mode, {points, size_t(count)}, screenClip, color);
    }
    mode->OutlinePoly(points, count, screenClip, color, origin);
    return true;
}

void CZorbelin::FillPolyThroughSurface(CVidMode& mode, std::span<const CPoint> points, const CRect& clip,
                                       uint32_t color) {
    constexpr uint32_t FLAGS = RENDER_POLYGON | FXPREP_COPYFROMBACK;
    CRect box;
    for (const CPoint point : points) box = box.Union(CRect::FromSize(point, {1, 1}));
    box = box.Intersection(GetRenderedRect());
    CVidPoly polygon;
    polygon.SetPoly(points.data(), int(points.size()));
    CSize surface;
    CVidMode::GetFXSize(surface);

    for (int y = box.top; y < box.bottom; y += surface.cy) {
        for (int x = box.left; x < box.right; x += surface.cx) {
            const CRect part = CRect::FromSize({x, y}, surface).Intersection(box);
            const CRect rect = CRect::FromSize({}, part.Size());
            const CPoint place = WorldToRendered({x, y});
            if (!mode.FXPrep(rect, FLAGS, place) || !mode.FXLock(rect, FLAGS)) continue;
            mode.FXRenderPoly(&polygon, part, CVidMode::ConvertToSurfaceRGB(color), CVidPoly::FILL_SOLID);
            mode.FXUnlock(FLAGS);
            mode.FXBltToBack(rect, place.x, place.y, 0, 0, clip, FLAGS);
        }
    }
}

bool CZorbelin::RenderLightning(const CRect& clip, int x1, int y1, int x2, int y2, uint32_t inner, uint32_t middle,
                                uint32_t outer) {
    const int spread = std::abs((x2 - x1) / 4) + std::abs((y2 - y1) / 4);
    if (spread != 0) DrawBolt(clip, {x1, y1}, {x2, y2}, spread, inner, middle, outer);
    return spread != 0;
}

// A called bolt comes straight down from the top of the view.
void CZorbelin::RenderBolt() {
    const CPoint ground = GetScreenCoordinates(m_lightning.m_ptBolt);
    if (ground == NO_POINT) return;
    RenderLightning(m_rectView, ground.x, m_rectView.top, ground.x, ground.y, BOLT_INNER, BOLT_MIDDLE, BOLT_OUTER);
}

std::vector<CPoint> CZorbelin::GetSegmentPoints(CPoint from, CPoint to) {
    if (from.y > to.y) std::swap(from, to);
    const CPoint way = to - from;
    const int direction = way.x < 0 ? -1 : 1;
    const bool alongX = way.y < std::abs(way.x);
    const int steps = alongX ? std::abs(way.x) : way.y;
    std::vector<CPoint> points(size_t(steps / JAG_SPACING + 2));
    const int count = alongX ? GetPointsOctant0(points.data(), from.x, from.y, steps, way.y, direction)
                             : GetPointsOctant1(points.data(), from.x, from.y, steps, std::abs(way.x), direction);
    points.resize(size_t(count));
    return points;
}

namespace {

// Bresenham's walk, `steps` along the major axis and `minor` along the other, which only ever grows. Every tenth step
// leaves a point astray; toward the end a point strays only across the line, and less, so that it never overshoots.
template <class Place>
int WalkJagged(CPoint* points, int steps, int minor, const Place& place) {
    int count = 0;
    points[count++] = place(0, 0, CPoint{});
    int across = 0;
    int error = 2 * minor - steps;
    for (int step = 1; step <= steps; ++step) {
        if (error > 0) {
            ++across;
            error -= 2 * steps;
        }
        error += 2 * minor;
        if (step % JAG_SPACING != 0) continue;
        const int left = steps - step;
        const CPoint stray = left > JAG_SPACING ? CPoint{RandMod(JAG_SPACING), RandMod(JAG_SPACING)}
                                                : CPoint{0, RandMod(left)};  // major, minor
        points[count++] = place(step, across, stray);
    }
    points[count++] = place(steps, minor, CPoint{});
    return count;
}

}  // namespace

int CZorbelin::GetPointsOctant0(CPoint* points, int x, int y, int steps, int minor, int direction) {
    return WalkJagged(points, steps, minor, [&](int along, int across, CPoint stray) {
        return CPoint{x + direction * along + stray.x, y + across + stray.y};
    });
}

int CZorbelin::GetPointsOctant1(CPoint* points, int x, int y, int steps, int minor, int direction) {
    return WalkJagged(points, steps, minor, [&](int along, int across, CPoint stray) {
        return CPoint{x + direction * across + stray.y, y + along + stray.x};
    });
}
