// CVidMode: rectangles, lines, polygons, ellipses and particles.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/clock.h"
#include "video/draw.h"
#include "video/particle.h"
#include "video/vid_mode.h"

namespace {

constexpr int FRAME_THICKNESS = 2;
constexpr int LINE_ALPHA = 0xAA;
constexpr int POLYGON_ALPHA = 0x60;
constexpr float FULL_TURN = 2 * std::numbers::pi_v<float>;

struct Vector {
    float x = 0;
    float y = 0;

    Vector operator+(Vector other) const { return {x + other.x, y + other.y}; }
    Vector operator-(Vector other) const { return {x - other.x, y - other.y}; }
    Vector operator*(float factor) const { return {x * factor, y * factor}; }
    float Length() const { return std::hypot(x, y); }
};

Vector CornerOf(CPoint point) { return {float(point.x), float(point.y)}; }
Vector MiddleOf(CPoint point) { return CornerOf(point) + Vector{0.5f, 0.5f}; }
void Put(Vector point) { DrawVertex(point.x, point.y); }

// The state in which shapes are drawn: untextured and blended.
class ShapeScope : DrawStateScope {
public:
    explicit ShapeScope(uint32_t color) {
        DrawDisable(DrawFeature::Texture);
        DrawAlphaBlending();
        DrawColor(color);
    }
    ShapeScope(uint32_t color, const CRect& clip) : ShapeScope(color) { DrawClip(clip); }
};

// Across a stroke: how far from its middle, in half widths, and how strong it is there.
struct Profile {
    float offset = 0;
    int strength = 255;
};
constexpr Profile HARD_EDGES[] = {{-1}, {1}};
constexpr Profile SOFT_EDGES[] = {{-1.5f, 0}, {-0.5f}, {0.5f}, {1.5f, 0}};

// `place(i, offset)` is the point beside the i-th of `count` points along the stroke.
template <typename Place>
void Stroke(int count, std::span<const Profile> profile, Place place) {
    const uint32_t color = DrawGetColor();
    for (size_t band = 0; band + 1 < profile.size(); ++band) {
        DrawBegin(DrawMode::TriangleStrip);
        for (int i = 0; i < count; ++i) {
            for (const Profile& side : profile.subspan(band, 2)) {
                DrawColor(ScaleAlpha(color, side.strength));
                Put(place(i, side.offset));
            }
        }
        DrawEnd();
    }
    DrawColor(color);
}

void StrokeLine(Vector from, Vector to, float width, std::span<const Profile> profile) {
    const Vector along = to - from;
    if (along.Length() == 0) return;
    const Vector across = Vector{-along.y, along.x} * (width / 2 / along.Length());
    Stroke(2, profile, [&](int i, float offset) { return (i == 0 ? from : to) + across * offset; });
}

// Trims the segment to the pixels of `clip`; false when none of it lies inside.
bool ClipSegment(Vector& from, Vector& to, const CRect& clip) {
    float enter = 0, leave = 1;
    const Vector along = to - from;
    const auto bound = [&](float direction, float room) {
        if (direction == 0) return room >= 0;
        const float t = room / direction;
        if (direction < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!bound(-along.x, from.x - float(clip.left)) || !bound(along.x, float(clip.right - 1) - from.x) ||
        !bound(-along.y, from.y - float(clip.top)) || !bound(along.y, float(clip.bottom - 1) - from.y))
        return false;
    to = from + along * leave;
    from = from + along * enter;
    return true;
}

Vector OnEllipse(Vector radii, float angle) { return {radii.x * std::cos(angle), radii.y * std::sin(angle)}; }

void StrokeArc(Vector center, Vector radii, float from, float to, float width, std::span<const Profile> profile) {
    // With so many segments to a turn, none strays a quarter of a pixel from the curve.
    const float largest = std::max({radii.x, radii.y, 1.0f}) * DrawGetPixelScale();
    const int segments = std::clamp(int(5 * std::sqrt(largest) * (to - from) / FULL_TURN), 4, 256);
    Stroke(segments + 1, profile, [&](int i, float offset) {
        const float grow = offset * width / 2;
        return center + OnEllipse(radii + Vector{grow, grow}, from + (to - from) * float(i) / float(segments));
    });
}

// Where the polygon's edges cross the strip between two heights at which it has no corner in between.
struct Crossing {
    float top = 0;
    float bottom = 0;
};

std::vector<Crossing> FindCrossings(std::span<const CPoint> points, int top, int bottom) {
    std::vector<Crossing> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
        const CPoint a = points[i];
        const CPoint b = points[(i + 1) % points.size()];
        if (std::min(a.y, b.y) > top || std::max(a.y, b.y) < bottom) continue;
        const auto xAt = [&](int y) { return float(a.x) + float(b.x - a.x) * float(y - a.y) / float(b.y - a.y); };
        crossings.push_back({xAt(top), xAt(bottom)});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](Crossing a, Crossing b) { return a.top + a.bottom < b.top + b.bottom; });
    return crossings;
}

}  // namespace

