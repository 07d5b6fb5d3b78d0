// Three scrolls in the conjurer's barrel that are read at a door, a container or the ground, not at a creature: the
// one of the opened way slips its lock (and a door that it frees swings open), the one of the hidden snare shows the
// trap that it holds, if any, as a search would find it, and the one of snares about, read where one stands, shows
// every trap that lies on the ground about him. Its light goes out from the reader over the ground and reaches what
// is not a creature as well, as the projectile of the list's number 7 (data/ids/projectl.ids) does.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/projectile_area.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr std::string_view TOPIC = "openings";

using Ability = Item_ability_st;

constexpr uint32_t BRASS = Rgb(196, 160, 60);
constexpr uint32_t SLATE = Rgb(70, 90, 120);

constexpr uint16_t READING_RANGE = 20;
constexpr uint16_t SNARES_ABOUT = 8;    // the projectile, by its number in the list and one more
constexpr uint16_t SNARES_REACH = 220;  // pixels about the reader

// One pass at once where the reader stands, unseen, over whatever lies within its reach, creatures and the ground's
// places alike.
Bytes SnaresAbout() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = 40;
    record.bam.directionCount = 1;
    record.area.areaFlags = CProjectileArea::AREA_CHECKS_NON_SPRITES;
    record.area.hitProjectile = PROJECTILE_INSTANT;
    record.area.explosionType = CProjectileArea::NO_EXPLOSION;
    record.area.explosionRange = SNARES_REACH;
    record.area.triggerRange = SNARES_REACH;
    record.area.repetitions = 1;
    return WritePro(record);
}

void AddReadAtThings(Sample& sample, const CString& name, uint16_t opcode, const Canvas& icon) {
    const Item_effect_st effect{
        .opcode = opcode, .targetType = ON_TARGET, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT};
    AddItem(sample, TOPIC, name, icon,
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 150, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 2, 1, Ability::DEPLETED_VANISHES, effect)});
}

}  // namespace

SAMPLE_TOPIC(Openings) {
    // A key of brass across the sheet.
    AddReadAtThings(sample, "scknock", OPCODE_KNOCK,
                    RolledScroll().Ellipse({12, 16}, {3, 3}, BRASS).Rect({14, 15, 22, 17}, BRASS));
    // A wire drawn taut between two pegs.
    AddReadAtThings(
        sample, "scsnare", OPCODE_DETECT_TRAPS,
        RolledScroll().Rect({10, 14, 12, 20}, SLATE).Rect({20, 14, 22, 20}, SLATE).Line({12, 15}, {20, 15}, 1, SLATE));

    // Three wires, drawn taut from one peg.
    const Item_effect_st finding{
        .opcode = OPCODE_DETECT_TRAPS, .targetType = ON_TARGET, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT};
    ItemAbilityPlan reading = MagicalUse(ITEM_TARGET_USER, READING_RANGE, 2, 1, Ability::DEPLETED_VANISHES, finding);
    reading.record.projectile = SNARES_ABOUT;
    AddItem(sample, TOPIC, "sctraps",
            RolledScroll()
                .Rect({10, 14, 12, 20}, SLATE)
                .Line({12, 15}, {22, 12}, 1, SLATE)
                .Line({12, 15}, {22, 16}, 1, SLATE)
                .Line({12, 15}, {22, 20}, 1, SLATE),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1},
            {reading});
    sample.AddResource("snarelit.pro", SnaresAbout());
}
