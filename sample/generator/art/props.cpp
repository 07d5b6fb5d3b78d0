// Houses, walls, trees and furniture. The light comes from the left.
#include "generator/art/painting.h"

namespace {

using enum PropKind;

constexpr uint32_t IRON = Rgb(44, 42, 46), BRASS = Rgb(214, 172, 70), BEAM = Rgb(70, 46, 30), DARK = Rgb(18, 14, 12);
constexpr float RIGHT_SIDE = -0.3f;

// Materials are brushes over a face's own pixels: along it, and up it.
uint32_t Masonry(int along, int up) {
    const int course = up / 9, shifted = along + course % 2 * 9;
    const bool joint = up % 9 == 0 || shifted % 18 == 0;
    const float stone =
        0.3f + 0.35f * Speck(shifted / 18, course, 1) + 0.2f * Speck(along, up) + (up % 9 == 8 ? 0.15f : 0);
    return Tone(Rgb(66, 62, 58), Rgb(182, 174, 158), joint ? 0 : stone);
}

uint32_t Planks(int along, int up) {
    const float grain = 0.3f + 0.3f * Speck(along / 7, 0, 2) + 0.3f * Speck(along, up / 9);
    return Tone(Rgb(56, 34, 20), Rgb(166, 116, 66), along % 7 == 0 ? 0 : grain);
}

uint32_t BandedPlanks(int along, int up) { return up % 18 >= 6 && up % 18 < 9 ? IRON : Planks(along, up); }

uint32_t RoofTiles(int along, int up) {
    const int shifted = along + up / 8 % 2 * 6;
    const float tile = 0.75f - 0.07f * float(up % 8) + 0.3f * Speck(shifted / 12, up / 8, 3);
    return Tone(Rgb(74, 30, 26), Rgb(194, 98, 62), shifted % 12 == 0 ? 0.15f : tile);
}

uint32_t Thatch(int along, int up) {
    return Tone(Rgb(94, 70, 34), Rgb(214, 182, 104),
                0.55f - 0.02f * float(up % 18) + 0.45f * Speck(along, (up + along * 5) / 9));
}

// Timber and plaster on a stone footing, with a window in every other bay.
Brush Timbered(int height) {
    return [=](int along, int up) {
        constexpr int BAY = 40, FOOTING = 18;
        if (up < FOOTING) return Masonry(along, up);
        const int x = along % BAY, sill = FOOTING + 16;
        if (x < 4 || up < FOOTING + 3 || (up >= height - 4 && up < height)) return BEAM;
        const bool hasWindow = along / BAY % 2 == 0;
        if (hasWindow && x >= 10 && x < 34 && up >= sill && up < sill + 25)
            return x < 12 || x >= 32 || x == 22 || (up - sill) % 12 < 1 ? BEAM : GLASS;
        if (!hasWindow && up < height && std::abs(x - (up - FOOTING) * BAY / (height - FOOTING)) < 3) return BEAM;
        return Tone(Rgb(176, 160, 128), Rgb(236, 224, 194), 0.7f * Noise(along, up, 12, 4) + 0.3f * Speck(along, up));
    };
}

// A face whose lower edge runs from `from` to `to`, and whose sides run along `rise`.
void PaintFace(Canvas& canvas, CPoint from, CPoint to, CPoint rise, const Brush& material, float shade,
               const Outline& part = {}) {
    const CPoint edge = to - from;
    const int area = edge.x * rise.y - edge.y * rise.x;
    if (area == 0) return;
    const int length = std::abs(edge.x), height = int(Length(float(rise.x), float(rise.y)));
    canvas.Polygon(part.empty() ? Outline{from, to, to + rise, from + rise} : part, [&](int x, int y) {
        const CPoint p = CPoint{x, y} - from;
        const int along = (p.x * rise.y - p.y * rise.x) * length / area;
        const int up = (edge.x * p.y - edge.y * p.x) * height / area;
        const uint32_t color = material(std::max(along, 0), std::max(up, 0));
        return color == GLASS ? color : Shaded(color, shade);
    });
}

void PaintBlock(Canvas& canvas, const Block& b, const Brush& material) {
    const CPoint up{0, -b.height};
    PaintFace(canvas, b.corner, b.At(b.left, 0), up, material, 0);
    PaintFace(canvas, b.corner, b.At(0, b.right), up, material, RIGHT_SIDE);
    PaintFace(canvas, b.corner + up, b.At(b.left, 0) + up, b.At(0, b.right) - b.corner, material, 0.14f);
}

void PaintHouse(Canvas& canvas, const Block& b, const Brush& roof) {
    constexpr int EAVES = 5;
    const int ridge = b.height + RoofRise(b), middle = b.right / 2;
    const CPoint up{0, -b.height};
    PaintFace(canvas, b.corner, b.At(b.left, 0), up, Timbered(b.height), 0);
    PaintFace(canvas, b.corner, b.At(0, b.right), up, Timbered(b.height), RIGHT_SIDE,
              {b.corner, b.At(0, b.right), b.At(0, b.right, b.height), b.At(0, middle, ridge), b.corner + up});
    PaintFace(canvas, b.At(0, 0, b.height - 16), b.At(b.left, 0, b.height - 16), {0, -16}, Rgb(0, 0, 0, 80), 0);

    const CPoint eave = b.At(-EAVES, -EAVES, b.height - 6), top = b.At(-EAVES, middle, ridge);
    const CPoint farEave = b.At(-EAVES, b.right + EAVES, b.height - 6), along = b.At(b.left + 2 * EAVES, 0) - b.corner;
    PaintFace(canvas, farEave, farEave + along, top - farEave, roof, -0.45f);
    PaintFace(canvas, eave, eave + along, top - eave, roof, 0);
    canvas.Line(eave, top, 4, BEAM).Line(top, farEave, 4, BEAM).Line(top, top + along, 4, Shaded(roof(1, 1), -0.3f));
    const Block chimney{b.At(b.left * 3 / 4, middle - 10, ridge - 16), 9, 9, 34};
    PaintBlock(canvas, chimney, Masonry);
    canvas.Polygon(Block{chimney.At(2, 2, chimney.height), 5, 5}.Base(), DARK);
}

void PaintDoorway(Canvas& canvas, const Block& b, int from, int to, const Brush& inside) {
    PaintFace(canvas, b.At(from - 2, 0), b.At(to + 2, 0), {0, -58}, BEAM, 0);
    PaintFace(canvas, b.At(from, 0), b.At(to, 0), {0, -54}, inside, 0);
    PaintBlock(canvas, {b.At(from, -5), to - from, 5, 3}, Masonry);
}

// Many small tufts, the upper left ones lighter.
void PaintFoliage(Canvas& canvas, CPoint center, CSize radii) {
    const auto seed = uint32_t(center.x);
    const uint32_t dark = Rgb(14, 36, 22), light = seed % 3 ? Rgb(112, 158, 60) : Rgb(164, 160, 56);
    canvas.Ellipse(center, {radii.cx - 5, radii.cy - 5}, dark);
    const int tufts = radii.cx * radii.cy / 14;
    for (int i = 0; i < tufts; ++i) {
        const float reach = std::sqrt(1 - float(i) / float(tufts)) * (0.8f + 0.2f * Speck(i, 0, seed));
        const float dx = reach * std::cos(2.4f * float(i)), dy = reach * std::sin(2.4f * float(i));
        const CPoint at = center + CPoint{int(dx * float(radii.cx - 3)), int(dy * float(radii.cy - 3))};
        const float lit = 0.3f - 0.22f * dx - 0.3f * dy + 0.25f * Speck(i, 1, seed);
        canvas.Ellipse(at, {7, 5}, [&](int x, int y) {
            return Tone(dark, light, lit - 0.04f * float(y - at.y) + 0.3f * (Speck(x / 2, y) - 0.4f));
        });
    }
}

void PaintCylinder(Canvas& canvas, CPoint foot, int radius, int height, const Brush& material, uint32_t top) {
    for (int up = 0; up <= height; ++up) {
        canvas.Ellipse(foot - CPoint{0, up}, {radius, radius / 2}, [&](int x, int) {
            return Shaded(material(x - foot.x + radius, up), -0.06f * float((x - foot.x + radius) * 4 / radius));
        });
    }
    canvas.Ellipse(foot - CPoint{0, height}, {radius * 4 / 5, radius * 2 / 5}, top);
}

void PaintWell(Canvas& canvas, CPoint foot, int radius, int height) {
    PaintCylinder(canvas, foot, radius, 20, Masonry, Rgb(16, 28, 40));
    for (const int side : {3 - radius, radius - 3})
        canvas.Line(foot + CPoint{side, -20}, foot + CPoint{side, 16 - height}, 4, BEAM);
    canvas.Line(foot + CPoint{0, -22}, foot + CPoint{0, 16 - height}, 1, Rgb(200, 180, 130));
    PaintFace(canvas, foot + CPoint{-radius - 6, 20 - height}, foot + CPoint{radius + 6, 20 - height}, {0, -20},
              RoofTiles, 0);
}

void PaintStairs(Canvas& canvas, const Block& b) {
    constexpr int STEPS = 7;
    PaintFace(canvas, b.At(b.left, 2, b.height), b.At(b.left, b.right - 2, b.height), {0, -26}, DARK, 0);
    for (int step = STEPS - 1; step >= 0; --step)
        PaintBlock(canvas, {b.At(b.left * step / STEPS, 0), b.left / STEPS, b.right, b.height * (step + 1) / STEPS},
                   Masonry);
}

}  // namespace

