// What the play tests of lasting effects call up through the console, as a game's scripts would:
// - the lingering glow (SE3GLOW): a composite effect that rings a bell as it starts and keeps two cells going until
//   time passes it by: a ring of violet light that rings again as it appears, and beneath it a spot of light on the
//   ground;
// - the burst of violet stars (SE3BRST): a spell that throws pictures of stars (SE3STAR) out from its caster, as a
//   handful of sprays, by chance;
// - the scattered blaze (SE3BLAZ): a spell whose blast (SE3BLAZE, a row of data/ids/projectl.ids) runs out slowly from
//   where its caster stands, ringing the bell as it bursts, and strews the shattering burst's violet flames about at
//   random as it goes. While it runs the party may not rest;
// - the fan of flame (SE3CONE): a spell whose blast (SE3CONE, the next row of projectl.ids) runs out from its caster
//   towards whom it is cast at, a quarter of a turn wide, and leaves the same flames only there;
// - the dusk (SE3DUSK): a spell that for a few seconds tints its caster's whole figure the blue of dusk, and lights his
//   first colour a little besides.
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_area.h"
#include "world/visuals/fireball.h"
#include "world/visuals/visual_effect.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"
#include "writers/projectile_writers.h"

namespace {

using Cell = CVEFVidCellBase;

// A violet that nothing else in the village shows.
constexpr uint32_t VIOLET = Rgb(190, 60, 250);
constexpr uint32_t PALE_VIOLET = Rgb(230, 170, 255);

constexpr int RING_FRAMES = 8;
constexpr int RING_SIDE = 56;
constexpr const char* BELL = "TBELL";  // the bell that the village already rings

constexpr uint16_t BLAZE = 55;         // its row of projectl.ids, plus one
constexpr uint16_t INSTANT = 1;        // the hit projectile that strikes at once
constexpr uint16_t BLAZE_RANGE = 150;  // pixels
constexpr uint16_t BLAZE_SPEED = 3;    // pixels a tick, at which the blast runs out
constexpr uint16_t FAN = 56;           // its row of projectl.ids, plus one
constexpr uint16_t FAN_WIDTH = 90;     // degrees
constexpr uint16_t BLAZE_SPACING = 2;  // of sixteen pixels, between the pieces of a blast
constexpr uint16_t FAN_SPACING = 1;

constexpr int32_t DUSK_SECONDS = 4;
constexpr int32_t WHOLE_FIGURE = 255;  // of the colour ranges
constexpr int32_t FIRST_RANGE = 0;

// A colour of the colour effects keeps its red, green and blue in the three upper bytes.
constexpr int32_t EffectColour(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<int32_t>(blue << 24 | green << 16 | red << 8);
}

constexpr int32_t BURST = 1;       // of the sparkle kinds
constexpr int32_t STAR_COUNT = 8;  // pictures to each spray

// The ring swells and shrinks a little, over and over.
Image Ring(int frame) {
    Canvas picture(RING_SIDE, RING_SIDE);
    const int swell = frame < RING_FRAMES / 2 ? frame : RING_FRAMES - frame;
    const int outer = RING_SIDE / 2 - 6 + swell;
    picture.Ellipse({RING_SIDE / 2, RING_SIDE / 2}, {outer, outer * 2 / 3}, VIOLET);
    picture.Ellipse({RING_SIDE / 2, RING_SIDE / 2}, {outer - 5, (outer - 5) * 2 / 3}, 0u);
    return picture;
}

// A dim round patch for the spot of light's own picture.
Image Spot() {
    Canvas picture(24, 16);
    picture.Ellipse({12, 8}, {10, 6}, Rgb(40, 20, 60));
    return picture;
}

void AddGlow(Sample& sample) {
    AnimationArt ring;
    for (int frame = 0; frame < RING_FRAMES; ++frame)
        ring.frames.push_back({Ring(frame), {RING_SIDE / 2, RING_SIDE / 2}});
    sample.AddResource("se3ring.bam", WriteBam(ring));
    sample.AddResource("se3spot.bam", WriteBam({.frames = {{Spot(), {12, 8}}}, .sequences = {{0}}}));

    Cell ringCell;
    ringCell.m_animation = "SE3RING";
    ringCell.m_sequenceFlags = Cell::SEQUENCE_DRAW | Cell::SEQUENCE_LOOPING;
    ringCell.m_firstSequence = 1;
    ringCell.m_height = 24;
    ringCell.m_startSound = BELL;
    sample.AddResource("se3ring.vvc", WriteVvc(ringCell));

    // The spot faces as its owner does, and a figure that faces away turns its picture over.
    Cell spotCell;
    spotCell.m_animation = "SE3SPOT";
    spotCell.m_sequenceFlags = Cell::SEQUENCE_DRAW | Cell::SEQUENCE_LOOPING | Cell::SEQUENCE_LIT;
    spotCell.m_displayFlags = Cell::DISPLAY_MIRROR_UPDOWN;
    spotCell.m_directionFlags = Cell::DIRECTION_OWNER_FACING;
    spotCell.m_firstSequence = 1;
    spotCell.m_lightWidth = 30;
    spotCell.m_lightHeight = 20;
    spotCell.m_lightIntensity = 96;
    sample.AddResource("se3spot.vvc", WriteVvc(spotCell));

    constexpr int32_t SOUND = 0;  // of the kinds of event: neither a cell nor an effect
    sample.AddResource("se3glow.vef",
                       WriteVef({{.m_startTick = 0, .m_kind = SOUND, .m_name = BELL},
                                 {.m_startTick = 0, .m_kind = CVEFEvent::KIND_CELL, .m_name = "SE3SPOT"},
                                 {.m_startTick = 2, .m_kind = CVEFEvent::KIND_CELL, .m_name = "SE3RING"}}));
}

void AddBurst(Sample& sample) {
    Canvas star(9, 9);
    star.Rect({4, 0, 5, 9}, PALE_VIOLET).Rect({0, 4, 9, 5}, PALE_VIOLET).Ellipse({4, 4}, {2, 2}, VIOLET);
    sample.AddResource("se3star.bam", WriteBam({.frames = {{star, {4, 4}}}, .sequences = {{0}}}));

    const SpellAbilityPlan cast{{.location = Spell_ability_st::LOCATION_INNATE,
                                 .targetType = ITEM_TARGET_USER,
                                 .minCasterLevel = 1,
                                 .projectile = PROJECTILE_INSTANT},
                                {EffectAtOnce(ON_SELF, OPCODE_SPARKLE, STAR_COUNT, BURST, "SE3STAR")}};
    sample.AddResource("se3brst.spl", WriteSpell({.name = sample.StrRef("se3.burst"),
                                                  .type = SpellHeader::TYPE_INNATE,
                                                  .level = 1,
                                                  .description = sample.StrRef("se3.burst_about")},
                                                 {cast}));
}

// Bursts at once where it is cast, with the flames of the shattering burst for its pieces; `cone` turns it into a fan
// from the caster towards the target.
Bytes Blast(uint32_t fireballFlags, uint16_t coneWidth, uint16_t granularity) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = BLAZE_SPEED;
    record.common.flags = CProjectile::FLAG_CAST_HEIGHT;
    record.bam.animation = "SHARDPRO";
    record.bam.directionCount = 1;
    if (coneWidth > 0) record.area.areaFlags = CProjectileArea::AREA_CONE;
    record.area.hitProjectile = INSTANT;
    record.area.explosionRange = BLAZE_RANGE;
    record.area.triggerRange = BLAZE_RANGE;
    record.area.repetitions = 1;
    record.area.explosionType = CGameFireball3d::KIND_CUSTOM;
    record.area.coneWidth = coneWidth;
    record.area.areaExtendedFlags = fireballFlags;
    record.area.pieceAnimation = "SHARDPC";
    record.area.centreAnimation = "SHARDCT";
    record.area.fireballSound = BELL;
    // Pieces so many times sixteen pixels apart, a spacing that the divider of one keeps.
    record.area.animationGranularity = granularity;
    record.area.granularityDivider = 1;
    return WritePro(record);
}

