// What flies: the thief's arrows, with their shadow, the spark that the wand sends, the bolts of the wand of storms and
// the light that the brewer's wand calls down. Each projectile file is named in data/ids/projectl.ids by its number
// less one, and the items' abilities give that number.
#include <cmath>
#include <numbers>

#include "generator/sample.h"
#include "world/projectiles/projectile.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr int SIDE = 32;
constexpr int HEADINGS = 9;  // south to north by the west; the east side is these, mirrored
constexpr uint32_t WOOD = Rgb(140, 96, 52);
constexpr uint32_t STEEL = Rgb(196, 204, 214);
constexpr uint32_t LINEN = Rgb(230, 222, 200);
constexpr uint32_t SHADOW = Rgb(20, 16, 14);
constexpr uint32_t SPARK = Rgb(150, 210, 255);
constexpr uint32_t WHITE = Rgb(250, 250, 255);
constexpr uint32_t STORM = Rgb(250, 240, 120);

// Which way heading h points on the screen: 0 south, clockwise in sixteenths of a turn.
CPoint Along(int heading, double length) {
    const double angle = heading * std::numbers::pi / 8;
    return {static_cast<int>(std::lround(-std::sin(angle) * length)),
            static_cast<int>(std::lround(std::cos(angle) * length))};
}

AnimationArt ArrowArt(bool shadow) {
    AnimationArt art;
    const CPoint centre{SIDE / 2, SIDE / 2};
    for (int heading = 0; heading < HEADINGS; ++heading) {
        const CPoint tip = centre + Along(heading, 11);
        const CPoint nock = centre - Along(heading, 11);
        Canvas picture(SIDE, SIDE);
        if (shadow) {
            picture.Line(nock, tip, 2, SHADOW);
        } else {
            picture.Line(nock, tip, 1.5f, WOOD).Line(nock, centre - Along(heading, 7), 3, LINEN);
            picture.Ellipse(tip, {2, 2}, STEEL);
        }
        art.AddSequence({{picture, centre}});
    }
    return art;
}

AnimationArt SparkArt(uint32_t glow = SPARK, uint32_t heart = WHITE) {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    for (const int radius : {4, 5, 6, 5}) {
        Canvas picture(16, 16);
        picture.Ellipse({8, 8}, {radius, radius}, glow).Ellipse({8, 8}, {radius / 2, radius / 2}, heart);
        frames.push_back({picture, {8, 8}});
    }
    art.AddSequence(std::move(frames));
    return art;
}

// An animated projectile flying at `speed` pixels a tick, with a shadow when one is named.
Bytes AnimatedProjectile(uint16_t speed, const char* animation, const char* shadow, uint8_t directions) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = speed;
    record.bam.animation = animation;
    if (*shadow) {
        record.bam.bamFlags = CProjectileFileBAM::BAM_SHADOW;
        record.bam.secondAnimation = shadow;
    }
    record.bam.directionCount = directions;
    return WritePro(record);
}

// A column of light that comes down from the sky on whom it is aimed at, its pictures the columns that the engine's
// own strikes from the sky use. It arrives as it is fired and stands there while its sequence plays: a strike that
// flew would arrive on the one who uses it, whom it is aimed at, before it was ever drawn.
Bytes SkyLight(const char* animation) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 20;
    record.common.extendedFlags = CProjectile::EXTENDED_SKY_STRIKE | CProjectile::EXTENDED_EXPLODES_AT_ONCE;
    record.bam.animation = animation;
    record.bam.directionCount = 1;
    return WritePro(record);
}

}  // namespace

SAMPLE_TOPIC(Projectiles) {
    sample.AddResource("arrowpro.bam", WriteBam(ArrowArt(false)));
    sample.AddResource("arrowsha.bam", WriteBam(ArrowArt(true)));
    sample.AddResource("arrow.pro", AnimatedProjectile(24, "arrowpro", "arrowsha", HEADINGS));

    sample.AddResource("wandspk.bam", WriteBam(SparkArt()));
    sample.AddResource("wandbolt.pro", AnimatedProjectile(16, "wandspk", "", 1));

    // Each leap of the wand of storms' lightning: the engine's storm fires number 23 for every one.
    sample.AddResource("stormspk.bam", WriteBam(SparkArt(STORM, WHITE)));
    sample.AddResource("stormblt.pro", AnimatedProjectile(28, "stormspk", "", 1));

    sample.AddResource("brewlite.pro", SkyLight("spgenhla"));
}
