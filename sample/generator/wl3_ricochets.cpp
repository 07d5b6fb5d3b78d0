// Stray magic: five spells of nobody's book that a script casts, four at a point and one at a creature, each showing
// one of the rarer ways in which a projectile flies or bursts. The ricochet is a spark that smokes as it goes, glances
// once off a wall and strikes whoever it passes; the scatter bursts on one of those about it only, as its single die
// allows, and sends a spark that carries nothing at whoever its spent hit was for, with a flash of its own; the roaming
// light bursts three times, each time from a new place near where it last burst; the star sends four sparks out, a
// quarter turn apart; the darts are three sparks at once, one for each of the three projectiles that end the table. The
// projectiles are rows 170 to 176 of data/ids/projectl.ids.
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_area.h"
#include "writers/item_writers.h"
#include "writers/projectile_writers.h"

namespace {

// The texts are "wl3_ricochets.NAME".
constexpr std::string_view TOPIC = "wl3_ricochets";

using Effect = CGameEffectBase;

constexpr uint16_t WAND_SPARK = 3;  // the wand's bolt, a projectile number
constexpr uint8_t AT_POINT = 4;
constexpr uint8_t AT_A_CREATURE = 1;
constexpr uint16_t SPELL_RANGE = 40;

// The smoke's puffs: the animation id of the glitter's puffs of smoke (weathers.cpp), drawn every third tick.
constexpr uint16_t PUFFS = 0x0A00;
constexpr uint8_t SMOKE_PERIOD = 3;

// The last row of the spell-protection table (data/rules/spells/splprot.2da), which asks whether the general is the
// check's value; its first row asks the same, but a check of kind 0 is no check. The party are people, so that the
// first check would spare them all, and the second, inverted, lets every one of them through again.
constexpr uint16_t GENERAL_IS = 7;
constexpr uint16_t PERSON = 1;

struct Stray {
    const char* name;  // of the spell and of its projectile
    uint16_t row;      // of projectl.ids
};
constexpr Stray RICOCHET{"wl3bounc", 170};
constexpr Stray SCATTER{"wl3scatr", 171};
constexpr Stray ROAMING{"wl3roam", 172};
constexpr Stray STAR{"wl3rays", 173};
// A projectile of several missiles sends one for itself and one for each row before it that is of several missiles
// too, and one more for the first row that is not.
constexpr Stray DARTS{"wl3darts", 176};
constexpr const char* DART_ROWS[] = {"wl3dart", "wl3dartb", "wl3darts"};  // rows 174 to 176

// A spark that flies straight on from where it is cast, whatever it is aimed at, until it leaves the area: the first
// wall in its way turns it back, the second ends it. It strikes whatever stands within 39 pixels of it on every
// second tick.
Bytes Ricochet() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 16;
    record.common.secondSpeed = 40;
    record.common.extendedFlags = CProjectile::EXTENDED_BOUNCING | CProjectile::EXTENDED_BOUNCE_TWICE;
    record.bam.bamFlags = CProjectileFileBAM::BAM_SMOKE;
    record.bam.animation = "wandspk";
    record.bam.directionCount = 1;
    record.bam.smokePeriod = SMOKE_PERIOD;
    record.bam.smokeAnimation = PUFFS;
    return WritePro(record);
}

CProjectileBAMFileFormat AreaRecord(uint16_t range, uint8_t repetitions, uint16_t delay) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = 10;
    record.bam.directionCount = 1;
    record.area.hitProjectile = WAND_SPARK;
    record.area.explosionRange = range;
    record.area.triggerRange = range;
    record.area.repetitions = repetitions;
    record.area.delay = delay;
    record.area.explosionType = CProjectileArea::NO_EXPLOSION;
    return record;
}

Bytes Scatter() {
    CProjectileBAMFileFormat record = AreaRecord(160, 1, 10);
    record.common.extendedFlags = CProjectile::EXTENDED_CHECKS_IN_PASSES;
    record.common.firstCheckKind = GENERAL_IS;
    record.common.firstCheckValue = PERSON;
    record.common.secondCheckKind = GENERAL_IS;
    record.common.secondCheckValue = PERSON;
    record.common.extendedFlags |= CProjectile::EXTENDED_INVERT_SECOND_CHECK;
    record.area.areaFlags = CProjectileArea::AREA_LIMITED_TARGETS | CProjectileArea::AREA_EXPLOSION_EFFECT;
    record.area.areaExtendedFlags = CProjectileArea::AREA_EXT_FAKE_SECONDARIES;
    record.area.diceCount = 1;
    record.area.diceSize = 1;
    record.area.explosionAnimation = "SPWELL";
    return WritePro(record);
}

// Each burst moves it up to 30 pixels each way from where it last burst. Between its bursts it makes no passes of
// the waiting kind, each of which would burst and move it on again.
Bytes Roaming() {
    CProjectileBAMFileFormat record = AreaRecord(160, 3, 20);
    record.common.extendedFlags = CProjectileArea::EXTENDED_WANDERS;
    record.area.triggerRange = 60;
    record.area.areaFlags = CProjectileArea::AREA_NO_PROBE_PASSES;
    return WritePro(record);
}

Bytes Star() {
    CProjectileBAMFileFormat record = AreaRecord(90, 1, 10);
    record.area.rayCount = 4;
    record.area.coneWidth = 90;
    return WritePro(record);
}

// A spark at whom it is cast; of several missiles, it stands for more than one.
Bytes Dart(bool several, bool spread) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 12;
    if (several) record.common.extendedFlags = CProjectile::EXTENDED_MULTIPLE;
    // The one that is cast spreads the others: each is pushed aside by chance as it flies.
    if (spread) record.common.extendedFlags |= CProjectile::EXTENDED_WOBBLE;
    record.bam.animation = "wandspk";
    record.bam.directionCount = 1;
    return WritePro(record);
}

Bytes Spell(Sample& sample, const Stray& stray, uint8_t targetType = AT_POINT) {
    const CString name = CString(TOPIC) + "." + CString(stray.name);
    const Item_effect_st struck{.opcode = OPCODE_DISPLAY_STRING,
                                .targetType = Effect::TARGET_BY_PROJECTILE,
                                .param1 = static_cast<int32_t>(sample.StrRef(name + "_struck")),
                                .timing = Effect::EFFECTTYPE_PERMANENT};
    const SpellAbilityPlan call{{.location = Spell_ability_st::LOCATION_SPELL,
                                 .targetType = targetType,
                                 .range = SPELL_RANGE,
                                 .minCasterLevel = 1,
                                 .castingSpeed = 1,
                                 .projectile = uint16_t(stray.row + 1)},
                                {struck}};
    return WriteSpell({.name = sample.StrRef(name), .type = SpellHeader::TYPE_INNATE, .level = 1}, {call});
}

}  // namespace

SAMPLE_TOPIC(Wl3Ricochets) {
    const std::pair<const Stray&, Bytes> projectiles[] = {
        {RICOCHET, Ricochet()}, {SCATTER, Scatter()}, {ROAMING, Roaming()}, {STAR, Star()}};
    for (const auto& [stray, projectile] : projectiles) {
        sample.AddResource(CString(stray.name) + ".pro", projectile);
        sample.AddResource(CString(stray.name) + ".spl", Spell(sample, stray));
    }
    for (const char* row : DART_ROWS) {
        sample.AddResource(CString(row) + ".pro", Dart(row != DART_ROWS[0], row == DARTS.name));
    }
    sample.AddResource(CString(DARTS.name) + ".spl", Spell(sample, DARTS, AT_A_CREATURE));
}
