// The crier of the start area, who calls out one of his lines now and then, picked by chance with some more likely
// than others (ovk/data/scripts/crier.baf): the call is a spell he lays on himself, which floats the line over his
// head.
#include "foundation/bytes.h"
#include "generator/art/figures.h"
#include "generator/creature_values.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/creature_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr int OVERRIDE_SCRIPT = 0;
constexpr uint8_t AT_SELF = 5;
constexpr uint8_t ON_CASTER = 1;
constexpr int32_t FROM_THE_LIST = 3;  // of the floating texts' modes

struct Line {
    const char* text;  // of strings/en_US/ovk.txt
    uint32_t weight;
};
// The news is called most often, the weather least.
constexpr Line LINES[] = {{"crier_news", 5}, {"crier_hour", 3}, {"crier_weather", 1}};

CreatureFilePlan Crier(Sample& sample) {
    CreatureFilePlan plan;
    plan.name = plan.shortName = sample.StrRef("ovk.crier");
    plan.hitPoints = plan.maxHitPoints = 8;
    plan.animationId = ANIMATION_PERSON;
    plan.colors = {DYE_GOLD, DYE_RED, DYE_RED + 4, DYE_FAIR_SKIN, DYE_LEATHER, DYE_RED, DYE_BLACK};
    plan.allegiance = EA_NEUTRAL;
    plan.general = PERSON;
    plan.race = HUMAN;
    plan.gender = plan.sex = MALE;
    plan.scriptName = "CRIER";
    plan.scripts[OVERRIDE_SCRIPT] = "crier";
    return plan;
}

// The list of lines: their count, then each string reference with its weight.
Bytes CrierLines(Sample& sample) {
    ByteWriter writer;
    writer(static_cast<uint32_t>(std::size(LINES)));
    for (const auto& [text, weight] : LINES)
        writer(static_cast<uint32_t>(sample.StrRef(CString("ovk.") + text)), weight);
    return writer.Take();
}

}  // namespace

GAME_TOPIC(ovk, Crier) {
    sample.AddResource("crier.cre", WriteCreature(Crier(sample)));
    sample.AddResource("crylines.src", CrierLines(sample));
    const SpellAbilityPlan call{{.location = Spell_ability_st::LOCATION_INNATE,
                                 .targetType = AT_SELF,
                                 .minCasterLevel = 1,
                                 .projectile = PROJECTILE_INSTANT},
                                {{.opcode = OPCODE_FLOAT_TEXT,
                                  .targetType = ON_CASTER,
                                  .param2 = FROM_THE_LIST,
                                  .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                  .resource = "CRYLINES"}}};
    sample.AddResource(
        "ovkcry.spl",
        WriteSpell({.name = sample.StrRef("ovk.crier"), .type = SpellHeader::TYPE_INNATE, .level = 1}, {call}));
}