void PaintProp(Canvas& canvas, const Prop& prop) {
    const Block& b = prop.block;
    const CPoint foot = b.corner, top = b.At(0, 0, b.height);
    switch (prop.kind) {
        case Inn:
            PaintHouse(canvas, b, RoofTiles);
            PaintDoorway(canvas, b, 54, 72, DARK);
            break;
        case Cottage:
            PaintHouse(canvas, b, Thatch);
            PaintDoorway(canvas, b, 23, 38, BandedPlanks);
            break;
        case Wall: PaintBlock(canvas, b, Masonry); break;
        case Crate: PaintBlock(canvas, b, Planks); break;
        case Chest:
            PaintBlock(canvas, b, [](int along, int up) {
                return along % 18 < 3 || up == 14 ? BRASS : TintColor(Planks(up, along), Rgb(255, 170, 150));
            });
            canvas.Ellipse(b.At(b.left / 2, 0, 12), {3, 4}, BRASS).Ellipse(b.At(b.left / 2, 0, 12), {0, 1}, DARK);
            break;
        case Stairs: PaintStairs(canvas, b); break;
        case Tree:
            PaintCylinder(canvas, foot, 7, b.height / 2, Brush::Mottled(Rgb(48, 34, 24), Rgb(116, 88, 58), 3), BEAM);
            PaintFoliage(canvas, top + CPoint{0, b.left}, {b.left + 4, b.left - 2});
            break;
        case Bush: PaintFoliage(canvas, foot - CPoint{0, b.height / 2 - 3}, {b.left, b.height / 2}); break;
        case Barrel: PaintCylinder(canvas, foot, b.left, b.height, BandedPlanks, Rgb(150, 108, 64)); break;
        case Well: PaintWell(canvas, foot, b.left, b.height); break;
        case Sign:
            canvas.Line(foot, top, 5, BEAM);
            PaintFace(
                canvas, top + CPoint{-20, 22}, top + CPoint{20, 22}, {0, -19},
                [](int x, int y) { return Planks(y, x); }, 0.2f);
            for (const int y : {9, 15}) canvas.Line(top + CPoint{-14, y}, top + CPoint{22 - y, y}, 1, DARK);
            break;
        case Fire: PaintCylinder(canvas, foot, b.left + 3, 5, Masonry, Rgb(70, 22, 10)); break;
        case Lamp:
            canvas.Line(foot, top, 3, IRON).Ellipse(foot, {5, 2}, IRON).Ellipse(top, {7, 3}, IRON);
            canvas.Rect(CRect::FromSize(top + CPoint{-5, 2}, {11, 13}), IRON);
            canvas.Rect(CRect::FromSize(top + CPoint{-4, 3}, {9, 10}), GLASS);
            break;
    }
}

