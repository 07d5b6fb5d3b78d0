// The poppy bed south-west of the fire. Whoever of the party steps into it stirs the pollen: the bed's region casts
// its waking word at its own middle (POPPIES), and the word's effect has the region itself cast the cloud of pollen
// there (SPWI401), which puts everyone it reaches to sleep. The cloud is numbered as a mage's spell of the fourth
// level whose sleep the engine times by the caster's level, whatever its file says: cast by a region, at the first
// level, it lasts ten seconds, not the minute that the file gives it.
#include "generator/poppies.h"

#include <algorithm>

#include "generator/art/places.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/objects/trigger_region.h"
#include "writers/item_writers.h"

namespace {

using Region = CAreaFileTriggerObject;
using Effect = CGameEffectBase;

constexpr CPoint BED{360, 820};
constexpr uint8_t AT_POINT = 4;
constexpr uint16_t PROJECTILE_BURST = 4;  // a row of projectl.ids plus one: it reaches all about the point
constexpr uint16_t SPELL_RANGE = 25;
constexpr int32_t REGION_CASTS = 1;  // the second parameter of the cast at a point: the region casts, not its source
constexpr int32_t FILE_SLEEP_SECONDS = 60;

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

Spell_ability_st AtPoint(uint16_t projectile) {
    return {.location = Spell_ability_st::LOCATION_INNATE,
            .targetType = AT_POINT,
            .range = SPELL_RANGE,
            .minCasterLevel = 1,
            .projectile = projectile};
}

}  // namespace

void AddPoppyBed(AreaContents& village) {
    STriggerObjectWrapper& wrapper = village.regions.emplace_back();
    wrapper.outline = {BED + CPoint{-44, 0}, BED + CPoint{0, -22}, BED + CPoint{44, 0}, BED + CPoint{0, 22}};
    Region& bed = wrapper.record;
    bed.name = "Poppies";
    bed.type = Region::PROXIMITY;
    bed.bounds = BoxAround(wrapper.outline);
    bed.script = "POPPIES";
}

SAMPLE_TOPIC(Poppies) {
    const Item_effect_st sleep{.opcode = OPCODE_SLEEP,
                               .targetType = Effect::TARGET_BY_PROJECTILE,
                               .timing = Effect::EFFECTTYPE_TIME,
                               .duration = FILE_SLEEP_SECONDS};
    sample.AddResource(
        "spwi401.spl",
        WriteSpell({.name = sample.StrRef("poppies.pollen"), .type = SpellHeader::TYPE_WIZARD, .level = 4},
                   {{AtPoint(PROJECTILE_BURST), {sleep}}}));
    const Item_effect_st stir{.opcode = OPCODE_CAST_SPELL_POINT,
                              .targetType = Effect::TARGET_CREATURE,
                              .param2 = REGION_CASTS,
                              .timing = Effect::EFFECTTYPE_PERMANENT,
                              .resource = "SPWI401"};
    sample.AddResource("poppies.spl",
                       WriteSpell({.name = sample.StrRef("poppies.pollen"), .type = SpellHeader::TYPE_INNATE},
                                  {{AtPoint(PROJECTILE_INSTANT), {stir}}}));
}
