// The lights of the village's shows: the glow that rises about the priest as she prays, with the chant she sings, the
// flare of the lamplighter's wand with the burst where it lands, and the two lanterns on the ring of old stones that
// the burst lights; and the inn's lamp, which only a script shows. The wand's effects and the draughts that go with
// them are in generator/items.cpp.
#include "generator/lamplight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "world/area/file/area_file.h"
#include "world/projectiles/projectile.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"
#include "writers/sound_writers.h"

namespace {

constexpr int GLOW_FRAMES = 16;
constexpr int GLOW_SIDE = 72;
constexpr int BURST_FRAMES = 12;
constexpr int BURST_SIDE = 96;
constexpr CSize LANTERN_SIZE = {16, 40};
constexpr uint32_t GOLDEN = Rgb(255, 214, 120);
constexpr uint32_t EMBER = Rgb(255, 150, 60);
constexpr uint32_t WHITE = Rgb(255, 250, 235);
constexpr uint32_t IRON = Rgb(70, 66, 62);
constexpr uint32_t GLASS = Rgb(96, 100, 110);

// A ring of light about the feet that swells and sinks again, drawn as light is: dark where nothing shines.
Image Halo(int frame) {
    Canvas picture(GLOW_SIDE, GLOW_SIDE);
    const int swell = frame < GLOW_FRAMES / 2 ? frame : GLOW_FRAMES - 1 - frame;
    const float radius = float(GLOW_SIDE) * (0.3f + 0.12f * float(swell) / float(GLOW_FRAMES / 2));
    picture.Fill([&](int x, int y) {
        const float dx = float(x - GLOW_SIDE / 2), dy = float(y - GLOW_SIDE / 2) * 2;
        const float off = std::abs(std::sqrt(dx * dx + dy * dy) - radius) / 6;
        const float light = std::clamp(1 - off * off, 0.0f, 1.0f);
        const auto level = [&](int channel) { return int(float(channel) * light); };
        return light > 0 ? Rgb(level(RedOf(GOLDEN)), level(GreenOf(GOLDEN)), level(BlueOf(GOLDEN))) : 0u;
    });
    return picture;
}

// Sparks flung out from the heart, dimming as they go.
Image Burst(int frame) {
    Canvas picture(BURST_SIDE, BURST_SIDE);
    const CPoint heart{BURST_SIDE / 2, BURST_SIDE / 2};
    const int reach = 6 + frame * (BURST_SIDE / 2 - 10) / BURST_FRAMES;
    const float left = 1.0f - float(frame) / float(BURST_FRAMES);
    const uint32_t spark = Rgb(255, int(160 + 90 * left), int(60 + 160 * left));
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * 3.14159265 / 6;
        const CPoint at = heart + CPoint{int(std::lround(std::cos(angle) * reach)),
                                         int(std::lround(std::sin(angle) * reach * 2 / 3))};
        const int size = left > 0.5f ? 3 : 2;
        picture.Ellipse(at, {size, size}, spark);
    }
    if (frame < BURST_FRAMES / 3) picture.Ellipse(heart, {10 - frame * 2, 7 - frame}, WHITE);
    return picture;
}

// The flare itself, a spark of gold with a white heart.
Image Flare(int radius) {
    Canvas picture(16, 16);
    picture.Ellipse({8, 8}, {radius, radius}, EMBER).Ellipse({8, 8}, {radius / 2, radius / 2}, WHITE);
    return picture;
}

// An iron lantern on its post: cold glass in the first sequence, a flame behind it in the second.
Image Lantern(bool lit, int frame) {
    Canvas picture(LANTERN_SIZE.cx, LANTERN_SIZE.cy);
    picture.Rect({7, 14, 9, 40}, IRON).Rect({3, 4, 13, 16}, IRON).Rect({4, 6, 12, 15}, GLASS);
    if (lit) {
        const int flicker = frame % 2;
        picture.Rect({4, 6, 12, 15}, EMBER).Ellipse({8, 11 - flicker}, {2, 3}, GOLDEN).Ellipse({8, 12}, {1, 1}, WHITE);
    }
    return picture;
}