void CVidMode::FillRect3d(const CRect& rect, const CRect& clip, uint32_t colorWithAlpha) {
    const ShapeScope scope(colorWithAlpha);
    DrawQuad(rect, clip);
}

void CVidMode::DrawRect(const CRect& rect, const CRect& clip, uint32_t color) {
    const ShapeScope scope(color | ALPHA_MASK);
    const CRect inside = rect.Intersection(clip);
    DrawQuad({rect.left, rect.top, rect.right, rect.top + FRAME_THICKNESS}, inside);
    DrawQuad({rect.left, rect.bottom - FRAME_THICKNESS, rect.right, rect.bottom}, inside);
    DrawQuad({rect.left, rect.top, rect.left + FRAME_THICKNESS, rect.bottom}, inside);
    DrawQuad({rect.right - FRAME_THICKNESS, rect.top, rect.right, rect.bottom}, inside);
}

void CVidMode::DrawLine(int x1, int y1, int x2, int y2, const CRect& clip, uint32_t color) {
    DrawGradientLine(x1, y1, x2, y2, clip, color | ALPHA_MASK, color | ALPHA_MASK);
}

void CVidMode::DrawGradientLine(int x1, int y1, int x2, int y2, const CRect& clip, uint32_t fromWithAlpha,
                                uint32_t toWithAlpha) {
    const ShapeScope scope(fromWithAlpha, clip);
    DrawBegin(DrawMode::Lines);
    Put(CornerOf({x1, y1}));
    DrawColor(toWithAlpha);
    Put(CornerOf({x2, y2}));
    DrawEnd();
}

void CVidMode::DrawLine2d(int x1, int y1, int x2, int y2, const CRect& clip, uint32_t color, float width,
                          float startGap, float endGap, float dashLength, float gapLength, bool textured) {
    Vector from = CornerOf({x1, y1}), to = CornerOf({x2, y2});
    if (!ClipSegment(from, to, clip)) return;
    const Vector whole = to - from;
    const float length = whole.Length() - startGap - endGap;
    if (length <= 0 || whole.Length() == 0) return;
    const Vector step = whole * (1 / whole.Length());
    const Vector start = from + Vector{0.5f, 0.5f} + step * startGap;

    const float stride = dashLength + gapLength;
    // Dashes of no length show nothing. A stride below a pixel is drawn solid: dashed, it would take countless quads,
    // and a stride of nothing would never reach the end of the line.
    if (dashLength == 0 && gapLength >= 1 && length >= gapLength) return;
    const bool solid = dashLength <= 0 || stride < 1 || length < 2 * dashLength || length < stride;
    const ShapeScope scope(WithAlpha(color, LINE_ALPHA), clip);
    const auto dash = [&](float from, float to) {
        StrokeLine(start + step * from, start + step * to, width,
                   textured ? std::span<const Profile>(SOFT_EDGES) : HARD_EDGES);
    };
    if (solid) return dash(0, length);
    for (int i = 0; float(i) * stride < length; ++i) {
        dash(float(i) * stride, std::min(float(i) * stride + dashLength, length));
    }
}

void CVidMode::PolyLine(const CRect& clip, const CPoint* points, int count, uint32_t color, int width) {
    const ShapeScope scope(color | ALPHA_MASK, clip);
    for (int i = 0; i + 1 < count; ++i) {
        StrokeLine(MiddleOf(points[i]), MiddleOf(points[i + 1]), float(width), HARD_EDGES);
    }
}

void CVidMode::FillPoly3d(const CPoint* points, int count, const CRect& clip, uint32_t color, const CPoint& origin) {
    if (!points || count < 3) return;
    const std::span<const CPoint> corners(points, size_t(count));
    std::vector<int> heights;
    for (const CPoint& corner : corners) heights.push_back(corner.y);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

    const ShapeScope scope(ConvertToSurfaceRGB(color), clip);
    for (size_t strip = 0; strip + 1 < heights.size(); ++strip) {
        const std::vector<Crossing> crossings = FindCrossings(corners, heights[strip], heights[strip + 1]);
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            DrawBegin(DrawMode::TriangleStrip);
            for (const Crossing& side : {crossings[i], crossings[i + 1]}) {
                Put(Vector{side.top, float(heights[strip])} - CornerOf(origin));
                Put(Vector{side.bottom, float(heights[strip + 1])} - CornerOf(origin));
            }
            DrawEnd();
        }
    }
}

