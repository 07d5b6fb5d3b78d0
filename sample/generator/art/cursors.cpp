// The mouse pointer. Each shape is a sequence, followed by one for its pressed look.
#include <cmath>
#include <numbers>

#include "generator/sample.h"
#include "screens/view/cursor.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr int SIDE = 32;
constexpr uint32_t GOLD = Rgb(236, 196, 104), STEEL = Rgb(206, 214, 226), WOOD = Rgb(160, 108, 58),
                   INK = Rgb(40, 26, 12);
constexpr uint32_t RED = Rgb(214, 52, 40), GREEN = Rgb(110, 206, 96), BLUE = Rgb(130, 190, 255),
                   SKIN = Rgb(236, 190, 150);
constexpr CPoint TIP{2, 2}, MIDDLE{16, 16};

void Arrow(Canvas& c) {
    c.Polygon({TIP, {17, 16}, {11, 17}, {14, 24}, {11, 26}, {7, 18}, {2, 22}},
              Brush::Gradient(2, Shaded(GOLD, 0.5f), 26, Shaded(GOLD, -0.2f)));
}
void Ring(Canvas& c, CSize radii, uint32_t color) {
    c.Ellipse(MIDDLE, radii, color).Ellipse(MIDDLE, {radii.cx - 3, radii.cy - 3}, 0);
}
void Walk(Canvas& c) { Ring(c, {12, 8}, GREEN), c.Ellipse(MIDDLE, {2, 1}, GREEN); }
void Blocked(Canvas& c) { Ring(c, {11, 11}, RED), c.Line({9, 9}, {23, 23}, 3, RED); }
void Turn(Canvas& c) {
    Ring(c, {11, 11}, GOLD), c.Rect({18, 16, 30, 22}, 0).Polygon({{21, 13}, {30, 13}, {26, 19}}, GOLD);
}
void Sword(Canvas& c) {
    c.Polygon({TIP, {8, 4}, {22, 18}, {18, 22}, {4, 8}}, STEEL).Line({4, 4}, {19, 19}, 1, Shaded(STEEL, -0.4f));
    c.Line({21, 21}, {27, 27}, 3, WOOD).Line({15, 25}, {25, 15}, 3, GOLD);
}
void Hand(Canvas& c) {
    for (int finger = 0; finger < 4; ++finger)
        c.Line({7 + 5 * finger, finger % 3 ? 4 : 7}, {10 + 3 * finger, 18}, 3, SKIN);
    c.Ellipse({15, 21}, {7, 6}, SKIN).Line({3, 17}, {10, 24}, 4, SKIN);
}
void Talk(Canvas& c) {
    c.Ellipse({16, 13}, {13, 9}, OPAQUE_WHITE).Polygon({{8, 19}, {15, 21}, {6, 28}}, OPAQUE_WHITE);
    for (const int x : {10, 16, 22}) c.Ellipse({x, 13}, {1, 1}, INK);
}
void Spell(Canvas& c) {
    c.Polygon({{16, 2}, {19, 13}, {30, 16}, {19, 19}, {16, 30}, {13, 19}, {2, 16}, {13, 13}}, BLUE)
        .Ellipse(MIDDLE, {2, 2}, OPAQUE_WHITE);
}
void Shield(Canvas& c) { c.Polygon({{6, 5}, {26, 5}, {25, 19}, {16, 28}, {7, 19}}, STEEL).Rect({14, 6, 19, 25}, RED); }
void Query(Canvas& c) { Ring(c, {8, 8}, GOLD), c.Line({22, 22}, {28, 28}, 4, WOOD); }
void Lock(Canvas& c) {
    Ring(c, {7, 12}, STEEL), c.RoundedRect({6, 14, 27, 30}, 2, GOLD).Line({16, 19}, {16, 24}, 3, INK);
}
void Door(Canvas& c) {
    c.RoundedRect({7, 3, 26, 40}, 9, WOOD).Rect({0, 29, SIDE, SIDE}, 0).Ellipse({21, 18}, {1, 1}, GOLD);
}
void Chest(Canvas& c) {
    c.RoundedRect({4, 8, 29, 26}, 3, WOOD).Rect({4, 14, 29, 16}, INK).Rect({14, 12, 19, 20}, GOLD);
}
void Stairs(Canvas& c) {
    for (int step = 0; step < 4; ++step)
        c.Rect({4 + 6 * step, 22 - 6 * step, 28, 28 - 6 * step}, Shaded(STEEL, -0.1f * float(step)));
}
void Wheel(Canvas& c) {
    Ring(c, {12, 12}, WOOD);
    for (const CPoint spoke : {CPoint{10, 0}, {0, 10}, {7, 7}, {7, -7}})
        c.Line(MIDDLE - spoke, MIDDLE + spoke, 2, GOLD);
}
void Trap(Canvas& c) {
    for (int x = 4; x < 28; x += 6) c.Polygon({{x, 22}, {x + 3, 8}, {x + 6, 22}}, STEEL);
    c.Rect({3, 22, 30, 26}, RED);
}
void Purse(Canvas& c) {
    c.Ellipse({16, 20}, {10, 8}, WOOD).Polygon({{10, 4}, {22, 4}, {16, 15}}, WOOD).Rect({12, 10, 21, 13}, GOLD);
}

