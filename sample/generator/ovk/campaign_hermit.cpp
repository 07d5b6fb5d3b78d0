// The hermit, who teaches the protagonist a thief's ways as soon as he comes near (ovk/data/scripts/hermit.baf): the
// lesson changes his class, leaves a glow about him that follows him for a while, and a puff of smoke at the well.
#include <algorithm>
#include <cmath>

#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/sample.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/image_writers.h"

namespace {

constexpr int OVERRIDE_SCRIPT = 0;
constexpr int PULSE = 16;  // frames of one swelling

// The object plays its file once, so each file is as long as its animation lives.

// Smoke: rings that swell and shrink again, light at their heart.
Bytes Rings(uint32_t rim, uint32_t heart, int side, int frames) {
    AnimationArt art;
    std::vector<ArtFrame> sequence;
    for (int i = 0; i < frames; ++i) {
        const int swell = i % PULSE < PULSE / 2 ? i % PULSE : PULSE - 1 - i % PULSE;
        const int r = side / 3 + side / 6 * swell * 2 / PULSE;
        Canvas picture(side, side);
        picture.Ellipse({side / 2, side / 2}, {r, r * 3 / 4}, rim)
            .Ellipse({side / 2, side / 2}, {r / 2, r * 3 / 8}, heart);
        sequence.push_back({picture, {side / 2, side / 2}});
    }
    art.AddSequence(sequence);
    return WriteBam(art);
}

// A light that breathes. It is drawn as the engine draws a glow, by brightness: the dark about it lets the ground show
// through, and its heart hides what lies beneath.
Bytes Glow(uint32_t color, int side, int frames) {
    AnimationArt art;
    std::vector<ArtFrame> sequence;
    for (int i = 0; i < frames; ++i) {
        const int swell = i % PULSE < PULSE / 2 ? i % PULSE : PULSE - 1 - i % PULSE;
        const float radius = float(side) * (0.35f + 0.15f * float(swell) * 2 / PULSE);
        Canvas picture(side, side);
        picture.Fill([&](int x, int y) {
            const float dx = float(x - side / 2), dy = float(y - side / 2) * 4 / 3;
            const float light = std::clamp(1.5f * (1 - (dx * dx + dy * dy) / (radius * radius)), 0.0f, 1.0f);
            const auto level = [&](int channel) { return int(float(channel) * light); };
            return light > 0 ? Rgb(level(RedOf(color)), level(GreenOf(color)), level(BlueOf(color))) : 0u;
        });
        sequence.push_back({picture, {side / 2, side / 2}});
    }
    art.AddSequence(sequence);
    return WriteBam(art);
}

CreatureFilePlan Hermit(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.hermit");
    plan.hitPoints = plan.maxHitPoints = 12;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_STEEL, DYE_LINEN, DYE_LINEN, DYE_FAIR_SKIN, DYE_BROWN, DYE_LINEN, DYE_WHITE};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.gender = plan.sex = MALE;
    plan.scriptName = "HERMIT";
    plan.scripts[OVERRIDE_SCRIPT] = "hermit";
    return plan;
}

}  // namespace

GAME_TOPIC(ovk, Hermit) {
    sample.AddResource("hermit.cre", WriteCreature(Hermit(sample)));
    sample.AddResource("HERMGLOW.bam", Glow(Rgb(255, 236, 150), 120, 10 * PULSE));
    sample.AddResource("HERMPUFF.bam", Rings(Rgb(150, 150, 160), Rgb(220, 220, 226), 96, 4 * PULSE));
}
