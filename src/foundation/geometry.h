// Integer points, sizes and rectangles. A rectangle holds its left and top edges but not its right and bottom ones.
#pragma once

#include <algorithm>
#include <cstdint>

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;

    constexpr bool operator==(const CSize&) const = default;

    static void Fields(auto& io, auto& self) { io(self.cx, self.cy); }
};

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(CPoint other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(CPoint other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(CPoint other) { return *this = *this + other; }
    constexpr CPoint& operator-=(CPoint other) { return *this = *this - other; }

    static void Fields(auto& io, auto& self) { io(self.x, self.y); }
};

struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    static constexpr CRect FromSize(CPoint topLeft, CSize size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
    }

    constexpr bool operator==(const CRect&) const = default;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }

    // The point inside that is nearest to this one.
    constexpr CPoint Nearest(CPoint point) const {
        return {std::max(std::min(point.x, right - 1), left), std::max(std::min(point.y, bottom - 1), top)};
    }
    constexpr bool PtInRect(CPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    constexpr bool Intersects(const CRect& other) const { return !Intersection(other).IsRectEmpty(); }

    // All zero where the two do not meet.
    constexpr CRect Intersection(const CRect& other) const {
        const CRect shared{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                           std::min(bottom, other.bottom)};
        return shared.IsRectEmpty() ? CRect{} : shared;
    }
    // An empty rectangle adds nothing.
    constexpr CRect Union(const CRect& other) const {
        if (IsRectEmpty()) return other;
        if (other.IsRectEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    constexpr CRect operator+(CPoint by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    constexpr CRect operator-(CPoint by) const { return *this + -by; }

    constexpr void OffsetRect(int32_t dx, int32_t dy) { *this = *this + CPoint{dx, dy}; }
    constexpr void InflateRect(int32_t l, int32_t t, int32_t r, int32_t b) {
        *this = {left - l, top - t, right + r, bottom + b};
    }
    constexpr void DeflateRect(int32_t l, int32_t t, int32_t r, int32_t b) { InflateRect(-l, -t, -r, -b); }
    constexpr void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    static void Fields(auto& io, auto& self) { io(self.left, self.top, self.right, self.bottom); }
};