struct Shape {
    int number;
    void (*paint)(Canvas&);
    CPoint hotSpot = MIDDLE;
};

// Any other number is the arrow.
constexpr Shape SHAPES[] = {{0, Arrow, TIP},  {2, Hand},    {4, Walk},   {6, Blocked}, {8, Turn},  {10, Shield},
                            {12, Sword, TIP}, {18, Talk},   {20, Spell}, {22, Query},  {24, Lock}, {26, Lock},
                            {28, Stairs},     {30, Door},   {32, Chest}, {34, Wheel},  {36, Trap}, {38, Trap},
                            {40, Purse},      {42, Stairs}, {44, Hand},  {46, Purse},  {48, Wheel}};

AnimationArt Shapes(int scale) {
    AnimationArt art;
    for (int number = 0; number <= CZorCursor::LAST_SHAPE; number += 2) {
        const auto found =
            std::find_if(std::begin(SHAPES), std::end(SHAPES), [&](auto& shape) { return shape.number == number; });
        const Shape& shape = found == std::end(SHAPES) ? SHAPES[0] : *found;
        Canvas canvas(SIDE, SIDE);
        shape.paint(canvas);
        Image look = canvas.Outline(INK).Resampled(canvas.Bounds(), {SIDE * scale, SIDE * scale});
        const CPoint hotSpot{shape.hotSpot.x * scale, shape.hotSpot.y * scale};
        art.AddSequence({{look, hotSpot}});
        for (uint32_t& pixel : look.pixels) pixel = TintColor(pixel, GreyLevel(200));
        art.AddSequence({{look, hotSpot}});
    }
    return art;
}

// The first points right, and the others follow against the clock. Each has its tip at the pointer.
AnimationArt ScrollArrows() {
    AnimationArt art;
    for (int direction = 0; direction < 8; ++direction) {
        const float angle = float(direction) * std::numbers::pi_v<float> / 4, dx = std::cos(angle),
                    dy = -std::sin(angle);
        const auto at = [&](float along, float across) {
            return MIDDLE +
                   CPoint{int(std::lround(along * dx - across * dy)), int(std::lround(along * dy + across * dx))};
        };
        std::vector<ArtFrame> frames;
        for (const float glow : {0.0f, 0.15f, 0.3f, 0.45f, 0.3f, 0.15f}) {
            Canvas canvas(SIDE, SIDE);
            canvas.Polygon({at(13, 0), at(1, 11), at(1, 4), at(-11, 4), at(-11, -4), at(1, -4), at(1, -11)},
                           Shaded(GOLD, glow));
            frames.push_back({canvas.Outline(INK), at(13, 0)});
        }
        art.AddSequence(frames);
    }
    return art;
}

}  // namespace

SAMPLE_TOPIC(Cursors) {
    sample.AddResource("cursors.bam", WriteBam(Shapes(1)));
    sample.AddResource("curs2x.bam", WriteBam(Shapes(2)));
    sample.AddResource("cursarw.bam", WriteBam(ScrollArrows()));
    // What a region shows over itself while Tab is held, with "Show Triggers On Tab" on: the pointer's own shape.
    sample.AddResource("cursicon.bam", WriteBam(Shapes(1)));
}
