// What the menus are made of: frames, buttons, a tick box, a slider's knob, a scroll bar and the line under a list's
// rows, in dark wood and brass.
#include <algorithm>

#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t INK = Rgb(14, 10, 8);
constexpr uint32_t PANEL = Rgb(41, 32, 25);
constexpr uint32_t WELL = Rgb(24, 20, 16);
constexpr uint32_t WOOD = Rgb(92, 58, 34);
constexpr uint32_t BRASS = Rgb(198, 158, 82);
constexpr uint32_t DULL_BRASS = Rgb(107, 85, 49);

// A button's frames, in order.
enum Look { PLAIN, PRESSED, CHOSEN, DISABLED };
constexpr Look LOOKS[] = {PLAIN, PRESSED, CHOSEN, DISABLED};

CRect Inset(CRect rect, int by) {
    rect.DeflateRect(by, by, by, by);
    return rect;
}

Canvas& Ring(Canvas& canvas, int inset, int thickness, uint32_t color) {
    return canvas.Bevel(Inset(canvas.Bounds(), inset), thickness, color, color);
}

std::vector<CPoint> Diamond(CPoint center, int radius) {
    return {center + CPoint{0, -radius}, center + CPoint{radius, 0}, center + CPoint{0, radius},
            center + CPoint{-radius, 0}};
}

// ---- Frames. The engine cuts each of these textures into corners, sides and a centre.

Canvas Box(int side, uint32_t fill, uint32_t border) {
    Canvas box(side, side, fill);
    Ring(box, 0, 1, INK);
    return Ring(box, 1, 1, border);
}

Canvas Panel() {
    constexpr int SIDE = 256;
    Canvas panel(SIDE, SIDE, PANEL);
    Ring(panel, 0, 8, INK);
    panel.Bevel(Inset(panel.Bounds(), 2), 2, BRASS, Shaded(BRASS, -0.3f));
    Ring(panel, 8, 1, DULL_BRASS);
    for (const int x : {9, SIDE - 9}) {
        for (const int y : {9, SIDE - 9}) panel.Polygon(Diamond({x, y}, 9), INK).Polygon(Diamond({x, y}, 6), BRASS);
    }
    return panel;
}

// A tooltip is lower than one of its corners, so the bottom pieces must let the top edge show through.
// The corners are squeezed to half their height, and their border is twice as thick to make up for it.
Canvas TooltipBox() {
    Canvas box(256, 256, WELL);
    Ring(box, 0, 2, BRASS).Rect({64, 1, 192, 255}, WELL).Rect({1, 2, 255, 254}, WELL);
    return box.Rect({0, 192, 256, 224}, 0);
}

// ---- Controls

Canvas Plate(CSize size, Look look) {
    const uint32_t face = look == CHOSEN ? Rgb(140, 86, 40) : look == DISABLED ? Rgb(52, 46, 42) : WOOD;
    const uint32_t rim = look == CHOSEN ? Shaded(BRASS, 0.4f) : look == DISABLED ? Rgb(88, 80, 68) : BRASS;
    const float slope = look == PRESSED ? -0.3f : 0.12f;

    Canvas plate(size.cx, size.cy);
    plate.RoundedRect(plate.Bounds(), 6, INK);
    plate.RoundedRect(Inset(plate.Bounds(), 1), 5, Brush::Gradient(0, rim, size.cy, Shaded(rim, -0.4f)));
    return plate.RoundedRect(Inset(plate.Bounds(), 3), 3,
                             Brush::Gradient(0, Shaded(face, slope), size.cy, Shaded(face, -0.25f - slope)));
}

Canvas TickBox(Look look) {
    Canvas box = Box(26, look == PRESSED ? WOOD : WELL, look == DISABLED ? DULL_BRASS : BRASS);
    if (look == CHOSEN) box.Line({7, 13}, {11, 18}, 3, BRASS).Line({11, 18}, {19, 7}, 3, Shaded(BRASS, 0.3f));
    return box;
}

Canvas Knob() {
    Canvas knob(14, 26);
    knob.RoundedRect(knob.Bounds(), 4, INK);
    return knob.RoundedRect(Inset(knob.Bounds(), 1), 3, Brush::Gradient(0, Shaded(BRASS, 0.4f), 26, DULL_BRASS));
}

Canvas ScrollArrow(bool up, Look look) {
    const int tip = up ? 6 : 14;
    const int base = up ? 13 : 7;
    return Plate({18, 20}, look).Polygon({{9, tip}, {14, base}, {4, base}}, BRASS);
}

std::vector<ArtFrame> InEveryLook(auto paint) {
    std::vector<ArtFrame> frames;
    for (const Look look : LOOKS) frames.push_back({paint(look), {}});
    return frames;
}

AnimationArt ScrollBar() {
    Canvas thumb(18, 14);
    thumb.RoundedRect({2, 0, 16, 14}, 3, Brush::Gradient(0, Shaded(BRASS, 0.3f), 14, DULL_BRASS));
    Canvas track(18, 58);
    track.Rect({6, 0, 12, 58}, INK).Rect({8, 0, 10, 58}, DULL_BRASS);

    AnimationArt bar;
    for (const Image& piece : {ScrollArrow(true, PLAIN), ScrollArrow(true, PRESSED), ScrollArrow(false, PLAIN),
                               ScrollArrow(false, PRESSED), thumb, track}) {
        bar.frames.push_back({piece, {}});
    }
    return bar;
}

// The line that a list draws under each of its rows where it asks for one: brass in the middle, fading to either
// end, as wide as the engine draws it.
Image Divider() {
    constexpr CSize SIZE{387, 12};
    Canvas divider(SIZE.cx, SIZE.cy);
    for (int x = 0; x < SIZE.cx; ++x) {
        const int fromEnd = std::min(x, SIZE.cx - 1 - x);
        const int alpha = std::min(255, fromEnd * 4);
        divider.Rect({x, 5, x + 1, 7}, Rgb(RedOf(BRASS), GreenOf(BRASS), BlueOf(BRASS), alpha));
    }
    return divider;
}

}  // namespace

SAMPLE_TOPIC(InterfaceArt) {
    const auto addFrame = [&](const char* name, const Image& image) {
        sample.AddResource(name, WritePvrz(image, CResPVR::FORMAT_DXT5));
    };
    addFrame("box1.pvrz", Box(64, WELL, DULL_BRASS));  // rectangle 0: behind a list or a field
    addFrame("box2.pvrz", Box(64, WOOD, DULL_BRASS));  // rectangle 1: a highlight
    addFrame("box5.pvrz", Panel());                    // rectangle 4: a window
    addFrame("box6.pvrz", TooltipBox());

    AnimationArt buttons;
    for (const CSize size : {CSize{260, 46}, CSize{160, 38}}) {
        buttons.AddSequence(InEveryLook([&](Look look) { return Plate(size, look); }));
    }
    sample.AddResource("button.bam", WriteBam(buttons));
    sample.AddResource("tickbox.bam", WriteBam({.frames = InEveryLook(TickBox)}));
    sample.AddResource("knob.bam", WriteBam({.frames = {{Knob(), {}}}}));
    sample.AddResource("scroll.bam", WriteBam(ScrollBar()));
    sample.AddResource("divider.png", EncodePng(Divider()));
}
