// The wisps over the start area's grass, south-east of where the protagonist wakes: three pale lights that hang in the
// air, each drawn the brighter the lighter its colour, so that their dark parts let the grass through. The bright
// one and the dim one beside it are of one group, which fades by the bright one's range of light: beside it the dim
// one is only a breath over the grass, and its frames follow the bright one's. The third, as dim, fades by its own
// light alone, which is all the same grey, and so shows whole. They go out while one of the party stands under them.
#include "generator/ovk/campaign_wisps.h"

#include "generator/art/places.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/objects/trigger_region.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

using Record = CAreaFileStaticObject;

constexpr int RADIUS = 12;
constexpr uint32_t CORE = Rgb(250, 250, 246);
constexpr uint32_t RIM = Rgb(40, 40, 44);
constexpr uint32_t PALE = Rgb(110, 110, 110);

// Where they hang, and their group's key.
constexpr CPoint BRIGHT_AT{850, 630}, DIM_AT{900, 630}, LONE_AT{950, 630};
constexpr uint16_t GROUP = 7;
// The grass under them, where whoever of the party stands puts them out (data/scripts/wisps.baf).
constexpr CPoint UNDER{900, 660};
constexpr CSize UNDER_REACH{90, 40};

// Still and whole from the first frame, and they would try to start only once in minutes, so that they draw no lots.
constexpr uint8_t SELDOM = 255;  // seconds
constexpr uint32_t HANGING =
    Record::FLAG_SHOWN | Record::FLAG_FROZEN | Record::FLAG_FIRST_FRAME | Record::FLAG_BACKGROUND;

Image Wisp(uint32_t core, uint32_t rim) {
    Canvas picture(2 * RADIUS + 1, 2 * RADIUS + 1);
    picture.Ellipse({RADIUS, RADIUS}, {RADIUS, RADIUS}, rim);
    picture.Ellipse({RADIUS, RADIUS}, {RADIUS - 4, RADIUS - 4}, core);
    return picture;
}

Bytes WispAnimation(uint32_t core, uint32_t rim) {
    AnimationArt art;
    art.frames.push_back({Wisp(core, rim), {RADIUS, RADIUS}});
    return WriteBam(art);
}

void AddWisp(AreaContents& start, const char* name, CPoint at, const char* image, uint32_t flags) {
    Record& wisp = start.statics.emplace_back();
    wisp.name = name;
    wisp.position = CAreaPoint::From(at);
    wisp.image = image;
    wisp.flags = HANGING | flags;
    wisp.startFrameRange = GROUP;
    wisp.skipSeconds = SELDOM;
}

}  // namespace

void AddWisps(AreaContents& start) {
    // In the campaign the palette's flag makes a contributor of the group's light, the mirror's a member; the first
    // leads the group's frames, and the second follows them.
    AddWisp(start, "WispBright", BRIGHT_AT, "WISPBRT", Record::FLAG_OWN_PALETTE | Record::FLAG_ESSENTIAL);
    AddWisp(start, "WispDim", DIM_AT, "WISPDIM", Record::FLAG_MIRRORED | Record::FLAG_MOVIE);
    AddWisp(start, "WispLone", LONE_AT, "WISPDIM", 0);

    const Outline outline = {UNDER + CPoint{-UNDER_REACH.cx, 0}, UNDER + CPoint{0, -UNDER_REACH.cy},
                             UNDER + CPoint{UNDER_REACH.cx, 0}, UNDER + CPoint{0, UNDER_REACH.cy}};
    CAreaFileTriggerObject& grass = start.regions.emplace_back(STriggerObjectWrapper{{}, outline}).record;
    grass.name = "WispGrass";
    grass.type = CAreaFileTriggerObject::PROXIMITY;
    grass.bounds = {CAreaPoint::From(UNDER - CPoint{UNDER_REACH.cx, UNDER_REACH.cy}),
                    CAreaPoint::From(UNDER + CPoint{UNDER_REACH.cx, UNDER_REACH.cy})};
    grass.script = "wisps";
}

GAME_TOPIC(ovk, Wisps) {
    sample.AddResource("wispbrt.bam", WispAnimation(CORE, RIM));
    sample.AddResource("wispdim.bam", WispAnimation(PALE, PALE));
}
