// A small canvas on which the sample game's art, and the tests' pictures, are painted.
//
// Colours are 0xAABBGGRR and are laid over what is there; the colour 0 erases. Edges are hard, so a picture holds no
// colours but those it was painted with.
#pragma once

#include <functional>
#include <vector>

#include "video/color.h"
#include "video/image.h"

constexpr uint32_t Rgb(int red, int green, int blue, int alpha = 255) { return MakeColor(red, green, blue, alpha); }

// Toward white for an amount up to 1, toward black down to -1.
uint32_t Shaded(uint32_t color, float amount);

// Smooth noise from 0 to 1 whose features are about `grain` pixels across. It repeats after `period` pixels, if that
// is a multiple of the grain.
float Noise(int x, int y, int grain, uint32_t seed = 0, int period = 0);

// One colour, or a colour for each pixel.
class Brush {
public:
    Brush(uint32_t color) : m_colorAt([color](int, int) { return color; }) {}
    template <std::invocable<int, int> Function>
    Brush(Function colorAt) : m_colorAt(std::move(colorAt)) {}

    static Brush Gradient(int top, uint32_t topColor, int bottom, uint32_t bottomColor);
    static Brush Mottled(uint32_t dark, uint32_t light, int grain, uint32_t seed = 0);

    uint32_t operator()(int x, int y) const { return m_colorAt(x, y); }

private:
    std::function<uint32_t(int, int)> m_colorAt;
};

class Canvas : public Image {
public:
    using Image::Image;
    explicit Canvas(Image image) : Image(std::move(image)) {}

    // Whatever falls outside is dropped.
    Canvas& Dot(int x, int y, uint32_t color);
    Canvas& Fill(const Brush& brush) { return Rect(Bounds(), brush); }
    Canvas& Rect(const CRect& rect, const Brush& brush);
    Canvas& RoundedRect(const CRect& rect, int radius, const Brush& brush);
    // A border inside the rectangle: `light` along the top and left, `dark` along the bottom and right.
    Canvas& Bevel(const CRect& rect, int thickness, uint32_t light, uint32_t dark);
    Canvas& Ellipse(CPoint center, CSize radii, const Brush& brush);
    // With round ends.
    Canvas& Line(CPoint from, CPoint to, float thickness, const Brush& brush);
    Canvas& Polygon(const std::vector<CPoint>& corners, const Brush& brush);
    Canvas& Paste(const Image& image, CPoint corner);
    // Paints the transparent pixels that touch the picture.
    Canvas& Outline(uint32_t color);

    Canvas Mirrored() const;

private:
    Canvas& Paint(const CRect& bounds, const Brush& brush, const std::function<bool(int x, int y)>& isInside);
};
