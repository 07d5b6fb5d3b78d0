// The pictures that the engine lays over a creature while it is caught in briars, stands in a pool of grease or
// under a shield globe, and the draughts in the conjurer's barrel that put each on their drinker for twenty seconds.
// Briars and grease put each other out: whichever came last holds its drinker.
#include <cmath>
#include <vector>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

// The texts are "covers.NAME" and "covers.NAME_about".
constexpr std::string_view TOPIC = "covers";

// The briars are laid on brightest over the figure, so they are lighter than anything they cover; the globe is seen
// through; the grease lies under the feet.
constexpr uint32_t THORN = Rgb(255, 40, 200);
constexpr uint32_t GREASE = Rgb(120, 0, 160);
constexpr uint32_t GLOBE = Rgb(0, 255, 255);
constexpr uint32_t GLOBE_RIM = Rgb(200, 255, 255);

constexpr int FRAMES = 4;
constexpr int32_t BUILT_IN_LOOK = 0;  // the engine's own picture, not an animation of the draught's
constexpr int32_t COVER_SECONDS = 20;

// Briars twined up from the feet to the waist, stirring from frame to frame.
std::vector<ArtFrame> Briars() {
    constexpr CSize SIZE{56, 64};
    std::vector<ArtFrame> frames;
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas picture(SIZE.cx, SIZE.cy);
        for (int stem = 0; stem < 5; ++stem) {
            const int foot = 8 + stem * 10;
            const int sway = (stem + frame) % 2 ? 4 : -4;
            picture.Line({foot, SIZE.cy - 2}, {foot + sway, SIZE.cy - 40}, 3, THORN)
                .Line({foot + sway, SIZE.cy - 40}, {foot - sway, SIZE.cy - 60}, 2, THORN);
        }
        frames.push_back({picture, {SIZE.cx / 2, SIZE.cy - 4}});
    }
    return frames;
}

// A flat pool about the feet, its gleam moving round.
std::vector<ArtFrame> Grease() {
    constexpr CSize SIZE{80, 36};
    std::vector<ArtFrame> frames;
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas picture(SIZE.cx, SIZE.cy);
        picture.Ellipse({SIZE.cx / 2, SIZE.cy / 2}, {38, 16}, GREASE)
            .Ellipse({22 + 12 * frame, SIZE.cy / 2 - 4}, {6, 2}, Shaded(GREASE, 0.4f));
        frames.push_back({picture, {SIZE.cx / 2, SIZE.cy / 2}});
    }
    return frames;
}

// The pool shrinking away, frame by frame.
std::vector<ArtFrame> Drying(std::vector<ArtFrame> frames) {
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        const Image& pool = frames[frame].image;
        const CSize smaller{pool.width * int(frames.size() - frame) / int(frames.size() + 1),
                            pool.height * int(frames.size() - frame) / int(frames.size() + 1)};
        frames[frame].image = pool.Resampled(pool.Bounds(), smaller);
        frames[frame].center = {smaller.cx / 2, smaller.cy / 2};
    }
    return frames;
}

// A round globe about the whole body, its rim brightening and dimming.
std::vector<ArtFrame> Globe() {
    constexpr CSize SIZE{84, 104};
    std::vector<ArtFrame> frames;
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas picture(SIZE.cx, SIZE.cy);
        picture.Ellipse({SIZE.cx / 2, SIZE.cy / 2}, {40, 50}, frame % 2 ? GLOBE_RIM : GLOBE)
            .Ellipse({SIZE.cx / 2, SIZE.cy / 2}, {36, 46}, GLOBE);
        frames.push_back({picture, {SIZE.cx / 2, SIZE.cy - 8}});
    }
    return frames;
}

void AddCover(Sample& sample, const char* name, std::vector<ArtFrame> frames) {
    AnimationArt art;
    art.AddSequence(std::move(frames));
    sample.AddResource(CString(name) + ".bam", WriteBam(art));
}

Item_effect_st Covered(Opcode opcode) { return EffectForAWhile(ON_SELF, opcode, 0, BUILT_IN_LOOK, COVER_SECONDS); }

}  // namespace

SAMPLE_TOPIC(Covers) {
    // The engine knows the pictures by these names.
    AddCover(sample, "spentaci", Briars());
    // The pool lies under a creature in its first sequence; the pools of a grease spell also spread, lie and dry up in
    // the three.
    AnimationArt greased;
    greased.AddSequence(Grease());
    greased.AddSequence(Grease());
    greased.AddSequence(Drying(Grease()));
    sample.AddResource("greased.bam", WriteBam(greased));
    AddCover(sample, "spshield", Globe());

    AddPotion(sample, TOPIC, "potbria", Flask(Rgb(90, 140, 60)).Line({12, 24}, {20, 16}, 2, THORN), 60,
              {Covered(OPCODE_ENTANGLE)});
    AddPotion(sample, TOPIC, "potgrse", Flask(GREASE).Ellipse({16, 22}, {5, 2}, Shaded(GREASE, 0.4f)), 60,
              {Covered(OPCODE_GREASE_POOL)});
    AddPotion(sample, TOPIC, "potshgl", Flask(GLOBE_RIM).Ellipse({16, 20}, {5, 5}, GLOBE), 90,
              {Covered(OPCODE_SHIELD_GLOBE)});
}