Outline ShadowOf(const Prop& prop) {
    const Block& b = prop.block;
    if (prop.kind < Tree) {
        const CPoint cast{b.height * 2 / 3, b.height / 8};
        return {b.At(b.left, 0), b.corner, b.corner + cast, b.At(0, b.right) + cast, b.At(b.left, b.right) + cast};
    }
    Outline outline;
    for (int i = 0; i < 40; ++i) {
        const float angle = float(i) * 0.157f, radius = float(b.left + 4) * (0.85f + 0.25f * Speck(i, b.corner.x));
        outline.push_back(b.corner +
                          CPoint{b.left / 2 + int(radius * std::cos(angle)), int(radius * std::sin(angle) / 2)});
    }
    return outline;
}

void PaintDoor(Canvas& canvas, const Block& leaf) {
    PaintBlock(canvas, leaf, BandedPlanks);
    const bool runsLeft = leaf.left > leaf.right;
    canvas.Ellipse(leaf.At(runsLeft ? 4 : 0, runsLeft ? 0 : 4, leaf.height / 2), {2, 2}, BRASS);
}

void PaintFlame(Canvas& canvas, const Prop& fire, int frame) {
    constexpr uint32_t HEATS[] = {Rgb(206, 62, 20), Rgb(250, 150, 36), Rgb(255, 234, 150)};
    const CPoint foot = fire.block.At(0, 0, 3);
    for (int heat = 0; heat < 3; ++heat) {
        for (int tongue = -2; tongue <= 2; ++tongue) {
            const int x = tongue * fire.block.left / (3 + heat), half = 5 - heat;
            const float flicker = Speck(tongue, frame, 5);
            const int height =
                int(float(fire.block.height) * (0.6f + 0.4f * flicker)) * (4 - heat) / (4 + std::abs(tongue));
            canvas.Polygon({foot + CPoint{x - half, 0}, foot + CPoint{x + half, 0},
                            foot + CPoint{x + int(6 * flicker) - 3, -height}},
                           HEATS[heat]);
        }
    }
}
