// The mage's magic missile: a glowing bolt that swings as it flies. The volley itself is built into the engine, and
// sends its missiles as projectile 37 (row 36 of data/ids/projectl.ids).
#include "generator/sample.h"
#include "world/projectiles/projectile.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint32_t GLOW = Rgb(170, 120, 255);
constexpr uint32_t CORE = Rgb(245, 235, 255);

AnimationArt MissileArt() {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    for (const int radius : {5, 6, 7, 6}) {
        Canvas picture(20, 20);
        picture.Ellipse({10, 10}, {radius, radius}, GLOW).Ellipse({10, 10}, {radius / 2, radius / 2}, CORE);
        frames.push_back({picture, {10, 10}});
    }
    art.AddSequence(std::move(frames));
    return art;
}

Bytes WobblingMissile() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 18;
    record.common.extendedFlags = CProjectile::EXTENDED_MISSILE;
    record.common.wobbleModeMin = 4;  // swinging round the straight path
    record.common.wobbleModeMax = 5;
    record.common.wobbleStepMin = 20;
    record.common.wobbleStepMax = 40;
    record.common.amplitudeMin = 6;
    record.common.amplitudeMax = 12;
    record.bam.animation = "magmiss";
    record.bam.directionCount = 1;
    return WritePro(record);
}

}  // namespace

SAMPLE_TOPIC(Missiles) {
    sample.AddResource("magmiss.bam", WriteBam(MissileArt()));
    sample.AddResource("magmiss.pro", WobblingMissile());
}
