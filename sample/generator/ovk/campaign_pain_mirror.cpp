// Innate spells of the campaign that the play tests force from the console: the pain mirror, which for a minute throws
// the next blow that its bearer takes back at every foe about him, under a pulsing red gleam; the self-inflicted
// wound, three hit points that he takes from himself; and the turned heart, which makes whom it reaches chaotic and
// evil for good.
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/spell_file.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffectBase;

constexpr uint8_t AT_CREATURE = 1;
constexpr uint8_t ON_TARGET = 2;
constexpr uint16_t RANGE = 40;
constexpr uint16_t INSTANT = 1;

constexpr int32_t MIRROR_SECONDS = 60;
constexpr int32_t BLOWS_THROWN_BACK = 1;
// The gleam's colour and its pulse, which the mirror's last blow takes off him again.
constexpr int32_t GLEAM_RED = 0x2020C000;
constexpr int32_t GLEAM_PULSE = 0x30000C;
constexpr int32_t WOUND = 3;
constexpr int32_t CHAOTIC_EVIL = 0x33;

void AddInnate(Sample& sample, const char* name, const char* texts, std::vector<Item_effect_st> effects) {
    const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_INNATE,
                                    .targetType = AT_CREATURE,
                                    .range = RANGE,
                                    .minCasterLevel = 1,
                                    .projectile = INSTANT},
                                   std::move(effects)};
    sample.AddResource(
        CString(name) + ".spl",
        WriteSpell({.name = sample.StrRef(texts), .type = SpellHeader::TYPE_INNATE, .level = 1}, {ability}));
}

}  // namespace

GAME_TOPIC(ovk, PainMirror) {
    AddInnate(sample, "efpain", "efmirror.pain",
              {{.opcode = OPCODE_PAIN_MIRROR,
                .targetType = ON_TARGET,
                .param1 = BLOWS_THROWN_BACK,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = MIRROR_SECONDS},
               {.opcode = OPCODE_COLOR_GLOW_PULSE,
                .targetType = ON_TARGET,
                .param1 = GLEAM_RED,
                .param2 = GLEAM_PULSE,
                .timing = Effect::EFFECTTYPE_TIME,
                .duration = MIRROR_SECONDS}});
    AddInnate(sample, "efturn", "efmirror.turned",
              {{.opcode = OPCODE_ALIGNMENT_CHANGE,
                .targetType = ON_TARGET,
                .param2 = CHAOTIC_EVIL,
                .timing = Effect::EFFECTTYPE_PERMANENT}});
    AddInnate(
        sample, "efhurt", "efmirror.wound",
        {{.opcode = OPCODE_DAMAGE, .targetType = ON_TARGET, .param1 = WOUND, .timing = Effect::EFFECTTYPE_PERMANENT}});
}
