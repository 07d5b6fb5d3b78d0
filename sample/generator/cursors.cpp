// The mouse pointer. Each shape is a sequence, followed by one for its pressed look.
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

ArtFrame Arrow(uint32_t color) {
    Canvas canvas(20, 28);
    canvas.Polygon({{2, 2}, {17, 16}, {11, 17}, {14, 24}, {11, 26}, {7, 18}, {2, 22}},
                   Brush::Gradient(2, Shaded(color, 0.5f), 26, Shaded(color, -0.2f)));
    return {canvas.Outline(Rgb(40, 26, 12)), {2, 2}};
}

}  // namespace

SAMPLE_TOPIC(Cursors) {
    AnimationArt shapes;
    shapes.AddSequence({Arrow(Rgb(236, 196, 104))});
    shapes.AddSequence({Arrow(Rgb(196, 140, 56))});
    sample.AddResource("cursors.bam", WriteBam(shapes));
}