CVEFVidCellBase CellOf(const char* animation, int height) {
    CVEFVidCellBase cell;
    cell.m_animation = animation;
    cell.m_firstSequence = 1;
    cell.m_frameRate = 15;
    cell.m_height = height;
    return cell;
}

// Bursts where it has flown to; fired at a point, it stays to play its picture out.
Bytes FlareProjectile() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 18;
    record.bam.animation = "LAMPFLR";
    record.bam.directionCount = 1;
    return WritePro(record);
}

// Stays where it is made, for as long as the effect that fires it says.
Bytes GlowProjectile() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.extendedFlags = CProjectile::EXTENDED_EXPLODES_AT_ONCE;
    record.bam.animation = "PRAYGLW";
    record.bam.directionCount = 1;
    return WritePro(record);
}

}  // namespace

void AddRingLanterns(AreaContents& village, CPoint ring) {
    for (const auto& [name, offset] : {std::pair{"Lantern1", CPoint{-44, -6}}, std::pair{"Lantern2", CPoint{44, -6}}}) {
        CAreaFileStaticObject& lantern = village.statics.emplace_back();
        lantern.name = name;
        lantern.position = CAreaPoint::From(ring + offset);
        lantern.image = "LANTERN";
        // Held cold until the wand's burst frees it.
        lantern.flags = CAreaFileStaticObject::FLAG_SHOWN | CAreaFileStaticObject::FLAG_FROZEN;
    }
}

void AddInnLamp(AreaContents& village, CPoint door) {
    CAreaFileStaticObject& lamp = village.statics.emplace_back();
    lamp.name = "InnLamp";
    lamp.position = CAreaPoint::From(door + CPoint{-30, -4});
    lamp.image = "LANTERN";
    // Not shown: EnableCorpseContainer shows it by its name, and it burns from then on.
    lamp.flags = 0;
}

SAMPLE_TOPIC(Lamplight) {
    AnimationArt halo;
    for (int frame = 0; frame < GLOW_FRAMES; ++frame)
        halo.frames.push_back({Halo(frame), {GLOW_SIDE / 2, GLOW_SIDE / 2}});
    sample.AddResource("prayglw.bam", WriteBam(halo));
    sample.AddResource("prayglow.pro", GlowProjectile());

    // Sung by a woman's voice or a man's: three notes rising, held.
    for (const auto& [name, low] : {std::pair{"cha_fp02.wav", 69}, std::pair{"cha_mp02.wav", 57}}) {
        Synthesizer chant{1, 1.6};
        for (double start = 0; const int step : {0, 4, 7})
            chant.Note(FLUTE, low + step, std::exchange(start, start + 0.4), 0.9, 0.16f);
        sample.AddResource(name, WriteWavc(chant.Take()));
    }

    AnimationArt flare;
    for (const int radius : {3, 4, 5, 4}) flare.frames.push_back({Flare(radius), {8, 8}});
    sample.AddResource("lampflr.bam", WriteBam(flare));
    sample.AddResource("lampflar.pro", FlareProjectile());

    AnimationArt burst;
    for (int frame = 0; frame < BURST_FRAMES; ++frame)
        burst.frames.push_back({Burst(frame), {BURST_SIDE / 2, BURST_SIDE / 2}});
    sample.AddResource("lampbst.bam", WriteBam(burst));
    sample.AddResource("lampbrst.vvc", WriteVvc(CellOf("LAMPBST", 24)));

    AnimationArt lantern;
    lantern.AddSequence({{Lantern(false, 0), {LANTERN_SIZE.cx / 2, LANTERN_SIZE.cy - 2}}});
    lantern.AddSequence({{Lantern(true, 0), {LANTERN_SIZE.cx / 2, LANTERN_SIZE.cy - 2}},
                         {Lantern(true, 1), {LANTERN_SIZE.cx / 2, LANTERN_SIZE.cy - 2}}});
    sample.AddResource("lantern.bam", WriteBam(lantern));
}