uint32_t CVidMode::ConvertToSurfaceRGB(uint32_t color) { return WithAlpha(color, POLYGON_ALPHA); }

void CVidMode::OutlinePoly(const CPoint* points, int count, const CRect& clip, uint32_t color, const CPoint& origin) {
    if (!points || count < 2) return;
    const ShapeScope scope(color | ALPHA_MASK, clip);
    DrawBegin(DrawMode::Lines);
    for (int i = 0; i < count; ++i) {
        Put(CornerOf(points[i] - origin));
        Put(CornerOf(points[(i + 1) % count] - origin));
    }
    DrawEnd();
}

void CVidMode::DrawEllipse(const CPoint& center, const CSize& radii, const CRect& clip, uint32_t color) {
    const ShapeScope scope(color | ALPHA_MASK, clip);
    const float width = std::max(1.0f, 1 / DrawGetPixelScale());
    StrokeArc(MiddleOf(center), CornerOf({radii.cx, radii.cy}), 0, FULL_TURN, width, HARD_EDGES);
}

void CVidMode::DrawOutlineEllipse(const CPoint& center, int radiusX, int radiusY, uint32_t color) {
    constexpr float WIDTH = 2;
    const ShapeScope scope(color | ALPHA_MASK);
    StrokeArc(MiddleOf(center), CornerOf({radiusX, radiusY}), 0, FULL_TURN, WIDTH, SOFT_EDGES);
}

// Four arrowheads that point at the centre and breathe in and out.
void CVidMode::DrawRecticle(CPoint center, int radiusX, int radiusY, uint32_t color) {
    constexpr uint32_t BREATH_MILLISECONDS = 1024;
    constexpr float HALF_SPREAD = FULL_TURN / 16;
    const float breath = std::sin(FULL_TURN * float(ClockMilliseconds() % BREATH_MILLISECONDS) / BREATH_MILLISECONDS);
    const Vector radii = CornerOf({radiusX, radiusY}) * (1 + 0.12f * breath);

    const ShapeScope scope(color | ALPHA_MASK);
    DrawBegin(DrawMode::Triangles);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float angle = FULL_TURN * float(quarter) / 4;
        Put(MiddleOf(center) + OnEllipse(radii * 0.35f, angle));
        Put(MiddleOf(center) + OnEllipse(radii, angle - HALF_SPREAD));
        Put(MiddleOf(center) + OnEllipse(radii, angle + HALF_SPREAD));
    }
    DrawEnd();
}

// Four outlined slices of the ellipse, pushed apart by the pulse.
void CVidMode::DrawOldRecticle(const CVIDMODE_RECTICLE_DESCRIPTION& recticle, const CRect& clip, uint32_t color) {
    constexpr float HALF_SPREAD = FULL_TURN / 12;
    const Vector radii = CornerOf({recticle.width, recticle.height});
    const Vector depth = CornerOf({recticle.innerWidth, recticle.innerHeight});

    const ShapeScope scope(color | ALPHA_MASK, clip);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float angle = FULL_TURN * float(quarter) / 4;
        const Vector center =
            MiddleOf({recticle.x, recticle.y}) + OnEllipse(CornerOf({recticle.pulseX, recticle.pulseY}), angle);
        const Vector tip = center + OnEllipse(radii - depth, angle);
        StrokeArc(center, radii, angle - HALF_SPREAD, angle + HALF_SPREAD, 1, HARD_EDGES);
        StrokeLine(tip, center + OnEllipse(radii, angle - HALF_SPREAD), 1, HARD_EDGES);
        StrokeLine(tip, center + OnEllipse(radii, angle + HALF_SPREAD), 1, HARD_EDGES);
    }
}

int CVidMode::GetEllipseArcPixelList(int a, int b, uint8_t* steps) {
    const int64_t aSquared = int64_t(a) * a;
    const int64_t bSquared = int64_t(b) * b;
    int64_t error = aSquared / 4 - aSquared * b;
    int64_t rise = 2 * aSquared * b;
    int64_t run = 0;
    int count = 0;
    do {
        error += bSquared + run;
        run += 2 * bSquared;
        steps[count++] = error >= 0;
        if (error >= 0) {
            rise -= 2 * aSquared;
            error -= rise;
        }
    } while (run < rise);
    return count;
}

bool CVidMode::BKLock(const CRect& viewport) {
    m_particleViewport = viewport;
    return !viewport.IsRectEmpty();
}

void CVidMode::BKRender(CParticle* particle, const CRect& world, uint16_t kind, uint16_t size) {
    if (particle) particle->Render(world.TopLeft() - m_particleViewport.TopLeft(), m_particleViewport, kind, size);
}

void CVidMode::BKUnlock() { m_particleViewport = {}; }
