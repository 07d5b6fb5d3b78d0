// What lingers where it lands: the burst of the mage's area spell, a lasting cloud, and the hidden floor trap of the
// cellar, with the pictures of the first two. Each projectile file is named in data/ids/projectl.ids by its number
// less one: the burst is 4, the cloud 5 and the floor trap 6.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "generator/area_projectiles.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/projectiles/projectile_area.h"
#include "world/visuals/fireball.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint16_t INSTANT = 1;  // the hit projectile that strikes at once
constexpr uint32_t EMBER = Rgb(255, 150, 40);
constexpr uint32_t FLAME = Rgb(255, 220, 120);

// A glowing ball that flies to the point.
AnimationArt EmberArt() {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    for (const int radius : {5, 6, 7, 6}) {
        Canvas picture(20, 20);
        picture.Ellipse({10, 10}, {radius, radius}, EMBER).Ellipse({10, 10}, {radius / 2, radius / 2}, FLAME);
        frames.push_back({picture, {10, 10}});
    }
    art.AddSequence(std::move(frames));
    return art;
}

// The frames of a picture that lies on the ground about its centre, flattened as the ground is seen: as wide as the
// circle of `radius` and `margin` more, three quarters as high. `draw` paints each frame onto a clear canvas.
AnimationArt OnTheGround(int radius, int margin, int count, const auto& draw) {
    AnimationArt art;
    std::vector<ArtFrame> frames;
    const int width = 2 * radius + margin;
    const int height = width * 3 / 4;
    const CPoint centre{width / 2, height / 2};
    for (int frame = 0; frame < count; ++frame) {
        Canvas picture(width, height);
        draw(picture, centre, frame);
        frames.push_back({picture, centre});
    }
    art.AddSequence(std::move(frames));
    return art;
}

// Fire that spreads over the ground from the point: white at the heart, orange and red toward its ragged edge,
// burning down to smoke in its last frames.
AnimationArt BurstArt(int radius) {
    constexpr int FRAMES = 10;
    constexpr int TONGUES = 16;
    AnimationArt art = OnTheGround(radius, 24, FRAMES, [radius](Canvas& picture, CPoint centre, int frame) {
        const float spread = std::min(1.0f, float(frame + 2) / (FRAMES - 2));
        const float heat = 1.0f - float(frame) / FRAMES;
        const int rx = std::max(3, int(float(radius) * spread));
        const int ry = rx * 3 / 4;
        const auto fire = [=](int x, int y) {
            const float dx = float(x - centre.x) / float(rx);
            const float dy = float(y - centre.y) / float(ry);
            const float out = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float flicker = Noise(x, y, 9, uint32_t(frame));
            const float glow = std::clamp((1.0f - out) * heat * 1.6f + flicker * 0.3f, 0.0f, 1.0f);
            const int alpha = int(255 * std::clamp(heat + 0.4f - out * 0.3f, 0.55f, 1.0f));
            return Rgb(int(200 + 55 * glow), int(50 + 190 * glow), int(10 + 170 * glow * glow), alpha);
        };
        for (int tongue = 0; tongue < TONGUES; ++tongue) {
            const double angle = tongue * 2 * std::numbers::pi / TONGUES + frame * 0.15;
            const float reach = 0.85f + 0.25f * Noise(tongue * 7, frame * 5, 3);
            const CPoint tip{centre.x + int(std::lround(std::cos(angle) * rx * reach)),
                             centre.y + int(std::lround(std::sin(angle) * ry * reach))};
            picture.Ellipse(tip, {rx / 5 + 2, ry / 5 + 2}, fire);
        }
        picture.Ellipse(centre, {rx, ry}, fire);
    });
    art.runs = false;
    return art;
}

// Slow, drifting puffs of a sickly green-grey, a little different in every frame.
AnimationArt FogArt(int radius) {
    constexpr int FRAMES = 8;
    constexpr int PUFFS = 9;
    return OnTheGround(radius, 40, FRAMES, [radius](Canvas& picture, CPoint centre, int frame) {
        for (int puff = 0; puff < PUFFS; ++puff) {
            const double angle = puff * 2 * std::numbers::pi / PUFFS + frame * std::numbers::pi / 16;
            const int reach = puff == 0 ? 0 : radius * 2 / 3;
            const CPoint at{centre.x + int(std::lround(std::cos(angle) * reach)),
                            centre.y + int(std::lround(std::sin(angle) * reach * 3 / 4))};
            const int size = radius / 2 + (puff + frame) % 3 * 4;
            picture.Ellipse(at, {size, size * 3 / 4}, Rgb(130 + puff * 4, 160, 110, 120));
        }
    });
}

