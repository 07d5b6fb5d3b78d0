// The shattering burst: an area projectile, row 41 of data/ids/projectl.ids, that lands where it is cast and there,
// after a breath, bursts three times, two seconds apart, at its caster's foes. Each burst throws shards of stone about
// (the chunks that every burst of stone throws, SPCHUNKS, with their shadow), leaves flames that run out over the
// ground and one that burns on at its heart, and sends a wand's spark from the caster after it. As it is made, its
// caster calls out its words.
#include <cmath>
#include <numbers>

#include "generator/sample.h"
#include "world/projectiles/projectile_area.h"
#include "world/visuals/fireball.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint16_t INSTANT = 1;           // the hit projectile that strikes at once
constexpr uint16_t WAND_SPARK = 2;        // the row of the spark that follows each burst
constexpr uint16_t STONE_CHUNKS = 0x100;  // the animation of the chunks
constexpr int32_t RANGE = 90;             // pixels
constexpr uint16_t BREATH = 30;           // ticks: before the first burst, and between two
constexpr uint8_t BURSTS = 3;

// The flames are of a violet that nothing else of the sample shows, so that a player, and a test, tells them apart.
constexpr uint32_t VIOLET = Rgb(230, 40, 250);
constexpr uint32_t PALE = Rgb(250, 200, 255);
constexpr uint32_t STONE = Rgb(150, 140, 125);
constexpr uint32_t DARK_STONE = Rgb(95, 88, 80);
constexpr uint32_t SHADE = Rgb(10, 10, 10, 110);

AnimationArt Ball(uint32_t outer, uint32_t inner, int side, int frames) {
    AnimationArt art;
    std::vector<ArtFrame> sequence;
    for (int frame = 0; frame < frames; ++frame) {
        const int r = side / 3 + frame % 3;
        Canvas picture(side, side);
        picture.Ellipse({side / 2, side / 2}, {r, r * 3 / 4}, outer)
            .Ellipse({side / 2, side / 2}, {r / 2, r / 3}, inner);
        sequence.push_back({picture, {side / 2, side / 2}});
    }
    art.AddSequence(std::move(sequence));
    return art;
}

// Four shapes of a shard, each turning over as it flies.
AnimationArt Chunks() {
    AnimationArt art;
    for (int shape = 0; shape < 4; ++shape) {
        std::vector<ArtFrame> sequence;
        for (int frame = 0; frame < 6; ++frame) {
            Canvas picture(16, 16);
            const double angle = frame * std::numbers::pi / 3 + shape;
            const CPoint tip{8 + int(std::lround(5 * std::cos(angle))), 8 + int(std::lround(5 * std::sin(angle)))};
            picture.Line({16 - tip.x, 16 - tip.y}, tip, 3 + shape % 2, STONE).Ellipse(tip, {1, 1}, DARK_STONE);
            sequence.push_back({picture, {8, 8}});
        }
        art.AddSequence(std::move(sequence));
    }
    return art;
}

AnimationArt Shadow() {
    AnimationArt art;
    Canvas picture(12, 8);
    picture.Ellipse({6, 4}, {5, 3}, SHADE);
    art.AddSequence({{picture, {6, 4}}});
    return art;
}

Bytes ShatteringBurst(Sample& sample) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = 20;
    record.common.flags = CProjectile::FLAG_CAST_HEIGHT;
    record.common.extendedFlags = CProjectile::EXTENDED_LAUNCH_TEXT;
    record.common.launchText = sample.StrRef("wo4.shattering_words");
    record.bam.animation = "SHARDPRO";
    record.bam.directionCount = 1;
    record.area.areaFlags = CProjectileArea::AREA_BY_ALLEGIANCE | CProjectileArea::AREA_DELAYED_FIRST_PASS |
                            CProjectileArea::AREA_FRAGMENTS | CProjectileArea::AREA_LAUNCHES_ON_EXPLOSION |
                            CProjectileArea::AREA_NO_PROBE_PASSES;
    record.area.hitProjectile = INSTANT;
    record.area.explosionRange = RANGE;
    record.area.triggerRange = RANGE;
    record.area.delay = BREATH;
    record.area.repetitions = BURSTS;
    record.area.fragmentAnimation = STONE_CHUNKS;
    record.area.explosionProjectile = WAND_SPARK;
    record.area.explosionType = CGameFireball3d::KIND_CUSTOM;
    record.area.explosionAnimation = "SHARDEX";
    record.area.pieceAnimation = "SHARDPC";
    record.area.centreAnimation = "SHARDCT";
    return WritePro(record);
}

}  // namespace

SAMPLE_TOPIC(Shards) {
    sample.AddResource("shardpro.bam", WriteBam(Ball(STONE, PALE, 20, 4)));
    sample.AddResource("shardex.bam", WriteBam(Ball(PALE, VIOLET, 64, 10)));
    sample.AddResource("shardpc.bam", WriteBam(Ball(VIOLET, PALE, 24, 8)));
    sample.AddResource("shardct.bam", WriteBam(Ball(VIOLET, PALE, 40, 8)));
    sample.AddResource("spchunks.bam", WriteBam(Chunks()));
    sample.AddResource("spshadow.bam", WriteBam(Shadow()));
    sample.AddResource("shards.pro", ShatteringBurst(sample));
}
