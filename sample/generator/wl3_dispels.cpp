// The undoing: three innate spells of nobody's book that a script lays on whom it pleases. The heartening gives ten
// more hit points, current and most, for five minutes, a magic that a dispel may end; the lesser undoing ends each such
// magic on a roll against its caster's level, and the weapons that magic has made at the same threshold; the greater
// ends every such magic, and every made weapon with it. The hallowed glow sets the holy picture of the hallowed draught
// (hallow.cpp) on its bearer for good, which only a dispel of the campaign ends; the barrier sets the same picture
// about its bearer, with a ring that circles him, and each round hands everyone within its reach the barrier's own
// effects, the first of which is a dispel. The halving leaves its target half the hit points it has, and the
// unheartening takes off whatever the heartening gave, by the heartening's name, and nothing else.
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/item_writers.h"

namespace {

// The texts are "wl3_dispels.NAME".
constexpr std::string_view TOPIC = "wl3_dispels";

using Effect = CGameEffectBase;

constexpr uint8_t SPELL_TARGET_CREATURE = 1;
constexpr int32_t HEARTENING = 10;  // hit points
constexpr int32_t BY_INCREMENT = 0;
constexpr int32_t KEEP_PERCENT = 2;  // the damage's mode
constexpr int32_t HALF = 50;
constexpr int32_t HEARTENING_SECONDS = 300;
// The dispel's second parameter: how it chooses in its low half, what becomes of made weapons in its high half.
constexpr int32_t ON_A_ROLL_BY_CASTER_LEVEL = 0x00020001;
constexpr int32_t EVERYTHING = 0;
constexpr int32_t BOTH_LISTS = 0;  // of the removal by name: what is worn and what is timed
// The pictures' setups.
constexpr int32_t HOLY_GLOW = 12;
constexpr int32_t BARRIER = 8;

Bytes Spell(Sample& sample, const char* name, Item_effect_st effect) {
    const CString key = CString(TOPIC) + "." + name;
    effect.targetType = Effect::TARGET_BY_PROJECTILE;
    const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_SPELL,
                                    .targetType = SPELL_TARGET_CREATURE,
                                    .minCasterLevel = 1,
                                    .projectile = PROJECTILE_INSTANT},
                                   {effect}};
    return WriteSpell({.name = sample.StrRef(key), .type = SpellHeader::TYPE_INNATE, .level = 1}, {ability});
}

}  // namespace

SAMPLE_TOPIC(Wl3Dispels) {
    sample.AddResource("wl3hale.spl",
                       Spell(sample, "wl3hale",
                             {.opcode = OPCODE_HIT_POINTS,
                              .param1 = HEARTENING,
                              .param2 = BY_INCREMENT,
                              .timing = uint16_t(Effect::EFFECTTYPE_TIME | Effect::ITEM_EFFECTTYPE_DISPELLABLE),
                              .duration = HEARTENING_SECONDS}));
    for (const auto& [name, setup] : {std::pair{"wl3glow", HOLY_GLOW}, std::pair{"wl3barr", BARRIER}}) {
        sample.AddResource(CString(name) + ".spl", Spell(sample, name,
                                                         {.opcode = OPCODE_ADD_ATTACHED_OBJECT,
                                                          .param2 = setup,
                                                          .timing = Effect::EFFECTTYPE_PERMANENT,
                                                          .resource = "GLOWAURA"}));
    }
    sample.AddResource(
        "wl3half.spl",
        Spell(
            sample, "wl3half",
            {.opcode = OPCODE_DAMAGE, .param1 = HALF, .param2 = KEEP_PERCENT, .timing = Effect::EFFECTTYPE_PERMANENT}));
    sample.AddResource("wl3unhl.spl", Spell(sample, "wl3unhl",
                                            {.opcode = OPCODE_REMOVE_EFFECT_OF_RESOURCE,
                                             .param2 = BOTH_LISTS,
                                             .timing = Effect::EFFECTTYPE_PERMANENT,
                                             .resource = "WL3HALE"}));
    for (const auto& [name, mode] :
         {std::pair{"wl3undo", ON_A_ROLL_BY_CASTER_LEVEL}, std::pair{"wl3undoa", EVERYTHING}}) {
        sample.AddResource(
            CString(name) + ".spl",
            Spell(sample, name,
                  {.opcode = OPCODE_DISPEL_EFFECTS, .param2 = mode, .timing = Effect::EFFECTTYPE_PERMANENT}));
    }
}
