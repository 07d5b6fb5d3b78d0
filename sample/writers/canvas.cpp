#include "writers/canvas.h"

#include <algorithm>
#include <cmath>

#include "video/vid_poly.h"

namespace {

constexpr int MIX_STEPS = 256;

uint32_t Between(uint32_t from, uint32_t to, float share) {
    return MixColors(from, to, int(std::clamp(share, 0.0f, 1.0f) * MIX_STEPS), MIX_STEPS);
}

float LatticeValue(int x, int y, uint32_t seed) {
    uint32_t hash = uint32_t(x) * 0x85EBCA6B ^ uint32_t(y) * 0xC2B2AE35 ^ seed * 0x27D4EB2F;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6D;
    hash = (hash ^ hash >> 12) * 0x297A2D39;
    return float(hash >> 16) / 0xFFFF;
}

CRect Around(const std::vector<CPoint>& points, int margin) {
    CRect bounds;
    for (const CPoint& point : points) bounds = bounds.Union(CRect::FromSize(point, {1, 1}));
    bounds.InflateRect(margin, margin, margin, margin);
    return bounds;
}

}  // namespace

uint32_t Shaded(uint32_t color, float amount) {
    return Between(color, WithAlpha(amount > 0 ? RGB_WHITE : 0, AlphaOf(color)), std::abs(amount));
}

float Noise(int x, int y, int grain, uint32_t seed, int period) {
    if (grain == 1 && period == 0) return LatticeValue(x, y, seed);
    const float cellX = std::floor(float(x) / float(grain));
    const float cellY = std::floor(float(y) / float(grain));
    const int cells = period / grain;
    const auto wrap = [&](int cell) { return cells > 0 ? (cell % cells + cells) % cells : cell; };
    const auto at = [&](int dx, int dy) { return LatticeValue(wrap(int(cellX) + dx), wrap(int(cellY) + dy), seed); };
    const auto ease = [](float t) { return t * t * (3 - 2 * t); };
    const float across = ease(float(x) / float(grain) - cellX);
    const float down = ease(float(y) / float(grain) - cellY);
    return std::lerp(std::lerp(at(0, 0), at(1, 0), across), std::lerp(at(0, 1), at(1, 1), across), down);
}

Brush Brush::Gradient(int top, uint32_t topColor, int bottom, uint32_t bottomColor) {
    return
        [=](int, int y) { return Between(topColor, bottomColor, float(y - top) / float(std::max(bottom - top, 1))); };
}

Brush Brush::Mottled(uint32_t dark, uint32_t light, int grain, uint32_t seed) {
    return [=](int x, int y) {
        return Between(dark, light, 0.7f * Noise(x, y, grain, seed) + 0.3f * Noise(x, y, grain / 4 + 1, seed + 1));
    };
}

Canvas& Canvas::Dot(int x, int y, uint32_t color) {
    if (Contains(x, y)) At(x, y) = color == 0 ? 0 : BlendOver(color, At(x, y));
    return *this;
}

Canvas& Canvas::Paint(const CRect& bounds, const Brush& brush, const std::function<bool(int, int)>& isInside) {
    const CRect part = bounds.Intersection(Bounds());
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            if (isInside(x, y)) Dot(x, y, brush(x, y));
        }
    }
    return *this;
}

Canvas& Canvas::Rect(const CRect& rect, const Brush& brush) {
    return Paint(rect, brush, [](int, int) { return true; });
}

Canvas& Canvas::RoundedRect(const CRect& rect, int radius, const Brush& brush) {
    return Paint(rect, brush, [&](int x, int y) {
        const int dx = std::max({rect.left + radius - x, x - (rect.right - 1 - radius), 0});
        const int dy = std::max({rect.top + radius - y, y - (rect.bottom - 1 - radius), 0});
        return dx * dx + dy * dy <= radius * radius + radius;
    });
}

Canvas& Canvas::Bevel(const CRect& rect, int thickness, uint32_t light, uint32_t dark) {
    const auto fromLight = [&](int x, int y) { return std::min(x - rect.left, y - rect.top); };
    const auto fromDark = [&](int x, int y) { return std::min(rect.right - 1 - x, rect.bottom - 1 - y); };
    return Paint(
        rect, [&](int x, int y) { return fromLight(x, y) <= fromDark(x, y) ? light : dark; },
        [&](int x, int y) { return std::min(fromLight(x, y), fromDark(x, y)) < thickness; });
}

Canvas& Canvas::Ellipse(CPoint center, CSize radii, const Brush& brush) {
    return Paint(Around({center}, std::max(radii.cx, radii.cy)), brush, [&](int x, int y) {
        return std::hypot(float(x - center.x) / (float(radii.cx) + 0.5f),
                          float(y - center.y) / (float(radii.cy) + 0.5f)) < 1;
    });
}

Canvas& Canvas::Line(CPoint from, CPoint to, float thickness, const Brush& brush) {
    const auto dx = float(to.x - from.x);
    const auto dy = float(to.y - from.y);
    const float lengthSquared = std::max(dx * dx + dy * dy, 1.0f);
    return Paint(Around({from, to}, int(thickness)), brush, [&](int x, int y) {
        const auto px = float(x - from.x);
        const auto py = float(y - from.y);
        const float along = std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f);
        return std::hypot(px - along * dx, py - along * dy) <= thickness / 2;
    });
}

Canvas& Canvas::Polygon(const std::vector<CPoint>& corners, const Brush& brush) {
    return Paint(Around(corners, 0), brush, [&](int x, int y) {
        return CVidPoly::IsPtInPoly(corners.data(), int(corners.size()), {x, y});
    });
}

Canvas& Canvas::Paste(const Image& image, CPoint corner) {
    const auto pixel = [&](int x, int y) { return image.At(x - corner.x, y - corner.y); };
    return Paint(image.Bounds() + corner, pixel, [&](int x, int y) { return pixel(x, y) != 0; });
}

Canvas& Canvas::Outline(uint32_t color) {
    const Image before = *this;
    const auto isSet = [&](int x, int y) { return before.Contains(x, y) && before.At(x, y) != 0; };
    return Paint(Bounds(), color, [&](int x, int y) {
        return !isSet(x, y) && (isSet(x - 1, y) || isSet(x + 1, y) || isSet(x, y - 1) || isSet(x, y + 1));
    });
}

Canvas Canvas::Mirrored() const {
    Canvas mirrored = *this;
    for (int y = 0; y < height; ++y) std::reverse(mirrored.Row(y), mirrored.Row(y) + width);
    return mirrored;
}
