// The draught of the litany in the conjurer's barrel: for five minutes its drinker prays without ceasing, and every
// five seconds each of his friends within reach of his voice is blessed, a point the better at the blows he lands and
// the harm he does, and each of his foes cursed, a point the worse at them and at his saving throws. And the draught
// of the searching eye: for a minute, every five seconds, whoever of an evil heart stands before its drinker glows
// violet, and the first time the eye finds him an eye of violet opens over his head (the picture SP16DEVL).
#include <algorithm>

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

// The texts are "litany.NAME" and "litany.NAME_about".
constexpr std::string_view TOPIC = "litany";

using Effect = CGameEffectBase;

constexpr uint32_t CANDLE = Rgb(250, 226, 150);
constexpr uint32_t WAX = Rgb(236, 232, 214);

constexpr int32_t BLESSED_BY = 1;
constexpr int32_t PRAYING_SECONDS = 300;
constexpr uint32_t VIOLET = Rgb(170, 20, 170);
constexpr int32_t SEARCHING_SECONDS = 60;

// The eye that opens over whoever it finds: it widens, stares and closes, some way above his feet. It is drawn as a
// glow, whose darkest colour lets the ground through and whose brightest covers it: the pupil is the ground, the
// white of the eye hides it, and the violet lies over it like tinted glass.
constexpr uint32_t EYE_VIOLET = Rgb(220, 60, 250);
constexpr uint32_t EYE_WHITE = Rgb(250, 245, 255);
constexpr uint32_t EYE_PUPIL = Rgb(6, 2, 8);  // not black, which a glow does not count
constexpr int EYE_WIDTH = 36, EYE_HEIGHT = 20;
constexpr int EYE_ABOVE_FEET = 96;                // pixels, to its middle
constexpr int EYE_OPENING = 6, EYE_STARING = 18;  // frames

void AddSearchingEye(Sample& sample) {
    const auto eye = [](int open) {
        Canvas picture(EYE_WIDTH, EYE_HEIGHT);
        const CPoint middle{EYE_WIDTH / 2, EYE_HEIGHT / 2};
        picture.Ellipse(middle, {EYE_WIDTH / 2 - 1, std::max(1, (EYE_HEIGHT / 2 - 1) * open / EYE_OPENING)},
                        EYE_VIOLET);
        if (open > 1) {
            picture.Ellipse(middle, {EYE_WIDTH / 2 - 5, (EYE_HEIGHT / 2 - 3) * open / EYE_OPENING}, EYE_WHITE)
                .Ellipse(middle, {5, std::min(5, open)}, EYE_VIOLET)
                .Ellipse(middle, {2, std::min(2, open)}, EYE_PUPIL);
        }
        return ArtFrame{picture, {EYE_WIDTH / 2, EYE_HEIGHT / 2 + EYE_ABOVE_FEET}};
    };
    std::vector<ArtFrame> frames;
    for (int open = 1; open <= EYE_OPENING; ++open) frames.push_back(eye(open));
    for (int i = 0; i < EYE_STARING; ++i) frames.push_back(eye(EYE_OPENING));
    for (int open = EYE_OPENING; open >= 1; --open) frames.push_back(eye(open));
    AnimationArt art;
    art.AddSequence(std::move(frames));
    sample.AddResource("SP16DEVL.bam", WriteBam(art));
}

}  // namespace

SAMPLE_TOPIC(Litany) {
    AddPotion(sample, TOPIC, "potlitn", Flask(CANDLE).Rect({15, 14, 17, 24}, WAX).Ellipse({16, 12}, {1, 2}, CANDLE),
              120,
              {{.opcode = OPCODE_PRAYER,
                .targetType = ON_SELF,
                .param1 = BLESSED_BY,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = PRAYING_SECONDS}});
    AddPotion(sample, TOPIC, "potdevl", Flask(VIOLET).Ellipse({16, 19}, {4, 3}, WAX).Ellipse({16, 19}, {2, 2}, VIOLET),
              90,
              {{.opcode = OPCODE_DETECT_EVIL,
                .targetType = ON_SELF,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = SEARCHING_SECONDS}});
    AddSearchingEye(sample);
}
