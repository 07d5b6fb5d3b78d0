// The spell of the halo (CR3HALO), which only a script casts: its own effects go out as the casting begins, before
// any of its ability's, and each sends a sign of its own by one of the ways an effect goes: to the caster, by his
// missile, to the party, to the whole area, to the area but the party, to the caster's side, to his kind, to the area
// but the caster, and to no one. So the party's records show whom the casting reached. With it, the flash (CR3FLASH):
// a knack that a script teaches, which goes off at its owner the moment it is chosen, with a mark of its own.
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffectBase;

constexpr uint8_t SPELL_TARGET_CREATURE = 1;
constexpr uint8_t SPELL_TARGET_SELF_AT_ONCE = 7;
constexpr int32_t FLASH_SIGN = 102;
constexpr int32_t SIGN_SECONDS = 60;

}  // namespace

SAMPLE_TOPIC(Cr3Halo) {
    sample.AddResource("cr3halo.spl", WriteSpell({.name = sample.StrRef("cr3_halo.halo"),
                                                  .type = SpellHeader::TYPE_WIZARD,
                                                  .level = 1,
                                                  .description = sample.StrRef("cr3_halo.halo_about")},
                                                 {{{.location = Spell_ability_st::LOCATION_SPELL,
                                                    .targetType = SPELL_TARGET_CREATURE,
                                                    .minCasterLevel = 1,
                                                    .projectile = PROJECTILE_INSTANT},
                                                   {}}},
                                                 SignsOfEveryWay(true)));
    sample.AddResource("cr3flash.spl", WriteSpell({.name = sample.StrRef("cr3_halo.flash"),
                                                   .type = SpellHeader::TYPE_INNATE,
                                                   .level = 1,
                                                   .description = sample.StrRef("cr3_halo.flash_about")},
                                                  {{{.location = Spell_ability_st::LOCATION_INNATE,
                                                     .targetType = SPELL_TARGET_SELF_AT_ONCE,
                                                     .minCasterLevel = 1,
                                                     .projectile = PROJECTILE_INSTANT},
                                                    {{.opcode = OPCODE_PORTRAIT_ICON,
                                                      .targetType = Effect::TARGET_CREATURE,
                                                      .param2 = FLASH_SIGN,
                                                      .timing = Effect::EFFECTTYPE_TIME,
                                                      .duration = SIGN_SECONDS}}}}));
}
