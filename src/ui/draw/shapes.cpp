#include "ui/draw/shapes.h"

#include <cmath>

#include "foundation/clock.h"
#include "ui/interaction.h"
#include "video/draw.h"

namespace {

class Untextured : DrawStateScope {
public:
    explicit Untextured(DrawBlend source = DrawBlend::SrcAlpha) {
        DrawDisable(DrawFeature::Texture);
        DrawEnable(DrawFeature::Blend);
        DrawBlendFunc(source, DrawBlend::OneMinusSrcAlpha);
    }
};

void Vertex(CPoint point, uint32_t color) {
    DrawColor(color);
    DrawVertex(static_cast<float>(point.x), static_cast<float>(point.y));
}

CRect Inset(CRect rect, int by) {
    rect.DeflateRect(by, by, by, by);
    return rect;
}

bool IsInsideOut(const CRect& rect) { return rect.right < rect.left || rect.bottom < rect.top; }

void Fill(const CRect& rect, uint32_t color) {
    DrawColor(color);
    DrawQuad(rect, rect);
}

// The band between two rectangles, shaded from the one's colour to the other's.
void Ring(const CRect& outer, uint32_t outerColor, const CRect& inner, uint32_t innerColor) {
    const auto corner = [](const CRect& rect, int index) {
        return CPoint{index == 1 || index == 2 ? rect.right : rect.left, index >= 2 ? rect.bottom : rect.top};
    };
    DrawBegin(DrawMode::TriangleStrip);
    for (const int index : {0, 1, 2, 3, 0}) {
        Vertex(corner(outer, index), outerColor);
        Vertex(corner(inner, index), innerColor);
    }
    DrawEnd();
}

uint32_t PulseColor() {
    constexpr double MILLISECONDS_PER_RADIAN = 400;
    const double wave = std::sin(ClockMilliseconds() / MILLISECONDS_PER_RADIAN);
    return WithAlpha(RGB_WHITE, std::min(255, static_cast<int>(wave * 128 + 128)));
}

int AwayFrom(int center, int value, int distance) {
    return value < center ? value - distance : value > center ? value + distance : value;
}

uint32_t Darkened(uint32_t color, int by) {
    const auto less = [by](int level) { return std::max(level - by, 0); };
    return MakeColor(less(RedOf(color)), less(GreenOf(color)), less(BlueOf(color)));
}

}  // namespace

void DrawFill(const CRect& rect, uint32_t color, const CRect& clip) {
    const Untextured scope;
    Fill(rect.Intersection(clip), color);
}

void glowItem(const CRect& rect, bool pulse) {
    constexpr int FADE_WIDTH = 10;
    constexpr uint32_t STEADY_GLOW = 0x40FFFFFF;

    const CRect inner = Inset(rect, FADE_WIDTH);
    if (IsInsideOut(inner)) return;
    const uint32_t color = pulse ? PulseColor() : STEADY_GLOW;
    const Untextured scope(DrawBlend::DstColor);
    Fill(inner, color);
    Ring(rect, 0, inner, color);
}

void highlightItem(const CRect& rect) {
    constexpr int FADE_STEP = 15;
    constexpr int FULL_ALPHA = 204;
    constexpr uint32_t PURPLE = 0x964896;
    constexpr int HALF_WIDTH = 2;

    // The last step overshoots, so the frame ends a little stronger than FULL_ALPHA.
    const int percent = selectedHighlightPercent;
    if (percent < SELECTION_HIGHLIGHT_FULL) selectedHighlightPercent = std::max(percent + FADE_STEP, FADE_STEP);

    const CRect line = Inset(rect, HALF_WIDTH);
    const CRect inner = Inset(line, HALF_WIDTH);
    if (IsInsideOut(inner)) return;
    const uint32_t color = WithAlpha(PURPLE, percent * FULL_ALPHA / 100);
    const Untextured scope;
    Ring(line, color, inner, 0);
    Ring(rect, 0, line, color);
}

void drawProgressBar(const CRect& rect, float filled, uint32_t color) {
    constexpr int BORDER = 2;
    constexpr int SHADE = 60;
    constexpr uint32_t BORDER_COLOR = 0xFF323232;
    constexpr uint32_t BACKGROUND_COLOR = 0xFF646464;

    const auto [left, top, right, bottom] = rect;
    const int cut = rect.Height() / 4;
    const CPoint octagon[] = {{left, top + cut},  {left, bottom - cut},  {left + cut, top},  {left + cut, bottom},
                              {right - cut, top}, {right - cut, bottom}, {right, top + cut}, {right, bottom - cut}};
    const CPoint center = rect.CenterPoint();
    const int filledTo = left + static_cast<int>(static_cast<float>(rect.Width()) * filled);

    const Untextured scope;
    const auto strip = [&](auto put) {
        DrawBegin(DrawMode::TriangleStrip);
        for (const CPoint point : octagon) put(point);
        DrawEnd();
    };
    strip([&](CPoint at) {
        Vertex({AwayFrom(center.x, at.x, BORDER), AwayFrom(center.y, at.y, BORDER)}, BORDER_COLOR);
    });
    strip([&](CPoint at) { Vertex(at, BACKGROUND_COLOR); });
    strip([&](CPoint at) {
        Vertex({std::min(at.x, filledTo), at.y}, (at.y <= center.y ? color : Darkened(color, SHADE)) | ALPHA_MASK);
    });
}

void drawEditorFill(const CRect& rect, uint32_t color) {
    const Untextured scope(DrawBlend::One);
    Fill(rect, color);
}

void drawEditorFrame(const CRect& rect, uint32_t color) {
    constexpr int THICKNESS = 2;
    const Untextured scope(DrawBlend::One);
    Ring(rect, color, Inset(rect, THICKNESS), color);
}

void drawEditorPolygon(const CPoint* points, int count, CPoint origin, uint32_t color) {
    const Untextured scope(DrawBlend::One);
    DrawBegin(DrawMode::Lines);
    for (int i = 0; i < count; ++i) {
        Vertex(origin + points[i], color);
        Vertex(origin + points[(i + 1) % count], color);
    }
    DrawEnd();
}
