// The draught of the gathering, in the conjurer's barrel: whoever drinks it casts the spell of the gathering (GATHER)
// on the spot. The spell sends a sign of its own to each of the ways a spell's effect goes: to the caster, by its
// missile or by itself, to the whole area, to the area but the party, to the caster's side, to those of the caster's
// kind, to the area but the caster, and one that goes to no one. So the party's records show who each way reached.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "gathering.NAME" and "gathering.NAME_about".
constexpr std::string_view TOPIC = "gathering";

using Effect = CGameEffectBase;

constexpr uint32_t MOSS = Rgb(96, 150, 80);
constexpr uint32_t GOLD = Rgb(232, 190, 70);

constexpr uint8_t SPELL_TARGET_CREATURE = 1;
constexpr int32_t CAST_AT_ONCE = 2;  // the casting opcode's mode: no action, no slot, at the level it names
constexpr int32_t DRAUGHT_LEVEL = 1;

void AddSpell(Sample& sample) {
    sample.AddResource("gather.spl", WriteSpell({.name = sample.StrRef("gathering.gathering"),
                                                 .type = SpellHeader::TYPE_WIZARD,
                                                 .level = 1,
                                                 .description = sample.StrRef("gathering.gathering_about")},
                                                {{{.location = Spell_ability_st::LOCATION_SPELL,
                                                   .targetType = SPELL_TARGET_CREATURE,
                                                   .minCasterLevel = 1,
                                                   .projectile = PROJECTILE_INSTANT},
                                                  SignsOfEveryWay(false)}}));
}

// A flask of green, with a ring of gold beads in it.
void AddDraught(Sample& sample) {
    Canvas icon =
        Flask(MOSS).Ellipse({12, 21}, {2, 2}, GOLD).Ellipse({16, 24}, {2, 2}, GOLD).Ellipse({20, 21}, {2, 2}, GOLD);
    AddPotion(sample, TOPIC, "potgath", icon, 80,
              {{.opcode = OPCODE_CAST_SPELL,
                .targetType = ON_SELF,
                .param1 = DRAUGHT_LEVEL,
                .param2 = CAST_AT_ONCE,
                .timing = Effect::EFFECTTYPE_PERMANENT,
                .resource = "GATHER"}});
}

}  // namespace

SAMPLE_TOPIC(Gathering) {
    AddSpell(sample);
    AddDraught(sample);
}
