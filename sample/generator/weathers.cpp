// The weathers: four spells of nobody's book that the village's scripts may call down where they please, each an area
// projectile whose burst is one of the engine's own: hail that falls and shatters, grease that spreads and lingers, a
// glitter that sparkles on and off, and puffs of smoke that come and go. Their pieces are the engine's effect
// animations, whose files are made here: SPICESTM, GREASEH and SPHORPUF; the grease lies in GREASED, the pool of the
// covers (covers.cpp). The spells do no harm; the projectiles are rows 50 to 53 of data/ids/projectl.ids.
#include <cmath>
#include <numbers>

#include "generator/sample.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_area.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"
#include "writers/projectile_writers.h"

namespace {

// The texts are "weathers.NAME".
constexpr std::string_view TOPIC = "weathers";

constexpr uint16_t INSTANT = 1;  // the hit projectile that strikes at once
constexpr uint8_t AT_POINT = 4;
constexpr uint16_t SPREAD = 10;     // pixels a tick, as the burst runs out
constexpr uint16_t LINGERING = 90;  // ticks that what it leaves lies for
constexpr uint16_t SPELL_RANGE = 25;

// The kinds of burst, as the engine numbers them.
constexpr uint8_t ICE_STORM = 3;
constexpr uint8_t GREASE = 4;
constexpr uint8_t GLITTER = 7;
constexpr uint8_t SMOKE = 1;

struct Weather {
    const char* name;  // of the spell and of its projectile
    uint16_t row;      // of projectl.ids
    uint8_t burst;
    uint16_t range;     // pixels
    uint8_t color = 0;  // the row of the colour gradients that tints the pieces, where the burst tints them
};
constexpr uint8_t ICE_ROW = 71;  // a pale blue
constexpr Weather WEATHERS[] = {
    {"snhail", 50, ICE_STORM, 200},
    {"sngrease", 51, GREASE, 120},
    {"snglint", 52, GLITTER, 120},
    {"snpuff", 53, SMOKE, 120, ICE_ROW},
};

// Each of its colours is its own in the sample, so that a player, and a test, tells them apart from the ground.
constexpr uint32_t ICE = Rgb(150, 235, 255);
constexpr uint32_t ICE_CORE = Rgb(240, 252, 255);
constexpr uint32_t GREASE_DARK = Rgb(120, 0, 160);  // the covers' pool
constexpr uint32_t GREASE_SHEEN = Rgb(170, 60, 210);
constexpr uint32_t GLINT = Rgb(120, 255, 120);
constexpr uint32_t SMOKE_PUFF = Rgb(250, 160, 255);

// The three stages of an effect that comes and goes: appearing, lasting, fading. `paint` paints one frame, at its
// share of its stage.
template <typename Paint>
AnimationArt Stages(int side, int frames, Paint paint) {
    AnimationArt art;
    for (int stage = 0; stage < 3; ++stage) {
        std::vector<ArtFrame> sequence;
        for (int frame = 0; frame < frames; ++frame) {
            Canvas picture(side, side);
            paint(picture, stage, float(frame + 1) / float(frames));
            sequence.push_back({picture, {side / 2, side / 2}});
        }
        art.AddSequence(std::move(sequence));
    }
    return art;
}

// A stone of ice that grows as it forms, falls whole, and bursts into splinters on the ground.
AnimationArt Hailstone() {
    return Stages(16, 4, [](Canvas& picture, int stage, float share) {
        const int radius = stage == 0 ? 2 + int(share * 4) : 6;
        if (stage < 2) {
            picture.Ellipse({8, 8}, {radius, radius}, ICE).Ellipse({7, 7}, {radius / 2, radius / 2}, ICE_CORE);
            return;
        }
        for (int splinter = 0; splinter < 5; ++splinter) {
            const double angle = splinter * 2 * std::numbers::pi / 5;
            const int reach = 2 + int(share * 5);
            picture.Ellipse(
                {8 + int(std::lround(std::cos(angle) * reach)), 8 + int(std::lround(std::sin(angle) * reach))}, {1, 1},
                ICE);
        }
    });
}

// A splash of grease as it runs out over the ground.
AnimationArt GreaseSplash() {
    constexpr int SIDE = 20;
    AnimationArt art;
    std::vector<ArtFrame> sequence;
    for (int frame = 0; frame < 4; ++frame) {
        Canvas picture(SIDE, SIDE);
        const int radius = 4 + frame;
        picture.Ellipse({SIDE / 2, SIDE / 2}, {radius, radius * 2 / 3}, GREASE_DARK)
            .Ellipse({SIDE / 2 - 2, SIDE / 2 - 1}, {radius / 2, radius / 4}, GREASE_SHEEN);
        sequence.push_back({picture, {SIDE / 2, SIDE / 2}});
    }
    art.AddSequence(std::move(sequence));
    return art;
}

// A star of light that swells and dies; and a ball of smoke.
AnimationArt Sparks() {
    return Stages(24, 6, [](Canvas& picture, int stage, float share) {
        const int reach = 3 + int((stage == 2 ? 1 - share : share) * 8);
        picture.Line({12 - reach, 12}, {12 + reach, 12}, 2, GLINT).Line({12, 12 - reach}, {12, 12 + reach}, 2, GLINT);
        picture.Ellipse({12, 12}, {3, 3}, SMOKE_PUFF);
    });
}

Bytes Projectile(const Weather& weather) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = SPREAD;
    record.bam.directionCount = 1;
    record.area.hitProjectile = INSTANT;
    record.area.explosionRange = weather.range;
    record.area.triggerRange = weather.range;
    record.area.repetitions = 1;
    record.area.delay = LINGERING;
    record.area.explosionType = weather.burst;
    record.area.explosionColor = weather.color;
    return WritePro(record);
}

Bytes Spell(Sample& sample, const Weather& weather) {
    const SpellAbilityPlan call{{.location = Spell_ability_st::LOCATION_SPELL,
                                 .targetType = AT_POINT,
                                 .range = SPELL_RANGE,
                                 .minCasterLevel = 1,
                                 .castingSpeed = 1,
                                 .projectile = uint16_t(weather.row + 1)},
                                {}};
    const CString name = CString(TOPIC) + "." + CString(weather.name);
    return WriteSpell({.name = sample.StrRef(name), .type = SpellHeader::TYPE_INNATE, .level = 1}, {call});
}

}  // namespace

SAMPLE_TOPIC(Weathers) {
    sample.AddResource("spicestm.bam", WriteBam(Hailstone()));
    sample.AddResource("greaseh.bam", WriteBam(GreaseSplash()));
    sample.AddResource("sphorpuf.bam", WriteBam(Sparks()));
    for (const Weather& weather : WEATHERS) {
        sample.AddResource(CString(weather.name) + ".pro", Projectile(weather));
        sample.AddResource(CString(weather.name) + ".spl", Spell(sample, weather));
    }
}