CProjectileBAMFileFormat AreaKind(uint16_t speed, const char* animation) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = speed;
    record.bam.animation = animation;
    record.bam.directionCount = 1;
    record.area.hitProjectile = INSTANT;
    record.area.explosionType = CProjectileArea::NO_EXPLOSION;
    return record;
}

// One pass at the point, whoever stands there, friend or foe; its picture is the fireball's splash.
Bytes Burst() {
    CProjectileBAMFileFormat record = AreaKind(18, "BURSTPRO");
    record.common.flags = CProjectile::FLAG_CAST_HEIGHT;
    record.area.explosionRange = 150;
    record.area.triggerRange = 150;
    record.area.repetitions = 1;
    record.area.explosionType = CGameFireball3d::KIND_CUSTOM;
    record.area.explosionAnimation = "BURSTEX";
    return WritePro(record);
}

// Lies where it lands, seen, and strikes all within it every two seconds, eight times.
Bytes FogCloud() {
    CProjectileBAMFileFormat record = AreaKind(12, "FOGCLOUD");
    record.area.areaFlags = CProjectileArea::AREA_SHOWN_WHILE_WAITING;
    record.area.explosionRange = 120;
    record.area.triggerRange = 120;
    record.area.delay = 30;
    record.area.repetitions = 8;
    return WritePro(record);
}

// A strip of floor under everything, unseen, that strikes whoever stands on it when its countdown runs out, and
// waits for the next; it lasts in the area's file.
Bytes FloorTrap() {
    CProjectileBAMFileFormat record = AreaKind(20, "");
    record.common.flags = CProjectile::FLAG_LIST_FLIGHT | CProjectile::FLAG_LIST_BACK;
    record.common.extendedFlags = CProjectileArea::EXTENDED_RECTANGLE;
    record.area.areaFlags = CProjectileArea::AREA_NEEDS_TARGETS | CProjectileArea::AREA_NO_PROBE_PASSES |
                            CProjectileArea::AREA_DELAYED_FIRST_PASS;
    record.area.explosionRange = 30;  // across
    record.area.triggerRange = 14;    // along
    record.area.delay = 20;
    record.area.repetitions = 3;
    return WritePro(record);
}

}  // namespace

SProjectileWrapper CellarFloorTrap(CPoint at) {
    SProjectileWrapper trap;
    trap.record.projectile = "FLOORTRP";
    trap.record.missile = FLOOR_TRAP;
    trap.record.repetitions = 3;
    trap.record.position = CAreaPoint::From(at);
    trap.record.casterPortrait = 0xFF;  // laid by nobody of the party
    // Spikes, a die of four.
    CGameEffectBase spikes;
    spikes.m_opcode = OPCODE_DAMAGE;
    spikes.m_targetType = CGameEffect::TARGET_BY_PROJECTILE;
    spikes.m_timing = CGameEffect::EFFECTTYPE_PERMANENT;
    spikes.m_param2 = static_cast<int32_t>(CGameEffectDamage::TYPE_PIERCING);
    spikes.m_diceCount = 1;
    spikes.m_diceSize = 4;
    spikes.m_projectileType = FLOOR_TRAP - 1;
    trap.effects = EncodeFields(spikes);
    trap.record.effectsSize = static_cast<uint16_t>(trap.effects.size());
    return trap;
}

SAMPLE_TOPIC(AreaProjectiles) {
    sample.AddResource("burstpro.bam", WriteBam(EmberArt()));
    sample.AddResource("burstex.bam", WriteBam(BurstArt(150)));
    sample.AddResource("burst.pro", Burst());
    sample.AddResource("fogcloud.bam", WriteBam(FogArt(120)));
    sample.AddResource("fogcloud.pro", FogCloud());
    sample.AddResource("floortrp.pro", FloorTrap());
}