void AddBlastSpell(Sample& sample, const char* name, uint8_t target, uint16_t projectile) {
    const CString key = CString("se3.") + name;
    const SpellAbilityPlan cast{{.location = Spell_ability_st::LOCATION_INNATE,
                                 .targetType = target,
                                 .minCasterLevel = 1,
                                 .projectile = projectile},
                                {}};
    sample.AddResource(CString(name) + ".spl", WriteSpell({.name = sample.StrRef(key),
                                                           .type = SpellHeader::TYPE_INNATE,
                                                           .level = 1,
                                                           .description = sample.StrRef(key + "_about")},
                                                          {cast}));
}

void AddBlasts(Sample& sample) {
    sample.AddResource("se3blaze.pro", Blast(CGameFireball3d::FLAG_SCATTER, 0, BLAZE_SPACING));
    AddBlastSpell(sample, "se3blaz", ITEM_TARGET_USER, BLAZE);
    sample.AddResource("se3cone.pro", Blast(0, FAN_WIDTH, FAN_SPACING));
    AddBlastSpell(sample, "se3cone", ITEM_TARGET_CREATURE, FAN);
}

void AddDusk(Sample& sample) {
    const SpellAbilityPlan cast{
        {.location = Spell_ability_st::LOCATION_INNATE,
         .targetType = ITEM_TARGET_USER,
         .minCasterLevel = 1,
         .projectile = PROJECTILE_INSTANT},
        {EffectForAWhile(ON_SELF, OPCODE_COLOR_TINT_SOLID, EffectColour(70, 80, 255), WHOLE_FIGURE, DUSK_SECONDS),
         EffectForAWhile(ON_SELF, OPCODE_COLOR_LIGHT_SOLID, EffectColour(40, 40, 120), FIRST_RANGE, DUSK_SECONDS)}};
    sample.AddResource("se3dusk.spl", WriteSpell({.name = sample.StrRef("se3.se3dusk"),
                                                  .type = SpellHeader::TYPE_INNATE,
                                                  .level = 1,
                                                  .description = sample.StrRef("se3.se3dusk_about")},
                                                 {cast}));
}

}  // namespace

SAMPLE_TOPIC(Se3Lingering) {
    AddGlow(sample);
    AddBurst(sample);
    AddBlasts(sample);
    AddDusk(sample);
}
