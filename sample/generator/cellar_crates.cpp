// The coffer cannot be picked, and no arm in the party is strong enough to break it: the thief reads why, and the
// fighter's blows leave it whole. The crate beside it is open, and what lies in it is drawn when the area is first
// made, from the first row of data/rules/items/rndtreas.2da: arrows, a purse of gold or a pair of draughts. It is
// trapped as well: whoever opens it before the trap is found wakes the alder warden who sleeps among the smugglers'
// leavings (data/scripts/cellcrat.baf casts CELLCRAT, whose effect the crate itself carries out).
#include "generator/cellar_crates.h"

#include <algorithm>

#include "generator/art/places.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t CRATE = 2;

// Where one stands to open each, on the room's side of it.
constexpr CPoint BEFORE_THE_CRATE{398, 557};
constexpr CPoint BEFORE_THE_COFFER{356, 574};
// Where the warden wakes, beside the crate; data/scripts/cellcrat.baf names it too.
constexpr CPoint BY_THE_CRATE{440, 530};
constexpr uint16_t TRAP_DIFFICULTY = 20;
constexpr uint8_t AT_POINT = 4;
constexpr uint16_t SPELL_RANGE = 25;
constexpr int32_t KEEPS_ITS_SIDE = 2;  // the summoned keeps the allegiance of its own file
constexpr int32_t WARDEN_SECONDS = 60;

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

// The cellar's crates, in the order of its plan: the first stands in the far room, the other two in the near one.
const Prop& CrateOfTheNearRoom(size_t which) {
    size_t seen = 0;
    for (const Prop& prop : Cellar().props) {
        if (prop.kind == PropKind::Crate && seen++ == which + 1) return prop;
    }
    return Cellar().Find(PropKind::Crate);
}

SAreaFileWrapper& AddCrate(AreaContents& cellar, const char* name, const Prop& prop, CPoint before) {
    SAreaFileWrapper& crate = cellar.containers.emplace_back();
    crate.outline = OutlineOf(prop);
    crate.record.name = name;
    crate.record.type = CRATE;
    crate.record.position = CAreaPoint::From(before);
    crate.record.bounds = BoxAround(crate.outline);
    return crate;
}

}  // namespace

void AddCellarCrates(Sample& sample, AreaContents& cellar) {
    SAreaFileWrapper& coffer = AddCrate(cellar, "Coffer", CrateOfTheNearRoom(1), BEFORE_THE_COFFER);
    coffer.record.flags = CGameContainer::FLAG_LOCKED;
    coffer.record.lockDifficulty = TrappedObject::UNPICKABLE;
    coffer.record.notPickableText = sample.StrRef("areas.coffer_rusted");
    coffer.items.push_back({.m_itemId = "MISC07", .m_usageCount = {40, 0, 0}});

    SAreaFileWrapper& crate = AddCrate(cellar, "Crate", CrateOfTheNearRoom(0), BEFORE_THE_CRATE);
    crate.items.push_back({.m_itemId = "RNDTRE01", .m_usageCount = {0, 0, 0}});
    crate.record.trap = {.detectionDifficulty = TRAP_DIFFICULTY,
                         .removalDifficulty = TRAP_DIFFICULTY,
                         .armed = 1,
                         .launchPoint = CAreaPoint::From(BY_THE_CRATE)};
    crate.record.script = "CELLCRAT";
}

SAMPLE_TOPIC(CellarCrate) {
    const Item_effect_st wake{.opcode = OPCODE_SUMMON,
                              .targetType = CGameEffectBase::TARGET_CREATURE,
                              .param2 = KEEPS_ITS_SIDE,
                              .timing = CGameEffectBase::EFFECTTYPE_TIME,
                              .duration = WARDEN_SECONDS,
                              .resource = "WARDEN"};
    const Spell_ability_st atPoint{.location = Spell_ability_st::LOCATION_INNATE,
                                   .targetType = AT_POINT,
                                   .range = SPELL_RANGE,
                                   .minCasterLevel = 1,
                                   .projectile = PROJECTILE_INSTANT};
    sample.AddResource(
        "cellcrat.spl",
        WriteSpell({.name = sample.StrRef("areas.crate_trap"), .type = SpellHeader::TYPE_INNATE}, {{atPoint, {wake}}}));
}
